#include "server/guidance/FlightGuidance.h"

#include <cmath>
#include <functional>
#include <utility>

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

void FlightGuidance::LNAV(int16_t v)
{
    const bool armed = std::exchange(lnavArmed_, false);
    if (armed && rollArmed_ == QLatin1String("LNAV"))
        rollArmed_ = kNone;
    if (maxWaypointId_ <= 0) {
        lnav_ = 0;
        if (armed)
            links_.lamps().apMcpModes(clsAutoP::LampLnav, 0);
        return;
    }
    if (v == 1 && lnav_ <= 0) {
        toIndex_ = static_cast<int16_t>(activeFpIndex_ + 1);
        fromIndex_ = activeFpIndex_;
        // Pressed where the leg cannot be flown on from (off track, on a
        // heading that does not cross it between its waypoints): armed. The
        // roll mode flown until then stays; engaged and given up at once,
        // LNAV left the aircraft with no roll mode at all.
        if (!LegInReach()) {
            lnavArmed_ = true;
            rollArmed_ = QStringLiteral("LNAV");
            links_.lamps().apMcpModes(clsAutoP::LampLnav, 1);
            return;
        }
    } else if (v != 1 && lnav_ <= 0 && armed) {
        // Armed only: disarmed, the roll mode flown stays.
        links_.lamps().apMcpModes(clsAutoP::LampLnav, 0);
        return;
    }
    if (v == 1)
        EngageLnav();
    else
        SetLnav(v);
}

void FlightGuidance::EngageLnav()
{
    if (std::exchange(lnavArmed_, false) && rollArmed_ == QLatin1String("LNAV"))
        rollArmed_ = kNone;
    toIndex_ = static_cast<int16_t>(activeFpIndex_ + 1);
    fromIndex_ = activeFpIndex_;
    SetLnav(1);
}

void FlightGuidance::SetLnav(int16_t v)
{
    lnav_ = v;
    ap_->KillRollModes();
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

void FlightGuidance::TakeoffN1(float v) { takeoffN1_ = CInt(v); }

void FlightGuidance::CruiseAlt(double flightLevel) { cruiseAlt_ = CLng(flightLevel * 100); }

void FlightGuidance::MaxCruiseAlt(double flightLevel) { maxCruiseAlt_ = CLng(flightLevel * 100); }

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

void FlightGuidance::SetEngineN1TargetClimb() { SetN1Targets(climbN1_); }

void FlightGuidance::SetEngineN1TargetTakeoff() { SetN1Targets(static_cast<float>(takeoffN1_)); }

void FlightGuidance::SetEngineN1TargetDescent() { SetN1Targets(0); }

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

// ---- Start-up ---------------------------------------------------------------------------

QString FlightGuidance::FmsFolder() const { return ShareReads::FmsFolder(links_.host.fmcName()); }

void FlightGuidance::Log(const QString& text) const { WriteLog(text); }

void FlightGuidance::Init()
{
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
    if (!links_.host.serverRunning())
        return;
    share_.StartStartup(FmsFolder());
    // A server started while a route is executed takes it from the share at
    // once, and when the share is not there yet, as soon as it answers.
    if (maxWaypointId_ <= 0 && !share_.PlanPending()) {
        planWanted_ = planAtStart_ = true;
        planRetrySteps_ = kPlanRetrySteps;
        share_.StartPlan(FmsFolder(), true);
    }
}

void FlightGuidance::FinishStartup()
{
    N1SwitchStatus(3);
    at_->apRpm(climbN1_);
    ap_->ApMachNumber(climbMach_);
}

void FlightGuidance::ApplyStartup(ShareReads::StartupRead read)
{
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
    if (read.config)
        ApplyApConfig(*read.config, read.acfFile, false);
    else
        Log(QStringLiteral("AFDS tuning: %1: the start-up's values are flown")
                .arg(read.aircraft.isEmpty() ? QStringLiteral("plan.cfg names no aircraft")
                                             : read.acfFile + QStringLiteral(": ") + read.acfError));
    tuningRead_ = true;
    tuningCheckSteps_ = kTuningCheckSteps;  // the file just read is not read again at once
    tuningAircraft_ = read.aircraft;
    tuningDigest_ = read.acfDigest;
    togaEndAltitude_ = 1500;
    // Without the aircraft's pitch figures the altitude, vertical-speed and
    // level-change laws have nothing to divide by; said once, here, and the
    // step engages none of them.
    noPitchFigures_ = ap_->apPitchSensitivityFix() == 0;
    if (noPitchFigures_) {
        const QString why = read.aircraft.isEmpty() ? QStringLiteral("plan.cfg names no aircraft")
                            : !read.config && read.acfError == QLatin1String("File not found")
                                ? QStringLiteral("no file %1").arg(read.acfFile)
                            : !read.config ? read.acfFile + QStringLiteral(": ") + read.acfError
                                           : QStringLiteral("%1.acf has no PitchSensitivity").arg(read.aircraft);
        Report(
            QStringLiteral("AFDS: no aircraft figures (%1): ALT HOLD, V/S, LVL CHG and VNAV are not engaged").arg(why));
    }
    ApplyPerf(read.perf);
    for (const QString& e : read.errors)
        Report(e);
    FinishStartup();
}

void FlightGuidance::ApplyApConfig(const ApConfigFile& config, const QString& file, bool changed)
{
    // In the file's order of keys; a key the file leaves out keeps its value.
    struct Row {
        ApConfigFile::Key key;
        std::function<float()> get;
        std::function<void(float)> set;
    };
    const Row rows[] = {
        {ApConfigFile::TurningRangeVor, [this] { return static_cast<float>(ap_->apTurnRangeVor()); },
         [this](float v) { ap_->apTurnRangeVor(v); }},
        {ApConfigFile::TurningRangeWpt, [this] { return static_cast<float>(ap_->apTurnRangeWpt()); },
         [this](float v) { ap_->apTurnRangeWpt(v); }},
        {ApConfigFile::RollControlFactor, [this] { return static_cast<float>(ap_->RollControlFactor()); },
         [this](float v) { ap_->apRollControlFactor(v); }},
        {ApConfigFile::PitchControlfactor, [this] { return static_cast<float>(ap_->apPitchControlfactor()); },
         [this](float v) { ap_->apPitchControlfactor(v); }},
        {ApConfigFile::ClimbPitchFactor, [this] { return static_cast<float>(ap_->apClimbPitchFactor()); },
         [this](float v) { ap_->apClimbPitchFactor(v); }},
        {ApConfigFile::PitchSensitivity, [this] { return static_cast<float>(ap_->apPitchSensitivityFix()); },
         [this](float v) { ap_->apPitchSensitivityFix(v); }},
        {ApConfigFile::VspeedSensitivity, [this] { return static_cast<float>(ap_->apVspeedSensitivityFix()); },
         [this](float v) { ap_->apVspeedSensitivityFix(v); }},
        {ApConfigFile::ThrottleControlFactor, [this] { return static_cast<float>(at_->apThrottleControlFactor()); },
         [this](float v) { at_->apThrottleControlFactor(v); }},
        {ApConfigFile::MaxBankCourseDeviation, [this] { return static_cast<float>(ap_->apMaxBankCourseDeviation()); },
         [this](float v) { ap_->apMaxBankCourseDeviation(v); }},
        {ApConfigFile::BankLimitLowAltitude, [this] { return static_cast<float>(ap_->apBankLimitLowAlt()); },
         [this](float v) { ap_->apBankLimitLowAlt(static_cast<int16_t>(v)); }},
        {ApConfigFile::BankLimitHighAltitude, [this] { return static_cast<float>(ap_->apBankLimitHighAlt()); },
         [this](float v) { ap_->apBankLimitHighAlt(static_cast<int16_t>(v)); }},
        {ApConfigFile::MaxTrackOffset, [this] { return static_cast<float>(ap_->apMaxTrackOffset()); },
         [this](float v) { ap_->apMaxTrackOffset(v); }},
        {ApConfigFile::N1ToThr0, [this] { return static_cast<float>(n1ToThr_[0]); },
         [this](float v) { n1ToThr_[0] = v; }},
        {ApConfigFile::N1ToThr1, [this] { return static_cast<float>(n1ToThr_[1]); },
         [this](float v) { n1ToThr_[1] = v; }},
        {ApConfigFile::N1ToThr2, [this] { return static_cast<float>(n1ToThr_[2]); },
         [this](float v) { n1ToThr_[2] = v; }},
        {ApConfigFile::PitchRateDamping, [this] { return static_cast<float>(ap_->apPitchRateDamping()); },
         [this](float v) { ap_->apPitchRateDamping(v); }},
        {ApConfigFile::RollTime, [this] { return static_cast<float>(ap_->apRollTime()); },
         [this](float v) { ap_->apRollTime(v); }},
        {ApConfigFile::ClimbN1, [this] { return static_cast<float>(climbN1_); }, [this](float v) { climbN1_ = v; }},
        {ApConfigFile::ThrottleRate, [this] { return static_cast<float>(at_->apThrottleRate()); },
         [this](float v) { at_->apThrottleRate(v); }},
        {ApConfigFile::PitchFineTrim, [this] { return static_cast<float>(ap_->apPitchFineTrim()); },
         [this](float v) { ap_->apPitchFineTrim(v); }},
        {ApConfigFile::RollTrimIntegral, [this] { return static_cast<float>(ap_->apRollTrimIntegral()); },
         [this](float v) { ap_->apRollTrimIntegral(v); }},
        {ApConfigFile::TurnRadiusFromBank, [this] { return static_cast<float>(turnRadiusFromBank_ ? 1.0f : 0.0f); },
         [this](float v) { turnRadiusFromBank_ = v > 0; }},
        {ApConfigFile::PitchFineIntegral, [this] { return static_cast<float>(ap_->apPitchFineIntegral()); },
         [this](float v) { ap_->apPitchFineIntegral(v); }},
        {ApConfigFile::LevelOffTime, [this] { return static_cast<float>(ap_->apLevelOffTime()); },
         [this](float v) { ap_->apLevelOffTime(v); }},
        {ApConfigFile::SpeedTrim, [this] { return static_cast<float>(ap_->apSpeedTrim()); },
         [this](float v) { ap_->apSpeedTrim(v); }},
        {ApConfigFile::SpeedPitchLead, [this] { return static_cast<float>(ap_->apSpeedPitchLead()); },
         [this](float v) { ap_->apSpeedPitchLead(v); }},
        {ApConfigFile::SpeedTrimBand, [this] { return static_cast<float>(ap_->apSpeedTrimBand()); },
         [this](float v) { ap_->apSpeedTrimBand(v); }},
        {ApConfigFile::ThrustTrim, [this] { return static_cast<float>(ap_->apThrustTrim()); },
         [this](float v) { ap_->apThrustTrim(v); }},
        {ApConfigFile::ThrottleAnswer, [this] { return static_cast<float>(at_->apThrottleAnswer()); },
         [this](float v) { at_->apThrottleAnswer(v); }},
        {ApConfigFile::CaptureRange, [this] { return static_cast<float>(captureRange_); },
         [this](float v) { captureRange_ = v; }},
        {ApConfigFile::CreepTrim, [this] { return static_cast<float>(ap_->apCreepTrim()); },
         [this](float v) { ap_->apCreepTrim(v); }},
        {ApConfigFile::BankTrim, [this] { return static_cast<float>(ap_->apBankTrim()); },
         [this](float v) { ap_->apBankTrim(v); }},
        {ApConfigFile::LnavTurnRate, [this] { return static_cast<float>(ap_->apLnavTurnRate()); },
         [this](float v) { ap_->apLnavTurnRate(v); }},
        {ApConfigFile::AltHoldFineTrim, [this] { return static_cast<float>(ap_->apAltHoldFineTrim()); },
         [this](float v) { ap_->apAltHoldFineTrim(v); }},
        {ApConfigFile::SpoolTime, [this] { return static_cast<float>(at_->apSpoolTime()); },
         [this](float v) { at_->apSpoolTime(v); }},
    };
    QStringList took;
    for (const Row& row : rows) {
        if (const auto& value = config.Value(row.key)) {
            row.set(static_cast<float>(*value));
            took << ApConfigFile::Name(row.key) + QLatin1Char('=') + QString::number(row.get());
        }
    }
    // The log names the tuning flown: the file, each key taken, and each
    // refused with the value flown in its place.
    Log(QStringLiteral("AFDS tuning: %1 %2: %3")
            .arg(file, changed ? QStringLiteral("changed") : QStringLiteral("read"),
                 took.isEmpty() ? QStringLiteral("no key of [ApConfig] taken")
                                : QStringLiteral("took ") + took.join(QStringLiteral(", "))));
    for (size_t e = 0; e < config.ErrorKeys().size(); ++e) {
        QStringList kept;
        for (const ApConfigFile::Key key : config.ErrorKeys()[e])
            for (const Row& row : rows)
                if (row.key == key)
                    kept << ApConfigFile::Name(key) + QLatin1Char('=') + QString::number(row.get());
        Log(QStringLiteral("AFDS tuning: %1; flown with %2")
                .arg(config.Errors().at(static_cast<qsizetype>(e)), kept.join(QStringLiteral(", "))));
    }
}

// The aircraft file read again now and then: a tuning changed while the
// server runs is flown from the next step, and the log says so. A read that
// finds no file (a share gone for a while) leaves the tuning flown.
void FlightGuidance::CheckTuning()
{
    if (auto tuning = share_.TakeTuning())
        TakeTuning(std::move(*tuning));
    if (!tuningRead_ || !links_.host.serverRunning() || share_.TuningPending() || --tuningCheckSteps_ > 0)
        return;
    tuningCheckSteps_ = kTuningCheckSteps;
    share_.StartTuning(FmsFolder());
}

void FlightGuidance::TakeTuning(ShareReads::StartupRead read)
{
    if (!read.config || (read.aircraft == tuningAircraft_ && read.acfDigest == tuningDigest_))
        return;
    tuningAircraft_ = read.aircraft;
    tuningDigest_ = read.acfDigest;
    ApplyApConfig(*read.config, read.acfFile, true);
    noPitchFigures_ = ap_->apPitchSensitivityFix() == 0;
    for (const QString& e : read.errors)
        Report(e);
}

// Column by column; a value its property cannot hold leaves that property.
void FlightGuidance::ApplyPerf(const ShareReads::PerfRow& perf)
{
    const std::pair<QLatin1String, std::function<void(double)>> columns[] = {
        {QLatin1String("ClimbN1"), [this](double v) { climbN1_ = CSng(v); }},
        {QLatin1String("MaxCruiseAlt"), [this](double v) { MaxCruiseAlt(CLng(v)); }},
        {QLatin1String("CruiseAlt"), [this](double v) { CruiseAlt(CLng(v)); }},
        {QLatin1String("FuelReserve"), [this](double v) { fuelReserve_ = CSng(v); }},
        {QLatin1String("TripFuel"), [this](double v) { tripFuel_ = CSng(v); }},
        {QLatin1String("ZeroFuelWeight"), [this](double v) { zeroFuelWeight_ = CSng(v); }},
        {QLatin1String("LandingWeight"), [this](double v) { landingWeight_ = CSng(v); }},
        {QLatin1String("TakeoffWeight"), [this](double v) { takeoffWeight_ = CSng(v); }},
        {QLatin1String("TakeoffN1"), [this](double v) { TakeoffN1(CSng(v)); }},
        {QLatin1String("FMCspeed"), [this](double v) { fmcSpeed_ = CInt(v); }},
        {QLatin1String("ClimbMach"), [this](double v) { climbMach_ = CSng(v); }},
        {QLatin1String("DescentMach"), [this](double v) { descentMach_ = CSng(v); }},
        {QLatin1String("VGD"), [this](double v) { takeoffSpeedVgd_ = CInt(v); }},
    };
    for (const auto& [column, v] : perf) {
        for (const auto& [name, apply] : columns) {
            if (column != name)
                continue;
            try {
                apply(v);
            } catch (const RuntimeError&) {
            }
            break;
        }
    }
}

// ---- Plans taken from the share -------------------------------------------------------------

void FlightGuidance::TakeShareResults()
{
    if (auto startup = share_.TakeStartup())
        ApplyStartup(std::move(*startup));
    if (auto plan = share_.TakePlan())
        TakePlan(std::move(*plan), std::exchange(planAtStart_, false));
}

void FlightGuidance::RequestPlan()
{
    if (share_.PlanPending())
        return;
    if (execFlightplan_ > 0)
        execFlightplan_ = 0;
    else if (!planWanted_ || --planRetrySteps_ > 0)
        return;
    planRetrySteps_ = kPlanRetrySteps;
    share_.StartPlan(FmsFolder(), links_.host.serverRunning());
}

// A plan that did not read leaves the route flown as it was: LNAV flies on
// along it, past the waypoint this server has sequenced (as the master's new
// route would have it), rather than back to the one just passed. The plan is
// read again until it reads. At the start, a master whose folder answers but
// holds no EXEC has executed no route: nothing is owed.
void FlightGuidance::KeepRoute(const ShareReads::PlanRead& plan, bool atStart)
{
    if (atStart && plan.execMissing && !plan.shareMissing) {
        planWanted_ = false;
        Log(QStringLiteral("AFDS: no executed route on the FMS master yet"));
        return;
    }
    planWanted_ = true;
    const int next = toIndex_ + 1;
    if (maxWaypointId_ > 0 && next <= maxWaypointId_ && next < static_cast<int>(execRoute_.size()) &&
        activeWpt_ == Wpt(next).Ident && activeWpt_ != Wpt(toIndex_).Ident) {
        fromIndex_ = toIndex_;
        toIndex_ = static_cast<int16_t>(next);
    }
    const QString fault = plan.errors.join(QLatin1Char('\n'));
    if (fault == planFault_)
        return;
    planFault_ = fault;
    for (const QString& e : plan.errors)
        Report(e);
    // The file's own fault stays on the status bar; what the guidance does
    // about it goes to the log.
    if (maxWaypointId_ > 0 && toIndex_ < static_cast<int>(execRoute_.size()))
        Log(QStringLiteral("AFDS: the executed route cannot be read: LNAV flies on along the route read "
                           "before, to %1, until the new one reads")
                .arg(Wpt(toIndex_).TrimmedIdent()));
    else
        Log(QStringLiteral("AFDS: the executed route cannot be read: it is read again every %1 s")
                .arg(kPlanRetrySteps * 4 / 10));
}

// A plan is taken whole or not at all: EXEC and PROF belong together, so
// when either did not read, the route and the profile flown so far both
// stay (KeepRoute).
void FlightGuidance::TakePlan(ShareReads::PlanRead plan, bool atStart)
{
    if (!plan.execRead || !plan.profRead) {
        KeepRoute(plan, atStart);
        return;
    }
    for (const QString& e : plan.errors)
        Report(e);
    planWanted_ = false;
    if (!planFault_.isEmpty()) {
        planFault_.clear();
        Log(QStringLiteral("AFDS: the executed route read again"));
    }
    // The file flown, read again (a retry), keeps the place on the route.
    const bool same = maxWaypointId_ > 0 && !plan.execText.isEmpty() && plan.execText == flownExecText_;
    // The master cleared its route (a new run, or the crew's): the route
    // flown so far ends here, and ACTIVE no longer names one of its waypoints.
    if (maxWaypointId_ > 0 && plan.exec.highest == 0) {
        Log(QStringLiteral("AFDS: the executed route is cleared by the FMS master"));
        activeWpt_.clear();
        share_.StartWrite(FmsFolder(), QStringLiteral("ACTIVE"), QString());
    }
    flownExecText_ = plan.execText;
    if (!same) {
        ++planSerial_;
        fromIndex_ = activeFpIndex_;
        toIndex_ = static_cast<int16_t>(activeFpIndex_ + 1);
    }
    maxWaypointId_ = plan.exec.highest;
    if (plan.exec.highest > 0)
        execRoute_ = std::move(plan.exec.records);
    profileCount_ = plan.prof.highest;
    if (plan.prof.highest > 0)
        profileRoute_ = std::move(plan.prof.records);
    if (links_.host.serverRunning()) {
        ApplyPerf(plan.perf);
        if (at_->apRpmHold() > 0)
            SetEngineN1TargetClimb();
    }
    if (maxWaypointId_ > 0 && toIndex_ < static_cast<int>(execRoute_.size())) {
        activeWpt_ = Wpt(toIndex_).Ident;
        share_.StartWrite(FmsFolder(), QStringLiteral("ACTIVE"), activeWpt_);
    }
}
