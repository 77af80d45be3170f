#include <gtest/gtest.h>
#include <set>
#include "platform/agauge/AGaugeDesign.h"
#include "platform/agauge/AGaugePainter.h"
#include "platform/agauge/FakeAGauge.h"

// The highest element of each kind that the panel's initialisers, presets and
// live display select; the designed layout must cover them all.
TEST(AGaugeDesign, EveryKindHoldsTheElementsThePanelSelects)
{
    struct Case {
        const char* kind;
        int index;
        int tic, caption, scale, needle, hub;
    };
    const std::vector<Case> cases = {
        {"dgN1", 0, 1, 3, 0, -1, -1},    {"dgFT", 3, 1, 3, 0, -1, -1},    {"tpEPR", 0, 18, 12, 3, -1, -1},
        {"tpN1", 2, 18, 12, 3, -1, -1},  {"tpEGT", 0, 18, 12, 3, -1, -1}, {"tpOilP", 0, 15, 3, 4, -1, -1},
        {"tpVib", 0, 15, 3, 4, -1, -1},  {"EngInd", 1, 2, 2, 0, -1, -1},  {"EngAnn", 0, 2, 2, 0, -1, -1},
        {"NavCom", 0, 0, 6, 1, 1, 1},    {"NavCom", 5, 2, 6, 2, 2, 1},    {"NavCom", 6, 2, 6, 2, 2, 1},
        {"NavCom", 7, 4, 6, 1, 1, 2},    {"NavCom", 8, 0, 6, 1, 1, 1},    {"AutoP", 0, 9, 20, 0, -1, -1},
        {"TrimInd", 0, 9, 1, 1, 0, -1},  {"Cntls", 0, 17, 17, 0, -1, -1}, {"ApGa", 0, 7, 13, 0, 1, -1},
        {"FlapLin", 0, 3, 5, 0, 0, -1},  {"GearInd", 0, 1, 1, 0, -1, -1}, {"ModeInd", 0, 1, 0, 0, -1, -1},
        {"GenAnn", 0, -1, 7, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.index));
        FakeAGauge g(c.kind, c.index);
        EXPECT_GT(g.Tics(), c.tic);
        EXPECT_GT(g.Captions(), c.caption);
        EXPECT_GT(g.Scales(), c.scale);
        EXPECT_GT(g.Needles(), c.needle);
        EXPECT_GT(g.Hubs(), c.hub);
        EXPECT_GE(g.Fonts(), 2);
        EXPECT_GT(g.Width(), 0);
        EXPECT_GT(g.Height(), 0);
        EXPECT_FALSE(g.Visible());
    }
}

TEST(AGaugeDesign, RadiosCarryTheirDesignedTagsAndLegends)
{
    const std::vector<std::pair<int, const char*>> tags = {
        {0, "Comm Radio 1"},
        {1, "Nav1 radio"},
        {2, "Nav1 radio"},
        {3, "Automatic Direction Finder"},
        {4, "Transponder"},
        {5, "Jet frequency display"},
        {6, "Distance measuring Equipment"},
        {7, "Markers"},
        {8, "Comm Radio 2"},
    };
    for (const auto& [index, tag] : tags) {
        FakeAGauge g("NavCom", index);
        EXPECT_EQ(g.Tag(), tag) << index;
        g.SetCaptionID(6);
        EXPECT_FALSE(g.Caption().isEmpty()) << index;
    }
    FakeAGauge engInd("EngInd", 0);
    engInd.SetCaptionID(2);
    EXPECT_EQ(engInd.Caption(), "Tank Sel");
    EXPECT_TRUE(engInd.Tag().isEmpty());
}

TEST(AGaugeDesign, LayoutsEndWithEverySelectorAtZeroAndKindsAreListedOnce)
{
    std::set<std::pair<std::string, int>> seen;
    for (const AGaugeDesign::Row& row : AGaugeDesign::Rows()) {
        EXPECT_TRUE(seen.insert({row.kind, row.index}).second) << row.kind;
        FakeAGauge g(row.kind, row.index < 0 ? 0 : row.index);
        EXPECT_EQ(g.TicID() + g.CaptionID() + g.ScaleID() + g.NeedleID() + g.HubID() + g.FontID(), 0) << row.kind;
    }
    FakeAGauge unknown("NoSuchKind");
    EXPECT_EQ(unknown.Tics(), 0);
    EXPECT_EQ(unknown.Fonts(), 1);
}

// A transponder shows one line, its code: no second line reading a bare 0
// where the other radios show their standby frequency.
TEST(AGaugeDesign, TheTransponderShowsItsCodeAlone)
{
    FakeAGauge g("NavCom", 4);
    const auto boxes = AGaugePainter(QRectF(0, 0, g.Width(), g.Height())).TextBoxes(g);
    int lines = 0;
    for (const auto& b : boxes)
        lines += b.caption ? 0 : 1;
    EXPECT_EQ(lines, 1);
}
