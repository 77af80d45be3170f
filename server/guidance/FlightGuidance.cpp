#include "server/guidance/FlightGuidance.h"
#include "common/classic/Conversions.h"
#include "server/guidance/ServerAutopilot.h"
#include "server/guidance/ServerAutothrottle.h"
#include "server/simlink/clsAutoP.h"
#include "server/state/KeptTables.h"
#include <cmath>

namespace {
const QString kNone = QStringLiteral("_");
}  // namespace

// ---- Lateral and vertical navigation ---------------------------------------------------

void FlightGuidance::LNAV(int16_t v)
{
    if (maxWaypointId_ <= 0) {
        lnav_ = 0;
        return;
    }
    lnav_ = v;
    ap_->KillRollModes();
    if (v == 1) {
        toIndex_ = static_cast<int16_t>(activeFpIndex_ + 1);
        fromIndex_ = activeFpIndex_;
    }
    ap_->apWaypointHold(v == 1 ? 1 : 0);
    lnav_ = v;
    rollEngaged_ = v == 1 ? QStringLiteral("LNAV") : kNone;
    links_.lamps().apMcpModes(clsAutoP::LampLnav, v);
}

void FlightGuidance::VNAV(int16_t v)
{
    if (maxWaypointId_ <= 0)
        return;
    if (v == 1) {
        ap_->KillPitchModes();
        ap_->apLevelChange(0);
        ap_->apAltAcquire(0);
        if (phase_ <= 3) {
            phase_ = 3;
            ap_->apToGa(0);
        }
        vnav_ = 1;
        pitchEngaged_ = QStringLiteral("VNAV_SPD");
        atEngaged_ = QStringLiteral("FMC_SPD");
    } else {
        vnav_ = v;
        pitchEngaged_ = kNone;
        atEngaged_ = QStringLiteral("ARM");
    }
    links_.lamps().apMcpModes(clsAutoP::LampVnav, v);
}

// ---- Properties ----------------------------------------------------------------------------

void FlightGuidance::N1SwitchStatus(int16_t v)
{
    n1Switch_ = v;
    if (v == 3) {
        links_.sim.EngineStateTable.at(1).N1Target = climbN1_;
        links_.sim.EngineStateTable.at(2).N1Target = climbN1_;
    }
}

void FlightGuidance::TakeoffN1(float v)
{
    takeoffN1_ = CInt(v);
}

void FlightGuidance::CruiseAlt(double flightLevel)
{
    cruiseAlt_ = CLng(flightLevel * 100);
}

void FlightGuidance::MaxCruiseAlt(double flightLevel)
{
    maxCruiseAlt_ = CLng(flightLevel * 100);
}

// ---- N1 targets and conversions ------------------------------------------------------------

void FlightGuidance::SetN1Targets(float x)
{
    std::vector<EngineState>& engines = links_.sim.EngineStateTable;
    switch (n1Switch_) {
        case 1:
            at_->apRpm(engines.at(2).N1Target);
            break;
        case 2:
        case 4:
            at_->apRpm(engines.at(1).N1Target);
            break;
        case 3:
            at_->apRpm(x);
            engines.at(1).N1Target = x;
            engines.at(2).N1Target = x;
            break;
        default:
            break;
    }
}

void FlightGuidance::SetEngineN1TargetClimb()
{
    SetN1Targets(climbN1_);
}

void FlightGuidance::SetEngineN1TargetTakeoff()
{
    SetN1Targets(static_cast<float>(takeoffN1_));
}

void FlightGuidance::SetEngineN1TargetDescent()
{
    SetN1Targets(0);
}

float FlightGuidance::GetN1Target(float throttle)
{
    const float c = -0.00198213f;
    return c * throttle * throttle + 0.9820824f * throttle + 23.03027f;
}

double FlightGuidance::CalcThrottleFromN1(double n1) const
{
    return n1ToThr_[0] * n1 * n1 + n1ToThr_[1] * n1 + n1ToThr_[2];
}

float FlightGuidance::DensityRatio(int32_t hundredsOfFeet)
{
    const float x = static_cast<float>(hundredsOfFeet) * 100 * 0.305f;
    return 1.225f / (2.54e-9f * x * x - 0.0001060188f * x + 1.211417f);
}

float FlightGuidance::CalcCurrentMach(float ias) const
{
    const int32_t h = CLng(links_.sim.CurrentAltitude / 100);
    const float r = DensityRatio(h);
    const float tas = ias * std::sqrt(r);
    const float a = std::sqrt((links_.sim.OutsideAirTemp + 273) / 273) * 643;
    return static_cast<float>(std::floor(static_cast<double>(tas / a) * 100 + 0.5) / 100);
}

// ---- The step ---------------------------------------------------------------------------

void FlightGuidance::AFDS()
{
    const double altitude = links_.sim.CurrentAltitude;
    measuredVs_ = stepped_ ? static_cast<float>((altitude - previousAltitude_) * 60 / 0.44) : 0.0f;
    previousAltitude_ = altitude;
    stepped_ = true;
}
