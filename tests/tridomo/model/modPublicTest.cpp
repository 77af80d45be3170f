#include <gtest/gtest.h>

#include "TridomoTestSupport.h"
#include "tridomo/model/modPublic.h"

using namespace modPublic;

TEST(ColorToARGB, StoredColoursBecomeDirect3DColours)
{
    struct Case {
        int32_t colour;
        int16_t alpha;
        uint32_t argb;
    };
    const Case cases[] = {
        {-1, 255, 0x00FFFFFF},                       // no colour: transparent white
        {static_cast<int32_t>(0x8000000F), 255, 0},  // system colour: transparent black
        {0x00FFFFFF, 255, 0xFFFFFFFF},
        {0x000000FF, 255, 0xFFFF0000},  // red sits in the low byte
        {0x000080FF, 128, 0x80FF8000},
        {0x01000000, 255, 0xFF000000},  // bits above blue play no part
        {0x00123456, 0, 0x00563412},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(static_cast<uint32_t>(ColorToARGB(c.colour, c.alpha)), c.argb);
    }
}

TEST(CommaToPoint, ReplacesEveryComma)
{
    EXPECT_EQ(CommaToPoint("a,b,c", ',', '.'), "a.b.c");
    EXPECT_EQ(CommaToPoint("abc", ',', '.'), "abc");
}

TEST(RoundDecimals, HalvesGoAwayFromZeroOnBothSides)
{
    struct Case {
        float value;
        int16_t decimals;
        float rounded;
    };
    const Case cases[] = {
        {2.5f, 0, 3.0f},   {2.4f, 0, 2.0f},  {-2.5f, 0, -3.0f},      {-2.7f, 0, -3.0f},
        {-2.2f, 0, -2.0f}, {1.25f, 1, 1.3f}, {-1.25f, 1, -1.3f},     {1234.5678f, 2, 1234.57f},
        {0.4f, 0, 0.0f},   {-0.4f, 0, 0.0f}, {1250.0f, -2, 1300.0f}, {7.0f, 3, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        EXPECT_FLOAT_EQ(RoundDecimals(c.value, c.decimals), c.rounded);
    }
    ExpectError(ErrOverflow, [] { RoundDecimals(1.0f, 400); });
}
