#include <gtest/gtest.h>
#include "client/display/NdMapData.h"
#include "common/navdb/MemoryNavMapSource.h"
#include "tests/client/display/NdMapFakes.h"

namespace {

NavRecordset Rows(const QStringList& columns, const QVector<QVector<QVariant>>& rows)
{
    return NavRecordset::FromRows(columns, rows);
}

RouteRecord Point(const QString& ident, float lat, float lon, float tt = 0, const QString& type = QStringLiteral("INT"))
{
    RouteRecord r;
    r.SetIdent(ident);
    r.Lat = lat;
    r.Lon = lon;
    r.TT = tt;
    r.Type = type;
    r.Color = 0x00FF00;
    return r;
}

const QStringList kWaypointColumns{"id",   "name", "Type",  "Lat", "Lon",   "var",
                                   "Freq", "Hdg",  "Color", "lgt", "IsMod", "IsDisc"};

QVector<QVariant> Waypoint(const QString& id, const QString& type, double lat, double lon, double hdg = 0,
                           int colour = 0x00FFFF, QVariant lgt = QVariant(), bool mod = false, bool disc = false)
{
    return {id, id + " name", type, lat, lon, 0, 0, hdg, colour, lgt, mod ? -1 : 0, disc ? -1 : 0};
}

// A window of 60 NM (one degree) around (0, 0) on a centred display: 20
// map units per degree.
class NdMapDataTest : public ::testing::Test {
protected:
    NdMapDataTest()
    {
        nav.NavTables["Navaids"] =
            Rows({"id", "name", "Type", "Lat", "Lon", "range"},
                 {{"VOR1", "ONE", "VOR   ", 0.1, 0.1, 40}, {"VOR2", "TWO", "VORDME", 0.2, 0.2, 130}});
        nav.NavTables["Fixes"] = Rows({"id", "Lat", "Lon"}, {{"FIXAA", 0.3, -0.1}});
        nav.NavTables["Airports"] = Rows({"id", "Lat", "Lon"}, {{"EGLL", -0.2, 0.2}});
        request.range = 60;
        request.boxX = request.boxY = 19;
    }
    QStringList ShownIds() const
    {
        QStringList ids;
        const NdMapArrays& a = data.Arrays();
        for (int i = 0; i < a.SymbolSlots(); ++i)
            if (a.SymValid[i])
                ids << a.SymId[i];
        return ids;
    }
    int IndexOf(const QString& id, int from = 0) const
    {
        return static_cast<int>(data.Arrays().SymId.indexOf(id, from));
    }
    void GiveMaster(const QVector<QVector<QVariant>>& waypoints)
    {
        host.hasMaster = true;
        nav.HasMaster = true;
        nav.ExchangeTables["Waypoints"] = Rows(kWaypointColumns, waypoints);
        nav.TripRows = 3;
    }

    MemoryNavMapSource nav;
    FakeNdMapHost host;
    FakeNdMapControl nd;
    std::vector<RouteRecord> legs = std::vector<RouteRecord>(1);
    HostedNdMapData data{nav, host, legs};
    NdMapData::Request request;
};

TEST_F(NdMapDataTest, RangeClassesAndOverlaySwitchesChooseTheDatabaseSymbols)
{
    const struct {
        int range;
        bool stations, waypoints, airports;
        QStringList shown;
    } cases[] = {
        {40, true, true, true, {"VOR1", "VOR2", "FIXAA", "EGLL"}},
        {80, true, true, true, {"VOR2", "EGLL"}},  // fixes go; stations of range 50 and more stay
        {160, true, true, true, {"VOR2"}},         // airports go too
        {40, false, true, true, {"FIXAA", "EGLL"}},
        {40, true, false, false, {"VOR1", "VOR2"}},
    };
    for (const auto& c : cases) {
        host.range = c.range;
        host.stations = c.stations;
        host.waypoints = c.waypoints;
        host.airports = c.airports;
        const NdMapData::Result r = data.InitNavData(nd, request);
        EXPECT_EQ(ShownIds(), c.shown) << c.range;
        EXPECT_EQ(r.symbolCount, (c.stations ? 2 : 0) + (c.waypoints ? 1 : 0) + (c.airports ? 1 : 0)) << c.range;
    }
    host.range = 40;
    host.stations = host.waypoints = host.airports = true;
    data.InitNavData(nd, request);
    const NdMapArrays& a = data.Arrays();
    const int vor2 = IndexOf("VOR2");
    EXPECT_EQ(a.SymType[vor2], "VORDME");
    EXPECT_EQ(a.SymType[IndexOf("VOR1")], "VOR");  // trimmed
    EXPECT_EQ(a.SymType[IndexOf("FIXAA")], "INT");
    EXPECT_EQ(a.SymType[IndexOf("EGLL")], "APT");
    EXPECT_EQ(a.SymClr[vor2], 0xFFFF00);
    EXPECT_EQ(a.SymBClr[vor2], -1);
    EXPECT_EQ(a.SymOpa[vor2], 255);
    EXPECT_NEAR(a.SymX[vor2], 4.0f, 1e-4);  // 0.2 degrees east at 20 units a degree
    EXPECT_NEAR(a.SymY[vor2], 4.0f, 1e-4);
}

TEST_F(NdMapDataTest, WithEverySwitchOffAndNoMasterNothingIsShown)
{
    host.stations = host.waypoints = host.airports = false;
    const NdMapData::Result r = data.InitNavData(nd, request);
    EXPECT_EQ(r.symbolCount, 0);
    EXPECT_EQ(r.lineBound, -1);
    EXPECT_FALSE(r.iconSet);
    ASSERT_EQ(data.Arrays().SymbolSlots(), 1);
    EXPECT_FALSE(data.Arrays().SymValid[0]);
    EXPECT_EQ(nav.MapQueries + nav.ProfQueries, 0);
}

TEST_F(NdMapDataTest, TheMastersPlanGivesSymbolsLegsAndTheActiveWaypoint)
{
    GiveMaster({Waypoint("EGLL", "RWY    ", -0.2, 0.2, 270), Waypoint("T/C", "PRF    ", -0.1, 0.15),
                Waypoint("FIXAA", "INT", 0.3, -0.1, 90, 0x123456),
                Waypoint("VOR1", "VOR", 0.1, 0.1, 45, 0x00FF00, QVariant(), true),
                Waypoint("EHAM", "RWY    ", 0.5, 0.5, 180, 0x00FFFF, 0.03)});
    const NdMapData::Result r = data.InitNavData(nd, request);
    EXPECT_EQ(host.active, "FIXAA");  // the first row after the first that is no profile point

    // The profile point is drawn green but is no point of the plan.
    ASSERT_EQ(data.MapRoute().size(), 4u);
    EXPECT_EQ(data.MapRoute()[1].Ident, "FIXAA");
    const NdMapArrays& a = data.Arrays();
    EXPECT_EQ(a.SymClr[IndexOf("T/C")], 0x00FF00);
    // Runway symbols: turned to the runway heading, the length in degrees of latitude.
    const int egll = IndexOf("EGLL", 4);
    EXPECT_EQ(a.SymType[egll], "RWY");
    EXPECT_FLOAT_EQ(a.SymRot[egll], 270);
    EXPECT_NEAR(a.SymLgt[egll], 0.02f * 20, 1e-4);  // no length stored
    EXPECT_NEAR(a.SymLgt[IndexOf("EHAM")], 0.03f * 20, 1e-4);
    EXPECT_EQ(a.SymClr[egll], 0xFFFFFF);

    // A fix with a five-letter ident that is also a plan point is drawn once,
    // as the plan point; "VOR1" is compared as "VOR1 " and matches nothing.
    const int dbFix = IndexOf("FIXAA");
    const int planFix = IndexOf("FIXAA", dbFix + 1);
    EXPECT_FALSE(a.SymValid[dbFix]);
    EXPECT_EQ(a.SymType[planFix], "WPT");
    EXPECT_EQ(a.SymClr[planFix], 0xFF00FF);
    EXPECT_TRUE(a.SymValid[IndexOf("VOR1")]);
    EXPECT_EQ(a.SymType[IndexOf("VOR1", IndexOf("VOR1") + 1)], "VOR");

    // Legs: course of the start point, colour of the end point, dashed to a modified point.
    ASSERT_EQ(r.lineBound, 2);
    EXPECT_EQ(a.LineId[0], "EGLL ");
    EXPECT_FLOAT_EQ(a.LineCrs[0], 270);
    EXPECT_EQ(a.LineClr[0], 0x123456);
    EXPECT_NEAR(a.LineX1[0], 4.0f, 1e-4);
    EXPECT_NEAR(a.LineY1[0], -4.0f, 1e-4);
    EXPECT_NEAR(a.LineX2[0], -2.0f, 1e-4);
    EXPECT_NEAR(a.LineY2[0], 6.0f, 1e-4);
    EXPECT_EQ(a.LineMulti[0], 0);
    EXPECT_EQ(a.LineMulti[1], 1);
    // One modified point and no discontinuity: the "resolved" line follows the legs.
    ASSERT_EQ(a.LineSlots(), 4);
    EXPECT_EQ(a.LineId[3], "resolved");
}

TEST_F(NdMapDataTest, AnActiveWaypointTakesItsRowsColour)
{
    GiveMaster({Waypoint("EGLL", "RWY", 0, 0), Waypoint("ABCDE", "INT", 0.1, 0.1, 0, 0x0000FF)});
    host.active = "ABCDE";
    host.stations = host.waypoints = host.airports = false;
    data.InitNavData(nd, request);
    EXPECT_EQ(data.Arrays().SymClr[IndexOf("ABCDE")], 0x0000FF);
}

TEST_F(NdMapDataTest, APlanTheMasterNoLongerHasIsDrawnNoMore)
{
    GiveMaster({Waypoint("AAA", "INT", 0, 0), Waypoint("BBB", "INT", 0.1, 0)});
    data.InitNavData(nd, request);
    EXPECT_TRUE(ShownIds().contains("BBB"));
    nav.ExchangeTables["Waypoints"] = Rows(kWaypointColumns, {});
    const NdMapData::Result r = data.InitNavData(nd, request);
    EXPECT_EQ(ShownIds(), QStringList({"VOR1", "VOR2", "FIXAA", "EGLL"}));
    EXPECT_EQ(r.lineBound, -1);
}

TEST_F(NdMapDataTest, PlansOfFewPoints)
{
    host.stations = host.waypoints = host.airports = false;
    const struct {
        QVector<QVector<QVariant>> rows;
        int lineBound;
    } cases[] = {
        {{Waypoint("AAA", "INT", 0, 0), Waypoint("BBB", "INT", 0.1, 0)}, 0},  // one leg
        {{Waypoint("AAA", "INT", 0, 0)}, -1},
        {{Waypoint("T/C", "PRF", 0, 0), Waypoint("T/D", "PRF", 0.1, 0)}, -1},  // profile points alone
    };
    for (const auto& c : cases) {
        GiveMaster(c.rows);
        host.reports.clear();
        const NdMapData::Result r = data.InitNavData(nd, request);
        EXPECT_EQ(r.lineBound, c.lineBound);
        EXPECT_TRUE(host.reports.isEmpty()) << host.reports.join("\n").toStdString();
    }
    GiveMaster(cases[0].rows);
    data.InitNavData(nd, request);
    EXPECT_EQ(data.Arrays().LineSlots(), 1);
    EXPECT_TRUE(data.Arrays().LineValid[0]);
}

TEST_F(NdMapDataTest, TheLegsOwnSpareRecordIsNoPoint)
{
    host.stations = host.waypoints = host.airports = false;
    legs = {Point("AAA", 0, 0), Point("BBB", 0.1, 0.1), RouteRecord()};
    request.useRouteLegs = true;
    const NdMapData::Result r = data.InitNavData(nd, request);
    ASSERT_EQ(r.lineBound, 1);
    EXPECT_TRUE(data.Arrays().LineValid[0]);
    EXPECT_FALSE(data.Arrays().LineValid[1]);
}

TEST_F(NdMapDataTest, InterceptLineRunsIntoPointOne)
{
    host.stations = host.waypoints = host.airports = false;
    request.useRouteLegs = true;
    const struct {
        float course;
        float startX, startY;
    } cases[] = {
        {45, 2 - 20, 2 - 20},
        {0, 2, 2 - 20},  // due north: no division by a tangent of 0
        {90, 2 - 20, 2},
    };
    for (const auto& c : cases) {
        legs = {Point("AAA", 0, 0), Point("INTCR", 0.1, 0.1, c.course), Point("BBB", 0.2, 0.2)};
        legs[2].IsMod = -1;
        legs[1].IsMod = -1;
        data.InitNavData(nd, request);
        const NdMapArrays& a = data.Arrays();
        ASSERT_EQ(a.LineSlots(), 3) << c.course;
        EXPECT_EQ(a.LineId[2], "intcrs1");
        EXPECT_NEAR(a.LineX1[2], c.startX, 1e-3) << c.course;
        EXPECT_NEAR(a.LineY1[2], c.startY, 1e-3) << c.course;
        EXPECT_NEAR(a.LineX2[2], 2, 1e-4);
        EXPECT_NEAR(a.LineY2[2], 2, 1e-4);
        EXPECT_FLOAT_EQ(a.LineCrs[2], c.course);
        EXPECT_EQ(a.LineMulti[0], 0);
        EXPECT_EQ(a.LineMulti[1], 1);
    }
}

TEST_F(NdMapDataTest, ResolvedLineOnlyForAModifiedPlanWithoutDiscontinuity)
{
    host.stations = host.waypoints = host.airports = false;
    GiveMaster({Waypoint("AAA", "INT", 0, 0, 10), Waypoint("BBB", "INT", 0.1, 0, 30),
                Waypoint("CCC", "INT", 0.2, 0, 50, 0, QVariant(), true), Waypoint("DDD", "INT", 0.3, 0)});
    data.InitNavData(nd, request);
    const NdMapArrays& a = data.Arrays();
    ASSERT_EQ(a.LineSlots(), 4);
    EXPECT_EQ(a.LineId[3], "resolved");
    EXPECT_NEAR(a.LineY1[3], 0, 1e-4);  // from point 0 to point 1, the point before the modification
    EXPECT_NEAR(a.LineY2[3], 2, 1e-4);
    EXPECT_FLOAT_EQ(a.LineCrs[3], 20);
    EXPECT_EQ(a.LineMulti[3], 1);
    EXPECT_EQ(a.LineClr[3], 0xFFFFFF);

    GiveMaster({Waypoint("AAA", "INT", 0, 0, 10), Waypoint("BBB", "INT", 0.1, 0, 30, 0, QVariant(), false, true),
                Waypoint("CCC", "INT", 0.2, 0, 50, 0, QVariant(), true), Waypoint("DDD", "INT", 0.3, 0)});
    data.InitNavData(nd, request);
    EXPECT_EQ(data.Arrays().LineSlots(), 3);
}

TEST_F(NdMapDataTest, RunwayCentreLinesBelowRange40)
{
    host.stations = host.waypoints = host.airports = false;
    GiveMaster({Waypoint("AAA", "INT", 0, 0), Waypoint("BBB", "INT", 0.1, 0)});
    nav.TripAirports[0] = TripAirportRow{"EGLL", "", "09", 0.0f, 0.5f, 0, 90, 0, 10000};
    nav.TripAirports[1] = TripAirportRow{"EHAM", "", "18", 1.9f, 1.9f, 0, 180, 0, 10000};
    nav.TripAirports[2] =
        TripAirportRow{"EDDF", "", "25", 0.2f, 0.2f, 0, 250, 0, 10000};  // alternate: destination has no discontinuity
    host.range = 20;
    data.InitNavData(nd, request);
    const NdMapArrays& a = data.Arrays();
    ASSERT_EQ(a.LineSlots(), 3);
    EXPECT_EQ(a.LineId[1], "RWY");
    EXPECT_EQ(a.LineId[2], "RWY");
    EXPECT_FLOAT_EQ(a.LineCrs[1], 90);
    // Departure 09: end 1 about 15.82 NM east of the runway, end 2 about 14.18 NM west.
    EXPECT_NEAR(a.LineX2[1], 10.0f + 15.82f / 3, 0.02);
    EXPECT_NEAR(a.LineX1[1], 10.0f - 14.18f / 3, 0.02);
    EXPECT_EQ(a.LineMulti[1], 1);

    nav.TripAirports[1].IsDisc = true;
    data.InitNavData(nd, request);
    EXPECT_EQ(data.Arrays().LineSlots(), 4);  // the alternate's too

    host.range = 40;
    data.InitNavData(nd, request);
    EXPECT_EQ(data.Arrays().LineSlots(), 1);
}

TEST_F(NdMapDataTest, TheMapReachesOverTheDateLine)
{
    nav.NavTables["Navaids"] = Rows({"id", "Type", "Lat", "Lon", "range"}, {{"EAST", "VOR", 0.0, -179.9, 40}});
    request.centreLon = 179.9f;
    data.InitNavData(nd, request);
    ASSERT_EQ(ShownIds(), QStringList{"EAST"});
    EXPECT_NEAR(data.Arrays().SymX[0], 4.0f, 1e-2);
}

TEST_F(NdMapDataTest, PlanIconPlacesTheAircraftOnThePlanMap)
{
    host.stations = host.waypoints = host.airports = false;
    nd.mode = "PLAN";
    nd.dispType = "1";
    request.aircraftLat = -0.1f;
    request.aircraftLon = 0.1f;
    const NdMapData::Result r = data.InitNavData(nd, request);
    ASSERT_TRUE(r.iconSet);  // with no plan at all too
    EXPECT_NEAR(r.iconX, 2, 1e-4);
    EXPECT_NEAR(r.iconY, -2, 1e-4);
}

class ThrowingSource : public MemoryNavMapSource {
public:
    bool GetMapElements(const QString&, NavRecordset&, int32_t&) override { throw RuntimeError(3021); }
};

TEST(NdMapDataFailure, IsReportedAndEndsTheRebuild)
{
    ThrowingSource nav;
    FakeNdMapHost host;
    FakeNdMapControl nd;
    std::vector<RouteRecord> legs(1);
    HostedNdMapData data(nav, host, legs);
    const NdMapData::Result r = data.InitNavData(nd, NdMapData::Request{});
    ASSERT_EQ(host.reports.size(), 1);
    EXPECT_TRUE(host.reports[0].startsWith("InitNavData: ")) << host.reports[0].toStdString();
    EXPECT_EQ(r.lineBound, -1);
}

}  // namespace
