#include <gtest/gtest.h>

#include <QFile>

#include "TestSupport.h"
#include "common/fmsfiles/ExecFile.h"

namespace {

constexpr double kDegrees = 57.295777918682;

QByteArray Fixture(const QString& name)
{
    QFile f(FixturePath("fms/" + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ExecFileItems, ReadsEveryRecordWithItsFields)
{
    ExecFile::Listing plan;
    QString error;
    ASSERT_TRUE(ExecFile::ParseItems(Fixture("EXEC_three_legs"), plan, error)) << error.toStdString();
    ASSERT_EQ(plan.highest, 3);
    ASSERT_EQ(plan.records.size(), 4u);
    const RouteRecord& alpha = plan.records[1];
    EXPECT_EQ(alpha.Ident, "ALPHA");
    EXPECT_EQ(alpha.Name, "ALPHA NAME");
    EXPECT_NEAR(alpha.CrsIn, 59.7443, 1e-4);
    EXPECT_NEAR(alpha.DxInt, 23.6863, 1e-4);
    EXPECT_EQ(alpha.Alt, 12000);
    EXPECT_FLOAT_EQ(alpha.Lat, 47.2f);
    EXPECT_FLOAT_EQ(alpha.Lon, 8.5f);
    EXPECT_NEAR(alpha.VertexLat * kDegrees, 49.273502, 1e-5) << "the vertex is kept, in radians";
    EXPECT_EQ(plan.records[0].Ident, "DEP  ") << "three letters and two blanks";
    EXPECT_EQ(plan.records[2].Ident, "BRAVO") << "cut to five";
    EXPECT_EQ(plan.records[3].TrimmedIdent(), "E/D");
}

TEST(ExecFileItems, BadFilesAreRefusedWhole)
{
    const struct {
        const char* file;
        const char* error;
    } cases[] = {
        {"EXEC_truncated", "Input past end of file"},
        {"EXEC_short_record", "Type mismatch"},  // the next record's text where a number belongs
    };
    for (const auto& c : cases) {
        ExecFile::Listing plan;
        plan.highest = 9;
        QString error;
        EXPECT_FALSE(ExecFile::ParseItems(Fixture(c.file), plan, error)) << c.file;
        EXPECT_EQ(error, c.error) << c.file;
        EXPECT_EQ(plan.highest, 9) << "left as it was";
    }
    const char* bad[] = {"", "x", "40000", "1\r\n\"A\",1", "2e9"};
    for (const char* text : bad) {
        ExecFile::Listing plan;
        QString error;
        EXPECT_FALSE(ExecFile::ParseItems(text, plan, error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

TEST(ExecFileItems, NoRecordsForACountOfZeroOrLess)
{
    for (const char* text : {"0\r\n", "-1\r\n", " 0 \r\n\"DEP\",\"\",\"\""}) {
        ExecFile::Listing plan;
        QString error;
        ASSERT_TRUE(ExecFile::ParseItems(text, plan, error)) << text;
        EXPECT_TRUE(plan.records.empty()) << text;
    }
}

// What the FMS writes, the guidance reads back, the vertex included; a
// quoted text from an older writer keeps its commas.
TEST(ExecFileItems, ReadsWhatTheFmsWrites)
{
    std::vector<RouteRecord> legs(2);
    legs[0].SetIdent("DEP");
    legs[1].SetIdent("SYD1");
    legs[1].Lat = -34.2f;
    legs[1].Lon = 150.8f;
    legs[1].Alt = 9000;
    legs[1].Type = "WPT    ";
    legs[0].VertexLat = 0.9093f;
    legs[0].VertexLon = -1.523f;
    ExecFile::Listing again;
    QString error;
    ASSERT_TRUE(ExecFile::ParseItems(ExecFile::Format(legs), again, error)) << error.toStdString();
    ASSERT_EQ(again.highest, 1);
    ASSERT_EQ(again.records.size(), 2u);
    EXPECT_EQ(again.records[0].Ident, "DEP  ");
    EXPECT_EQ(again.records[1].Type, "WPT") << "blanks around an item are dropped, as the line reader drops them";
    EXPECT_FLOAT_EQ(again.records[1].Lat, -34.2f);
    EXPECT_FLOAT_EQ(again.records[1].Lon, 150.8f);
    EXPECT_EQ(again.records[1].Alt, 9000);
    EXPECT_FLOAT_EQ(again.records[0].VertexLat, 0.9093f);
    EXPECT_FLOAT_EQ(again.records[0].VertexLon, -1.523f);

    QByteArray quoted = Fixture("EXEC_one_leg");
    quoted.replace("\"SYD1 NAME\"", "\"SYD, RWY 16\"");
    ASSERT_TRUE(ExecFile::ParseItems(quoted, again, error)) << error.toStdString();
    EXPECT_EQ(again.records[1].Name, "SYD, RWY 16");
    EXPECT_FLOAT_EQ(again.records[1].Lat, -34.2f);
}

}  // namespace
