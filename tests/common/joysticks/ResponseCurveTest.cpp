#include <gtest/gtest.h>
#include "common/joysticks/ResponseCurve.h"

TEST(ResponseCurve, BothFormsOnTheirEdges)
{
    struct Case {
        ResponseCurve curve;
        float in;
        float out;
        int shaped;
    };
    const ResponseCurve identity;
    ResponseCurve lifted;
    lifted.y1 = 10;
    ResponseCurve slopes;
    slopes.m1 = 0.5f;
    slopes.m3 = 2;
    ResponseCurve square{0, 33, 0, 0.01f, 0, 0};
    ResponseCurve linear{0, 33, 0, 0, 1, 0};
    ResponseCurve crossed{0, 70, 30, 1, 1, 1};
    const Case cases[] = {
        {identity, 10000, 10000, 10000},
        {identity, 32767, 32767, 32767},
        {lifted, 0, 3276.7f, 3277},
        {lifted, 10000, 13276.7f, 13277},
        {lifted, 32767, 36043.7f, 32767},
        {slopes, 10000, 5000, 5000},
        {slopes, 20000, 14593.4f, 14593},
        {slopes, 30000, 32967.2f, 32767},
        {square, 16384, 8192.2f, 8192},
        {square, 32767, 32767, 32767},
        {linear, 16384, 16384, 16384},
        // From x2 on the third segment is used, with a negative middle term.
        {crossed, 30000, 30000 - 0.0f, 30000},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Apply(c.in), c.out, 0.5f) << c.in;
        EXPECT_EQ(c.curve.Shaped(c.in), c.shaped) << c.in;
    }
}

TEST(ResponseCurve, ValuesBelowTheBottomAndBrokenCurvesGiveZero)
{
    ResponseCurve down{-50, 33, 66, 1, 1, 1};
    EXPECT_EQ(down.Shaped(0), 0);
    ResponseCurve broken{0, 33, 0, std::numeric_limits<float>::quiet_NaN(), 0, 0};
    EXPECT_EQ(broken.Shaped(100), 0);
}
