#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QThread>
#include <future>
#include "NavTestDatabase.h"
#include "common/navdb/AiracImport.h"
#include "common/navdb/ExchangeSnapshot.h"
#include "common/navdb/NavSchema.h"
#include "common/navdb/clsNav.h"
#include "support/TestSupport.h"

namespace {

class clsNavTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_ = folder_.File(QStringLiteral("zentavo.mdb"));
        NavTest::WriteWorld(db_);
        ASSERT_TRUE(AiracImport(db_).Run(FixturePath(QStringLiteral("airac"))).Ok);
    }

    // The idents the map window finds, in row order.
    static QStringList Idents(clsNav& nav, const QString& table = QStringLiteral("Navaids"))
    {
        NavRecordset rows;
        int32_t count = -7;
        if (!nav.GetMapElements(table, rows, count)) {
            EXPECT_EQ(count, -7);
            return {};
        }
        EXPECT_EQ(count, rows.Count());
        QStringList idents;
        for (rows.MoveFirst(); !rows.IsEnd(); rows.MoveNext())
            idents.append(rows.Value(QStringLiteral("Id")).toString().trimmed());
        idents.sort();
        return idents;
    }

    static void Window(clsNav& nav, float south, float north, float west, float east)
    {
        nav.SetMinLatitude(south);
        nav.SetMaxLatitude(north);
        nav.SetMinLongitude(west);
        nav.SetMaxLongitude(east);
    }

    // A published exchange database with the given statements after the schema.
    QString Exchange(const QStringList& rows, const QString& name = QStringLiteral("temp.mdb")) const
    {
        const QString path = folder_.File(name);
        NavTest::Exec(path, SqlStatements(DataPath(QStringLiteral("Vantrel/FMS/db/empty.sql"))) + rows);
        return path;
    }

    TempFolder folder_;
    QString db_;
};

}  // namespace

TEST_F(clsNavTest, WindowBoundsAreInclusiveBelowAndExclusiveAbove)
{
    clsNav nav(db_);
    ASSERT_TRUE(nav.IsOpen()) << nav.Error().toStdString();
    // AB stands at 50.1 / 4.1, FS at 50.5 / 4.5.
    struct Case {
        float south, north, west, east;
        QStringList idents;
    } cases[] = {
        {50.1f, 50.5f, 4.0f, 5.0f, {"AB"}},
        {50.0f, 50.6f, 4.1f, 4.5f, {"AB"}},
        {50.0f, 50.6f, 4.0f, 4.6f, {"AB", "FS"}},
        {10.0f, 11.0f, 4.0f, 5.0f, {}},
    };
    for (const Case& c : cases) {
        Window(nav, c.south, c.north, c.west, c.east);
        EXPECT_EQ(Idents(nav), c.idents) << c.south << " " << c.west;
    }
    // Only the navigation tables are asked, whatever the caller passes.
    Window(nav, -90, 90, -180, 180);
    EXPECT_EQ(Idents(nav, QStringLiteral("fixes")).size(), 5);
    EXPECT_TRUE(Idents(nav, QStringLiteral("World")).isEmpty());
    EXPECT_TRUE(Idents(nav, QStringLiteral("Navaids WHERE 1=1 --")).isEmpty());
}

TEST_F(clsNavTest, MapWindowFromCentreAndRadius)
{
    clsNav nav(db_);
    struct Case {
        float lat, lon, radius;
        float west, east;
    } cases[] = {
        {0.0f, 10.0f, 1.0f, 9.0f, 11.0f},       {60.0f, 10.0f, 1.0f, 8.0f, 12.0f},  // twice the radius at 60 degrees
        {89.9f, 10.0f, 1.0f, -170.0f, 190.0f},                                      // near the pole: every longitude
        {90.0f, 10.0f, 1.0f, -170.0f, 190.0f},                                      // at the pole: no division by zero
        {-60.0f, 179.5f, 1.0f, 177.5f, 181.5f},
    };
    for (const Case& c : cases) {
        nav.SetMapLatitude(c.lat);
        nav.SetMapLongitude(c.lon);
        nav.SetMapRadius(c.radius);
        EXPECT_FLOAT_EQ(nav.MinLatitude(), c.lat - c.radius);
        EXPECT_FLOAT_EQ(nav.MaxLatitude(), c.lat + c.radius);
        EXPECT_NEAR(nav.MinLongitude(), c.west, 1e-3) << c.lat;
        EXPECT_NEAR(nav.MaxLongitude(), c.east, 1e-3) << c.lat;
    }
    // The centre moves the bounds only with the next radius.
    nav.SetMapLatitude(10.0f);
    nav.SetMapLongitude(20.0f);
    EXPECT_NEAR(nav.MinLongitude(), 177.5f, 1e-3);
    nav.SetMapRadius(2.0f);
    EXPECT_FLOAT_EQ(nav.MinLatitude(), 8.0f);
}

TEST_F(clsNavTest, WindowOverTheDateLineFindsBothSides)
{
    clsNav nav(db_);
    // EED stands at -16.5 / 179.9, WED at -16.6 / -179.8.
    const std::pair<float, QStringList> cases[] = {
        {179.5f, {"EED", "WED"}}, {-179.5f, {"EED", "WED"}}, {179.0f, {"EED"}}, {-179.0f, {"WED"}}};
    for (const auto& [lon, idents] : cases) {
        nav.SetMapLatitude(-16.55f);
        nav.SetMapLongitude(lon);
        nav.SetMapRadius(1.0f);
        EXPECT_EQ(Idents(nav), idents) << lon;
    }
    nav.SetMapLatitude(89.0f);
    nav.SetMapLongitude(0.0f);
    nav.SetMapRadius(120.0f);
    EXPECT_EQ(Idents(nav).size(), 7);
}

TEST_F(clsNavTest, MapCopyIsSharedReadOffTheCallersThreadAndRenewedAfterAnImport)
{
    // The worker reading the copy is held until the test lets it go.
    std::promise<void> letGo;
    const std::shared_future<void> gate = letGo.get_future().share();
    NavMapCopy::SetBuildGate([gate] { gate.wait(); });
    clsNav panel(db_), planner(db_);
    panel.SetMapWithoutWaiting(true);
    ASSERT_TRUE(panel.MapCopy());
    EXPECT_EQ(panel.MapCopy(), planner.MapCopy()) << "one copy for the handles of one file";
    Window(panel, -90, 90, -180, 180);
    Window(planner, -90, 90, -180, 180);
    // Not whole yet: the handle that does not wait answers no rows at once.
    EXPECT_TRUE(Idents(panel).isEmpty());
    EXPECT_FALSE(panel.TakeMapArrived());
    letGo.set_value();
    NavMapCopy::SetBuildGate({});
    QElapsedTimer waited;
    waited.start();
    while (!panel.TakeMapArrived() && waited.elapsed() < 30000)
        QThread::msleep(2);
    EXPECT_FALSE(panel.TakeMapArrived()) << "said once";
    const QStringList all = Idents(planner);
    EXPECT_EQ(all.size(), 7);
    EXPECT_EQ(Idents(panel), all);
    EXPECT_GT(panel.MapCopy()->Bytes(), 0u);

    // An import renames a new file into place: a handle keeps its copy until
    // it opens the file again, and then has the new file's copy.
    const auto before = panel.MapCopy();
    ASSERT_TRUE(AiracImport(db_).Run(FixturePath(QStringLiteral("airac"))).Ok);
    EXPECT_EQ(panel.MapCopy(), before);
    ASSERT_TRUE(panel.Reopen());
    ASSERT_TRUE(planner.Reopen());
    EXPECT_NE(panel.MapCopy(), before);
    EXPECT_EQ(panel.MapCopy(), planner.MapCopy());
    EXPECT_EQ(Idents(planner), all);
}

TEST_F(clsNavTest, MissingDatabaseIsAnErrorAndNotCreated)
{
    const QString missing = folder_.File(QStringLiteral("none.mdb"));
    clsNav nav(missing);
    EXPECT_FALSE(nav.IsOpen());
    EXPECT_TRUE(nav.Error().contains(QStringLiteral("none.mdb")));
    EXPECT_FALSE(QFile::exists(missing));
    NavRecordset rows;
    int32_t count = 3;
    EXPECT_FALSE(nav.GetMapElements(QStringLiteral("Navaids"), rows, count));
}

TEST_F(clsNavTest, ExchangeQueriesReadASnapshotOfThePublishedFile)
{
    const QString temp = Exchange({
        "INSERT INTO Runways VALUES ('EBBR', 'BRUSSELS', '25R', 50.9, 4.5, 1.5, 245, 184, 11936, 0, 1)",
        "INSERT INTO Runways VALUES ('EHAM', 'SCHIPHOL', '18R', 52.3, 4.7, 2.5, 183, -11, 12467, 1, 0)",
        "INSERT INTO Runways VALUES ('EBOS', 'OSTEND', '26', 51.2, 2.9, 0.5, 260, 13, 10499, 0, 0)",
        "INSERT INTO Waypoints (id, Type) VALUES ('T/C', 'PRF    ')",
        "INSERT INTO Waypoints (id, Type) VALUES ('OSE', 'VOR    ')",
        "INSERT INTO Waypoints (id, Type) VALUES ('T/D', 'PRF    ')",
        "INSERT INTO PerfData (ClimbN1, Velocity1) VALUES (92.5, 140)",
    });
    clsNav nav(db_, temp);
    std::array<TripAirportRow, 3> trip;
    ASSERT_TRUE(nav.GetTripElements(trip));
    EXPECT_EQ(trip[0].AptIcao, "EBBR");
    EXPECT_EQ(trip[0].AptName, "BRUSSELS");
    EXPECT_EQ(trip[0].RwNr, "25R");
    EXPECT_FLOAT_EQ(trip[0].rwlat, 50.9f);
    EXPECT_EQ(trip[0].AptVar, 2);  // 1.5 to the even neighbour
    EXPECT_EQ(trip[1].AptVar, 2);  // 2.5 as well
    EXPECT_EQ(trip[0].RwLgt, 11936);
    EXPECT_TRUE(trip[0].IsMod);
    EXPECT_TRUE(trip[1].IsDisc);
    EXPECT_EQ(trip[2].AptIcao, "EBOS");

    int16_t index = -1;
    ASSERT_TRUE(nav.GetActiveWpt(index));
    EXPECT_EQ(index, 2);  // the first row is never the answer
    NavRecordset perf;
    int16_t perfCount = 0;
    ASSERT_TRUE(nav.ReadPerformanceData(perf, perfCount));
    EXPECT_EQ(perfCount, 1);
    EXPECT_EQ(perf.Value(QStringLiteral("velocity1")).toInt(), 140);
    NavRecordset rows;
    int32_t count = 0;
    EXPECT_TRUE(nav.GetProfElements(QStringLiteral("Waypoints"), rows, count));
    EXPECT_EQ(count, 3);
    rows.MoveLast();
    // Asked again from the same copy: the same rows, from the first.
    NavRecordset again;
    EXPECT_TRUE(nav.GetProfElements(QStringLiteral("Waypoints"), again, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(again.Value(QStringLiteral("id")).toString(), "T/C");
    EXPECT_EQ(rows.Value(QStringLiteral("id")).toString(), "T/D");
    EXPECT_FALSE(nav.GetProfElements(QStringLiteral("Navaids"), rows, count));

    // The master publishes a new file by renaming it into place; the reader
    // takes a new copy once told. Untold, it answers from its copy and asks
    // the file system nothing until its time to look again has passed.
    const QString next = Exchange({"INSERT INTO Waypoints (id, Type) VALUES ('A', 'VOR')"}, "temp.new");
    ASSERT_TRUE(QFile::remove(temp));
    ASSERT_TRUE(QFile::rename(next, temp));
    EXPECT_TRUE(nav.GetProfElements(QStringLiteral("Waypoints"), rows, count));
    EXPECT_EQ(count, 3);
    ExchangeSnapshot::Published();
    EXPECT_TRUE(nav.GetProfElements(QStringLiteral("Waypoints"), rows, count));
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(nav.GetTripElements(trip));
    EXPECT_EQ(trip[0].AptIcao, "EBBR");  // no rows: the airports keep their values

    // A file another program put there is seen once the time to look again
    // has passed (here at once); a vanished file leaves the last copy answering.
    const int lookEvery = ExchangeSnapshot::LookEveryMs();
    ExchangeSnapshot::SetLookEveryMs(0);
    const QString third = Exchange({"INSERT INTO Waypoints (id, Type) VALUES ('B', 'VOR')",
                                    "INSERT INTO Waypoints (id, Type) VALUES ('C', 'VOR')"},
                                   "temp.third");
    ASSERT_TRUE(QFile::remove(temp));
    ASSERT_TRUE(QFile::rename(third, temp));
    EXPECT_TRUE(nav.GetProfElements(QStringLiteral("Waypoints"), rows, count));
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(QFile::remove(temp));
    EXPECT_TRUE(nav.GetProfElements(QStringLiteral("Waypoints"), rows, count));
    EXPECT_EQ(count, 2);
    ExchangeSnapshot::SetLookEveryMs(lookEvery);
}

TEST_F(clsNavTest, WithoutMasterTheExchangeQueriesFail)
{
    clsNav nav(db_);
    NavRecordset rows;
    int32_t count = 5;
    int16_t shortCount = 5, index = 5;
    std::array<TripAirportRow, 3> trip;
    EXPECT_FALSE(nav.GetProfElements(QStringLiteral("Waypoints"), rows, count));
    EXPECT_FALSE(nav.GetTripElements(trip));
    EXPECT_FALSE(nav.GetActiveWpt(index));
    EXPECT_FALSE(nav.ReadPerformanceData(rows, shortCount));
    EXPECT_EQ(count, 5);
    EXPECT_EQ(index, 5);
}

namespace {

TEST_F(clsNavTest, DropIndexesLeavesOnlyTheOtherTablesIndexed)
{
    const auto indexesOf = [this](const char* table) {
        return NavTest::Value(db_, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                                  "tbl_name = '%1' AND sql IS NOT NULL")
                                       .arg(QLatin1String(table)))
            .toInt();
    };
    ASSERT_GT(indexesOf("Fixes"), 0);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("drop"));
        db.setDatabaseName(db_);
        ASSERT_TRUE(db.open());
        QString error;
        EXPECT_TRUE(NavSchema::DropIndexes(db, &error)) << error.toStdString();
        EXPECT_TRUE(NavSchema::DropIndexes(db, &error)) << "a second drop finds nothing to do";
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("drop"));
    for (const char* table : {"Airports", "Navaids", "Fixes"})
        EXPECT_EQ(indexesOf(table), 0) << table;
    for (const char* table : {"Routes", "Runways"})
        EXPECT_GT(indexesOf(table), 0) << table;
}

}  // namespace
