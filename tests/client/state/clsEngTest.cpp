// The engine annunciation holder: its starting values and the box index.
#include <gtest/gtest.h>
#include "client/state/clsEng.h"
#include "common/classic/RuntimeError.h"

TEST(clsEng, StartsWithTheDialDefaultsAndKeepsOneCaptionPerBox)
{
    clsEng e;
    EXPECT_EQ(e.AnnColor(), 12632256);
    EXPECT_EQ(e.AnnCapID(), 0);
    EXPECT_DOUBLE_EQ(e.NeedleLength(), 0.9);
    EXPECT_DOUBLE_EQ(e.HubRadius(), 0.148);
    EXPECT_TRUE(e.TicLabel());
    EXPECT_FLOAT_EQ(e.UnitLabel(), -0.38f);
    EXPECT_DOUBLE_EQ(e.ArcInner(), 1.09);
    EXPECT_EQ(e.AnnCaptions(), "");

    e.SetAnnCapID(17);
    e.SetAnnCaptions("PARK BRK");
    e.SetAnnCapID(16);
    EXPECT_EQ(e.AnnCaptions(), "");
    e.SetAnnCapID(17);
    EXPECT_EQ(e.AnnCaptions(), "PARK BRK");
    for (int16_t bad : {int16_t(-1), int16_t(18)}) {
        e.SetAnnCapID(bad);
        EXPECT_THROW(e.AnnCaptions(), RuntimeError);
        EXPECT_THROW(e.SetAnnCaptions("x"), RuntimeError);
    }
}
