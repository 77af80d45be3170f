#include <gtest/gtest.h>

#include "tridomo/model/GaugeColour.h"
#include "tridomo/model/clsShapes3D.h"

TEST(GaugeColour, KeepsTheWindowsColourAndDrawsItAsArgb)
{
    struct Case {
        int32_t colour;
        int16_t alpha;
        uint32_t argb;
    };
    const Case cases[] = {
        {0x00FF8040, 255, 0xFF4080FFu},    // blue, green, red turn round
        {0x00FF8040, 128, 0x804080FFu},    //
        {0x00123456, 0x1FF, 0xFF563412u},  // only the low byte of the alpha
        {-1, 255, 0x00FFFFFFu},            // the "none" colour: transparent white
        {-5, 255, 0u},                     // other negative colours: transparent black
        {0, 0, 0u},
    };
    for (const Case& c : cases) {
        const GaugeColour colour(c.colour, c.alpha);
        EXPECT_EQ(colour.Colour(), c.colour);
        EXPECT_EQ(static_cast<uint32_t>(colour.Argb()), c.argb) << std::hex << c.colour;
    }
    EXPECT_EQ(GaugeColour(), GaugeColour(0, 0));
}

TEST(GaugeColour, AnOpacityTakesEffectWithTheNextColour)
{
    clsShapes3D tic;
    tic.TicOpacity = 128;
    tic.SetTicColor(0x0000FF);
    tic.TicOpacity = 255;
    EXPECT_EQ(static_cast<uint32_t>(tic.TicColorA()), 0x80FF0000u);
    tic.SetTicColor(0x0000FF);
    EXPECT_EQ(static_cast<uint32_t>(tic.TicColorA()), 0xFFFF0000u);
    EXPECT_EQ(tic.TicColor(), 0x0000FF);
}
