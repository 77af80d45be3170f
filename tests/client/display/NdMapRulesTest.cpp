#include <gtest/gtest.h>
#include <cmath>
#include "client/display/NdMapRules.h"
#include "client/display/NdModeText.h"
#include "client/display/NdShareReader.h"
#include "client/display/PlanStepText.h"
#include "common/fmsfiles/FmsLineFile.h"

namespace {

TEST(NdMapRules, DrawnAreaPerDisplayType)
{
    const struct {
        const char* dispType;
        float yOffset, x, y;
        bool inside;
    } cases[] = {
        {"CENT", 0, 16.49f, 0, true},   {"CENT", 0, 16.5f, 0, false}, {"CENT", 0, -16.5f, 0, false},
        {"CENT", 0, 0, -16.9f, true},   {"CENT", 0, 0, 16, false},    {"CENT", 0, 0, 15.9f, true},
        {"1", 0, 9, 11.99f, true},      {"1", 0, 9, 12, false},  // distance exactly 15
        {"EXP", -10, 0, 5, true},                                // y + 2 x offset = -15
        {"EXP", -10, 0, -10, false},                             // not above the origin
        {"EXP", -10, 0, -9, false},                              // 29 from the arc's centre
        {"EXP", -10, 16.5f, 20, false}, {"PLAN", 0, 0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NdMapRules::IsOnMapDisplay(c.dispType, c.yOffset, c.x, c.y), c.inside)
            << c.dispType << " " << c.x << "," << c.y;
}

TEST(NdMapRules, RangeClassesAndTheBox)
{
    NdMapRules::Overlays all;
    const struct {
        const char* kind;
        int ndRange, navRange;
        bool wanted;
    } cases[] = {
        {"APT", 80, 80, true}, {"APT", 160, 80, false}, {"APT", 160, 100, true}, {"INT", 40, 0, true},
        {"INT", 80, 0, false}, {"VOR", 40, 0, true},    {"VOR", 80, 49, false},  {"VOR", 640, 50, true},
        {"", 80, 50, true},  // stations take the station rule whatever their type
    };
    for (const auto& c : cases) {
        all.ndRange = c.ndRange;
        EXPECT_EQ(NdMapRules::IsMapSymbolWanted(c.kind, 1, 1, 19, 19, c.navRange, all), c.wanted)
            << c.kind << " " << c.ndRange << " " << c.navRange;
    }
    all.ndRange = 5;
    EXPECT_FALSE(NdMapRules::IsMapSymbolWanted("VOR", 19, 0, 19, 19, 0, all));  // the box is open
    EXPECT_FALSE(NdMapRules::IsMapSymbolWanted("VOR", 0, -19, 19, 19, 0, all));
    all.stations = false;
    EXPECT_FALSE(NdMapRules::IsMapSymbolWanted("VOR", 0, 0, 19, 19, 100, all));
    all.airports = false;
    EXPECT_FALSE(NdMapRules::IsMapSymbolWanted("APT", 0, 0, 19, 19, 100, all));
    all.waypoints = false;
    EXPECT_FALSE(NdMapRules::IsMapSymbolWanted("INT", 0, 0, 19, 19, 0, all));
}

TEST(NdMapRules, RunwayCentreLine)
{
    TripAirportRow apt;
    apt.RwLgt = 10000;  // half of it about 0.82 NM
    apt.RwAzim = 90;
    const NdMapRules::RunwayLine line = NdMapRules::GetRunwayLine(apt);
    EXPECT_NEAR(line.lon1 * 60, 15.82, 0.01);  // east, along the heading
    EXPECT_NEAR(line.lon2 * 60, -14.18, 0.01);
    EXPECT_NEAR(line.lat1, 0, 1e-6);
    EXPECT_FLOAT_EQ(line.azimuth, 90);

    apt.rwlat = 60;
    apt.RwAzim = 0;
    const NdMapRules::RunwayLine north = NdMapRules::GetRunwayLine(apt);
    EXPECT_NEAR((north.lat1 - 60) * 60, 15.82, 0.01);
    EXPECT_NEAR(north.lon1, 0, 1e-5);
    apt.rwlat = 90;
    EXPECT_TRUE(std::isfinite(NdMapRules::GetRunwayLine(apt).lon1));
}

TEST(NdMapRules, LongitudesAreTakenTheShortWayRound)
{
    EXPECT_NEAR(NdMapRules::LonDelta(-179.5f, 179.5f), 1.0f, 1e-4);
    EXPECT_NEAR(NdMapRules::LonDelta(179.5f, -179.5f), -1.0f, 1e-4);
    EXPECT_NEAR(NdMapRules::LonDelta(10, 5), 5, 1e-6);
}

TEST(NdTexts, ModeCodes)
{
    const struct {
        const char* text;
        const char* mode;
    } cases[] = {{"1", "1"},   {"7", "7"},           {" 4 ", "4"}, {"3.0", "3"}, {"0", ""},  {"8", ""},   {"", ""},
                 {"../x", ""}, {"1\\..\\..\\x", ""}, {"2.5", ""},  {"nan", ""},  {"-1", ""}, {"PLAN", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(NdModeText::Parse(c.text), c.mode) << c.text;
}

TEST(NdTexts, PlanStepIndexes)
{
    const struct {
        const char* text;
        std::optional<int> index;
    } cases[] = {{"0", 0},
                 {" 7 ", 7},
                 {"2.5", 2},
                 {"3.5", 4},
                 {"", std::nullopt},
                 {"abc", std::nullopt},
                 {"-1", std::nullopt},
                 {"40000", std::nullopt},
                 {"inf", std::nullopt},
                 {"1e3", 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(PlanStepText::Parse(c.text), c.index) << c.text;
}

TEST(NdTexts, FlagFileAndFirstItems)
{
    EXPECT_EQ(NdShareReader::FlagValue(" 1 \r\n"), 1);
    EXPECT_EQ(NdShareReader::FlagValue("0\r\n"), 0);
    EXPECT_EQ(NdShareReader::FlagValue("2,x"), 2);
    EXPECT_EQ(NdShareReader::FlagValue("yes"), 0);
    EXPECT_EQ(NdShareReader::FlagValue(""), 0);
    EXPECT_EQ(NdShareReader::FlagValue("1e300"), 0);
    EXPECT_EQ(FmsLineFile::FirstItem("\"12\",3\r\n4"), "12");
    EXPECT_EQ(FmsLineFile::FirstItem("  5\n"), "5");
}

}  // namespace
