#pragma once
#include "server/state/Guidance.h"
#include <QString>
#include <functional>
#include <utility>

class clsAutoP;
struct CycleState;

// What the default objects use of the rest of the server: the lamp and
// target writer (made anew by every connection step, so it is asked for
// each time) and the kept state of the data cycle.
struct DefaultGuidanceLinks {
    std::function<clsAutoP&()> lamps;
    const CycleState& kept;
};

// The own autopilot until it flies: it keeps the states it is given, shows
// the mode texts and lamps that the engagement setters own, and only
// measures the vertical speed in its step.
class DefaultXAutoP : public clsXAutoP {
public:
    // The autothrottle gives the TO/GA mode text, the guidance the LNAV state.
    DefaultXAutoP(DefaultGuidanceLinks links, const clsXAutoT& autothrottle, const clsAfds& guidance)
        : links_(std::move(links)), autothrottle_(autothrottle), guidance_(guidance)
    {
    }

    int16_t apMaster() const override { return master_; }
    void apMaster(int16_t value) override;
    int16_t ApEngaged() const override { return engaged_; }
    void ApEngaged(int16_t value) override { engaged_ = value; }
    int16_t apCmdLeft() const override { return cmdLeft_; }
    void apCmdLeft(int16_t value) override;
    int16_t apCmdRight() const override { return cmdRight_; }
    void apCmdRight(int16_t value) override;
    int16_t apCmdCenter() const override { return cmdCenter_; }
    void apCmdCenter(int16_t value) override { cmdCenter_ = value; }
    int16_t apCwsLeft() const override { return cwsLeft_; }
    void apCwsLeft(int16_t value) override;
    int16_t apCwsRight() const override { return cwsRight_; }
    void apCwsRight(int16_t value) override;
    int16_t apToGa() const override { return toGa_; }
    void apToGa(int16_t value) override;

    int16_t apLevelChange() const override { return levelChange_; }
    void apLevelChange(int16_t value) override;
    int16_t apHeadingHold() const override { return headingHold_; }
    void apHeadingHold(int16_t value) override;
    int16_t apAltitudeHold() const override { return altitudeHold_; }
    void apAltitudeHold(int16_t value) override;
    int16_t apVSpeedHold() const override { return vSpeedHold_; }
    void apVSpeedHold(int16_t value) override;
    int16_t apNav1Hold() const override { return nav1Hold_; }
    void apNav1Hold(int16_t value) override;
    int16_t apLocalizerHold() const override { return localizerHold_; }
    void apLocalizerHold(int16_t value) override;
    int16_t apApproachHold() const override { return approachHold_; }
    void apApproachHold(int16_t value) override;

    float apAltitude() const override { return altitude_; }
    void apAltitude(float feet) override { altitude_ = feet; }
    float apVertSpeed() const override { return vertSpeed_; }
    void apVertSpeed(float feetPerMinute) override;
    float apBankLimit() const override { return bankLimit_; }
    void apBankLimit(float degrees) override;
    void apTurnRate(float degreesPerSecond) override { turnRate_ = degreesPerSecond; }
    void apTurnRangeVor(float range) override { turnRangeVor_ = range; }
    float apCourse() const override { return course_; }
    void apCourse(float degrees) override { course_ = degrees; }
    float apMcpAltitude() const override { return mcpAltitude_; }
    void apMcpAltitude(float feet) override;
    float apMcpAirSpeed() const override { return mcpAirSpeed_; }
    void apMcpAirSpeed(float knots) override;
    float ApMachNumber() const override { return mach_; }
    void ApMachNumber(float mach) override { mach_ = mach; }
    float apHeading() const override { return heading_; }
    void apHeading(float degrees) override;

    float apTurnRate() const { return turnRate_; }
    float apTurnRangeVor() const { return turnRangeVor_; }

    // The autopilot mode text ("CMD", "FD", "CWS").
    QString ModeText() const { return modeText_; }
    QString AutothrottleModeText() const { return atModeText_; }

private:
    void SetCws(int16_t& channel, int16_t value, int16_t lamp);
    clsAutoP& Lamps() const { return links_.lamps(); }

    DefaultGuidanceLinks links_;
    const clsXAutoT& autothrottle_;
    const clsAfds& guidance_;

    int16_t master_ = 0;
    int16_t engaged_ = 0;
    int16_t cmdLeft_ = 0;
    int16_t cmdRight_ = 0;
    int16_t cmdCenter_ = 0;
    int16_t cwsLeft_ = 0;
    int16_t cwsRight_ = 0;
    int16_t toGa_ = 0;
    int16_t levelChange_ = 0;
    int16_t headingHold_ = 0;
    int16_t altitudeHold_ = 0;
    int16_t vSpeedHold_ = 0;
    int16_t nav1Hold_ = 0;
    int16_t localizerHold_ = 0;
    int16_t approachHold_ = 0;
    float altitude_ = 0;
    float vertSpeed_ = 0;
    float bankLimit_ = 0;
    float turnRate_ = 0;
    float turnRangeVor_ = 0;
    float course_ = 0;
    float mcpAltitude_ = 0;
    float mcpAirSpeed_ = 0;
    float mach_ = 0;
    float heading_ = 0;
    QString modeText_ = QStringLiteral("FD");
    QString atModeText_ = QStringLiteral("_");
};

class DefaultXAutoT : public clsXAutoT {
public:
    explicit DefaultXAutoT(DefaultGuidanceLinks links) : links_(std::move(links)) {}
    int16_t apAutoThrottle() const override { return arm_; }
    void apAutoThrottle(int16_t value) override;
    int16_t apRpmHold() const override { return rpmHold_; }
    void apRpmHold(int16_t value) override;
    int16_t apAirspeedHoldByRpm() const override { return speedHold_; }
    void apAirspeedHoldByRpm(int16_t value) override;
    int16_t apChangeover() const override { return changeover_; }
    void apChangeover(int16_t value) override;
    QString ModeText() const { return modeText_; }

private:
    clsAutoP& Lamps() const { return links_.lamps(); }

    DefaultGuidanceLinks links_;
    int16_t arm_ = 0;
    int16_t rpmHold_ = 0;
    int16_t speedHold_ = 0;
    int16_t changeover_ = 0;
    QString modeText_ = QStringLiteral("_");
};

// Without an executed flight plan LNAV and VNAV stay 0.
class DefaultAfds : public clsAfds {
public:
    explicit DefaultAfds(const CycleState& kept) : kept_(kept) {}
    void Init() override;
    void AFDS() override;
    int16_t LNAV() const override { return 0; }
    void LNAV(int16_t) override {}
    int16_t VNAV() const override { return 0; }
    void VNAV(int16_t) override {}
    int16_t N1SwitchStatus() const override { return n1Switch_; }
    void N1SwitchStatus(int16_t value) override { n1Switch_ = value; }
    void SetEngineN1TargetClimb() override {}
    int16_t Minimums() const override { return minimums_; }
    void Minimums(int16_t feet) override { minimums_ = feet; }
    int16_t ExecFlightplan() const override { return execFlightplan_; }
    void ExecFlightplan(int16_t value) override { execFlightplan_ = value; }
    float GuidanceVerticalSpeed() const override { return verticalSpeed_; }

private:
    const CycleState& kept_;
    int16_t n1Switch_ = 0;
    int16_t minimums_ = 0;
    int16_t execFlightplan_ = 0;
    float verticalSpeed_ = 0;
    double previousAltitude_ = 0;
    bool stepped_ = false;
};

// The three default objects, each handed the others it asks.
GuidanceObjects MakeDefaultGuidance(const DefaultGuidanceLinks& links);
