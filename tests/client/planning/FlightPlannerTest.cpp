#include "PlannerFixture.h"
#include "client/planning/PlanListBuilder.h"
#include "common/navdb/clsNav.h"

using PlannerTest::Exec;
using PlannerTest::Rows;
using FlightPlannerTest = PlannerTest::FlightPlannerTest;

TEST_F(FlightPlannerTest, SetUpSeedsTheExchangeTablesAndListsTheFiles)
{
    Exec(Temp(), {"INSERT INTO Waypoints (id) VALUES ('OLD')", "INSERT INTO PerfData (ClimbN1) VALUES (1)"});
    for (const char* name : {"A.trp", "E.trp"})
        share_.folder.Write(QStringLiteral("FMS/plan/") + QLatin1String(name), "[General]\n");
    share_.folder.Write(QStringLiteral("FMS/ND_PC2"), "0");
    host_.flightplanFiles = {"x", "y", "keep", "z"};

    int16_t success = 0;
    Planner().ConfigFms(success);
    EXPECT_EQ(success, 1);
    EXPECT_TRUE(Rows(Temp(), "SELECT * FROM Waypoints").isEmpty());
    EXPECT_EQ(Rows(Temp(),
                   "SELECT ClimbN1, MaxCruiseAlt, CruiseAlt, CruiseIAS, FuelReserve, TakeoffN1, VelocityRef, "
                   "vft0, vft15, VGD, FMCspeed, apias0, fias FROM PerfData"),
              QStringList({"85|33000|30000|250|2000|93|0|216|166|176|216|null|null"}));
    EXPECT_EQ(trip_.Acft().ClimbN1, 85);
    EXPECT_EQ(trip_.Acft().TakeoffN1, 93);
    EXPECT_EQ(trip_.Acft().VelocityFmc, 216);
    EXPECT_FLOAT_EQ(host_.mapLat, 51.5f);
    EXPECT_FLOAT_EQ(host_.planLon, 2.0f);
    ASSERT_EQ(host_.statusFiles.size(), 1u);
    EXPECT_EQ(host_.statusFiles[0], "ND_PC2");
    // A, Default, E: Default uses up its place without being written.
    ASSERT_EQ(host_.flightplanFiles.size(), 4u);
    EXPECT_EQ(host_.flightplanFiles[1], "A");
    EXPECT_EQ(host_.flightplanFiles[2], "keep");
    EXPECT_EQ(host_.flightplanFiles[3], "E");
    EXPECT_TRUE(dialogs_->messages.empty());
    EXPECT_TRUE(Planner().NavDb().isOpen());
}

TEST_F(FlightPlannerTest, VersionConflictRefusesThePlannerData)
{
    for (const char* version : {"'6.0'", "NULL", "'x'"}) {
        SCOPED_TRACE(version);
        Exec(Nav(), {"DELETE FROM Props", QStringLiteral("INSERT INTO Props (Version) VALUES (%1)").arg(version)});
        dialogs_->messages.clear();
        EXPECT_FALSE(Planner().InitPlannerData());
        ASSERT_EQ(dialogs_->messages.size(), 1u);
        EXPECT_EQ(dialogs_->messages[0].text, "Database version conflict\r\nPlease update your database from AIRAC");
        EXPECT_EQ(dialogs_->messages[0].icon, MsgIcon::None);
        // The trip is loaded all the same.
        EXPECT_EQ(Planner().Caption(), "Edit: Default, 737-300");
        EXPECT_EQ(Rows(Temp(), "SELECT count(*) FROM PerfData"), QStringList({"1"}));
    }
}

TEST_F(FlightPlannerTest, RouteOnlyCalculationRewritesBothTables)
{
    ASSERT_TRUE(Planner().InitPlannerData());
    Planner().CalcFlightPlan(false);
    // SPY is in the sample region; the other three waypoints of Default are not.
    EXPECT_EQ(host_.reports.size(), 3);
    const QStringList rows = Rows(Temp(), "SELECT trim(id), Type, Color, Hdg, lgt IS NULL, Nr, LinkTo FROM Waypoints");
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], "EHAM|RWY    |16776960|235|0|0|1");
    EXPECT_TRUE(rows[1].startsWith("SPY|VOR-DME|16776960|"));
    EXPECT_EQ(rows[2], "E/D|PRF    |16776960|229|1|2|3");
    EXPECT_EQ(rows[3], "23|RWY    |16776960|229|0|3|4");
    EXPECT_EQ(Rows(Temp(), "SELECT count(*) FROM PerfData"), QStringList({"1"}));
    EXPECT_TRUE(Planner().PlanList().isEmpty());  // no plan list without the performance
}

TEST_F(FlightPlannerTest, FullCalculationListsThePlanAndWritesPlanTxt)
{
    ASSERT_TRUE(Planner().InitPlannerData());
    share_.context.derateClimb = 2;  // the trip file set it to 1
    TripWaypointList().resize(2);    // SPY only: the sample region
    Planner().CalcFlightPlan(true);
    ASSERT_TRUE(dialogs_->messages.empty()) << dialogs_->messages[0].text.toStdString();
    const QStringList& list = Planner().PlanList();
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(list[0], PlanListBuilder::kHeader);
    const QByteArray file = share_.folder.Read(QStringLiteral("FMS/plan/plan.txt"));
    EXPECT_TRUE(
        file.startsWith("From:   EHAM  Schiphol   to:    23    Hamburg\r\n" + PlanListBuilder::kHeader.toLatin1()))
        << file.left(200).toStdString();
    EXPECT_EQ(file.count("\r\n"), list.size() + 1);
    const QStringList perf = Rows(Temp(), "SELECT ClimbN1, TakeoffN1, apias0 IS NULL FROM PerfData");
    ASSERT_EQ(perf.size(), 1);
    EXPECT_FLOAT_EQ(perf[0].section('|', 0, 0).toFloat(), trip_.Acft().ClimbN1 * 0.97f);
    EXPECT_FLOAT_EQ(perf[0].section('|', 1, 1).toFloat(), trip_.Acft().TakeoffN1);
    EXPECT_EQ(perf[0].section('|', 2, 2), "0");
}

// The aircraft a user flying FlightGear's B747 names in plan.cfg holds the
// server's tuning only: the planner says plainly that it plans with the
// figures of the aircraft the file names, and the set-up, the calculation and
// the exchange tables the FMS and the server read all work.
TEST_F(FlightPlannerTest, ATuningOnlyAircraftIsPlannedWithTheFiguresItNames)
{
    QByteArray cfg = share_.folder.Read(QStringLiteral("FMS/plan.cfg"));
    ASSERT_TRUE(cfg.contains("Aircraft=737-300"));
    share_.folder.Write(QStringLiteral("FMS/plan.cfg"), cfg.replace("Aircraft=737-300", "Aircraft=B747"));
    ASSERT_TRUE(Planner().InitPlannerData());
    EXPECT_TRUE(dialogs_->messages.empty()) << dialogs_->messages[0].text.toStdString();
    EXPECT_EQ(trip_.tuningOnlyAircraft, "B747");
    EXPECT_EQ(trip_.Acft().name, "737-JSB");
    const QString log = share_.LogText();
    EXPECT_TRUE(
        log.contains("Planner: B747.acf holds the autopilot's tuning only, no performance figures or tables "
                     "(no [Weights], no [General] TaxiFuel): the trip is planned with the figures of 737-JSB"))
        << log.toStdString();
    EXPECT_FALSE(log.contains("Type mismatch")) << log.toStdString();
    TripWaypointList().resize(2);
    Planner().CalcFlightPlan(true);
    ASSERT_TRUE(dialogs_->messages.empty()) << dialogs_->messages[0].text.toStdString();
    EXPECT_FALSE(Planner().PlanList().isEmpty());
    EXPECT_EQ(Rows(Temp(), "SELECT count(*) FROM PerfData WHERE TripFuel > 0"), QStringList({"1"}));

    // Without the key the planner's own aircraft stands in; a key naming
    // another tuning-only file or nothing is refused by name.
    const struct {
        const char* key;
        const char* planned;  // "" refused
    } cases[] = {{"", "737-300"},
                 {"PlannerAircraft=B747\r\n", ""},
                 {"PlannerAircraft=NOFOLDER\r\n", ""},
                 {"PlannerAircraft=../737-JSB\r\n", ""}};
    for (const auto& c : cases) {
        share_.WriteAircraftFile(
            QStringLiteral("B747"), QStringLiteral("acf"),
            QByteArray("[General]\r\nName=B747\r\n") + c.key + "[ApConfig]\r\nPitchSensitivity=440\r\n");
        int16_t success = 0;
        Planner().ConfigFms(success);
        EXPECT_EQ(success, *c.planned ? 1 : 0) << c.key;
        if (*c.planned)
            EXPECT_EQ(trip_.Acft().name, c.planned) << c.key;
        else
            EXPECT_TRUE(share_.LogText().contains("names no aircraft with performance figures")) << c.key;
    }
}

TEST_F(FlightPlannerTest, EmptyTripAndAlternate)
{
    ASSERT_TRUE(Planner().InitPlannerData());
    TripWaypointList().resize(1);
    RouteLegs().assign(4, RouteRecord{});
    RouteLegs()[1].SetIdent(QStringLiteral("ONE"));
    RouteLegs()[2].SetIdent(QStringLiteral("TWO"));
    Planner().CalcFlightPlan(false);
    EXPECT_EQ(Rows(Temp(), "SELECT trim(id), Hdg, lgt IS NULL FROM Waypoints"),
              QStringList({"ONE|235|0", "TWO|229|0"}));

    TripWaypointList().resize(2);
    TripWaypointList()[1] = TripWaypoint{
        QStringLiteral("SPY"), QStringLiteral("DIRECT"), {}, QStringLiteral("VOR"), 52.54f, 4.85f, 0, 0, 0};
    trip_.Des().IsDisc = -1;
    trip_.ALT().RwNr = QStringLiteral("24");
    trip_.ALT().rwlat = 51.96f;
    trip_.ALT().rwlon = 4.45f;
    trip_.ALT().RwAzim = 238;
    Planner().CalcFlightPlan(false);
    const QStringList rows = Rows(Temp(), "SELECT trim(id), Color, Hdg, Nr, LinkTo FROM Waypoints");
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[4], "24|16776960|238|4|5");
    EXPECT_EQ(RouteLegs()[1].IsDisc, -1);  // the last trip point before the destination
}

TEST_F(FlightPlannerTest, ImportedFsxPlanIsCalculated)
{
    ASSERT_TRUE(Planner().InitPlannerData());
    ASSERT_TRUE(Planner().ReadFSXFlightplan(FixturePath(QStringLiteral("flightplans/EHAM-EHGG.pln"))));
    EXPECT_EQ(trip_.name, "EHAMEHGG");
    Planner().CalcFlightPlan(true);
    EXPECT_TRUE(host_.reports.isEmpty()) << host_.reports.join('\n').toStdString();
    QStringList ids;
    for (const QString& row : Rows(Temp(), "SELECT trim(id) FROM Waypoints"))
        ids.append(row);
    EXPECT_EQ(ids.first(), "EHAM");
    EXPECT_TRUE(ids.contains("T/C"));
    EXPECT_TRUE(ids.contains("T/D"));
    EXPECT_EQ(ids.mid(ids.size() - 2), QStringList({"E/D", "05"}));

    // A file of the other kind and a broken one change nothing.
    for (const char* name : {"flightplans/EHAM-EHGG-fs9.pln"}) {
        dialogs_->messages.clear();
        EXPECT_FALSE(Planner().ReadFSXFlightplan(FixturePath(QString::fromLatin1(name))));
        ASSERT_EQ(dialogs_->messages.size(), 1u);
        EXPECT_EQ(dialogs_->messages[0].text, "This is not an FSX flightplan");
        EXPECT_EQ(dialogs_->messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(dialogs_->messages[0].title, "Vantrel");
    }
    share_.folder.Write(QStringLiteral("bad.pln"), "<?xml version=\"1.0\"?>\n<a>\n<Title>X to Y</Title>\n</b>\n");
    dialogs_->messages.clear();
    EXPECT_FALSE(Planner().ReadFSXFlightplan(share_.folder.File(QStringLiteral("bad.pln"))));
    ASSERT_EQ(dialogs_->messages.size(), 1u);
    EXPECT_TRUE(dialogs_->messages[0].text.contains("bad.pln, line 4: ")) << dialogs_->messages[0].text.toStdString();
    EXPECT_EQ(trip_.name, "EHAMEHGG");
    EXPECT_TRUE(Planner().ReadFS9Flightplan(FixturePath(QStringLiteral("flightplans/EHAM-EHGG-fs9.pln"))));
}

TEST_F(FlightPlannerTest, NavDbReopensOnTheFileAnAiracUpdatePutInPlace)
{
    EXPECT_FALSE(Planner().ReopenNavDb());  // nothing opened yet
    ASSERT_TRUE(Planner().InitPlannerData());
    // The planner's handle shares the map tables' copy with the ND's.
    const std::shared_ptr<const NavMapCopy> copy = Planner().MapCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(clsNav(Nav()).MapCopy(), copy);
    QList<bool> told;
    Planner().DatabasesChanged = [&told](bool opened) { told << opened; };
    const auto navaids = [this] {
        QSqlQuery q(Planner().NavDb());
        return q.exec(QStringLiteral("SELECT count(*) FROM Navaids")) && q.next() ? q.value(0).toInt() : -1;
    };
    const int before = navaids();
    // The update builds the new file apart and renames it over the old one.
    const QString fresh = Nav() + QStringLiteral(".new");
    ASSERT_TRUE(AiracImport(fresh).Run(FixturePath(QStringLiteral("airac"))).Ok);
    const QStringList after = Rows(fresh, "SELECT count(*) FROM Navaids");
    ASSERT_NE(after, QStringList({QString::number(before)}));
    ASSERT_TRUE(QFile::remove(Nav()));
    ASSERT_TRUE(QFile::rename(fresh, Nav()));
    EXPECT_EQ(navaids(), before);  // the open handle still reads the old file

    EXPECT_TRUE(Planner().ReopenNavDb());
    EXPECT_EQ(QStringList({QString::number(navaids())}), after);
    EXPECT_NE(Planner().MapCopy(), copy);  // the new file's copy
    EXPECT_EQ(clsNav(Nav()).MapCopy(), Planner().MapCopy());
    EXPECT_EQ(told, QList<bool>({false, true}));
    EXPECT_TRUE(Planner().TempDb()->Database().isOpen());
}

// Airborne the calculation runs the recalculation of the flight phase on
// what the whole-trip calculation left; the flight level of the record's
// altitude rounds a half to the even neighbour.
TEST_F(FlightPlannerTest, CalculationByFlightPhase)
{
    ASSERT_TRUE(Planner().InitPlannerData());
    TripWaypointList().resize(2);  // SPY only: the sample region
    Planner().CalcFlightPlan(true);
    ASSERT_TRUE(dialogs_->messages.empty()) << dialogs_->messages[0].text.toStdString();
    host_.tas = 420;
    host_.vs = 2500.5f;

    struct Case {
        int phase;
        float alt;
        int level;       // ActualCruiseFL afterwards (77: untouched)
        float clx, ddx;  // Results afterwards (100 and 40: untouched; -1: the climb's own)
        float crti;      // 111: untouched
    } cases[] = {
        {3, 250, 2, -1, 40, 111}, {4, 350, 4, 0, 40, 420},    {5, 250, 2, 0, 40, 420},
        {6, 350, 4, 0, 0, 420},   {7, 250, 77, 100, 40, 111}, {8, 350, 77, 100, 40, 111},
    };
    clsAcft& acft = trip_.Acft();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        share_.context.phase = c.phase;
        share_.context.alt = c.alt;
        acft.ActualCruiseFL = 77;
        acft.SetDistanceToTD(-1);
        TripResults& r = Planner().Results;
        r.CLX = 100;
        r.DDX = 40;
        r.CRTI = 111;
        Planner().CalcFlightPlan(true);
        EXPECT_EQ(acft.ActualCruiseFL, c.level);
        if (c.clx >= 0) {
            EXPECT_EQ(r.CLX, c.clx);
        }
        EXPECT_EQ(r.DDX, c.ddx);
        EXPECT_EQ(r.CRTI, c.crti);
        if (c.phase == 3) {
            EXPECT_EQ(acft.PreviousClimbRate, 2500);  // the rate of the record, a half to even
        }
        if (c.phase == 4 || c.phase == 5) {
            // The cruise runs to the top of descent without the climb distance.
            EXPECT_NEAR(acft.DistanceToTD(), Planner().TRX - 40, 1);
        }
        if (c.phase >= 7) {
            EXPECT_EQ(acft.DistanceToTD(), -1);
        }
        EXPECT_FALSE(Planner().PlanList().isEmpty());
    }
    EXPECT_TRUE(dialogs_->messages.empty());
}
