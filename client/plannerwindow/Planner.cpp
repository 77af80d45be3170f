#include "client/plannerwindow/Planner.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include "client/panel/IFmsLink.h"
#include "client/planning/PlannerHost.h"
#include "client/planning/RouteLegs.h"

Planner::Planner(clsCfg& cfg, clsTrip& trip, IPlanningContext& context, IPlannerHost& host, IFmsLink* fms,
                 QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      host_(host),
      fms_(fms),
      cfg_(cfg),
      trip_(trip),
      core_(cfg_, trip_, context, host)
{
    setObjectName(QStringLiteral("Planner"));
    setWindowTitle(QStringLiteral("Form1"));
    // 13335 x 3555 twips.
    resize(889, 237);
    QFont mono(QStringLiteral("Courier New"));
    mono.setPointSizeF(9.75);
    mono.setStyleHint(QFont::Monospace);
    planList_ = new QListWidget(this);
    planList_->setObjectName(QStringLiteral("PlanList"));
    planList_->setFont(mono);
    altList_ = new QListWidget(this);
    altList_->setObjectName(QStringLiteral("ALtList"));
    altList_->setFont(mono);
    altList_->hide();
    cmdClose_ = new QPushButton(QStringLiteral("Close"), this);
    command2_ = new QPushButton(QStringLiteral("CalcFP"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->hide();
    command1_ = new QPushButton(QStringLiteral("Load trip"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(planList_);
    layout->addLayout(buttons);
    connect(cmdClose_, &QPushButton::clicked, this, &Planner::cmdClose_Click);
    connect(command1_, &QPushButton::clicked, this, [this] { InitPlannerData(); });
    connect(command2_, &QPushButton::clicked, this, &Planner::Command2_Click);
    host_.RequestMapUpdate();
}

Planner::~Planner() = default;

void Planner::ConfigFms(int16_t& success) { core_.ConfigFms(success); }

void Planner::InitialiseFlightplan(int16_t& success)
{
    core_.InitialiseFlightplan(success);
    setWindowTitle(core_.Caption());
}

bool Planner::InitPlannerData()
{
    const bool ok = core_.InitPlannerData();
    setWindowTitle(core_.Caption());
    return ok;
}

void Planner::CalcFlightPlan(bool IsInitial)
{
    core_.CalcFlightPlan(IsInitial);
    ShowList();
}

void Planner::ShowList()
{
    const QStringList& lines = core_.PlanList();
    for (int i = planList_->count(); i < lines.size(); ++i)
        planList_->addItem(lines[i]);
}

void Planner::Command2_Click()
{
    CalcFlightPlan(false);
    if (fms_) {
        fms_->UpdateRwyObjects();
        fms_->UpdateTempDb();
    }
    const RouteRecord& start = RouteLegs().front();
    host_.SetMapCentre(start.Lat, start.Lon);
    host_.RequestMapUpdate();
}

void Planner::ShowImportedPlan()
{
    setWindowTitle(core_.Caption());  // the import loaded the planner data
    show();
    raise();
    Command2_Click();
    CalcFlightPlan(true);
}

void Planner::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar only hides: the list and the databases
    // stay for the rest of the run.
    event->ignore();
    cmdClose_Click();
}
