// The readers of the tape, misc box and radio files.
#include <gtest/gtest.h>
#include "client/panel/MiscSettings.h"
#include "client/panel/RadioSettings.h"
#include "client/panel/TapeSettings.h"
#include "common/classic/RuntimeError.h"

namespace {

QByteArray Crlf(const QString& text) { return text.toLatin1().replace("\n", "\r\n"); }

const char* kTapeHead =
    "\"Shape: \",Rect\n\"BmpFile: \",\"\"\n\"Top: \",10\n\"Left: \",20\n\"Frame: \",1\n"
    "\"Framesize: \",2\n\"Bevel: \",0\n\"Bevelsize: \",0\n\"Height: \",20\n\"Width: \",60\n"
    "\"WriteFonts: \",10\n\"FontSize: \",8\n";
const char* kScale =
    "\"ScaleMin: \",0\n\"ScaleMax: \",100\n\"AmberValue: \",50\n\"RedValue: \",100\n"
    "\"NumeralColor: \",255\n\"Numeral: \",1\n\"Scalar: \",\"x10\"\n\"ScaleColor: \",1\n"
    "\"TapeColor: \",2\n";

TEST(TapeSettings, EngineTape)
{
    TapeSettings t = TapeSettings::Parse(
        Crlf(QString(kTapeHead) + "\"RType: \",0.5\n\"F100: \",1\n" + kScale +
             "\"AmberColor: \",3\n\"Amber: \",1\n\"RedColor: \",4\n\"Red: \",0\n\"Scalar: \",0.1\n"),
        true, 2);
    EXPECT_EQ(t.Error, "");
    EXPECT_EQ(*t.Height, 20.0f);
    EXPECT_EQ(*t.Width, 60.0f);
    EXPECT_EQ(*t.Orientation, 0);  // half to even
    EXPECT_EQ(*t.Style, 1);
    ASSERT_TRUE(t.Items);
    EXPECT_EQ(t.Items->Max, 100.0f);
    EXPECT_EQ(t.Items->Scalar.ToText(), "x10");
    EXPECT_EQ(t.Items->TapeColor, 2);
    EXPECT_TRUE(*t.AmberShown);
    EXPECT_FALSE(*t.RedShown);
    EXPECT_FLOAT_EQ(*t.Scalar, 0.1f);

    // The marks on a bar from -4.8 to 2.41.
    EXPECT_NEAR(TapeSettings::MarkRadius(-4.8f, 2.41f, 50, 100), -1.195, 1e-5);
    EXPECT_NEAR(TapeSettings::MarkRadius(-4.8f, 2.41f, 100, 100), 2.41, 1e-5);
    EXPECT_THROW(TapeSettings::MarkRadius(-4.8f, 2.41f, 50, 0), RuntimeError);

    // Any "F100: " value but 1 is the 747 style; a file that stops after it
    // has no scale items.
    t = TapeSettings::Parse(Crlf(QString(kTapeHead) + "\"RType: \",1\n\"F100: \",2\n"), true, 2);
    EXPECT_EQ(t.Error, "");
    EXPECT_EQ(*t.Style, 0);
    EXPECT_FALSE(t.Items);

    // One that goes on but ends before its "Red: " item stops there.
    t = TapeSettings::Parse(Crlf(QString(kTapeHead) + "\"RType: \",1\n\"F100: \",1\n" + kScale), true, 2);
    EXPECT_EQ(t.Error, "Input past end of file");
    EXPECT_TRUE(t.Items);
}

TEST(TapeSettings, OilTapeStyles)
{
    const struct {
        const char* type;
        int style;
        bool items;
    } cases[] = {{"0", 0, true}, {"1", 1, true}, {"2", 2, true}, {"5", -1, false}};
    for (const auto& c : cases) {
        const QString scale = c.items ? kScale : "";
        const TapeSettings t = TapeSettings::Parse(Crlf(QString(kTapeHead) + "\"RType: \",1\n\"Type: \"," + c.type +
                                                        "\n" + scale + "\"AmberColor: \",3\n\"Amber: \",0\n"),
                                                   false, 2);
        EXPECT_EQ(t.Error, "") << c.type;
        EXPECT_EQ(*t.Style, c.style) << c.type;
        EXPECT_EQ(t.Items.has_value(), c.items) << c.type;
        EXPECT_EQ(*t.AmberColor, 3) << c.type;
        EXPECT_FALSE(*t.AmberShown) << c.type;
        EXPECT_FALSE(t.RedColor) << c.type;
    }
    // An oil tape that ends after its fonts gets no preset.
    const TapeSettings bare = TapeSettings::Parse(Crlf(kTapeHead), false, 2);
    EXPECT_EQ(bare.Error, "");
    EXPECT_FALSE(bare.Style);
}

QString MiscHead(const QString& optional)
{
    return "\"Shape: \",Rect\n\"Top: \",12.5\n\"Left: \",20\n\"Frame: \",1\n\"Framesize: \",2\n\"Bevel: \",0\n"
           "\"Bevelsize: \",0\n" +
           optional + "\"Height: \",30\n\"Width: \",90\n\"WriteFonts: \",10\n\"FontSize: \",8\n";
}

TEST(MiscSettings, OptionalHeadItemsLeaveThePlaceAlone)
{
    const struct {
        const char* optional;
        bool needle, stop;
    } cases[] = {
        {"", false, false},
        {"\"NeedleColor: \",255\n", true, false},
        {"\"NeedleColor: \",255\n\"StopColor: \",65280\n", true, true},
        {"\"StopColor: \",65280\n", false, false},  // without a needle colour it is dropped
    };
    for (const auto& c : cases) {
        const MiscSettings s = MiscSettings::Parse(Crlf(MiscHead(c.optional)), "AutoP", 2);
        EXPECT_EQ(s.Error, "") << c.optional;
        EXPECT_EQ(*s.Top, 12.0f) << c.optional;
        EXPECT_EQ(*s.Height, 30.0f) << c.optional;
        EXPECT_EQ(*s.Width, 90.0f) << c.optional;
        EXPECT_EQ(s.NeedleColor.has_value(), c.needle) << c.optional;
        EXPECT_EQ(s.StopColor.has_value(), c.stop) << c.optional;
    }
}

TEST(MiscSettings, TailsByKind)
{
    MiscSettings s = MiscSettings::Parse(Crlf(MiscHead("") + "\"Aircraft: \",\"B737\"\n"), "GenAnn", 2);
    EXPECT_EQ(*s.Aircraft, "B737");

    s = MiscSettings::Parse(Crlf(MiscHead("") + "\"Outline: \",0\n\"Invert: \",1\n"), "TrimInd", 2);
    EXPECT_FALSE(*s.Outline);
    EXPECT_EQ(*s.Invert, "1");

    QString boxes;
    for (int i = 0; i < 18; ++i)
        boxes += QStringLiteral("\"Box%1: \",%2\n").arg(i).arg(i * 10);
    s = MiscSettings::Parse(Crlf(MiscHead("") + boxes + "\"Invert: \",1\n"), "Cntls", 2);
    ASSERT_EQ(s.BoxCodes.size(), 18u);
    EXPECT_EQ(s.BoxCodes[17], 170);
    EXPECT_EQ(*s.InvertColors, 1);
    s = MiscSettings::Parse(Crlf(MiscHead("") + "\"Box0: \",1\n"), "Cntls", 2);
    EXPECT_EQ(s.Error, "Input past end of file");

    // The flap indicator's tail by its labels, in any order and with gaps.
    s = MiscSettings::Parse(Crlf(MiscHead("") + "\"Gap: \",0\n\"TapeColor: \",7\n\"2ndcolor: \",5\n"), "FlapLin", 2);
    EXPECT_EQ(s.Error, "");
    EXPECT_FALSE(s.Overlap);
    EXPECT_EQ(*s.SecondColor, 5);
    EXPECT_EQ(*s.TapeColor, 7);

    s = MiscSettings::Parse(Crlf(MiscHead("") + "\"TextColor: \",255\n\"2ndColor: \",9\n"), "GearInd", 2);
    EXPECT_EQ(*s.TextColor, 255);
    EXPECT_EQ(*s.SecondColor, 9);
    s = MiscSettings::Parse(Crlf(MiscHead("") + "\"TextColor: \",255\n\"2ndColor: \",9\n"), "ModeInd", 2);
    EXPECT_FALSE(s.SecondColor);
    s = MiscSettings::Parse(Crlf(MiscHead("")), "GearInd", 2);
    EXPECT_FALSE(s.TextColor);
}

TEST(RadioSettings, ItemsAndTheOptionalTail)
{
    const QString head =
        "\"Shape: \",Rect\n\"Top: \",1\n\"Left: \",2\n\"Frame: \",1\n\"Framesize: \",2\n"
        "\"Bevel: \",0\n\"Bevelsize: \",0\n\"Height: \",40\n\"Width: \",120\n"
        "\"WriteFonts: \",10\n\"FontSize: \",8\n\"Offset: \",2.5\n";
    RadioSettings s = RadioSettings::Parse(Crlf(head), 2);
    EXPECT_EQ(s.Error, "");
    EXPECT_EQ(*s.Width, 120.0f);
    EXPECT_EQ(s.RadioOffset(), 2);
    EXPECT_FALSE(s.DigitsOnly);

    s = RadioSettings::Parse(Crlf(head + "\"DigitsOnly: \",1\n\"DigitsColor: \",1\n\"LabelColor: \",2\n"
                                         "\"BrandColor: \",3\n"),
                             2);
    EXPECT_EQ(*s.DigitsOnly, 1.0f);
    EXPECT_EQ(*s.BrandColor, 3);

    s = RadioSettings::Parse(Crlf(head + "\"DigitsOnly: \",0\n\"DigitsColor: \",1\n"), 2);
    EXPECT_EQ(s.Error, "Input past end of file");
    EXPECT_EQ(*s.DigitsOnly, 0.0f);
    s = RadioSettings::Parse(Crlf("\"Shape: \",Rect\n\"Top: \",1\n"), 2);
    EXPECT_EQ(s.Error, "Input past end of file");
    EXPECT_EQ(*s.Top, 1.0f);
}

}  // namespace

#include "client/panel/BoxStart.h"
#include "client/panel/PanelKinds.h"

namespace {

TEST(BoxStart, WhatTheBuildSetsBeforeTheFile)
{
    PanelColours c;
    c.PanelGaugeColor = 0x123456;
    using M = GaugeStep::Member;
    const auto L = [](int32_t v) { return Variant::FromLong(v); };

    EXPECT_EQ(StartSteps(*FindPanelKind("dgN1"), 1, c),
              (std::vector<GaugeStep>{
                  {M::TicColor, 0, L(0xFFFFFF)}, {M::TicColor, 1, L(0x123456)}, {M::CaptionColor, 0, L(0xFFFFFF)}}));
    const std::vector<GaugeStep> epr = StartSteps(*FindPanelKind("tpEPR"), 0, c);
    ASSERT_EQ(epr.size(), 4u);
    EXPECT_EQ(epr[0], (GaugeStep{M::TicColor, 2, L(0x123456)}));
    EXPECT_EQ(epr[3].value.kind(), Variant::Kind::Double);
    EXPECT_DOUBLE_EQ(epr[3].value.ToDouble(), 2.4);
    EXPECT_EQ(StartSteps(*FindPanelKind("tpEGT"), 0, c)[3].value.kind(), Variant::Kind::Integer);
    EXPECT_TRUE(StartSteps(*FindPanelKind("tpOilP"), 0, c).empty());

    // The marker box's lamps; the other radios only their colours.
    const std::vector<GaugeStep> markers = StartSteps(*FindPanelKind("NavCom8"), 7, c);
    EXPECT_EQ(markers.size(), 8u + 5u);
    EXPECT_EQ(markers.back(), (GaugeStep{M::HubColor, 0, L(0xFFFFFF)}));
    EXPECT_EQ(StartSteps(*FindPanelKind("NavCom1"), 0, c).size(), 8u);

    const std::vector<GaugeStep> cntls = StartSteps(*FindPanelKind("Cntls"), 0, c);
    EXPECT_EQ(cntls.size(), 18u);
    EXPECT_EQ(cntls[17], (GaugeStep{M::TicColor, 17, L(0x608080)}));

    const std::vector<GaugeStep> gen = StartSteps(*FindPanelKind("GenAnn"), 0, c);
    EXPECT_EQ(gen[8], (GaugeStep{M::Caption, 0, Variant::FromText("ACFT TYPE")}));
    EXPECT_NEAR(gen[9].value.ToDouble(), -0.6562, 1e-4);
    EXPECT_EQ(StartSteps(*FindPanelKind("ApGa"), 0, c).back(), (GaugeStep{M::FrameColor, -1, L(0xFFFFFF)}));
}

}  // namespace

namespace {

TEST(TapeSettings, AnOrientationBeyondAWholeNumberIsAnOverflow)
{
    const TapeSettings t = TapeSettings::Parse(Crlf(QString(kTapeHead) + "\"RType: \",1e30\n\"F100: \",1\n"), true, 2);
    EXPECT_EQ(t.Error, "Overflow");
    EXPECT_FALSE(t.Orientation);
}

}  // namespace
