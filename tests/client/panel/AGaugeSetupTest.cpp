// Setting a 2D gauge from its file, on the display-free gauge: the marks of
// the tapes, the radios' spread and layouts, the misc boxes' closing colours
// and what a refused value costs.
#include <gtest/gtest.h>
#include "client/panel/AGaugeSetup.h"
#include "client/panel/EnginePresets.h"
#include "client/panel/MiscSettings.h"
#include "client/panel/RadioSettings.h"
#include "client/panel/ReadoutSettings.h"
#include "client/panel/TapeSettings.h"
#include "platform/agauge/FakeAGauge.h"

namespace {
constexpr OleColor kGauge = 0x302010, kFrame = 0x0000FF, kText = 0xFFFFFF;

PanelColours Colours()
{
    PanelColours c;
    c.PanelGaugeColor = kGauge;
    c.PanelFrameColor = kFrame;
    return c;
}

QByteArray File(std::initializer_list<const char*> lines)
{
    QByteArray bytes;
    for (const char* l : lines)
        bytes += QByteArray(l) + "\r\n";
    return bytes;
}

// The head of a tape file up to its fonts, h high and w wide.
QByteArray TapeHead(int h, int w)
{
    return File({"\"Shape: \",Rect", "\"BmpFile: \",\"\"", "\"Top: \",5", "\"Left: \",6", "\"Frame: \",1",
                 "\"Framesize: \",2", "\"Bevel: \",0", "\"Bevelsize: \",0"}) +
           QByteArray("\"Height: \",") + QByteArray::number(h) + "\r\n\"Width: \"," + QByteArray::number(w) +
           "\r\n\"FontSize: \",8\r\n\"FontSize: \",10\r\n";
}

QByteArray ScaleItems(int max, int amber, int red, int numeral)
{
    return QByteArray("\"ScaleMin: \",0\r\n\"ScaleMax: \",") + QByteArray::number(max) + "\r\n\"AmberValue: \"," +
           QByteArray::number(amber) + "\r\n\"RedValue: \"," + QByteArray::number(red) +
           "\r\n\"NumeralColor: \",65535\r\n\"Numeral: \"," + QByteArray::number(numeral) +
           "\r\n\"Scalar: \",10\r\n\"ScaleColor: \",16777215\r\n\"TapeColor: \",65280\r\n";
}

struct Fixture : ::testing::Test {
    PanelColours colours = Colours();
    AGaugeSetup setup{colours, QString()};
};

using TapeSetup = Fixture;

TEST_F(TapeSetup, EngineTapeMarksSitOnThePresetsBarAndTheFileSizeComesBack)
{
    FakeAGauge g("tpEPR");
    const QByteArray bytes = TapeHead(20, 60) + "\"RType: \",0\r\n\"F100: \",0\r\n" + ScaleItems(100, 50, 100, 1) +
                             File({"\"AmberColor: \",33023", "\"Amber: \",1", "\"RedColor: \",255", "\"Red: \",0"});
    ASSERT_EQ(setup.Tape(g, TapeSettings::Parse(bytes, true, g.Fonts())), "");
    EXPECT_EQ(g.FrameColor(), kFrame);
    EXPECT_EQ(g.Width(), 60);
    EXPECT_EQ(g.Height(), 20);
    g.SetTicID(3);
    EXPECT_NEAR(g.TicInnerRadius(), -1.195, 1e-4);
    EXPECT_NEAR(g.TicOuterRadius(), -1.125, 1e-4);
    EXPECT_EQ(g.TicColor(), 33023u);
    EXPECT_EQ(g.TicStartValue(), 0);
    g.SetTicID(4);
    EXPECT_NEAR(g.TicInnerRadius(), 2.41, 1e-4);
    EXPECT_NEAR(g.TicOuterRadius(), 2.48, 1e-4);
    EXPECT_EQ(g.TicStartValue(), 1);
    g.SetCaptionID(4);
    EXPECT_EQ(g.Caption(), "100");
    g.SetCaptionID(1);
    EXPECT_EQ(g.Caption(), "747");
    g.SetCaptionID(0);
    EXPECT_EQ(g.CaptionColor(), 65535u);
    g.SetTicID(6);
    EXPECT_EQ(g.TicColor(), 65535u);
    g.SetTicID(7);
    EXPECT_EQ(g.TicColor(), kGauge);
    g.SetTicID(2);
    EXPECT_EQ(g.TicColor(), 65280u);
}

TEST_F(TapeSetup, NumeralZeroPaintsTheNumeralsInTheGaugeColour)
{
    FakeAGauge g("tpN2");
    const QByteArray bytes = TapeHead(145, 49) + "\"RType: \",0\r\n\"F100: \",1\r\n" + ScaleItems(100, 50, 90, 0) +
                             File({"\"AmberColor: \",33023", "\"Amber: \",0", "\"RedColor: \",255", "\"Red: \",1"});
    ASSERT_EQ(setup.Tape(g, TapeSettings::Parse(bytes, true, g.Fonts())), "");
    g.SetCaptionID(1);
    EXPECT_EQ(g.Caption(), "F100");
    g.SetCaptionID(0);
    EXPECT_EQ(g.CaptionColor(), kGauge);
    g.SetTicID(6);
    EXPECT_EQ(g.TicColor(), kGauge);
    g.SetTicID(3);
    EXPECT_EQ(g.TicStartValue(), 1);
}

TEST_F(TapeSetup, OilAndVibrationStylesColourTheirOwnTics)
{
    struct Case {
        const char* kind;
        int type;
        std::vector<int> tapeTics, gaugeTics;
        bool marksMove;
    };
    const std::vector<Case> cases = {
        {"tpVib", 1, {1, 15}, {}, true},
        {"tpVib", 0, {5, 6}, {1, 15}, false},
        {"tpOilT", 2, {5, 6}, {}, true},
        {"tpOilQ", 0, {5, 6}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " type " + std::to_string(c.type));
        FakeAGauge g(c.kind);
        const QByteArray bytes = TapeHead(137, 97) + "\"RType: \",0\r\n\"Type: \"," + QByteArray::number(c.type) +
                                 "\r\n" + ScaleItems(200, 100, 200, 1);
        ASSERT_EQ(setup.Tape(g, TapeSettings::Parse(bytes, false, g.Fonts())), "");
        for (int t : c.tapeTics) {
            g.SetTicID(t);
            EXPECT_EQ(g.TicColor(), 65280u) << "tic " << t;
        }
        for (int t : c.gaugeTics) {
            g.SetTicID(t);
            EXPECT_EQ(g.TicColor(), kGauge) << "tic " << t;
        }
        g.SetCaptionID(3);
        EXPECT_EQ(g.Caption(), "200");
        // Where the style has marks, the red one sits at the scale's top;
        // elsewhere the marks stay where the preset put them.
        g.SetTicID(4);
        const double red = g.TicInnerRadius();
        if (c.marksMove) {
            // The 737 scale ends at tic 9's inner radius, the F100 one at its outer.
            g.SetTicID(9);
            EXPECT_NEAR(red, c.type == 2 ? g.TicInnerRadius() : g.TicOuterRadius(), 1e-4);
        } else {
            FakeAGauge preset(c.kind);
            EnginePresets([] { return kGauge; }).ApplyStyle(preset, c.type, 0);
            preset.SetTicID(4);
            EXPECT_EQ(red, preset.TicInnerRadius());
        }
    }
}

TEST_F(TapeSetup, ARefusedValueIsReportedAndTheSizeStaysThePresets)
{
    // A scale maximum of 0 cannot place the marks.
    FakeAGauge g("tpN1");
    const QByteArray bytes = TapeHead(20, 60) + "\"RType: \",0\r\n\"F100: \",0\r\n" + ScaleItems(0, 50, 100, 1) +
                             File({"\"AmberColor: \",33023", "\"Amber: \",1", "\"RedColor: \",255", "\"Red: \",0"});
    EXPECT_EQ(setup.Tape(g, TapeSettings::Parse(bytes, true, g.Fonts())), "Division by zero");
    EXPECT_EQ(g.Width(), 49);
    EXPECT_EQ(g.Height(), 145);

    // A gauge short of the elements the preset writes.
    FakeAGauge small("tpN1");
    small.SetElementCounts(2, 2, 1, 0, 0, 2);
    const QByteArray ok = TapeHead(20, 60) + "\"RType: \",0\r\n\"F100: \",0\r\n";
    EXPECT_EQ(setup.Tape(small, TapeSettings::Parse(ok, true, small.Fonts())), "Invalid property array index");
}

using BoxSetup = Fixture;

TEST_F(BoxSetup, ReadoutTakesItsColoursBoxAndScalar)
{
    struct Case {
        const char* box;
        double inner, outer;
    };
    for (const Case& c : {Case{"3", 3, -3}, Case{"-99", -99, -99}}) {
        FakeAGauge g("dgN1");
        const QByteArray bytes =
            File({"\"Shape: \",Rect", "\"Top: \",12.6", "\"Left: \",3", "\"Frame: \",1", "\"Framesize: \",1",
                  "\"Bevel: \",0", "\"Bevelsize: \",0", "\"Height: \",40", "\"FontSize: \",9", "\"FontSize: \",12",
                  "\"Color: \",65535", "\"BColor: \",128"}) +
            QByteArray("\"Box: \",") + c.box + "\r\n" +
            File({"\"Scalar: \",abc", "\"C0: \",1", "\"C1: \",2", "\"C3: \",3"});
        ASSERT_EQ(setup.Readout(g, ReadoutSettings::ParseReadout(bytes, g.Fonts())), "");
        EXPECT_EQ(g.CaptionID(), 0);
        EXPECT_EQ(QRect(g.Left(), g.Top(), g.Width(), g.Height()), QRect(3, 13, 40, 40));
        g.SetTicID(0);
        EXPECT_EQ(g.TicInnerRadius(), c.inner);
        EXPECT_EQ(g.TicOuterRadius(), c.outer);
        g.SetTicID(1);
        EXPECT_EQ(g.TicColor(), 128u);
        g.SetCaptionID(2);
        EXPECT_EQ(g.Caption(), "1");
        EXPECT_EQ(g.CaptionColor(), kGauge);
        EXPECT_EQ(g.FontID(), 0);
        const OleColor expected[] = {1, 2, kGauge, 3};
        for (int id = 0; id < 4; ++id) {
            g.SetCaptionID(id);
            EXPECT_EQ(g.CaptionColor(), expected[id]) << "caption " << id;
        }
        g.SetFontID(1);
        EXPECT_EQ(g.FontSize(), 12);
    }
}

TEST_F(BoxSetup, IndicatorsKeepTheirFixedLegendsAndGrey)
{
    const QByteArray bytes = File({"\"Shape: \",Rect", "\"BmpFile: \",\"\"", "\"Top: \",1", "\"Left: \",2",
                                   "\"Frame: \",1", "\"Framesize: \",2", "\"Bevel: \",0", "\"Bevelsize: \",0",
                                   "\"Height: \",30", "\"Width: \",90", "\"FontSize: \",8", "\"FontSize: \",10"});
    FakeAGauge ind("EngInd");
    ind.SetCaptionID(1);
    ind.SetCaption("changed");
    ASSERT_EQ(setup.Indicator(ind, ReadoutSettings::ParseIndicator(bytes)), "");
    for (int id = 0; id < 3; ++id) {
        ind.SetCaptionID(id);
        EXPECT_EQ(ind.Caption(), QStringList({"Starter", "Anti-Ice", "Tank Sel"})[id]);
    }
    FakeAGauge ann("EngAnn");
    ann.SetBackColor(0x123456);
    ASSERT_EQ(setup.Indicator(ann, ReadoutSettings::ParseIndicator(bytes)), "");
    EXPECT_EQ(ann.BackColor(), 0x808080u);
    EXPECT_EQ(ann.FrameColor(), kFrame);
    EXPECT_EQ(QRect(ann.Left(), ann.Top(), ann.Width(), ann.Height()), QRect(2, 1, 90, 30));
}

// A misc file: head, the optional colour items, fonts (two sizes) and tail.
QByteArray MiscFile(const QByteArray& colours, const QByteArray& tail)
{
    return File({"\"Shape: \",Rect", "\"BmpFile: \",\"\"", "\"Top: \",1", "\"Left: \",2", "\"Frame: \",1",
                 "\"Framesize: \",2", "\"Bevel: \",0", "\"Bevelsize: \",0"}) +
           colours + File({"\"Height: \",40", "\"Width: \",80", "\"FontSize: \",8", "\"FontSize: \",10"}) + tail;
}

TEST_F(BoxSetup, MiscBoxesCloseWithTheirKindsColours)
{
    FakeAGauge gear("GearInd");
    const QByteArray gearTail = File({"\"TextColor: \",65535", "\"2ndColor: \",255"});
    ASSERT_EQ(setup.Misc(gear, MiscSettings::Parse(MiscFile("", gearTail), "GearInd", 2)), "");
    gear.SetTicID(0);
    EXPECT_EQ(gear.TicColor(), 65535u);
    gear.SetCaptionID(1);
    EXPECT_EQ(gear.CaptionColor(), 255u);
    gear.SetTicID(1);
    EXPECT_EQ(gear.TicColor(), kGauge);

    // A file that ends after the fonts turns a white lamp green.
    FakeAGauge mode("ModeInd");
    ASSERT_EQ(setup.Misc(mode, MiscSettings::Parse(MiscFile("", ""), "ModeInd", 2)), "");
    mode.SetTicID(0);
    EXPECT_EQ(mode.TicColor(), 0x00FF00u);
    mode.SetTicID(1);
    EXPECT_EQ(mode.TicColor(), kGauge);
    EXPECT_EQ(mode.FrameColor(), kFrame);

    FakeAGauge ap("ApGa");
    ASSERT_EQ(setup.Misc(ap, MiscSettings::Parse(MiscFile("", File({"\"B: \",255", "\"M: \",65280"})), "ApGa", 2)), "");
    EXPECT_EQ(ap.FrameColor(), kText);
    ap.SetCaptionID(11);
    EXPECT_EQ(ap.CaptionColor(), 255u);
    ap.SetNeedleID(1);
    EXPECT_EQ(ap.NeedleDigitalColor(), 65280u);
    ap.SetTicID(7);
    EXPECT_EQ(ap.TicColor(), 0x808080u);

    for (const char* outline : {"0", "1"}) {
        FakeAGauge trim("TrimInd");
        const QByteArray colourItems = File({"\"NeedleColor: \",255", "\"StopColor: \",65280"});
        const QByteArray tail = QByteArray("\"Outline: \",") + outline + "\r\n\"Invert: \",\"1\"\r\n";
        ASSERT_EQ(setup.Misc(trim, MiscSettings::Parse(MiscFile(colourItems, tail), "TrimInd", 2)), "");
        EXPECT_EQ(trim.Outline(), outline[0] == '1');
        trim.SetCaptionID(1);
        EXPECT_EQ(trim.Caption(), "1");
        trim.SetNeedleID(0);
        EXPECT_EQ(trim.NeedleColor(), 255u);
        EXPECT_EQ(QRect(trim.Left(), trim.Top(), trim.Width(), trim.Height()), QRect(2, 1, 80, 40));
    }
}

TEST_F(BoxSetup, ControlLightsTakeTheirFunctionCaptions)
{
    AGaugeSetup withList(colours, QString(), [](double code) -> std::optional<QString> {
        if (code == 7)
            return QStringLiteral("PARK BRK");
        return std::nullopt;
    });
    FakeAGauge bar("Cntls");
    bar.SetCaptionID(3);
    bar.SetCaption("kept");
    QByteArray tail;
    for (int i = 0; i < 18; ++i)
        tail += "\"Box" + QByteArray::number(i) + ": \"," + (i == 0 ? "7" : "99") + "\r\n";
    tail += "\"Invert: \",0\r\n";
    ASSERT_EQ(withList.Misc(bar, MiscSettings::Parse(MiscFile("", tail), "Cntls", 2)), "");
    bar.SetCaptionID(0);
    EXPECT_EQ(bar.Caption(), "PARK BRK");
    bar.SetCaptionID(3);
    EXPECT_EQ(bar.Caption(), "kept");
    bar.SetTicID(17);
    EXPECT_EQ(bar.TicColor(), 0x608080u);
}

QByteArray RadioFile(const char* offset, const char* digitsOnly, bool colours)
{
    QByteArray b =
        File({"\"Shape: \",Rect", "\"Top: \",1", "\"Left: \",2", "\"Frame: \",1", "\"Framesize: \",1", "\"Bevel: \",0",
              "\"Bevelsize: \",0", "\"Height: \",40", "\"Width: \",5400", "\"FontSize: \",8", "\"FontSize: \",10"});
    b += QByteArray("\"Offset: \",") + offset + "\r\n";
    if (digitsOnly)
        b += QByteArray("\"DigitsOnly: \",") + digitsOnly + "\r\n";
    if (colours)
        b += File({"\"DigitsColor: \",255", "\"LabelColor: \",65280", "\"BrandColor: \",16711680"});
    return b;
}

using RadioSetup = Fixture;

TEST_F(RadioSetup, TheSpreadMovesTheDesignedPlacesOnceHoweverOftenItRuns)
{
    FakeAGauge g("NavCom", 0);
    g.SetCaptionID(0);
    const double left = g.CaptionX();
    ASSERT_LT(left, 0);
    const RadioSettings s = RadioSettings::Parse(RadioFile("2.5", nullptr, false), g.Fonts());
    ASSERT_EQ(setup.Radio(g, s), "");
    ASSERT_EQ(setup.Radio(g, s), "");
    g.SetCaptionID(0);
    EXPECT_DOUBLE_EQ(g.CaptionX(), left - 2.5);
    g.SetNeedleID(1);
    EXPECT_DOUBLE_EQ(g.NeedleDigitalX(), 2.5 + 2.5);
    EXPECT_EQ(g.Height(), 40) << "a file that ends after the spread keeps its height";
}

TEST_F(RadioSetup, LayoutsByDigitsOnlyAndTag)
{
    // Normal layout: the height follows the width.
    FakeAGauge normal("NavCom", 1);
    ASSERT_EQ(setup.Radio(normal, RadioSettings::Parse(RadioFile("0", "0", true), normal.Fonts())), "");
    EXPECT_NEAR(normal.Height(), 5400 / 2.071823, 0.5);
    EXPECT_EQ(normal.FontID(), 1);
    normal.SetCaptionID(5);
    EXPECT_EQ(normal.CaptionColor(), 65280u);
    normal.SetCaptionID(6);
    EXPECT_EQ(normal.CaptionColor(), 16711680u);

    // Digits only: no legends or hubs; its colours still go in.
    FakeAGauge digits("NavCom", 0);
    ASSERT_EQ(setup.Radio(digits, RadioSettings::Parse(RadioFile("0", "1", true), digits.Fonts())), "");
    EXPECT_EQ(digits.Captions(), 0);
    EXPECT_EQ(digits.Hubs(), 0);
    digits.SetNeedleID(0);
    EXPECT_DOUBLE_EQ(digits.NeedleDigitalX(), -2.7);
    EXPECT_EQ(digits.NeedleDigitalColor(), 255u);
    digits.SetTicID(0);
    EXPECT_DOUBLE_EQ(digits.TicWidth(), 2.5);

    // The markers and the jet frequency display have one layout only.
    for (int index : {5, 7}) {
        FakeAGauge fixed("NavCom", index);
        ASSERT_EQ(setup.Radio(fixed, RadioSettings::Parse(RadioFile("0", "1", false), fixed.Fonts())), "");
        EXPECT_EQ(fixed.Captions(), 7) << index;
        EXPECT_EQ(fixed.Height(), 40) << index;
    }
    FakeAGauge markers("NavCom", 7);
    ASSERT_EQ(setup.Radio(markers, RadioSettings::Parse(RadioFile("0", nullptr, false), markers.Fonts())), "");
    markers.SetHubID(0);
    EXPECT_EQ(markers.HubColor(), kText);
    markers.SetHubID(2);
    EXPECT_EQ(markers.HubColor(), 0x808080u);
}

}  // namespace
