#include "client/fms/FmsHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSqlDatabase>

#include "client/panel/IPanelHost.h"
#include "client/panel/frmPanel.h"
#include "client/planning/FlightPlanner.h"
#include "client/state/ClientGlobals.h"
#include "client/state/PanelState.h"
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"

// The panel window's values as the FMS reads them; zeros without a panel.
class FmsHost::PanelReader : public IFmsPanel {
public:
    PanelReader(std::function<frmPanel*()> panel, IPanelHost* host) : panel_(std::move(panel)), host_(host) {}
    frmPanel* Panel() const { return panel_ ? panel_() : nullptr; }

    QString FMCShare() const override
    {
        const frmPanel* p = Panel();
        if (!p || p->FMCShare().isEmpty())
            return {};
        QString local = ProgramPaths::ToLocalPath(p->FMCShare());
        if (!local.isEmpty() && !local.endsWith(QLatin1Char('/')))
            local += QLatin1Char('/');
        return local;
    }
    // The newest record's values, as the panel decoded them.
    float CurrentAlt() const override { return Panel() ? Panel()->State().CurrentAlt : 0; }
    float CurrentOAT() const override { return Panel() ? Panel()->State().CurrentOAT : 0; }
    float CurrentTAT() const { return Panel() ? Panel()->State().CurrentTAT : 0; }
    bool IsMaster() const override { return Panel() && Panel()->IsMaster(); }
    float FuelOnBoard() const override { return Panel() ? Panel()->FuelOnBoard() : 0; }
    float GrossWeight() const override { return Panel() ? Panel()->GrossWeight() : 0; }
    float GMT() const override { return Panel() ? Panel()->GMT() : 0; }
    int FlapIndex() const override { return Panel() ? Panel()->FlapIndex() : 0; }
    int SimClockSeconds() const override { return Globals().TimeSeconds; }
    void PressKey(int keyCode) override
    {
        // The key goes to the panel's own key handling, never to the desktop.
        if (frmPanel* p = Panel()) {
            const QString text = QString(QChar(keyCode));
            QCoreApplication::postEvent(p, new QKeyEvent(QEvent::KeyPress, keyCode, Qt::NoModifier, text));
            QCoreApplication::postEvent(p, new QKeyEvent(QEvent::KeyRelease, keyCode, Qt::NoModifier, text));
        }
    }
    void WriteMasterFile(const QString& name, const QString& value) override
    {
        if (host_)
            host_->WriteMasterFile(name, value);
    }

private:
    std::function<frmPanel*()> panel_;
    IPanelHost* host_;
};

// What the planning classes read of the panel and of the FMS.
class FmsHost::PlanningReader : public IPlanningContext {
public:
    PlanningReader(PanelReader& panel, std::function<clsFMS*()> fms) : panel_(panel), fms_(std::move(fms)) {}

    QString FMCShare() const override { return panel_.FMCShare(); }
    bool IsMaster() const override { return panel_.IsMaster(); }
    float CurrentOAT() const override { return panel_.CurrentOAT(); }
    float CurrentTAT() const override { return panel_.CurrentTAT(); }
    float CurrentAlt() const override { return panel_.CurrentAlt(); }
    float CurrentBaro() const override { return panel_.Panel() ? panel_.Panel()->CurrentBaro() : 0; }
    Pounds GrossWeight() const override { return Pounds{panel_.GrossWeight()}; }
    int16_t FlapIndex() const override { return static_cast<int16_t>(panel_.FlapIndex()); }
    QString ActiveWaypoint() const override { return panel_.Panel() ? panel_.Panel()->ActiveWaypoint() : QString(); }
    double MapLat() const override { return panel_.Panel() ? panel_.Panel()->MapLat() : 0; }
    double MapLon() const override { return panel_.Panel() ? panel_.Panel()->MapLon() : 0; }
    const FlapDetentArray& FlapDetents() const override { return Globals().FlapDetentTable; }
    int PhaseOfFlight() const override { return Fms() ? Fms()->PhaseOfFlightEnum() : 0; }
    bool FromPointPassed() const override { return Fms() && Fms()->FromPointPassed(); }
    int DerateTakeoff() const override { return Fms() ? Fms()->DerateTakeoff() : 1; }
    void SetDerateTakeoff(int rating) override
    {
        if (Fms())
            Fms()->SetDerateTakeoff(rating);
    }
    int DerateClimb() const override { return Fms() ? Fms()->DerateClimb() : 1; }
    void SetDerateClimb(int rating) override
    {
        if (Fms())
            Fms()->SetDerateClimb(rating);
    }
    float DxToActiveWaypoint() const override { return Fms() ? Fms()->DxToActiveWaypoint() : 0; }
    bool IndexBeyondTC(const QString& waypoint) const override { return Fms() ? Fms()->IndexBeyondTC(waypoint) : true; }

private:
    clsFMS* Fms() const { return fms_ ? fms_() : nullptr; }
    PanelReader& panel_;
    std::function<clsFMS*()> fms_;
};

FmsHost::FmsHost(std::function<frmPanel*()> panel, IPanelHost* host, const QString& version)
    : panel_(panel), host_(host)
{
    panelValues_ = std::make_unique<PanelReader>(panel, host);
    planning_ = std::make_unique<PlanningReader>(*panelValues_, [this] { return fms_.get(); });
    cfg_ = std::make_unique<clsCfg>(planning_.get());
    trip_ = std::make_unique<clsTrip>(cfg_.get(), planning_.get());
    FmsServices services;
    services.cfg = cfg_.get();
    services.trip = trip_.get();
    services.planning = planning_.get();
    services.panel = panelValues_.get();
    services.programFolder = ProgramPaths::ProgramFolder() + QLatin1Char('/');
    const QStringList numbers = version.split(QLatin1Char('.'));
    services.versionMajor = numbers.value(0).toInt();
    services.versionMinor = numbers.value(1).toInt();
    services.versionRevision = numbers.value(2).toInt();
    services.report = [this](const QString& text) {
        WriteLog(text);
        if (host_)
            host_->SetStatusText(2, text);
    };
    services.configure = [this](bool reload) { Configure(reload); };
    fms_ = std::make_unique<clsFMS>(std::move(services));
    const QString tag = QString::number(reinterpret_cast<quintptr>(this), 16);
    navConnection_ = QStringLiteral("fms_nav_") + tag;
    tempConnection_ = QStringLiteral("fms_temp_") + tag;
}

FmsHost::~FmsHost()
{
    fms_.reset();
    for (const QString& c : {navConnection_, tempConnection_}) {
        {
            QSqlDatabase db = QSqlDatabase::database(c, false);
            if (db.isValid())
                db.close();
        }
        if (QSqlDatabase::contains(c))
            QSqlDatabase::removeDatabase(c);
    }
}

void FmsHost::UsePlanner(FlightPlanner* planner)
{
    FmsServices& services = fms_->Services();
    if (planner_ && planner_ != planner)
        planner_->DatabasesChanged = nullptr;
    planner_ = planner;
    if (!planner) {
        services.configure = [this](bool reload) { Configure(reload); };
        services.calcFlightPlan = nullptr;
        services.publishTempDb = nullptr;
        services.navDb = QSqlDatabase();
        services.tempDb = QSqlDatabase();
        return;
    }
    services.configure = [this](bool) { ConfigureThroughPlanner(); };
    // Every set-up of the planner (the plan import's too) replaces the
    // databases; the FMS follows.
    planner->DatabasesChanged = [this](bool opened) { AdoptPlannerDatabases(opened); };
    AdoptPlannerDatabases(planner->TempDb() != nullptr);
    services.calcFlightPlan = [planner](bool activated) { planner->CalcFlightPlan(activated); };
    services.publishTempDb = [planner] {
        QString error;
        if (ExchangeDb* temp = planner->TempDb(); temp && !temp->Publish(&error))
            WriteLog(QStringLiteral("FMS: temp.mdb not published: ") + error);
    };
}

void FmsHost::ReopenNavDb()
{
    if (planner_) {
        planner_->ReopenNavDb();
        return;
    }
    QSqlDatabase& nav = fms_->Services().navDb;
    if (!nav.isOpen())
        return;
    nav.close();
    if (!nav.open())
        WriteLog(QStringLiteral("FMS: cannot open ") + nav.databaseName());
}

void FmsHost::SetRecalc(std::function<void()> recalc) { fms_->Services().recalc = std::move(recalc); }

void FmsHost::AdoptPlannerDatabases(bool opened)
{
    FmsServices& services = fms_->Services();
    services.navDb = QSqlDatabase();
    services.tempDb = QSqlDatabase();
    if (!opened || !planner_)
        return;
    services.navDb = planner_->NavDb();
    if (ExchangeDb* temp = planner_->TempDb())
        services.tempDb = temp->Database();
}

void FmsHost::ConfigureThroughPlanner()
{
    int16_t success = 0;
    planner_->ConfigFms(success);
    planner_->InitialiseFlightplan(success);
    if (success != 2)
        WriteLog(QStringLiteral("FMS: the planner set-up did not complete"));
}

void FmsHost::Configure(bool reload)
{
    Q_UNUSED(reload);
    const QString share = panelValues_->FMCShare();
    if (share.isEmpty())
        return;
    const QString cfgFile = share + QStringLiteral("plan.cfg");
    for (const char* section : {"General", "Company", "Flight", "Units", "Position"})
        cfg_->ReadCfgSection(cfgFile, QLatin1String(section));

    auto open = [](const QString& connection, const QString& path) {
        QSqlDatabase db = QSqlDatabase::contains(connection)
                              ? QSqlDatabase::database(connection, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        if (db.isOpen())
            db.close();
        db.setDatabaseName(path);
        if (QFileInfo::exists(path) && db.open())
            return db;
        WriteLog(QStringLiteral("FMS: cannot open ") + path);
        return db;
    };
    FmsServices& services = fms_->Services();
    services.navDb = open(navConnection_, ProgramPaths::InProgramFolder(QStringLiteral("FMS/db/zentavo.mdb")));
    services.tempDb = open(tempConnection_, ProgramPaths::InProgramFolder(QStringLiteral("FMS/db/temp.mdb")));

    const QStringList plans =
        QDir(share + QStringLiteral("plan")).entryList({QStringLiteral("*.trp")}, QDir::Files, QDir::Name);
    int i = 0;
    for (const QString& plan : plans)
        fms_->SetFlightplanFiles(++i, QFileInfo(plan).completeBaseName());
    try {
        trip_->Init(cfg_->CfgTrip);
    } catch (const RuntimeError& e) {
        WriteLog(QStringLiteral("FMS: trip ") + cfg_->CfgTrip + QStringLiteral(": ") + e.Description());
    }
}
