#include "server/guidance/ServerAutothrottle.h"

#include <algorithm>
#include <cmath>

#include "server/guidance/FlightGuidance.h"
#include "server/guidance/ServerAutopilot.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsEng.h"
#include "server/state/KeptTables.h"

namespace {
const QString kNone = QStringLiteral("_");
const QString kArm = QStringLiteral("ARM");
// The spool-up (seconds) of the engines the speed law's gains are made for.
constexpr float kNarrowBodySpool = 2;
// The throttle the speed law moves a lever below it from.
constexpr float kFloor = 20;
// Percent of throttle above what the law asked that counts as held there.
constexpr float kHeldAbove = 0.5f;
}  // namespace

void ServerAutothrottle::Lamp(int16_t index, int16_t value) { links_.lamps().apMcpModes(index, value); }

void ServerAutothrottle::Announce(const QString& text) { afds_->ATEngagedMode(text); }

QString ServerAutothrottle::ArmedOrNothing() const { return autoThrottle_ > 0 ? kArm : kNone; }

QString ServerAutothrottle::FlownText() const
{
    if (autoThrottle_ <= 0)
        return kNone;
    if (rpmHold_ > 0)
        return QStringLiteral("N1");
    if (speedHold_ > 0)
        return SpeedText();
    return kArm;
}

QString ServerAutothrottle::SpeedText() const
{
    return afds_->VNAV() != 0 ? QStringLiteral("FMC_SPD") : QStringLiteral("MCP_SPD");
}

void ServerAutothrottle::apAutoThrottle(int16_t v)
{
    autoThrottle_ = v;
    Announce(v == 1 ? kArm : kNone);
    if (speedHold_ > 0)
        apAirspeedHoldByRpm(1);
    if (machHold_ > 0)
        apMachNumberHoldByRpm(1);
    Lamp(clsAutoP::LampAt, v);
}

void ServerAutothrottle::apMachNumberHoldByRpm(int16_t v)
{
    machHold_ = v;
    Lamp(clsAutoP::LampHoldMach, v);
}

void ServerAutothrottle::apThrottleHold(int16_t v)
{
    if (v > 0) {
        KillAtModes();
        Announce(autoThrottle_ > 0 ? QStringLiteral("THR_HLD") : kNone);
    } else {
        Announce(ArmedOrNothing());
    }
    throttleHold_ = v;
}

void ServerAutothrottle::apAirspeedHoldByRpm(int16_t v)
{
    const QString speedText = SpeedText();
    if (v > 0 && speedHold_ <= 0) {
        fromIdle_ = links_.sim.EngineStateTable.at(1).Throttle < kFloor;
        atLeast_ = false;
    }
    if (v > 0) {
        KillAtModes();
        if (autoThrottle_ > 0)
            Announce(speedText);
        else
            Announce(kNone);
    } else {
        Announce(ArmedOrNothing());
    }
    speedHold_ = v;
    Lamp(clsAutoP::LampHoldIas, v);
}

void ServerAutothrottle::apChangeover(int16_t v)
{
    changeover_ = v;
    ap_->ApMachNumber(links_.sim.CurrentMach);
    Lamp(clsAutoP::LampChangeover, v);
}

void ServerAutothrottle::apRetard(int16_t v)
{
    if (v == 1) {
        KillAtModes();
        Announce(QStringLiteral("RETARD"));
    } else {
        Announce(kArm);
    }
    retard_ = v;
}

void ServerAutothrottle::apRpmHold(int16_t v)
{
    if (v > 0) {
        KillAtModes();
        n1Command_ = FlightGuidance::GetN1Target(links_.sim.EngineStateTable.at(1).Throttle);
        Announce(autoThrottle_ > 0 ? QStringLiteral("N1") : kNone);
    } else {
        Announce(ArmedOrNothing());
    }
    rpmHold_ = v;
    Lamp(clsAutoP::LampHoldN1, v);
}

void ServerAutothrottle::KillAtModes()
{
    speedHold_ = 0;
    machHold_ = 0;
    rpmHold_ = 0;
    retard_ = 0;
    throttleHold_ = 0;
    if (links_.sim.SimApAirspeedHold > 0)
        links_.lamps().apAirspeedHold(0);
    if (links_.sim.SimApBackCourseHold > 0)
        links_.lamps().apBackCourseHold(0);
}

// Throttle travel is 0..100 %; reverse is the pilot's, never the law's.
void ServerAutothrottle::SetThrottles(float percent)
{
    if (!std::isfinite(percent))
        return;
    links_.eng().SetThrottles(std::clamp(percent, 0.0f, 100.0f));
}

void ServerAutothrottle::HoldRpm(float dN1dt, float stepScale)
{
    const EngineState& engine = links_.sim.EngineStateTable.at(1);
    n1Command_ = n1Command_ + (rpm_ - n1Command_) * std::min(1.0f, 0.1f * stepScale);
    const float e = n1Command_ - engine.N1Rpm;
    const float t = engine.Throttle;
    const float rate = std::fabs(dN1dt);
    float throttle = 0;
    if (rate >= std::fabs(e))
        throttle = t + (e / 9 - dN1dt) * stepScale;
    else if (rate > 10)
        throttle = t + e * 0.1f / dN1dt * stepScale;
    else
        throttle = t + e * 0.1f * stepScale;
    // Clamped rather than skipped at or below 0, so retard reaches idle.
    SetThrottles(throttle);
}

void ServerAutothrottle::HoldAirspeedByRpm(float dIasDt, float smoothedIas, float stepScale, float heightKnots,
                                           float heightTrend)
{
    std::vector<EngineState>& engines = links_.sim.EngineStateTable;
    const float lever = engines.at(1).Throttle;
    const float base = std::max(lever, kFloor);
    // The energy's error and trend in knots: a phugoid trades speed for
    // height and back with the energy unchanged, and a thrust that chased
    // the speed alone swung in phase with it and fed it (a heavy jet's
    // throttle 20-75 %, its altitude swing growing).
    const float d = airSpeed_ - smoothedIas + heightKnots;
    dIasDt += heightTrend;
    float throttle = 0;
    // Near the target: the trend the speed closes its error with in 9 s.
    // A jet's thrust comes seconds after its throttle: the trend's error is
    // weighted for the spool-up. An engine that answers at once makes the
    // trend of its throttle at once: the throttle moves by the step's share
    // of what brings the trend there within kTrendTime.
    constexpr float kTrendTime = 3;
    // Slower engines close the error over a time longer in proportion: the
    // trend's weight against the error's must exceed the spool-up, or the
    // throttle swings.
    const float spread = std::max(1.0f, spoolTime_ / kNarrowBodySpool);
    const float closing = d / (9 * spread);
    if (std::fabs(dIasDt) * 10 >= std::fabs(d) && throttleAnswer_ > 0)
        throttle = base + (closing - dIasDt) / throttleAnswer_ * std::min(1.0f, 0.4f * stepScale / kTrendTime);
    else if (std::fabs(dIasDt) * 10 >= std::fabs(d))
        throttle = base + (closing - dIasDt) * throttleControlFactor_ * 42.5f * stepScale;
    else if (std::fabs(dIasDt) > 1)
        throttle = base + d * throttleControlFactor_ / std::fabs(dIasDt) * stepScale;
    else
        throttle = base + d * throttleControlFactor_ * stepScale;
    // Engines that spool up slower than the 2 s the gains are made for get
    // the throttle's move spread over their own time: the speed's trend
    // shows a throttle's effect that much later.
    if (spoolTime_ > kNarrowBodySpool)
        throttle = base + (throttle - base) * kNarrowBodySpool / spoolTime_;
    // A speed mode that began at idle (the capture of an idle descent) moves
    // a lever below the floor from where it stands, both ways, down to idle:
    // from the floor, a jet whose idle lies well below it (FlightGear's
    // B747: 13.6 %, level flight 51 %) got 20 % at once and was held at
    // 18-20 % through a fast level-off that had no thrust left to take off,
    // and gained 5 kt. Engines slower than the 2 s the gains are made for
    // keep that share of the floor spooled: a 10 s engine brought from idle
    // came too late for the level flight after.
    //
    // The move down from a lever below the floor is what the speed asks of
    // the thrust: a lever held above it (at the floor's share, or moved from
    // the floor itself) has no more to take off, nor one at idle.
    const float asked = lever < base && throttle < base ? lever - (base - throttle) : throttle;
    if (fromIdle_ && lever < base) {
        const float kept = kFloor * (1 - kNarrowBodySpool / std::max(spoolTime_, kNarrowBodySpool));
        throttle =
            throttle >= base ? std::max(lever, kept) + (throttle - base) : std::max(asked, std::min(lever, kept));
    }
    atLeast_ = throttle <= 0 || throttle > asked + kHeldAbove;
    // The step's 0.4 s scaled to the time it stood for.
    if (throttleRate_ > 0) {
        const float now = engines.at(1).Throttle;
        const float most = throttleRate_ * 0.4f * stepScale;
        throttle = std::clamp(throttle, now - most, now + most);
    }
    SetThrottles(throttle);
    engines.at(1).N1Target = engines.at(1).N1Rpm;
    engines.at(2).N1Target = engines.at(2).N1Rpm;
}
