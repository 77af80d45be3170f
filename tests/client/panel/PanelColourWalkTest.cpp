// The colour walks of the panel build, the gauge file writer's blocks and
// the title bar switch.
#include <gtest/gtest.h>
#include <QWidget>
#include <map>
#include "client/panel/AGaugeHost.h"
#include "client/panel/GaugeItemReader.h"
#include "client/panel/GaugeItemWriter.h"
#include "client/panel/MiscSettings.h"
#include "client/panel/PanelColourWalk.h"
#include "client/panel/TitleBar.h"
#include "tridomo/model/TridomoModel.h"

namespace {

// Boxes with tics and needles, as the 2D widget has them.
class ColourBoxes : public AGaugeHost {
public:
    struct Box {
        int32_t back = -1;
        std::vector<int32_t> tics;
        std::map<int, int32_t> needles;
    };
    void SetBackColor(QWidget* box, int32_t colour) override { boxes[box].back = colour; }
    int Tics(QWidget* box) const override { return static_cast<int>(boxes.at(box).tics.size()); }
    int32_t TicColor(QWidget* box, int tic) const override { return boxes.at(box).tics.at(static_cast<size_t>(tic)); }
    void SetTicColor(QWidget* box, int tic, int32_t colour) override
    {
        std::vector<int32_t>& tics = boxes[box].tics;
        if (tics.size() <= static_cast<size_t>(tic))
            tics.resize(static_cast<size_t>(tic) + 1, -1);
        tics[static_cast<size_t>(tic)] = colour;
    }
    void SetNeedleColor(QWidget* box, int needle, int32_t colour) override { boxes[box].needles[needle] = colour; }
    std::map<QWidget*, Box> boxes;
};

constexpr int32_t kWhite = 0xFFFFFF, kRed = 0x0000FF, kGauge = 0x333333;

TEST(PanelColourWalk, BoxesTakeTheNewBackAndOnlyTicsOfTheOldColourMove)
{
    struct Case {
        const char* name;
        int index;
        std::vector<int32_t> tics;    // before: white is the old back colour
        std::vector<int32_t> expect;  // after the walk to black
        bool needles;
    };
    const Case cases[] = {
        {"dgN1", 0, {kWhite, kRed, kWhite}, {0, kRed, 0}, false},
        {"tpN1", 1, {kRed, kRed}, {kRed, kRed}, false},
        // Radios: needles in the gauge colour, tic 0 black but on the markers.
        {"NavCom", 0, {kRed, kRed}, {0, kRed}, true},
        {"NavCom", 6, {kRed, kRed, kRed}, {0, 0, kRed}, true},
        {"NavCom", 7, {kRed, kWhite}, {kRed, 0}, true},
        // The light-aircraft autopilot's tic 8 is black whatever it was.
        {"ApGa",
         0,
         {kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed},
         {kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed, 0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + std::to_string(c.index));
        ColourBoxes boxes;
        QWidget box;
        box.setObjectName(c.name);
        box.setProperty("index", c.index);
        boxes.boxes[&box].tics = c.tics;
        PanelColourWalk::BackColours(boxes, &box, kWhite, 0, kGauge);
        EXPECT_EQ(boxes.boxes[&box].back, 0);
        EXPECT_EQ(boxes.boxes[&box].tics, c.expect);
        if (c.needles)
            EXPECT_EQ(boxes.boxes[&box].needles, (std::map<int, int32_t>{{0, kGauge}, {1, kGauge}}));
        else
            EXPECT_TRUE(boxes.boxes[&box].needles.empty());
    }
}

TEST(PanelColourWalk, ThreeDGaugesFollowTheChoice)
{
    struct Case {
        const char* name;
        CommonColourChoice choice;
        int32_t back, frame, border;
        bool framePicture;
    };
    const int32_t before = 0x123456;
    const auto choice = [](bool back, bool frame, bool border, bool frameOn) {
        CommonColourChoice c;
        c.BackColours = back;
        c.FrameColours = frame;
        c.Border = border;
        c.FrameOn = frameOn;
        c.ShowBorder = 1;
        c.GaugeColour = kGauge;
        c.FrameColour = kRed;
        return c;
    };
    const Case cases[] = {
        {"Asi", choice(false, false, false, true), before, before, 0, true},
        {"Asi", choice(true, true, true, false), kGauge, kRed, 1, false},
        {"HSInd", choice(false, true, false, false), before, kRed, 0, false},
        // The attitude indicator takes the colours, never border or frame loss.
        {"AInd", choice(true, true, true, false), kGauge, kRed, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TridomoModel g;
        g.SetBackColor(before);
        g.SetFrameColor(before);
        g.SetGaugeBorderStyle(0);
        g.SetFramePicture("frame.bmp");
        g.SetHasFrameImage(true);
        PanelColourWalk::CommonColours(g, c.name, c.choice);
        EXPECT_EQ(g.BackColor(), c.back);
        EXPECT_EQ(g.FrameColor(), c.frame);
        EXPECT_EQ(g.GaugeBorderStyle(), c.border);
        EXPECT_EQ(g.HasFrameImage(), c.framePicture);
        EXPECT_EQ(g.FramePicture().isEmpty(), !c.framePicture);
    }
}

TEST(GaugeItemWriter, FontBlocksReadBackByIndexWithTheSaveScale)
{
    SeqWriter out;
    GaugeItemWriter w(out);
    const std::vector<FontBlock> fonts = {
        {"Arial", 10, true, false, false, false},
        {"Courier New", 8, false, true, true, false},
        {"Tahoma", 12, false, false, false, true},
    };
    w.Fonts(fonts, 1.5f);
    w.Font(fonts[0]);
    GaugeItemReader r(out.Text().toLatin1());
    const GaugeItemReader::Item marker = r.Next();
    EXPECT_EQ(marker.Label, "WriteFonts: ");
    std::vector<FontBlock> blocks;
    std::vector<float> sizes;
    r.ReadFonts(marker, 3, blocks, sizes);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].Size, 15.0f);
    EXPECT_EQ(blocks[1].Size, 12.0f);
    EXPECT_EQ(blocks[2].Size, 18.0f);
    for (size_t i = 0; i < 3; ++i) {
        FontBlock expect = fonts[i];
        expect.Size = blocks[i].Size;
        EXPECT_EQ(blocks[i], expect);
    }
    // A label's font is not scaled.
    EXPECT_EQ(r.NextFont(), fonts[0]);
    EXPECT_TRUE(out.Text().contains("\"FontStrikeOut: \",#TRUE#"));
}

TEST(GaugeItemWriter, AMiscBoxFileReadsBackItsColoursPlaceAndFonts)
{
    SeqWriter out;
    GaugeItemWriter w(out);
    w.Item("Shape: ", Variant::FromText("Rect"));
    w.Item("Top: ", Variant::FromSingle(12));
    w.Item("Left: ", Variant::FromSingle(20));
    w.Item("Frame: ", Variant::FromInteger(1));
    w.Item("Framesize: ", Variant::FromInteger(2));
    w.Item("Bevel: ", Variant::FromInteger(0));
    w.Item("Bevelsize: ", Variant::FromInteger(0));
    w.MiscColours(0x0000FF, 0x00FF00);
    w.Item("Height: ", Variant::FromSingle(30));
    w.Item("Width: ", Variant::FromSingle(90));
    w.Fonts({{"Arial", 8, false, false, false, false}, {"Arial", 10, true, false, false, false}}, 1.0f);
    const MiscSettings s = MiscSettings::Parse(out.Text().toLatin1(), "AutoP", 2);
    EXPECT_EQ(s.Error, "");
    EXPECT_EQ(s.NeedleColor, 0x0000FF);
    EXPECT_EQ(s.StopColor, 0x00FF00);
    EXPECT_EQ(*s.Height, 30.0f);
    EXPECT_EQ(*s.Width, 90.0f);
    ASSERT_EQ(s.Fonts.size(), 2u);
    EXPECT_TRUE(s.Fonts[1].Bold);
}

TEST(TitleBar, TheSwitchKeepsTheOuterSizeBothWays)
{
    QWidget window(nullptr, Qt::Window);
    window.setGeometry(100, 80, 400, 300);
    window.show();
    const QRect outer = window.frameGeometry();
    ToggleTitleBar(&window);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.isVisible());
    // The inside now fills what the decorated window took.
    EXPECT_EQ(window.geometry().size(), outer.size());
    ToggleTitleBar(&window);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.geometry().size(), QSize(400, 300));
}

}  // namespace
