#include <gtest/gtest.h>

#include <QFile>

#include "TridomoTestSupport.h"
#include "common/ini/PrivateProfile.h"
#include "tridomo/model/clsReadWrite.h"

namespace {

class ReadWriteRegions : public ::testing::TestWithParam<char> {
protected:
    ReadWriteRegions() : region_(QLatin1Char(GetParam()), QLatin1Char(GetParam() == '.' ? ',' : '.')) {}
    RegionalGuard region_;
};

}  // namespace

// Gauge files move between PCs of any region: only "." numbers are numbers.
TEST_P(ReadWriteRegions, ReadKeyTakesDotNumbersOnly)
{
    struct Case {
        const char* stored;
        bool number;
        double value;
    };
    const Case cases[] = {
        {"12", true, 12},    {"-3.5", true, -3.5}, {"1E-05", true, 0.00001}, {"5.", true, 5},
        {"-.5", true, -0.5}, {".5", false, 0},     {"True", false, 0},       {"1,5", false, 0},
        {"1.2.3", false, 0}, {"12 kt", false, 0},  {"1e999", false, 0},      {"", false, 0},
    };
    TempFolder dir;
    const QString file = dir.File("g.ini");
    clsReadWrite ini;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(PrivateProfile::WriteString("S", "k", c.stored, file));
        const Variant v = ini.ReadKey("s", "K", file);
        if (c.number) {
            EXPECT_EQ(v.kind(), Variant::Kind::Double);
            EXPECT_DOUBLE_EQ(v.ToDouble(), c.value);
        } else {
            EXPECT_EQ(v, Variant::FromText(c.stored));
        }
    }
    EXPECT_EQ(ini.ReadKey("S", "missing", file), Variant::FromText(""));
    EXPECT_EQ(ini.ReadKey("S", "k", dir.File("none.ini")), Variant::FromText(""));
}

TEST_P(ReadWriteRegions, WriteKeyWritesNumbersWithADotAndTextsAsGiven)
{
    struct Case {
        Variant value;
        const char* stored;
    };
    const Case cases[] = {
        {Variant::FromDouble(0.25), "0.25"},
        {Variant::FromSingle(0.1f), "0.1"},
        {Variant::FromDouble(1.5e-7), "1.5E-07"},
        {Variant::FromInteger(-1), "-1"},
        {Variant::FromLong(16777215), "16777215"},
        {Variant::FromBool(true), "True"},
        // Captions and font names keep their commas.
        {Variant::FromText("1,5"), "1,5"},
        {Variant::FromText("IAS, kt"), "IAS, kt"},
    };
    TempFolder dir;
    const QString file = dir.File("g.ini");
    clsReadWrite ini;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(ini.WriteKey("S", "k", c.value, file));
        EXPECT_EQ(PrivateProfile::GetString("S", "k", file), c.stored);
    }
    // A line break cannot be stored in an ini line: refused, file unchanged.
    EXPECT_FALSE(ini.WriteKey("S", "k", Variant::FromText("a\nb"), file));
    EXPECT_EQ(PrivateProfile::GetString("S", "k", file), "IAS, kt");
}

INSTANTIATE_TEST_SUITE_P(Regions, ReadWriteRegions, ::testing::Values('.', ','),
                         [](const auto& test) { return test.param == '.' ? "DotDecimal" : "CommaDecimal"; });

TEST(clsReadWrite, BatchIsStoredOnceOrNotAtAll)
{
    TempFolder dir;
    const QString file = dir.File("g.ini");
    dir.Write("g.ini", "[Old]\r\nKey=1\r\n");
    clsReadWrite ini;

    ASSERT_TRUE(ini.Open(file, clsReadWrite::BatchStart::ExistingFile));
    EXPECT_TRUE(ini.OpenedExisting());
    ini.WriteKey("New", "Key", Variant::FromInteger(2), file);
    EXPECT_EQ(ini.ReadText("New", "Key", file), "2");
    EXPECT_EQ(PrivateProfile::GetString("New", "Key", file), "");  // nothing on disk yet
    ini.Close();
    EXPECT_EQ(dir.Read("g.ini"), "[Old]\r\nKey=1\r\n");

    ASSERT_TRUE(ini.Open(file, clsReadWrite::BatchStart::NewFile));
    EXPECT_EQ(ini.ReadText("Old", "Key", file), "");
    ini.WriteKey("New", "Key", Variant::FromInteger(2), file);
    ASSERT_TRUE(ini.Commit());
    EXPECT_EQ(dir.Read("g.ini"), "[New]\r\nKey=2\r\n");

    QFile::setPermissions(file, QFile::ReadOwner);
    ASSERT_TRUE(ini.Open(file, clsReadWrite::BatchStart::ExistingFile));
    ini.WriteKey("New", "Key", Variant::FromInteger(3), file);
    EXPECT_FALSE(ini.Commit());
    EXPECT_EQ(dir.Read("g.ini"), "[New]\r\nKey=2\r\n");

    EXPECT_FALSE(ini.Open(dir.Path(), clsReadWrite::BatchStart::ExistingFile));  // a folder
}
