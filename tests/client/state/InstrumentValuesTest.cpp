// The helpers the instruments derive their values with.
#include <gtest/gtest.h>
#include "client/state/InstrumentValues.h"
#include "common/classic/RuntimeError.h"

namespace {

using namespace InstrumentValues;

TEST(InstrumentValues, SplitValueGivesFiveDrumDigits)
{
    struct Case {
        float value;
        std::array<float, 5> digits;
    };
    for (const Case& c :
         {Case{987.6f, {0, 0, 9, 8, 7}}, Case{0, {0, 0, 0, 0, 0}}, Case{5, {0, 0, 0, 0, 5}},
          Case{35012, {3, 5, 0, 1, 2}}, Case{123456, {12, 3, 4, 5, 6}}, Case{-250, {0, 0, -2, -5, 0}}}) {
        std::array<float, 6> d{};
        d[0] = 42;
        SplitValue(c.value, d);
        EXPECT_EQ(d[0], 42);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(d[static_cast<size_t>(k + 1)], c.digits[static_cast<size_t>(k)]) << c.value << " digit " << k;
    }
}

TEST(InstrumentValues, SetFlaps98FollowsTheLeverSchedule)
{
    const std::pair<int, int> cases[] = {{0, 0},      {1024, 1},   {2047, 1},   {4094, 2},   {5118, 4},
                                         {6141, 5},   {8192, 10},  {10235, 15}, {12282, 25}, {14329, 30},
                                         {16382, 45}, {16383, 40}, {16384, 0}};
    for (const auto& [lever, angle] : cases)
        EXPECT_EQ(SetFlaps98(lever, 40), angle) << lever;
    EXPECT_THROW(SetFlaps98(-31000, 40), RuntimeError);
}

TEST(InstrumentValues, ThrustTargetFromTheThrottlesMagnitude)
{
    PanelState s;
    s.EngThrottle = {0, 0, 50, -50, 100};
    EXPECT_FLOAT_EQ(GetEPRTarget(s, 0), 23.03027f);
    EXPECT_FLOAT_EQ(GetEPRTarget(s, 1), GetEPRTarget(s, 2));
    EXPECT_NEAR(GetN1Target(s, 3), 101.42, 0.01);
    EXPECT_FLOAT_EQ(GetN1Target(s, -1), 23.03027f);
    EXPECT_THROW(GetEPRTarget(s, 4), RuntimeError);
    EXPECT_THROW(GetEPRTarget(s, -2), RuntimeError);
}

TEST(InstrumentValues, ThrustModeTextByPhase)
{
    struct Case {
        int phase, toga;
        const char* text;
    };
    for (const Case& c :
         {Case{0, 0, "CON"}, Case{1, 1, "---"}, Case{2, 0, "T/O"}, Case{3, 0, "CLB"}, Case{4, 0, "CRZ"},
          Case{5, 0, "CRZ"}, Case{6, 0, "CON"}, Case{6, 1, "G/A"}, Case{7, 1, "---"}, Case{8, 0, "---"}})
        EXPECT_EQ(GetThrustModeText(c.phase, c.toga), c.text) << c.phase << " " << c.toga;
}

}  // namespace
