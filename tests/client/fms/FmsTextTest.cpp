#include <gtest/gtest.h>

#include "client/fms/FmsText.h"
#include "support/TestSupport.h"

using namespace FmsText;

namespace {
QString Deg(const char* head, const char* minutes) { return QLatin1String(head) + kDegree + QLatin1String(minutes); }
}  // namespace

TEST(FmsText, LatLonTexts)
{
    RegionalGuard comma(QLatin1Char(','), QLatin1Char('.'));
    struct Case {
        float value;
        const char* kind;
        QString text;
    } cases[] = {
        {52.5f, "Lat", Deg("N52", "30")},
        {-4.25f, "Lon", Deg("W004", "15")},
        {0.0f, "Lat", Deg("S00", "0")},
        {10.0f + 59.99f / 60.0f, "Lat", Deg("N10", "60")},   // no carry into the degrees
        {51.0f + 10.1f / 60.0f, "Lat", Deg("N51", "10.1")},  // a point whatever the region
        {4.76f, "Lon", Deg("E004", "45.6")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatLatLon(c.value, QLatin1String(c.kind)), c.text) << c.value;
}

TEST(FmsText, RunwayNumbers)
{
    for (const char* good : {"27", "09L", "27C", "270", "", "18R"})
        EXPECT_TRUE(IsRunwayNumber(QLatin1String(good))) << good;
    for (const char* bad : {"9L", "27X", "27LX", "L27", "2 7"})
        EXPECT_FALSE(IsRunwayNumber(QLatin1String(bad))) << bad;
}

TEST(FmsText, CrossingTimesCarryTheMinutes)
{
    EXPECT_EQ(CrossingText(0.2f, 14.50f, 95), "1502z/95");    // 14:50 and 12 minutes
    EXPECT_EQ(CrossingText(0.5f, 23.50f, 120), "0020z/120");  // past midnight
    EXPECT_EQ(CrossingText(0.0f, 9.05f, 0), "0905z/0");
    EXPECT_EQ(CrossingText(1.25f, 10.00f, 300), "1115z/300");
}

TEST(FmsText, PosClockText)
{
    EXPECT_EQ(PosTimeText(14.35f, 47, 12, 16), "1435.512/16");
    EXPECT_EQ(PosTimeText(9.05f, 4, 1, 3), "0905.01/3");
    EXPECT_EQ(PosTimeText(23.59f, 55, 7, 4), "2359.67/4");  // a half goes up
}

TEST(FmsText, CruiseLevelEntries)
{
    RegionalGuard point(QLatin1Char('.'), QLatin1Char(','));
    struct Case {
        const char* entry;
        bool ok;
        int level;
        const char* shown;
    } cases[] = {
        {"FL330", true, 330, ""},   {"330", true, 330, "FL330"},     {"33000", true, 330, "FL330"},
        {"3500", true, 35, "FL35"}, {"35050", true, 350, "FL350.5"}, {"35", false, 0, ""},
        {"ABC", false, 0, ""},      {"FLABC", false, 0, ""},
    };
    for (const Case& c : cases) {
        int32_t level = 0;
        QString shown;
        EXPECT_EQ(ParseCruiseLevel(QLatin1String(c.entry), level, shown), c.ok) << c.entry;
        if (c.ok) {
            EXPECT_EQ(level, c.level) << c.entry;
            EXPECT_EQ(shown, QLatin1String(c.shown)) << c.entry;
        }
    }
}

TEST(FmsText, N1PairAndBoxes)
{
    EXPECT_EQ(N1Pair(92.0f), "92/92");
    EXPECT_EQ(N1Pair(95.0f * 0.94f), "89.3/89.3");
    EXPECT_EQ(BoxPrompt(3).size(), 3);
    EXPECT_TRUE(HasBoxPair(QStringLiteral("A") + BoxPrompt(2)));
    EXPECT_FALSE(HasBoxPair(BoxPrompt(1) + QStringLiteral(".") + BoxPrompt(1)));
    EXPECT_TRUE(IsPlaceholder(QStringLiteral("-----")));
    EXPECT_FALSE(IsPlaceholder(QStringLiteral("--")));
}
