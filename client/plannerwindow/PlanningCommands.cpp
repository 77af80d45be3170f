#include "client/plannerwindow/PlanningCommands.h"
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cmath>
#include "client/panel/IFmsLink.h"
#include "client/plannerwindow/IPlanningCommandsHost.h"
#include "client/planning/FlightPlanner.h"
#include "client/planning/clsTrip.h"
#include "common/classic/RuntimeError.h"
#include "common/files/RegularFile.h"
#include "common/fmsfiles/FmsLineFile.h"
#include "common/ini/IniDocument.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"

namespace {

QString LocalShare(const QString& share, const QString& relative)
{
    const QString local = ProgramPaths::ToLocalPath(share + relative);
    return local.isEmpty() ? share + relative : local;
}

}  // namespace

const std::array<PlanningCommands::FmsType, 4>& PlanningCommands::FmsTypes()
{
    static const std::array<FmsType, 4> types{{
        {"737-300 22k", "737-300", "15304"},
        {"737-400 23.5K", "737-400", "17994"},
        {"737-700 24K", "737-700-24K", "10433"},
        {"737-700 20K", "737-700-20K", "10433"},
    }};
    return types;
}

int PlanningCommands::FmsTypeIndex(const QString& aircraft)
{
    for (std::size_t i = 0; i < FmsTypes().size(); ++i) {
        if (aircraft == QLatin1String(FmsTypes()[i].aircraft))
            return static_cast<int>(i);
    }
    return -1;
}

float PlanningCommands::DeratedClimbN1(float climbN1, float factor, float alt)
{
    if (factor == 1.0f)
        return climbN1;
    const float limit = factor == 0.97f ? 10000.0f : factor == 0.94f ? 5000.0f : 0.0f;
    if (alt < limit)
        return climbN1 * factor;
    if (alt < 15000)
        return climbN1 * (1 - (15000 - alt) / (15000 - limit) * (1 - factor));
    return climbN1;
}

PlanningCommands::PlanningCommands(FlightPlanner& planner, clsTrip& trip, IFmsLink& fms, IPlanningCommandsHost& host)
    : planner_(planner), trip_(trip), fms_(fms), host_(host)
{
}

bool PlanningCommands::ImportFsFlightplan(int kind)
{
    if (!host_.HasMaster()) {
        MsgBox(QStringLiteral("Impossible to load due to missing FMC machine"), MsgButtons::Ok);
        return false;
    }
    if (host_.NavModeFMS()) {
        MsgBox(QStringLiteral("You cannot load an FS flightplan when displaying the CDU"), MsgButtons::Ok);
        return false;
    }
    if (!planner_.InitPlannerData())
        return false;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path =
        Dialogs().OpenFile(QStringLiteral("select flightplan"), folder, {QStringLiteral("PLN (*.pln)")}, nullptr);
    if (path.isEmpty())
        return false;
    const bool read = kind == 0 ? planner_.ReadFS9Flightplan(path) : planner_.ReadFSXFlightplan(path);
    if (!read)
        return false;
    host_.ShowPlannerAndCalculate();
    return true;
}

bool PlanningCommands::FMSType_Click(int index)
{
    if (index < 0 || index >= static_cast<int>(FmsTypes().size()))
        return false;
    const FmsType& type = FmsTypes()[static_cast<std::size_t>(index)];
    if (host_.FMCShare().isEmpty()) {
        WriteLog(QStringLiteral("No FMS master: the FMS type is not stored"));
        return false;
    }
    const QString cfg = LocalShare(host_.FMCShare(), QStringLiteral("plan.cfg"));
    IniDocument doc;
    if (doc.Load(cfg) == IniDocument::LoadResult::Unreadable) {
        WriteLog(cfg + QStringLiteral(" could not be read; the FMS type stays"));
        return false;
    }
    doc.Set(QStringLiteral("Flight"), QStringLiteral("Aircraft"), QString::fromLatin1(type.aircraft));
    doc.Set(QStringLiteral("Flight"), QStringLiteral("Payload"), QString::fromLatin1(type.payload));
    if (!doc.Store(cfg)) {
        WriteLog(cfg + QStringLiteral(" could not be written; the FMS type stays"));
        return false;
    }
    int16_t success = 0;
    planner_.ConfigFms(success);
    host_.ReLoadAcft();
    return true;
}

void PlanningCommands::ReCalcFlightplanAndperfdata()
{
    host_.RequestMapUpdate();
    if (host_.IsMaster()) {
        if (host_.CurrentGAlt() > 200 && host_.ServerConnected()) {
            // Anyone with the share can write ACTIVE: only a waypoint ident
            // is taken; anything else is logged and the route stays.
            QString active;
            const QString item = FmsLineFile::ReadFirstItem(host_.ProgramFolder() + QStringLiteral("/FMS/ACTIVE"));
            if (!item.isEmpty()) {
                if (const auto ident = FmsLineFile::ParseIdent(item)) {
                    active = *ident;
                    refusedActive_.reset();
                } else if (refusedActive_ != item) {
                    refusedActive_ = item;
                    WriteLog(QStringLiteral("ACTIVE: no waypoint ident: ") + RegularFile::Excerpt(item));
                }
            }
            if (!active.isEmpty()) {
                host_.SetActiveWaypoint(active);
                if (fms_.IsExecuted() && host_.CurrentIAS() > 0) {
                    fms_.ReshuffleWpts(active);
                    fms_.SetCduPageForFlightPhase();
                }
            }
        }
        if (!fms_.IsExecuted()) {
            clsAcft& acft = trip_.Acft();
            try {
                acft.TakeoffN1 = acft.ReadABC(acft.name, QStringLiteral("tn1"), trip_.dep().RwElev, host_.CurrentOAT());
                acft.ClimbN1 =
                    acft.ReadABC(acft.name, QStringLiteral("cn1"),
                                 static_cast<int32_t>(std::rint(host_.CurrentAlt() / 100.0)), host_.CurrentTAT());
            } catch (const RuntimeError& e) {
                // Every 15 s: the log tells a lasting fault once.
                static QString told;
                if (told != e.Description()) {
                    told = e.Description();
                    WriteLog(QStringLiteral("N1 limits: ") + told);
                }
                if (host_.ServerConnected())
                    host_.SetPfdForFlightPhase();
                return;
            }
            if (host_.NavModeFMS()) {
                planner_.WriteN1Limits(DeratedClimbN1(acft.ClimbN1, fms_.DerateClimbPercentage(), host_.CurrentAlt()),
                                       acft.TakeoffN1 * fms_.DerateTakeoffPercentage());
            }
        }
    }
    if (host_.ServerConnected())
        host_.SetPfdForFlightPhase();
}
