// The panel's readers of outside input: the panel file, the placement of a
// 3D gauge, the 2D box and label files, and the ND's mode codes.
#include <gtest/gtest.h>
#include "TestSupport.h"
#include "client/panel/GaugeItemReader.h"
#include "client/panel/GaugePlacement.h"
#include "client/panel/LabelSettings.h"
#include "client/panel/NdModes.h"
#include "client/panel/PanelFile.h"
#include "client/panel/PanelKinds.h"
#include "client/panel/ReadoutSettings.h"
#include "client/panel/frmPanel.h"

namespace {

QByteArray Crlf(const char* text) { return QByteArray(text).replace("\n", "\r\n"); }

// Every key of the table at 0, with the given values on top.
QByteArray PanelText(const std::map<QString, QString>& values, const QString& extra = {})
{
    QString text = "[General]\nXRes=800\nYRes=600\nEngines=2\nName=Twin\n[Gauges]\n";
    for (const PanelKind& k : PanelKinds()) {
        const QString key = QLatin1String(k.key);
        const auto it = values.find(key);
        if (it == values.end())
            text += key + "=0\n";
        else if (it->second != "<missing>")
            text += key + "=" + it->second + "\n";
    }
    for (int n = 1; n <= 21; ++n)
        text += QStringLiteral("MfdLabel%1=0\n").arg(n);
    for (int n = 1; n <= 5; ++n)
        text += QStringLiteral("MfdActiveLbl%1=0\n").arg(n);
    text += extra;
    if (!extra.contains("[Panel]"))
        text +=
            "[Panel]\nPanelColor=0\nFrameColor=0\nGaugeColor=0\nFrameBitmap=0\nFrameOn=0\nCommonBackColours=0\n"
            "CommonFrameColours=0\nCommonMaskColours=0\n";
    return text.toLatin1();
}

TEST(PanelFile, BlockPatternOfOneKey)
{
    const struct {
        const char* value;
        int check;
        bool load;
        bool problem;
    } cases[] = {
        {"0", 0, false, false},   {"1", 1, true, false},    {"1.0", 1, true, false},       {"2", 2, false, false},
        {"1.4", 1, false, false}, {"0.5", 0, false, false}, {"<missing>", 0, false, true}, {"yes", 0, false, true},
        {"3", 0, false, true},    {"-1", 0, false, true},
    };
    for (const auto& c : cases) {
        const PanelFile f = PanelFile::Parse(PanelText({{"Asi", c.value}}));
        const GaugeSwitch s = f.Switch("Asi");
        EXPECT_EQ(s.check, c.check) << c.value;
        EXPECT_EQ(s.load, c.load) << c.value;
        EXPECT_EQ(f.Problems().size(), c.problem ? 1u : 0u) << c.value;
        if (c.problem) {
            EXPECT_TRUE(f.Problems().first().startsWith("[Gauges] Asi: ")) << c.value;
        }
    }
}

TEST(PanelFile, GeneratorGaugesTakeAMissingKeyAsOff)
{
    const PanelFile f = PanelFile::Parse(PanelText({{"VoltsEng", "<missing>"}, {"AmpsEng", "1"}}));
    EXPECT_TRUE(f.Problems().isEmpty()) << f.Problems().join("; ").toStdString();
    EXPECT_FALSE(f.Switch("VoltsEng").load);
    EXPECT_TRUE(f.Switch("AmpsEng").load);
}

TEST(PanelFile, GeneralSection)
{
    PanelFile f = PanelFile::Parse(PanelText({}));
    EXPECT_EQ(f.XRes, 800);
    EXPECT_EQ(f.YRes, 600);
    EXPECT_EQ(f.Name, "Twin");
    ASSERT_TRUE(f.Engines);
    EXPECT_EQ(*f.Engines, 2);

    // Engines=0 keeps the previous count; a garbled XRes takes the default.
    QByteArray text = PanelText({});
    text.replace("Engines=2", "Engines=0").replace("XRes=800", "XRes=wide").replace("Name=Twin", "");
    f = PanelFile::Parse(text);
    EXPECT_FALSE(f.Engines);
    EXPECT_EQ(f.XRes, 1024);
    EXPECT_EQ(f.Name, "");
    EXPECT_EQ(f.Problems(), QStringList{"[General] XRes: not a number"});
}

TEST(PanelFile, NumberedCustomGaugesAndLabelsStopAtTheFirstGap)
{
    const PanelFile f = PanelFile::Parse(PanelText({}, "Custom1=1\nCustom2=0\nCustom3=1\nCustom5=1\nCustomLbl2=1\n"));
    ASSERT_EQ(f.Customs().size(), 3u);
    EXPECT_TRUE(f.Customs()[0].value.load);
    EXPECT_FALSE(f.Customs()[1].value.load);
    EXPECT_EQ(f.Customs()[2].number, 3);
    // No CustomLbl1: no custom label at all.
    EXPECT_TRUE(f.CustomLabels.empty());

    const PanelFile none = PanelFile::Parse(PanelText({}, "Custom2=1\n"));
    EXPECT_TRUE(none.Customs().empty());
}

TEST(PanelFile, PanelSection)
{
    PanelFile f = PanelFile::Parse(
        PanelText({},
                  "[Panel]\nPanelColor=3\nFrameColor=255\nGaugeColor=0\nFrameBitmap=1\nFrameOn=1\nCommonBackColours=1\n"
                  "CommonFrameColours=0\nCommonMaskColours=0\n"));
    EXPECT_EQ(f.PanelColor, 3);
    EXPECT_EQ(f.FrameColor, 255);
    EXPECT_EQ(f.FrameBitmap, 1);
    EXPECT_FALSE(f.ShowBorder);  // missing: the dialog keeps its value
    EXPECT_EQ(f.BlackCockpit, 0);
    EXPECT_TRUE(f.Problems().isEmpty()) << f.Problems().join("; ").toStdString();
}

TEST(PanelFile, ConversionMenuItemOfTheDesignResolution)
{
    const struct {
        float x, y;
        int item;
    } cases[] = {{640, 480, 0},  {800, 600, 1},   {1024, 768, 2},  {1152, 864, 3},
                 {1280, 960, 4}, {1600, 1200, 5}, {1280, 1024, 6}, {1024, 600, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(ConversionMenuItem(c.x, c.y), c.item) << c.x << "x" << c.y;
}

TEST(GaugePlacement, PanelSectionOfADefinitionFile)
{
    const struct {
        const char* panel;
        bool ok;
        float aspect;
        int side, dirX, dirY;
        const char* error;
    } cases[] = {
        {"Top=1\nLeft=2\nHeight=300\nWidth=400\n", true, 0.75f, 400, 0, 1, ""},
        {"Top=1\nLeft=2\nHeight=200\nWidth=200\nDirectionX=-1\n", true, 1.0f, 200, -1, 0, ""},
        {"Top=1\nLeft=2\nHeight=300\nWidth=200\nDirectionX=1\n", true, 1.5f, 300, 1, 0, ""},
        {"Top=1\nLeft=2\nHeight=300\nWidth=0\n", false, 0, 0, 0, 0, "Width: 0, division by zero"},
        {"Top=1\nLeft=2\nWidth=300\n", false, 0, 0, 0, 0, "Height: missing"},
        {"Top=x\nLeft=2\nHeight=3\nWidth=300\n", false, 0, 0, 0, 0, "Top: not a number"},
        {"Top=1\nLeft=2\nHeight=1e30\nWidth=300\n", false, 0, 0, 0, 0, "Height: out of range"},
    };
    for (const auto& c : cases) {
        GaugePlacement p;
        QString error;
        const bool ok = GaugePlacement::Parse("[Panel]\n" + QByteArray(c.panel), p, error);
        ASSERT_EQ(ok, c.ok) << c.panel;
        if (!ok) {
            EXPECT_EQ(error, c.error);
            continue;
        }
        EXPECT_FLOAT_EQ(p.AspectRatio, c.aspect) << c.panel;
        EXPECT_EQ(p.RenderSide, c.side) << c.panel;
        EXPECT_EQ(p.DirectionX, c.dirX) << c.panel;
        EXPECT_EQ(p.DirectionY, c.dirY) << c.panel;
    }
}

TEST(NdModes, ModeCodesAndMapScale)
{
    const struct {
        const char *disp, *mode, *code;
    } codes[] = {{"EXP", "APP", "1"},  {"EXP", "VOR", "2"},  {"EXP", "MAP", "3"},
                 {"CENT", "APP", "4"}, {"CENT", "VOR", "5"}, {"CENT", "MAP", "6"},
                 {"1", "PLAN", "7"},   {"EXP", "PLAN", ""},  {"LCD", "APP", ""}};
    for (const auto& c : codes)
        EXPECT_EQ(NdModes::ModeCode(c.disp, c.mode), c.code) << c.disp << " " << c.mode;

    EXPECT_NEAR(NdModes::MapRadius(40, NdModes::MapFactor("EXP", "PLAN"), "EXP"), 27.45, 1e-4);
    EXPECT_NEAR(NdModes::MapRadius(40, NdModes::MapFactor("1", "PLAN"), "1"), 54.9, 1e-4);
    EXPECT_FLOAT_EQ(NdModes::MapFactor("EXP", "MAP"), 4.0f * 30 / 22);
    EXPECT_FLOAT_EQ(NdModes::MapFactor("CENT", "MAP"), 2.0f * 20 / 17);
}

TEST(SafeImageName, OnlyPlainNamesBelowTheImageFolders)
{
    const struct {
        const char *value, *name;
    } cases[] = {
        {"\\GBmp\\Generic\\back.bmp", "GBmp/Generic/back.bmp"},
        {"GBmp/Generic/back.bmp", "GBmp/Generic/back.bmp"},
        {"MBmp\\Boeing\\map.png", "MBmp/Boeing/map.png"},
        {"..\\..\\secret.bmp", ""},
        {"GBmp\\..\\..\\etc\\passwd", ""},
        {"C:\\Windows\\back.bmp", ""},
        {"Cockpits\\Default\\panel1.ini", ""},
        {"GBmp", ""},
        {"GBmp\\a;rm -rf.bmp", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeImageName(c.value), c.name) << c.value;
}

TEST(ReadoutSettings, DigitalReadoutItems)
{
    // No picture item: the top is rounded; no width: as high as wide.
    ReadoutSettings s = ReadoutSettings::ParseReadout(
        Crlf(
            "\"Shape: \",\"Round\"\n\"Top: \",12.5\n\"Left: \",5\n\"Frame: \",1\n\"Framesize: \",2\n"
            "\"Bevel: \",0\n\"Bevelsize: \",0\n\"Height: \",40\n\"WriteFonts: \",10\n\"FontSize: \",8\n"
            "\"Color: \",255\n\"BColor: \",0\n\"Box: \",-99\n\"Scalar: \",\"x\"\n\"C0: \",1\n\"C1: \",2\n\"C3: \",3\n"),
        2);
    EXPECT_EQ(s.Error, "");
    EXPECT_EQ(s.FrameShape, "Round");
    EXPECT_EQ(*s.Top, 12.0f);
    EXPECT_EQ(*s.Width, 40.0f);
    EXPECT_EQ(s.FontSizes, (std::vector<float>{10, 8}));
    EXPECT_EQ(*s.ValueColor, 255);
    EXPECT_EQ(*s.BoxInner, -99.0f);
    EXPECT_EQ(*s.BoxOuter, -99.0f);
    EXPECT_EQ(*s.Scalar, 1.0f);
    EXPECT_EQ(*s.Caption3Color, 3);

    // With a picture and fonts in blocks; the file ends after the fonts.
    s = ReadoutSettings::ParseReadout(
        Crlf("\"Shape: \",Rect\n\"BmpFile: \",\"GBmp\\Generic\\back.bmp\"\n\"Top: \",12.6\n\"Left: \",5\n"
             "\"Frame: \",1\n\"Framesize: \",2\n\"Bevel: \",0\n\"Bevelsize: \",0\n\"Height: \",40\n\"Width: \",80\n"
             "\"WriteFonts: \",\"All\"\n\"Font: \",\"Arial\"\n\"FontSize: \",9\n\"FontBold: \",#TRUE#\n"
             "\"FontItalic: \",False\n\"FontStrikethru: \",0\n\"FontUnderline: \",1\n"),
        1);
    EXPECT_EQ(s.Error, "");
    EXPECT_EQ(s.BackPicture, "GBmp/Generic/back.bmp");
    EXPECT_FLOAT_EQ(*s.Top, 12.6f);
    EXPECT_EQ(*s.Width, 80.0f);
    ASSERT_EQ(s.Fonts.size(), 1u);
    EXPECT_EQ(s.Fonts[0], (FontBlock{"Arial", 9, true, false, false, true}));
    EXPECT_FALSE(s.ValueColor);

    // "Box: " 3 gives inner 3, outer -3; a truncated file says why it stopped.
    s = ReadoutSettings::ParseReadout(
        Crlf("\"Shape: \",Rect\n\"Top: \",1\n\"Left: \",5\n\"Frame: \",1\n\"Framesize: \",2\n\"Bevel: \",0\n"
             "\"Bevelsize: \",0\n\"Height: \",40\n\"WriteFonts: \",10\n\"FontSize: \",8\n\"Color: \",1\n"
             "\"BColor: \",2\n\"Box: \",3\n\"Scalar: \",0.1\n\"C0: \",1\n"),
        2);
    EXPECT_EQ(*s.BoxOuter, -3.0f);
    EXPECT_FLOAT_EQ(*s.Scalar, 0.1f);
    EXPECT_EQ(*s.Caption0Color, 1);
    EXPECT_FALSE(s.Caption1Color);
    EXPECT_EQ(s.Error, "Input past end of file");
}

TEST(ReadoutSettings, IndicatorBoxWithAndWithoutPicture)
{
    const char* body =
        "\"Top: \",400\n\"Left: \",220\n\"Frame: \",1\n\"Framesize: \",2\n\"Bevel: \",0\n"
        "\"Bevelsize: \",0\n\"Height: \",30\n\"Width: \",90\n\"FontSize: \",8\n\"FontSize: \",10\n";
    for (const QByteArray& head :
         {QByteArray("\"Shape: \",Rect\n"), QByteArray("\"Shape: \",Rect\n\"BmpFile: \",\"\"\n")}) {
        const ReadoutSettings s = ReadoutSettings::ParseIndicator(Crlf((head + body).constData()));
        EXPECT_EQ(s.Error, "") << head.constData();
        EXPECT_EQ(*s.Top, 400.0f);
        EXPECT_EQ(*s.Width, 90.0f);
        EXPECT_EQ(s.FontSizes, (std::vector<float>{8, 10}));
    }
    const ReadoutSettings bad = ReadoutSettings::ParseIndicator(Crlf("\"Shape"));
    EXPECT_EQ(bad.Error, "Invalid procedure call or argument");
    const ReadoutSettings text = ReadoutSettings::ParseIndicator(Crlf("\"Shape: \",Rect\n\"Top: \",high\n"));
    EXPECT_EQ(text.Error, "Type mismatch");
}

TEST(LabelSettings, ItemsInOrder)
{
    LabelSettings s =
        LabelSettings::Parse(Crlf("\"Tag: \",\"N1\"\n\"Top: \",10\n\"Left: \",20\n\"Height: \",15\n\"Width: \",60\n"
                                  "\"WriteFonts: \",\"All\"\n\"Font: \",\"Arial\"\n\"FontSize: \",9\n\"FontBold: \",1\n"
                                  "\"FontItalic: \",0\n\"FontStrikethru: \",0\n\"FontUnderline: \",0\n\"Color: \",255\n"
                                  "\"BColor: \",0\n\"Caption: \",\"<i>N1</i>\"\n\"Active color: \",\"255 0\"\n"));
    EXPECT_EQ(s.Error, "");
    EXPECT_EQ(*s.Tag, "N1");
    EXPECT_EQ(s.Font->Name, "Arial");
    EXPECT_FALSE(s.FontSize);
    EXPECT_EQ(*s.ForeColor, 255);
    EXPECT_EQ(*s.Caption, "<i>N1</i>");
    EXPECT_EQ(*s.ActiveColor, "255 0");

    // The older layout: a size in place of the font block; no active colour.
    s =
        LabelSettings::Parse(Crlf("\"Tag: \",\"N1\"\n\"Top: \",10\n\"Left: \",20\n\"Height: \",15\n\"Width: \",60\n"
                                  "\"WriteFonts: \",12\n\"Color: \",255\n\"BColor: \",0\n\"Caption: \",\"N1\"\n"));
    EXPECT_EQ(s.Error, "");
    EXPECT_EQ(*s.FontSize, 12.0f);
    EXPECT_FALSE(s.ActiveColor);

    // A break keeps the items before it.
    s = LabelSettings::Parse(Crlf("\"Tag: \",\"N1\"\n\"Top: \",10\n\"Left: \",x\n"));
    EXPECT_EQ(*s.Top, 10.0f);
    EXPECT_FALSE(s.Left);
    EXPECT_EQ(s.Error, "Type mismatch");
}

}  // namespace

namespace {

// A gauges folder is named by the panel file's last character, so panel1
// and panel11 share one: said at the build, kept as it is.
TEST(PanelFile, PanelsSharingAGaugesFolderAreNamed)
{
    TempFolder cockpit;
    for (const char* file : {"panel1.ini", "panel11.ini", "panel2.ini", "Panel21.ini", "notes.ini"})
        cockpit.Write(file, "[General]\r\n");
    const struct {
        const char* panel;
        const char* shared;
    } cases[] = {{"panel1", "panel11.ini, Panel21.ini"},
                 {"panel11", "panel1.ini, Panel21.ini"},
                 {"panel2", ""},
                 {"PANEL2", ""},
                 {"panel3", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(PanelsSharingGauges(cockpit.Path(), c.panel), c.shared) << c.panel;
}

}  // namespace
