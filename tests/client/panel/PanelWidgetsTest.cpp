// The panel build with the real 2D gauge widgets, offscreen: every 2D kind
// of a small deck is a gauge on the panel window, placed and set as its file
// says, and draws what it was given.
#include <gtest/gtest.h>
#include <QDirIterator>
#include <QImage>
#include "TestSupport.h"
#include "client/panel/AGaugeHost.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/PanelTestHost.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "common/paths/ProgramPaths.h"
#include "platform/agauge/AGauge.h"
#include "platform/agauge/FakeAGauge.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/ScriptedDialogs.h"

namespace {

using Host = PanelTestHost;

constexpr OleColor kFrame = 0x0000FF;  // the deck's frame colour

// Gives the item `label` of a box file a new value; nullopt takes the item out.
void EditItem(const QString& path, const QByteArray& label, std::optional<QByteArray> value)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    const QByteArray key = "\"" + label + "\",";
    bool found = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(key))
            continue;
        found = true;
        if (value)
            lines[i] = key + *value + "\r";
        else
            lines.removeAt(i);
        break;
    }
    ASSERT_TRUE(found) << label.constData();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join('\n'));
}

class PanelWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = SetDialogs(std::make_unique<ScriptedDialogs>());
        CopyTree(FixturePath("panel/Cockpits/Deck"), home.File("Cockpits/Deck"));
        CopyTree(DataPath("Vantrel/GBmp"), home.File("GBmp"));
        CopyTree(FixturePath("panel/txt"), home.File("txt"));
        ProgramPaths::SetProgramFolder(home.Path());
        Globals() = ClientGlobals{};
        Globals().CockpitName = "Deck";
        Globals().CockpitDir = home.File("Cockpits/Deck/");
        Globals().PanelFileName = "panel1";
        Globals().GaugesFolder = "gauges1";
        panel = std::make_unique<frmPanel>(&host);
        ASSERT_TRUE(panel->InitPanel());
    }
    void TearDown() override
    {
        panel.reset();
        SetDialogs(std::move(previous));
    }
    AGauge* Gauge(const char* name, int index = 0) const
    {
        return qobject_cast<AGauge*>(panel->Control(QString::fromLatin1(name), index));
    }

    TempFolder home;
    Host host;
    std::unique_ptr<IDialogs> previous;
    std::unique_ptr<frmPanel> panel;
};

TEST_F(PanelWidgets, EachTwoDKindIsAGaugePlacedAsItsFileSays)
{
    struct Case {
        const char* name;
        int index;
        QRect place;
    };
    const std::vector<Case> cases = {
        {"dgN1", 0, {10, 20, 70, 30}},      {"tpN1", 0, {10, 60, 60, 145}},      {"tpOilT", 0, {80, 60, 97, 137}},
        {"EngInd", 0, {10, 220, 180, 40}},  {"EngAnn", 0, {10, 270, 180, 40}},   {"NavCom", 0, {10, 320, 200, 97}},
        {"NavCom", 7, {10, 430, 150, 72}},  {"AutoP", 0, {300, 20, 600, 120}},   {"TrimInd", 0, {300, 150, 60, 145}},
        {"Cntls", 0, {300, 310, 720, 40}},  {"ApGa", 0, {300, 360, 400, 90}},    {"FlapLin", 0, {380, 150, 60, 145}},
        {"GearInd", 0, {460, 150, 80, 40}}, {"ModeInd", 0, {460, 200, 120, 30}}, {"GenAnn", 0, {300, 460, 300, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + std::to_string(c.index));
        AGauge* g = Gauge(c.name, c.index);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->parentWidget(), panel.get());
        EXPECT_TRUE(g->Visible());
        EXPECT_TRUE(g->Enabled());
        EXPECT_EQ(g->geometry(), c.place);
        EXPECT_EQ(g->FrameColor(), QLatin1String(c.name) == "ApGa" ? 0xFFFFFFu : kFrame);
    }
    EXPECT_TRUE(host.status.filter("Init ").isEmpty()) << host.status.join("\n").toStdString();
}

TEST_F(PanelWidgets, GaugesCarryTheirFilesValues)
{
    AGauge* readout = Gauge("dgN1");
    EXPECT_FALSE(readout->BackPicture().isNull());
    EXPECT_EQ(readout->OutlineTitle(), "GBmp\\generic\\Ann.png");
    readout->SetFontID(1);
    EXPECT_EQ(readout->FontSize(), 11);
    EXPECT_TRUE(readout->FontBold());
    readout->SetTicID(0);
    EXPECT_EQ(readout->TicInnerRadius(), 3);

    AGauge* n1 = Gauge("tpN1");
    n1->SetCaptionID(1);
    EXPECT_EQ(n1->Caption(), "F100");
    n1->SetTicID(3);
    EXPECT_EQ(n1->TicStartValue(), 0);
    AGauge* oil = Gauge("tpOilT");
    oil->SetCaptionID(1);
    EXPECT_EQ(oil->Caption(), "737");
    oil->SetCaptionID(3);
    EXPECT_EQ(oil->Caption(), "200");

    AGauge* radio = Gauge("NavCom", 0);
    radio->SetCaptionID(0);
    EXPECT_EQ(radio->CaptionColor(), 16776960u);
    EXPECT_EQ(radio->Tag(), "Comm Radio 1");
    EXPECT_FALSE(panel->RadioDigitsOnly());

    EXPECT_TRUE(Gauge("TrimInd")->Outline());
    AGauge* flaps = Gauge("FlapLin");
    flaps->SetTicID(3);
    EXPECT_DOUBLE_EQ(flaps->TicWidth(), 0.4f);
    flaps->SetCaptionID(5);
    EXPECT_EQ(flaps->CaptionColor(), 255u);
    AGauge* ann = Gauge("GenAnn");
    ann->SetCaptionID(0);
    EXPECT_EQ(ann->Caption(), "B737-400");
    EXPECT_EQ(Gauge("EngAnn")->BackColor(), 0x808080u);
    AGauge* bar = Gauge("Cntls");
    bar->SetCaptionID(3);
    EXPECT_EQ(bar->Caption(), "PARK BRK");
    bar->SetCaptionID(5);
    EXPECT_EQ(bar->Caption(), "SPOILER");
    AGauge* ind = Gauge("EngInd");
    ind->SetCaptionID(0);
    EXPECT_EQ(ind->Caption(), "Starter");
}

TEST_F(PanelWidgets, WithoutItsFunctionListTheBarIsSetAndTheListNamed)
{
    panel.reset();
    ASSERT_TRUE(QFile::remove(home.File("txt/funlist.txt")));
    panel = std::make_unique<frmPanel>(&host);
    ASSERT_TRUE(panel->InitPanel());
    EXPECT_EQ(host.status.filter("Init Misc: ").size(), 1) << host.status.join("\n").toStdString();
    EXPECT_TRUE(host.status.filter("Init Misc: ").value(0).endsWith("funlist.txt not found"));
    AGauge* bar = Gauge("Cntls");
    EXPECT_TRUE(bar->Visible());
    bar->SetTicID(17);
    EXPECT_EQ(bar->TicColor(), 0x608080u);
}

TEST_F(PanelWidgets, TheControlLightsStateOutlivesARebuild)
{
    using Row3 = std::array<QString, 3>;
    const Row3 parkingBrake = {"PARK BRK", "3", "3"}, spoiler = {"SPOILER", "5", "5"};
    ClientGlobals& g = Globals();
    EXPECT_EQ(g.CntlsBoxTable[3], parkingBrake);
    EXPECT_EQ(g.CntlsBoxTable[5], spoiler);
    EXPECT_EQ(g.CntlsBoxTable[4], Row3{});
    g.Eng.SetAnnCapID(3);
    EXPECT_EQ(g.Eng.AnnCaptions(), "PARK BRK");
    EXPECT_EQ(g.CntlsInvertColors, 0);

    // Box 3 now stores a code the list lacks, boxes 5 and 7 the same code.
    const QString bar = home.File("Cockpits/Deck/gauges1/Cntls.cfg");
    EditItem(bar, "Box3: ", "99");
    EditItem(bar, "Box5: ", "3");
    EditItem(bar, "Box7: ", "3");
    EditItem(bar, "Invert: ", "1");
    panel.reset();
    panel = std::make_unique<frmPanel>(&host);
    ASSERT_TRUE(panel->InitPanel());
    EXPECT_TRUE(host.status.filter("Init ").isEmpty()) << host.status.join("\n").toStdString();
    EXPECT_EQ(g.CntlsBoxTable[3], parkingBrake);
    EXPECT_EQ(g.CntlsBoxTable[5], spoiler);
    EXPECT_EQ(g.CntlsBoxTable[7], (Row3{"PARK BRK", "3", "7"}));
    EXPECT_EQ(g.CntlsInvertColors, 1);
    // The list itself is kept, with the box the later of two boxes wrote.
    const auto row =
        std::find_if(g.FunctionList.begin(), g.FunctionList.end(), [](const Row3& r) { return r[1] == "3"; });
    ASSERT_NE(row, g.FunctionList.end());
    EXPECT_EQ(*row, (Row3{"PARK BRK", "3", "7"}));
    // The new window's box 3 shows its designed caption; the caption list
    // keeps the function of the earlier build.
    AGauge* lights = Gauge("Cntls");
    for (int box : {3, 5, 7}) {
        lights->SetCaptionID(box);
        EXPECT_EQ(lights->Caption(), box == 3 ? "" : "PARK BRK") << box;
        g.Eng.SetAnnCapID(int16_t(box));
        EXPECT_EQ(g.Eng.AnnCaptions(), "PARK BRK") << box;
    }
}

TEST_F(PanelWidgets, RadiosKeepTheirSpreadAndStandbyFrequencies)
{
    const QString markers = home.File("Cockpits/Deck/gauges1/NavCom8.cfg");
    const std::array<float, 18> standby = {0, 0, 0, 0, 0, 0, 0, 0, 0, 119, 109, 108, 201, 0, 0, 0, 0, 119};
    // The markers box is set up last: its spread is the one kept.
    struct Case {
        const char* offset;
        int kept;
    };
    for (const Case& c : {Case{"0", 0}, Case{"2.5", 2}, Case{"3.5", 4}, Case{"-2.5", -2}, Case{"7.4", 7}}) {
        SCOPED_TRACE(c.offset);
        EditItem(markers, "Offset: ", QByteArray(c.offset));
        panel.reset();
        panel = std::make_unique<frmPanel>(&host);
        ASSERT_TRUE(panel->InitPanel());
        EXPECT_EQ(panel->RadioOffset(), c.kept);
        EXPECT_EQ(panel->RadioFrequencies(), standby);
    }

    // Another set-up puts the standby defaults back.
    panel->RadioFrequencies()[9] = 121.5f;
    panel->RadioFrequencies()[0] = 118.0f;
    panel->SetDay();
    EXPECT_EQ(panel->RadioFrequencies()[9], 119.0f);
    EXPECT_EQ(panel->RadioFrequencies()[0], 118.0f);
}

TEST_F(PanelWidgets, ABrokenRadioFileLeavesTheStandbyFrequencies)
{
    // Both boxes break in their colour items, after the spread.
    const QString com = home.File("Cockpits/Deck/gauges1/NavCom1.cfg");
    const QString markers = home.File("Cockpits/Deck/gauges1/NavCom8.cfg");
    EditItem(com, "BrandColor: ", std::nullopt);
    EditItem(markers, "Offset: ", "3.5");
    QFile file(markers);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\"DigitsColor: \",255\r\n");
    file.close();
    panel.reset();
    host.status.clear();
    panel = std::make_unique<frmPanel>(&host);
    ASSERT_TRUE(panel->InitPanel());
    EXPECT_EQ(host.status.filter("Init Radio: ").size(), 2) << host.status.join("\n").toStdString();
    EXPECT_EQ(panel->RadioOffset(), 4);
    EXPECT_EQ(panel->RadioFrequencies(), (std::array<float, 18>{}));
}

TEST_F(PanelWidgets, PresetsOfThePanelPaintInItsCurrentGaugeColour)
{
    const OleColor gauge = static_cast<OleColor>(panel->Colours().PanelGaugeColor);
    ASSERT_EQ(gauge, 3153936u);
    FakeAGauge tape(QStringLiteral("tpN1"));
    panel->SetF100N1Type(tape, 0);
    tape.SetCaptionID(1);
    EXPECT_EQ(tape.Caption(), "F100");
    EXPECT_EQ(tape.CaptionColor(), gauge);
    FakeAGauge vib(QStringLiteral("tpVib"));
    panel->Set737VibType(vib, 1);
    vib.SetTicID(1);
    EXPECT_EQ(vib.TicColor(), gauge);
}

TEST_F(PanelWidgets, GaugesDrawTheirColours)
{
    // The annunciator's grey back inside the deck's red frame.
    AGauge* ann = Gauge("EngAnn");
    const QImage annImage = ann->grab().toImage();
    ASSERT_EQ(annImage.size(), QSize(180, 40));
    EXPECT_EQ(annImage.pixelColor(1, 20), QColor(255, 0, 0));
    EXPECT_EQ(annImage.pixelColor(175, 35), QColor(128, 128, 128));

    // An unlit autopilot lamp, beside its legend.
    const QImage ap = Gauge("AutoP")->grab().toImage();
    EXPECT_EQ(ap.pixelColor(10, 45), QColor(0x80, 0x80, 0x60));
}

}  // namespace

namespace {

// The colour walk reaches the real widgets, and passes over what a box lacks.
TEST(PanelWidgetColours, TheWalkReachesTheWidgetsElements)
{
    QWidget window;
    AGaugeHost host;
    QWidget* box = host.Create(QStringLiteral("NavCom"), 0, &window);
    auto* gauge = qobject_cast<AGauge*>(box);
    ASSERT_NE(gauge, nullptr);
    ASSERT_GT(host.Tics(box), 0);
    host.SetBackColor(box, 0x112233);
    host.SetTicColor(box, 0, 0x0000FF);
    host.SetNeedleColor(box, 0, 0x00FF00);
    EXPECT_EQ(gauge->BackColor(), 0x112233u);
    EXPECT_EQ(host.TicColor(box, 0), 0x0000FF);
    gauge->SetNeedleID(0);
    EXPECT_EQ(gauge->NeedleColor(), 0x00FF00u);
    // Beyond the box's elements: nothing happens, nothing is thrown.
    host.SetTicColor(box, host.Tics(box), 0x0000FF);
    host.SetNeedleColor(box, gauge->Needles(), 0x0000FF);
    EXPECT_EQ(host.TicColor(box, host.Tics(box)), -1);
    QWidget plain;
    EXPECT_EQ(host.Tics(&plain), 0);
}

}  // namespace
