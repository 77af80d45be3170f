// The control laws of the own autopilot: roll by aileron trim, pitch by
// elevator trim. Single precision throughout, as the tuning values assume.
#include <algorithm>
#include <cmath>

#include "common/classic/RuntimeError.h"
#include "server/guidance/FlightGuidance.h"
#include "server/guidance/ServerAutopilot.h"
#include "server/guidance/ServerAutothrottle.h"
#include "server/simlink/clsSrv.h"
#include "server/state/KeptTables.h"

namespace {
constexpr float kDegToRad = 0.0174532930056254f;
constexpr double kRadToDeg = 57.295777918682;
constexpr float kTrimLimit = 16383;
// The guidance step's period: its scale counts steps of this many seconds.
constexpr float kPeriodSeconds = 0.4f;
// The longest frame (the simulator's seconds) the roll loop's gain is made
// for: on a longer one the aileron written is flown through the whole of it.
constexpr float kLongestRollFrame = 2.0f;
// The seconds an aircraft's heading takes to follow a new target, beside
// its roll time: the time the LNAV intercept closes the leg in.
constexpr float kInterceptAnswerSeconds = 12;
// Never nearer than this (NM): the swing of a slow simulator's late frames.
constexpr float kInterceptLeastFull = 0.5f;
// An aircraft whose tuning names no roll time: the full intercept never
// nearer than this (NM), and within `kInterceptNear` of the leg the
// tuning's own slope (the full angle at the full offset) steers it, as it
// tracks a leg after its turns.
constexpr float kUntunedLeastFull = 0.3f, kInterceptNear = 0.1f;
// The bank a roll time is counted to (degrees).
constexpr float kRollTimeBank = 25;
// A roll from wings level is timed from this bank to the next (degrees),
// and the roll time counted for an aircraft whose tuning names none and
// which has not rolled yet (seconds to 25 degrees).
constexpr float kRollTimedFrom = 3, kRollTimedTo = 12, kRollTimeUnknown = 17;
// A bank is steady once it has moved less than this (degrees a second) for
// these seconds, beyond this many degrees and on the side asked: held there
// a degree or more off the bank asked, the aileron then written is what the
// aircraft holds that bank on. Nearer, the aileron held is right, and a bank
// still creeping toward the one asked tells nothing of it.
constexpr float kBankSteadyRate = 0.15f, kBankSteadySeconds = 2, kBankHoldFrom = 10, kBankHeldOff = 1;
// Wings within this many degrees of level, with no more asked, are level:
// the trim kept while they are, followed over these seconds, is the wings
// level's, known once they have been level that long.
constexpr float kBankLevel = 2, kLevelTrimSeconds = 5;
// Knots a second of true airspeed one g gives: the speed trend a degree of
// flight path trades, g sin(1 degree), whatever the aircraft.
constexpr float kKnotsPerSecondPerG = 9.80665f / 0.514444f;
// Seconds the speed on pitch closes a speed error beyond its small band in.
constexpr float kSpeedCloseSeconds = 15;
// Seconds ahead the speed on pitch looks at the speed's trend: its run every
// 2.4 s and the attitude's answer after it.
constexpr float kSpeedAheadSeconds = 4.5f;
// N1 percent a second above which the engines are still spooling.
constexpr float kSpoolingN1Rate = 0.5f;
// The least level thrust (percent of throttle) the thrust trim is scaled by:
// a level flight held near idle still takes the moment of the thrust it adds.
constexpr float kThrustTrimLevelLeast = 10;

float SignedForm(float a) { return a > 180 ? a - 360 : a; }

float Divided(float value, float divisor)
{
    if (divisor == 0)
        throw RuntimeError(ErrDivisionByZero);
    return value / divisor;
}

// Arcsine in radians with the endpoints exact.
double ArcSin(double x)
{
    if (x == 1)
        return 1.5707963267948966;
    if (x == -1)
        return -1.5707963267948966;
    return std::atan(x / std::sqrt(1 - x * x));
}
}  // namespace

float ServerAutopilot::SignedBank() const { return SignedForm(links_.sim.Bank); }

// Both simulators' banks reduced to one magnitude: 0..180 to either side.
float ServerAutopilot::AbsoluteBank() const { return std::fabs(SignedBank()); }

void ServerAutopilot::NoteFrame(float flown, float expected)
{
    const float bank = SignedBank();
    frameBankRate_ = flown > 0 && std::isfinite(bank - frameBank_) ? (bank - frameBank_) / flown : 0;
    frameBank_ = bank;
    frameSeconds_ = expected;
}

// An aircraft that takes longer to roll into its bank than a frame lasts
// rolls on through the frame on the aileron it read: its bank goes on at the
// rate it had. One whose tuning gives no roll time, a light single that
// rolls in a fraction of a second, is flown on each frame as it is seen.
bool ServerAutopilot::RollsThroughFrames() const { return rollTime_ > frameSeconds_; }

float ServerAutopilot::FrameLead() const
{
    return RollsThroughFrames() ? std::max(0.0f, frameSeconds_ - kPeriodSeconds) : 0.0f;
}

// ---- Roll ----------------------------------------------------------------------------

void ServerAutopilot::HoldNav1()
{
    needleCaptureLimit_ = 125;
    interceptCourse_ = 50;
    interceptDeflection50_ = 30;
    referenceCourse_ = links_.sim.NavReceiverTable.at(1).Course;
    SteerRadioCourse();
    TurnToHeading(bank_);
}

void ServerAutopilot::HoldLocalizer()
{
    needleCaptureLimit_ = 125;
    interceptCourse_ = 30;
    interceptDeflection50_ = 2.5f;
    SetLocalizerCourse();
    SteerRadioCourse();
    TurnToHeading(bank_);
}

void ServerAutopilot::HoldWpt(float intendedTrack, float& dx, int16_t flyRight)
{
    dx = static_cast<float>(dx * 60 * kRadToDeg);
    referenceCourse_ = intendedTrack;
    SteerTrackOffset(dx, flyRight);
    TurnToHeading(LnavBank());
}

void ServerAutopilot::HoldHeading() { TurnToHeading(bank_); }

void ServerAutopilot::HoldBank(float bank) { RollToBank(bank); }

void ServerAutopilot::NoteBank(float signedBank, float seconds)
{
    const float now = std::fabs(signedBank), before = std::fabs(lastBank_);
    const bool sameSide = (signedBank >= 0) == (lastBank_ >= 0);
    lastBank_ = signedBank;
    if (!(seconds > 0) || !std::isfinite(now))
        return;
    if (now <= kRollTimedFrom) {
        rollTimed_ = 0;
        return;
    }
    if (rollTimed_ < 0)
        return;
    if (!sameSide) {
        rollTimed_ = -1;
        return;
    }
    // Each threshold's moment between the two looks, as the bank moved
    // steadily between them.
    const float moved = now - before;
    if (rollTimed_ == 0 && before <= kRollTimedFrom && moved > 0)
        rollTimed_ = seconds * (now - kRollTimedFrom) / moved;
    else
        rollTimed_ += seconds;
    if (now >= kRollTimedTo) {
        const float over = moved > 0 ? seconds * std::min(1.0f, (now - kRollTimedTo) / moved) : 0;
        flownRollTime_ = (rollTimed_ - over) * 25 / (kRollTimedTo - kRollTimedFrom);
        rollTimed_ = -1;
    }
}

float ServerAutopilot::KnownRollTime() const
{
    if (rollTime_ > 0)
        return rollTime_;
    return flownRollTime_ > 0 ? flownRollTime_ : kRollTimeUnknown;
}

void ServerAutopilot::SetLocalizerCourse()
{
    float c = links_.sim.NavReceiverTable.at(1).Heading + 180 - links_.sim.MagVariation;
    if (c > 360)
        c -= 360;
    referenceCourse_ = c;
}

// With the needle at full scale the present heading is held as it is: it
// already carries the crab, and correcting it for the wind again would turn
// the aircraft step by step into the wind.
void ServerAutopilot::SteerRadioCourse()
{
    const NavReceiver& nav1 = links_.sim.NavReceiverTable.at(1);
    const float n = nav1.Needle;
    const float magnitude = std::fabs(n);
    if (magnitude >= 127) {
        if (links_.sim.CurrentIndicatedAirspeed != 0)
            heading_ = links_.sim.Heading;
        return;
    }
    float target = 0;
    if (magnitude >= needleCaptureLimit_)
        target = n >= 0 ? referenceCourse_ + interceptCourse_ : referenceCourse_ - interceptCourse_;
    else if (n == 0)
        target = referenceCourse_;
    else {
        const float g = nav1.DmeDistance > 60 ? n * 1.2f : n;
        target = referenceCourse_ + Divided(interceptDeflection50_ * g, interceptCourse_);
    }
    if (links_.sim.CurrentIndicatedAirspeed != 0)
        heading_ = CorrectForWind(target);
}

// Beyond the full offset the present heading is held as it is, crab and
// all, as on a radial with the needle at full scale.
void ServerAutopilot::SteerTrackOffset(float dx, int16_t flyRight)
{
    if (dx >= maxTrackOffset_) {
        heading_ = links_.sim.TrueHeading - links_.sim.MagVariation;
        return;
    }
    // The full intercept angle is reached at the distance the aircraft
    // closes in the time its heading can follow (12 s and its roll time) at
    // that angle, or at the full offset where that is nearer: with the full
    // angle only at the full offset every jet took 90 s to close from 0.8 NM
    // to 0.3 NM, and a light single whose tuning names no roll time 135 s.
    float full = maxTrackOffset_;
    const float groundSpeed = static_cast<float>(links_.sim.GroundSpeed) / 3600;  // NM a second
    const float closing = groundSpeed * (kInterceptAnswerSeconds + KnownRollTime()) *
                          std::sin(std::fabs(intCourseDeflectionWpt_) * kDegToRad);
    if (closing > 0)
        full = std::min(maxTrackOffset_, std::max(rollTime_ > 0 ? kInterceptLeastFull : kUntunedLeastFull, closing));
    float target = 0;
    if (dx <= 0)
        target = referenceCourse_;
    else {
        float share = std::min(1.0f, dx / full);
        if (!(rollTime_ > 0) && full > kInterceptNear)
            share =
                std::max(dx / maxTrackOffset_, std::clamp((dx - kInterceptNear) / (full - kInterceptNear), 0.0f, 1.0f));
        target = referenceCourse_ + flyRight * share * intCourseDeflectionWpt_;
    }
    if (links_.sim.CurrentIndicatedAirspeed != 0)
        target = CorrectForWind(target);
    heading_ = target - links_.sim.MagVariation;
}

// A crosswind stronger than the airspeed cannot be crabbed out; the heading
// then turns fully into the wind rather than falling to north.
float ServerAutopilot::CorrectForWind(float course) const
{
    const float x =
        static_cast<float>(links_.sim.WindSpeed * std::sin((links_.sim.WindDirection - course) * kDegToRad) /
                           links_.sim.CurrentIndicatedAirspeed);
    float r = 0;
    if (std::fabs(x) <= 1)
        r = static_cast<float>(course + ArcSin(x) * kRadToDeg);
    else
        r = course + (x > 0 ? 90.0f : -90.0f);
    if (r < 0)
        r += 360;
    return r;
}

// The heading the turn will have reached by the time the aircraft has rolled
// half way out of its bank: an aircraft with a roll time rolls out that much
// earlier, so that it ends its turn on the heading rather than past it. Out
// of a smaller bank it rolls out sooner, in its share of 25 degrees: led by
// half its roll time whatever its bank, a jet whose ailerons answer slowly
// crept through the last degrees of its turn (HDG SEL 90 degrees in 84 s).
float ServerAutopilot::RollOutHeading() const
{
    const float heading = links_.sim.Heading;
    const float speed = static_cast<float>(links_.sim.TrueAirspeed) * 0.514444f;
    if (!(rollTime_ > 0) || !(speed > 1))
        return heading;
    // The bank is positive to the left, which turns the heading down.
    const float bank = SignedBank();
    const float rate = -9.80665f * std::tan(bank * kDegToRad) / speed / kDegToRad;
    float h = heading + rate * (rollTime_ / 2 * std::min(1.0f, std::fabs(bank) / kRollTimeBank) + FrameLead());
    if (h < 0)
        h += 360;
    if (h >= 360)
        h -= 360;
    return h;
}

void ServerAutopilot::TurnToHeading(float bank)
{
    const float heading = RollOutHeading();
    const float t = SignedForm(heading_);
    const float h = SignedForm(heading);
    const float e = h - t;
    const float b = std::fabs(e) > 180 ? -bank : bank;
    float d = std::fabs(heading_ - heading);
    if (d > 360)
        d -= 360;
    if (d > 180)
        d = 360 - d;
    float target = 0;
    if (e != 0) {
        const float full = e < 0 ? -b : b;
        if (d > maxBankCourseDeviation_)
            target = full;
        else if (d < 0.1f)
            target = 0;
        else
            target = full * d / maxBankCourseDeviation_;
    }
    RollToBank(target);
}

void ServerAutopilot::RollToBank(float target)
{
    const float seen = SignedBank();
    normBank_ = seen;
    // On a simulator's long frames the aileron written now is flown only from
    // its next frame on: the bank is taken where it will be by then.
    const float nb = seen + frameBankRate_ * FrameLead();
    const float err = std::fabs(nb - target);
    const float altitude = static_cast<float>(links_.sim.CurrentAltitude);
    const float k = altitude < 10000 ? rollControlFactor_
                                     : (rollControlFactor_ + (42000 - altitude) * rollControlFactor_ / 32000) / 2;
    // Held through a whole frame longer than the loop is made for, the
    // aileron asks that much less, so that it rolls the aircraft no farther
    // in a frame than in one of those.
    const float e = err * k * (RollsThroughFrames() ? std::min(1.0f, kLongestRollFrame / frameSeconds_) : 1.0f);
    const float diff = nb > target ? nb - target : target - nb;
    float trim = 0;
    if (diff <= 0.02f)
        trim = 0;
    else if (diff > 0.1f)
        trim = nb > target ? e * kDegToRad : -e * kDegToRad;
    else if (diff < 0.1f)
        trim = nb > target ? -e * kDegToRad : e * kDegToRad;
    // An airframe whose dihedral rolls it back toward wings level holds a
    // bank only on aileron into the turn, and a trim in proportion to the
    // bank still to go leaves it that much short of the bank asked:
    // FlightGear's 737 flew its turns at 25 degrees with 30 asked, its
    // radius a third again as wide as the one LNAV's turn lead was made
    // for. The aileron per degree it holds a steady bank on is measured in
    // flight and given with every bank asked. A tuning that keeps a share of
    // the trim holds its bank by that share instead.
    if (rollTrimIntegral_ <= 0) {
        const float step = stepScale_ * kPeriodSeconds;
        const bool steady = std::fabs(seen) >= kBankHoldFrom && std::fabs(target) >= kBankHoldFrom &&
                            (seen > 0) == (target > 0) && step > 0 &&
                            std::fabs(std::fabs(seen) - std::fabs(target)) >= kBankHeldOff &&
                            std::fabs(seen - lastRollSeen_) <= kBankSteadyRate * step &&
                            std::fabs(target - lastRollTarget_) <= kBankSteadyRate * step;
        bankSteadySeconds_ = steady ? bankSteadySeconds_ + step : 0;
        // Measured once a steady bank: the next look needs a bank steady
        // again on the aileron this one gives, which the aircraft has not
        // answered yet (taken at every look, the aileron written on the last
        // one's grew step by step: FlightGear's B747 rolled to 36 degrees).
        if (bankSteadySeconds_ >= kBankSteadySeconds && std::isfinite(lastAileronTrim_)) {
            const float most = k * kDegToRad;
            bankHoldTrim_ = std::clamp(lastAileronTrim_ / seen, -most, most);
            bankSteadySeconds_ = 0;
        }
        trim += bankHoldTrim_ * target;
    }
    const float lastTarget = lastRollTarget_;
    lastRollSeen_ = seen;
    lastRollTarget_ = target;
    // The kept share is summed over the step's time, up to the trim of
    // thirty degrees off: a single at high power needs the trim of some
    // twenty to fly its wings level, and a kept share held short of it left
    // the bank that made up the rest, the heading standing 6-7 degrees off.
    // What it keeps beyond the wings level's share (the trim kept while they
    // were last level) into a turn is the aileron that an airframe rolling
    // back toward level holds its bank on: as the roll-out takes the bank
    // asked away, it goes in proportion. Kept whole, it held the c172p in
    // its bank through the roll-out, and its 60-degree turns ran 5-6 degrees
    // past the heading and stood there. Nor does it keep the aileron out of
    // the turn that the roll-out's own lag sums: kept, it rolled FlightGear's
    // c172p back 2 degrees off the heading it had reached. Only out of a
    // turn's bank: taken out of the small banks that hold a leg, it swung a
    // loaded simulator's light single from side to side.
    if (rollTrimIntegral_ > 0 && std::isfinite(trim)) {
        const float step = stepScale_ * kPeriodSeconds;
        const float most = k * 30 * kDegToRad;
        heldAileronTrim_ = std::clamp(heldAileronTrim_ + trim * rollTrimIntegral_ * step, -most, most);
        const float intoTurn = heldAileronTrim_ - levelAileronTrim_;
        const bool level = std::fabs(seen) < kBankLevel && std::fabs(target) < kBankLevel;
        if (level || (target > 0) != (lastTarget > 0))
            rollingOut_ = false;
        if (std::fabs(target) >= kBankHoldFrom)
            rollingOut_ = true;
        if (level && step > 0) {
            levelAileronTrim_ += intoTurn * std::min(1.0f, step / kLevelTrimSeconds);
            levelTrimSeconds_ += step;
        } else if (rollingOut_ && levelTrimSeconds_ >= kLevelTrimSeconds && std::fabs(target) < std::fabs(lastTarget)) {
            heldAileronTrim_ = levelAileronTrim_ +
                               (intoTurn * lastTarget < 0 ? intoTurn * std::fabs(target) / std::fabs(lastTarget) : 0);
        }
        trim += heldAileronTrim_;
    }
    lastAileronTrim_ = trim;
    if (std::isfinite(trim))
        links_.srv().AileronTrim(trim);
    // The bar shows the side to roll to as well as how far.
    links_.sim.FdBank = target >= nb ? e : -e;
}

// ---- Pitch ----------------------------------------------------------------------------

void ServerAutopilot::HoldAltitude(float altDiff, float dIasDt, float dBankDt)
{
    const float b = std::fabs(altDiff);
    const int16_t s = altDiff > 0 ? 1 : (altDiff < 0 ? -1 : 0);
    dIasDt = std::fmax(-0.8f, std::fmin(0.8f, dIasDt));
    float tvs = targetVs_;
    if (b > 300) {
        tvs = static_cast<float>(s * std::pow(static_cast<double>(b), 1.9) * vspeedSensitivity_ / 10000);
    } else if (b > 50) {
        tvs = static_cast<float>(s * std::pow(std::fabs(static_cast<double>(altDiff - dIasDt * (s * 110.0f))), 1.9) *
                                 vspeedSensitivityFix_ / 4000);
        // Never more than the band above asks at its edge: with both
        // sensitivities alike this band asks two and a half times as much
        // at 300 ft, and a level-off that had slowed to the law's vertical
        // speed climbed faster again from 300 ft down and came in too fast
        // to stop at the altitude.
        const float edge = static_cast<float>(std::pow(300.0, 1.9) * vspeedSensitivity_ / 10000);
        if (std::fabs(tvs) > edge)
            tvs = s * edge;
    } else if (altDiff > 20) {
        tvs = static_cast<float>(s * std::pow(std::fabs(static_cast<double>(altDiff - dIasDt * 140)), 1.9) *
                                 vspeedSensitivity_ / 7000);
        afds_->ResetRelay(3);
    } else if (altDiff < -20) {
        tvs = static_cast<float>(s * std::pow(std::fabs(static_cast<double>(altDiff + dIasDt * 140)), 1.9) *
                                 vspeedSensitivity_ / 7000);
        afds_->ResetRelay(3);
    } else {
        const float v = measuredVs_;
        if (std::fabs(v) > 600)
            return;
        if (v > 300)
            tvs = -v * v * vspeedSensitivity_ / 14000;
        else if (v < -300)
            tvs = v * v * vspeedSensitivity_ / 14000;
        else if (v > 1)
            tvs = -v * v * vspeedSensitivityFix_ / 7200;
        else if (v < 1)
            tvs = v * v * vspeedSensitivityFix_ / 7200;
    }
    // The level-off term also takes an aircraft back that moves away from
    // its altitude within 300 ft, as a speed change climbs it.
    if (levelOffTime_ > 0 && (b <= 50 || (b <= 300 && altDiff * measuredVs_ < 0)))
        tvs += altDiff * 60 / levelOffTime_;
    if (std::fabs(vertSpeedMax_) < std::fabs(tvs))
        tvs = tvs > 0 ? vertSpeedMax_ : -vertSpeedMax_;
    targetVs_ = tvs;
    normBank_ = AbsoluteBank();
    // A bank takes lift away: the pitch for it is added to the target while
    // the bank lasts and taken out as it goes. The target is set from the
    // present pitch, which already holds what the last run added; added
    // whole at every run it was wound up through the turn, the aircraft
    // climbed in it and kept the extra pitch after the roll-out.
    float lift = 0;
    if (normBank_ > 1.5f) {
        afds_->ResetRelay(5);
        if (normBank_ > 5) {
            float a = normBank_;
            if (dBankDt > 0.2f)
                a = normBank_ + 25;
            else if (dBankDt < -0.25f)
                a = normBank_ - 25;
            lift = Divided(std::tan(a * kDegToRad) * 350, pitchSensitivityDyn_);
        }
    }
    // Another law's target holds no lift term of this one.
    const float held = pitch_ == altitudeLawPitch_ ? bankLiftPitch_ : 0;
    pitch_ = Divided(tvs - measuredVs_, pitchSensitivityDyn_) + links_.sim.Pitch + lift - held;
    bankLiftPitch_ = lift;
    altitudeLawPitch_ = pitch_;
}

void ServerAutopilot::HoldVspeed(float dBankDt, float meanRoc)
{
    const float diff = measuredVs_ - meanRoc;
    normBank_ = AbsoluteBank();
    const float base = vertSpeed_ - diff * 3 - measuredVs_;
    const float pitch = links_.sim.Pitch;
    if (normBank_ <= 5) {
        pitch_ = Divided(base * 1.2f, pitchSensitivityDyn_) + pitch;
    } else if (dBankDt > 0.25f) {
        pitch_ = Divided((base + std::tan((normBank_ + 25) * kDegToRad) * 330) * 1.2f, pitchSensitivityDyn_) + pitch;
        afds_->ResetRelay(5);
    } else if (dBankDt < -0.25f) {
        pitch_ = Divided((base + std::tan((normBank_ - 15) * kDegToRad) * 330) * 0.8f, pitchSensitivityDyn_) + pitch;
        afds_->ResetRelay(5);
    } else {
        pitch_ = Divided((base + std::tan(normBank_ * kDegToRad) * 330) * 1.2f, pitchSensitivityDyn_) + pitch;
    }
}

void ServerAutopilot::HoldAirspeedByPitch(float dIasDt)
{
    const CycleState& sim = links_.sim;
    if (at_->apMachNumberHoldByRpm() > 0) {
        const float m = at_->ApMachNumber();
        const float d = std::fabs(sim.CurrentMach - mach_);
        SetSpeedTargetKeepingMach(sim.CurrentMach > m ? sim.CurrentIndicatedAirspeed - 50 * d
                                                      : sim.CurrentIndicatedAirspeed + 70 * d);
    }
    const float s = airSpeed_ - smoothedIas_;
    // While the pitch still closes on the target the level change set (an
    // airframe's attitude takes seconds to come round, its thrust longer), a
    // small correction builds on that target: built on the pitch on its way
    // there it dropped what was not yet flown, and the climb ran fast while
    // the thrust came up. Once the pitch has reached or passed it, or on a
    // large speed error, the law builds on the pitch.
    const float gap = pitch_ - sim.Pitch;
    const bool closing = (gap > 0 && keepPitch_.PitchStep > 0) || (gap < 0 && keepPitch_.PitchStep < 0);
    if (!closing || std::fabs(s) > 2.5f)
        speedLawPending_ = false;
    // With a lead the law also builds on its own last target, held within
    // the lead of the pitch: on an airframe the attitude follows a target a
    // tenth of a degree off too slowly to show, and corrections rebuilt on
    // the pitch at every run never added up while the climb ran fast.
    const float pitch = speedLawPending_ ? pitch_
                        : speedPitchLead_ > 0
                            ? std::clamp(pitch_, sim.Pitch - speedPitchLead_, sim.Pitch + speedPitchLead_)
                            : sim.Pitch;
    // A speed that runs away from the target inside the small band is
    // corrected too when the law has a lead: fast and still gaining, slow
    // and still losing.
    const bool away = speedPitchLead_ > 0 && ((s < 0 && dIasDt > 0) || (s > 0 && dIasDt < 0));
    // While the engines still spool toward the thrust of the level change
    // (the climb's N1, the descent's idle), the error that thrust closes is
    // left to it: the pitch lowered into a climb whose thrust was still
    // coming ran the speed 6 kt fast once it came.
    const bool thrustComing =
        speedPitchLead_ > 0 && ((s > 0 && n1Rate_ > kSpoolingN1Rate) || (s < 0 && n1Rate_ < -kSpoolingN1Rate));
    if (thrustComing)
        return;
    // A speed running away inside the small band is flown from the energy
    // once the speed its trend brings by the time the pitch has answered
    // lies beyond the band: corrected in the band alone, the climb thrust's
    // rise carried it 3-4 kt past before the energy law began.
    const bool leaving = away && std::fabs(s - dIasDt * kSpeedAheadSeconds) > 2.5f;
    if (std::fabs(s) <= 2.5f && !leaving) {
        if (away)
            pitch_ = pitch - (s - dIasDt * 7) / 7;
        else if (s > 0) {
            if (measuredVs_ > 450 && dIasDt > 0)
                pitch_ = pitch - (s - dIasDt * 7) / 7;
        } else if (dIasDt < 0) {
            pitch_ = pitch - (s - dIasDt * 7) / 7;
        }
    } else if (speedPitchLead_ > 0) {
        // Beyond the small band an airframe's climb or descent is flown from
        // its energy: a degree of flight path takes g sin(1 degree) from the
        // speed's trend whatever the aircraft, about a third of a knot a
        // second of true airspeed. The pitch is set, on the attitude flown,
        // to stop the trend and to close the speed error in
        // kSpeedCloseSeconds. Corrections of a twentieth of a degree per
        // knot every run let every airframe's climb run 7-18 kt fast while
        // the climb thrust's excess built up.
        const float ratio = sim.CurrentIndicatedAirspeed > 0 && sim.TrueAirspeed > 0
                                ? static_cast<float>(sim.TrueAirspeed) / sim.CurrentIndicatedAirspeed
                                : 1.0f;
        const float perKnotSecond = ratio / (kKnotsPerSecondPerG * kDegToRad);
        const float change = perKnotSecond * (dIasDt - s / kSpeedCloseSeconds);
        pitch_ = sim.Pitch + change;
        speedPitchMemory1_ = pitch_;
        speedPitchMemory2_ = pitch_;
    } else if (speedPitchMemory1_ != 0 && speedPitchMemory2_ != 0 && std::fabs(dIasDt) > 0.6f) {
        if (s > 0) {
            pitch_ = dIasDt * 5 + speedPitchMemory2_;
            speedPitchMemory1_ = pitch_;
        } else {
            pitch_ = dIasDt * 5 + speedPitchMemory1_;
            speedPitchMemory2_ = pitch_;
        }
    } else {
        const float v = pitch - s / 20;
        pitch_ = v;
        speedPitchMemory1_ = v;
        speedPitchMemory2_ = v;
    }
}

void ServerAutopilot::SpeedTargetFromMach()
{
    const CycleState& sim = links_.sim;
    const float m = at_->ApMachNumber();
    if (m > 0 && sim.CurrentMach > 0 && sim.CurrentIndicatedAirspeed > 0)
        SetSpeedTargetKeepingMach(sim.CurrentIndicatedAirspeed * m / sim.CurrentMach);
}

void ServerAutopilot::SeedGlideslope() { lastGsNeedle_ = links_.sim.NavReceiverTable.at(1).GsNeedle; }

void ServerAutopilot::FlyGS()
{
    const float g = links_.sim.NavReceiverTable.at(1).GsNeedle;
    const float pitch = links_.sim.Pitch;
    if (std::fabs(g) < 127) {
        float delta = static_cast<float>(static_cast<int16_t>(lastGsNeedle_ - g));
        if (delta == 0)
            delta = static_cast<float>(std::nearbyint(-g / 120));
        if (g < 0 && pitch < 9)
            pitch_ = g < -120 ? pitch - g / 20 : delta * (7 - g / 30) + (pitch - g / 40);
        else if (g >= 0 && pitch > 3)
            pitch_ = g > 120 ? pitch - g / 40 : (pitch - g / 40) + delta * (g / 30 + 5);
        else
            pitch_ = g < 0 ? pitch - 0.2f : pitch + 0.2f;
    }
    lastGsNeedle_ = g;
}

void ServerAutopilot::WriteTrim(float value)
{
    if (std::isfinite(value))
        links_.srv().TrimPosition(value);
}

void ServerAutopilot::KeepPitch4()
{
    KeepPitchState& st = keepPitch_;
    const CycleState& sim = links_.sim;
    const float f = pitchControlFactor_;
    const float pitch = sim.Pitch;
    const float trim = static_cast<float>(sim.ElevatorTrim);
    if (pitch_ != st.LastTarget) {
        if (st.LastTarget == 99) {
            st.LastTarget = pitch_;
            st.TrimCoarse = (st.TrimCoarse * 6 + st.TrimFine) / 7;
        } else if (st.LastTarget == 0) {
            st.LastTarget = pitch_;
            st.LastPitch = pitch;
            st.TrimCoarse = trim;
        } else {
            st.LastTarget = pitch_;
            st.TrimCoarse = trim;
            st.PitchStep = 0;
        }
    }
    // Under ALT HOLD the trim follows the speed on its way to the target:
    // level flight takes less angle of attack the faster the aircraft flies.
    // Under V/S too: a light single at full power gains 30 kt in a climb at
    // the rate set, the same trim lifts it more as it goes, and the loop,
    // which gives trim back while the pitch creeps down, held the pitch 1-1.7
    // degrees above the law's target: 600-690 fpm for 40 s where 500 was set.
    // Around the target it is left: a trim that follows the speed's swings
    // takes away the lift that brings the phugoid back.
    const bool speedOnItsWay = speedTrimBand_ <= 0 || std::fabs(airSpeed_ - smoothedIas_) > speedTrimBand_;
    const bool speedTrimOn = speedTrim_ > 0 && (altitudeHold_ == 1 || vSpeedHold_ == 1) && smoothedIas_ > 0;
    const bool speedTrimmed = speedTrimOn && speedTrimIas_ > 0 && speedOnItsWay;
    if (speedTrimOn) {
        if (speedTrimmed) {
            const float less = speedTrim_ * (smoothedIas_ - speedTrimIas_);
            st.Shift(-less);
        }
        speedTrimIas_ = smoothedIas_;
    } else {
        speedTrimIas_ = 0;
    }
    // Under ALT HOLD the trim also follows the thrust on the speed's way to
    // its target: engines hung below the wing pitch the nose up with their
    // thrust, and the trim loop that waits for the pitch to show let an
    // autothrottle's speed change at full thrust climb the aircraft 70 ft.
    // The thrust is the engines' N1 as the throttle that gives it (the
    // aircraft file's N1-to-throttle curve), or the lever without a curve:
    // the lever runs seconds ahead of the thrust, and the trim that followed
    // it took off the pitch of a full thrust the engines had not yet given,
    // then put it back as the lever came down while the thrust still stood.
    // Near the target (the speed trim's band) it is left: there the throttle
    // moves for the climb or the sink the altitude law asks, at the speed it
    // has, and a level-off that took the trim back with its thrust rose on.
    // A jet's thrust grows with the square of its spool's way from idle, so
    // its moment does too: `ThrustTrim` is the trim per percent at the level
    // flight's thrust, and each percent above it takes more, each below it
    // less. Taken in proportion to the throttle, a trim right for the level
    // flight's small moves left most of full thrust's moment standing: the
    // aircraft climbed while the thrust came and dived as it went.
    // Engines above the wing line pitch the nose down with their thrust: their
    // `ThrustTrim` is below 0, and the same law puts trim on as the thrust
    // comes and takes it off as it goes.
    if (thrustTrim_ != 0 && altitudeHold_ == 1) {
        const EngineState& engine = sim.EngineStateTable.at(1);
        const float thrust = std::max(0.0f, afds_ && afds_->HasN1ToThrottle() && engine.N1Rpm > 0
                                                ? static_cast<float>(afds_->CalcThrottleFromN1(engine.N1Rpm))
                                                : engine.Throttle);
        if (!speedOnItsWay)
            thrustTrimLevel_ = thrust;
        if (thrustTrimThrottle_ >= 0 && speedOnItsWay) {
            // Before the speed has been at its target the level's thrust is
            // not known: the thrust of the moment stands for it.
            const float level = std::max(thrustTrimLevel_ >= 0 ? thrustTrimLevel_ : thrust, kThrustTrimLevelLeast);
            const float less =
                thrustTrim_ * (thrust * thrust - thrustTrimThrottle_ * thrustTrimThrottle_) / (2 * level);
            st.Shift(-less);
        }
        thrustTrimThrottle_ = thrust;
    } else {
        thrustTrimThrottle_ = -1;
        thrustTrimLevel_ = -1;
    }
    // Under ALT HOLD the trim also follows the load factor a bank asks: on an
    // airframe whose trim sets the angle of attack the loop that waits for
    // the pitch to show sank the aircraft as it rolled into a turn and
    // climbed it as it rolled out.
    if (bankTrim_ > 0 && altitudeHold_ == 1) {
        const float load = 1 / std::cos(std::min(AbsoluteBank(), 60.0f) * kDegToRad) - 1;
        if (bankTrimLoad_ >= 0) {
            const float more = bankTrim_ * (load - bankTrimLoad_);
            st.Shift(more);
        }
        bankTrimLoad_ = load;
    } else {
        bankTrimLoad_ = -1;
    }
    float err = pitch_ - pitch;
    float a = std::fabs(err);
    links_.sim.FdPitch = -err;
    // A trim beyond the simulator's range is limited before it is written,
    // and the next target change blends rather than starts from it.
    const auto limit = [&st](float& value) {
        if (std::fabs(value) > kTrimLimit) {
            value = std::copysign(kTrimLimit, value);
            st.LastTarget = 99;
        }
    };
    // Without the fine trim (an airframe whose trim sets the angle of
    // attack, where a fine term sized for the pitch's last move kicks the
    // trim through its travel) the coarse loop runs all the way in; for some
    // under ALT HOLD only, where errors of a tenth of a degree left alone
    // swing the aircraft slowly about its altitude.
    const bool fineTrim = pitchFineTrim_ != 0 && (altHoldFineTrim_ != 0 || altitudeHold_ != 1);
    if (a > 0.2f || !fineTrim) {
        // Trim is added while the pitch is not yet moving toward the target.
        // Under speed on pitch it is also added while the pitch creeps toward
        // it, closing less than a fifth of the error per run: the attitude
        // then lags the speed law through a level change's thrust change,
        // and the climb runs fast while the pitch drags along.
        // Under ALT HOLD with the speed's trim running, a share of it is
        // added while the pitch creeps the way that trim moves it (down as
        // the speed gains, up as it loses): there the creep is the speed's,
        // not the loop's own, toward a target the altitude law keeps setting
        // beyond it, and the climb the speed brought stood while the loop
        // waited. A creep the other way is the loop's own, and it waits.
        // Under ALT ACQ, on an airframe (pitch-rate damping), trim is added
        // while the pitch creeps too: the damping gives back what the pitch
        // moves, the attitude crept down at 0.1-0.2 degrees a second, 3-4
        // degrees above the acquire's target, the vertical speed ran 500-1,500
        // fpm above its plan, and a 4,900 fpm climb went 180 ft past.
        const bool toward = (err > 0 && st.PitchStep > 0) || (err < 0 && st.PitchStep < 0);
        const bool slow = std::fabs(st.PitchStep) * 5 < a;
        const bool dragged = speedTrimmed && (airSpeed_ - smoothedIas_) * err < 0;
        if (!toward || ((speedOnPitch_ == 1 || (altAcquire_ == 1 && pitchRateDamping_ > 0)) && slow))
            st.TrimCoarse = st.TrimCoarse + err * f * 2 * stepScale_;
        else if (creepTrim_ > 0 && dragged && slow)
            st.TrimCoarse = st.TrimCoarse + err * f * 2 * creepTrim_ * stepScale_;
        // Pitch-rate damping: on an airframe the trim sets the angle of
        // attack, so the trim makes a pitch rate, and a loop that only adds
        // up the error swings the attitude; the trim gives back in
        // proportion to the pitch's move since the last run.
        st.TrimCoarse = st.TrimCoarse - (pitch - st.LastPitch) * f * pitchRateDamping_;
        limit(st.TrimCoarse);
        WriteTrim(st.TrimCoarse);
        const float step = pitch - st.LastPitch;
        st.PitchStep = std::fabs(step) > 0.001f ? step : 0;
        st.LastError = err;
    } else {
        // Under ALT HOLD a share of the coarse gain keeps adding the error
        // up here, so that a trim a little off the one that flies level is
        // not left standing.
        if (pitchFineIntegral_ > 0 && altitudeHold_ == 1)
            st.TrimCoarse = st.TrimCoarse + err * f * 2 * pitchFineIntegral_ * stepScale_;
        if (err * st.LastError < 0) {
            a = 0.01f;
            err = -err;
        }
        if (err > 0)
            st.TrimFine = st.TrimCoarse - std::fabs(st.PitchStep) * (0.4f - a) * f * f * 28;
        else if (err < 0)
            st.TrimFine = st.TrimCoarse + std::fabs(st.PitchStep) * (0.4f - a) * f * f * 28;
        limit(st.TrimFine);
        WriteTrim(st.TrimFine);
    }
    st.LastPitch = pitch;
    limit(st.TrimCoarse);
    limit(st.TrimFine);
}
