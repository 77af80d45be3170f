// The 2D gauge and label files as the savers write them: golden files per
// kind, each read back by the panel's own reader of that kind.
#include <gtest/gtest.h>
#include <QFile>
#include "TestSupport.h"
#include "client/panel/AGaugeSetup.h"
#include "client/panel/BoxFileWriter.h"
#include "client/panel/EnginePresets.h"
#include "client/panel/LabelSettings.h"
#include "client/panel/MiscSettings.h"
#include "client/panel/RadioSettings.h"
#include "client/panel/ReadoutSettings.h"
#include "client/panel/TapeSettings.h"
#include "common/classic/Cp1252.h"
#include "common/classic/RuntimeError.h"
#include "platform/agauge/AGaugeError.h"
#include "platform/agauge/FakeAGauge.h"

namespace {

using namespace BoxFileWriter;

// The written text against tests/fixtures/panel/written/<name>; with
// KX_UPDATE_GOLDEN set the fixture is written instead.
void ExpectGolden(const SeqWriter& out, const QString& name)
{
    const QString path = FixturePath("panel/written/" + name);
    if (qEnvironmentVariableIsSet("KX_UPDATE_GOLDEN")) {
        QFile f(KX_SOURCE_DIR "/tests/fixtures/panel/written/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ToCp1252(out.Text()));
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(FromCp1252(f.readAll()).toStdString(), out.Text().toStdString()) << name.toStdString();
}

// A box placed and framed with values that need each number form.
void Place(IAGauge& g, int top, int left, int height, int width)
{
    g.SetTop(top);
    g.SetLeft(left);
    g.SetHeight(height);
    g.SetWidth(width);
    g.SetFrameShape(QStringLiteral("Round \"rim\""));
    g.SetFrameStyle(1);
    g.SetBorderWidth(0.5);
    g.SetBevelOuter(2);
    g.SetBevelWidth(2.75);
}

TEST(BoxFileWriter, RadioWithItsOwnOffsetReadsBack)
{
    FakeAGauge g(QStringLiteral("NavCom"), 2);
    Place(g, 120, 300, 100, 400);
    g.SetFontID(0);
    g.SetFontBold(true);
    g.SetNeedleID(0);
    g.SetNeedleDigitalColor(0x00FFFF);
    Context c;
    c.RadioOffset = -3;
    c.RadioDigitsOnly = true;
    SeqWriter out;
    WriteRadio(out, g, c);
    ExpectGolden(out, "NavCom3.cfg");
    const RadioSettings s = RadioSettings::Parse(ToCp1252(out.Text()), g.Fonts());
    EXPECT_EQ(s.Error, "");
    EXPECT_EQ(s.FrameShape, "Round rim");
    EXPECT_EQ(*s.Top, 120);
    EXPECT_EQ(*s.BorderWidth, 0.5f);
    EXPECT_EQ(*s.BevelWidth, 2.75f);
    EXPECT_EQ(s.RadioOffset(), -3);
    EXPECT_EQ(*s.DigitsOnly, 1);
    EXPECT_EQ(*s.DigitsColor, 0x00FFFF);
    ASSERT_EQ(static_cast<int>(s.Fonts.size()), g.Fonts());
    EXPECT_TRUE(s.Fonts[0].Bold);
    EXPECT_EQ(g.FontID(), 0);  // font 0 selected again
}

TEST(BoxFileWriter, ConversionFactorsScalePlacesSizesAndFonts)
{
    FakeAGauge g(QStringLiteral("NavCom"), 0);
    Place(g, 200, 300, 100, 400);
    g.SetFontID(0);
    g.SetFontSize(8);
    Context c;
    c.V = 1.25f;
    c.H = 1.25f;
    SeqWriter out;
    WriteRadio(out, g, c);
    EXPECT_TRUE(out.Text().contains("\"FontSize: \",10\r\n")) << out.Text().toStdString();
    const RadioSettings s = RadioSettings::Parse(ToCp1252(out.Text()), g.Fonts());
    EXPECT_EQ(s.Error, "");
    EXPECT_EQ(*s.Top, 250);
    EXPECT_EQ(*s.Left, 375);
    EXPECT_EQ(*s.Height, 125);
    EXPECT_EQ(*s.Width, 500);

    c.V = 0.8f;
    FakeAGauge h(QStringLiteral("NavCom"), 0);
    Place(h, 101, -5, 10, 10);
    SeqWriter small;
    WriteRadio(small, h, c);
    // Places and sizes stay whole pixels: 80.8 and -6.25 are written whole.
    EXPECT_TRUE(small.Text().contains("\"Top: \",81\r\n\"Left: \",-6\r\n")) << small.Text().toStdString();
    c.V = 0.25f;
    Place(h, -1, 0, 10, 10);
    SeqWriter tiny;
    WriteRadio(tiny, h, c);
    EXPECT_TRUE(tiny.Text().contains("\"Top: \",0\r\n")) << tiny.Text().toStdString();
    // A radio shown at a height its layout gave it writes its own height.
    c.V = 1.25f;
    c.RadioHeight = 42;
    SeqWriter own;
    WriteRadio(own, g, c);
    EXPECT_EQ(*RadioSettings::Parse(ToCp1252(own.Text()), g.Fonts()).Height, 52);  // 52.5, halves to even
}

TEST(BoxFileWriter, PanelInstrumentsWriteTheirOwnItems)
{
    Context c;
    c.BoxCode = [](int box) { return static_cast<int16_t>(box == 2 ? 17 : 0); };
    c.ControlLightsInvert = 1;
    for (const char* kind : {"ApGa", "AutoP", "Cntls", "FlapLin", "GearInd", "GenAnn", "ModeInd", "TrimInd"}) {
        SCOPED_TRACE(kind);
        FakeAGauge g(QLatin1String(kind), 0);
        Place(g, 10, 20, 30, 40);
        if (QLatin1String(kind) == QLatin1String("GenAnn")) {
            g.SetCaptionID(0);
            g.SetCaption(QStringLiteral("737 \"NG\""));
        }
        if (QLatin1String(kind) == QLatin1String("TrimInd")) {
            g.SetOutline(true);
            g.SetCaptionID(1);
            g.SetCaption(QStringLiteral("1"));
        }
        SeqWriter out;
        WriteMisc(out, g, c);
        ExpectGolden(out, QLatin1String(kind) + ".cfg");
        const MiscSettings s = MiscSettings::Parse(ToCp1252(out.Text()), QLatin1String(kind), g.Fonts());
        EXPECT_EQ(s.Error, "");
        EXPECT_EQ(*s.Width, 40);
        if (QLatin1String(kind) == QLatin1String("Cntls")) {
            ASSERT_EQ(s.BoxCodes.size(), 18u);
            EXPECT_EQ(s.BoxCodes[2], 17);
            EXPECT_EQ(*s.InvertColors, 1);
        }
        if (QLatin1String(kind) == QLatin1String("GenAnn")) {
            EXPECT_EQ(*s.Aircraft, "737 NG");
        }
        if (QLatin1String(kind) == QLatin1String("TrimInd")) {
            EXPECT_TRUE(*s.Outline);
            EXPECT_EQ(*s.Invert, "1");
        }
    }
}

TEST(BoxFileWriter, IndicatorsReadoutsAndTapes)
{
    Context c;
    c.PanelGaugeColor = 0xFFFFFF;
    {
        FakeAGauge g(QStringLiteral("EngInd"), 1);
        Place(g, 5, 6, 70, 80);
        SeqWriter out;
        WriteIndicator(out, g, c);
        ExpectGolden(out, "EngInd2.cfg");
        const ReadoutSettings s = ReadoutSettings::ParseIndicator(ToCp1252(out.Text()));
        EXPECT_EQ(s.Error, "");
        EXPECT_EQ(s.FontSizes.size(), 2u);
    }
    {
        FakeAGauge g(QStringLiteral("dgN1"), 0);
        Place(g, 5, 6, 70, 80);
        g.SetCaptionID(2);
        g.SetCaption(QStringLiteral("12345678"));
        SeqWriter out;
        WriteReadout(out, g, c);
        ExpectGolden(out, "dgN11.cfg");
        EXPECT_TRUE(out.Text().contains("\"Scalar: \",1.234568E+07\r\n")) << out.Text().toStdString();
        const ReadoutSettings s = ReadoutSettings::ParseReadout(ToCp1252(out.Text()), g.Fonts());
        EXPECT_EQ(s.Error, "");
        EXPECT_EQ(*s.Scalar, 12345680.0f);  // seven digits
    }
    for (const char* kind : {"tpN1", "tpOilP", "tpVib"}) {
        SCOPED_TRACE(kind);
        FakeAGauge g(QLatin1String(kind), 0);
        Place(g, 5, 6, 70, 20);
        const bool engine = QLatin1String(kind) == QLatin1String("tpN1");
        // The look the panel build gives each: a preset, then its scale.
        EnginePresets presets([] { return OleColor{0xFFFFFF}; });
        if (engine)
            presets.Set747N1Type(g);
        else if (QLatin1String(kind) == QLatin1String("tpVib"))
            presets.Set737VibType(g, 1);
        else
            presets.Set747OilPType(g, 0);
        g.SetCaptionID(3);
        g.SetCaption(QStringLiteral("110"));
        g.SetCaptionID(2);
        g.SetCaption(QStringLiteral("1"));
        if (QLatin1String(kind) == QLatin1String("tpVib")) {
            g.SetCaptionID(1);
            g.SetCaption(QStringLiteral("737"));
        }
        SeqWriter out;
        try {
            WriteTape(out, g, c);
        } catch (const RuntimeError& e) {
            FAIL() << e.Description().toStdString() << "\n" << out.Text().toStdString();
        }
        ExpectGolden(out, QLatin1String(kind) + "1.cfg");
        const TapeSettings s = TapeSettings::Parse(ToCp1252(out.Text()), engine, g.Fonts());
        EXPECT_EQ(s.Error, "") << out.Text().toStdString();
        // Only the 737 style has the red mark's items.
        EXPECT_EQ(out.Text().contains("RedColor"), QLatin1String(kind) != QLatin1String("tpOilP"));
    }
    // A style the tapes do not know ends the file after "RType: ".
    FakeAGauge other(QStringLiteral("tpOilQ"), 0);
    other.SetCaptionID(1);
    other.SetCaption(QStringLiteral("A300"));
    SeqWriter out;
    WriteTape(out, other, c);
    EXPECT_TRUE(out.Text().endsWith(QLatin1String("\"RType: \",0\r\n"))) << out.Text().toStdString();
}

TEST(BoxFileWriter, ATapeWithoutSpanOrANonNumberCaptionFails)
{
    Context c;
    FakeAGauge g(QStringLiteral("tpN1"), 0);
    g.SetCaptionID(3);
    g.SetCaption(QStringLiteral("lots"));
    SeqWriter out;
    try {
        WriteTape(out, g, c);
        FAIL() << "written";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Description(), "Type mismatch");
    }
    g.SetCaption(QStringLiteral("100"));
    g.SetTicID(0);
    g.SetTicInnerRadius(1);
    g.SetTicID(18);
    g.SetTicOuterRadius(1);
    SeqWriter again;
    try {
        WriteTape(again, g, c);
        FAIL() << "written";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Description(), "Division by zero");
    }
}

// The saver, the tape reader and the tape designer share one layout per
// tape family: a mark written is placed back where it stood.
TEST(BoxFileWriter, TapeMarksComeBackWhereTheyStood)
{
    Context c;
    c.PanelGaugeColor = 0xFFFFFF;
    EnginePresets presets([] { return OleColor{0xFFFFFF}; });
    struct Case {
        const char* kind;
        const char* family;
        void (*preset)(const EnginePresets&, IAGauge&);
    };
    const Case cases[] = {
        {"tpN1", "", [](const EnginePresets& p, IAGauge& g) { p.Set747N1Type(g); }},
        {"tpVib", "737", [](const EnginePresets& p, IAGauge& g) { p.Set737VibType(g, 0); }},
        {"tpOilP", "F100", [](const EnginePresets& p, IAGauge& g) { p.SetF100OilPType(g, 0); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        FakeAGauge g(QLatin1String(k.kind), 0);
        k.preset(presets, g);
        g.SetCaptionID(3);
        g.SetCaption(QStringLiteral("120"));
        g.SetCaptionID(2);
        g.SetCaption(QStringLiteral("1"));
        if (*k.family) {
            g.SetCaptionID(1);
            g.SetCaption(QLatin1String(k.family));
        }
        // The amber mark a little way up the bar.
        g.SetTicID(3);
        const double amber = g.TicInnerRadius() + 0.01;
        g.SetTicInnerRadius(amber);
        SeqWriter out;
        WriteTape(out, g, c);
        const bool engine = QLatin1String(k.kind) == QLatin1String("tpN1");
        const TapeSettings s = TapeSettings::Parse(ToCp1252(out.Text()), engine, g.Fonts());
        ASSERT_EQ(s.Error, "");

        FakeAGauge back(QLatin1String(k.kind), 0);
        k.preset(presets, back);
        PanelColours colours;
        colours.PanelGaugeColor = 0xFFFFFF;
        EXPECT_EQ(AGaugeSetup(colours, QString()).Tape(back, s), "");
        back.SetTicID(3);
        EXPECT_NEAR(back.TicInnerRadius(), amber, 1e-5);
    }
}

TEST(BoxFileWriter, LabelsFullAndConverted)
{
    LabelValues l;
    l.Tag = "12";
    l.Top = 120;
    l.Left = 40;
    l.Height = 20;
    l.Width = 101;
    l.Font = {QStringLiteral("Arial"), 10, true, false, false, true};
    l.ForeColor = 65535;
    l.Caption = "FLAPS \"1\"";
    l.ColourPair = "255 12632256";
    SeqWriter out;
    WriteLabel(out, l);
    ExpectGolden(out, "CustomLbl1.cfg");
    LabelSettings s = LabelSettings::Parse(ToCp1252(out.Text()));
    EXPECT_EQ(s.Error, "");
    EXPECT_EQ(*s.Caption, "FLAPS 1");
    EXPECT_EQ(*s.ActiveColor, "255 12632256");
    EXPECT_TRUE(out.Text().contains("\"BColor: \",\"12632256\"\r\n"));
    EXPECT_TRUE(out.Text().contains("\"FontBold: \",#TRUE#\r\n"));

    l.ColourPair.clear();
    SeqWriter converted;
    WriteLabel(converted, l, 1.25f, 2.0f);
    s = LabelSettings::Parse(ToCp1252(converted.Text()));
    EXPECT_EQ(s.Error, "");
    EXPECT_EQ(*s.Top, 150);
    EXPECT_EQ(*s.Left, 80);
    EXPECT_EQ(*s.Width, 126);  // the vertical factor, as the text; whole pixels
    EXPECT_EQ(s.Font->Size, 12.5f);
    EXPECT_TRUE(converted.Text().contains("\"BColor: \",\"\"\r\n\"Caption: \""));
    EXPECT_TRUE(converted.Text().endsWith("\"Active color: \",\"\"\r\n"));
}

}  // namespace
