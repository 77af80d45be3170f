#include <gtest/gtest.h>

#include "common/ini/PrivateProfile.h"
#include "common/ini/clsIniRw.h"
#include "support/TestSupport.h"

namespace {

struct Region {
    char decimal;
    char thousands;
};
constexpr Region kDot{'.', ','};
constexpr Region kComma{',', '.'};

struct ReadCase {
    const char* stored;
    bool isNumber;
    double number;  // when a number
};

class ReadKeyTest : public ::testing::TestWithParam<Region> {};

}  // namespace

// The same file reads alike on every PC.
TEST_P(ReadKeyTest, NumbersUseTheDotWhateverTheRegion)
{
    RegionalGuard region(QLatin1Char(GetParam().decimal), QLatin1Char(GetParam().thousands));
    const ReadCase cases[] = {
        {"12", true, 12},    {"12.5", true, 12.5}, {"12.50", true, 12.5}, {"-3", true, -3},
        {"0810", true, 810}, {"1,5", true, 1},     {".5", false, 0},      {"192.168.0.10", false, 0},
        {"1.2.3", false, 0}, {"abc", false, 0},    {"True", false, 0},    {"12 knots", false, 0},
        {"", false, 0},
    };
    TempFolder dir;
    const QString file = dir.File("a.ini");
    const clsIniRw ini;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(PrivateProfile::WriteString("S", "k", c.stored, file));
        const Variant v = ini.ReadKey("S", "k", file);
        if (c.isNumber) {
            EXPECT_EQ(v.kind(), Variant::Kind::Double);
            EXPECT_DOUBLE_EQ(v.ToDouble(), c.number);
        } else {
            EXPECT_TRUE(v.IsText());
            EXPECT_EQ(v.ToText(), c.stored);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Regions, ReadKeyTest, ::testing::Values(kDot, kComma),
                         [](const auto& test) { return test.param.decimal == '.' ? "DotDecimal" : "CommaDecimal"; });

TEST(clsIniRw, MissingAndLongValues)
{
    TempFolder dir;
    const QString file = dir.File("a.ini");
    const clsIniRw ini;
    EXPECT_EQ(ini.ReadKey("S", "k", file), Variant::FromText(""));
    EXPECT_FALSE(dir.Exists("a.ini"));
    EXPECT_EQ(clsIniRw::DefaultIfEmpty(ini.ReadKey("S", "k", file), Variant::FromText("None")),
              Variant::FromText("None"));

    const QString long300 = QString(299, QLatin1Char('x')) + QLatin1Char('y');
    ini.WriteKey("S", "k", Variant::FromText(long300), file);
    EXPECT_EQ(ini.ReadKey("S", "k", file).ToText(), long300.left(255));
}

TEST(clsIniRw, DefaultIfEmptyKeepsAnyValueWithText)
{
    const Variant none = Variant::FromText("None");
    EXPECT_EQ(clsIniRw::DefaultIfEmpty(Variant(), none), none);
    EXPECT_EQ(clsIniRw::DefaultIfEmpty(Variant::FromText(""), none), none);
    const Variant zero = clsIniRw::DefaultIfEmpty(Variant::FromDouble(0), none);
    EXPECT_EQ(zero.kind(), Variant::Kind::Double);
    EXPECT_EQ(clsIniRw::DefaultIfEmpty(Variant::FromText(" "), none), Variant::FromText(" "));
}

TEST(clsIniRw, WriteKeyStoresNumbersWithTheDot)
{
    struct WriteCase {
        Region region;
        Variant value;
        const char* stored;
    };
    const WriteCase cases[] = {
        {kComma, Variant::FromDouble(0.25), "0.25"},
        {kComma, Variant::FromSingle(0.1f), "0.1"},
        {kComma, Variant::FromDouble(1.0 / 3), "0.333333333333333"},
        {kDot, Variant::FromDouble(12.5), "12.5"},
        {kDot, Variant::FromLong(-42), "-42"},
        {kDot, Variant::FromInteger(7), "7"},
        {kComma, Variant::FromBool(true), "True"},
        {kDot, Variant::FromBool(false), "False"},
        {kComma, Variant::FromText("a,b"), "a,b"},
        {kDot, Variant::FromText("a,b"), "a,b"},
        {kDot, Variant::FromText("abc"), "abc"},
        // A numeric text keeps its digits; only "," becomes ".". Where "." is
        // the thousands separator a conversion would have made 125 of 12.5.
        {kComma, Variant::FromText("12.5"), "12.5"},
        {kDot, Variant::FromText("12.5"), "12.5"},
        {kComma, Variant::FromText("1,5"), "1.5"},
        {kComma, Variant::FromText(".5"), ".5"},
    };
    TempFolder dir;
    const QString file = dir.File("a.ini");
    const clsIniRw ini;
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.region.decimal == ',' ? " comma region" : " dot region"));
        RegionalGuard region(QLatin1Char(c.region.decimal), QLatin1Char(c.region.thousands));
        ini.WriteKey("S", "k", c.value, file);
        EXPECT_EQ(PrivateProfile::GetString("S", "k", file), c.stored);
    }
}

TEST(clsIniRw, NumberWrittenOnOneRegionReadsBackOnTheOther)
{
    TempFolder dir;
    const QString file = dir.File("a.ini");
    const clsIniRw ini;
    {
        RegionalGuard region(QLatin1Char(','), QLatin1Char('.'));
        ini.WriteKey("S", "k", Variant::FromDouble(1234.75), file);
    }
    RegionalGuard region(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(ini.ReadKey("S", "k", file), Variant::FromDouble(1234.75));
}

TEST(clsIniRw, SectionsAndDelete)
{
    TempFolder dir;
    const QString file = dir.File("a.ini");
    const clsIniRw ini;
    ini.WriteKey("S", "a", Variant::FromLong(1), file);
    ini.WriteKey("S", "b", Variant::FromText("x"), file);
    ini.DeleteKey("s", "A", file);
    EXPECT_EQ(ini.ReadSection("S", file), QStringLiteral("b=x") + QChar(0));
    ini.WriteSection("S", QStringLiteral("c=3") + QChar(0) + QStringLiteral("d=4") + QChar(0), file);
    EXPECT_EQ(ini.ReadKey("S", "c", file), Variant::FromDouble(3));
    EXPECT_EQ(ini.ReadKey("S", "b", file), Variant::FromText(""));
    EXPECT_EQ(dir.Read("a.ini"), "[S]\r\nc=3\r\nd=4\r\n");

    // Failed writes are quiet.
    ini.WriteKey("S", "k", Variant::FromText("v"), dir.File("missing/a.ini"));
    EXPECT_FALSE(dir.Exists("missing"));
}
