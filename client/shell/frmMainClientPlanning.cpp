// Flightplan menu: the simulator plan imports, the FMS aircraft type and the
// periodic recalculation of the active waypoint and the N1 limits.
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include "client/fms/FmsHost.h"
#include "client/fms/clsFMS.h"
#include "client/panel/IFmsLink.h"
#include "client/panel/frmPanel.h"
#include "client/plannerwindow/PanelPlanningLink.h"
#include "client/plannerwindow/PfdPlannerLink.h"
#include "client/plannerwindow/Planner.h"
#include "client/plannerwindow/PlanningCommands.h"
#include "client/shell/frmMainClient.h"
#include "client/shell/modClient.h"
#include "client/state/PanelState.h"

void frmMainClient::BuildFlightplanMenu(QMenu* flightplan)
{
    connect(flightplan->addAction(QStringLiteral("Import FS200&4")), &QAction::triggered, this,
            [this] { ImportFsFlightplan(0); });
    connect(flightplan->addAction(QStringLiteral("Import FS&X")), &QAction::triggered, this,
            [this] { ImportFsFlightplan(1); });
    connect(flightplan->addAction(QStringLiteral("&Update AIRAC")), &QAction::triggered, this,
            &frmMainClient::UpdateAirac);
    QMenu* types = flightplan->addMenu(QStringLiteral("FMS Type..."));
    types->setObjectName(QStringLiteral("FMSType"));
    for (int i = 0; i < static_cast<int>(fmsTypeActions_.size()); ++i) {
        QAction* action =
            types->addAction(QString::fromLatin1(PlanningCommands::FmsTypes()[static_cast<std::size_t>(i)].caption));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, i] { FMSType_Click(i); });
        fmsTypeActions_[static_cast<std::size_t>(i)] = action;
    }
}

void frmMainClient::CheckFmsType(int item)
{
    for (int i = 0; i < static_cast<int>(fmsTypeActions_.size()); ++i) {
        if (fmsTypeActions_[static_cast<std::size_t>(i)])
            fmsTypeActions_[static_cast<std::size_t>(i)]->setChecked(i == item);
    }
}

PanelPlanningLink& frmMainClient::PlanningLink()
{
    if (!planningLink_) {
        planningLink_ = std::make_unique<PanelPlanningLink>(Panel(), &Fms());
        PanelPlanningLink::Hooks& hooks = planningLink_->hooks;
        // The newest record's values, as the panel decoded them.
        const auto value = [this](float PanelState::*member) {
            return [this, member] { return Panel() ? Panel()->State().*member : 0.0f; };
        };
        hooks.currentAlt = value(&PanelState::CurrentAlt);
        hooks.currentBaro = value(&PanelState::AltitudeSet);
        hooks.currentIAS = value(&PanelState::CurrentIAS);
        hooks.currentVS = value(&PanelState::CurrentVS);
        hooks.currentOAT = value(&PanelState::CurrentOAT);
        hooks.currentTAT = value(&PanelState::CurrentTAT);
        hooks.currentGAlt = [this] { return Panel() ? static_cast<float>(Panel()->State().CurrentGAlt) : 0.0f; };
        hooks.currentTAS = [this] { return Panel() ? static_cast<float>(Panel()->State().CurrentTAS) : 0.0f; };
        hooks.serverConnected = [this] { return link_.ServerConnected(); };
        hooks.reloadAcft = [this] { ReLoadAcft(); };
        hooks.status = [this](const QString& text) { SetStatusText(2, text); };
        hooks.requireFile = [this](const QString& path) {
            if (QFileInfo::exists(path))
                return true;
            // On a second cockpit PC the planner's files lie on the FMS
            // master, and another PC's missing file never ends this program:
            // it is told and the planning waits for it. A missing file of
            // this PC's own ends it.
            if (Panel() && !Panel()->IsMaster()) {
                SetStatusText(2, "File error: " + path + " not found");
                return false;
            }
            modClient::RequireFile(path);
            return QFileInfo::exists(path);
        };
        hooks.showPlannerAndCalculate = [this] { PlannerWindow().ShowImportedPlan(); };
        hooks.setPfdForFlightPhase = [this] {
            if (!Panel())
                return;
            if (!pfdPlanner_)
                pfdPlanner_ = std::make_unique<PfdPlannerLink>(PlannerWindow().Trip(), [this] { return Panel(); });
            Panel()->SetPfdPlanner(pfdPlanner_.get());
            Panel()->SetPfdForFlightPhase();
        };
    }
    planningLink_->SetPanelWindow(Panel());
    return *planningLink_;
}

Planner& frmMainClient::PlannerWindow()
{
    if (!plannerWindow_) {
        PanelPlanningLink& link = PlanningLink();
        clsFMS& fms = Fms();
        plannerWindow_ = new Planner(fmsHost_->Cfg(), fmsHost_->Trip(), link, link, &fms, this);
        plannerWindow_->hide();
    }
    return *plannerWindow_;
}

PlanningCommands& frmMainClient::Commands()
{
    Planner& planner = PlannerWindow();
    if (!planningCommands_) {
        planningCommands_ = std::make_unique<PlanningCommands>(planner.Core(), planner.Trip(), Fms(), PlanningLink());
    }
    PlanningLink();  // follows a rebuilt panel
    return *planningCommands_;
}

void frmMainClient::ImportFsFlightplan(int kind) { Commands().ImportFsFlightplan(kind); }

void frmMainClient::FMSType_Click(int index)
{
    CheckFmsType(index);
    if (Commands().FMSType_Click(index))
        CheckFmsType(index);  // the rebuilt panel marks by its FMS's aircraft
}

void frmMainClient::ReCalcFlightplanAndperfdata() { Commands().ReCalcFlightplanAndperfdata(); }
