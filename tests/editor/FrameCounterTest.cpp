#include <gtest/gtest.h>
#include "editor/core/FrameCounter.h"

TEST(FrameCounter, ShowsTheBestSecondAndNeverGoesDown)
{
    uint32_t now = 5000;
    FrameCounter counter([&now] { return now; });
    // The first frame opens a window; nothing is shown until it closes.
    EXPECT_EQ(counter.Frame(), 0);
    for (int i = 1; i < 60; ++i) {
        now += 16;
        EXPECT_EQ(counter.Frame(), 0);
    }
    // 60 frames counted; the next frame after a second closes the window.
    now = 6000;
    EXPECT_EQ(counter.Frame(), 60);
    for (int i = 1; i < 50; ++i)
        EXPECT_EQ(counter.Frame(), 60);
    now = 7000;
    EXPECT_EQ(counter.Frame(), 60);  // 50 in the second window: still 60
    for (int i = 1; i < 70; ++i)
        counter.Frame();
    now = 8500;
    EXPECT_EQ(counter.Frame(), 70);
}

TEST(FrameCounter, TickCountWrapStillMeasures)
{
    uint32_t now = 0xFFFFFF00U;
    FrameCounter counter([&now] { return now; });
    counter.Frame();  // 0xFFFFFF00 - 0 is more than a second: opens a window
    counter.Frame();
    now += 1000;  // wraps past 0
    EXPECT_EQ(counter.Frame(), 2);
}
