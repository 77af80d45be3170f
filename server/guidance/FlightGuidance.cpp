#include "server/guidance/FlightGuidance.h"

#include <cmath>

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"
#include "server/guidance/ServerAutopilot.h"
#include "server/guidance/ServerAutothrottle.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsSrv.h"
#include "server/state/KeptTables.h"

namespace {
const QString kNone = QStringLiteral("_");
}  // namespace

// ---- Lateral and vertical navigation ---------------------------------------------------

void FlightGuidance::LNAV(int16_t v) {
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

void FlightGuidance::VNAV(int16_t v) {
    if (maxWaypointId_ <= 0) return;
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

void FlightGuidance::N1SwitchStatus(int16_t v) {
    n1Switch_ = v;
    if (v == 3) {
        links_.sim.EngineStateTable.at(1).N1Target = climbN1_;
        links_.sim.EngineStateTable.at(2).N1Target = climbN1_;
    }
}

void FlightGuidance::TakeoffN1(float v) {
    takeoffN1_ = CInt(v);
}

void FlightGuidance::CruiseAlt(double flightLevel) {
    cruiseAlt_ = CLng(flightLevel * 100);
}

void FlightGuidance::MaxCruiseAlt(double flightLevel) {
    maxCruiseAlt_ = CLng(flightLevel * 100);
}

// ---- N1 targets and conversions ------------------------------------------------------------

void FlightGuidance::SetN1Targets(float x) {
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

void FlightGuidance::SetEngineN1TargetClimb() {
    SetN1Targets(climbN1_);
}

void FlightGuidance::SetEngineN1TargetTakeoff() {
    SetN1Targets(static_cast<float>(takeoffN1_));
}

void FlightGuidance::SetEngineN1TargetDescent() {
    SetN1Targets(0);
}

float FlightGuidance::GetN1Target(float throttle) {
    const float c = -0.00198213f;
    return c * throttle * throttle + 0.9820824f * throttle + 23.03027f;
}

double FlightGuidance::CalcThrottleFromN1(double n1) const {
    return n1ToThr_[0] * n1 * n1 + n1ToThr_[1] * n1 + n1ToThr_[2];
}

float FlightGuidance::DensityRatio(int32_t hundredsOfFeet) {
    const float x = static_cast<float>(hundredsOfFeet) * 100 * 0.305f;
    return 1.225f / (2.54e-9f * x * x - 0.0001060188f * x + 1.211417f);
}

float FlightGuidance::CalcCurrentMach(float ias) const {
    const int32_t h = CLng(links_.sim.CurrentAltitude / 100);
    const float r = DensityRatio(h);
    const float tas = ias * std::sqrt(r);
    const float a = std::sqrt((links_.sim.OutsideAirTemp + 273) / 273) * 643;
    return static_cast<float>(std::floor(static_cast<double>(tas / a) * 100 + 0.5) / 100);
}

// ---- Start-up ---------------------------------------------------------------------------

QString FlightGuidance::FmsFolder() const {
    return ShareReads::FmsFolder(links_.host.fmcName());
}

void FlightGuidance::Log(const QString& text) const {
    WriteLog(text);
}

void FlightGuidance::Init() {
    ap_->apTurnRate(1);
    links_.srv().AileronTrim(0);
    ap_->apMaxTrackOffset(3);
    ap_->apBank(25);
    ap_->apBankLimit(30);
    ap_->apRollControlFactor(0.4f);
    ap_->apTurnRangeVor(5);
    ap_->apTurnRangeWpt(3);
    ap_->apBankLimitLowAlt(8);
    ap_->apBankLimitHighAlt(30);
    ap_->apMaxBankCourseDeviation(30);
    clsAutoP& simAutopilot = links_.lamps();
    simAutopilot.apMaster(0);
    simAutopilot.apAltitudeHold(0);
    simAutopilot.apAutoThrottle(0);
    ap_->apMaster(1);
    phase_ = 1;
    ap_->apIntCourseDeflectionWpt(30);
    ap_->apVertSpeedMax(1500);
    ap_->apVertSpeed(1500);
    atEngaged_ = rollEngaged_ = pitchEngaged_ = rollArmed_ = pitchArmed_ = kNone;
    autopilotMode_ = QStringLiteral("FD");
    cwsRoll_ = cwsPitch_ = kNone;
    links_.srv().AutoRudder(1);
    links_.host.runDataCycle();
    // The targets from what is known now; while serving, again once the
    // aircraft file and the performance row have come from the master's
    // share (a later step takes them over), so a share that does not answer
    // leaves the guidance started all the same.
    FinishStartup();
    if (links_.host.serverRunning())
        share_.StartStartup(FmsFolder());
}

void FlightGuidance::FinishStartup() {
    N1SwitchStatus(3);
    at_->apRpm(climbN1_);
    ap_->ApMachNumber(climbMach_);
}

void FlightGuidance::ApplyStartup(ShareReads::StartupRead read) {
    const QString type = read.aircraft.left(7);
    const auto preset = [this](float takeoff, float climb) {
        TakeoffN1(takeoff);
        climbN1_ = climb;
        fmcSpeed_ = 251;
        MaxCruiseAlt(330);
        CruiseAlt(300);
    };
    if (type == QLatin1String("737-300"))
        preset(88, 75);
    else if (type == QLatin1String("737-400"))
        preset(93, 85);
    else if (type == QLatin1String("737-700"))
        preset(88, 85);
    if (read.config) ApplyApConfig(*read.config);
    togaEndAltitude_ = 1500;
    ApplyPerf(read.perf);
    for (const QString& e : read.errors) Report(e);
    FinishStartup();
}

void FlightGuidance::ApplyApConfig(const ApConfigFile& config) {
    for (int k = 0; k < ApConfigFile::KeyCount; ++k) {
        const auto key = static_cast<ApConfigFile::Key>(k);
        if (!config.Value(key)) continue;
        const float v = static_cast<float>(*config.Value(key));
        switch (key) {
            case ApConfigFile::TurningRangeVor:
                ap_->apTurnRangeVor(v);
                break;
            case ApConfigFile::TurningRangeWpt:
                ap_->apTurnRangeWpt(v);
                break;
            case ApConfigFile::RollControlFactor:
                ap_->apRollControlFactor(v);
                break;
            case ApConfigFile::PitchControlfactor:
                ap_->apPitchControlfactor(v);
                break;
            case ApConfigFile::ClimbPitchFactor:
                ap_->apClimbPitchFactor(v);
                break;
            case ApConfigFile::PitchSensitivity:
                ap_->apPitchSensitivityFix(v);
                break;
            case ApConfigFile::VspeedSensitivity:
                ap_->apVspeedSensitivityFix(v);
                break;
            case ApConfigFile::ThrottleControlFactor:
                at_->apThrottleControlFactor(v);
                break;
            case ApConfigFile::MaxBankCourseDeviation:
                ap_->apMaxBankCourseDeviation(v);
                break;
            case ApConfigFile::BankLimitLowAltitude:
                ap_->apBankLimitLowAlt(static_cast<int16_t>(v));
                break;
            case ApConfigFile::BankLimitHighAltitude:
                ap_->apBankLimitHighAlt(static_cast<int16_t>(v));
                break;
            case ApConfigFile::MaxTrackOffset:
                ap_->apMaxTrackOffset(v);
                break;
            case ApConfigFile::N1ToThr0:
                n1ToThr_[0] = v;
                break;
            case ApConfigFile::N1ToThr1:
                n1ToThr_[1] = v;
                break;
            case ApConfigFile::N1ToThr2:
                n1ToThr_[2] = v;
                break;
            case ApConfigFile::KeyCount:
                break;
        }
    }
}

// Column by column; a value its property cannot hold leaves that property.
void FlightGuidance::ApplyPerf(const ShareReads::PerfRow& perf) {
    for (const auto& [column, v] : perf) {
        try {
            if (column == QLatin1String("ClimbN1"))
                climbN1_ = CSng(v);
            else if (column == QLatin1String("MaxCruiseAlt"))
                MaxCruiseAlt(CLng(v));
            else if (column == QLatin1String("CruiseAlt"))
                CruiseAlt(CLng(v));
            else if (column == QLatin1String("FuelReserve"))
                fuelReserve_ = CSng(v);
            else if (column == QLatin1String("TripFuel"))
                tripFuel_ = CSng(v);
            else if (column == QLatin1String("ZeroFuelWeight"))
                zeroFuelWeight_ = CSng(v);
            else if (column == QLatin1String("LandingWeight"))
                landingWeight_ = CSng(v);
            else if (column == QLatin1String("TakeoffWeight"))
                takeoffWeight_ = CSng(v);
            else if (column == QLatin1String("TakeoffN1"))
                TakeoffN1(CSng(v));
            else if (column == QLatin1String("FMCspeed"))
                fmcSpeed_ = CInt(v);
            else if (column == QLatin1String("ClimbMach"))
                climbMach_ = CSng(v);
            else if (column == QLatin1String("DescentMach"))
                descentMach_ = CSng(v);
        } catch (const RuntimeError&) {
        }
    }
}

// ---- Plans taken from the share -------------------------------------------------------------

void FlightGuidance::TakeShareResults() {
    if (auto startup = share_.TakeStartup()) ApplyStartup(std::move(*startup));
    if (auto plan = share_.TakePlan()) TakePlan(std::move(*plan));
}

// A plan is taken whole or not at all: a file that did not read keeps the
// route flown so far and is reported.
void FlightGuidance::TakePlan(ShareReads::PlanRead plan) {
    for (const QString& e : plan.errors) Report(e);
    if (!plan.execRead) return;
    fromIndex_ = activeFpIndex_;
    toIndex_ = static_cast<int16_t>(activeFpIndex_ + 1);
    maxWaypointId_ = plan.exec.Highest;
    if (plan.exec.Highest > 0) execRoute_ = std::move(plan.exec.Records);
    if (plan.profRead) {
        profileCount_ = plan.prof.Highest;
        if (plan.prof.Highest > 0) profileRoute_ = std::move(plan.prof.Records);
    }
    if (links_.host.serverRunning()) {
        ApplyPerf(plan.perf);
        if (at_->apRpmHold() > 0) SetEngineN1TargetClimb();
    }
    if (maxWaypointId_ > 0 && toIndex_ < static_cast<int>(execRoute_.size())) {
        activeWpt_ = Wpt(toIndex_).Ident;
        share_.StartWrite(FmsFolder(), QStringLiteral("ACTIVE"), activeWpt_);
    }
}
