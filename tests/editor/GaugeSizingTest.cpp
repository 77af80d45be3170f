#include <gtest/gtest.h>
#include "editor/core/GaugeSizing.h"

TEST(GaugeSizing, FromPanelSizesAndCaps)
{
    struct Case {
        Variant height, width;
        float aspect;
        int render, controlHeight, controlWidth;
    };
    const Case cases[] = {
        // Height capped at 7680 twips.
        {Variant::FromDouble(600), Variant::FromDouble(400), 1.28F, 512, 512, 400},
        {Variant::FromDouble(100), Variant::FromDouble(300), 1.0F / 3.0F, 300, 100, 300},
        // Width capped at 9600 twips (640 pixels).
        {Variant::FromDouble(200), Variant::FromDouble(1000), 3000.0F / 9600.0F, 640, 200, 640},
        // Not a number, missing, zero: 512 pixels, never a division by 0.
        {Variant::FromText("big"), Variant::FromDouble(256), 2.0F, 512, 512, 256},
        {Variant(), Variant(), 1.0F, 512, 512, 512},
        {Variant::FromDouble(256), Variant::FromDouble(0), 0.5F, 512, 256, 512},
    };
    for (const Case& c : cases) {
        const GaugeSizing::Sizes s = GaugeSizing::FromPanel(c.height, c.width);
        EXPECT_NEAR(s.aspectRatio, c.aspect, 1e-4);
        EXPECT_EQ(s.renderHeight, c.render);
        EXPECT_EQ(s.renderWidth, c.render);
        EXPECT_EQ(s.controlHeight, c.controlHeight);
        EXPECT_EQ(s.controlWidth, c.controlWidth);
    }
}

TEST(GaugeSizing, RoundsHalvesToEven)
{
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {144.9, 145}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(GaugeSizing::RoundEven(value), rounded) << value;
    EXPECT_EQ(GaugeSizing::PixelsOf(GaugeSizing::kSmallTwips), 145);
    EXPECT_EQ(GaugeSizing::PixelsOf(GaugeSizing::kDefaultTwips), 512);
}

TEST(GaugeSizing, SlidersFollowTheControl)
{
    const GaugeSizing::SliderPlaces p = GaugeSizing::PlaceSliders(7680, 9600);
    EXPECT_EQ(p.xTop, 7820);
    EXPECT_EQ(p.xWidth, 9600);
    EXPECT_EQ(p.yLeft, 9740);
    EXPECT_EQ(p.yHeight, 7680);
}

TEST(GaugeSizing, TheTestViewShowsASmallGaugeLargerWithinTheCaps)
{
    const struct {
        float height, width, zoom;
    } cases[] = {
        {1725, 1725, 7200.0F / 1725},  // a 115-pixel dial: 480 pixels
        {7680, 6000, 1},               // large enough already
        {1500, 4500, 1.6F},            // the longer side to 7200
        {4500, 1500, 1.6F},
        {3000, 7000, 7200.0F / 7000},
        {0, 1725, 1},  // no size, no zoom
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " x " + std::to_string(c.width));
        const float zoom = GaugeSizing::ViewZoom(c.height, c.width);
        EXPECT_NEAR(zoom, c.zoom, 1e-4);
        EXPECT_LE(c.height * zoom, GaugeSizing::kMaxHeightTwips + 0.5F);
        EXPECT_LE(c.width * zoom, GaugeSizing::kMaxWidthTwips + 0.5F);
    }
}
