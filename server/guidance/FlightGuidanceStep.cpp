// The 400 ms guidance step: modes, rates, vertical modes and the laws.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "common/classic/RuntimeError.h"
#include "server/guidance/FlightGuidance.h"
#include "server/guidance/ServerAutopilot.h"
#include "server/guidance/ServerAutothrottle.h"
#include "server/simlink/clsSrv.h"
#include "server/state/KeptTables.h"

namespace {
// Without a clock the rates take a step as 0.44 s: the timer's period with
// its usual lateness. With one, the time since the last step, within
// bounds: a step that runs twice in a row, or after the server was held up
// for seconds, still gives rates of the right size.
constexpr float kStepSeconds = 0.44f;
constexpr double kPeriod = 0.4;
constexpr double kShortestStep = 0.2, kLongestStep = 1.2;
// The simulator's own seconds between two of its frames are what it flew,
// however long: a loaded simulator's frames come up to two seconds apart,
// and the rates over them must count all of it. Only a step after a stall
// of seconds is held to this.
constexpr double kLongestSimStep = 3.0;
// On the simulator's clock a step is due once it has flown three quarters
// of the wall clock's time since the last one (at most of a period): a
// simulator at its full pace, its time read in frames, steps at every tick.
// Its seconds standing still for this long on the wall clock, unpaused, are
// no clock.
constexpr double kDueShare = 0.75, kStandingClock = 2;
// A spell of long frames is forgotten a second in every this many seconds
// the simulator flies.
constexpr float kFrameForget = 10;

// The altitude error, feet, that the autothrottle takes into the energy it
// holds under ALT HOLD: beyond it the pitch's own capture is at work.
constexpr float kEnergyHeight = 200;
// The acquire's level-off takes at least this long (s), and asks at least
// this vertical speed (fpm) of an acquire begun without one.
constexpr float kAcquireLeastSeconds = 20, kAcquireLeastVs = 500;
// On an airframe whose trim loop keeps the acquire on its plan, an acquire
// begun from a climb under way hands over to ALT HOLD within this many
// feet: the band in which ALT HOLD's own law flies a level-off. The speed
// test alone (airspeed x 4 ft) let it take over a thousand feet out, where
// the plan's vertical speed falls below airspeed x 8 fpm, and a heavy jet
// swung about its altitude for minutes. An acquire begun level (a change of
// a thousand feet or less: its plan's 500 fpm took minutes over it) and a
// descent's (its tail, slowing with the error, met a route's constraint
// 200-390 ft high) hand over at the speed test, as before.
constexpr float kHandOverHeight = 300;
// The glideslope: captured within this many seconds of the vertical speed
// change it asks, and never beyond this many feet of it; the glide path's
// deviation closed in this many seconds at up to this many fpm, the pitch
// moved at most this much at a time; 3 degrees where NAV1 gives no angle.
constexpr float kGsCaptureLead = 10, kGsCaptureLeastFeet = 30;
// Steps over which the glide path's motion must agree with the vertical
// speed before it is captured.
constexpr int kGsAgreeSteps = 10;
constexpr float kGsAgreeLeastFeet = 10;
// A DME reading from this many NM on gives the angle above the runway; a
// glideslope seen at this share of the path's angle or more is a false one.
constexpr float kGsDmeLeast = 0.5f, kGsFalseShare = 1.7f;
constexpr float kGlidePathSeconds = 40, kGlidePathMostClosing = 800, kGlidePathPitchStep = 3;
constexpr float kGlidePathDefaultAngle = 3;
constexpr float kDegToRad = 0.0174532930056254f;

// The speed floor: knots below the speed set at which the pitch takes the
// speed over from the vertical modes, and within which it is back; the
// throttle (percent) from which no more thrust is to come.
constexpr float kSpeedFloor = 15, kSpeedBack = 5, kMostThrottle = 95;
// Knots a second the speed must be losing for the floor: a light single at
// full throttle, slower in its turns than the speed set, gains it back as it
// rolls out.
constexpr float kSpeedLosing = 0.3f;
// Under ALT HOLD the floor lies this share of the speed set below it.
constexpr float kHoldFloorShare = 0.25f;
// A vertical speed (fpm) within which the aircraft counts as level.
constexpr float kLevelVs = 300;
// The acquire gives way to the speed: with the thrust at its least in a
// descent and the speed more than this many knots above the speed set, or
// heading there within kGiveWayLead seconds, the level-off's sink is eased
// by kGiveWayFpm for every knot beyond. 250 fpm a knot, without the plan
// held to its eased sink, swung FlightGear's 737 between 248 and 260 kt.
constexpr float kGiveWayKnots = 1, kGiveWayLead = 5, kGiveWayFpm = 100;
// The throttle (percent) at or below which no more thrust is to come off.
constexpr float kLeastThrottle = 2;
const QString kNone = QStringLiteral("_");

float Signed(float a) { return a > 180 ? a - 360 : a; }
}  // namespace

void FlightGuidance::AFDS()
{
    if (!StepDue()) {
        TakeShareResults();
        return;
    }
    try {
        Step();
    } catch (const RuntimeError& e) {
        Fail(e.Description());
        return;
    } catch (const std::out_of_range&) {
        Fail(RuntimeErrorDescription(ErrSubscript));
        return;
    }
    // Only the vertical modes reset it; held below its limit so that a long
    // time without them never stops the step.
    if (pitchLawTick_ < std::numeric_limits<int16_t>::max())
        ++pitchLawTick_;
}

// Trims to neutral and everything off, channels included, so no law writes
// on; reported without a box, which would hold up the timers.
void FlightGuidance::Fail(const QString& description)
{
    try {
        links_.srv().AileronTrim(0);
        links_.srv().RudderTrim(0);
        ap_->apCmdLeft(0);
        ap_->apCmdRight(0);
        ap_->apCwsLeft(0);
        ap_->apCwsRight(0);
        ap_->ApEngaged(0);
        ap_->apMaster(0);
        at_->apAutoThrottle(0);
    } catch (const RuntimeError&) {
    }
    Report(QStringLiteral("AFDS: ") + description);
}

void FlightGuidance::Step()
{
    CycleState& sim = links_.sim;
    TakeShareResults();
    if (sim.PauseState != 0)
        return;

    // Take-off and go-around.
    if (ap_->apToGa() == 1) {
        if (links_.flightDirector == 1)
            TakeoffStep();
        else if (sim.HeightAboveGround < 400)
            ap_->apToGa(0);
    }
    if (ap_->apToGa() != 1)
        togaFromGround_ = goAroundBegun_ = goAroundPitch_ = false;

    // A newly executed plan, or one still owed: read off this thread, taken
    // by a later step.
    RequestPlan();
    CheckTuning();

    if (maxWaypointId_ > 0) {
        UpdateFlightPhase();
        LnavGeometry();
        lnavCriteria_ = SequenceLnav();
        // Armed: engaged once on track; until then the roll mode flown
        // (the pilot's intercept heading) takes the aircraft there.
        if (lnavArmed_ && lnav_ <= 0 && LegInReach(true))
            EngageLnav();
    }

    NoteFrame();
    LateralModes();

    // Law sensitivities.
    const float ias = sim.CurrentIndicatedAirspeed;
    ap_->apPitchSensitivityDyn(ias > 0 ? ap_->apPitchSensitivityFix() * ias / 250 : ap_->apPitchSensitivityFix());
    const float fix = ap_->apVspeedSensitivityFix();
    ap_->apVspeedSensitivity(sim.Flaps > 0 ? fix - sim.Flaps / 16383.0f * fix * 2 / 3 : fix);

    // Speed target. In Mach hold the Mach target gives it: through the speed
    // on pitch law while that flies, else here for the thrust.
    if (at_->apMachNumberHoldByRpm() > 0) {
        if (ap_->apAirspeedHoldByPitch() == 0)
            ap_->SpeedTargetFromMach();
    } else if (vnav_ > 0 && maxWaypointId_ > 0) {
        VnavTargets();
    } else if (ap_->apToGa() == 0) {
        // Without VNAV the speed flown is the MCP window's, the one the FMA
        // (MCP_SPD) and the PFD's bug show. The performance row's speed is
        // the planner's for its phase: a route executed in the air before
        // the planner has left PREFLIGHT carries the take-off's V2 + 15, and
        // flown as a cap below the window it took a jet at 250 kt down to
        // 149 with nothing on any display saying so.
        ap_->apAirSpeed(ap_->apMcpAirSpeed());
    }

    // Mach changeover; without a known changeover Mach there is none.
    const auto changeover = [&](float mach) {
        if (!(mach > 0))
            return;
        if (sim.CurrentMach >= mach && at_->apMachNumberHoldByRpm() == 0) {
            at_->ApMachNumber(mach);
            at_->apMachNumberHoldByRpm(1);
        } else if (sim.CurrentMach < mach && at_->apMachNumberHoldByRpm() == 1) {
            at_->apMachNumberHoldByRpm(0);
        }
    };
    if (climbSelected_ > 0)
        changeover(climbMach_);
    else if (descentSelected_ > 0)
        changeover(descentMach_);

    DeriveRates();
    ap_->StepValues(smoothedIas_, measuredVs_, stepScale_, n1Rate_);

    if (ap_->apAttitudeHold() == 1) {
        if (pitchLawTick_ > 9)
            pitchLawTick_ = 0;
        ap_->KeepPitch4();
    }
    if (goAroundPitch_ && ap_->apToGa() == 1)
        ap_->KeepPitch4();

    // The glideslope armed and not yet captured, before the step's own
    // hand-overs of the pitch mode flown to it.
    const bool glideslopeArmed = !noPitchFigures_ && ap_->apGlideslopeHold() == 1 && ap_->apGsCapture() == 0;
    if (noPitchFigures_) {
        RefusePitchModes();
    } else {
        SpeedFloor();
        KeepAPitchModeUnderCmd();
    }
    if (ap_->apToGa() == 0)
        VerticalModes(glideslopeArmed);

    if (ap_->apAirspeedHoldByPitch() == 1) {
        if (pitchLawTick_ == 1)
            ap_->HoldAirspeedByPitch(iasTrend_);
        else if (pitchLawTick_ > 5)
            pitchLawTick_ = 0;
        ap_->KeepPitch4();
    }

    if (at_->apAutoThrottle() == 1) {
        if (at_->apRpmHold() == 1)
            at_->HoldRpm(n1Rate_, stepScale_);
        if (at_->apRetard() == 1) {
            if (sim.EngineStateTable.at(1).N1Rpm >= 40)
                at_->HoldRpm(n1Rate_, stepScale_);
            else
                at_->apRetard(0);
        }
        if (at_->apAirspeedHoldByRpm() == 1) {
            // Under ALT ACQ and ALT HOLD the thrust holds the energy: the knots
            // a foot of height is worth at this speed (g dh = V dV), the error
            // within a few hundred feet. The acquire's climb or sink goes
            // into speed as it levels: with the speed alone the thrust came
            // off too late and a level-off ran 15 kt fast.
            float heightKnots = 0, heightTrend = 0;
            const bool acquiring = ap_->apAltAcquire() == 1;
            if ((acquiring || ap_->apAltitudeHold() == 1) && sim.TrueAirspeed > 50 &&
                sim.CurrentIndicatedAirspeed > 50) {
                const float tas = static_cast<float>(sim.TrueAirspeed);
                const float perFoot =
                    9.80665f * 0.3048f / (tas * 0.514444f * 0.514444f) * sim.CurrentIndicatedAirspeed / tas;
                // The acquire's own level-off is the height it plans to
                // gain: only the vertical speed beyond it counts, and on an
                // airframe whose attitude lags the plan the height it has
                // gained beyond the plan since the capture is owed to the
                // speed: that height was paid for with thrust the law took
                // off, and the speed sagged 6 kt before ALT HOLD.
                //
                // The plan is made again from the error at every step, so a
                // height gained beyond it shortens the plan that follows: the
                // height ahead of the capture's own plan goes as the plan's
                // error does, within the capture's time. Kept whole, what was
                // gained in the first seconds held the speed 4-8 kt fast
                // through a level-off's last few hundred feet.
                if (acquiring && ap_->apSpeedPitchLead() > 0) {
                    const float dt = stepScale_ * static_cast<float>(kPeriod);
                    acquireAhead_ = std::clamp(acquireAhead_ * (1 - std::min(1.0f, dt / acquireSeconds_)) +
                                                   (measuredVs_ - AcquireVs(altitudeError_) - acquireEased_) / 60 * dt,
                                               -kEnergyHeight, kEnergyHeight);
                }
                heightKnots = acquiring ? acquireAhead_ * perFoot
                                        : std::clamp(altitudeError_, -kEnergyHeight, kEnergyHeight) * perFoot;
                // The plan's own climb or sink falls away within the
                // capture's time: the share of it that is gone by the time
                // the thrust answers (the speed law's 3 s and the engines'
                // spool-up) counts as surplus now, so that the thrust comes
                // off with it. Counted only as it went, the thrust of 8 s
                // engines came off late and a level-off's last few hundred
                // feet ran 9 kt fast. The point mass, whose attitude follows
                // the plan at once, counts the plan's climb whole.
                const float answer = 3 + std::max(2.0f, at_->apSpoolTime());
                const float kept = !acquiring                    ? 0
                                   : ap_->apSpeedPitchLead() > 0 ? 1 - std::min(1.0f, answer / acquireSeconds_)
                                                                 : 1;
                heightTrend = (measuredVs_ - (AcquireVs(altitudeError_) + acquireEased_) * kept) / 60 * perFoot;
            }
            at_->HoldAirspeedByRpm(iasTrend_, smoothedIas_, stepScale_, heightKnots, heightTrend);
        }
    }

    // The bank for the turn rate follows the airspeed; the rate is the last
    // one set (the MCP's or the start-up's).
    ap_->apTurnRate(ap_->apTurnRate());
}

// The modes whose laws need the aircraft's pitch figures end as they are
// selected, lamps and texts with them.
void FlightGuidance::RefusePitchModes()
{
    if (ap_->apAltitudeHold() == 0 && ap_->apVSpeedHold() == 0 && ap_->apLevelChange() == 0 &&
        ap_->apAltAcquire() == 0 && ap_->apGlideslopeHold() == 0 && vnav_ == 0)
        return;
    VNAV(0);
    if (ap_->apLevelChange() != 0)
        ap_->apLevelChange(0);
    if (ap_->apAltAcquire() != 0)
        ap_->apAltAcquire(0);
    if (ap_->apVSpeedHold() != 0)
        ap_->apVSpeedHold(0);
    if (ap_->apGlideslopeHold() != 0)
        ap_->apGlideslopeHold(0);
    if (ap_->apAltitudeHold() != 0)
        ap_->apAltitudeHold(0);
    pitchEngaged_ = QStringLiteral("_");
}

// The speed floor. Under V/S, ALT ACQ and ALT HOLD the pitch flies the
// vertical target and the thrust the speed: a climb the thrust cannot give,
// or thrust the autothrottle does not move, let the speed fall on toward
// the stall while the FMA showed the speed mode. More than kSpeedFloor kt
// below the speed set and still losing it, with no thrust left to come, the
// pitch reverts to holding the speed (MCP_SPD): a level change to the MCP
// altitude, or, with that altitude within the capture's reach, the speed on
// pitch alone until the speed is back, when the level change takes the
// aircraft to the MCP altitude again.
void FlightGuidance::SpeedFloor()
{
    const CycleState& sim = links_.sim;
    const float target = ap_->apAirSpeed();
    const float altitude = static_cast<float>(sim.CurrentAltitude);
    const bool nearMcp = std::fabs(ap_->apMcpAltitude() - altitude) <= captureRange_;
    if (speedFloorHeld_) {
        if (ap_->apAirspeedHoldByPitch() != 1 || ap_->apLevelChange() == 1) {
            speedFloorHeld_ = false;
        } else if (smoothedIas_ >= target - kSpeedBack) {
            speedFloorHeld_ = false;
            ap_->apLevelChange(1);
        }
        return;
    }
    if (sim.OnGround == 1 || vnav_ != 0 || ap_->apToGa() == 1 || ap_->apGlideslopeHold() == 1 ||
        ap_->apAirspeedHoldByPitch() == 1)
        return;
    if (ap_->apVSpeedHold() != 1 && ap_->apAltAcquire() != 1 && ap_->apAltitudeHold() != 1)
        return;
    // ALT HOLD's own level flight lets the speed go further: a light single
    // at full throttle slows in its turns and gains the speed back after.
    const float floor = ap_->apAltitudeHold() == 1 ? target * (1 - kHoldFloorShare) : target - kSpeedFloor;
    if (!(target > 0) || !(smoothedIas_ > 0) || smoothedIas_ > floor || iasTrend_ > -kSpeedLosing)
        return;
    const bool thrustLeft = at_->apAutoThrottle() == 1 && at_->apAirspeedHoldByRpm() == 1 &&
                            sim.EngineStateTable.at(1).Throttle < kMostThrottle;
    if (thrustLeft)
        return;
    Log(QStringLiteral("AFDS: %1 kt with %2 set: the pitch holds the speed").arg(smoothedIas_, 0, 'f', 0).arg(target));
    if (ap_->apAltAcquire() == 1)
        ap_->apAltAcquire(0);
    if (!nearMcp) {
        ap_->apLevelChange(1);
        return;
    }
    ap_->KillPitchModes();
    ap_->apAirspeedHoldByPitch(1);
    pitchLawTick_ = 1;
    speedFloorHeld_ = true;
}

// Under CMD a pitch mode is flown and shown at every step. A mode pressed
// off with none after it (V/S, ALT HOLD, LVL CHG pressed again, VNAV
// dropped in its climb) left nothing flying the pitch: the trim stood, a
// jet in its climb thrust climbed on thousands of feet past the altitude
// set, and the FMA's pitch column was blank. The aircraft then levels off
// where it is, as ALT HOLD pressed does: through ALT ACQ while it climbs or
// sinks, at once when level. A mode flown with a blank text (VNAV dropped
// under its ALT HOLD) is shown again.
void FlightGuidance::KeepAPitchModeUnderCmd()
{
    const CycleState& sim = links_.sim;
    if (ap_->ApEngaged() == 0 || (ap_->apCmdLeft() <= 0 && ap_->apCmdRight() <= 0) || sim.OnGround == 1)
        return;
    if (ap_->apToGa() == 1 || ap_->apAttitudeHold() == 1 || ap_->apGlideslopeHold() == 1)
        return;
    const bool flown = ap_->apAltitudeHold() == 1 || ap_->apAltAcquire() == 1 || ap_->apVSpeedHold() == 1 ||
                       ap_->apLevelChange() == 1 || ap_->apAirspeedHoldByPitch() == 1;
    if (flown) {
        // APP pressed without the localizer's signal ends the approach and
        // with it engages control-wheel pitch beside the mode flown: two
        // laws on one trim. The mode flown keeps the pitch.
        if (ap_->apCwsPitchMode() > 0) {
            ap_->apCwsPitchMode(0);
            cwsPitch_ = kNone;
        }
        if (pitchEngaged_ != kNone)
            return;
        if (ap_->apAltitudeHold() == 1)
            pitchEngaged_ = QStringLiteral("ALT_HOLD");
        else if (ap_->apAltAcquire() == 1)
            pitchEngaged_ = QStringLiteral("ALT_ACQ");
        else if (ap_->apVSpeedHold() == 1)
            pitchEngaged_ = QStringLiteral("V/S");
        else
            pitchEngaged_ = vnav_ != 0 ? QStringLiteral("VNAV_SPD") : QStringLiteral("MCP_SPD");
        return;
    }
    // Control-wheel pitch, engaged with the channel, is flown and shown.
    if (ap_->apCwsPitchMode() > 0)
        return;
    const float altitude = static_cast<float>(sim.CurrentAltitude);
    if (std::fabs(smoothedVs_) > kLevelVs) {
        ap_->apLevelChange(1);
        ap_->apAltitude(altitude);
    } else {
        ap_->apAltitudeHold(1);
        ap_->apAltitude(altitude);
    }
}

// The step's time is the simulator's own where it gives its seconds: a busy
// simulator flies slower than the wall clock, and the laws' rates, their
// integrators and their every-so-many-steps schedules must count the time
// the aircraft flew. The timer's tick then only looks whether a step is due.
// Without the simulator's seconds (or while they stand still, unpaused, as
// no clock does) a step is due on the steady clock at each new frame.
bool FlightGuidance::StepDue()
{
    const double sim = links_.sim.SimSeconds;
    const double wall = links_.host.seconds ? links_.host.seconds() : 0;
    simFlown_.reset();
    // The frames are followed on either clock, so that one that was seen
    // on the simulator's is not taken as new when its seconds go.
    const bool newFrame = NewFrame(wall);
    if (!(sim > 0)) {
        simStepAt_.reset();
        simRan_ = false;
        return newFrame;
    }
    if (!simSeenAt_ || sim != simSeen_ || links_.sim.PauseState != 0) {
        simSeen_ = sim;
        simSeenAt_ = wall;
    }
    if (links_.host.seconds && wall - *simSeenAt_ > kStandingClock) {
        // Its frame standing with its clock, the simulator is held up, not
        // parked: a step on the old frame would add the trims and the
        // throttle up against an aircraft that shows no answer. The step
        // after it counts its rates over what the simulator flew meanwhile.
        if (simRan_ && !frameMoved_) {
            heldUp_ = true;
            return false;
        }
        simStepAt_.reset();
        simRan_ = false;
        return newFrame;
    }
    // The first step on it, or its clock went back (a new flight).
    if (!simStepAt_ || sim < *simStepAt_) {
        simStepAt_ = sim;
        simWallAt_ = wall;
        simRan_ = false;
        return true;
    }
    // Due once the simulator has flown most of what the wall clock went
    // since the last step, up to a period: a late step is not held back.
    const double wallSince = links_.host.seconds && simWallAt_ ? wall - *simWallAt_ : kPeriod;
    if (sim - *simStepAt_ < kDueShare * std::min(kPeriod, wallSince))
        return false;
    simWallAt_ = wall;
    simFlown_ = sim - *simStepAt_;
    simStepAt_ = sim;
    simRan_ = true;
    return true;
}

// A simulator that gives no seconds of its own may still repeat its last
// frame while it is busy: a step on a frame the step before saw already
// would read every rate as 0 and then, on the next frame, double, and the
// trim loops would act twice on one frame. So a step is due on a frame that
// moved (its position, altitude, attitude or airspeed); one that stands
// still for longer than a standing clock (a parked aircraft) steps at every
// tick as before, and so does a paused one.
bool FlightGuidance::NewFrame(double wall)
{
    const CycleState& s = links_.sim;
    const std::array<double, 7> frame = {s.CurrentAltitude,         s.Latitude, s.Longitude, s.Pitch, s.Bank, s.Heading,
                                         s.CurrentIndicatedAirspeed};
    frameMoved_ = !frameSeenAt_ || frame != frameSeen_;
    if (!links_.host.seconds || s.PauseState != 0 || frameMoved_) {
        frameSeen_ = frame;
        frameSeenAt_ = wall;
        return true;
    }
    return wall - *frameSeenAt_ > kStandingClock;
}

// Frames of the simulator's own seconds come in spells when its PC is busy:
// the next is taken to be as long as the longest of late. Without its
// seconds the step's period.
void FlightGuidance::NoteFrame()
{
    if (simFlown_) {
        const float flown = static_cast<float>(std::clamp(*simFlown_, kShortestStep, kLongestSimStep));
        frameSeconds_ = std::max(flown, frameSeconds_ - flown / kFrameForget);
        ap_->NoteFrame(flown, frameSeconds_);
    } else {
        frameSeconds_ = static_cast<float>(kPeriod);
        ap_->NoteFrame(0, frameSeconds_);
    }
}

float FlightGuidance::StepTime()
{
    const double now = links_.host.seconds ? links_.host.seconds() : 0;
    const double elapsed = lastStepAt_ ? now - *lastStepAt_ : kPeriod;
    if (links_.host.seconds)
        lastStepAt_ = now;
    if (simFlown_)
        return static_cast<float>(std::clamp(*simFlown_, kShortestStep, kLongestSimStep));
    if (!links_.host.seconds)
        return kStepSeconds;
    return static_cast<float>(std::clamp(elapsed, kShortestStep, kLongestStep));
}

void FlightGuidance::DeriveRates()
{
    CycleState& sim = links_.sim;
    const float dt = StepTime();
    // After a held-up simulator the rates count all it flew, but the laws
    // that add up per step add one period's share: its first frame after
    // seconds without any is one look at the aircraft, and the trims added
    // up for all those seconds on it kicked a light single into a swing it
    // never came out of.
    const double counted = heldUp_ ? kPeriod : dt;
    heldUp_ = false;
    stepScale_ = static_cast<float>(links_.host.seconds || simFlown_ ? counted / kPeriod : 1.0);
    const double altitude = sim.CurrentAltitude;
    float measured = static_cast<float>((altitude - previousAltitude_) * 60 / dt);
    if (std::fabs(measured - sim.CurrentVerticalSpeed) > 500)
        measured = sim.CurrentVerticalSpeed;
    measuredVs_ = measured;
    previousAltitude_ = altitude;
    altitudeError_ = static_cast<float>(ap_->apAltitude() - altitude);
    iasTrend_ = (smoothedIas_ - previousIas_) / dt;
    previousIas_ = smoothedIas_;
    EngineState& engine = sim.EngineStateTable.at(1);
    n1Rate_ = (engine.N1Rpm - engine.N1Previous) / dt;
    engine.N1Previous = engine.N1Rpm;
    const float normBank = ap_->apNormbank();
    bankRate_ = normBank >= 0 ? (normBank - bankSigned_) / dt : -(normBank - bankSigned_) / dt;
    bankSigned_ = Signed(sim.Bank);
    ap_->NoteBank(bankSigned_, dt);
    smoothedIas_ = (previousIas_ + sim.CurrentIndicatedAirspeed) / 2;
    smoothedVs_ = (smoothedVs_ + measuredVs_) / 2;
}

void FlightGuidance::VerticalModes(bool glideslopeArmed)
{
    CycleState& sim = links_.sim;
    const float error = altitudeError_;
    if (ap_->apAltAcquire() != 1)
        acquireEased_ = 0;
    if (ap_->apVSpeedHold() == 1 || ap_->apLevelChange() == 1) {
        if (ap_->apLevelChange() == 1) {
            ap_->apVertSpeedMax(1500);
            if (std::fabs(error) > captureRange_ && ap_->apAirspeedHoldByPitch() == 0) {
                if (error > 0) {
                    descentSelected_ = 0;
                    climbSelected_ = 1;
                    if (at_->apRpmHold() == 0) {
                        SetEngineN1TargetClimb();
                        at_->apRpmHold(1);
                    }
                    ap_->apPitch(ap_->apClimbPitchFactor() * sim.CurrentIndicatedAirspeed);
                } else {
                    climbSelected_ = 0;
                    descentSelected_ = 1;
                    at_->apRpm(0);
                    SetEngineN1TargetDescent();
                    at_->apRetard(1);
                    ap_->apPitch(-0.5f);
                }
                ap_->apAirspeedHoldByPitch(1);
                pitchLawTick_ = 4;
            }
            if (std::fabs(error) <= captureRange_) {
                ap_->apLevelChange(0);
                ap_->apAltAcquire(1);
                at_->apAirspeedHoldByRpm(1);
            }
        } else {
            ap_->apVertSpeedMax(std::fabs(ap_->apVertSpeed()));
            if (error > 0) {
                descentSelected_ = 0;
                climbSelected_ = 1;
            } else if (error < 0) {
                descentSelected_ = 1;
                climbSelected_ = 0;
            }
            if (pitchLawTick_ == 1)
                ap_->HoldVspeed(bankRate_, smoothedVs_);
            else if (pitchLawTick_ > 5)
                pitchLawTick_ = 0;
            if (at_->apAirspeedHoldByRpm() == 0)
                at_->apAirspeedHoldByRpm(1);
            ap_->KeepPitch4();
        }
        Capture();
    } else if (ap_->apAltAcquire() == 1 && std::fabs(error) >= 1000 && error * smoothedVs_ < 0) {
        // The altitude moves away from the target, more than 1000 ft off:
        // nothing is being acquired, and the level change flies to it again.
        ap_->apAltAcquire(0);
        ap_->apLevelChange(1);
    } else if (ap_->apAltAcquire() == 1) {
        // The level-off: the vertical speed that closes the error in the
        // time the capture found, never more than it began with, and the
        // pitch that flies it. Scaling the pitch by fixed factors every 4 s
        // held a heavy jet's 3,800 fpm for 10 s and took it 240 ft past.
        if (pitchLawTick_ == 1 && (climbSelected_ > 0 || descentSelected_ > 0)) {
            const float planned = AcquireVs(error);
            const float wanted = AcquireGivingWay(planned);
            acquireEased_ = wanted - planned;
            // Eased, the plan never asks more sink than it gave way to: asked
            // again as the thrust came off idle, the whole sink swung the
            // 737 back to 260 kt within 15 s.
            if (wanted != planned)
                acquireVs_ = std::copysign(std::max(std::fabs(wanted), kAcquireLeastVs), wanted);
            if (ap_->apPitchSensitivityDyn() == 0)
                throw RuntimeError(ErrDivisionByZero);
            ap_->apPitch(sim.Pitch + (wanted - measuredVs_) / ap_->apPitchSensitivityDyn());
        } else if (pitchLawTick_ > 9) {
            pitchLawTick_ = 0;
        }
        const float ias = sim.CurrentIndicatedAirspeed;
        const bool underWay = ap_->apPitchRateDamping() > 0 && acquireVs_ > kAcquireLeastVs;
        const float handOver = underWay ? std::min(ias * 4, kHandOverHeight) : ias * 4;
        if (ias * 8 > std::fabs(smoothedVs_) && handOver > std::fabs(error)) {
            ap_->apAltAcquire(0);
            ap_->apAltitudeHold(1);
            at_->apAirspeedHoldByRpm(1);
            pitchLawTick_ = 0;
        } else {
            ap_->KeepPitch4();
        }
    } else if (ap_->apAltitudeHold() == 1) {
        HoldAltitudeStep(error);
    }
    // The step's own hand-overs (the level change's or the vertical speed's
    // capture of the altitude, the acquire's ALT HOLD, the speed floor) end
    // the pitch mode flown through its setter, which ends every other pitch
    // mode with it: the glideslope armed was dropped in a level-off while
    // its lamp and the FMA's "G/S" still showed it armed, and a jet flew
    // level through the glide path at 3,000 ft. It stays armed.
    if (glideslopeArmed && ap_->apGlideslopeHold() == 0 && ap_->apToGa() == 0)
        ap_->KeepGlideslopeArmed();
    Glideslope();
    if (ap_->apCwsPitchMode() > 0) {
        if (static_cast<float>(sim.Elevator) != lastElevator_)
            ap_->apPitch(sim.Pitch + 0.2f);
        ap_->HoldPitch();
        lastElevator_ = static_cast<float>(sim.Elevator);
    }
}

// The vertical speed the acquire's level-off asks with `error` feet to go.
float FlightGuidance::AcquireVs(float error) const
{
    const float most = std::max(std::fabs(acquireVs_), kAcquireLeastVs);
    return std::clamp(error * 60 / acquireSeconds_, -most, most);
}

// The acquire's vertical speed `wanted`, eased where the thrust has nothing
// left to take off the speed. Its plan keeps the sink it began with for a
// while: an acquire begun from a steep descent at idle ran the speed on
// (FlightGear's 737 from 5,100 fpm: 260 kt for 35 s with 250 set). Past a
// few knots beyond the speed set the pitch takes a share of the speed back;
// the altitude is still acquired, only later. A climb's sagging speed is the
// speed floor's.
float FlightGuidance::AcquireGivingWay(float wanted) const
{
    const CycleState& sim = links_.sim;
    const float target = ap_->apAirSpeed();
    if (!(target > 0) || !(smoothedIas_ > 0) || at_->apAutoThrottle() != 1 || at_->apAirspeedHoldByRpm() != 1)
        return wanted;
    const float throttle = sim.EngineStateTable.at(1).Throttle;
    const float fast = smoothedIas_ - target + std::max(0.0f, iasTrend_) * kGiveWayLead - kGiveWayKnots;
    if (wanted < 0 && fast > 0 && (throttle <= kLeastThrottle || at_->ThrustAtItsLeast()))
        return std::min(0.0f, wanted + fast * kGiveWayFpm);
    return wanted;
}

// The altitude law runs every sixth step; the trim loop every step.
void FlightGuidance::HoldAltitudeStep(float error)
{
    if (pitchLawTick_ == 1) {
        ap_->apVertSpeedMax(std::fabs(ap_->apVertSpeed()));
        ap_->HoldAltitude(error, iasTrend_, bankRate_);
    } else if (pitchLawTick_ > 5) {
        pitchLawTick_ = 0;
    }
    ap_->KeepPitch4();
}

// Level change and vertical speed hand over to altitude acquire when the
// altitude comes within reach.
// Only a vertical speed toward the target reaches it: one away from it
// (a sink below the target) is no capture, or the acquire would fly the
// sink on.
void FlightGuidance::Capture()
{
    const float error = altitudeError_;
    const bool closing = (error > 0 && smoothedVs_ > 0) || (error < 0 && smoothedVs_ < 0);
    if (!((closing && std::fabs(smoothedVs_) / 2 > std::fabs(error)) || std::fabs(error) < captureRange_))
        return;
    // The modes that end blank the pitch text; the acquire is announced
    // after them, so the cockpits see ALT_ACQ until ALT HOLD. VNAV's own
    // climb or descent levels off and stays VNAV's: its targets start the
    // next one from the hold (ending it here left every route's first
    // level-off flown without VNAV, the descent's constraints missed).
    ap_->apLevelChange(0);
    ap_->apAirspeedHoldByPitch(0);
    ap_->apAltAcquire(1);
    at_->apAirspeedHoldByRpm(1);
    acquireVs_ = closing ? smoothedVs_ : 0;
    acquireAhead_ = acquireEased_ = 0;
    acquireSeconds_ =
        closing ? std::max(kAcquireLeastSeconds, std::fabs(error) * 60 / std::fabs(smoothedVs_)) : kAcquireLeastSeconds;
    if (error > 0 && std::fabs(error) >= 1000)
        ap_->apPitch(links_.sim.Pitch * 0.6f);
    else if (error > 0)
        ap_->apPitch(-1);
    else if (ap_->apPitchSensitivityDyn() != 0)
        ap_->apPitch(300 / ap_->apPitchSensitivityDyn());
    else
        throw RuntimeError(ErrDivisionByZero);
}

// The glideslope, armed, is captured with the aircraft inside the
// localizer's beam (or the localizer captured) once the glide path comes within the vertical speed
// change it asks (`kGsCaptureLead` seconds of it) or its needle crosses the
// centre, from below or from above; until then the pitch mode flown to it
// flies on, and with none the altitude is held. Captured, the glide path is
// flown as a vertical speed: the path's own descent at the ground speed and
// the deviation closed in `kGlidePathSeconds`, through the pitch every sixth
// step (2.4 s) and the trim loop every step. The needle's own law, turning
// its change between two looks into pitch at seven degrees a unit, swung a
// jet's pitch through 50 degrees within three miles.
void FlightGuidance::Glideslope()
{
    if (ap_->apGlideslopeHold() != 1) {
        lastGsNeedle_ = 0;
        gsFeetSeen_ = 0;
        return;
    }
    const NavReceiver& nav1 = links_.sim.NavReceiverTable.at(1);
    const bool inBeam = ap_->apLocalizerCapture() > 0 || std::abs(nav1.Needle) < 127;
    const bool received = nav1.GsActive != 0 && std::abs(nav1.GsNeedle) < 127 && inBeam;
    if (ap_->apGsCapture() == 0) {
        const float feet = GlidePathFeet();
        const float reach =
            std::max(kGsCaptureLeastFeet, std::fabs(GlidePathVs(0) - measuredVs_) * kGsCaptureLead / 60);
        const bool crossed = lastGsNeedle_ != 0 && (lastGsNeedle_ < 0) != (nav1.GsNeedle < 0);
        lastGsNeedle_ = received ? nav1.GsNeedle : 0;
        // The glide path moves against the aircraft as its vertical speed
        // says, seen for 4 s off the needle's stop; one that moves the other
        // way is a false glideslope above the true one (its sense reversed),
        // met level from above: FlightGear's 737 captured one at 3,000 ft
        // 5 NM out and flew on 2 dots high.
        const float expected = (GlidePathVs(0) - measuredVs_) * kGsAgreeSteps * 0.4f / 60;
        const bool agrees = received && gsFeetSeen_ >= kGsAgreeSteps &&
                            (std::fabs(expected) < kGsAgreeLeastFeet || (feet - gsFeet_[gsFeetAt_]) * expected > 0);
        if (received) {
            gsFeet_[gsFeetAt_] = feet;
            gsFeetAt_ = (gsFeetAt_ + 1) % kGsAgreeSteps;
            gsFeetSeen_ = std::min(gsFeetSeen_ + 1, kGsAgreeSteps);
        } else {
            gsFeetSeen_ = 0;
        }
        // With a DME, the aircraft's angle above the runway tells the false
        // glideslopes at twice and three times the path's angle from it.
        const CycleState& sim = links_.sim;
        const float dme = nav1.DmeDistance;
        const float seen = dme > kGsDmeLeast
                               ? std::atan2(static_cast<float>(sim.HeightAboveGround), dme * 6076.12f) / kDegToRad
                               : GlidePathAngle();
        const bool truePath = seen < GlidePathAngle() * kGsFalseShare;
        if (!received || !agrees || !truePath || !(std::fabs(feet) <= reach || crossed)) {
            if (ap_->apAltitudeHold() == 0 && ap_->apVSpeedHold() == 0 && ap_->apLevelChange() == 0 &&
                ap_->apAltAcquire() == 0 && ap_->apAirspeedHoldByPitch() == 0 && ap_->apAttitudeHold() == 0)
                HoldAltitudeStep(altitudeError_);
            return;
        }
        ap_->CaptureGlideslope();
        at_->apAirspeedHoldByRpm(1);
        pitchLawTick_ = 1;
    }
    if (pitchLawTick_ == 1) {
        if (received) {
            if (ap_->apPitchSensitivityDyn() == 0)
                throw RuntimeError(ErrDivisionByZero);
            const float pitch = links_.sim.Pitch;
            const float change = (GlidePathVs(GlidePathFeet()) - measuredVs_) / ap_->apPitchSensitivityDyn();
            ap_->apPitch(pitch + std::clamp(change, -kGlidePathPitchStep, kGlidePathPitchStep));
        }
    } else if (pitchLawTick_ > 5) {
        pitchLawTick_ = 0;
    }
    ap_->KeepPitch4();
}

// The glide path's angle: NAV1's glideslope where it gives a plausible one.
float FlightGuidance::GlidePathAngle() const
{
    const float a = links_.sim.NavReceiverTable.at(1).GlideslopeValue;
    return a >= 2 && a <= 6 ? a : kGlidePathDefaultAngle;
}

// Feet from the aircraft up to the glide path (negative above it), from the
// needle (full scale 0.7 degrees) and the height above the ground, which
// near the runway is the height above the glide path's origin.
float FlightGuidance::GlidePathFeet() const
{
    const CycleState& sim = links_.sim;
    const float path = GlidePathAngle();
    const float seen = std::max(path + sim.NavReceiverTable.at(1).GsNeedle / 127.0f * 0.7f, 0.5f);
    const float height = std::max(static_cast<float>(sim.HeightAboveGround), 50.0f);
    const float distance = height / std::tan(seen * kDegToRad);
    return distance * std::tan(path * kDegToRad) - height;
}

// The vertical speed that flies down the glide path and closes `feet` to it.
float FlightGuidance::GlidePathVs(float feet) const
{
    const float along = static_cast<float>(links_.sim.GroundSpeed) * 6076.12f / 60;
    const float closing = std::clamp(feet * 60 / kGlidePathSeconds, -kGlidePathMostClosing, kGlidePathMostClosing);
    return -along * std::tan(GlidePathAngle() * kDegToRad) + closing;
}

void FlightGuidance::LateralModes()
{
    if (lnav_ > 0 && maxWaypointId_ > 0) {
        if (ap_->apNav1Hold() <= 0 && ap_->apLocalizerHold() <= 0) {
            AdvanceWaypoint();
            if (ap_->apWaypointHold() == 1) {
                float dx = static_cast<float>(crossTrack_);
                if (dx * 60 * 57.295777918682 > dxFromWaypoint_)
                    dx = static_cast<float>(dxFromWaypoint_ / 60 / 57.295777918682);
                ap_->HoldWpt(trackCourse_, dx, trackSide_);
            }
        } else if (RadioCaptured() > 0) {
            LNAV(0);
        }
        FlyRadioHolds();
        return;
    }
    // Once a radio course is captured, HDG SEL gives way; the localizer and
    // the glideslope stay armed and fly the approach on.
    if (ap_->apHeadingHold() == 1) {
        if (ap_->apNav1Hold() <= 0 && ap_->apLocalizerHold() <= 0) {
            ap_->HoldHeading();
        } else if (ap_->apLocalizerCapture() > 0) {
            ap_->apHeadingHold(0);
            rollEngaged_ = QStringLiteral("VOR/LOC");
        }
    }
    FlyRadioHolds();
    if (ap_->apCwsRollMode() > 0)
        CwsRoll();
    // With no roll mode at all (LNAV dropped, HDG SEL switched off) the
    // wings are levelled: the last aileron trim would hold the bank and
    // circle the aircraft.
    if (ap_->apHeadingHold() != 1 && ap_->apNav1Hold() != 1 && ap_->apLocalizerHold() != 1 &&
        ap_->apCwsRollMode() <= 0 && ap_->apToGa() == 0)
        ap_->HoldBank(0);
}

// NAV1 and localizer holds fly their radio course; the localizer counts as
// captured once the receiver has the course.
void FlightGuidance::FlyRadioHolds()
{
    const auto captureWhenReceived = [this] {
        if (ap_->apLocalizerCapture() == 0 && RadioCaptured() > 0)
            ap_->apLocalizerCapture(1);
    };
    if (ap_->apNav1Hold() == 1) {
        ap_->HoldNav1();
        captureWhenReceived();
    }
    if (ap_->apLocalizerHold() == 1) {
        ap_->HoldLocalizer();
        captureWhenReceived();
    }
}

// Control-wheel roll holds the bank the pilot leaves, to either side.
void FlightGuidance::CwsRoll()
{
    const CycleState& sim = links_.sim;
    const float aileron = static_cast<float>(sim.Aileron);
    if (std::fabs(bankSigned_) > 6) {
        if (aileron != lastAileron_) {
            const bool sameSide = (bankSigned_ > 0) == (cwsRollTarget_ > 0);
            if (std::fabs(lastAileron_) > std::fabs(aileron) || !sameSide)
                cwsRollTarget_ = bankSigned_;
            else if (std::fabs(bankSigned_) > std::fabs(cwsRollTarget_))
                cwsRollTarget_ = bankSigned_;
        }
        ap_->HoldBank(cwsRollTarget_);
        lastAileron_ = aileron;
    } else {
        ap_->HoldBank(0);
        cwsRollTarget_ = 0;
    }
}
