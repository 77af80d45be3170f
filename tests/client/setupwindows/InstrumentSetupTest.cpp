// "Instrument setup" on the twin test cockpit: the family table, the live
// edits, "Save Gauge" with and without the engine copies, "Cancel", the
// designer hand-over and the gauge types.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include "TwinPanel.h"
#include "client/setupwindows/IAdvancedDesigners.h"
#include "client/setupwindows/LocateSession.h"
#include "client/setupwindows/SetupFamily.h"
#include "client/setupwindows/frmLocate.h"
#include "platform/agauge/IAGauge.h"

namespace {

using SetupFamily::Settings;

TEST(SetupFamilyTable, EachFamilyOffersItsOwnControls)
{
    const struct {
        GaugeFamily family;
        const char* name;
        const char* tag;
        int needleStyle;
        Settings want;
    } cases[] = {
        {GaugeFamily::Glass, "PFD", "", 0, {true, true, false, true, true, true, false, false}},
        {GaugeFamily::Glass, "ND", "", 0, {true, true, false, false, true, true, false, false}},
        {GaugeFamily::Flight, "Asi", "", 0, {true, false, false, true, false, false, false, false}},
        {GaugeFamily::Flight, "Turnc", "", 0, {true, false, false, false, false, false, false, false}},
        {GaugeFamily::Flight, "AInd", "", 0, {true, false, false, true, true, false, false, false}},
        {GaugeFamily::Navigation, "WetComp", "", 0, {true, false, false, true, true, false, false, false}},
        {GaugeFamily::Navigation, "Dme", "", 0, {true, false, false, false, false, false, false, false}},
        {GaugeFamily::Engine, "N1", "", 3, {true, true, true, true, true, false, false, false}},
        {GaugeFamily::Engine, "EngInd", "", 3, {false, true, true, false, false, false, false, false}},
        {GaugeFamily::Digital, "dgN1", "", 0, {false, true, true, true, false, false, false, false}},
        {GaugeFamily::Fuel, "Fuel", "", 3, {true, false, false, true, true, false, false, false}},
        {GaugeFamily::Radio, "NavCom", "Markers", 0, {false, false, false, true, false, false, false, false}},
        {GaugeFamily::Radio,
         "NavCom",
         "Jet frequency display",
         0,
         {false, false, false, true, false, false, false, true}},
        {GaugeFamily::Misc, "FlapLin", "", 0, {false, false, false, true, false, false, true, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetupFamily::For(c.family, c.name, c.tag, c.needleStyle), c.want) << c.name << " " << c.tag;
    EXPECT_FALSE(SetupFamily::Is3D(GaugeFamily::Engine, "EngAnn"));
    EXPECT_TRUE(SetupFamily::Is3D(GaugeFamily::Engine, "Egtemp"));
    EXPECT_FALSE(SetupFamily::Is3D(GaugeFamily::Radio, "NavCom"));
}

// A designer that hands back what the test says and counts its openings.
class FakeDesigners : public IAdvancedDesigners {
public:
    bool HasDesigner(GaugeFamily) const override { return true; }
    DesignerHandBack Open(GaugeFamily family, frmPanel& panel, const QString& title, QPoint position) override
    {
        opened << title;
        lastFamily = family;
        panelTagInside = panel.Tag();
        if (edit)
            edit();
        return {position + QPoint(7, 9), cancelled, repeat};
    }
    QStringList opened;
    GaugeFamily lastFamily = GaugeFamily::None;
    QString panelTagInside;
    bool cancelled = false;
    std::optional<bool> repeat;
    std::function<void()> edit;
};

class InstrumentSetup : public TwinPanel {
protected:
    std::unique_ptr<LocateSession> Edit(QWidget* gauge)
    {
        panel->cntgauge = gauge;
        return std::make_unique<LocateSession>(*panel, gauge, designers);
    }
    FakeDesigners designers;
    NoDesigners none;
};

TEST_F(InstrumentSetup, ResizingADialKeepsItsShapeAndSaveGaugeWritesWhatARebuildShows)
{
    UserTridomo* asi = panel->Gauge3D("Asi");
    ASSERT_NE(asi, nullptr);
    asi->resize(200, 100);
    auto s = Edit(asi);
    EXPECT_EQ(panel->Tag(), "1");
    EXPECT_FALSE(host.repaint);
    EXPECT_EQ(s->Family(), GaugeFamily::Flight);
    EXPECT_TRUE(s->Is3DGauge());
    s->Size(300);
    EXPECT_EQ(asi->size(), QSize(300, 150));
    EXPECT_EQ(s->RememberedWidth(), 300);
    EXPECT_EQ(s->RememberedHeight(), 150);
    s->MoveLeft(55);
    s->MoveTop(66);
    s->SaveGauge();
    EXPECT_TRUE(s->Ended());
    EXPECT_EQ(panel->Tag(), "0");
    EXPECT_TRUE(host.repaint);
    EXPECT_EQ(PanelKey("Asi.ini", "Width"), 300);
    EXPECT_EQ(PanelKey("Asi.ini", "Height"), 150);
    EXPECT_EQ(PanelKey("Asi.ini", "Left"), 55);
    EXPECT_EQ(PanelKey("Asi.ini", "Top"), 66);

    // A panel built again from the files shows the gauge where it was left.
    PanelTestHost otherHost;
    frmPanel rebuilt(&otherHost);
    rebuilt.InitPanel();
    ASSERT_NE(rebuilt.Gauge3D("Asi"), nullptr);
    EXPECT_EQ(rebuilt.Gauge3D("Asi")->geometry(), asi->geometry());
}

TEST_F(InstrumentSetup, CancelPutsBackTheFileAndThePicture)
{
    UserTridomo* asi = panel->Gauge3D("Asi");
    const QRect opened = asi->geometry();
    const QByteArray file = Read("Asi.ini");
    const double scale = asi->FramePicScale();
    auto s = Edit(asi);
    s->Size(opened.width() + 40);
    s->MoveLeft(opened.x() + 30);
    s->FrameSize(150);
    s->Cancel();
    EXPECT_EQ(asi->geometry(), opened);
    EXPECT_DOUBLE_EQ(asi->FramePicScale(), scale);
    EXPECT_EQ(Read("Asi.ini"), file);
    EXPECT_EQ(panel->Tag(), "0");
    EXPECT_TRUE(host.repaint);
}

TEST_F(InstrumentSetup, FillingTheControlsWritesNothingAndAnOutsideValueWidensItsSlider)
{
    UserTridomo* asi = panel->Gauge3D("Asi");
    asi->move(-40, 10);
    asi->resize(900, 900);
    const QByteArray file = Read("Asi.ini");
    panel->cntgauge = asi;
    {
        frmLocate window(*panel, none);
        EXPECT_EQ(window.sldLeft->minimum(), -40);
        EXPECT_EQ(window.sldLeft->value(), -40);
        EXPECT_EQ(window.sldGaugeSize->maximum(), 900);
        EXPECT_EQ(window.txtWidth->text(), "900");
        EXPECT_FALSE(window.cmdAdvanced->isEnabled());  // no designer for any family yet
        EXPECT_EQ(asi->geometry(), QRect(-40, 10, 900, 900));
        EXPECT_EQ(Read("Asi.ini"), file);
        window.cmdExit->click();
    }
    EXPECT_EQ(PanelKey("Asi.ini", "Left"), -40);
    EXPECT_EQ(PanelKey("Asi.ini", "Width"), 900);
    EXPECT_EQ(panel->Tag(), "0");
}

TEST_F(InstrumentSetup, TheFontIdBoxKeepsDigitsAndTheLastFont)
{
    UserTridomo* asi = panel->Gauge3D("Asi");
    const int fonts = asi->Fonts();
    ASSERT_GT(fonts, 0);
    auto s = Edit(asi);
    s->FontIdText("12");
    EXPECT_EQ(s->View().fontId, QString::number(fonts - 1));
    EXPECT_EQ(asi->FontID(), fonts - 1);
    s->FontIdText("0x");
    EXPECT_EQ(s->View().fontId, "0");
    EXPECT_EQ(asi->FontID(), 0);
    s->FontSize(30);
    EXPECT_FLOAT_EQ(asi->FontSize(), 30);
    EXPECT_EQ(s->Font().size, 30);
}

TEST_F(InstrumentSetup, RepeatForNextEnginesSavesEveryOtherCopyOfTheSameGauge)
{
    UserTridomo* first = panel->Gauge3D("Egtemp", 0);
    UserTridomo* second = panel->Gauge3D("Egtemp", 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    {
        // Engine 2's copy edited: engine 1 follows as well.
        auto s = Edit(second);
        s->FrameSize(130);
        s->Size(second->width() + 20);
        s->Repeat(true);
        s->SaveGauge();
    }
    IniDocument one, two;
    one.Parse(Read("Egtemp1.ini"));
    two.Parse(Read("Egtemp2.ini"));
    EXPECT_NEAR(one.Get("Frame", "FramePicScale").toDouble(), 1.3, 1e-6);
    EXPECT_NEAR(two.Get("Frame", "FramePicScale").toDouble(), 1.3, 1e-6);
    EXPECT_EQ(first->width(), second->width());
    EXPECT_EQ(panel->cntgauge, first);

    // Without the request only the edited copy is written.
    const QByteArray engineOne = Read("Egtemp1.ini");
    auto s = Edit(second);
    s->FrameSize(90);
    s->SaveGauge();
    EXPECT_EQ(Read("Egtemp1.ini"), engineOne);
}

TEST_F(InstrumentSetup, ADigitalReadoutRepeatedGivesItsCopiesAllFourFrameSides)
{
    auto* first = dynamic_cast<IAGauge*>(panel->Control("dgN1", 0));
    QWidget* second = panel->Control("dgN1", 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto s = Edit(second);
    EXPECT_FALSE(s->Is3DGauge());
    EXPECT_TRUE(s->View().black.checked);
    EXPECT_FALSE(s->View().black.enabled);
    EXPECT_EQ(s->View().frameOption, first->FrameStyle());
    EXPECT_EQ(s->View().frame.visible, first->FrameStyle() == 1 || first->FrameStyle() == 2);
    s->FrameSize(40);
    s->Repeat(true);
    s->SaveGauge();
    EXPECT_DOUBLE_EQ(first->FrameLeft(), -0.4);
    EXPECT_DOUBLE_EQ(first->FrameTop(), -0.4);
    EXPECT_DOUBLE_EQ(first->FrameRight(), 0.4);
    EXPECT_DOUBLE_EQ(first->FrameBottom(), 0.4);
}

TEST_F(InstrumentSetup, AFrameBitmapTickedWithoutAFileSavesTheGaugeWithoutOne)
{
    UserTridomo* asi = panel->Gauge3D("Asi");
    auto s = Edit(asi);
    s->FrameImageTicked(true);
    EXPECT_TRUE(asi->HasFrameImage());
    s->Size(asi->width() + 10);
    s->SaveGauge();
    EXPECT_FALSE(asi->HasFrameImage());
    EXPECT_EQ(PanelKey("Asi.ini", "Width"), asi->width());
    EXPECT_TRUE(host.repaint);
}

TEST_F(InstrumentSetup, CancelOnAnEngineBoxReadsItsFileAgain)
{
    QWidget* box = panel->Control("EngInd", 0);
    ASSERT_NE(box, nullptr);
    const QRect opened = box->geometry();
    auto s = Edit(box);
    EXPECT_EQ(s->Family(), GaugeFamily::Engine);
    EXPECT_FALSE(s->Is3DGauge());
    s->MoveLeft(opened.x() + 25);
    s->Size(opened.width() + 30);
    s->Cancel();
    EXPECT_EQ(box->geometry(), opened);
}

TEST_F(InstrumentSetup, TheDesignerHandsBackItsPlaceAndRepeatAndThePanelStaysBusy)
{
    UserTridomo* egt = panel->Gauge3D("Egtemp", 0);
    auto s = Edit(egt);
    EXPECT_TRUE(s->HasDesigner());
    designers.cancelled = true;
    designers.repeat = true;
    const DesignerHandBack back = s->Advanced(QPoint(100, 50));
    EXPECT_EQ(designers.opened, QStringList{egt->property("Tag").toString()});
    EXPECT_EQ(designers.lastFamily, GaugeFamily::Engine);
    EXPECT_EQ(designers.panelTagInside, "1");
    EXPECT_EQ(back.position, QPoint(107, 59));
    EXPECT_EQ(s->RepeatTag(), "1");
    EXPECT_TRUE(s->View().repeat.checked);
    EXPECT_EQ(panel->Tag(), "1");  // a designer's Cancel leaves the set-up open

    // A designer whose preset resized the gauge and was then cancelled
    // leaves the gauge resized: the set-up takes that size.
    designers.repeat.reset();
    designers.edit = [egt] { egt->resize(145, 145); };
    s->Advanced(QPoint());
    EXPECT_EQ(s->RememberedWidth(), 145);
    EXPECT_EQ(s->RememberedHeight(), 145);
    EXPECT_EQ(s->View().size.value, 145);

    // A designer without a repeat box leaves the request as it was; one
    // that resized the gauge on OK has the new size saved.
    designers.repeat.reset();
    designers.cancelled = false;
    designers.edit = [egt] { egt->resize(egt->width() + 11, egt->height() + 7); };
    s->Advanced(QPoint());
    EXPECT_EQ(s->RepeatTag(), "1");
    EXPECT_EQ(s->RememberedWidth(), egt->width());
    EXPECT_EQ(s->RememberedHeight(), egt->height());

    // A Flight gauge off the designer's list keeps "Advanced" disabled.
    s->Cancel();
    QWidget* custom = panel->Control("Custom", 0);
    if (custom && SetupFamily::Of(*panel, "Custom") == GaugeFamily::Flight) {
        EXPECT_FALSE(Edit(custom)->HasDesigner());
    }
}

TEST_F(InstrumentSetup, SaveGaugeAfterAPresetAndTheDesignersCancelWritesThePresetSize)
{
    UserTridomo* egt = panel->Gauge3D("Egtemp", 0);
    ASSERT_NE(egt, nullptr);
    ASSERT_NE(egt->size(), QSize(145, 145));
    auto s = Edit(egt);
    designers.cancelled = true;
    designers.edit = [egt] { egt->resize(145, 145); };
    s->Advanced(QPoint());
    s->SaveGauge();
    EXPECT_EQ(egt->size(), QSize(145, 145));
    EXPECT_EQ(PanelKey("Egtemp1.ini", "Width"), 145);
    EXPECT_EQ(PanelKey("Egtemp1.ini", "Height"), 145);
}

TEST_F(InstrumentSetup, RadioDigitsOnlyLaysOutTheRadioAtOnceAndIsRemembered)
{
    QWidget* radio = panel->Control("NavCom", 2);
    ASSERT_NE(radio, nullptr);
    const QString tag = radio->property("Tag").toString();
    ASSERT_NE(tag, "Markers");
    ASSERT_NE(tag, "Jet frequency display");
    panel->SetRadioDigitsOnly(true);
    auto s = Edit(radio);
    EXPECT_TRUE(s->View().radioDigits.visible);
    EXPECT_TRUE(s->View().radioDigits.checked);
    EXPECT_EQ(radio->size(), QSize(375, 107));
    EXPECT_EQ(s->RememberedWidth(), 375);
    EXPECT_EQ(s->RememberedHeight(), 107);
    s->RadioDigits(false);
    EXPECT_FALSE(panel->RadioDigitsOnly());
    EXPECT_EQ(s->RememberedHeight(), radio->height());
    EXPECT_NEAR(radio->height(), 375 / 2.071823, 1);
}

TEST_F(InstrumentSetup, APictureChosenIsCopiedIntoTheGaugesImageFolder)
{
    UserTridomo* asi = panel->Gauge3D("Asi");
    home.Write("pictures/face.png", "not really a picture");
    auto s = Edit(asi);
    s->ImageTicked(true);
    ASSERT_TRUE(s->ImageChosen(home.File("pictures/face.png")));
    const QString copy = ProgramPaths::ToLocalPath(asi->BitmapPath()) + "/face.png";
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(asi->BackPicture(), s->BackImagePath());
    EXPECT_EQ(QFileInfo(s->BackImagePath()).absoluteFilePath(), QFileInfo(copy).absoluteFilePath());
    EXPECT_EQ(s->View().imageText, home.File("pictures/face.png"));
    EXPECT_EQ(LocateSession::LastGaugeImageFolder(), home.File("pictures"));
    s->ImageTicked(false);
    EXPECT_EQ(asi->BackPicture(), "");
    EXPECT_FALSE(s->View().imagePathEnabled);
}

TEST_F(InstrumentSetup, AnEngineDialDrawnAsASectorLosesItsPicture)
{
    UserTridomo* egt = panel->Gauge3D("Egtemp", 0);
    egt->SetNeedleID(0);
    egt->SetNeedleStyle(3);
    egt->SetHasBackImage(true);
    egt->SetBackPicture("face.png");
    auto s = Edit(egt);
    EXPECT_FALSE(s->View().image.checked);
    EXPECT_FALSE(s->View().image.enabled);
    EXPECT_FALSE(s->View().imageBrowseEnabled);
    EXPECT_EQ(egt->BackPicture(), "");
}

class GaugeTypes : public InstrumentSetup {
protected:
    void SetUp() override
    {
        InstrumentSetup::SetUp();
        QByteArray type = Read("Asi.ini");
        type.replace("Family=Generic", "Family=Steam");
        type.replace("GaugeName=Airspeed", "GaugeName=Steam airspeed");
        home.Write("Repository/Steam/Asi.ini", type);
        home.Write("Repository/Steam/Alti.ini", "[Meta]\n");
        home.Write("Repository/Other/Alti.ini", "[Meta]\n");
        home.Write("Repository/plain.txt", "");
        home.Write("GBmp/Generic/ann.png", "png");
        home.Write("GBmp/Generic/Asi_1_1/face.png", "png");
    }
};

TEST_F(GaugeTypes, TheListOffersTheTypesThatHoldTheGaugeAndOnlyAChosenOneIsApplied)
{
    UserTridomo* asi = panel->Gauge3D("Asi");
    auto s = Edit(asi);
    EXPECT_EQ(s->View().types, QStringList{"Steam"});
    EXPECT_EQ(s->View().typeIndex, -1);  // "Generic" is no listed type
    // Unlisted and not chosen: "Save Gauge" saves the gauge as it is.
    s->Size(asi->width() + 2);
    s->SaveGauge();
    IniDocument doc;
    doc.Parse(Read("Asi.ini"));
    EXPECT_EQ(doc.Get("Meta", "Family"), "Generic");

    s = Edit(asi);
    s->TypeChosen(0);
    s->SaveGauge();
    doc.Parse(Read("Asi.ini"));
    EXPECT_EQ(doc.Get("Meta", "Family"), "Steam");
    EXPECT_EQ(asi->Family(), "Steam");
    EXPECT_EQ(asi->GaugeName(), "Steam airspeed");
    EXPECT_EQ(panel->Tag(), "0");
}

TEST_F(GaugeTypes, SaveAsTypeAsksFirstAndRefusesAnUnplainName)
{
    UserTridomo* asi = panel->Gauge3D("Asi");
    auto s = Edit(asi);
    const QByteArray cockpit = Read("Asi.ini");
    int asked = 0;
    const auto no = [&](const QString& q) {
        ++asked;
        EXPECT_EQ(q, "gauge .ini file exists, overwrite?");
        return false;
    };
    EXPECT_EQ(s->SaveAsType("Steam", no), "Gauge type not saved");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(asi->Family(), "Generic");
    EXPECT_EQ(Read("Asi.ini"), cockpit);
    EXPECT_EQ(s->SaveAsType("../Steam", no), "Gauge type not saved");
    EXPECT_EQ(asked, 1);

    EXPECT_EQ(s->SaveAsType("Mine", no), "");
    EXPECT_EQ(asked, 1);  // a new type asks nothing
    EXPECT_TRUE(home.Exists("Repository/Mine/Asi.ini"));
    EXPECT_TRUE(home.Exists("GBmp/Mine/Asi_1_1/face.png"));
    EXPECT_TRUE(home.Exists("GBmp/Mine/ann.png"));
    IniDocument doc;
    doc.Parse(Read("Asi.ini"));
    EXPECT_EQ(doc.Get("Meta", "Family"), "Mine");
    EXPECT_EQ(s->View().types.value(s->View().typeIndex), "Mine");
    EXPECT_FALSE(s->Ended());
    // The list now names the gauge's own type: "Save Gauge" saves, no type change.
    s->SaveGauge();
    doc.Parse(Read("Asi.ini"));
    EXPECT_EQ(doc.Get("Meta", "Family"), "Mine");
}

TEST_F(GaugeTypes, SaveAsTypeFromTheWindowMakesNoTypeWhenTheCockpitSaveFails)
{
    UserTridomo* asi = panel->Gauge3D("Asi");
    ASSERT_NE(asi, nullptr);
    panel->cntgauge = asi;
    const QByteArray cockpit = Read("Asi.ini");
    // A folder where the saver puts its working copy: the cockpit's file
    // cannot be written, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(File("~Asi.saving.ini")));
    {
        frmLocate window(*panel, none);
        dialogs->messages.clear();  // the test cockpit's own faults, told at the build
        dialogs->inputAnswers.push_back("Mine");
        window.cmdSaveType->click();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, "Gauge type not saved");
        ASSERT_FALSE(host.status.isEmpty());
        EXPECT_TRUE(host.status.back().startsWith("Save gauges: ")) << host.status.back().toStdString();
        EXPECT_EQ(asi->Family(), "Generic");
        EXPECT_FALSE(window.cboType->findText("Mine") >= 0);
        window.cmdCancel->click();
    }
    EXPECT_FALSE(home.Exists("Repository/Mine"));
    EXPECT_FALSE(home.Exists("GBmp/Mine"));
    EXPECT_EQ(Read("Asi.ini"), cockpit);

    // Once the file can be written again the same steps make the type.
    ASSERT_TRUE(QDir(File("~Asi.saving.ini")).removeRecursively());
    {
        frmLocate window(*panel, none);
        dialogs->messages.clear();
        dialogs->inputAnswers.push_back("Mine");
        window.cmdSaveType->click();
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(asi->Family(), "Mine");
        window.cmdExit->click();
    }
    EXPECT_TRUE(home.Exists("Repository/Mine/Asi.ini"));
}

TEST_F(InstrumentSetup, TheWindowClosesByItsButtonsAndLeavesThePanelIdle)
{
    QWidget* radio = panel->Control("NavCom", 2);
    ASSERT_NE(radio, nullptr);
    panel->cntgauge = radio;
    const QRect opened = radio->geometry();
    {
        frmLocate window(*panel, none);
        EXPECT_EQ(panel->Tag(), "1");
        window.sldLeft->setValue(opened.x() + 3);
        EXPECT_EQ(radio->x(), opened.x() + 3);
        window.cmdCancel->click();
        EXPECT_EQ(radio->geometry(), opened);
        EXPECT_EQ(panel->Tag(), "0");
    }
    {
        frmLocate window(*panel, none);
        window.sldLeft->setValue(opened.x() + 3);
        window.cmdExit->click();
    }
    EXPECT_EQ(panel->Tag(), "0");
    {
        // Closed any other way, the window leaves the panel idle too.
        frmLocate window(*panel, none);
    }
    EXPECT_EQ(panel->Tag(), "0");
}

}  // namespace
