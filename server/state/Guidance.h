#pragma once
#include <QString>
#include <cstdint>
#include <memory>

// The server's own autopilot, autothrottle and flight guidance as the
// simulator link and the dispatch use them. Engagement and mode states are
// 16-bit, 1 = engaged, 0 = off. Getters and setters share the member's name,
// as the properties they stand for.

class clsXAutoP {
public:
    virtual ~clsXAutoP() = default;
    virtual int16_t apMaster() const = 0;
    // Setting it also sets the master lamp.
    virtual void apMaster(int16_t value) = 0;
    virtual int16_t ApEngaged() const = 0;
    // Setting it re-applies the active hold modes.
    virtual void ApEngaged(int16_t value) = 0;
    virtual int16_t apCmdLeft() const = 0;
    virtual void apCmdLeft(int16_t value) = 0;  // mode text "CMD"/"FD", lamp 4
    virtual int16_t apCmdRight() const = 0;
    virtual void apCmdRight(int16_t value) = 0;  // mode text "CMD"/"FD", lamp 5
    virtual int16_t apCmdCenter() const = 0;
    virtual void apCmdCenter(int16_t value) = 0;
    virtual int16_t apCwsLeft() const = 0;
    virtual void apCwsLeft(int16_t value) = 0;  // ends pitch and roll modes when on, lamp 6
    virtual int16_t apCwsRight() const = 0;
    virtual void apCwsRight(int16_t value) = 0;  // lamp 7
    virtual int16_t apToGa() const = 0;
    virtual void apToGa(int16_t value) = 0;  // lamp 10

    // Pitch and roll modes of the MCP; each setter also lights or clears its
    // lamp, and an engaging one drops the modes it excludes.
    virtual int16_t apLevelChange() const = 0;
    virtual void apLevelChange(int16_t value) = 0;
    virtual int16_t apHeadingHold() const = 0;
    virtual void apHeadingHold(int16_t value) = 0;  // acts only while LNAV is off
    virtual int16_t apAltitudeHold() const = 0;
    virtual void apAltitudeHold(int16_t value) = 0;
    virtual int16_t apVSpeedHold() const = 0;
    virtual void apVSpeedHold(int16_t value) = 0;
    virtual int16_t apNav1Hold() const = 0;
    virtual void apNav1Hold(int16_t value) = 0;
    virtual int16_t apLocalizerHold() const = 0;
    virtual void apLocalizerHold(int16_t value) = 0;
    virtual int16_t apApproachHold() const = 0;
    virtual void apApproachHold(int16_t value) = 0;

    // The MCP windows and the own autopilot's settings. The window setters
    // copy a target that differs from the simulator's into the simulator.
    virtual float apAltitude() const = 0;  // the hold altitude, feet
    virtual void apAltitude(float feet) = 0;
    virtual float apVertSpeed() const = 0;  // feet per minute
    virtual void apVertSpeed(float feetPerMinute) = 0;
    virtual float apBankLimit() const = 0;  // whole degrees
    virtual void apBankLimit(float degrees) = 0;
    virtual void apTurnRate(float degreesPerSecond) = 0;
    virtual void apTurnRangeVor(float range) = 0;
    virtual float apCourse() const = 0;
    virtual void apCourse(float degrees) = 0;
    virtual float apMcpAltitude() const = 0;
    virtual void apMcpAltitude(float feet) = 0;
    virtual float apMcpAirSpeed() const = 0;
    virtual void apMcpAirSpeed(float knots) = 0;
    virtual float ApMachNumber() const = 0;
    virtual void ApMachNumber(float mach) = 0;
    virtual float apHeading() const = 0;
    virtual void apHeading(float degrees) = 0;

    // The modes the record carries besides the MCP's buttons.
    virtual int16_t apGlideslopeHold() const { return 0; }
    virtual int16_t apAttitudeHold() const { return 0; }
    virtual int16_t apBackCourseHold() const { return 0; }
    virtual int16_t apAirspeedHoldByPitch() const { return 0; }
    virtual float apTurnRate() const { return 0; }
};

class clsXAutoT {
public:
    virtual ~clsXAutoT() = default;
    virtual int16_t apAutoThrottle() const = 0;
    virtual void apAutoThrottle(int16_t value) = 0;  // mode text "ARM"/"_", lamp 9
    // The N1 mode, the speed mode and the IAS/Mach changeover (non-zero while
    // the speed window shows Mach).
    virtual int16_t apRpmHold() const = 0;
    virtual void apRpmHold(int16_t value) = 0;
    virtual int16_t apAirspeedHoldByRpm() const = 0;
    virtual void apAirspeedHoldByRpm(int16_t value) = 0;
    virtual int16_t apChangeover() const = 0;
    virtual void apChangeover(int16_t value) = 0;
    // Mach hold by thrust (the X-Plane record's bit in place of the changeover).
    virtual int16_t apMachNumberHoldByRpm() const { return 0; }
    virtual float apRpm() const { return 0; }  // the N1 target, percent
};

class clsAfds {
public:
    virtual ~clsAfds() = default;
    // The guidance set-up (the caller runs a data cycle after it).
    virtual void Init() = 0;
    // The 400 ms guidance step (the caller runs a data cycle after it).
    virtual void AFDS() = 0;

    // Lateral and vertical navigation; setting them has an effect only when
    // the executed flight plan has waypoints.
    virtual int16_t LNAV() const = 0;
    virtual void LNAV(int16_t value) = 0;
    // LNAV pressed where the route's leg cannot be captured yet: armed, the
    // roll mode flown until then stays, and LNAV engages once it can.
    virtual bool LnavArmed() const { return false; }
    virtual int16_t VNAV() const = 0;
    virtual void VNAV(int16_t value) = 0;
    // The N1 set selector, 0..4: which engines the N1 buttons change (3 = automatic).
    virtual int16_t N1SwitchStatus() const = 0;
    virtual void N1SwitchStatus(int16_t value) = 0;
    // Sets the selected engines' N1 targets to the climb N1.
    virtual void SetEngineN1TargetClimb() = 0;
    virtual int16_t Minimums() const = 0;
    virtual void Minimums(int16_t feet) = 0;
    // A change makes the guidance read the executed plan and profile again.
    virtual int16_t ExecFlightplan() const = 0;
    virtual void ExecFlightplan(int16_t value) = 0;
    // Feet per minute from the altitude change over the last guidance step.
    virtual float MeasuredVerticalSpeed() const = 0;
    // At the program's end: waits up to `ms` for the guidance's reads and
    // writes on the FMS master's share; false when some still run.
    virtual bool FinishShareWork(int ms)
    {
        (void)ms;
        return true;
    }

    // What the record's guidance group carries; "_" is no mode, and every
    // text is empty until the guidance set-up ran.
    virtual QString ATEngagedMode() const { return {}; }
    virtual QString RollEngagedMode() const { return {}; }
    virtual QString PitchEngagedMode() const { return {}; }
    virtual QString RollArmedMode() const { return {}; }
    virtual QString PitchArmedMode() const { return {}; }
    virtual QString AutopilotMode() const { return {}; }
    virtual QString CwsRollEngagedMode() const { return {}; }
    virtual QString CwsPitchEngagedMode() const { return {}; }
    virtual int16_t LnavCriteria() const { return 0; }
    virtual int16_t MessageId() const { return 0; }
    virtual int16_t PhaseOfFlightEnum() const { return 0; }
    virtual float DxToNextWaypoint() const { return 0; }
    virtual float CrsToNextWaypoint() const { return 0; }
    virtual QString ActiveWpt() const { return {}; }  // 5 characters once a plan is flown
};

// One set of the three, made anew by every connection step.
struct GuidanceObjects {
    std::unique_ptr<clsXAutoP> autopilot;
    std::unique_ptr<clsXAutoT> autothrottle;
    std::unique_ptr<clsAfds> guidance;
};
