#include "FmsFixture.h"
#include "client/fms/FmsLookups.h"

// The navigation database lookups, plan numbering and the runway copy.

namespace {
QStringList Column(NavRecordset rows, const QString& column)
{
    QStringList values;
    for (rows.MoveFirst(); !rows.IsEnd(); rows.MoveNext())
        values.append(rows.Value(column).toString().trimmed());
    return values;
}
}  // namespace

TEST_F(FmsTest, IdentifierLookups)
{
    ASSERT_TRUE(
        QSqlQuery(navDb).exec(QStringLiteral("INSERT INTO Navaids (Name, Id, Type, Lat, Lon, Freq) VALUES ('SECOND "
                                             "AB', 'AB', 'VOR', 52.0, 5.0, '117.00')")));
    int count = 0;
    fms->NavTableName = QStringLiteral("Navaids");
    NavRecordset rows = fms->OpenNavRecords(QStringLiteral("AB"), count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(rows.Position(), 0);
    EXPECT_EQ(Column(rows, QStringLiteral("Name")), (QStringList{"AB STATION", "SECOND AB"}));
    fms->NavTableName = QStringLiteral("Airports");
    fms->OpenNavRecords(QStringLiteral("ebbr"), count);
    EXPECT_EQ(count, 2);
    fms->NavTableName = QStringLiteral("Fixes");
    fms->OpenNavRecords(QStringLiteral("ZZZZZ"), count);
    EXPECT_EQ(count, 0);
    // The identifier is a bound value, never part of the statement.
    fms->OpenNavRecords(QStringLiteral("X' OR '1'='1"), count);
    EXPECT_EQ(count, 0);
    // Only the known tables are searched.
    fms->NavTableName = QStringLiteral("Navaids; DROP TABLE Fixes");
    fms->OpenNavRecords(QStringLiteral("AB"), count);
    EXPECT_EQ(count, 0);
    fms->NavTableName = QStringLiteral("Fixes");
    fms->OpenNavRecords(QStringLiteral("ABCDE"), count);
    EXPECT_EQ(count, 2);
}

TEST_F(FmsTest, RunwaysWithAnIlsComeFirst)
{
    int count = 0;
    NavRecordset rows = fms->OpenRunwayRecords(QStringLiteral("EBBR"), QString(), count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Column(rows, QStringLiteral("Rwy")), (QStringList{"25R", "07L"}));
    rows = fms->OpenRunwayRecords(QStringLiteral("EBBR"), QStringLiteral("07L"), count);
    EXPECT_EQ(count, 1);
    fms->OpenRunwayRecords(QStringLiteral("EBBR"), QStringLiteral("09"), count);
    EXPECT_EQ(count, 0);
}

TEST_F(FmsTest, WaypointAtItsPositionAndByName)
{
    TripWaypoint w;
    w.ID = QStringLiteral("ABCDE");
    int count = -1;
    fms->NavTableName = QStringLiteral("Fixes");
    NavRecordset rows = fms->FindNavRecordAt(w, 51.5f, 4.0f, count);
    EXPECT_EQ(count, 1);
    EXPECT_FLOAT_EQ(rows.Value(QStringLiteral("Lat")).toFloat(), 51.5f);
    fms->FindNavRecordAt(w, 51.5002f, 4.0f, count);
    EXPECT_EQ(count, 0);
    w.ID = QStringLiteral("NONE");
    rows = fms->FindNavRecordAt(w, 51.5f, 4.0f, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(rows.Count(), 0);

    fms->FindWaypointByIdAndNAme(QStringLiteral("OSE"), QStringLiteral(" Ostend "), QStringLiteral("VOR"), count);
    EXPECT_EQ(count, 1);
    // A name of another identifier's row does not count.
    fms->FindWaypointByIdAndNAme(QStringLiteral("OSE"), QStringLiteral("FAR STATION"), QStringLiteral("VOR"), count);
    EXPECT_EQ(count, 0);
    fms->FindWaypointByIdAndNAme(QStringLiteral("ALPHA"), QStringLiteral("alpha"), QStringLiteral("INT "), count);
    EXPECT_EQ(count, 1);
}

TEST_F(FmsTest, AirwayRows)
{
    int count = 0;
    fms->OpenAirwayRecords(QStringLiteral("UA1"), QStringLiteral("BRAVO"), count);
    EXPECT_EQ(count, 1);
    fms->OpenAirwayRecords(QStringLiteral("UA1"), QStringLiteral("ALPHA"), count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(fms->AirwayHasFix(QStringLiteral("Z9"), QStringLiteral("ALPHA")));
    EXPECT_FALSE(fms->AirwayHasFix(QStringLiteral("Z9"), QStringLiteral("ABCDE")));
}

TEST_F(FmsTest, PlanNumbersRunOnAndNeverOverwrite)
{
    const QString plans = share.context.share + QStringLiteral("plan/");
    auto touch = [&](const QString& name) {
        QFile f(plans + name + QStringLiteral(".trp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    trip->name = QStringLiteral("EHAMEGLL007");
    EXPECT_EQ(fms->NextFlightplanNumber(QStringLiteral("EHAMEGLL")), "001");  // the trip has no file
    for (const char* n : {"EHAMEGLL001", "EHAMEGLL007", "EHAMEGLLX1Z"})
        touch(QLatin1String(n));
    EXPECT_EQ(fms->NextFlightplanNumber(QStringLiteral("EHAMEGLL")), "008");
    // A number taken under the new name is passed over.
    touch(QStringLiteral("EBBREGLL008"));
    EXPECT_EQ(fms->NextFlightplanNumber(QStringLiteral("EBBREGLL")), "009");
    // After 999 the first number still free, not a stored plan.
    touch(QStringLiteral("EHAMEGLL999"));
    EXPECT_EQ(fms->NextFlightplanNumber(QStringLiteral("EHAMEGLL")), "002");
    // None left: refused.
    for (int i = 1; i <= 999; ++i)
        touch(QStringLiteral("FULL%1").arg(i, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(FmsPlans::NextFlightplanNumber(plans, QString(), QStringLiteral("FULL")), "");
}

TEST_F(FmsTest, RunwayCopyPlacesThePointAlongTheRunway)
{
    auto row = [](double hdg) {
        return NavRecordset::FromRows(
            {"Id", "Name", "Rwy", "Len", "Hdg", "Lat", "Lon", "Var", "Freq", "ILSHdg", "Elev"},
            {{"EHAM", "SCHIPHOL", " 27 ", 10000, hdg, 52.0, 4.0, -1.6, "110.55", 267.0, -11}});
    };
    clsApt& dep = trip->dep();
    FmsAirports::CopyRunwayRecord(dep, row(90));
    EXPECT_NEAR(dep.rwlat, 52.0f, 1e-5);
    EXPECT_NEAR(dep.rwlon, 4.022291f, 1e-5);
    EXPECT_EQ(dep.AptIcao, "EHAM");
    EXPECT_EQ(dep.AptName, "SCHIPHOL");
    EXPECT_EQ(dep.RwNr, "27");
    EXPECT_EQ(dep.RwLgt, 10000);
    EXPECT_EQ(dep.RwAzim, 90);
    EXPECT_EQ(dep.AptVar, -2);
    EXPECT_EQ(dep.RwElev, -11);
    EXPECT_EQ(dep.RwFreq, "110.55");
    EXPECT_EQ(dep.RwILS, "267");
    FmsAirports::CopyRunwayRecord(dep, row(0));
    EXPECT_NEAR(dep.rwlat, 52.013725f, 1e-5);
    EXPECT_NEAR(dep.rwlon, 4.0f, 1e-5);

    clsApt& alt = trip->ALT();
    FmsAirports::CopyAirport(dep, alt);
    EXPECT_EQ(alt.AptIcao, "EHAM");
    EXPECT_EQ(alt.RwNr, "27");
    EXPECT_FLOAT_EQ(alt.rwlat, dep.rwlat);
}
