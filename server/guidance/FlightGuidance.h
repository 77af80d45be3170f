#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/fmsfiles/ExecFile.h"
#include "server/guidance/GuidanceLinks.h"
#include "server/guidance/ShareReads.h"
#include "server/state/Guidance.h"

class ServerAutopilot;
class ServerAutothrottle;

// The server's flight guidance: the mode annunciations, the route and
// performance state that the record carries to the cockpits, the N1 targets
// and thrust conversions, and the 400 ms guidance step.
class FlightGuidance : public clsAfds {
public:
    explicit FlightGuidance(GuidanceLinks links) : links_(std::move(links)) {}
    void Wire(ServerAutopilot& autopilot, ServerAutothrottle& autothrottle)
    {
        ap_ = &autopilot;
        at_ = &autothrottle;
    }

    // Start values of the autopilot, autothrottle and guidance; one data
    // cycle; then, while serving, the aircraft's tuning and performance data
    // are read from the master's share and taken over by a later step.
    void Init() override;
    // The 400 ms step. A failure inside it ends the step, disconnects the
    // autopilot and autothrottle and is reported on status panel 2.
    void AFDS() override;

    // ---- Lateral and vertical navigation -------------------------------------
    int16_t LNAV() const override { return lnav_; }
    void LNAV(int16_t v) override;
    bool LnavArmed() const override { return lnavArmed_; }
    int16_t VNAV() const override { return vnav_; }
    void VNAV(int16_t v) override;

    // ---- Annunciations: set as given, nothing recomputes them ---------------
    QString ATEngagedMode() const override { return atEngaged_; }
    void ATEngagedMode(const QString& t) { atEngaged_ = t; }
    QString RollEngagedMode() const override { return rollEngaged_; }
    void RollEngagedMode(const QString& t) { rollEngaged_ = t; }
    QString PitchEngagedMode() const override { return pitchEngaged_; }
    void PitchEngagedMode(const QString& t) { pitchEngaged_ = t; }
    QString RollArmedMode() const override { return rollArmed_; }
    void RollArmedMode(const QString& t) { rollArmed_ = t; }
    QString PitchArmedMode() const override { return pitchArmed_; }
    void PitchArmedMode(const QString& t) { pitchArmed_ = t; }
    QString AutopilotMode() const override { return autopilotMode_; }
    void AutopilotMode(const QString& t) { autopilotMode_ = t; }
    QString CwsRollEngagedMode() const override { return cwsRoll_; }
    void CwsRollEngagedMode(const QString& t) { cwsRoll_ = t; }
    QString CwsPitchEngagedMode() const override { return cwsPitch_; }
    void CwsPitchEngagedMode(const QString& t) { cwsPitch_ = t; }

    // ---- Route and guidance state --------------------------------------------
    int16_t ExecFlightplan() const override { return execFlightplan_; }
    void ExecFlightplan(int16_t v) override { execFlightplan_ = v; }
    bool FinishShareWork(int ms) override { return share_.WaitFor(ms); }
    int16_t MaxWaypointId() const { return maxWaypointId_; }
    int16_t LnavCriteria() const override { return lnavCriteria_; }
    // Kept 0-based, read 1-based.
    int16_t ActiveFpIndex() const { return static_cast<int16_t>(activeFpIndex_ + 1); }
    void ActiveFpIndex(int16_t v) { activeFpIndex_ = v; }
    QString ActiveWpt() const override { return activeWpt_; }
    void ActiveWpt(const QString& t) { activeWpt_ = t; }
    float DxToNextWaypoint() const override { return dxToNextWaypoint_; }
    float CrsToNextWaypoint() const override { return crsToNextWaypoint_; }
    int16_t MessageId() const override { return messageId_; }
    void MessageId(int16_t v) { messageId_ = v; }
    int16_t PhaseOfFlightEnum() const override { return phase_; }
    void PhaseOfFlightEnum(int16_t v) { phase_ = v; }
    int16_t N1SwitchStatus() const override { return n1Switch_; }
    void N1SwitchStatus(int16_t v) override;
    int16_t Minimums() const override { return minimums_; }
    void Minimums(int16_t feet) override { minimums_ = feet; }
    float MeasuredVerticalSpeed() const override { return measuredVs_; }

    // ---- Performance values ----------------------------------------------------
    // Kept as a whole percent, halves to even.
    float TakeoffN1() const { return static_cast<float>(takeoffN1_); }
    void TakeoffN1(float v);
    float ClimbN1() const { return climbN1_; }
    void ClimbN1(float v) { climbN1_ = v; }
    // Both take a flight level and keep feet.
    int32_t CruiseAlt() const { return cruiseAlt_; }
    void CruiseAlt(double flightLevel);
    int32_t MaxCruiseAlt() const { return maxCruiseAlt_; }
    void MaxCruiseAlt(double flightLevel);
    float ZeroFuelWeight() const { return zeroFuelWeight_; }
    void ZeroFuelWeight(float v) { zeroFuelWeight_ = v; }
    float TripFuel() const { return tripFuel_; }
    void TripFuel(float v) { tripFuel_ = v; }
    float TakeoffWeight() const { return takeoffWeight_; }
    void TakeoffWeight(float v) { takeoffWeight_ = v; }
    float LandingWeight() const { return landingWeight_; }
    void LandingWeight(float v) { landingWeight_ = v; }
    float FuelReserve() const { return fuelReserve_; }
    void FuelReserve(float v) { fuelReserve_ = v; }
    int16_t FmcSpeed() const { return fmcSpeed_; }
    void FmcSpeed(int16_t v) { fmcSpeed_ = v; }
    int16_t TakeoffSpeedVgd() const { return takeoffSpeedVgd_; }
    void TakeoffSpeedVgd(int16_t v) { takeoffSpeedVgd_ = v; }
    float ClimbMach() const { return climbMach_; }
    void ClimbMach(float v) { climbMach_ = v; }
    float DescentMach() const { return descentMach_; }
    void DescentMach(float v) { descentMach_ = v; }

    // ---- N1 targets and conversions ----------------------------------------------
    void SetEngineN1TargetClimb() override;
    void SetEngineN1TargetTakeoff();
    void SetEngineN1TargetDescent();
    // N1 percent that a throttle position gives.
    static float GetN1Target(float throttle);
    // Throttle position for an N1 from the aircraft file's coefficients.
    double CalcThrottleFromN1(double n1) const;
    // Whether the aircraft file gave an N1-to-throttle curve.
    bool HasN1ToThrottle() const { return n1ToThr_[0] != 0 || n1ToThr_[1] != 0; }
    void N1ToThrottle(float c0, float c1, float c2)
    {
        n1ToThr_[0] = c0;
        n1ToThr_[1] = c1;
        n1ToThr_[2] = c2;
    }
    float CalcCurrentMach(float ias) const;
    // Sea-level density over the density at `hundredsOfFeet`.
    static float DensityRatio(int32_t hundredsOfFeet);
    void ResetRelay(int16_t value) { pitchLawTick_ = value; }
    int16_t PitchLawTick() const { return pitchLawTick_; }
    // The last step's share of what the laws add up per step, in periods.
    float StepScale() const { return stepScale_; }

    float TogaEndAltitude() const { return togaEndAltitude_; }
    void TogaEndAltitude(float feet) { togaEndAltitude_ = feet; }

    // ---- Great-circle helpers (degrees in, nautical miles or degrees out) ----
    static double GetDXRadians(double lat1, double lon1, double lat2, double lon2);
    static float GetDX(double lat1, double lon1, double lat2, double lon2);
    // Initial course from point 2 to point 1, 0..360.
    static float GetCourse(double lat1, double lon1, double lat2, double lon2);
    static bool IsBetween(double value, double a, double b);
    bool CanIntercept(float legCourse, float heading) const;
    int16_t RadioCaptured() const;

    // ---- What tests, the MCP panel and benchmarks look at ---------------------
    const std::vector<RouteRecord>& ExecRoute() const { return execRoute_; }
    const std::vector<RouteRecord>& ProfileRoute() const { return profileRoute_; }
    int16_t FromIndex() const { return fromIndex_; }
    int16_t ToIndex() const { return toIndex_; }
    float TurnLead() const { return turnLead_; }
    float CrossTrackNm() const;
    float DxToTurnPoint() const { return dxToTurnPoint_; }
    float TrackCourse() const { return trackCourse_; }
    int16_t ClimbSelected() const { return climbSelected_; }
    int16_t DescentSelected() const { return descentSelected_; }
    float SmoothedIas() const { return smoothedIas_; }
    float SmoothedVerticalSpeed() const { return smoothedVs_; }
    bool TopOfDescentPassed() const;
    // Takes a plan as a finished read would hand it over (tests, benchmarks);
    // `atStart` for the read the start-up asked for.
    void TakePlan(ShareReads::PlanRead plan, bool atStart = false);
    // Steps between two reads of a plan that is still owed (4 s).
    static constexpr int kPlanRetrySteps = 10;
    // Until the share jobs started so far have finished; their results are
    // taken by the next step.
    void WaitForShare() { share_.Wait(); }
    void TakeShareResults();

private:
    void SetN1Targets(float x);
    void Report(const QString& text) { links_.host.report(text); }
    void Log(const QString& text) const;
    void Fail(const QString& description);
    void Step();
    void ApplyStartup(ShareReads::StartupRead read);
    // Sets the file's keys and logs the tuning flown (`file` as the share
    // names it, `changed` for a file read again).
    void ApplyApConfig(const ApConfigFile& config, const QString& file, bool changed);
    void CheckTuning();
    void TakeTuning(ShareReads::StartupRead read);
    void ApplyPerf(const ShareReads::PerfRow& perf);
    void FinishStartup();
    QString FmsFolder() const;
    void RequestPlan();
    void KeepRoute(const ShareReads::PlanRead& plan, bool atStart);

    // Step parts.
    bool StepDue();
    bool NewFrame(double wall);
    float StepTime();
    void NoteFrame();
    void DeriveRates();
    void VerticalModes(bool glideslopeArmed);
    void RefusePitchModes();
    void KeepAPitchModeUnderCmd();
    void SpeedFloor();
    void Capture();
    void HoldAltitudeStep(float error);
    void Glideslope();
    float GlidePathAngle() const;
    float GlidePathFeet() const;
    float GlidePathVs(float feet) const;
    void LateralModes();
    void FlyRadioHolds();
    void CwsRoll();
    void UpdateFlightPhase();
    void DescentTest();
    void LnavGeometry();
    int16_t SequenceLnav();
    // The leg is flown on from where the aircraft is: on track, or (unless
    // `onTrack`) on a heading that crosses the leg between its waypoints.
    bool LegInReach(bool onTrack = false) const;
    void EngageLnav();
    void GiveUpLnav();
    void SetLnav(int16_t v);
    void AdvanceWaypoint();
    void VnavTargets();
    // The To waypoint lies past the profile's top of descent.
    bool ToPastTopOfDescent() const;
    void TakeoffStep();
    // TO/GA pressed in the air: the go-around's thrust, pitch and speed,
    // ended by the acquire of an MCP altitude above.
    void GoAroundStep();
    struct LegAbeam {
        double crossTrack = 0;  // radians of arc to the leg's great circle
        double along = 0;       // radians from the from-waypoint to the point abeam, negative before it
        float course = 0;       // the leg's course at that point, degrees
    };
    LegAbeam Abeam(double lat, double lon) const;
    double RouteLatitudeAt(double lon, int16_t index) const;
    // The leg flown lies near a meridian: its latitude at a longitude does
    // not tell its offset and course.
    bool meridianLeg_ = false;
    bool CrossingOnLeg() const;
    void ComputeCrossingPoint(double prevOffset, double offset, double prevLat, double prevLon, double lat, double lon);
    void LogLeg(const QString& heading, bool waypointFirst);
    const RouteRecord& Wpt(int index) const { return execRoute_.at(static_cast<size_t>(index)); }

    GuidanceLinks links_;
    ServerAutopilot* ap_ = nullptr;
    ServerAutothrottle* at_ = nullptr;

    int16_t lnav_ = 0, vnav_ = 0;
    QString atEngaged_, rollEngaged_, pitchEngaged_, rollArmed_, pitchArmed_, autopilotMode_, cwsRoll_, cwsPitch_;
    int16_t execFlightplan_ = 0, maxWaypointId_ = 0, lnavCriteria_ = 0, activeFpIndex_ = 0;
    int16_t fromIndex_ = 0, toIndex_ = 0;
    QString activeWpt_;
    float dxToNextWaypoint_ = 0, crsToNextWaypoint_ = 0;
    int16_t messageId_ = 0, phase_ = 0, n1Switch_ = 0, minimums_ = 0;
    float measuredVs_ = 0;
    int16_t lastGsNeedle_ = 0;
    // The glide path's feet of the last steps before its capture, a ring.
    std::array<float, 10> gsFeet_{};
    int gsFeetAt_ = 0, gsFeetSeen_ = 0;

    int16_t takeoffN1_ = 0;
    float climbN1_ = 0;
    // A coming turn's radius from its bank (the tuning's TurnRadiusFromBank).
    bool turnRadiusFromBank_ = false;
    // Feet off its altitude within which a level change is acquired
    // whatever its vertical speed (the tuning's CaptureRange).
    float captureRange_ = 1000;
    // The acquire's level-off: the seconds in which its vertical speed
    // would close the altitude error, taken at the capture, and the vertical
    // speed it started with (fpm).
    float acquireSeconds_ = 30, acquireVs_ = 0, acquireAhead_ = 0;
    // fpm the acquire's last vertical speed was eased off its plan for the speed.
    float acquireEased_ = 0;
    // The altitude VNAV's last climb or descent went to.
    float vnavLevelTarget_ = -100000;
    float AcquireVs(float error) const;
    float AcquireGivingWay(float wanted) const;
    int32_t cruiseAlt_ = 0, maxCruiseAlt_ = 0;
    float zeroFuelWeight_ = 0, tripFuel_ = 0, takeoffWeight_ = 0, landingWeight_ = 0, fuelReserve_ = 0;
    int16_t fmcSpeed_ = 0;
    // The performance row's take-off speed VGD (V2 + 15), 0 when it has none.
    int16_t takeoffSpeedVgd_ = 0;
    float VnavSpeed() const;
    float climbMach_ = 0, descentMach_ = 0;
    float n1ToThr_[3] = {0, 0, 0};
    int16_t pitchLawTick_ = 0;
    float togaEndAltitude_ = 0;
    // TO/GA's take-off began on the ground; a TO/GA first seen in the air is
    // a go-around, begun (its thrust set) once, its nose held up until the
    // aircraft climbs.
    bool togaFromGround_ = false, goAroundBegun_ = false, goAroundPitch_ = false;
    bool noPitchFigures_ = false;
    // The aircraft file the tuning flown came from, read again every
    // kTuningCheckSteps once the start-up's read is in.
    bool tuningRead_ = false;
    QString tuningAircraft_;
    QByteArray tuningDigest_;
    int tuningCheckSteps_ = 0;
    // The speed floor holds the speed on pitch alone, near the MCP altitude.
    bool speedFloorHeld_ = false;

public:
    // Steps between two reads of the aircraft file (10 s).
    static constexpr int kTuningCheckSteps = 25;

private:
    // Route.
    std::vector<RouteRecord> execRoute_, profileRoute_;
    int16_t profileCount_ = 0;
    // The executed plan's reading: a read is owed from the start-up and after
    // a failed one, tried every kPlanRetrySteps until one reads; a failure is
    // told once until another is met.
    bool planWanted_ = false, planAtStart_ = false;
    int planRetrySteps_ = 0;
    QString planFault_;
    QByteArray flownExecText_;  // EXEC as the route flown was read
    ShareReads share_;

    // LNAV geometry; the previous position is kept in degrees.
    float turnLead_ = 0;
    // The turn lead at the last sequencing, until the aircraft is on the new
    // leg (NM; 0 when none).
    float turnStartLead_ = 0;
    bool lnavArmed_ = false;
    // Which plan and leg the geometry was last computed for: a plan taken
    // since has none yet.
    int planSerial_ = 0, geometryPlan_ = -1, geometryTo_ = -1, geometryFrom_ = -1;
    double dxToGcProjection_ = 0, crossTrack_ = 0;
    float trackCourse_ = 0, courseToCrossing_ = 0, dxToCrossing_ = 0;
    float prevDxToNextWaypoint_ = 0, dxToTurnPoint_ = 0, prevDxToTurnPoint_ = 0, dxFromWaypoint_ = 0;
    double prevLat_ = 0, prevLon_ = 0;
    bool havePrevious_ = false;
    int16_t trackSide_ = 0;

    // Rates and vertical modes.
    double previousAltitude_ = 0;
    float smoothedVs_ = 0, previousIas_ = 0, smoothedIas_ = 0;
    float altitudeError_ = 0, iasTrend_ = 0, n1Rate_ = 0, bankRate_ = 0;
    // When the last step's rates were taken, and that step's length against
    // the timer's period: the laws that add up per step scale by it.
    std::optional<double> lastStepAt_;
    float stepScale_ = 1;
    // The simulator's seconds its next frame is taken to last.
    float frameSeconds_ = 0.4f;
    // The simulator's seconds and the wall clock's at the last step on the
    // simulator's clock, what it flew since (for the step that runs now),
    // and the wall clock's time when its seconds last moved.
    std::optional<double> simStepAt_, simWallAt_, simFlown_, simSeenAt_;
    double simSeen_ = 0;
    // A step was taken on the simulator's clock since it was first seen; it
    // was held up (frame and clock standing) since the last step.
    bool simRan_ = false, heldUp_ = false;
    // Without the simulator's seconds: what the last new frame showed, and
    // when on the wall clock it came.
    std::array<double, 7> frameSeen_{};
    std::optional<double> frameSeenAt_;
    bool frameMoved_ = false;  // the newest frame differs from the one before
    int16_t climbSelected_ = 0, descentSelected_ = 0;
    float bankSigned_ = 0, lastElevator_ = 0, cwsRollTarget_ = 0, lastAileron_ = 0;
};
