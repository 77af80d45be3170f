#include <QFile>
#include "RouteFixture.h"
#include "client/planning/Fs9PlanReader.h"
#include "client/planning/FsxPlanReader.h"
#include "client/planning/SimPlanFields.h"
#include "client/planning/SimPlanImport.h"

namespace {

QByteArray Fixture(const QString& name)
{
    QFile f(FixturePath(QStringLiteral("flightplans/") + name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

QByteArray Fsx(const QByteArray& waypoints, const QByteArray& title = "<Title>EHAM to EHGG</Title>")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SimBase.Document>\n<FlightPlan.FlightPlan>\n" + title + "\n" +
           waypoints + "\n</FlightPlan.FlightPlan>\n</SimBase.Document>\n";
}

QByteArray Point(const QByteArray& id, const QByteArray& type, const QByteArray& pos, bool ident = true)
{
    QByteArray b = "<ATCWaypoint id=\"" + id + "\">\n<ATCWaypointType>" + type + "</ATCWaypointType>\n<WorldPosition>" +
                   pos + "</WorldPosition>\n";
    if (ident)
        b += "<ICAO><ICAOIdent>" + id + "</ICAOIdent></ICAO>\n";
    return b + "</ATCWaypoint>\n";
}

const QByteArray kEham = "N52\xC2\xB0 17' 21.00\",E4\xC2\xB0 44' 14.00\",-000011.00";
const QByteArray kSpy = "N52\xC2\xB0 32' 25.00\",E4\xC2\xB0 51' 13.00\",+012000.00";
const QByteArray kEhgg = "N53\xC2\xB0 6' 52.00\",E6\xC2\xB0 34' 7.00\",+000017.00";

}  // namespace

TEST(SimPlanFieldsTest, Coordinates)
{
    struct Case {
        QString text;
        bool fsx;
        std::optional<float> value;
    } cases[] = {
        {QString::fromUtf8("N52° 18' 29.00"), true, 52.30806f},
        {QString::fromUtf8("W4° 45' 50.00"), true, -4.76389f},
        {QString::fromUtf8("NÂ52° 18' 29.00"), true, 52.30806f},
        {QString::fromUtf8("N52Â° 18' 29.00"), true, 52.30806f},
        {QString::fromUtf8("E179° 59' 59.99\""), true, 179.99999f},
        {QString::fromUtf8("S0° 0' 0.00"), true, -0.0f},
        {QString::fromUtf8("S33* 56.40'"), false, -33.94f},
        {QString::fromUtf8("E4* 44.23'"), false, 4.73717f},
        {QString::fromUtf8("N91° 0' 0.00"), true, std::nullopt},
        {QString::fromUtf8("X52° 18' 29.00"), true, std::nullopt},
        {QString::fromUtf8("N52 18' 29.00"), true, std::nullopt},     // no degree sign
        {QString::fromUtf8("N5200° 18' 29.00"), true, std::nullopt},  // sign too far
        {QString::fromUtf8("N52° 61' 29.00"), true, std::nullopt},
        {QString::fromUtf8("N52° 18 29.00"), true, std::nullopt},  // no minute mark
        {QString::fromUtf8("N52° 18' x"), true, std::nullopt},
        {QString::fromUtf8("N52°"), true, std::nullopt},
        {QString(), true, std::nullopt},
        {QString::fromUtf8("N52* 60.5'"), false, std::nullopt},
        {QString::fromUtf8("N52* nan'"), false, std::nullopt},
        {QString::fromUtf8("N52* 1e999'"), false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto got = c.fsx ? SimPlanFields::ParseFsxCoordinate(c.text) : SimPlanFields::ParseFs9Coordinate(c.text);
        ASSERT_EQ(got.has_value(), c.value.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.value, 1e-4);
        }
    }
}

TEST(SimPlanFieldsTest, SplitFieldTitlesAndTypes)
{
    QString text = QStringLiteral("a,b,c");
    EXPECT_EQ(SimPlanFields::SplitField(text, QStringLiteral(",")), "a");
    EXPECT_EQ(text, "b,c");
    QString single = QStringLiteral("abc");
    EXPECT_EQ(SimPlanFields::SplitField(single, QStringLiteral(",")), "abc");
    EXPECT_EQ(single, "abc");
    EXPECT_EQ(SimPlanFields::TripNameFromTitle(QStringLiteral("ABCD to WXYZ")), "ABCDWXYZ");
    EXPECT_EQ(SimPlanFields::TripNameFromTitle(QStringLiteral("ABCD")), "ABCDABCD");
    const std::pair<const char*, const char*> types[] = {{"V", "VOR"}, {"N", "NDB"}, {"A", "APT"}, {"I", "INT"},
                                                         {"U", ""},    {"v", ""},    {"", ""}};
    for (const auto& [letter, type] : types)
        EXPECT_EQ(SimPlanFields::WaypointTypeFromLetter(QString::fromLatin1(letter)), QString::fromLatin1(type));
}

TEST(SimPlanFieldsTest, AltitudeWithACommaAsDecimalSeparator)
{
    RegionalGuard regional(QLatin1Char(','), QLatin1Char('.'));
    EXPECT_EQ(SimPlanFields::PlanNumber(QStringLiteral("+035000.00")), 35000.0);
    EXPECT_EQ(SimPlanFields::PlanNumber(QStringLiteral("+035000,50")), 35000.5);
    EXPECT_FALSE(SimPlanFields::PlanNumber(QStringLiteral("high")));
}

// The authored plans read the same in both formats.
TEST(SimPlanReaderTest, BothFormatsOfTheSamplePlan)
{
    SimPlan fsx, fs9;
    SimPlanError error;
    ASSERT_TRUE(FsxPlanReader::Read(Fixture(QStringLiteral("EHAM-EHGG.pln")), fsx, error))
        << error.message.toStdString();
    ASSERT_TRUE(Fs9PlanReader::Read(Fixture(QStringLiteral("EHAM-EHGG-fs9.pln")), fs9, error))
        << error.message.toStdString();
    for (const SimPlan* plan : {&fsx, &fs9}) {
        EXPECT_EQ(plan->tripName, "EHAMEHGG");
        EXPECT_EQ(plan->depIdent, "EHAM");
        EXPECT_NEAR(plan->departure.lat, 52.2892, 1e-3);
        EXPECT_EQ(plan->departure.altText, "-000011.00");
        ASSERT_EQ(plan->waypoints.size(), 5);
        QStringList kinds;
        for (const auto& p : plan->waypoints)
            kinds.append(p.ident + QLatin1Char(':') + p.kind);
        EXPECT_EQ(kinds, QStringList({"SPY:VOR", "TULIP:INT", "ARTIP:INT", "EELDE:INT", "EHGG:APT"}));
        EXPECT_NEAR(plan->waypoints[0].lat, 52.5403, 1e-3);
        EXPECT_NEAR(plan->waypoints[0].lon, 4.8536, 1e-3);
    }
}

TEST(SimPlanReaderTest, FsxNeedsNoLineLayoutAndKeepsAWaypointWithoutIdent)
{
    QByteArray flat =
        Fsx(Point("EHAM", "Airport", kEham) + Point("USR", "User", kSpy, false) + Point("SPY", "VOR", kSpy));
    flat.replace("\n", " ");
    flat.replace("UTF-8\"?> ", "UTF-8\"?>\n");
    SimPlan plan;
    SimPlanError error;
    ASSERT_TRUE(FsxPlanReader::Read(flat, plan, error)) << error.message.toStdString();
    ASSERT_EQ(plan.waypoints.size(), 2);
    EXPECT_EQ(plan.waypoints[0].ident, "");  // not the next element's
    EXPECT_EQ(plan.waypoints[0].kind, "");
    EXPECT_EQ(plan.waypoints[1].ident, "SPY");
}

TEST(SimPlanReaderTest, BadFilesAreRefusedWithFileLineAndReason)
{
    const QByteArray eham = Point("EHAM", "Airport", kEham);
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;
        int line;
    } cases[] = {
        {"not xml", "[flightplan]\nAppVersion=9\n", "This is not an FSX flightplan", 0},
        {"malformed", Fsx(eham + "<ATCWaypoint id=\"X\">\n</Oops>"), "not well-formed", 11},
        {"no title", Fsx(eham, ""), "no title", 0},
        {"no departure element", Fsx(Point("EHRD", "Airport", kEham)), "EHAM", 4},
        {"waypoint without position",
         Fsx(eham + "<ATCWaypoint id=\"SPY\">\n<ATCWaypointType>VOR</ATCWaypointType>\n</ATCWaypoint>"),
         "no WorldPosition", 10},
        {"waypoint without type",
         Fsx(eham + "<ATCWaypoint id=\"SPY\">\n<WorldPosition>" + kSpy + "</WorldPosition>\n</ATCWaypoint>"),
         "no ATCWaypointType", 10},
        {"bad coordinate", Fsx(eham + Point("SPY", "VOR", "N52 32' 25.00\",E4\xC2\xB0 51' 13.00\",+0")), "no position",
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimPlan plan;
        plan.tripName = QStringLiteral("kept");
        SimPlanError error;
        EXPECT_FALSE(FsxPlanReader::Read(c.bytes, plan, error));
        EXPECT_TRUE(error.message.contains(QLatin1String(c.message))) << error.message.toStdString();
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(plan.tripName, "kept");
    }
    const std::pair<QByteArray, const char*> fs9[] = {
        {"[flightplan]\nAppVersion=10.0\ntitle=A to B\n", "This is not an FS9 flightplan"},
        {"<?xml?>", "This is not an FS9 flightplan"},
        {"[flightplan]\nAppVersion=9.1\n", "no title"},
        {"[flightplan]\nAppVersion=9.1\ntitle=A to B\n", "waypoint.0"},
        {"[flightplan]\nAppVersion=9.1\ntitle=A to B\nwaypoint.0=A, A, , A, A, N52* 1.0', E4* 1.0'\n", "fields"},
        {"[flightplan]\nAppVersion=9.1\ntitle=A to B\nwaypoint.0=A, A, , A, A, N52* 1.0', E4* 1.0', x,\n",
         "no altitude"},
        {"[flightplan]\nAppVersion=9.1\ntitle=A to B\nwaypoint.0=A, A, , A, A, N52* 1.0', E4* 1.0', 0,\n"
         "waypoint.1=B, B, , B, V, N52 1.0', E4* 1.0', 0,\n",
         "waypoint.1"},
    };
    for (const auto& [bytes, message] : fs9) {
        SCOPED_TRACE(message);
        SimPlan plan;
        SimPlanError error;
        EXPECT_FALSE(Fs9PlanReader::Read(bytes, plan, error));
        EXPECT_TRUE(error.message.contains(QLatin1String(message))) << error.message.toStdString();
    }
}

class SimPlanImportTest : public RouteFixture {
protected:
    void SetUp() override
    {
        RouteFixture::SetUp();
        trip_ = std::make_unique<clsTrip>(nullptr, &share_.context);
        trip_->name = QStringLiteral("Before");
        trip_->Des().AptIcao = QStringLiteral("EDDH");
        trip_->dep().RwNr = QStringLiteral("24");
        TripWaypointList().push_back(TripWaypoint{QStringLiteral("OLD"), {}, {}, {}, 0, 0, 0, 0, 0});
    }
    std::unique_ptr<clsTrip> trip_;
};

TEST_F(SimPlanImportTest, SamplePlanBecomesTheTrip)
{
    SimPlan plan;
    SimPlanError error;
    ASSERT_TRUE(FsxPlanReader::Read(Fixture(QStringLiteral("EHAM-EHGG.pln")), plan, error));
    ASSERT_TRUE(SimPlanImport::Apply(plan, Nav(), *trip_, error)) << error.message.toStdString();
    EXPECT_EQ(trip_->name, "EHAMEHGG");
    EXPECT_EQ(trip_->dep().AptIcao, "EHAM");
    EXPECT_EQ(trip_->dep().RwElev, -11);
    EXPECT_EQ(trip_->dep().RwNr, "24");                // not touched
    EXPECT_NEAR(trip_->dep().rwlat, 52.289167, 1e-4);  // the first runway row by latitude
    EXPECT_EQ(trip_->Des().AptIcao, "EHGG");
    EXPECT_EQ(trip_->Des().RwNr, "05");
    EXPECT_EQ(trip_->Des().RwAzim, 48);
    const auto& list = TripWaypointList();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1].ID, "SPY");
    EXPECT_EQ(list[1].Via, "DIRECT");
    EXPECT_EQ(list[1].Alt, 12000);
    EXPECT_EQ(list[1].Name.trimmed(), "SPIJKERBOOR");
    EXPECT_EQ(list[4].ID, "EELDE");
    EXPECT_EQ(trip_->NumOfWaypts, 4);
}

TEST_F(SimPlanImportTest, UnknownPointsAndAirportsInTheMiddle)
{
    SimPlan plan;
    SimPlanError error;
    ASSERT_TRUE(FsxPlanReader::Read(Fsx(Point("EHAM", "Airport", kEham) + Point("ZZZZZ", "Intersection", kSpy) +
                                        Point("EHRD", "Airport", kEham) + Point("SPY", "VOR", kSpy)),
                                    plan, error));
    ASSERT_TRUE(SimPlanImport::Apply(plan, Nav(), *trip_, error));
    const auto& list = TripWaypointList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].ID, "ZZZZZ");  // kept with ident and type only
    EXPECT_EQ(list[1].Type, "INT");
    EXPECT_EQ(list[1].Via, "");
    EXPECT_EQ(list[2].ID, "SPY");
    EXPECT_EQ(trip_->Des().AptIcao, "EHRD");

    ASSERT_TRUE(FsxPlanReader::Read(Fsx(Point("EHAM", "Airport", kEham)), plan, error));
    ASSERT_TRUE(SimPlanImport::Apply(plan, Nav(), *trip_, error));
    EXPECT_EQ(TripWaypointList().size(), 2u);
    ASSERT_TRUE(
        FsxPlanReader::Read(Fsx(Point("EHAM", "Airport", kEham) + Point("EHGG", "Airport", kEhgg)), plan, error));
    ASSERT_TRUE(SimPlanImport::Apply(plan, Nav(), *trip_, error));
    EXPECT_EQ(TripWaypointList().size(), 1u);
}

TEST_F(SimPlanImportTest, AFailedImportLeavesTheTripAsItWas)
{
    const std::pair<QByteArray, const char*> cases[] = {
        {Fsx(Point("EHAM", "Airport", kEham) + Point("SPY", "VOR", kSpy) + Point("XXXX", "Airport", kEhgg)),
         "Airport XXXX not found"},
        {Fsx(Point("EHZZ", "Airport", kEham), "<Title>EHZZ to EHGG</Title>"), "Airport EHZZ not found"},
        {Fsx(Point("EH/AM", "Airport", kEham), "<Title>EH/AM to EHGG</Title>"), "no plain trip name"},
    };
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(message);
        SimPlan plan;
        SimPlanError error;
        ASSERT_TRUE(FsxPlanReader::Read(bytes, plan, error)) << error.message.toStdString();
        EXPECT_FALSE(SimPlanImport::Apply(plan, Nav(), *trip_, error));
        EXPECT_TRUE(error.message.contains(QLatin1String(message))) << error.message.toStdString();
        EXPECT_EQ(trip_->name, "Before");
        EXPECT_EQ(trip_->Des().AptIcao, "EDDH");
        ASSERT_EQ(TripWaypointList().size(), 2u);
        EXPECT_EQ(TripWaypointList()[1].ID, "OLD");
    }
}
