// The client's FMS as the shell holds it (FmsHost) on a copy of the sample
// FMS folder, with a panel window that is never built: what the FMS reads of
// the panel's decoded record, and the planner working behind the panel's
// planning link on the real FMS.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "client/fms/FmsHost.h"
#include "client/panel/PanelTestHost.h"
#include "client/panel/frmPanel.h"
#include "client/plannerwindow/PanelPlanningLink.h"
#include "client/plannerwindow/Planner.h"
#include "client/planning/RouteLegs.h"
#include "client/state/ClientGlobals.h"
#include "client/state/PanelState.h"
#include "common/keys/KeyTable.h"
#include "common/navdb/AiracImport.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/shares/Shares.h"
#include "support/TestSupport.h"
#include "tridomo/model/TridomoModel.h"

namespace {

// The panel's host with a key table: F1 is INIT REF, F2 the third left
// line-select key; other keys type into the CDU page on screen.
class KeyHost : public PanelTestHost {
public:
    KeyHost()
    {
        const auto row = [this](double command, double key) {
            keys.AddRow(KeyRow{Variant::FromDouble(command), Variant::FromDouble(key),
                               Variant::FromText(QStringLiteral("command")), Variant::FromText(QString())});
        };
        row(2114, 1112);
        row(2503, 1113);
    }
    const KeyTable* KeyAssignments() const override { return &keys; }
    KeyTable keys;
};

class FmsHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CopyTree(DataPath(QStringLiteral("Vantrel/FMS")), home.File("FMS"));
        ASSERT_TRUE(AiracImport(home.File("FMS/db/zentavo.mdb")).Run(FixturePath(QStringLiteral("airac"))).Ok);
        MakeExchangeDatabase(home.File("FMS/db/temp.mdb"));
        ProgramPaths::SetProgramFolder(home.Path());
        Shares::SetShareRoot(home.File("net"));
        QString error;
        ASSERT_TRUE(Shares::Publish(QStringLiteral("MASTERPC"), QStringLiteral("Vantrel"), home.Path(), &error))
            << error.toStdString();
        Globals() = ClientGlobals{};
        Globals().KeyCommandsOn = 1;
        RouteLegs().assign(1, RouteRecord{});
        TripWaypointList().assign(1, TripWaypoint{});
        panel = std::make_unique<frmPanel>(&host);
        fmsHost =
            std::make_unique<FmsHost>([this] { return panel.get(); }, &host, QString::fromLatin1(kProgramVersion));
        panel->SetFmsLink(&Fms());
        panel->SetFMC(QStringLiteral("MASTERPC"));
        panel->SetHasMaster(true);
        panel->SetIsMaster(true);
        display.SetCaptions(40);
    }
    void TearDown() override
    {
        if (panel)
            panel->SetFmsLink(nullptr);
        fmsHost.reset();
        panel.reset();
        RouteLegs().assign(1, RouteRecord{});
        TripWaypointList().assign(1, TripWaypoint{});
    }

    static void MakeExchangeDatabase(const QString& path)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fmshost_temp"));
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            for (const QString& s : SqlStatements(DataPath(QStringLiteral("Vantrel/FMS/db/empty.sql"))))
                ASSERT_TRUE(QSqlQuery(db).exec(s));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fmshost_temp"));
    }

    clsFMS& Fms() { return fmsHost->Fms(); }
    // The FMS on its own set-up, drawing on the bare display.
    void StartFms()
    {
        fmsHost->Configure(false);
        Fms().SetCduDisplayModel(&display);
        Fms().Initialise(true);
    }

    QString Caption(int id)
    {
        display.SetCaptionID(static_cast<int16_t>(id));
        return display.Caption();
    }

    TempFolder home;
    KeyHost host;
    ScopedScriptedDialogs dialogs;
    TridomoModel display;
    std::unique_ptr<frmPanel> panel;
    std::unique_ptr<FmsHost> fmsHost;
};

// IDENT shows the version the shell gives the host; the build's "major.minor"
// shows its revision as 0.
TEST_F(FmsHostTest, IdentShowsTheVersionTheHostIsGiven)
{
    const struct {
        const char* version;
        const char* shown;
    } cases[] = {{"8.4.2", "KORDEX 8.4.2"}, {"9.3", "KORDEX 9.3.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        panel->SetFmsLink(nullptr);
        fmsHost.reset();
        fmsHost = std::make_unique<FmsHost>([this] { return panel.get(); }, &host, QString::fromLatin1(c.version));
        panel->SetFmsLink(&Fms());
        StartFms();
        EXPECT_EQ(Fms().Page(QStringLiteral("Ident")).LSK(4), QString::fromLatin1(c.shown));
    }
}

// N1 LIMIT shows the record's outside air temperature; CLB and DES take the
// speed segment for the record's altitude against the transition altitude.
TEST_F(FmsHostTest, PagesReadAltitudeAndTemperatureOfTheNewestRecord)
{
    StartFms();
    PanelState& state = panel->State();
    state.CurrentOAT = -23;
    state.CurrentTAT = -4;
    Fms().TypeSpecificCduCommands(124);
    ASSERT_EQ(Fms().CduActiveName(), "N1Limit");
    EXPECT_EQ(Fms().CduActive->LSK(1), "----/-23");

    const clsAcft& acft = fmsHost->Trip().Acft();
    ASSERT_NE(acft.ClimbIasHighSegment, acft.ClimbIasLowSegment);
    ASSERT_NE(acft.DescentIasHighSegment, acft.DescentIasLowSegment);
    const int32_t transition = fmsHost->Trip().TransAltitude;
    ASSERT_GT(transition, 0);
    const struct {
        float alt;
        int16_t climb, descent;
    } cases[] = {
        {static_cast<float>(transition) + 5000, acft.ClimbIasHighSegment, acft.DescentIasHighSegment},
        {static_cast<float>(transition), acft.ClimbIasHighSegment, acft.DescentIasHighSegment},
        {static_cast<float>(transition) - 1, acft.ClimbIasLowSegment, acft.DescentIasLowSegment},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alt);
        state.CurrentAlt = c.alt;
        Fms().TypeSpecificCduCommands(116);  // CLB
        ASSERT_EQ(Fms().CduActiveName(), "Clb");
        EXPECT_TRUE(Fms().CduActive->LSK(2).startsWith(QString::number(c.climb) + QLatin1Char('/')))
            << Fms().CduActive->LSK(2).toStdString();
        Fms().TypeSpecificCduCommands(118);  // DES
        ASSERT_EQ(Fms().CduActiveName(), "Des");
        EXPECT_TRUE(Fms().CduActive->LSK(2).endsWith(QLatin1Char('/') + QString::number(c.descent)))
            << Fms().CduActive->LSK(2).toStdString();
    }
}

// Before a performance init the climb, cruise and descent pages show
// dashes (and the cruise level boxes) for what the FMS does not know yet,
// never a 0 that reads as a figure.
TEST_F(FmsHostTest, ClimbCruiseAndDescentShowDashesBeforeAPerformanceInit)
{
    StartFms();
    ASSERT_FALSE(Fms().IsPerfInitComplete());
    const struct {
        int key;
        const char* page;
        bool left;
        int row;
        const char* shown;
    } cases[] = {
        {116, "Clb", false, 2, "----z/---"}, {117, "Crz", true, 2, "---"},        {117, "Crz", true, 4, "--.-"},
        {117, "Crz", false, 2, "----z/---"}, {118, "Des", false, 2, "----z/---"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Fms().TypeSpecificCduCommands(c.key);
        ASSERT_EQ(Fms().CduActiveName(), c.page);
        EXPECT_EQ(c.left ? Fms().CduActive->LSK(c.row) : Fms().CduActive->RSK(c.row), c.shown) << c.row;
    }
    Fms().TypeSpecificCduCommands(116);
    EXPECT_TRUE(Fms().CduActive->LSK(2).endsWith("/---")) << Fms().CduActive->LSK(2).toStdString();
    Fms().TypeSpecificCduCommands(118);
    EXPECT_TRUE(Fms().CduActive->LSK(2).startsWith("---/")) << Fms().CduActive->LSK(2).toStdString();
}

// The shell's arrangement: the planner behind the panel's planning link on
// the real FMS. The set-up's file lists reach the FMS, and the planner sees
// the FMS's flight phase: in flight the route starts at the present position.
TEST_F(FmsHostTest, ThePlannerSeesTheFmsThroughThePlanningLink)
{
    home.Write("FMS/ND_COPILOT", "0");
    home.Write("FMS/ND_PC2", "0");
    ASSERT_TRUE(QFile::copy(home.File("FMS/plan/Default.trp"), home.File("FMS/plan/EHAMEGLL001.trp")));
    ASSERT_TRUE(QFile::copy(home.File("FMS/plan/Default.trp"), home.File("FMS/plan/EHAMEGLL002.trp")));

    PanelPlanningLink link(panel.get(), &Fms());
    link.hooks.requireFile = [](const QString& path) { return QFileInfo::exists(path); };
    Planner planner(fmsHost->Cfg(), fmsHost->Trip(), link, link, &Fms());
    fmsHost->UsePlanner(&planner.Core());
    struct Detach {
        FmsHost* host;
        ~Detach() { host->UsePlanner(nullptr); }
    } detach{fmsHost.get()};

    Fms().ConfigFms(false);
    ASSERT_TRUE(Fms().Services().navDb.isOpen());
    EXPECT_EQ(Fms().StatusFiles(0), "ND_COPILOT");
    EXPECT_EQ(Fms().StatusFiles(1), "ND_PC2");
    EXPECT_EQ(Fms().CountFlightplanFiles(), 3);  // Default keeps its place, not written
    EXPECT_EQ(Fms().FlightplanFiles(1), "");
    EXPECT_EQ(Fms().FlightplanFiles(2), "EHAMEGLL001");
    EXPECT_EQ(Fms().FlightplanFiles(3), "EHAMEGLL002");

    // On the ground the route starts at the departure runway, in flight at
    // the present position.
    const struct {
        int phase;
        bool runway;
    } phases[] = {{clsFMS::PREFLIGHT, true}, {clsFMS::CRUISE, false}, {clsFMS::DESCENT, false}};
    for (const auto& p : phases) {
        SCOPED_TRACE(p.phase);
        Fms().SetRecordPhase(p.phase, 0, 0);
        EXPECT_EQ(link.PhaseOfFlight(), p.phase);
        TripWaypoint user;
        user.ID = QStringLiteral("USER1");
        user.Type = QStringLiteral("CUS");
        user.Via = QStringLiteral("DIRECT");
        user.Lat = 51.0f;
        user.Lon = 3.5f;
        TripWaypointList().assign(1, TripWaypoint{});
        TripWaypointList().push_back(user);
        RouteLegs()[0].SetIdent(QStringLiteral("PPOS"));
        RouteLegs()[0].Type = QStringLiteral("WPT");
        planner.Core().CalcFlightPlan(false);
        ASSERT_GE(RouteLegs().size(), 3u);
        EXPECT_EQ(RouteLegs()[1].Ident.trimmed(), "USER1");
        EXPECT_EQ(RouteLegs()[0].Type == QLatin1String("RWY    "), p.runway) << RouteLegs()[0].Type.toStdString();
    }

    // An AIRAC update puts a new database in place: the FMS follows the
    // planner onto the new file.
    const auto navaids = [this] {
        QSqlQuery q(Fms().Services().navDb);
        return q.exec(QStringLiteral("SELECT count(*) FROM Navaids")) && q.next() ? q.value(0).toInt() : -1;
    };
    const int before = navaids();
    const QString nav = home.File("FMS/db/zentavo.mdb");
    ASSERT_TRUE(AiracImport(nav + QStringLiteral(".new")).Run(DataPath(QStringLiteral("Kordex/Data"))).Ok);
    ASSERT_TRUE(QFile::remove(nav));
    ASSERT_TRUE(QFile::rename(nav + QStringLiteral(".new"), nav));
    EXPECT_EQ(navaids(), before);
    fmsHost->ReopenNavDb();
    EXPECT_EQ(navaids(), 9);  // the sample cycle's
    EXPECT_NE(before, 9);
    EXPECT_EQ(Fms().Services().navDb.connectionName(), planner.Core().NavDb().connectionName());
    EXPECT_TRUE(Fms().Services().tempDb.isOpen());
}

// Keys pressed on the panel window work the CDU pages: a function key and a
// line-select key from the key table, letters and digits into the scratchpad.
TEST_F(FmsHostTest, KeysOnThePanelWindowWorkTheCdu)
{
    StartFms();
    panel->show();
    QApplication::setActiveWindow(panel.get());
    ASSERT_TRUE(Fms().CduPageUp());
    EXPECT_EQ(Caption(0), "MENU");

    QTest::keyClick(panel.get(), Qt::Key_F1);
    EXPECT_EQ(Caption(0), "INIT/REF INDEX");
    QTest::keyClick(panel.get(), Qt::Key_F2);  // <PERF
    EXPECT_EQ(Caption(0), "PERF INIT");
    // Digits come from the keypad.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F, Qt::NoModifier},
                                                              {Qt::Key_L, Qt::NoModifier},
                                                              {Qt::Key_3, Qt::KeypadModifier},
                                                              {Qt::Key_3, Qt::KeypadModifier},
                                                              {Qt::Key_0, Qt::KeypadModifier}};
    for (const auto& [key, modifiers] : keys) {
        QTest::keyClick(panel.get(), key, modifiers);
        QTest::qWait(60);  // a key repeated at once counts as held
    }
    EXPECT_EQ(Fms().Sp(1), "FL330");
    EXPECT_EQ(Caption(2), "FL330");
    panel->Unload();
}

}  // namespace
