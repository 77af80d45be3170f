#include <gtest/gtest.h>
#include <limits>
#include "common/classic/NumberText.h"
#include "support/TestSupport.h"

namespace {

struct SingleCase {
    float value;
    const char* text;
};

TEST(NumberText, SingleKeepsSevenDigitsOfTheFloatValue)
{
    const SingleCase cases[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {16777217.0f, "1.677722E+07"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {250.0f, "250"},
        {0.00001f, "1E-05"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {-0.25f, "-0.25"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1e20f, "1E+20"},
        {3.4e38f, "3.4E+38"},
        {-1.5e-7f, "-1.5E-07"},
        {1e-40f, "9.999946E-41"},  // subnormal: the float holds fewer digits
        {122.3f, "122.3"},
        {3.0f, "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SingleDotText(c.value), QLatin1String(c.text)) << c.text;
}

struct DoubleCase {
    double value;
    const char* text;
};

TEST(NumberText, DoubleKeepsFifteenDigits)
{
    const DoubleCase cases[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {57.295777918682, "57.295777918682"},
        {57.29577951308232, "57.2957795130823"},
        {0.1 + 0.2, "0.3"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e-5, "1E-05"},
        {-1e100, "-1E+100"},
        {1e-300, "1E-300"},
        {-0.0, "0"},
        {2.5, "2.5"},
        {0.15, "0.15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DoubleDotText(c.value), QLatin1String(c.text)) << c.text;
}

TEST(NumberText, SeparatorIsTheGivenOneEvenInTheExponentForm)
{
    EXPECT_EQ(SingleText(12.5f, QLatin1Char(',')), "12,5");
    EXPECT_EQ(DoubleText(12345678.5e10, QLatin1Char(',')), "1,23456785E+17");
    EXPECT_EQ(SingleText(12345678.0f, QLatin1Char(',')), "1,234568E+07");
    EXPECT_EQ(GeneralNumberText(0.5, NumberForm{7, QLatin1Char(','), false}), ",5");
}

TEST(NumberText, RegionalFormsFollowTheCurrentSeparator)
{
    RegionalGuard comma(QLatin1Char(','), QLatin1Char('.'));
    EXPECT_EQ(SingleText(0.5f), "0,5");
    EXPECT_EQ(DoubleText(-2.25), "-2,25");
    EXPECT_EQ(SingleDotText(0.5f), "0.5");
    EXPECT_EQ(StrText(0.5, false), " .5");
    EXPECT_EQ(WriteNumberText(-0.25, false), "-.25");
}

struct ClassicFormCase {
    double value;
    bool isSingle;
    const char* str;
    const char* write;
};

TEST(NumberText, StrPrintAndWriteForms)
{
    const ClassicFormCase cases[] = {
        {5, false, " 5", "5"},
        {0.5, false, " .5", ".5"},
        {-2.5, false, "-2.5", "-2.5"},
        {-0.25, false, "-.25", "-.25"},
        {1e20, false, " 1E+20", "1E+20"},
        {0, false, " 0", "0"},
        {-0.0, false, " 0", "0"},
        {0.1, true, " .1", ".1"},  // the float value, not 0.100000001490116
        {1.0 / 3.0, true, " .3333333", ".3333333"},
        {1.0 / 3.0, false, " .333333333333333", ".333333333333333"},
        {0.00005, false, " 5E-05", "5E-05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrText(c.value, c.isSingle), QLatin1String(c.str)) << c.str;
        EXPECT_EQ(PrintNumberText(c.value, c.isSingle), QLatin1String(c.str) + QLatin1Char(' ')) << c.str;
        EXPECT_EQ(WriteNumberText(c.value, c.isSingle), QLatin1String(c.write)) << c.write;
    }
}

TEST(NumberText, TiesRoundAwayFromZeroOnTheExactValue)
{
    // 1234566.5 and 0.125 are exact binary values, so these are true ties.
    EXPECT_EQ(SingleDotText(1234566.5f), "1234567");
    EXPECT_EQ(GeneralNumberText(0.125, NumberForm{2, QLatin1Char('.'), true}), "0.13");
    EXPECT_EQ(GeneralNumberText(-0.125, NumberForm{2, QLatin1Char('.'), true}), "-0.13");
    // Rounding that carries into a new digit moves the exponent.
    EXPECT_EQ(GeneralNumberText(9999999.6, NumberForm{}), "1E+07");
    EXPECT_EQ(GeneralNumberText(0.99999996, NumberForm{}), "1");
    // 0.15 is slightly below its decimal text: no tie, it rounds down.
    EXPECT_EQ(GeneralNumberText(0.15, NumberForm{1, QLatin1Char('.'), true}), "0.1");
}

TEST(NumberText, NonFiniteValuesGiveTheClassicTexts)
{
    EXPECT_EQ(DoubleDotText(std::numeric_limits<double>::infinity()), "1.#INF");
    EXPECT_EQ(DoubleDotText(-std::numeric_limits<double>::infinity()), "-1.#INF");
}

}  // namespace
