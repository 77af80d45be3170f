// The map over the navigation database and the master's trip database, as
// the panel reads them (clsNav).
#include <gtest/gtest.h>
#include <QRegularExpression>
#include "client/display/NdMapData.h"
#include "common/navdb/AiracImport.h"
#include "common/navdb/clsNav.h"
#include "support/TestSupport.h"
#include "tests/client/display/NdMapFakes.h"
#include "tests/common/navdb/NavTestDatabase.h"

namespace {

class NdMapOnDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = folder.File(QStringLiteral("zentavo.mdb"));
        NavTest::WriteWorld(db);
        ASSERT_TRUE(AiracImport(db).Run(FixturePath(QStringLiteral("airac"))).Ok);
        temp = folder.File(QStringLiteral("temp.mdb"));
        NavTest::Exec(
            temp,
            SqlStatements(DataPath(QStringLiteral("Vantrel/FMS/db/empty.sql"))) +
                QStringList{
                    "INSERT INTO Runways VALUES ('EBBR', 'BRUSSELS', '25R', 50.9, 4.48, 1, 245, 184, 11936, 0, 0)",
                    "INSERT INTO Runways VALUES ('EHAM', 'SCHIPHOL', '18R', 52.3, 4.7, 2, 183, -11, 12467, 0, 0)",
                    "INSERT INTO Runways VALUES ('EBOS', 'OSTEND', '26', 51.2, 2.9, 0, 260, 13, 10499, 0, 0)",
                    "INSERT INTO Waypoints (id, Type, Lat, Lon, Hdg, Color, IsMod, IsDisc) VALUES "
                    "('EBBR', 'RWY    ', 50.9, 4.48, 245, 16777215, 0, 0), ('ABCDE', 'INT', 50.5, 4.0, 90, 65280, 0, "
                    "0), "
                    "('T/D', 'PRF    ', 50.4, 4.2, 0, 65280, 0, 0), ('FS', 'NDB', 50.5, 4.5, 10, 65280, 0, 0), "
                    "('EHAM', 'RWY    ', 52.3, 4.7, 183, 16777215, 0, 0)"});
    }
    TempFolder folder;
    QString db, temp;
};

TEST_F(NdMapOnDatabase, StationsFixesAirportsAndTheMastersPlan)
{
    clsNav nav(db, temp);
    FakeNdMapHost host;
    host.hasMaster = true;
    FakeNdMapControl nd;
    std::vector<RouteRecord> legs(1);
    HostedNdMapData data(nav, host, legs);
    NdMapData::Request request;
    request.centreLat = 50.5f;
    request.centreLon = 4.3f;
    request.range = 60;
    request.boxX = request.boxY = 19;
    const NdMapData::Result r = data.InitNavData(nd, request);
    ASSERT_TRUE(host.reports.isEmpty()) << host.reports.join("\n").toStdString();
    EXPECT_GT(r.symbolCount, 0);

    QStringList shown;
    const NdMapArrays& a = data.Arrays();
    for (int i = 0; i < a.SymbolSlots(); ++i)
        if (a.SymValid[i])
            shown << a.SymId[i].trimmed() + ":" + a.SymType[i];
    EXPECT_TRUE(shown.contains("AB:NDB")) << shown.join(" ").toStdString();
    EXPECT_TRUE(shown.contains("EBBR:APT")) << shown.join(" ").toStdString();
    EXPECT_TRUE(shown.contains("ABCDE:WPT")) << shown.join(" ").toStdString();  // the plan point, once
    EXPECT_FALSE(shown.contains("ABCDE:INT")) << shown.join(" ").toStdString();
    EXPECT_FALSE(shown.join(" ").contains("OSE:")) << shown.join(" ").toStdString();  // outside the drawn area
    EXPECT_TRUE(shown.contains("T/D:PRF"));

    ASSERT_EQ(data.MapRoute().size(), 4u);
    EXPECT_EQ(r.lineBound, 2);
    EXPECT_EQ(a.LineId[1], "ABCDE");
    EXPECT_EQ(host.active, "ABCDE");
    EXPECT_EQ(data.TripAirports()[2].AptIcao, "EBOS");
}

}  // namespace
