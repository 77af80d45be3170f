#include <gtest/gtest.h>

#include <QFile>

#include "TestSupport.h"
#include "common/fms/ExecFile.h"

namespace {

QByteArray Fixture(const QString& name) {
    QFile f(FixturePath("fms/" + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ExecProfFile, ReadsEveryRecordWithItsFields) {
    ExecProfFile plan;
    QString error;
    ASSERT_TRUE(ExecProfFile::Parse(Fixture("EXEC_three_legs"), plan, &error)) << error.toStdString();
    ASSERT_EQ(plan.Highest, 3);
    ASSERT_EQ(plan.Records.size(), 4u);
    const ExecRecord& alpha = plan.Records[1];
    EXPECT_EQ(alpha.Ident, "ALPHA");
    EXPECT_EQ(alpha.Name, "ALPHA NAME");
    EXPECT_NEAR(alpha.CourseIn, 59.7443, 1e-4);
    EXPECT_NEAR(alpha.DxInt, 23.6863, 1e-4);
    EXPECT_EQ(alpha.Alt, 12000);
    EXPECT_FLOAT_EQ(alpha.Lat, 47.2f);
    EXPECT_FLOAT_EQ(alpha.Lon, 8.5f);
    EXPECT_NEAR(alpha.VertexLat, 49.273502, 1e-5);
    EXPECT_EQ(plan.Records[0].Ident, "DEP  ") << "three letters and two blanks";
    EXPECT_EQ(plan.Records[2].Ident, "BRAVO") << "cut to five";
    EXPECT_EQ(plan.Records[3].TrimmedIdent(), "E/D");
}

TEST(ExecProfFile, BadFilesAreRefusedWhole) {
    const struct {
        const char* file;
        const char* error;
    } cases[] = {
        {"EXEC_truncated", "Input past end of file"},
        {"EXEC_short_record", "Type mismatch"},  // the next record's text where a number belongs
    };
    for (const auto& c : cases) {
        ExecProfFile plan;
        plan.Highest = 9;
        QString error;
        EXPECT_FALSE(ExecProfFile::Parse(Fixture(c.file), plan, &error)) << c.file;
        EXPECT_EQ(error, c.error) << c.file;
        EXPECT_EQ(plan.Highest, 9) << "left as it was";
    }
    const char* bad[] = {"", "x", "40000", "1\r\n\"A\",1", "2e9"};
    for (const char* text : bad) {
        ExecProfFile plan;
        EXPECT_FALSE(ExecProfFile::Parse(text, plan, nullptr)) << text;
    }
}

TEST(ExecProfFile, NoRecordsForACountOfZeroOrLess) {
    for (const char* text : {"0\r\n", "-1\r\n"}) {
        ExecProfFile plan;
        ASSERT_TRUE(ExecProfFile::Parse(text, plan, nullptr)) << text;
        EXPECT_TRUE(plan.Records.empty());
    }
}

// What the text form writes, the reader gives back; quoted texts keep commas.
TEST(ExecProfFile, TextFormReadsBack) {
    ExecProfFile plan;
    ASSERT_TRUE(ExecProfFile::Parse(Fixture("EXEC_one_leg"), plan, nullptr));
    plan.Records[1].Name = "SYD, RWY 16";
    ExecProfFile again;
    ASSERT_TRUE(ExecProfFile::Parse(plan.Text(), again, nullptr));
    ASSERT_EQ(again.Records.size(), 2u);
    EXPECT_EQ(again.Records[1].Name, "SYD, RWY 16");
    EXPECT_FLOAT_EQ(again.Records[1].Lat, -34.2f);
    EXPECT_FLOAT_EQ(again.Records[1].Lon, 150.8f);
    EXPECT_EQ(again.Records[1].Alt, 9000);
}

}  // namespace
