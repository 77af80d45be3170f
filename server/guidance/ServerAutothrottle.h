#pragma once
#include <cstdint>

#include "server/guidance/GuidanceLinks.h"
#include "server/state/Guidance.h"

class ServerAutopilot;
class FlightGuidance;

// The server's own autothrottle: its modes (armed, N1, speed, Mach,
// changeover, retard, throttle hold) with their annunciation and lamps, and
// the N1 and speed laws that move all throttles together.
class ServerAutothrottle : public clsXAutoT {
public:
    explicit ServerAutothrottle(GuidanceLinks links) : links_(std::move(links)) {}
    void Wire(ServerAutopilot& autopilot, FlightGuidance& guidance)
    {
        ap_ = &autopilot;
        afds_ = &guidance;
    }

    float apThrottleControlFactor() const { return throttleControlFactor_; }
    void apThrottleControlFactor(float v) { throttleControlFactor_ = v; }
    float apThrottleRate() const { return throttleRate_; }
    void apThrottleRate(float v) { throttleRate_ = v; }
    float apSpoolTime() const { return spoolTime_; }
    void apSpoolTime(float v) { spoolTime_ = v; }
    float apThrottleAnswer() const { return throttleAnswer_; }
    void apThrottleAnswer(float v) { throttleAnswer_ = v; }
    int16_t apAutoThrottle() const override { return autoThrottle_; }
    void apAutoThrottle(int16_t v) override;
    int16_t apMachNumberHoldByRpm() const override { return machHold_; }
    void apMachNumberHoldByRpm(int16_t v);
    float ApMachNumber() const { return mach_; }
    void ApMachNumber(float v) { mach_ = v; }
    int16_t apThrottleHold() const { return throttleHold_; }
    void apThrottleHold(int16_t v);
    int16_t apAirspeedHoldByRpm() const override { return speedHold_; }
    void apAirspeedHoldByRpm(int16_t v) override;
    float apAirSpeed() const { return airSpeed_; }
    void apAirSpeed(float v) { airSpeed_ = v; }
    int16_t apChangeover() const override { return changeover_; }
    void apChangeover(int16_t v) override;
    int16_t apRetard() const { return retard_; }
    void apRetard(int16_t v);
    int16_t apRpmHold() const override { return rpmHold_; }
    void apRpmHold(int16_t v) override;
    float apRpm() const override { return rpm_; }
    void apRpm(float v) { rpm_ = v; }

    // N1 law (N1 mode and retard): eases the N1 command toward apRpm and
    // moves the throttles after it. `dN1dt` is percent N1 per second.
    // `stepScale` is the step's length against the timer's period: what
    // the laws add per step grows with it.
    void HoldRpm(float dN1dt, float stepScale = 1);
    // Speed law: throttles from the speed error and its trend (knots per
    // second) against the guidance's smoothed airspeed.
    // `heightKnots` and `heightTrend`: the speed an altitude error is worth
    // and its trend (knots, knots a second), added to the speed's own while
    // the pitch holds the altitude, so that the thrust holds the aircraft's
    // whole energy and leaves the exchange of speed and height to the pitch.
    void HoldAirspeedByRpm(float dIasDt, float smoothedIas, float stepScale = 1, float heightKnots = 0,
                           float heightTrend = 0);

    float N1Command() const { return n1Command_; }
    // The speed law's last step wanted less thrust than the lever gives:
    // at idle, or held at the share of it slow engines keep spooled. The
    // speed then has nothing more to take from the thrust.
    bool ThrustAtItsLeast() const { return atLeast_; }
    // The text of the thrust mode flown: N1 held, the speed, or armed.
    QString FlownText() const;

private:
    void KillAtModes();
    void Lamp(int16_t index, int16_t value);
    void Announce(const QString& text);
    QString ArmedOrNothing() const;
    // The speed mode's text: VNAV's or the MCP's.
    QString SpeedText() const;
    void SetThrottles(float percent);

    GuidanceLinks links_;
    ServerAutopilot* ap_ = nullptr;
    FlightGuidance* afds_ = nullptr;

    float throttleControlFactor_ = 0;
    float throttleRate_ = 0;  // percent a second, 0 for no limit
    // Knots a second that a percent of throttle gives at once, 0 for a
    // jet's engine that spools up.
    float throttleAnswer_ = 0;
    float spoolTime_ = 0;  // seconds, 0 for a narrow-body jet's 2
    int16_t autoThrottle_ = 0, machHold_ = 0, throttleHold_ = 0, speedHold_ = 0, changeover_ = 0, retard_ = 0;
    int16_t rpmHold_ = 0;
    // The speed mode began with the lever below the speed law's floor.
    bool fromIdle_ = false;
    bool atLeast_ = false;
    float mach_ = 0, airSpeed_ = 0, rpm_ = 0, n1Command_ = 0;
};
