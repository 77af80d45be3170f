#include <QSqlQuery>
#include <cmath>
#include "RouteFixture.h"
#include "platform/dialogs/ScriptedDialogs.h"

namespace {

constexpr double kRad = 0.0174532930056254;

clsApt Airport(float lat, float lon, int16_t azimuth = 0, int16_t length = 0)
{
    static const FixedPlanningContext context;
    clsApt apt(&context);
    apt.rwlat = lat;
    apt.rwlon = lon;
    apt.RwAzim = azimuth;
    apt.RwLgt = length;
    apt.RwNr = QStringLiteral("27L");
    apt.AptName = QStringLiteral("TEST FIELD");
    apt.AptAtis = QStringLiteral("121.50");
    apt.AptVar = -2;
    apt.RwElev = 120;
    return apt;
}

TripWaypoint Waypoint(const QString& id, const QString& type, const QString& via, float lat, float lon)
{
    TripWaypoint wp;
    wp.ID = id;
    wp.Type = type;
    wp.Via = via;
    wp.Lat = lat;
    wp.Lon = lon;
    return wp;
}

QStringList Idents()
{
    QStringList idents;
    for (const RouteRecord& r : RouteLegs())
        idents.append(r.Ident.trimmed());
    return idents;
}

}  // namespace

TEST(RouteRecordTest, IdentIsFiveCharacters)
{
    RouteRecord r;
    r.SetIdent(QStringLiteral("ABCDEF"));
    EXPECT_EQ(r.Ident, "ABCDE");
    r.SetIdent(QStringLiteral("E/D"));
    EXPECT_EQ(r.Ident, "E/D  ");
    EXPECT_TRUE(r.Remark.isEmpty());
    EXPECT_EQ(r.Spare1, 0);
}

// One leg from record 0 to the appended runway record: courses, track,
// distance and the direction rule, across 180 degrees too.
TEST(AlternateRouteTest, LegFiguresByDirection)
{
    struct Case {
        const char* what;
        float lat1, lon1, lat2, lon2;
        float crsOut, crsIn, tt, dxInt;
    } cases[] = {
        {"east", 50, 4, 50, 5, 90, 90, 90, 39},
        {"west", 50, 5, 50, 4, 270, 270, 270, 39},
        {"due north", 50, 4, 51, 4, 360, 360, 360, 60},
        {"due south", 51, 4, 50, 4, 180, 180, 180, 60},
        {"same point", 50, 4, 50, 4, 270, 270, 270, 0},
        {"east across 180", 0.5f, 179.5f, 0.5f, -179.5f, 90, 90, 90, 60},
        {"west across 180", 0.5f, -179.5f, 0.5f, 179.5f, 270, 270, 270, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RouteLegs().assign(3, RouteRecord{});
        RouteLegs()[1].Var = 3;
        double lat2 = 0, lon2 = 0;
        const clsApt apt = Airport(c.lat2, c.lon2);
        constexpr double toRad = 3.14159265358979 / 180;  // as the runway's end is converted
        Navigate::BuildAlternateRoute(apt, 1, 100, c.lat1 * toRad, c.lon1 * toRad, lat2, lon2);
        ASSERT_EQ(RouteLegs().size(), 4u);
        const RouteRecord& from = RouteLegs()[1];
        const RouteRecord& to = RouteLegs()[2];
        EXPECT_EQ(from.CrsOut, c.crsOut);
        EXPECT_EQ(to.CrsIn, c.crsIn);
        EXPECT_EQ(from.TT, c.tt);
        EXPECT_EQ(from.MH, c.tt - 3);
        EXPECT_EQ(to.DxInt, c.dxInt);
        EXPECT_EQ(to.DxAc, c.dxInt + 100);
        EXPECT_TRUE(std::isfinite(from.VertexLat));
        EXPECT_TRUE(std::isfinite(from.VertexLon));
        EXPECT_NEAR(lat2, c.lat2 * 3.14159265358979 / 180, 1e-9);
    }
    RouteLegs().assign(1, RouteRecord{});
}

TEST(AlternateRouteTest, RunwayRecordAndDiscontinuity)
{
    for (const int16_t disc : {int16_t(-1), int16_t(0)}) {
        RouteLegs().assign(4, RouteRecord{});
        RouteLegs()[1].IsDisc = disc ? 0 : -1;  // whatever it held before
        clsApt apt = Airport(50, 5);
        apt.IsDisc = disc;
        apt.IsMod = -1;
        double lat2 = 0, lon2 = 0;
        Navigate::BuildAlternateRoute(apt, 2, 40, 50 * kRad, 4 * kRad, lat2, lon2);
        ASSERT_EQ(RouteLegs().size(), 5u);
        const RouteRecord& rwy = RouteLegs()[3];
        EXPECT_EQ(rwy.Ident, "27L  ");
        EXPECT_EQ(rwy.Name, "TEST FIELD");
        EXPECT_EQ(rwy.Type, "RWY    ");
        EXPECT_FLOAT_EQ(rwy.Freq, 121.5f);
        EXPECT_EQ(rwy.Var, -2);
        EXPECT_EQ(rwy.IsMod, -1);
        EXPECT_EQ(rwy.DxAc, rwy.DxInt + 40);
        EXPECT_EQ(RouteLegs()[1].IsDisc, disc);
        EXPECT_EQ(RouteLegs()[4].Ident.trimmed(), "");  // the spare stays last
    }
    RouteLegs().assign(1, RouteRecord{});
}

// A leg along the equator has its vertex at the leg's start longitude, not
// at a division by zero.
TEST(AlternateRouteTest, EquatorLegKeepsAFiniteVertex)
{
    RouteLegs().assign(3, RouteRecord{});
    double lat2 = 0, lon2 = 0;
    Navigate::BuildAlternateRoute(Airport(0, 11), 1, 0, 0, 10 * kRad, lat2, lon2);
    EXPECT_EQ(RouteLegs()[1].CrsOut, 90);
    EXPECT_FLOAT_EQ(RouteLegs()[1].VertexLon, static_cast<float>(10 * kRad));
    RouteLegs().assign(1, RouteRecord{});
}

TEST_F(RouteFixture, EndOfDescentOnTheApproachSide)
{
    ScopedScriptedDialogs dialogs;
    struct Case {
        int16_t azimuth, length;
        float lon;
    } cases[] = {{270, 10000, 5.02135f}, {90, 8000, 4.98292f}};
    for (const Case& c : cases) {
        RouteLegs().assign(3, RouteRecord{});
        RouteLegs()[0].Lat = 52.3f;
        RouteLegs()[0].Lon = 4.7f;
        RouteLegs()[1].Lat = 52.5f;
        RouteLegs()[1].Lon = 5.0f;
        RouteLegs()[1].Color = 16776960;
        RouteLegs()[1].IsDisc = -1;
        Navigate::RouteArea area;
        EXPECT_TRUE(Nav().ReadArea(1, Airport(50, 5, c.azimuth, c.length), area, {}));
        ASSERT_EQ(RouteLegs().size(), 4u);
        const RouteRecord& ed = RouteLegs()[2];
        EXPECT_NEAR(ed.Lat, 50, 1e-5);
        EXPECT_NEAR(ed.Lon, c.lon, 1e-4);
        EXPECT_EQ(ed.Ident, "E/D  ");
        EXPECT_EQ(ed.Name, "End Of Descent");
        EXPECT_EQ(ed.Type, "PRF    ");
        EXPECT_EQ(ed.Freq, 0);
        EXPECT_EQ(ed.Alt, 120);
        EXPECT_EQ(ed.Var, -2);
        EXPECT_EQ(ed.Color, 16776960);
        EXPECT_EQ(ed.IsDisc, -1);
        // The box holds the route's points only, not 0/0.
        EXPECT_FLOAT_EQ(area.south, 51.8f);
        EXPECT_FLOAT_EQ(area.north, 53.0f);
        EXPECT_FLOAT_EQ(area.west, 4.2f);
        EXPECT_FLOAT_EQ(area.east, 5.5f);
        EXPECT_FALSE(area.items.isEmpty());
    }
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(RouteFixture, NoNavaidInTheAreaStillGivesTheEndOfDescent)
{
    ScopedScriptedDialogs dialogs;
    RouteLegs().assign(2, RouteRecord{});
    RouteLegs()[0].Lat = 10;
    RouteLegs()[0].Lon = 10;
    Navigate::RouteArea area;
    QStringList reports;
    EXPECT_FALSE(
        Nav().ReadArea(0, Airport(10, 10.1f, 90, 8000), area, [&](const QString& text) { reports.append(text); }));
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Fillitemarray failed in ReadArea");
    ASSERT_EQ(RouteLegs().size(), 3u);
    EXPECT_EQ(RouteLegs()[1].Ident, "E/D  ");
    EXPECT_NEAR(RouteLegs()[1].Lat, 10, 1e-4);
}

// EHRD to EHGG over SPY, the airway UL980 to ARTIP, a custom point, a fix
// the database does not know and Z9 backwards from AML to RIVER.
TEST_F(RouteFixture, BuildExpandsAirwaysAndDropsUnknownWaypoints)
{
    ScopedScriptedDialogs dialogs;
    clsApt dep = Airport(51.95f, 4.43f);
    dep.AptIcao = QStringLiteral("EHRD");
    dep.AptName = QStringLiteral("ROTTEVEEN");
    dep.AptVar = -1;
    clsApt des = Airport(53.114444f, 6.568611f, 228, 8202);
    des.RwNr = QStringLiteral("05");
    auto& trip = TripWaypointList();
    trip.push_back(Waypoint("SPY", "VOR", "-----", 52.54f, 4.85f));
    trip.push_back(Waypoint("ARTIP", "INT", "UL980", 52.5f, 5.5f));
    trip.back().IsDisc = -1;
    trip.push_back(Waypoint("NOWHR", "INT", "DIRECT", 52.5f, 5.5f));
    trip.push_back(Waypoint("USER1", "CUS", "DIRECT", 52.4f, 5.0f));
    trip.push_back(Waypoint("USER2", "CUS", "UL980", 52.4f, 5.0f));
    trip.push_back(Waypoint("AML", "VOR", "DIRECT", 52.3f, 4.7f));
    trip.push_back(Waypoint("RIVER", "INT", "Z9", 52.2f, 4.2f));
    trip.push_back(Waypoint("EELDE", "INT", "UN872", 53.2f, 6.6f));  // RIVER is not on UN872

    QStringList reports;
    Navigate::RouteInputs in;
    in.dep = &dep;
    in.des = &des;
    in.report = [&](const QString& text) { reports.append(text); };
    Navigate::RouteArea area;
    int32_t total = 0;
    int16_t last = 0;
    Nav().BuildRoute(in, area, total, last);

    EXPECT_EQ(Idents(),
              QStringList({"EHRD", "SPY", "TULIP", "ARTIP", "USER1", "AML", "RIVER", "EELDE", "E/D", "05", ""}));
    EXPECT_EQ(last, 9);
    ASSERT_EQ(RouteLegs().size(), 11u);
    const auto& legs = RouteLegs();
    EXPECT_EQ(legs[0].Type, "RWY    ");
    EXPECT_EQ(legs[0].Var, -1);
    EXPECT_EQ(legs[1].Type.trimmed(), "VOR-DME");
    EXPECT_FLOAT_EQ(legs[1].Freq, 113.3f);
    EXPECT_EQ(legs[2].Type, "INT");  // five characters
    EXPECT_EQ(legs[2].IsDisc, 0);
    EXPECT_EQ(legs[3].IsDisc, -1);  // only the closing point of the segment
    EXPECT_EQ(legs[3].Via, "UL980");
    EXPECT_EQ(legs[4].Type, "CUS");
    EXPECT_EQ(legs[7].Via, "UN872");  // joined direct, named in the report
    EXPECT_EQ(legs[8].Type, "PRF    ");
    EXPECT_EQ(legs[9].Type, "RWY    ");

    // The unknown fix left the trip list; the entries after it moved up.
    ASSERT_EQ(trip.size(), 8u);
    EXPECT_EQ(trip[1].Via, "DIRECT");
    EXPECT_EQ(trip[3].ID, "USER1");
    EXPECT_EQ(trip[1].Name.trimmed(), "SPIJKERBOOR");
    ASSERT_EQ(reports.size(), 2);
    EXPECT_TRUE(reports[0].contains("NOWHR"));
    EXPECT_TRUE(reports[1].contains("UN872"));

    // Leg figures on both ends; distances whole; the total ends at the E/D.
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(legs[k].DxInt, std::floor(legs[k].DxInt));
        EXPECT_GE(legs[k].CrsIn, 0);
        EXPECT_LE(legs[k].CrsIn, 360);
        EXPECT_NEAR(legs[k].DxAc, legs[k - 1].DxAc + legs[k].DxInt, 1.0f);
        EXPECT_EQ(legs[k - 1].MH, legs[k - 1].TT - legs[k - 1].Var);
    }
    EXPECT_EQ(total, static_cast<int32_t>(legs[8].DxAc - legs[1].DxInt));
    EXPECT_NEAR(legs[9].DxAc, legs[8].DxAc + legs[9].DxInt, 0.01);
    EXPECT_TRUE(dialogs->messages.empty());
}

// Airborne the route starts at the present position; an airway point of
// three characters takes the kind of the waypoint closing the segment, and
// the variation of the last navaid row carries to the next build.
TEST_F(RouteFixture, AirborneStartAndCarriedKinds)
{
    clsApt dep = Airport(52.3f, 4.7f);
    clsApt des = Airport(52.2f, 4.1f);
    RouteLegs()[0].SetIdent(QStringLiteral("PPOS"));
    RouteLegs()[0].Lat = 52.0f;
    RouteLegs()[0].Lon = 3.9f;
    RouteLegs()[0].TAS = 402.5f;
    RouteLegs()[0].Alt = 24000;
    auto& trip = TripWaypointList();
    trip.push_back(Waypoint("TULIP", "INT", "Z9", 52.7f, 5.2f));  // first: joined direct whatever its via
    trip.push_back(Waypoint("PAM", "VOR", "UN872", 52.3f, 5.1f));
    trip.push_back(Waypoint("LOPIK", "INT", "UN872", 51.9f, 4.9f));

    Navigate::RouteInputs in;
    in.dep = &dep;
    in.des = &des;
    in.phase = 4;
    in.dxToActiveWaypoint = 5;
    Navigate::RouteArea area;
    int32_t total = 0;
    int16_t last = 0;
    Nav().BuildRoute(in, area, total, last);
    EXPECT_EQ(Idents(), QStringList({"PPOS", "TULIP", "PAM", "LOPIK", "E/D", "27L", ""}));
    const auto& legs = RouteLegs();
    EXPECT_EQ(legs[0].Type, "WPT");
    EXPECT_EQ(legs[0].Var, 0);
    EXPECT_EQ(legs[0].TAS, 402);  // a half to the even neighbour
    EXPECT_EQ(legs[0].Alt, 24000);
    EXPECT_EQ(legs[2].Type, "VOR");  // an airway point of three characters: the kind of PAM
    EXPECT_EQ(legs[3].Type, "INT");
    EXPECT_EQ(total, static_cast<int32_t>(std::rint(legs[4].DxAc - (legs[1].DxInt - 5))));
}

// A waypoint the aircraft has passed stays the FROM point whatever phase the
// server last reported: right after take-off (or with a record that lags)
// the phase still says take-off, and the route must not go back to the
// runway behind the aircraft.
TEST_F(RouteFixture, ASequencedFromPointOutlivesATakeoffPhase)
{
    clsApt dep = Airport(52.3f, 4.7f);
    clsApt des = Airport(52.2f, 4.1f);
    auto& trip = TripWaypointList();
    trip.push_back(Waypoint("PAM", "VOR", "DIRECT", 52.3f, 5.1f));
    trip.push_back(Waypoint("LOPIK", "INT", "DIRECT", 51.9f, 4.9f));
    const auto build = [&](int phase, bool fromPointPassed) {
        Navigate::RouteInputs in;
        in.dep = &dep;
        in.des = &des;
        in.phase = phase;
        in.fromPointPassed = fromPointPassed;
        Navigate::RouteArea area;
        int32_t total = 0;
        int16_t last = 0;
        Nav().BuildRoute(in, area, total, last);
    };
    for (const int phase : {0, 1, 2}) {
        SCOPED_TRACE(phase);
        RouteLegs().assign(1, RouteRecord{});
        RouteLegs()[0].SetIdent(QStringLiteral("TULIP"));
        RouteLegs()[0].Type = QStringLiteral("WPT");
        RouteLegs()[0].Lat = 52.7f;
        RouteLegs()[0].Lon = 5.2f;
        build(phase, true);
        EXPECT_EQ(Idents().mid(0, 3), QStringList({"TULIP", "PAM", "LOPIK"}));
        EXPECT_FLOAT_EQ(RouteLegs()[0].Lat, 52.7f);
        EXPECT_FLOAT_EQ(RouteLegs()[0].Lon, 5.2f);
    }
    // Before take-off the route starts at the departure runway.
    RouteLegs().assign(1, RouteRecord{});
    build(1, false);
    EXPECT_FLOAT_EQ(RouteLegs()[0].Lat, dep.rwlat);
    EXPECT_EQ(RouteLegs()[0].Type.trimmed(), "RWY");
}

// Each record takes the variation of the database row found for an earlier
// waypoint; the first waypoint of a build takes what the last build left.
TEST_F(RouteFixture, VariationCarriesFromTheRowBefore)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("var-carry"));
        db.setDatabaseName(db_);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Navaids SET Var = 2.5 WHERE rtrim(Id) = 'SPY'")));
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Navaids SET Var = -3 WHERE rtrim(Id) = 'PAM'")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("var-carry"));
    nav_ = std::make_unique<clsNav>(db_);

    clsApt dep = Airport(52.3f, 4.7f);
    clsApt des = Airport(52.2f, 4.1f);
    auto& trip = TripWaypointList();
    trip.push_back(Waypoint("SPY", "VOR", "DIRECT", 52.54f, 4.85f));
    trip.push_back(Waypoint("TULIP", "INT", "DIRECT", 52.7f, 5.2f));
    trip.push_back(Waypoint("PAM", "VOR", "DIRECT", 52.3f, 5.1f));
    trip.push_back(Waypoint("LOPIK", "INT", "DIRECT", 51.9f, 4.9f));
    Navigate::RouteInputs in;
    in.dep = &dep;
    in.des = &des;
    Navigate::RouteArea area;
    int32_t total = 0;
    int16_t last = 0;
    Nav().BuildRoute(in, area, total, last);
    const auto& legs = RouteLegs();
    EXPECT_EQ(legs[1].Var, 0);   // nothing found before SPY
    EXPECT_EQ(legs[2].Var, 2);   // SPY's 2.5, a half to the even neighbour
    EXPECT_EQ(legs[3].Var, 2);   // a fix row has no variation: kept
    EXPECT_EQ(legs[4].Var, -3);  // PAM's
    EXPECT_EQ(legs[2].MHWhole, static_cast<int16_t>(std::rint(legs[2].TT - 2)));

    // The next build starts with what this one carried: PAM's -3, which
    // LOPIK's fix row left in place.
    TripWaypointList().resize(2);
    total = 0;
    Nav().BuildRoute(in, area, total, last);
    EXPECT_EQ(RouteLegs()[1].Var, -3);
}

// Three legs of exactly 10.5 NM along a meridian: each leg length rounds a
// half up, the running total to the even neighbour at every leg.
TEST_F(RouteFixture, LegLengthsRoundHalfUpAndTheTotalHalfToEven)
{
    ScopedScriptedDialogs dialogs;  // no navaid near the route: the area read says so
    clsApt dep = Airport(-0.35f, 4.0f);
    clsApt des = Airport(1.0f, 4.0f);
    RouteLegs()[0].SetIdent(QStringLiteral("PPOS"));
    RouteLegs()[0].Lat = -0.35f;
    RouteLegs()[0].Lon = 4.0f;
    auto& trip = TripWaypointList();
    trip.push_back(Waypoint("USER1", "CUS", "DIRECT", -0.175f, 4.0f));
    trip.push_back(Waypoint("USER2", "CUS", "DIRECT", 0.0f, 4.0f));
    trip.push_back(Waypoint("USER3", "CUS", "DIRECT", 0.175f, 4.0f));

    Navigate::RouteInputs in;
    in.dep = &dep;
    in.des = &des;
    in.phase = 4;
    Navigate::RouteArea area;
    int32_t total = 0;
    int16_t last = 0;
    Nav().BuildRoute(in, area, total, last);
    ASSERT_GE(RouteLegs().size(), 4u);
    EXPECT_EQ(Idents().mid(0, 4), QStringList({"PPOS", "USER1", "USER2", "USER3"}));
    const float dxAc[] = {10, 20, 30};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(RouteLegs()[static_cast<std::size_t>(k)].DxInt, 11.0f);
        EXPECT_EQ(RouteLegs()[static_cast<std::size_t>(k)].DxAc, dxAc[k - 1]);
    }
}
