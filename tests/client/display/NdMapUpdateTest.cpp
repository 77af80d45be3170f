#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <future>
#include "client/display/NdMapData.h"
#include "client/display/NdMapUpdate.h"
#include "common/fmsfiles/ExecFile.h"
#include "common/navdb/MemoryNavMapSource.h"
#include "tests/client/display/NdMapFakes.h"
#include "tests/support/TestSupport.h"

namespace {

RouteRecord Point(const QString& ident, float lat, float lon, const QString& type = QStringLiteral("INT"))
{
    RouteRecord r;
    r.SetIdent(ident);
    r.Lat = lat;
    r.Lon = lon;
    r.Type = type;
    return r;
}

QByteArray ExecLine(const QByteArray& ident, double lat, double lon)
{
    return ident + ",N,,0,0,0,90,0,0,0,0,0,0,0,0,0,0,0,0,0,INT,255," + QByteArray::number(lat) + "," +
           QByteArray::number(lon) + ",0,0\r\n";
}

// Put in place whole, as the master replaces its files: a read the last tick
// started may run while the test writes.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One cockpit's map: its data source, panel, control, legs and update.
struct Cockpit {
    explicit Cockpit(std::unique_ptr<NdShareReader> reader = nullptr) : update(data, host, legs, std::move(reader))
    {
        nav.NavTables["Navaids"] =
            NavRecordset::FromRows({"id", "Type", "Lat", "Lon", "range"}, {{"VOR1", "VOR", 0.1, 0.1, 40}});
    }
    // A read this cockpit started ends with it: left running, it would reset
    // a flag planted for the next cockpit of the test.
    ~Cockpit() { update.Reader().WaitForResult(30000); }
    MemoryNavMapSource nav;
    FakeNdMapHost host;
    FakeNdMapControl nd;
    std::vector<RouteRecord> legs = std::vector<RouteRecord>(1);
    HostedNdMapData data{nav, host, legs};
    HostedNdMapUpdate update;
};

// Map units per degree at range 40 on a centred display (factor 3.43).
constexpr float kZoom = 20.0f / (40 * 3.43f / 2 / 60);

TEST(NdMapUpdate, SmallMovesShiftTheMapAndLargerOnesRebuildIt)
{
    const struct {
        float dx, dy, turn;
        bool rebuilt;
    } cases[] = {
        {0.39f, 0.39f, 0.9f, false},
        {0.41f, 0, 0, true},
        {0, 0.41f, 0, true},
        {0, 0, 1.1f, true},
    };
    for (const auto& c : cases) {
        Cockpit cp;
        cp.host.lat = 50;
        cp.host.lon = 8;
        cp.host.heading = 100;
        cp.host.variation = -2;
        cp.host.updateMap = true;
        cp.update.UpdateNdMap(cp.nd);
        ASSERT_EQ(cp.nd.Rebuilds(), 1);
        EXPECT_FALSE(cp.host.updateMap);
        EXPECT_FLOAT_EQ(cp.nd.transforms.last().crs, -98);

        const float cosLat = std::cos(50 * 0.0174532930056254f);
        cp.host.lat += c.dy / kZoom;
        cp.host.lon += c.dx / kZoom / cosLat;
        cp.host.heading += c.turn;
        cp.update.UpdateNdMap(cp.nd);
        EXPECT_EQ(cp.nd.Rebuilds(), c.rebuilt ? 2 : 1) << c.dx << " " << c.dy << " " << c.turn;
        if (!c.rebuilt) {
            // The map the control holds moves back by what was flown.
            const FakeNdMapControl::Transform t = cp.nd.transforms.last();
            EXPECT_NEAR(t.dX, -0.39f, 2e-3);
            EXPECT_NEAR(t.dY, -0.39f, 2e-3);
            EXPECT_NEAR(t.crs, -98.9f, 1e-3);
        }
    }
}

// A range the record brings (another cockpit's or the simulator's range
// switch) is no command that asks for a map: the map of the old range would
// stay, its symbols on their pixels under the new range's labels.
TEST(NdMapUpdate, AnotherRangeRebuildsTheMapWithoutAMove)
{
    Cockpit cp;
    cp.host.lat = 50;
    cp.host.lon = 8;
    cp.host.range = 20;
    cp.host.updateMap = true;
    cp.update.UpdateNdMap(cp.nd);
    ASSERT_EQ(cp.nd.Rebuilds(), 1);
    cp.update.UpdateNdMap(cp.nd);
    EXPECT_EQ(cp.nd.Rebuilds(), 1);  // nothing moved
    cp.host.range = 40;
    cp.update.UpdateNdMap(cp.nd);
    EXPECT_EQ(cp.nd.Rebuilds(), 2);
    EXPECT_NEAR(cp.update.MapRange(), 40 * 3.43f / 2, 1e-4);
}

TEST(NdMapUpdate, PlanModeIsNorthUpAndRebuiltEveryTick)
{
    Cockpit cp;
    cp.nd.mode = "PLAN";
    cp.nd.dispType = "1";
    cp.host.factor = 2.745f;
    cp.host.heading = 100;
    cp.host.variation = 5;
    cp.host.lat = cp.host.lon = 0.1;
    for (int i = 0; i < 3; ++i)
        cp.update.UpdateNdMap(cp.nd);
    EXPECT_EQ(cp.nd.Rebuilds(), 3);
    for (const auto& t : cp.nd.transforms) {
        EXPECT_EQ(t.dX, 0);
        EXPECT_EQ(t.dY, 0);
        EXPECT_EQ(t.crs, 0);
    }
    const float zoom = 20.0f / (40 * 2.745f / 2 / 60);
    EXPECT_FLOAT_EQ(cp.nd.iconHeading, 105);
    EXPECT_NEAR(cp.nd.iconX, 0.1f * zoom, 1e-3);
    EXPECT_NEAR(cp.nd.iconY, 0.1f * zoom, 1e-3);
}

TEST(NdMapUpdate, APlanDisplayWithoutTheAircraftSymbolStillShowsThePlan)
{
    Cockpit cp;
    cp.nd.mode = "PLAN";
    cp.nd.dispType = "1";
    cp.nd.hasPlanIcon = false;
    cp.host.hasMaster = cp.host.isMaster = true;
    cp.legs = {Point("AAA", 0, 0), Point("BBB", 0.1, 0), Point("CCC", 0.2, 0)};
    for (int i = 0; i < 3; ++i)
        cp.update.UpdateNdMap(cp.nd);
    // Every rebuild hands its symbols and legs over; the missing icon is
    // told once.
    EXPECT_EQ(cp.nd.calls.count("SetSymbols_6"), 3);
    EXPECT_EQ(cp.nd.calls.count("SetLines_6"), 3);
    EXPECT_EQ(cp.nd.lines.LineId.value(1), "BBB  ");
    EXPECT_EQ(cp.host.reports, QStringList{"UpdateNdMap: the plan display has no icon 2 for the aircraft symbol"});
}

TEST(NdMapUpdate, TheMasterDrawsItsOwnLegsAndNoMasterNone)
{
    for (const bool master : {true, false}) {
        Cockpit cp;
        cp.host.stations = false;
        cp.host.hasMaster = cp.host.isMaster = master;
        cp.legs = {Point("AAA", 0, 0), Point("BBB", 0.1, 0)};
        cp.host.updateMap = true;
        cp.update.UpdateNdMap(cp.nd);
        if (master) {
            EXPECT_EQ(cp.nd.calls, QStringList({"SetSymbols_6", "SetMapLabels", "SetLines_6"}));
            EXPECT_EQ(cp.nd.lines.LineId.value(0), "AAA  ");
        } else {
            EXPECT_EQ(cp.nd.calls, QStringList({"ClearSymbols", "ClearMapLabels", "ClearLines"}));
        }
        EXPECT_FALSE(cp.update.Reader().Busy());  // the master reads no flag
    }
}

class SharedFolder : public ::testing::Test {
protected:
    // The cockpit starts with the master's folder as the test left it (a
    // plan executed before is taken then), or, by default, empty.
    void Join(Cockpit& cp, bool master = false, bool start = true)
    {
        cp.host.share = dir.path() + "/";
        cp.host.hasMaster = true;
        cp.host.isMaster = master;
        cp.host.stations = false;
        if (start)
            TwoTicks(cp);
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // One tick that starts a read of the folder, then one that takes it. A
    // read an earlier tick started ends first: on a busy machine it could
    // still run and stand for the one this tick starts.
    static void TwoTicks(Cockpit& cp)
    {
        ASSERT_TRUE(cp.update.Reader().WaitForResult(5000));
        cp.update.UpdateNdMap(cp.nd);
        ASSERT_TRUE(cp.update.Reader().WaitForResult(5000));
        cp.update.UpdateNdMap(cp.nd);
    }
    QTemporaryDir dir;
};

TEST_F(SharedFolder, ANewExecutedPlanIsTakenWithTheFlagReset)
{
    Cockpit cp;
    Join(cp);
    ASSERT_TRUE(WriteFile(Path("EXEC"), "2\r\n" + ExecLine("EGLL", 51.5, -0.5) + ExecLine("DVR", 51.2, 1.4) +
                                            ExecLine("EHAM", 52.3, 4.8)));
    ASSERT_TRUE(WriteFile(Path("ND_PC2"), " 1 \r\n"));
    cp.host.lat = 51.5;
    cp.host.lon = -0.5;
    TwoTicks(cp);
    EXPECT_EQ(NdShareReader::FlagValue(ReadFile(Path("ND_PC2"))), 0);
    EXPECT_TRUE(cp.host.executed);
    ASSERT_EQ(cp.legs.size(), 3u);
    EXPECT_EQ(cp.legs[1].Ident, "DVR  ");
    // The rebuild drew the legs just read.
    ASSERT_EQ(cp.nd.lines.LineSlots(), 2);
    EXPECT_EQ(cp.nd.lines.LineId[0], "EGLL ");
    EXPECT_EQ(cp.nd.lines.LineId[1], "DVR  ");

    // With the flag at 0 nothing more is read.
    WriteFile(Path("EXEC"), "garbled");
    TwoTicks(cp);
    EXPECT_TRUE(cp.host.reports.isEmpty());
    EXPECT_EQ(cp.legs.size(), 3u);
}

// A cockpit whose ND shows VOR or APP (no map) takes the master's plan as
// one showing the map does, its CDU told, and draws nothing; the map drawn
// on the switch back shows the legs taken meanwhile.
TEST_F(SharedFolder, ADisplayWithoutAMapTakesThePlanAndDrawsItOnTheSwitchBack)
{
    for (const char* mode : {"VOR", "APP"}) {
        Cockpit cp;
        cp.nd.mode = mode;
        cp.nd.navMap = false;
        Join(cp);
        ASSERT_TRUE(WriteFile(Path("EXEC"), "1\r\n" + ExecLine("EGLL", 51.5, -0.5) + ExecLine("DVR", 51.2, 1.4)));
        ASSERT_TRUE(WriteFile(Path("ND_PC2"), " 1 \r\n"));
        TwoTicks(cp);
        EXPECT_EQ(NdShareReader::FlagValue(ReadFile(Path("ND_PC2"))), 0) << mode;
        EXPECT_TRUE(cp.host.executed) << mode;
        EXPECT_EQ(cp.host.routeMissing, std::optional<bool>(false)) << mode;
        ASSERT_EQ(cp.legs.size(), 2u) << mode;
        EXPECT_EQ(cp.legs[1].Ident, "DVR  ");
        EXPECT_TRUE(cp.nd.calls.isEmpty()) << mode << ": " << cp.nd.calls.join(' ').toStdString();
        EXPECT_TRUE(cp.nd.transforms.isEmpty()) << mode;

        cp.nd.mode = "MAP";
        cp.nd.navMap = true;
        cp.update.UpdateNdMap(cp.nd);
        ASSERT_EQ(cp.nd.lines.LineSlots(), 1) << mode;
        EXPECT_EQ(cp.nd.lines.LineId[0], "EGLL ");
        EXPECT_TRUE(cp.host.reports.isEmpty()) << cp.host.reports.join("\n").toStdString();
    }
}

// The master's start clears the last run's route (an empty plan, every flag
// set): each other PC tells its CDU the route is missing, on the flag or at
// its own start; a plan with legs again takes the message back. A flag with
// no new plan tells nothing.
TEST_F(SharedFolder, TheMastersClearedRouteIsToldToTheCduOfEveryPc)
{
    const QByteArray plan = "1\r\n" + ExecLine("EGLL", 51.5, -0.5) + ExecLine("DVR", 51.2, 1.4);
    const auto clear = [this] {
        QString error;
        ASSERT_TRUE(ExecFile::WritePair(Path("EXEC"), {RouteRecord{}}, Path("PROF"), {RouteRecord{}}, error))
            << error.toStdString();
    };
    Cockpit cp;
    Join(cp);
    EXPECT_FALSE(cp.host.routeMissing);  // no plan yet: nothing to tell
    ASSERT_TRUE(WriteFile(Path("EXEC"), plan));
    ASSERT_TRUE(WriteFile(Path("ND_PC2"), " 1 \r\n"));
    TwoTicks(cp);
    EXPECT_EQ(cp.host.routeMissing, std::optional<bool>(false));
    clear();
    ASSERT_TRUE(WriteFile(Path("ND_PC2"), " 1 \r\n"));
    TwoTicks(cp);
    EXPECT_EQ(cp.legs.size(), 1u);
    EXPECT_EQ(cp.host.routeMissing, std::optional<bool>(true));
    cp.host.routeMissing.reset();
    TwoTicks(cp);
    EXPECT_FALSE(cp.host.routeMissing) << "told once per plan";
    ASSERT_TRUE(WriteFile(Path("EXEC"), plan));
    ASSERT_TRUE(WriteFile(Path("ND_PC2"), " 1 \r\n"));
    TwoTicks(cp);
    EXPECT_EQ(cp.host.routeMissing, std::optional<bool>(false));

    // A PC started after the master cleared it.
    clear();
    Cockpit late;
    ASSERT_TRUE(WriteFile(Path("ND_PC2"), "0\r\n"));
    Join(late, false, false);
    TwoTicks(late);
    EXPECT_EQ(late.host.routeMissing, std::optional<bool>(true));
}

// A PC started after the master's EXEC (its flag set back to 0 when it
// announced itself) takes the plan at its start; without a plan, or with the
// master's folder not there yet, it takes nothing and says nothing, and the
// folder once there is looked at as at the start.
TEST_F(SharedFolder, APcStartedAfterTheExecTakesThePlanAtItsStart)
{
    const QByteArray plan = "1\r\n" + ExecLine("EGLL", 51.5, -0.5) + ExecLine("DVR", 51.2, 1.4);
    {
        Cockpit cp;
        ASSERT_TRUE(WriteFile(Path("EXEC"), plan));
        ASSERT_TRUE(WriteFile(Path("ND_PC2"), "0\r\n"));
        Join(cp, false, false);
        TwoTicks(cp);
        ASSERT_EQ(cp.legs.size(), 2u);
        EXPECT_EQ(cp.legs[1].Ident, "DVR  ");
        EXPECT_TRUE(cp.host.executed);
        EXPECT_TRUE(cp.host.reports.isEmpty()) << cp.host.reports.join("\n").toStdString();
        // Taken once: the flag at 0 brings nothing more.
        cp.host.executed = false;
        WriteFile(Path("EXEC"), "garbled");
        TwoTicks(cp);
        EXPECT_FALSE(cp.host.executed);
        EXPECT_EQ(cp.legs.size(), 2u);
    }
    {
        Cockpit cp;
        QFile::remove(Path("EXEC"));
        Join(cp, false, false);
        TwoTicks(cp);
        EXPECT_EQ(cp.legs.size(), 1u);
        EXPECT_FALSE(cp.host.executed);
        EXPECT_TRUE(cp.host.reports.isEmpty()) << cp.host.reports.join("\n").toStdString();
    }
    {
        Cockpit cp;
        Join(cp, false, false);
        cp.host.share = dir.path() + "/later/";
        TwoTicks(cp);
        EXPECT_EQ(cp.legs.size(), 1u);
        // The master's folder comes with its plan in it, as a share mounted
        // late does: a folder seen without an EXEC is a master that executed
        // nothing, and the read the last tick started may look at any moment.
        ASSERT_TRUE(QDir().mkpath(Path("coming")));
        ASSERT_TRUE(WriteFile(Path("coming/EXEC"), plan));
        ASSERT_TRUE(QDir().rename(Path("coming"), Path("later")));
        TwoTicks(cp);
        EXPECT_EQ(cp.legs.size(), 2u) << "taken once the folder is there";
        EXPECT_TRUE(cp.host.reports.isEmpty()) << cp.host.reports.join("\n").toStdString();
    }
}

TEST_F(SharedFolder, AFaultyPlanIsReportedOnceAndTheLegsReadBeforeStay)
{
    Cockpit cp;
    Join(cp);
    cp.legs = {Point("OLD", 1, 1), Point("OLDER", 2, 2)};
    const struct {
        const char* what;
        QByteArray text;
    } faults[] = {
        {"short", "3\r\n" + ExecLine("AAA", 1, 1)},
        {"25 fields", "0\r\nAAA,N,,0,0,0,90,0,0,0,0,0,0,0,0,0,0,0,0,0,INT,255,1,1,0\r\n"},
        {"garbled", "0\r\nAAA,N,,x,0,0,90,0,0,0,0,0,0,0,0,0,0,0,0,0,INT,255,1,1,0,0\r\n"},
        {"huge count", "99999999\r\n" + ExecLine("AAA", 1, 1)},
    };
    for (const auto& f : faults) {
        cp.host.reports.clear();
        // The master replaces EXEC whole; a read is not let in half way.
        ASSERT_TRUE(cp.update.Reader().WaitForResult(5000));
        WriteFile(Path("EXEC"), f.text);
        WriteFile(Path("ND_PC2"), " 1 \r\n");
        TwoTicks(cp);
        TwoTicks(cp);  // tried again, not said again
        ASSERT_EQ(cp.host.reports.size(), 1) << f.what << cp.host.reports.join("\n").toStdString();
        EXPECT_TRUE(cp.host.reports[0].startsWith("UpdateNdMap: EXEC")) << cp.host.reports[0].toStdString();
        ASSERT_EQ(cp.legs.size(), 2u) << f.what;
        EXPECT_EQ(cp.legs[0].Ident, "OLD  ") << f.what;
        EXPECT_FALSE(cp.host.executed);
    }
    // Mended, the plan is taken on a later tick without a new flag.
    ASSERT_TRUE(cp.update.Reader().WaitForResult(5000));
    WriteFile(Path("EXEC"), "0\r\n" + ExecLine("NEW", 3, 3));
    TwoTicks(cp);
    ASSERT_EQ(cp.legs.size(), 1u);
    EXPECT_EQ(cp.legs[0].Ident, "NEW  ");
    EXPECT_TRUE(cp.host.executed);
}

TEST_F(SharedFolder, AFaultMetWhileTheLinkIsDownIsToldOnceItIsUp)
{
    Cockpit cp;
    Join(cp);
    cp.host.linkUp = false;
    WriteFile(Path("EXEC"), "3\r\n" + ExecLine("AAA", 1, 1));
    WriteFile(Path("ND_PC2"), " 1 \r\n");
    TwoTicks(cp);
    EXPECT_TRUE(cp.host.reports.isEmpty());
    cp.host.linkUp = true;
    TwoTicks(cp);
    TwoTicks(cp);
    ASSERT_EQ(cp.host.reports.size(), 1) << cp.host.reports.join("\n").toStdString();
    EXPECT_TRUE(cp.host.reports[0].startsWith("UpdateNdMap: EXEC")) << cp.host.reports[0].toStdString();
}

// The flag file is anyone's to plant and is polled on every tick: one that
// holds no number brings no plan, is left as it is and is told once until
// its content changes.
TEST_F(SharedFolder, AFlagWithoutANumberIsRefusedAndToldOnce)
{
    Cockpit cp;
    Join(cp);
    cp.legs = {Point("OLD", 1, 1)};
    ASSERT_TRUE(WriteFile(Path("EXEC"), "0\r\n" + ExecLine("NEW", 3, 3)));
    const struct {
        QByteArray flag;
        int reports;
    } cases[] = {
        {"yes\r\n", 1},    {"yes\r\n", 0}, {"1e300\r\n", 1}, {"\r\n", 1},
        {"\"\",1\r\n", 0}, {" 0 \r\n", 0}, {"yes\r\n", 1},   {QByteArray(5000, '1'), 1},
    };
    for (const auto& c : cases) {
        cp.host.reports.clear();
        ASSERT_TRUE(cp.update.Reader().WaitForResult(5000));
        WriteFile(Path("ND_PC2"), c.flag);
        TwoTicks(cp);
        TwoTicks(cp);
        EXPECT_EQ(cp.host.reports.size(), c.reports)
            << c.flag.left(16).toStdString() << ": " << cp.host.reports.join("\n").toStdString();
        for (const QString& r : cp.host.reports)
            EXPECT_TRUE(r.startsWith("UpdateNdMap: ND_PC2 holds no number")) << r.toStdString();
        EXPECT_FALSE(cp.host.executed) << c.flag.left(16).toStdString();
        ASSERT_EQ(cp.legs.size(), 1u);
        EXPECT_EQ(cp.legs[0].Ident, "OLD  ");
        EXPECT_EQ(ReadFile(Path("ND_PC2")), c.flag) << "a refused flag is not written back";
    }
}

TEST_F(SharedFolder, AHangingShareNeverHoldsTheTick)
{
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> open = gate->get_future().share();
    Cockpit cp(std::make_unique<NdShareReader>([open](const NdShareReader::Request& r) {
        open.wait();
        return NdShareReader::ReadShare(r);
    }));
    Join(cp, false, false);
    WriteFile(Path("EXEC"), "0\r\n" + ExecLine("AAA", 1, 1));
    WriteFile(Path("ND_PC2"), "1\r\n");
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 20; ++i) {
        cp.host.updateMap = true;
        cp.update.UpdateNdMap(cp.nd);
    }
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(cp.nd.Rebuilds(), 20);  // the map went on without the share
    EXPECT_TRUE(cp.update.Reader().Busy());
    gate->set_value();
    TwoTicks(cp);
    EXPECT_EQ(cp.legs[0].Ident, "AAA  ");
}

TEST_F(SharedFolder, AStepOfOneCockpitMovesTheOthersPlanCentre)
{
    const QVector<QVector<QVariant>> plan = {
        {"AAA", "INT", 10.0, 20.0}, {"BBB", "INT", 11.0, 21.0}, {"CCC", "INT", 12.0, 22.0}, {"DDD", "INT", 13.0, 23.0}};
    Cockpit left, right;
    for (Cockpit* cp : {&left, &right}) {
        Join(*cp, cp == &left);
        cp->nav.HasMaster = true;
        cp->nav.TripRows = 3;
        cp->nav.ExchangeTables["Waypoints"] = NavRecordset::FromRows({"id", "Type", "Lat", "Lon"}, plan);
        cp->nd.mode = "PLAN";
        cp->nd.dispType = "1";
    }
    left.host.isMaster = false;
    left.update.UpdateNdMap(left.nd);
    ASSERT_EQ(left.update.CycleWaypoints(1), 1);
    EXPECT_EQ(ReadFile(Path("STEP")).trimmed(), "1");

    right.update.UpdateNdMap(right.nd);
    // Ticks go on while the folder is read; a later one applies what it gave.
    for (int tick = 0; tick < 4 && right.host.planLat == 0; ++tick) {
        right.update.PlanStepTick();
        ASSERT_TRUE(right.update.Reader().WaitForResult(5000));
    }
    EXPECT_FLOAT_EQ(right.host.planLat, 11);
    EXPECT_FLOAT_EQ(right.host.planLon, 21);
    EXPECT_TRUE(right.host.updateMap);
}

TEST_F(SharedFolder, TheMastersTripDatabaseIsCopiedWhenItChanged)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("db"));
    ASSERT_TRUE(WriteFile(Path("db/temp.mdb"), "one"));
    QTemporaryDir local;
    NdShareReader::Request request;
    request.share = dir.path() + "/";
    request.tripMirror = local.filePath("temp.mdb");
    EXPECT_TRUE(NdShareReader::ReadShare(request).tripMirrored);
    EXPECT_EQ(ReadFile(request.tripMirror), "one");
    EXPECT_FALSE(NdShareReader::ReadShare(request).tripMirrored);  // unchanged: not copied again
    ASSERT_TRUE(WriteFile(Path("db/temp.mdb"), "two!"));
    EXPECT_TRUE(NdShareReader::ReadShare(request).tripMirrored);
    EXPECT_EQ(ReadFile(request.tripMirror), "two!");
    // A vanished database leaves the last copy answering.
    ASSERT_TRUE(QFile::remove(Path("db/temp.mdb")));
    EXPECT_FALSE(NdShareReader::ReadShare(request).tripMirrored);
    EXPECT_EQ(ReadFile(request.tripMirror), "two!");
    EXPECT_FALSE(QFile::exists(request.tripMirror + ".part"));
}

TEST(NdMapUpdate, SteppingWrapsAndSkipsProfilePoints)
{
    Cockpit cp;
    cp.host.hasMaster = cp.host.isMaster = true;
    cp.legs = {Point("P0", 0, 0), Point("P1", 1, 1), Point("P2", 2, 2, "PRF    "), Point("P3", 3, 3),
               Point("P4", 4, 4)};
    cp.host.updateMap = true;
    cp.update.UpdateNdMap(cp.nd);
    const struct {
        int step, index;
    } steps[] = {{1, 1}, {1, 3}, {1, 0}, {-1, 3}, {-1, 1}, {-1, 0}, {0, 1}, {-1, 0}};
    for (const auto& s : steps) {
        EXPECT_EQ(cp.update.CycleWaypoints(s.step), s.index) << s.step;
        EXPECT_FLOAT_EQ(cp.host.planLat, static_cast<float>(s.index));
        EXPECT_EQ(cp.host.written.last(), "STEP=" + QString::number(s.index));
    }
    EXPECT_TRUE(cp.host.updateMap);

    // The shared index: beyond the plan shows point 0; what names no point keeps the one shown.
    EXPECT_EQ(cp.update.StepWaypoints("3"), 3);
    EXPECT_EQ(cp.update.StepWaypoints("4"), 0);
    EXPECT_EQ(cp.update.StepWaypoints("3"), 3);
    EXPECT_EQ(cp.update.StepWaypoints(""), 3);
    EXPECT_TRUE(cp.host.reports.isEmpty());  // no STEP yet is no fault
    EXPECT_EQ(cp.update.StepWaypoints("abc"), 3);
    EXPECT_EQ(cp.update.StepWaypoints("abc"), 3);
    EXPECT_EQ(cp.update.StepWaypoints("-1"), 3);
    EXPECT_EQ(cp.host.reports.size(), 2);
    EXPECT_FLOAT_EQ(cp.host.planLat, 3);
    EXPECT_EQ(cp.update.PlanIndex(), 0);  // the shared index leaves this cockpit's own

    Cockpit single;
    single.host.hasMaster = single.host.isMaster = true;
    single.legs = {Point("P0", 0, 0)};
    single.host.updateMap = true;
    single.update.UpdateNdMap(single.nd);
    EXPECT_EQ(single.update.CycleWaypoints(1), std::nullopt);
    EXPECT_TRUE(single.host.written.isEmpty());
}

TEST(NdMapUpdate, AControlFailureIsReportedAndEndsOnlyTheMap)
{
    Cockpit cp;
    cp.nd.failSymbols = true;
    cp.host.updateMap = true;
    EXPECT_NO_THROW(cp.update.UpdateNdMap(cp.nd));
    ASSERT_EQ(cp.host.reports.size(), 1);
    EXPECT_TRUE(cp.host.reports[0].startsWith("UpdateNdMap: ")) << cp.host.reports[0].toStdString();
}

TEST(NdMapUpdate, UntilTheMainWindowIsLoadedEveryTickRebuilds)
{
    Cockpit cp;
    cp.host.loaded = false;
    cp.update.UpdateNdMap(cp.nd);
    cp.update.UpdateNdMap(cp.nd);
    EXPECT_EQ(cp.nd.Rebuilds(), 2);
}

}  // namespace

namespace {

// A cockpit whose share reader counts the reads of EXEC, on a clock of its own.
struct CountingCockpit {
    CountingCockpit()
        : cp(std::make_unique<NdShareReader>([reads = execReads](const NdShareReader::Request& r) {
              NdShareReader::Result result = NdShareReader::ReadShare(r);
              if (result.execTried)
                  ++*reads;
              return result;
          }))
    {
        cp.update.SetClock([now = now] { return *now; });
    }
    // Before the cockpit: its reader holds them.
    std::shared_ptr<std::atomic<int>> execReads = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<qint64> now = std::make_shared<qint64>(1000);
    Cockpit cp;
};

}  // namespace

// A cockpit that is not the master used to read a refused EXEC ten times a
// second for ever, and the whole plan on every tick while its flag could
// not be set back to 0.
TEST_F(SharedFolder, ARefusedPlanIsReadAgainOnlyWhenItChangedAndRetriesBackOff)
{
    CountingCockpit c;
    Join(c.cp);
    c.cp.legs = {Point("OLD", 1, 1)};
    const QByteArray bad = "99\r\n" + ExecLine("AAA", 1, 1);
    ASSERT_TRUE(WriteFile(Path("EXEC"), bad));
    ASSERT_TRUE(WriteFile(Path("ND_PC2"), " 1 \r\n"));
    for (int tick = 0; tick < 60; ++tick)
        TwoTicks(c.cp);
    EXPECT_EQ(*c.execReads, 1);
    EXPECT_EQ(c.cp.host.reports.size(), 1);

    // Each change is read; after a failed retry the next waits.
    struct Step {
        const char* what;
        bool rewrite;
        qint64 advanceMs;
        int reads;
    } steps[] = {
        {"changed: read at once", true, 0, 2},
        {"changed again: held by the back-off", true, 0, 2},
        {"half the back-off", false, 250, 2},
        {"back-off over", false, 300, 3},
        {"changed: the back-off doubled", true, 600, 3},
        {"doubled back-off over", false, 500, 4},
        {"unchanged: never read", false, 60000, 4},
    };
    int version = 0;
    for (const Step& s : steps) {
        if (s.rewrite) {
            // Another size each time: a change is seen whatever the clock's grain.
            ASSERT_TRUE(c.cp.update.Reader().WaitForResult(5000));
            ASSERT_TRUE(WriteFile(Path("EXEC"), bad + ExecLine("X", 1, 1).repeated(++version)));
        }
        *c.now += s.advanceMs;
        for (int tick = 0; tick < 5; ++tick)
            TwoTicks(c.cp);
        EXPECT_EQ(*c.execReads, s.reads) << s.what;
    }
    EXPECT_EQ(c.cp.legs[0].Ident, "OLD  ");

    // A new plan's flag is read at once, whatever the back-off.
    ASSERT_TRUE(c.cp.update.Reader().WaitForResult(5000));
    ASSERT_TRUE(WriteFile(Path("EXEC"), "0\r\n" + ExecLine("NEW", 3, 3)));
    ASSERT_TRUE(WriteFile(Path("ND_PC2"), " 1 \r\n"));
    TwoTicks(c.cp);
    EXPECT_EQ(c.cp.legs[0].Ident, "NEW  ");
}

TEST_F(SharedFolder, AFlagThatCannotBeSetBackIsToldOnceAndThePlanReadOnlyWhenItChanges)
{
    CountingCockpit c;
    Join(c.cp);
    ASSERT_TRUE(WriteFile(Path("EXEC"), "0\r\n" + ExecLine("NEW", 3, 3)));
    ASSERT_TRUE(WriteFile(Path("ND_PC2"), " 1 \r\n"));
    // The master's folder as another PC sees it when it may only read.
    ASSERT_TRUE(QFile::setPermissions(Path("ND_PC2"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    for (int tick = 0; tick < 50; ++tick)
        TwoTicks(c.cp);
    EXPECT_EQ(*c.execReads, 1);
    EXPECT_EQ(c.cp.legs[0].Ident, "NEW  ");
    ASSERT_EQ(c.cp.host.reports.size(), 1) << c.cp.host.reports.join("\n").toStdString();
    EXPECT_TRUE(c.cp.host.reports[0].startsWith("UpdateNdMap: ND_PC2 cannot be set back to 0"))
        << c.cp.host.reports[0].toStdString();

    // The master executes again: read once more.
    ASSERT_TRUE(c.cp.update.Reader().WaitForResult(5000));
    ASSERT_TRUE(WriteFile(Path("EXEC"), "1\r\n" + ExecLine("AAA", 1, 1) + ExecLine("BBB", 2, 2)));
    for (int tick = 0; tick < 10; ++tick)
        TwoTicks(c.cp);
    EXPECT_EQ(*c.execReads, 2);
    EXPECT_EQ(c.cp.legs[1].Ident, "BBB  ");
    EXPECT_EQ(c.cp.host.reports.size(), 1);
}

// A master's folder shared read-only holds no flag of this PC (it could not
// write one): every plan the master executes is still taken, once, and told
// in the log as a new plan.
TEST(ReadOnlyShare, WithoutAFlagInTheMastersFolderEachExecutedPlanIsTakenOnce)
{
    SmallDisk share(256);
    ASSERT_TRUE(share.Mounted());
    CountingCockpit c;
    c.cp.host.share = share.Path() + "/";
    c.cp.host.hasMaster = true;
    c.cp.host.stations = false;
    share.ReadOnly(true);
    for (const char* ident : {"AAA", "BBB"}) {
        ASSERT_TRUE(c.cp.update.Reader().WaitForResult(5000));
        // The master executes: it writes its folder, this PC only reads it.
        share.ReadOnly(false);
        ASSERT_TRUE(WriteFile(share.Path() + "/EXEC", "1\r\n" + ExecLine(ident, 1, 1) + ExecLine("ZZZ", 2, 2)));
        share.ReadOnly(true);
        for (int tick = 0; tick < 10; ++tick) {
            ASSERT_TRUE(c.cp.update.Reader().WaitForResult(5000));
            c.cp.update.UpdateNdMap(c.cp.nd);
        }
        ASSERT_FALSE(c.cp.legs.empty()) << ident;
        EXPECT_EQ(c.cp.legs[0].Ident, QString(ident) + "  ");
        EXPECT_TRUE(c.cp.host.executed) << ident;
    }
    EXPECT_EQ(*c.execReads, 2);
    EXPECT_TRUE(c.cp.host.reports.isEmpty()) << c.cp.host.reports.join("\n").toStdString();
    EXPECT_FALSE(QFileInfo::exists(share.Path() + "/ND_PC2"));
}

// Files of the exchange are anyone's to plant: a link is not followed, so
// the text of another file never reaches the map or the log.
TEST_F(SharedFolder, LinksInTheMastersFolderAreNotFollowed)
{
    QTemporaryDir elsewhere;
    const QString secret = elsewhere.filePath("secret");
    ASSERT_TRUE(WriteFile(secret, "0\r\nTOPSECRET-LINE,N,,0,0\r\n"));
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"EXEC", "UpdateNdMap: EXEC is a symbolic link, not followed"},
        {"PROF", "UpdateNdMap: PROF is a symbolic link, not followed"},
    };
    for (const Case& k : cases) {
        Cockpit cp;
        Join(cp, false, false);
        cp.legs = {Point("OLD", 1, 1)};
        for (const char* name : {"EXEC", "PROF"}) {
            QFile::remove(Path(name));
            ASSERT_TRUE(WriteFile(Path(name), "0\r\n" + ExecLine("NEW", 3, 3)));
        }
        QFile::remove(Path(k.file));
        ASSERT_TRUE(QFile::link(secret, Path(k.file)));
        ASSERT_TRUE(WriteFile(Path("ND_PC2"), " 1 \r\n"));
        TwoTicks(cp);
        ASSERT_EQ(cp.host.reports.size(), 1) << k.file;
        EXPECT_EQ(cp.host.reports[0], QString::fromLatin1(k.says));
        EXPECT_FALSE(cp.host.reports[0].contains("TOPSECRET"));
        EXPECT_EQ(cp.legs[0].Ident, "OLD  ");
    }
    // A flag that is a link is no flag.
    QFile::remove(Path("ND_PC2"));
    ASSERT_TRUE(WriteFile(secret, " 1 \r\n"));
    ASSERT_TRUE(QFile::link(secret, Path("ND_PC2")));
    NdShareReader::Request request;
    request.share = dir.path() + "/";
    request.ndFile = "ND_PC2";
    request.flag = true;
    const NdShareReader::Result r = NdShareReader::ReadShare(request);
    EXPECT_FALSE(r.flagSeen);
    EXPECT_FALSE(r.execTried);
    EXPECT_EQ(ReadFile(secret), " 1 \r\n");
}

// The master killed between the renames of EXEC and PROF: the new route
// stands beside the old profile, and no cockpit takes the pair.
TEST_F(SharedFolder, APairCutByAKillBetweenTheRenamesIsRefused)
{
    const std::vector<RouteRecord> old{Point("OLD", 1, 1)};
    const std::vector<RouteRecord> fresh{Point("NEW", 3, 3), Point("NEWER", 4, 4)};
    QString error;
    ASSERT_TRUE(ExecFile::WritePair(Path("EXEC"), old, Path("PROF"), old, error));
    const QString exec = Path("EXEC"), prof = Path("PROF");
    EXPECT_EXIT(
        {
            ExecFile::SetBetweenRenamesHook([] { ::raise(SIGKILL); });
            QString e;
            ExecFile::WritePair(exec, fresh, prof, fresh, e);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    ASSERT_TRUE(ReadFile(exec).contains("NEWER"));
    ASSERT_FALSE(ReadFile(prof).contains("NEWER"));

    Cockpit cp;
    Join(cp, false, false);
    cp.legs = {Point("KEPT", 2, 2)};
    ASSERT_TRUE(WriteFile(Path("ND_PC2"), " 1 \r\n"));
    TwoTicks(cp);
    ASSERT_EQ(cp.host.reports.size(), 1);
    EXPECT_TRUE(cp.host.reports[0].startsWith("UpdateNdMap: EXEC and PROF were not written together"))
        << cp.host.reports[0].toStdString();
    EXPECT_EQ(cp.legs[0].Ident, "KEPT ");
    EXPECT_FALSE(cp.host.executed);

    // A pair changed between the reads of its two files is refused as well.
    // The hook is every reader's: the cockpit's own read, started by its
    // last tick, ends first, or it would write the race's pair itself.
    ASSERT_TRUE(cp.update.Reader().WaitForResult(5000));
    ASSERT_TRUE(ExecFile::WritePair(exec, old, prof, old, error));
    static QString folder;
    folder = dir.path();
    NdShareReader::SetBetweenReadsHook([] {
        QString e;
        ExecFile::WritePair(folder + "/EXEC", {Point("RACE", 5, 5)}, folder + "/PROF", {Point("RACE", 5, 5)}, e);
    });
    NdShareReader::Request request;
    request.share = dir.path() + "/";
    request.execRetry = true;
    const NdShareReader::Result raced = NdShareReader::ReadShare(request);
    NdShareReader::SetBetweenReadsHook({});
    EXPECT_FALSE(raced.execOk);

    // The master's next EXEC writes a whole pair: taken.
    ASSERT_TRUE(ExecFile::WritePair(exec, fresh, prof, fresh, error));
    ASSERT_TRUE(WriteFile(Path("ND_PC2"), " 1 \r\n"));
    TwoTicks(cp);
    ASSERT_EQ(cp.legs.size(), 2u);
    EXPECT_EQ(cp.legs[1].Ident, "NEWER");
}
