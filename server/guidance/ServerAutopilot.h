#pragma once
#include <cstdint>

#include "server/guidance/GuidanceLinks.h"
#include "server/state/Guidance.h"

class ServerAutothrottle;
class FlightGuidance;

// The server's own autopilot: engagement, roll and pitch modes with their
// annunciations and lamps, the MCP windows and law targets, and the roll and
// pitch control laws that fly them by aileron trim and elevator trim.
// Angles are degrees; the laws work in single precision.
class ServerAutopilot : public clsXAutoP {
public:
    explicit ServerAutopilot(GuidanceLinks links) : links_(std::move(links)) {}
    // The other two objects; set once, before any setter runs.
    void Wire(ServerAutothrottle& autothrottle, FlightGuidance& guidance)
    {
        at_ = &autothrottle;
        afds_ = &guidance;
    }

    // ---- Engagement ----------------------------------------------------------
    int16_t apMaster() const override { return master_; }
    void apMaster(int16_t v) override;
    int16_t ApEngaged() const override { return engaged_; }
    void ApEngaged(int16_t v) override;
    int16_t apCmdLeft() const override { return cmdLeft_; }
    void apCmdLeft(int16_t v) override;
    int16_t apCmdRight() const override { return cmdRight_; }
    void apCmdRight(int16_t v) override;
    int16_t apCmdCenter() const override { return cmdCenter_; }
    void apCmdCenter(int16_t v) override { cmdCenter_ = v; }
    int16_t apCwsLeft() const override { return cwsLeft_; }
    void apCwsLeft(int16_t v) override;
    int16_t apCwsRight() const override { return cwsRight_; }
    void apCwsRight(int16_t v) override;
    int16_t apCwsRollMode() const { return cwsRollMode_; }
    void apCwsRollMode(int16_t v) { cwsRollMode_ = v; }
    int16_t apCwsPitchMode() const { return cwsPitchMode_; }
    void apCwsPitchMode(int16_t v);
    // Not kept: reads 0 whatever was set.
    int16_t apWingLeveller() const { return 0; }
    void apWingLeveller(int16_t) {}

    // ---- Roll modes ----------------------------------------------------------
    int16_t apNav1Hold() const override { return nav1Hold_; }
    void apNav1Hold(int16_t v) override;
    int16_t apWaypointHold() const { return waypointHold_; }
    void apWaypointHold(int16_t v);
    int16_t apHeadingHold() const override { return headingHold_; }
    void apHeadingHold(int16_t v) override;
    int16_t apLocalizerHold() const override { return localizerHold_; }
    void apLocalizerHold(int16_t v) override;
    // APP arms localizer and glideslope together; it reads the glideslope flag.
    int16_t apApproachHold() const override { return glideslopeHold_; }
    void apApproachHold(int16_t v) override;
    int16_t apBackCourseHold() const override { return backCourseHold_; }
    void apBackCourseHold(int16_t v);
    int16_t apLocalizerCapture() const { return localizerCapture_; }
    void apLocalizerCapture(int16_t v);
    int16_t apGsCapture() const { return gsCapture_; }
    void apGsCapture(int16_t v) { gsCapture_ = v; }
    void CaptureGlideslope();
    // The glideslope armed again, its lamp and armed text as they stand, beside
    // the pitch mode flown to it.
    void KeepGlideslopeArmed() { glideslopeHold_ = 1; }
    int16_t apYawDamper() const { return yawDamper_; }
    void apYawDamper(int16_t v) { yawDamper_ = v; }

    // ---- Pitch modes ---------------------------------------------------------
    int16_t apAltitudeHold() const override { return altitudeHold_; }
    void apAltitudeHold(int16_t v) override;
    int16_t apAltAcquire() const { return altAcquire_; }
    void apAltAcquire(int16_t v);
    int16_t apVSpeedHold() const override { return vSpeedHold_; }
    void apVSpeedHold(int16_t v) override;
    int16_t apLevelChange() const override { return levelChange_; }
    void apLevelChange(int16_t v) override;
    int16_t apAirspeedHoldByPitch() const override { return speedOnPitch_; }
    void apAirspeedHoldByPitch(int16_t v);
    int16_t apAttitudeHold() const override { return attitudeHold_; }
    void apAttitudeHold(int16_t v);
    int16_t apGlideslopeHold() const override { return glideslopeHold_; }
    void apGlideslopeHold(int16_t v);
    int16_t apToGa() const override { return toGa_; }
    void apToGa(int16_t v) override;

    void KillPitchModes();
    void KillRollModes();

    // ---- Windows and targets -------------------------------------------------
    float apCourse() const override { return course_; }
    void apCourse(float degrees) override;
    float apHeading() const override { return heading_; }
    void apHeading(float degrees) override;
    float apMcpAltitude() const override { return storedMcpAltitude_ - kAltitudeOffset; }
    void apMcpAltitude(float feet) override;
    float apAltitude() const override { return storedAltitudeTarget_ - kAltitudeOffset; }
    void apAltitude(float feet) override { storedAltitudeTarget_ = feet + kAltitudeOffset; }
    float apMcpAirSpeed() const override { return mcpAirSpeed_; }
    void apMcpAirSpeed(float knots) override;
    float apAirSpeed() const { return airSpeed_; }
    void apAirSpeed(float knots);
    float ApMachNumber() const override { return mach_; }
    void ApMachNumber(float mach) override;
    float apVertSpeed() const override { return vertSpeed_; }
    void apVertSpeed(float feetPerMinute) override;
    float apVertSpeedMax() const { return vertSpeedMax_; }
    void apVertSpeedMax(float v) { vertSpeedMax_ = v; }
    float apPitch() const { return pitch_; }
    void apPitch(float degrees) { pitch_ = degrees; }
    float apBank() const { return bank_; }
    // The bank LNAV turns at.
    float LnavBank() const { return lnavTurnRate_ > 0 ? BankForRate(turnRate_ * lnavTurnRate_) : bank_; }
    void apBank(float degrees);
    float apTurnRate() const override { return turnRate_; }
    void apTurnRate(float rate) override;
    float apBankLimit() const override { return static_cast<float>(bankLimit_); }
    void apBankLimit(float degrees) override;
    int16_t apBankLimitLowAlt() const { return bankLimitLowAlt_; }
    void apBankLimitLowAlt(int16_t v) { bankLimitLowAlt_ = v; }
    int16_t apBankLimitHighAlt() const { return bankLimitHighAlt_; }
    void apBankLimitHighAlt(int16_t v) { bankLimitHighAlt_ = v; }
    float apNormbank() const { return normBank_; }
    int32_t apOldAltitude() const { return oldAltitude_; }
    void apOldAltitude(int32_t v) { oldAltitude_ = v; }
    void apAircraftVspeed(int32_t v) { aircraftVspeed_ = v; }

    // ---- Tuning --------------------------------------------------------------
    float apVspeedSensitivityFix() const { return vspeedSensitivityFix_; }
    void apVspeedSensitivityFix(float v) { vspeedSensitivityFix_ = v; }
    float apVspeedSensitivity() const { return vspeedSensitivity_; }
    void apVspeedSensitivity(float v) { vspeedSensitivity_ = v; }
    float apPitchSensitivityFix() const { return pitchSensitivityFix_; }
    void apPitchSensitivityFix(float v) { pitchSensitivityFix_ = v; }
    float apPitchSensitivityDyn() const { return pitchSensitivityDyn_; }
    void apPitchSensitivityDyn(float v) { pitchSensitivityDyn_ = v; }
    float apPitchControlfactor() const { return pitchControlFactor_; }
    void apPitchControlfactor(float v) { pitchControlFactor_ = v; }
    float apPitchRateDamping() const { return pitchRateDamping_; }
    void apPitchRateDamping(float v) { pitchRateDamping_ = v; }
    float apPitchFineTrim() const { return pitchFineTrim_; }
    void apPitchFineTrim(float v) { pitchFineTrim_ = v; }
    float apRollTime() const { return rollTime_; }
    void apRollTime(float seconds) { rollTime_ = seconds; }
    // The roll time the aircraft shows in flight: every roll from wings
    // level (within 3 degrees) to 12 degrees of bank is timed, and the
    // seconds of the last, scaled to 25 degrees, are kept (0 until one is
    // flown). `seconds` is the time the bank took since the last look.
    void NoteBank(float signedBank, float seconds);
    float FlownRollTime() const { return flownRollTime_; }
    // The roll time the laws count on: the tuning's, else the one flown,
    // else that of the slowest-rolling jet the laws are flown on.
    float KnownRollTime() const;
    float apRollTrimIntegral() const { return rollTrimIntegral_; }
    void apRollTrimIntegral(float perSecond) { rollTrimIntegral_ = perSecond; }
    float apPitchFineIntegral() const { return pitchFineIntegral_; }
    void apPitchFineIntegral(float share) { pitchFineIntegral_ = share; }
    float apLevelOffTime() const { return levelOffTime_; }
    void apLevelOffTime(float seconds) { levelOffTime_ = seconds; }
    float apSpeedTrim() const { return speedTrim_; }
    void apSpeedTrim(float perKnot) { speedTrim_ = perKnot; }
    float apSpeedPitchLead() const { return speedPitchLead_; }
    void apSpeedPitchLead(float degrees) { speedPitchLead_ = degrees; }
    float apSpeedTrimBand() const { return speedTrimBand_; }
    void apSpeedTrimBand(float knots) { speedTrimBand_ = knots; }
    float apThrustTrim() const { return thrustTrim_; }
    void apThrustTrim(float perPercent) { thrustTrim_ = perPercent; }
    float apCreepTrim() const { return creepTrim_; }
    void apCreepTrim(float share) { creepTrim_ = share; }
    float apBankTrim() const { return bankTrim_; }
    void apBankTrim(float perLoad) { bankTrim_ = perLoad; }
    float apLnavTurnRate() const { return lnavTurnRate_; }
    void apLnavTurnRate(float times) { lnavTurnRate_ = times; }
    float apAltHoldFineTrim() const { return altHoldFineTrim_; }
    void apAltHoldFineTrim(float v) { altHoldFineTrim_ = v; }
    // The aileron trim the roll law keeps (radians).
    float HeldAileronTrim() const { return heldAileronTrim_; }
    float apClimbPitchFactor() const { return climbPitchFactor_; }
    void apClimbPitchFactor(float v) { climbPitchFactor_ = v; }
    void apRollControlFactor(float v)
    {
        rollControlFactor_ = v;
        rollControlFactorBase_ = v;
    }
    float RollControlFactor() const { return rollControlFactor_; }
    float apTurnRangeVor() const { return turnRangeVor_; }
    void apTurnRangeVor(float v) override { turnRangeVor_ = v; }
    float apTurnRangeWpt() const { return turnRangeWpt_; }
    void apTurnRangeWpt(float v) { turnRangeWpt_ = v; }
    float apMaxTrackOffset() const { return maxTrackOffset_; }
    void apMaxTrackOffset(float v) { maxTrackOffset_ = v; }
    float apIntCourseDeflectionWpt() const { return intCourseDeflectionWpt_; }
    void apIntCourseDeflectionWpt(float v) { intCourseDeflectionWpt_ = v; }
    float apMaxBankCourseDeviation() const { return maxBankCourseDeviation_; }
    void apMaxBankCourseDeviation(float v) { maxBankCourseDeviation_ = v; }
    void apInterceptCourse(float v) { interceptCourse_ = v; }
    void apInterceptCourseDeflection50(float v) { interceptDeflection50_ = v; }

    // ---- Roll laws: each ends in one aileron-trim write ---------------------
    void HoldNav1();
    void HoldLocalizer();
    // `dx` is the cross-track distance in radians of arc on entry and in
    // nautical miles on return; `flyRight` is +1 or -1.
    void HoldWpt(float intendedTrack, float& dx, int16_t flyRight);
    void HoldHeading();
    void HoldBank(float bank);  // signed degrees, right positive

    // ---- Pitch laws: targets for apPitch, and the trim loop that flies it ----
    void HoldAltitude(float altDiff, float dIasDt, float dBankDt);
    void HoldVspeed(float dBankDt, float meanRoc);
    void HoldAirspeedByPitch(float dIasDt);
    // Mach hold flown by thrust: the autothrottle's speed target is the
    // airspeed that gives the Mach target now; the Mach window stays.
    void SpeedTargetFromMach();
    void FlyGS();
    // The glideslope law starts from the needle of the moment of capture,
    // not from a needle of long ago.
    void SeedGlideslope();
    void KeepPitch4();
    void HoldPitch() { KeepPitch4(); }

    // What the pitch laws read of the guidance step: its smoothed airspeed
    // and measured vertical speed, handed over before the laws run.
    // `stepScale` is the step's length against the timer's period.
    void StepValues(float smoothedIas, float measuredVerticalSpeed, float stepScale = 1, float n1Rate = 0)
    {
        smoothedIas_ = smoothedIas;
        measuredVs_ = measuredVerticalSpeed;
        stepScale_ = stepScale;
        n1Rate_ = n1Rate;
    }

    // The simulator's seconds the step's frame came after the one before
    // (0 without its clock), and the seconds its next frame is taken to
    // last: a simulator whose frames come that far apart reads the controls
    // once a frame and flies the whole of the next on them.
    void NoteFrame(float flown, float expected);

    // The persistent state of the trim loop, for tests of its bands.
    struct KeepPitchState {
        float LastTarget = 0;
        float TrimCoarse = 0;
        float TrimFine = 0;
        float LastPitch = 0;
        float PitchStep = 0;
        float LastError = 0;
        // Both trims moved alike: what a term that follows the aircraft's
        // speed, thrust or bank puts on or takes off.
        void Shift(float by)
        {
            TrimCoarse += by;
            TrimFine += by;
        }
    };
    const KeepPitchState& PitchLoop() const { return keepPitch_; }
    float TargetVerticalSpeed() const { return targetVs_; }

private:
    static constexpr float kAltitudeOffset = 25;

    void Lamp(int16_t index, int16_t value);
    void SetCmd(int16_t v, int16_t& channel, int16_t lamp);
    void SetCws(int16_t v, int16_t& channel, int16_t lamp);
    void EngageRollMode(bool flown, const QString& mode);
    void RollToCws();
    void PitchToCws();
    void AileronTrimZero();
    float SignedBank() const;
    // The seconds the simulator's frames last beyond the step's period: the
    // time the aileron written now waits before it is flown.
    float FrameLead() const;
    bool RollsThroughFrames() const;
    float AbsoluteBank() const;
    void SetLocalizerCourse();
    void SteerRadioCourse();
    void SteerTrackOffset(float dx, int16_t flyRight);
    float RollOutHeading() const;
    void TurnToHeading(float bank);
    float BankForRate(float rate) const;
    void RollToBank(float target);
    float CorrectForWind(float course) const;
    void SetSpeedTargetKeepingMach(float knots);
    void WriteTrim(float value);

    GuidanceLinks links_;
    ServerAutothrottle* at_ = nullptr;
    FlightGuidance* afds_ = nullptr;

    int16_t master_ = 0, engaged_ = 0, cmdLeft_ = 0, cmdRight_ = 0, cmdCenter_ = 0, cwsLeft_ = 0, cwsRight_ = 0;
    int16_t cwsRollMode_ = 0, cwsPitchMode_ = 0;
    int16_t nav1Hold_ = 0, waypointHold_ = 0, headingHold_ = 0, localizerHold_ = 0, backCourseHold_ = 0;
    int16_t localizerCapture_ = 0, gsCapture_ = 0, yawDamper_ = 0;
    int16_t altitudeHold_ = 0, altAcquire_ = 0, vSpeedHold_ = 0, levelChange_ = 0, speedOnPitch_ = 0;
    int16_t attitudeHold_ = 0, glideslopeHold_ = 0, toGa_ = 0;
    int16_t pitchModeActive_ = 0, rollModeActive_ = 0;
    float speedPitchMemory1_ = 0, speedPitchMemory2_ = 0;
    // Speed on pitch has just engaged: the pitch the level change set is
    // still being flown to, and the speed law's small corrections build on it.
    bool speedLawPending_ = false;
    // The pitch the altitude law added for a bank's lift loss at its last
    // run, and the target it set then: the term goes with the bank.
    float bankLiftPitch_ = 0, altitudeLawPitch_ = 0;

    float course_ = 0, heading_ = 0;
    // Both altitudes keep the offset; the MCP altitude starts at 0 like the
    // target rather than at minus the offset.
    float storedMcpAltitude_ = kAltitudeOffset;
    float storedAltitudeTarget_ = kAltitudeOffset;
    float mcpAirSpeed_ = 0, airSpeed_ = 0, mach_ = 0, vertSpeed_ = 0, vertSpeedMax_ = 0, pitch_ = 0, bank_ = 0;
    float turnRate_ = 0, normBank_ = 0;
    int16_t bankLimit_ = 0, bankLimitLowAlt_ = 0, bankLimitHighAlt_ = 0;
    int32_t oldAltitude_ = 0, aircraftVspeed_ = 0;

    float vspeedSensitivityFix_ = 0, vspeedSensitivity_ = 0, pitchSensitivityFix_ = 0, pitchSensitivityDyn_ = 0;
    float pitchRateDamping_ = 0, rollTime_ = 0, pitchFineTrim_ = 1, rollTrimIntegral_ = 0;
    // The timing of a roll from wings level: the seconds since the bank
    // was last within 3 degrees (below 0 while no roll is being timed),
    // the bank of the last look and the roll time last measured.
    float rollTimed_ = -1, lastBank_ = 0, flownRollTime_ = 0;
    float pitchFineIntegral_ = 0, levelOffTime_ = 0, speedTrim_ = 0, speedPitchLead_ = 0, speedTrimBand_ = 0;
    // The speed the trim last followed under ALT HOLD, 0 out of it.
    float speedTrimIas_ = 0;
    // The thrust the trim last followed under ALT HOLD, as the throttle
    // (percent) that gives it; below 0 out of it.
    float thrustTrimThrottle_ = -1, thrustTrim_ = 0;
    // The thrust (as the throttle that gives it) the level flight held while
    // the speed was at its target: the thrust trim's scale.
    float thrustTrimLevel_ = -1;
    // The share of the trim loop's gain added while the pitch creeps under
    // ALT HOLD with the speed's trim running.
    float creepTrim_ = 0;
    // How many times the set turn rate LNAV's turns are flown at (0: at it).
    float lnavTurnRate_ = 0;
    // 0: the pitch trim's fine term is left out under ALT HOLD.
    float altHoldFineTrim_ = 1;
    // The trim per unit of load factor a bank asks under ALT HOLD, and the
    // load factor beyond level flight it last followed (below 0 out of it).
    float bankTrim_ = 0, bankTrimLoad_ = -1;
    // What the roll law keeps of its trim: what the aircraft needs to hold
    // the bank it is rolled to; what it kept while the wings were level,
    // and the seconds they have been. Back to none with the trim. Whether a
    // turn's bank was asked since the wings were last level, on the side
    // still asked.
    float heldAileronTrim_ = 0, levelAileronTrim_ = 0, levelTrimSeconds_ = 0;
    bool rollingOut_ = false;
    // The aileron trim per degree the aircraft was last seen to hold a
    // steady bank on (radians; 0 until it has been), the seconds the bank
    // has been steady, and the last look's bank, bank asked and trim written.
    float bankHoldTrim_ = 0, bankSteadySeconds_ = 0;
    float lastRollSeen_ = 0, lastRollTarget_ = 0, lastAileronTrim_ = 0;
    float pitchControlFactor_ = 0, climbPitchFactor_ = 0, rollControlFactor_ = 0, rollControlFactorBase_ = 0;
    float turnRangeVor_ = 0, turnRangeWpt_ = 0, maxTrackOffset_ = 0, intCourseDeflectionWpt_ = 0;
    float maxBankCourseDeviation_ = 0, interceptCourse_ = 0, interceptDeflection50_ = 0;

    float referenceCourse_ = 0, needleCaptureLimit_ = 0;
    float targetVs_ = 0, lastGsNeedle_ = 0;
    KeepPitchState keepPitch_;
    float smoothedIas_ = 0, measuredVs_ = 0, stepScale_ = 1, n1Rate_ = 0;
    float frameSeconds_ = 0.4f;
    // The bank at the last frame and the degrees a second it moved over it
    // (signed form).
    float frameBank_ = 0, frameBankRate_ = 0;
};
