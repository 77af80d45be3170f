#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <vector>
#include "common/classic/RuntimeError.h"
#include "common/helpers/modClientHelpers.h"
#include "common/helpers/modMainHelpers.h"
#include "support/TestSupport.h"

using namespace modClient;
using namespace modMain;

TEST(Rounding, HalfGoesAwayFromZeroOnBothSides)
{
    struct Case {
        float in;
        float out;
    };
    // Negative values used to go toward zero (-2.7 gave -2); they now mirror the positives.
    const Case cases[] = {{2.5f, 3},   {2.4999f, 2}, {2.7f, 3},   {0.5f, 1},  {-2.5f, -3},
                          {-2.7f, -3}, {-2.4f, -2},  {-0.5f, -1}, {-0.4f, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const Variant v = RoundHalfUp(c.in);
        EXPECT_EQ(v.kind(), Variant::Kind::Single);
        EXPECT_EQ(v.ToDouble(), c.out);
        if (c.out == 0) {
            EXPECT_FALSE(std::signbit(v.ToDouble()));  // never "-0"
        }
        EXPECT_EQ(RoundToInteger(c.in), static_cast<int16_t>(c.out));
    }
    EXPECT_THROW(RoundToInteger(40000.0f), RuntimeError);
}

TEST(Rounding, DecimalsWorkInSinglePrecision)
{
    EXPECT_EQ(RoundToDecimals(1.25f, 1), 1.3f);
    EXPECT_EQ(RoundToDecimals(-1.25f, 1), -1.3f);
    EXPECT_EQ(RoundToDecimals(123.456789f, 0), 123.0f);
    EXPECT_EQ(RoundToDecimals(3.0e30f, 8), 3.0e30f);  // scaled beyond the single range: left as is
    EXPECT_EQ(RoundTo2Decimals(3.14159f), 3.14f);
    EXPECT_EQ(RoundTo2Decimals(-3.14659f), -3.15f);
    EXPECT_EQ(RoundTo2Decimals(0.125f), 0.13f);
}

TEST(Paths, NameAndFolderParts)
{
    struct Case {
        const char* path;
        const char* fileName;  // FileNameOfPath
        const char* stripped;  // StripFolder
        const char* folder;    // SplitPath
    };
    const Case cases[] = {
        {"C:\\a\\b.txt", "b.txt", "b.txt", "C:\\a\\"},
        {"b.txt", "", "b.txt", ""},
        {"C:\\a\\", "", "", "C:\\a\\"},
        {"", "", "", ""},
        {"x/y.png", "", "x/y.png", ""},  // only "\" separates
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileNameOfPath(c.path), c.fileName);
        EXPECT_EQ(StripFolder(c.path), c.stripped);
        QString name = "stale";
        EXPECT_EQ(SplitPath(c.path, name), c.folder);
        EXPECT_EQ(name, c.stripped);
    }
}

TEST(Text, NextItemTakesFromTheFront)
{
    QString line = "a b c";
    EXPECT_EQ(NextItem(line, ' '), "a");
    EXPECT_EQ(line, "b c");
    EXPECT_EQ(NextItem(line, ' '), "b");
    EXPECT_EQ(NextItem(line, ' '), "c");
    EXPECT_EQ(line, "c");  // no separator left: the line stays

    line = ",x";
    EXPECT_EQ(NextItem(line, ','), "");
    EXPECT_EQ(line, "x");

    EXPECT_EQ(TextAfter("key=value=2", '='), "value=2");
    EXPECT_EQ(TextAfter("plain", '='), "plain");
    EXPECT_EQ(ReplaceChar("\"a\"b\"", '"', ""), "ab");
    EXPECT_EQ(ReplaceChar("aa", 'a', "aa"), "aaaa");  // inserted text is not scanned again
}

TEST(Text, NumberToDotTextIgnoresTheRegion)
{
    const RegionalGuard comma(',', '.');
    EXPECT_EQ(NumberToDotText(12.5f), "12.5");
    EXPECT_EQ(NumberToDotText(-0.25f), "-0.25");
    EXPECT_EQ(NumberToDotText(1234567.0f), "1234567");
}

TEST(Text, EstimateTextWidth)
{
    EXPECT_NEAR(EstimateTextWidth("TAT", 100, 0), -1.13405, 1e-5);
    EXPECT_NEAR(EstimateTextWidth("TAT 5", 100, 0), -1.0081, 1e-5);
    EXPECT_NEAR(EstimateTextWidth("TAT", 0, 0.5f), -0.63405, 1e-5);
}

TEST(Numbers, TemperaturesTruncate)
{
    EXPECT_EQ(FahrenheitToCelsius(212), 100);
    EXPECT_EQ(FahrenheitToCelsius(100), 37);  // 37.8
    EXPECT_EQ(FahrenheitToCelsius(0), -17);   // -17.8, toward zero
    EXPECT_EQ(CelsiusToFahrenheit(37), 98);   // 98.6
    EXPECT_EQ(CelsiusToFahrenheit(-40), -40);
    EXPECT_EQ(CelsiusToFahrenheit(-20.5f), -4);  // -4.9
}

TEST(Numbers, ArcCosClampsAndWritesBack)
{
    struct Case {
        double in;
        double argumentAfter;
        double result;
    };
    const Case cases[] = {
        {1.0, 1.0, 0.0},
        {1.2, 0.9999999999, 0.0000141},
        {-1.0, -0.999999999, 3.1415479},
        {-5.0, -0.999999999, 3.1415479},
        {0.5, 0.5, 1.0471976},
        {0.0, 0.0, 1.5707963267949},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        double x = c.in;
        const Variant v = ArcCos(x);
        EXPECT_EQ(x, c.argumentAfter);
        EXPECT_NEAR(v.ToDouble(), c.result, 1e-7);
    }
}

TEST(Numbers, ArcSinIsEmptyBeyondOne)
{
    EXPECT_EQ(ArcSin(Variant::FromDouble(-1)).ToDouble(), -1.5707963267949);
    EXPECT_EQ(ArcSin(Variant::FromInteger(1)).ToDouble(), 1.5707963267949);
    EXPECT_NEAR(ArcSin(Variant::FromSingle(0.5f)).ToDouble(), 0.5235988, 1e-7);
    EXPECT_TRUE(ArcSin(Variant::FromDouble(2)).IsEmpty());
    EXPECT_TRUE(ArcSin(Variant::FromDouble(-1.0000001)).IsEmpty());
}

TEST(Numbers, SortAnglesSortsOnlyOneToCount)
{
    std::vector<float> angles = {999, 350, 10, 180, -5, 90, 10, 270, 45, 0, -1, 77};
    SortAngles(angles, 90, 9);
    EXPECT_EQ(angles, (std::vector<float>{999, -5, 0, 10, 10, 45, 90, 180, 270, 350, -1, 77}));

    std::vector<float> many(200);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = static_cast<float>((i * 7919) % 360);
    SortAngles(many, 180, 199);
    EXPECT_TRUE(std::is_sorted(many.begin() + 1, many.end()));

    std::array<float, 3> shortArray = {0, 2, 1};
    SortAngles(shortArray, 90, 50);  // a count beyond the array stops at its end
    EXPECT_EQ(shortArray, (std::array<float, 3>{0, 1, 2}));
}
