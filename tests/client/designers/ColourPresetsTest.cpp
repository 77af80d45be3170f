#include <gtest/gtest.h>

#include "client/panel/PanelSetup.h"
#include "client/state/ClientGlobals.h"

// The presets a panel's colour lists offer: name, day and night colour of
// each entry, as the panel set-up lists them.
TEST(ColourPresets, TablesHoldTheNamedPresets)
{
    const struct {
        const char* name;
        int32_t day, night;
    } panel[] = {
        {"cream", 0x00E1EBF2, 0x00C0E0FF},      {"nearly white", 0x00E0E0E0, 0x0080C0FF},
        {"light gray", 0x00C0C0C0, 0x000080FF}, {"dark gray", 0x00808080, 0x004040C0},
        {"coal", 0x00404040, 0x00404080},       {"pine", 0x0080C0FF, 0x0070B0FF},
        {"beech", 0x0070A0EF, 0x006090DF},      {"mahogany", 0x003050C0, 0x001030A0},
        {"walnut", 0x00304080, 0x00203080},     {"ebony", 0x00000040, 0x00000030},
        {"near black", 0x00010101, 0x00010101}, {"Boeing", 0x00E0D1C7, 0x00E0D1C7},
    };
    const struct {
        const char* name;
        int32_t day, night;
    } gauge[] = {{"realistic", 0x00333333, 0x00112222},
                 {"coal", 0x00404040, 0x00404040},
                 {"near black", 0x00010101, 0x00010101}};
    ColourPresets p;
    p.PanelDayColours[0] = 0x123456;  // the custom slot is not a preset: filling leaves it
    p.Fill();
    EXPECT_EQ(PanelColourNames().front(), "palette");
    EXPECT_EQ(GaugeColourNames().front(), "palette");
    for (size_t k = 1; k <= 12; ++k) {
        SCOPED_TRACE(panel[k - 1].name);
        EXPECT_EQ(PanelColourNames()[k], panel[k - 1].name);
        EXPECT_EQ(p.PanelDayColours[k], panel[k - 1].day);
        EXPECT_EQ(p.PanelNightColours[k], panel[k - 1].night);
        EXPECT_EQ(p.FrameDayColours[k], panel[k - 1].day);
        EXPECT_EQ(p.FrameNightColours[k], panel[k - 1].night);
    }
    for (size_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE(gauge[k - 1].name);
        EXPECT_EQ(GaugeColourNames()[k], gauge[k - 1].name);
        EXPECT_EQ(p.GaugeDayColours[k], gauge[k - 1].day);
        EXPECT_EQ(p.GaugeNightColours[k], gauge[k - 1].night);
    }
    EXPECT_EQ(p.PanelDayColours[0], 0x123456);
    EXPECT_EQ(p.PanelNightColours[0], 0);
    EXPECT_EQ(p.FrameNightColours[0], 0);
    EXPECT_EQ(p.GaugeNightColours[0], 0);
}
