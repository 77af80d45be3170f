#include "PlannerFixture.h"
#include "client/panel/IFmsLink.h"
#include "client/plannerwindow/IPlanningCommandsHost.h"
#include "client/plannerwindow/PlanningCommands.h"
#include "common/ini/IniDocument.h"

namespace {

struct FakeHost : IPlanningCommandsHost {
    bool hasMaster = true, isMaster = true, navModeFms = false, connected = true;
    float gAlt = 0, ias = 0, alt = 0, oat = 15, tat = 15;
    QString programFolder, share;
    QString active = QStringLiteral("unset");
    int mapUpdates = 0, pfd = 0, shown = 0, reloads = 0;

    bool HasMaster() const override { return hasMaster; }
    bool IsMaster() const override { return isMaster; }
    bool NavModeFMS() const override { return navModeFms; }
    bool ServerConnected() const override { return connected; }
    float CurrentGAlt() const override { return gAlt; }
    float CurrentIAS() const override { return ias; }
    float CurrentAlt() const override { return alt; }
    float CurrentOAT() const override { return oat; }
    float CurrentTAT() const override { return tat; }
    void SetActiveWaypoint(const QString& ident) override { active = ident; }
    void RequestMapUpdate() override { ++mapUpdates; }
    void SetPfdForFlightPhase() override { ++pfd; }
    QString ProgramFolder() const override { return programFolder; }
    QString FMCShare() const override { return share; }
    void ShowPlannerAndCalculate() override { ++shown; }
    void ReLoadAcft() override { ++reloads; }
};

struct FakeFms : NoFms {
    bool executed = false;
    float climbFactor = 1.0f, takeoffFactor = 1.0f;
    QStringList reshuffled;
    int pages = 0;
    bool IsExecuted() const override { return executed; }
    float DerateClimbPercentage() const override { return climbFactor; }
    float DerateTakeoffPercentage() const override { return takeoffFactor; }
    bool ReshuffleWpts(const QString& waypoint) override
    {
        reshuffled.append(waypoint);
        return true;
    }
    void SetCduPageForFlightPhase() override { ++pages; }
};

class PlanningCommandsTest : public PlannerTest::FlightPlannerTest {
protected:
    void SetUp() override
    {
        FlightPlannerTest::SetUp();
        fake_.programFolder = share_.folder.Path();
        fake_.share = share_.context.share;
    }
    PlanningCommands& Commands()
    {
        if (!commands_)
            commands_ = std::make_unique<PlanningCommands>(Planner(), trip_, fms_, fake_);
        return *commands_;
    }
    FakeHost fake_;
    FakeFms fms_;
    std::unique_ptr<PlanningCommands> commands_;
};

}  // namespace

TEST(PlanningCommandsRulesTest, ClimbDerateWashesOutToFifteenThousandFeet)
{
    struct Case {
        float factor, alt, expected;
    } cases[] = {
        {1.0f, 3000, 90},   {0.97f, 8000, 90 * 0.97f}, {0.97f, 12500, 90 * 0.985f}, {0.97f, 15000, 90},
        {0.97f, 30000, 90}, {0.94f, 4000, 90 * 0.94f}, {0.94f, 10000, 90 * 0.97f},  {0.5f, 7500, 90 * 0.75f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PlanningCommands::DeratedClimbN1(90, c.factor, c.alt), c.expected, 1e-3)
            << c.factor << " " << c.alt;
    EXPECT_EQ(PlanningCommands::FmsTypeIndex(QStringLiteral("737-700-24K")), 2);
    EXPECT_EQ(PlanningCommands::FmsTypeIndex(QStringLiteral("747")), -1);
}

TEST_F(PlanningCommandsTest, ImportRefusesWithoutMasterOrWithTheCdu)
{
    fake_.hasMaster = false;
    EXPECT_FALSE(Commands().ImportFsFlightplan(1));
    fake_.hasMaster = true;
    fake_.navModeFms = true;
    EXPECT_FALSE(Commands().ImportFsFlightplan(0));
    ASSERT_EQ(dialogs_->messages.size(), 2u);
    EXPECT_EQ(dialogs_->messages[0].text, "Impossible to load due to missing FMC machine");
    EXPECT_EQ(dialogs_->messages[1].text, "You cannot load an FS flightplan when displaying the CDU");
    EXPECT_TRUE(dialogs_->lastFileFilters.isEmpty());  // no file asked for
    EXPECT_EQ(fake_.shown, 0);
    EXPECT_EQ(planner_->Caption(), "Form1");  // no planner set-up either
}

// End to end on the sample program folder: the scripted file dialog hands
// the FSX plan, the planner lists it, writes plan.txt, and the published
// exchange database holds the whole plan and one performance row.
TEST_F(PlanningCommandsTest, FsxImportReachesThePublishedExchangeDatabase)
{
    dialogs_->fileAnswers.push_back(QString());
    EXPECT_FALSE(Commands().ImportFsFlightplan(1));  // cancelled
    EXPECT_EQ(dialogs_->lastFileFilters, QStringList({"PLN (*.pln)"}));

    dialogs_->fileAnswers.push_back(DataPath(QStringLiteral("Vantrel/FMS/EHAM-EHGG.pln")));
    ASSERT_TRUE(Commands().ImportFsFlightplan(1));
    EXPECT_EQ(fake_.shown, 1);
    EXPECT_EQ(trip_.name, "EHAMEHGG");
    // What the window's CalcFP and an activated route then run.
    Planner().CalcFlightPlan(false);
    Planner().CalcFlightPlan(true);
    EXPECT_TRUE(host_.reports.isEmpty()) << host_.reports.join('\n').toStdString();
    ASSERT_FALSE(Planner().PlanList().isEmpty());
    EXPECT_TRUE(share_.folder.Read(QStringLiteral("FMS/plan/plan.txt")).startsWith("From:   EHAM "));

    // A snapshot of the published file, as a reader on another PC takes it.
    const QString snapshot = share_.folder.File(QStringLiteral("snapshot.mdb"));
    ASSERT_TRUE(QFile::copy(Temp(), snapshot));
    const QStringList rows = PlannerTest::Rows(snapshot,
                                               "SELECT trim(id), Type, Color, Nr, LinkTo, Lat BETWEEN 52 AND 54, Lon "
                                               "BETWEEN 4 AND 7 FROM Waypoints ORDER BY Nr");
    QStringList ids;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList f = rows[i].split('|');
        ids.append(f[0]);
        EXPECT_EQ(f[2], "16776960");
        EXPECT_EQ(f[3].toInt(), i);
        EXPECT_EQ(f[4].toInt(), i + 1);
        EXPECT_EQ(f[5], "1");
        EXPECT_EQ(f[6], "1");
    }
    EXPECT_EQ(ids, QStringList({"EHAM", "SPY", "T/C", "TULIP", "ARTIP", "T/D", "EELDE", "E/D", "05"}));
    const QStringList perf = PlannerTest::Rows(snapshot,
                                               "SELECT count(*), min(ClimbN1 > 0), min(TakeoffN1 > 0), min(CruiseAlt > "
                                               "0), min(fias IS NOT NULL) FROM PerfData");
    EXPECT_EQ(perf, QStringList({"1|1|1|1|1"}));
}

TEST_F(PlanningCommandsTest, FmsTypeWritesPlanCfgAndReloads)
{
    ASSERT_TRUE(Commands().FMSType_Click(3));
    IniDocument doc;
    doc.Load(share_.context.share + QStringLiteral("plan.cfg"));
    EXPECT_EQ(doc.Get(QStringLiteral("Flight"), QStringLiteral("Aircraft")), "737-700-20K");
    EXPECT_EQ(doc.Get(QStringLiteral("Flight"), QStringLiteral("Payload")), "10433");
    EXPECT_EQ(cfg_.Aircraft(), "737-700-20K");
    EXPECT_EQ(fake_.reloads, 1);
    EXPECT_FALSE(Commands().FMSType_Click(4));
}

TEST_F(PlanningCommandsTest, RecalculationFollowsTheActiveWaypointAndWritesN1Limits)
{
    ASSERT_TRUE(Planner().InitPlannerData());
    share_.folder.Write(QStringLiteral("FMS/ACTIVE"), "SPY\r\n");

    // Low on the ground: ACTIVE is not read.
    fake_.gAlt = 200;
    Commands().ReCalcFlightplanAndperfdata();
    EXPECT_EQ(fake_.active, "unset");
    EXPECT_EQ(fake_.mapUpdates, 1);
    EXPECT_EQ(fake_.pfd, 1);

    // Airborne, route executed and flying: resequenced, N1 rows untouched.
    fake_.gAlt = 3000;
    fake_.ias = 250;
    fms_.executed = true;
    fake_.navModeFms = true;
    PlannerTest::Exec(Temp(), {"UPDATE PerfData SET ClimbN1 = 1, TakeoffN1 = 2"});
    Planner().WriteN1Limits(1, 2);
    Commands().ReCalcFlightplanAndperfdata();
    EXPECT_EQ(fake_.active, "SPY");
    EXPECT_EQ(fms_.reshuffled, QStringList({"SPY"}));
    EXPECT_EQ(fms_.pages, 1);
    EXPECT_EQ(PlannerTest::Rows(Temp(), "SELECT ClimbN1, TakeoffN1 FROM PerfData"), QStringList({"1|2"}));

    // Not executed: the limits from the tables, derated, at the departure's
    // elevation, into the published row.
    fms_.executed = false;
    fms_.climbFactor = 0.97f;
    fms_.takeoffFactor = 0.94f;
    fake_.alt = 12500;
    Commands().ReCalcFlightplanAndperfdata();
    const clsAcft& acft = trip_.Acft();
    EXPECT_GT(acft.ClimbN1, 0);
    EXPECT_FLOAT_EQ(acft.TakeoffN1, acft.ReadABC(acft.name, QStringLiteral("tn1"), trip_.dep().RwElev, 15));
    const QStringList row = PlannerTest::Rows(Temp(), "SELECT ClimbN1, TakeoffN1 FROM PerfData");
    ASSERT_EQ(row.size(), 1);
    EXPECT_NEAR(row[0].section('|', 0, 0).toFloat(), acft.ClimbN1 * 0.985f, 1e-3);
    EXPECT_NEAR(row[0].section('|', 1, 1).toFloat(), acft.TakeoffN1 * 0.94f, 1e-3);

    // An empty ACTIVE keeps the waypoint; a PC that is not the master only
    // asks for the map and the PFD.
    share_.folder.Write(QStringLiteral("FMS/ACTIVE"), "");
    fake_.active = QStringLiteral("kept");
    Commands().ReCalcFlightplanAndperfdata();
    EXPECT_EQ(fake_.active, "kept");
    fake_.isMaster = false;
    fake_.connected = false;
    const int maps = fake_.mapUpdates, pfd = fake_.pfd;
    Commands().ReCalcFlightplanAndperfdata();
    EXPECT_EQ(fake_.mapUpdates, maps + 1);
    EXPECT_EQ(fake_.pfd, pfd);
}

TEST_F(PlanningCommandsTest, PlantedActiveTextNeverSequencesTheRoute)
{
    ASSERT_TRUE(Planner().InitPlannerData());
    fake_.gAlt = 3000;
    fake_.ias = 250;
    fms_.executed = true;
    // Read at every recalculation (every 15 s): a refused text is logged
    // once until the file holds something else.
    const struct {
        const char* text;
        int logged;
    } cases[] = {{"TOOLONGIDENT\r\n", 1}, {"TOOLONGIDENT\r\n", 0}, {"\"A B\"\r\n", 1}, {"../x,1\r\n", 1}};
    const auto logLines = [&] { return share_.LogText().count(QStringLiteral("ACTIVE: no waypoint ident")); };
    for (const auto& c : cases) {
        share_.folder.Write(QStringLiteral("FMS/ACTIVE"), c.text);
        fake_.active = QStringLiteral("kept");
        const int before = logLines();
        Commands().ReCalcFlightplanAndperfdata();
        Commands().ReCalcFlightplanAndperfdata();
        EXPECT_EQ(fake_.active, "kept") << c.text;
        EXPECT_EQ(logLines() - before, c.logged) << c.text;
    }
    EXPECT_TRUE(fms_.reshuffled.isEmpty());
    EXPECT_EQ(fms_.pages, 0);
    // A quoted ident as the server writes it is taken; the same bad text
    // after it is told again.
    share_.folder.Write(QStringLiteral("FMS/ACTIVE"), "\"SPY\",1\r\n");
    Commands().ReCalcFlightplanAndperfdata();
    EXPECT_EQ(fms_.reshuffled, QStringList({"SPY"}));
    share_.folder.Write(QStringLiteral("FMS/ACTIVE"), "../x,1\r\n");
    const int before = logLines();
    Commands().ReCalcFlightplanAndperfdata();
    EXPECT_EQ(logLines() - before, 1);
}
