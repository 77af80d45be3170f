#include "GuidanceTestSupport.h"

namespace {

// ---- Great circles and the capture tests -------------------------------------------------

TEST(GreatCircle, CoursesAlongMeridiansAndParallelsAndBetweenTests)
{
    const struct {
        double lat1, lon1, lat2, lon2;
        float course;
    } courses[] = {
        {10, 5, 0, 5, 0},     // due north along a meridian
        {-10, 5, 0, 5, 180},  // due south
        {0, 6, 0, 5, 90},     // due east along the equator
        {0, -6, 0, -5, 270},  // due west, west of Greenwich
        {-33, 152, -34, 151, 40.1f},
    };
    for (const auto& c : courses)
        EXPECT_NEAR(FlightGuidance::GetCourse(c.lat1, c.lon1, c.lat2, c.lon2), c.course, 0.1)
            << c.lat1 << " " << c.lon1;
    EXPECT_NEAR(FlightGuidance::GetDX(0, 0, 0, 1), 60, 0.01);
    EXPECT_FALSE(FlightGuidance::IsBetween(5, 5, 6));
    EXPECT_TRUE(FlightGuidance::IsBetween(5.5, 6, 5));
}

// Distances down to feet, as the sequencing needs to see a turn point
// passed 0.01 NM off; across the antimeridian and half way round as well.
TEST(GreatCircle, DistancesKeepTheirPrecisionDownToFeet)
{
    const struct {
        double lat1, lon1, lat2, lon2;
        double nm, within;
    } cases[] = {
        {37.7, -122.5, 37.7 + 0.01 / 60, -122.5, 0.01, 1e-5},
        {37.7, -122.5, 37.7 + 0.001 / 60, -122.5, 0.001, 1e-5},
        {0, 0, 0, 0, 0, 0},
        {10, 179.99, 10, -179.99, 0.02 * 60 * 0.98481, 1e-3},
        {0, 0, 0, 180, 10800, 0.01},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(FlightGuidance::GetDX(c.lat1, c.lon1, c.lat2, c.lon2), c.nm, c.within) << c.lat2 << " " << c.lon2;
}

using LnavTests = GuidanceTest;

TEST_F(LnavTests, InterceptAndRadioCapture)
{
    Fly(MakeRoute({{"A", 0, 0, 0}, {"B", 0, 1, 0}, {"C", 0, 2, 0}}));
    S().Latitude = 0.01f;  // left of the eastbound leg: the course to B exceeds the track
    S().Longitude = 0.5f;
    S().HeightAboveGround = 3000;
    G().AFDS();
    const struct {
        float leg, heading;
        bool canRightSide;
    } cases[] = {{30, 50, true}, {100, 5, false}, {50, 30, false}};
    for (const auto& c : cases)
        EXPECT_EQ(G().CanIntercept(c.leg, c.heading), c.canRightSide) << c.leg << " " << c.heading;

    // Magnetic heading is true heading less the variation; 350 and 005 are
    // 15 apart the short way.
    S().NavReceiverTable[1].Needle = 5;
    const struct {
        float target, trueHeading, variation;
        int16_t captured;
    } radio[] = {{100, 95, -3, 1}, {100, 90, 6, 0}, {350, 2, 2, 1}, {5, 355, -3, 1}, {100, 80, 0, 0}};
    for (const auto& r : radio) {
        Ap().apHeading(r.target);
        S().TrueHeading = r.trueHeading;
        S().MagVariation = r.variation;
        EXPECT_EQ(G().RadioCaptured(), r.captured) << r.target << " " << r.trueHeading << " " << r.variation;
    }
    S().NavReceiverTable[1].Needle = 10;
    EXPECT_EQ(G().RadioCaptured(), 0);
}

TEST_F(LnavTests, TurnLeadFromTheComingTurn)
{
    S().TrueAirspeed = 250;
    S().GroundSpeed = 300;
    S().HeightAboveGround = 3000;
    const struct {
        float inB, inC, lead;
    } cases[] = {{90, 0, 2.6526f + 300 / 360.0f},
                 {350, 10, 2.6526f * 0.17633f + 300 / 360.0f},  // 20 degrees across north
                 {10, 350, 2.6526f * 0.17633f + 300 / 360.0f},
                 {80, 120, 2.6526f * 0.36397f + 300 / 360.0f}};
    for (const auto& c : cases) {
        ExecFile::Listing route = MakeRoute({{"A", 0, 0, 0}, {"B", 0, 1, 0}, {"C", 1, 1, 0}});
        route.records[1].CrsIn = c.inB;
        route.records[2].CrsIn = c.inC;
        Fly(route);
        S().Longitude = 0.5f;
        G().AFDS();
        EXPECT_NEAR(Ap().apTurnRangeWpt(), 2.6526, 1e-3);
        EXPECT_NEAR(G().TurnLead(), c.lead, 1e-3) << c.inB << " " << c.inC;
    }
}

// Flying east along the equator toward B, the turn onto C's leg begins at
// the turn point: the master is told C, and the guidance flies B to C at
// once, not on toward B until the master has executed its route again.
TEST_F(LnavTests, SequencingAtTheTurnPointWritesActive)
{
    ServeMaster();
    Ap().apMaxTrackOffset(3);
    Fly(MakeRoute({{"A", 0, 0, 0}, {"B", 0, 1, 0}, {"C", 1, 2, 0}}));
    G().WaitForShare();
    EXPECT_EQ(MasterFile("ACTIVE"), "B    \r\n");
    S().TrueAirspeed = 250;
    S().GroundSpeed = 250;
    S().HeightAboveGround = 3000;
    float sequencedAt = -1;
    for (double nm = 50; nm <= 62 && sequencedAt < 0; nm += 0.25) {
        S().Longitude = static_cast<float>(nm / 60);
        G().AFDS();
        if (G().ActiveWpt() == "C    ")
            sequencedAt = static_cast<float>(60 - nm);
    }
    ASSERT_GT(sequencedAt, 0) << "sequenced before the waypoint";
    EXPECT_NEAR(sequencedAt, G().TurnLead(), 0.3);
    EXPECT_EQ(G().LnavCriteria(), 1);
    G().WaitForShare();
    EXPECT_EQ(MasterFile("ACTIVE"), "C    \r\n");
    EXPECT_EQ(G().FromIndex(), 1);
    EXPECT_EQ(G().ToIndex(), 2) << "the leg to C before the master executes the new plan";
    G().AFDS();
    EXPECT_EQ(G().ToIndex(), 2);
    EXPECT_NEAR(G().CrsToNextWaypoint(), FlightGuidance::GetCourse(1, 2, 0, S().Longitude), 0.01) << "toward C";
}

// The master clears its route (its first start after a flight sets the last
// run's aside): the server hears of it as of an executed one, says so, and
// ACTIVE no longer names the old waypoint.
TEST_F(LnavTests, ARouteClearedByTheMasterEndsTheRouteFlown)
{
    ServeMaster();
    Fly(MakeRoute({{"A", 0, 0, 0}, {"B", 0, 1, 0}, {"C", 1, 2, 0}}));
    G().WaitForShare();
    ASSERT_EQ(MasterFile("ACTIVE"), "B    \r\n");
    QString error;
    ASSERT_TRUE(ExecFile::WritePair(MasterFolder() + "/EXEC", {RouteRecord{}}, MasterFolder() + "/PROF",
                                    {RouteRecord{}}, error))
        << error.toStdString();
    G().ExecFlightplan(1);
    StepAndSettle();
    G().WaitForShare();
    EXPECT_EQ(G().MaxWaypointId(), 0);
    EXPECT_TRUE(G().ActiveWpt().isEmpty());
    EXPECT_EQ(MasterFile("ACTIVE").trimmed(), "");
    int told = 0;
    for (const QString& line : LogLines())
        told += line.contains("AFDS: the executed route is cleared by the FMS master") ? 1 : 0;
    EXPECT_EQ(told, 1);
}

// The master executes its route from B once the server names C, but at that
// moment its share names another PC: the route read before is flown on, to
// C, not back to B (which was circled for 18 minutes); the failure is told
// once, and the new route is taken as soon as it reads.
TEST_F(LnavTests, AnExecThatCannotBeReadAfterSequencingFliesOnToTheNextWaypoint)
{
    ServeMaster();
    Ap().apMaxTrackOffset(3);
    const QString exec = MasterFolder() + "/EXEC", prof = MasterFolder() + "/PROF";
    const std::vector<RouteRecord> abcd =
        MakeRoute({{"A", 0, 0, 0}, {"B", 0, 1, 0}, {"C", 1, 2, 0}, {"D", 1, 3, 0}}).records;
    QString error;
    ASSERT_TRUE(ExecFile::WritePair(exec, abcd, prof, abcd, error)) << error.toStdString();
    G().ExecFlightplan(1);
    StepAndSettle();
    ASSERT_EQ(G().MaxWaypointId(), 3);
    S().TrueAirspeed = 250;
    S().GroundSpeed = 250;
    S().HeightAboveGround = 3000;
    for (double nm = 50; nm <= 62 && G().ActiveWpt() != "C    "; nm += 0.25) {
        S().Longitude = static_cast<float>(nm / 60);
        G().AFDS();
    }
    ASSERT_EQ(G().ActiveWpt(), "C    ");
    ASSERT_EQ(G().ToIndex(), 2);

    const std::vector<RouteRecord> bcd = MakeRoute({{"B", 0, 1, 0}, {"C", 1, 2, 0}, {"D", 1, 3, 0}}).records;
    ASSERT_TRUE(ExecFile::WritePair(exec, bcd, prof, bcd, error)) << error.toStdString();
    ASSERT_TRUE(QDir().mkpath(home.File("net/OTHERPC/Vantrel/FMS")));
    RunObjects().Host().fmcName = [] { return QStringLiteral("OTHERPC"); };
    G().ExecFlightplan(1);
    StepAndSettle();
    EXPECT_EQ(window.StatusText(2), "EXEC: File not found");
    EXPECT_EQ(G().ExecRoute()[0].Ident, "A    ") << "the route read before stays";
    EXPECT_EQ(G().FromIndex(), 1);
    ASSERT_EQ(G().ToIndex(), 2);
    EXPECT_EQ(G().ExecRoute()[2].Ident, "C    ");
    EXPECT_NEAR(G().CrsToNextWaypoint(), FlightGuidance::GetCourse(1, 2, 0, S().Longitude), 0.01) << "toward C";

    // Read again every few seconds while it fails, told once.
    for (int i = 0; i < 3 * FlightGuidance::kPlanRetrySteps; ++i) {
        G().AFDS();
        G().WaitForShare();
    }
    EXPECT_EQ(G().ToIndex(), 2);
    int told = 0;
    for (const QString& line : LogLines())
        told += line.contains("LNAV flies on along the route read before, to C") ? 1 : 0;
    EXPECT_EQ(told, 1);

    RunObjects().Host().fmcName = [] { return QStringLiteral("MASTER"); };
    for (int i = 0; i <= FlightGuidance::kPlanRetrySteps && G().ExecRoute()[0].Ident != "B    "; ++i) {
        G().AFDS();
        G().WaitForShare();
    }
    G().AFDS();
    EXPECT_EQ(G().ExecRoute()[0].Ident, "B    ") << "the new route, once it reads";
    EXPECT_EQ(G().ToIndex(), 1);
    EXPECT_EQ(G().MaxWaypointId(), 2);
    G().WaitForShare();
    EXPECT_EQ(MasterFile("ACTIVE"), "C    \r\n");
}

// The turn point lies on the leg, the lead before the waypoint, wherever
// the aircraft flies beside the leg: an aircraft a little off it is
// sequenced abeam that point, neither early nor after the waypoint. The
// legs near KSFO (north-west and north-east, short) and along the equator.
TEST_F(LnavTests, TheTurnPointIsOnTheLegWhereverTheAircraftFliesBesideIt)
{
    const struct {
        RoutePoint a, b, c;
    } legs[] = {
        {{"VPPAC", 37.633267, -122.534419, 0},
         {"VIKYU", 37.708250, -122.599667, 0},
         {"FEVRI", 37.787306, -122.553883, 0}},
        {{"VIKYU", 37.708250, -122.599667, 0},
         {"FEVRI", 37.787306, -122.553883, 0},
         {"KOAK", 37.721278, -122.220722, 0}},
        {{"A", 0, 0, 0}, {"B", 0, 1, 0}, {"C", 1, 2, 0}},
    };
    constexpr double k = 3.14159265358979 / 180;
    for (const auto& leg : legs) {
        for (const double beside : {0.0, 0.06, -0.06, 0.3, -0.3}) {
            NewGuidance();
            Ap().apMaxTrackOffset(3);
            S().TrueAirspeed = 95;
            S().GroundSpeed = 95;
            S().HeightAboveGround = 3000;
            Fly(MakeRoute({leg.a, leg.b, leg.c}));
            // Flat miles about B: the leg's direction and its right-hand side.
            const double east = std::cos(leg.b.lat * k) * 60;
            const double dx = (leg.b.lon - leg.a.lon) * east, dy = (leg.b.lat - leg.a.lat) * 60;
            const double length = std::hypot(dx, dy), ux = dx / length, uy = dy / length;
            double sequencedAt = -9;
            for (double before = 2; before > -1 && sequencedAt < -1; before -= 0.01) {
                const double x = -before * ux + beside * uy, y = -before * uy - beside * ux;
                S().Longitude = leg.b.lon + x / east;
                S().Latitude = leg.b.lat + y / 60;
                G().AFDS();
                if (G().ActiveWpt().trimmed() == QLatin1String(leg.c.ident))
                    sequencedAt = before;
            }
            EXPECT_NEAR(sequencedAt, G().TurnLead(), 0.03)
                << leg.b.ident << ", " << beside << " NM beside the leg: NM before the waypoint when sequenced";
        }
    }
}

TEST_F(LnavTests, NothingIsSequencedNearTheGroundOrOnAOneLegRoute)
{
    S().TrueAirspeed = 150;
    S().GroundSpeed = 150;
    for (const bool oneLeg : {false, true}) {
        NewGuidance();
        Ap().apMaxTrackOffset(3);
        if (oneLeg)
            Fly(MakeRoute({{"A", 0, 0, 0}, {"B", 0, 1, 0}}));
        else
            Fly(MakeRoute({{"A", 0, 0, 0}, {"B", 0, 1, 0}, {"C", 1, 2, 0}}));
        S().HeightAboveGround = oneLeg ? 3000 : 50;
        for (double nm = 55; nm <= 65; nm += 0.25) {
            S().Longitude = static_cast<float>(nm / 60);
            G().AFDS();
        }
        EXPECT_EQ(G().ActiveWpt(), "B    ") << oneLeg;
        if (oneLeg) {
            EXPECT_EQ(G().TurnLead(), 0.0f);
        }
    }
}

// Off the track and heading away: LNAV gives up onto HDG SEL at the heading
// flown and stays armed (its lamp lit), tells message 1 and, with the log
// switch on, writes why.
TEST_F(LnavTests, AnImpossibleInterceptEndsLnav)
{
    RunObjects().Host().logEnabled = [] { return true; };
    Fly(MakeRoute({{"A", 0, 0, 0}, {"B", 0, 1, 0}, {"C", 1, 2, 0}}));
    G().LNAV(1);
    ASSERT_EQ(G().LNAV(), 1);
    EXPECT_EQ(G().RollEngagedMode(), "LNAV");
    EXPECT_EQ(Lamp(2), 1);
    S().HeightAboveGround = 3000;
    S().TrueHeading = 270;  // flying away from the leg's course 090
    S().Longitude = 0.3f;
    S().Latitude = 0.0f;
    G().AFDS();
    S().Latitude = -0.1f;  // 6 NM south of the leg
    G().AFDS();
    S().Latitude = -0.12f;
    G().AFDS();
    EXPECT_EQ(G().LNAV(), 0);
    EXPECT_TRUE(G().LnavArmed());
    EXPECT_EQ(Ap().apHeadingHold(), 1);
    EXPECT_NEAR(Ap().apHeading(), 270, 0.5);
    EXPECT_EQ(G().MessageId(), 1);
    EXPECT_EQ(G().LnavCriteria(), 0);
    EXPECT_EQ(Lamp(2), 1);
    const auto lines = LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Impossible Intercept"), lines.end());
}

// South of the equator and west of Greenwich the offset is measured too.
TEST_F(LnavTests, CrossTrackEverywhere)
{
    for (const double sign : {1.0, -1.0}) {
        NewGuidance();
        Fly(MakeRoute(
            {{"A", sign * -30, sign * -60, 0}, {"B", sign * -30.5, sign * -59, 0}, {"C", sign * -31, sign * -58, 0}}));
        S().HeightAboveGround = 3000;
        const double k = 0.0174532930056254;
        const double lon = sign * -59.5;
        const double lat =
            std::atan(std::cos(G().ExecRoute()[0].VertexLon - lon * k) * std::tan(G().ExecRoute()[0].VertexLat)) / k;
        S().Longitude = static_cast<float>(lon);
        S().Latitude = static_cast<float>(lat + 1.0 / 60);
        G().AFDS();
        G().AFDS();
        // One NM north of the leg is that much times the sine of its course
        // square to it.
        EXPECT_NEAR(G().CrossTrackNm(), std::fabs(std::sin(G().TrackCourse() * k)), 0.02) << sign;
        EXPECT_GT(G().DxToNextWaypoint(), 20) << sign;
    }
}

// ---- Flight phases and VNAV ----------------------------------------------------------------

class FlightPhases : public GuidanceTest {
protected:
    // A route along the equator; the aircraft `nm` before its second waypoint.
    // One step measures where the aircraft is: the phases test the distance
    // of the step before.
    void Route(const char* to, double nm)
    {
        Fly(MakeRoute({{"A", 0, 0, 20000}, {to, 0, 1, 8000}, {"C", 0, 2, 3000}}));
        S().Longitude = static_cast<float>(1 - nm / 60);
        S().HeightAboveGround = 5000;
        G().AFDS();
    }
};

TEST_F(FlightPhases, TakeoffStaysOnTheRunway)
{
    G().TakeoffN1(88);
    for (const float ias : {10.0f, 12.0f}) {
        NewGuidance();
        G().TakeoffN1(88);
        Route("B", 30);
        G().PhaseOfFlightEnum(1);
        S().HeightAboveGround = 0;
        S().OnGround = 1;
        S().CurrentIndicatedAirspeed = ias;
        S().EngineStateTable[1].N1Rpm = 88;
        G().AFDS();
        G().AFDS();
        EXPECT_EQ(G().PhaseOfFlightEnum(), ias > 10 ? 2 : 1) << ias;
    }
    S().OnGround = 0;
    S().HeightAboveGround = 100;
    G().AFDS();
    EXPECT_EQ(G().PhaseOfFlightEnum(), 3) << "airborne: climb";
}

TEST_F(FlightPhases, CruiseTopOfDescentAndApproach)
{
    G().CruiseAlt(350);
    for (const double altitude : {34400.0, 34600.0}) {
        NewGuidance();
        G().CruiseAlt(350);
        Route("B", 30);
        G().PhaseOfFlightEnum(3);
        Ap().apAltitudeHold(1);
        S().CurrentAltitude = altitude;
        G().AFDS();
        EXPECT_EQ(G().PhaseOfFlightEnum(), altitude > 34500 ? 4 : 3) << altitude;
    }
    // No top of descent in the profile: cruise goes on.
    G().AFDS();
    EXPECT_EQ(G().PhaseOfFlightEnum(), 4);
    ExecFile::Listing route = MakeRoute({{"A", 0, 0, 20000}, {"B", 0, 1, 8000}, {"C", 0, 2, 3000}});
    Fly(route, MakeRoute({{"A", 0, 0, 0}, {"T/D", 0, 0.5, 0}, {"B", 0, 1, 0}}));
    G().AFDS();
    EXPECT_EQ(G().PhaseOfFlightEnum(), 5);
    // On the leg the top of descent lies on, the cruise goes on up to it.
    for (const double before : {10.0, 1.0, 0.0}) {
        NewGuidance();
        G().CruiseAlt(350);
        Fly(route, MakeRoute({{"A", 0, 0, 0}, {"T/D", 0, 0.5, 0}, {"B", 0, 1, 0}}));
        S().CurrentAltitude = 35000;
        S().Longitude = static_cast<float>(0.5 - before / 60);
        G().AFDS();  // measures where the aircraft is
        G().PhaseOfFlightEnum(4);
        Ap().apAltitudeHold(1);
        G().AFDS();
        EXPECT_EQ(G().PhaseOfFlightEnum(), before > 0.5 ? 4 : 5) << before << " NM before the top of descent";
    }

    const struct {
        const char* to;
        double nm;
        int16_t phase;
    } approach[] = {{"RX-16", 3.9, 7}, {"RX-16", 4.1, 6}, {"E/D", 7.9, 7}, {"E/D", 8.1, 6}, {"B", 1, 6}};
    for (const auto& a : approach) {
        NewGuidance();
        Route(a.to, a.nm);
        G().PhaseOfFlightEnum(6);
        G().AFDS();
        EXPECT_EQ(G().PhaseOfFlightEnum(), a.phase) << a.to << " " << a.nm;
    }
}

// VNAV's climb is a level change with the speed held on pitch: it reads
// VNAV_SPD from the step it starts in, and on every step after it, while VNAV
// is on. The speed on pitch it engages read MCP_SPD from the next step on.
TEST_F(FlightPhases, VnavClimbReadsVnavSpeedEveryStep)
{
    G().CruiseAlt(130);
    StartTexts();
    Route("B", 30);
    G().PhaseOfFlightEnum(3);
    Ap().apMcpAltitude(13000);
    S().CurrentAltitude = 10000;
    S().CurrentIndicatedAirspeed = 250;
    G().VNAV(1);
    for (int step = 0; step < 6; ++step) {
        G().AFDS();
        EXPECT_EQ(G().PitchEngagedMode(), "VNAV_SPD") << "step " << step;
    }
    EXPECT_EQ(Ap().apLevelChange(), 1);
    EXPECT_EQ(Ap().apAirspeedHoldByPitch(), 1);
    // Without VNAV the same speed on pitch is the MCP's.
    G().VNAV(0);
    Ap().apAirspeedHoldByPitch(1);
    EXPECT_EQ(G().PitchEngagedMode(), "MCP_SPD");
}

TEST_F(FlightPhases, VnavDescentTargets)
{
    const struct {
        float mcp;
        double altitude;
        float target;
    } cases[] = {{9000, 12000, 9000}, {7000, 12000, 8400}, {13000, 12000, 555}};
    for (const auto& c : cases) {
        NewGuidance();
        StartTexts();
        G().CruiseAlt(350);
        Route("E/D", 20);
        G().PhaseOfFlightEnum(6);
        G().VNAV(1);
        EXPECT_EQ(G().PitchEngagedMode(), "VNAV_SPD");
        EXPECT_EQ(G().ATEngagedMode(), "FMC_SPD");
        Ap().apMcpAltitude(c.mcp);
        S().CurrentAltitude = c.altitude;
        G().AFDS();  // engages LVL CHG, which starts from the MCP altitude
        Ap().apAltitude(555);
        G().AFDS();
        EXPECT_EQ(Ap().apAltitude(), c.target) << c.mcp;
        if (c.mcp < c.altitude) {
            EXPECT_EQ(Ap().apLevelChange(), 1) << c.mcp;
        }
    }
}

// The approach begins while the level change still flies the descent:
// the speed stays on pitch with the thrust retarded until the altitude is
// captured; turning the speed on thrust on as well made both hold the
// speed and the aircraft flew level or climbed above the approach.
TEST_F(FlightPhases, ApproachKeepsTheLevelChangesDescent)
{
    G().CruiseAlt(350);
    StartTexts();
    Route("E/D", 20);
    G().PhaseOfFlightEnum(6);
    G().VNAV(1);
    Ap().apMcpAltitude(3000);
    S().CurrentAltitude = 12000;
    S().CurrentIndicatedAirspeed = 250;
    G().AFDS();
    G().AFDS();
    ASSERT_EQ(Ap().apLevelChange(), 1);
    ASSERT_EQ(Ap().apAirspeedHoldByPitch(), 1);
    ASSERT_EQ(G().ATEngagedMode(), "RETARD");
    S().Longitude = static_cast<float>(1 - 7.9 / 60);
    G().AFDS();
    G().AFDS();
    EXPECT_EQ(G().PhaseOfFlightEnum(), 7);
    EXPECT_EQ(Ap().apAltitude(), 8000) << "the end of descent's altitude";
    EXPECT_EQ(Ap().apAirspeedHoldByPitch(), 1);
    EXPECT_EQ(At().apAirspeedHoldByRpm(), 0) << "the speed is held on pitch alone";
    EXPECT_EQ(G().ATEngagedMode(), "RETARD");
    // Captured: the speed goes on the thrust.
    S().CurrentAltitude = 8900;
    G().AFDS();
    G().AFDS();
    EXPECT_EQ(Ap().apAirspeedHoldByPitch(), 0);
    EXPECT_EQ(At().apAirspeedHoldByRpm(), 1);
}

}  // namespace
