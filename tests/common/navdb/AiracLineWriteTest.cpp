// Each AIRAC line's writer beside its reader: what fgnav and mkairac write
// reads back as what they meant, in the reader's columns.
#include <gtest/gtest.h>
#include "common/navdb/AirportLine.h"
#include "common/navdb/FixLine.h"
#include "common/navdb/NavaidLine.h"
#include "common/navdb/RouteLine.h"
#include "common/navdb/RunwayLine.h"

TEST(AiracLineWrite, NavaidLinesReadBack)
{
    struct Case {
        NavaidLine::Fields fields;
        const char* line;
        const char* type;  // as read
        const char* freq;
    } cases[] = {
        {{"BRUSSELS", "BUB", "VORD", 50.904, 4.538, "114.60", 'H'},
         "BRUSSELS                BUB  VORD 50.904000   4.538000114.60H",
         "VOR-DME",
         "114.60"},
        {{"A NAME LONGER THAN TWENTY-FOUR", "KXNDB", "NDB ", -33.5, -179.5, "  1750", 'L'},
         "A NAME LONGER THAN TWENTKXNDBNDB -33.500000-179.500000  1750L",
         "NDB ",
         "1750.00"},
        {{"EBBR 25L", "IBL", "ILSD", 50.9, 4.5, "110.35", '0'},
         "EBBR 25L                IBL  ILSD 50.900000   4.500000110.350",
         "DME-ILS",
         "110.35"},
        // The longest longitude still fits its column, with one decimal less.
        {{"FAR WEST", "FW", "VOR ", -89.999999, -179.9999991, "113.00", 'T'},
         "FAR WEST                FW   VOR -89.999999-179.999999113.00T",
         "VOR ",
         "113.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString line = NavaidLine::Write(c.fields);
        EXPECT_EQ(line, QString::fromLatin1(c.line));
        QString error;
        const auto row = NavaidLine::Read(line, &error);
        ASSERT_TRUE(row) << error.toStdString();
        EXPECT_EQ(row->Name, c.fields.name.left(24).leftJustified(24));
        EXPECT_EQ(row->Id.trimmed(), c.fields.ident.left(4));
        EXPECT_EQ(row->Type, QString::fromLatin1(c.type));
        EXPECT_FLOAT_EQ(row->Lat, static_cast<float>(c.fields.lat));
        EXPECT_FLOAT_EQ(row->Lon, static_cast<float>(c.fields.lon));
        EXPECT_EQ(row->Freq, QString::fromLatin1(c.freq));
        EXPECT_EQ(row->RangeClass, c.fields.rangeClass);
    }
}

TEST(AiracLineWrite, AirportLinesReadBack)
{
    struct Case {
        const char* ident;
        double lat, lon;
        const char* line;
    } cases[] = {
        {"EBBR", 50.901389, 4.484444, "EBBR 50.901389  4.484444"},
        {"K0", -45.5, 12.25, "K0  -45.500000 12.250000"},
        // Ten characters hold a longitude west of 100 with five decimals.
        {"PHNL", 21.318691, -157.922407, "PHNL 21.318691-157.92241"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString line = AirportLine::Write(QString::fromLatin1(c.ident), c.lat, c.lon);
        EXPECT_EQ(line, QString::fromLatin1(c.line));
        QString error;
        const auto row = AirportLine::Read(line, &error);
        ASSERT_TRUE(row) << error.toStdString();
        EXPECT_EQ(row->Id.trimmed(), QString::fromLatin1(c.ident));
        EXPECT_NEAR(row->Lat, c.lat, 1e-5);
        EXPECT_NEAR(row->Lon, c.lon, 1e-5);
    }
}

TEST(AiracLineWrite, RunwayLinesReadBack)
{
    struct Case {
        RunwayLine::Fields fields;
        const char* line;
    } cases[] = {
        {{"BRUXELLES", "EBBR", "25R", 10535, 245, 50.905, 4.5, "110.35", 245, 184},
         "BRUXELLES               EBBR25R10535245 50.905000   4.500000110.35245  184"},
        {{"DEAD SEA", "LLDS", "01", 4000, 5, -1.5, -179.25, "     0", 0, -50},
         "DEAD SEA                LLDS01  4000005 -1.500000-179.250000     0000  -50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString line = RunwayLine::Write(c.fields);
        EXPECT_EQ(line, QString::fromLatin1(c.line));
        QString error;
        const auto row = RunwayLine::Read(line, &error);
        ASSERT_TRUE(row) << error.toStdString();
        EXPECT_EQ(row->Id.trimmed(), c.fields.ident);
        EXPECT_EQ(row->Rwy.trimmed(), c.fields.runway);
        EXPECT_EQ(row->Len, c.fields.length);
        EXPECT_EQ(row->Hdg, c.fields.heading);
        EXPECT_FLOAT_EQ(row->Lat, static_cast<float>(c.fields.lat));
        EXPECT_FLOAT_EQ(row->Lon, static_cast<float>(c.fields.lon));
        EXPECT_EQ(row->ILSHdg, c.fields.course);
        EXPECT_EQ(row->Elev, c.fields.elevation);
    }
}

TEST(AiracLineWrite, FixAndAirwayLinesReadBack)
{
    const QString fix = FixLine::Write(QStringLiteral("ABBEY"), QStringLiteral("ABBEY"), 51.5, -0.25);
    EXPECT_EQ(fix, QStringLiteral("ABBEY                   ABBEY 51.500000  -0.250000"));
    QString error;
    const auto fixRow = FixLine::Read(fix, &error);
    ASSERT_TRUE(fixRow) << error.toStdString();
    EXPECT_EQ(fixRow->Id, QStringLiteral("ABBEY"));
    EXPECT_EQ(fixRow->Name, QStringLiteral("ABBEY"));
    EXPECT_FLOAT_EQ(fixRow->Lat, 51.5f);
    EXPECT_FLOAT_EQ(fixRow->Lon, -0.25f);

    const QString route =
        RouteLine::Write(QStringLiteral("UL9"), QStringLiteral("005"), QStringLiteral("ABBEY"), 51.5, -179.123456);
    EXPECT_EQ(route, QStringLiteral("UL9 005 ABBEY 51.500000 -179.123456"));
    const auto routeRow = RouteLine::Read(route, &error);
    ASSERT_TRUE(routeRow) << error.toStdString();
    EXPECT_EQ(routeRow->Id, QStringLiteral("UL9"));
    EXPECT_EQ(routeRow->Pos, QStringLiteral("005"));
    EXPECT_EQ(routeRow->FixId, QStringLiteral("ABBEY"));
    EXPECT_FLOAT_EQ(routeRow->Lon, -179.123456f);
}
