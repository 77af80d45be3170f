// The panel settings: the model against the panel file, and the window on a
// small twin cockpit with its OK, Cancel and Add buttons.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <map>
#include "TestSupport.h"
#include "client/panel/AGaugeHost.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/PanelSetup.h"
#include "client/panel/frmPanel.h"
#include "client/panel/frmSetup.h"
#include "client/state/ClientGlobals.h"
#include "common/ini/IniBatch.h"
#include "common/ini/IniDocument.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/RecordingDevice.h"

namespace {

class Host : public IPanelHost {
public:
    void SetPanelName(const QString& name) override { name_ = name; }
    QString PanelName() const override { return name_; }
    void PanelTick() override {}
    void QuitDirectly() override {}
    void SetStatusText(int panel, const QString& text) override
    {
        if (panel == 2 && !text.isEmpty())
            status << text;
    }
    QStringList status;

private:
    QString name_;
};

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PanelSetup, AFreshDialogWritesEveryKeyOfTheTwelveArrays)
{
    Presets().Fill();
    TempFolder home;
    const PanelSetup fresh;
    EXPECT_EQ(fresh.Keys(), 116);
    IniBatch batch(home.File("panel1.ini"));
    fresh.Save(batch, 1024, 768);
    ASSERT_TRUE(batch.Commit());
    const QString text = QString::fromLatin1(ReadAll(home.File("panel1.ini")));
    EXPECT_EQ(text.count(QRegularExpression("^\\w+=\\d+\\r?$", QRegularExpression::MultilineOption)) >= 116, true);
    IniDocument doc;
    doc.Load(home.File("panel1.ini"));
    EXPECT_EQ(doc.Get("Gauges", "MfdActiveLbl5"), "0");
    EXPECT_EQ(doc.Get("Gauges", "Custom1"), "0");
    EXPECT_EQ(doc.Get("Gauges", "CustomLbl1"), "0");
    EXPECT_EQ(doc.Get("General", "Name"), "No Name");
    EXPECT_EQ(doc.Get("Panel", "DefaultFonts"), "0");
    // The first and last [Gauges] keys of the file, in the arrays' order.
    EXPECT_LT(text.indexOf("PFD="), text.indexOf("Asi="));
    EXPECT_LT(text.indexOf("GenAnn="), text.indexOf("MfdLabel1="));
    EXPECT_LT(text.indexOf("MfdActiveLbl5="), text.indexOf("CustomLbl1="));
}

TEST(PanelSetup, SavedSetupReadsBackAsTheSameDialog)
{
    Presets().Fill();
    TempFolder home;
    PanelSetup s;
    s.FindKey("ND")->State = 1;
    s.FindKey("tpN2")->State = 2;
    s.FindKey("MfdLabel3")->State = 1;
    s.AddCustomGauge();
    s.FindKey("Custom2")->State = 1;
    s.AddCustomLabel();
    s.FindKey("CustomLbl2")->State = 1;
    s.PanelName = "Left seat";
    s.Engines = "2";
    s.PanelIndex = 5;
    s.FrameIndex = 12;
    s.GaugeIndex = 3;
    s.FrameOn = s.ShowBorder = s.CommonBackColours = 1;
    IniBatch batch(home.File("panel1.ini"));
    s.Save(batch, 1280, 960);
    ASSERT_TRUE(batch.Commit());
    const PanelFile file = PanelFile::Load(home.File("panel1.ini"));
    EXPECT_TRUE(file.Problems().isEmpty()) << file.Problems().join("; ").toStdString();
    EXPECT_EQ(file.XRes, 1280);
    PanelSetup back = PanelSetup::FromFile(file, "2");
    EXPECT_EQ(back.Find("chkFGauge")->Boxes.size(), 4u);
    EXPECT_EQ(back.Find("chkCLabel")->Boxes.size(), 2u);
    EXPECT_EQ(back.PanelIndex, 5);
    EXPECT_TRUE(back == s);
}

TEST(PanelSetup, ColourValuesSelectListEntries)
{
    Presets().Fill();
    struct Case {
        int32_t value;
        int entry;
    };
    const ColourPresets& p = Presets();
    const Case cases[] = {
        {5, 5},
        {0, 0},
        // A custom colour of 11 or less is a list position, not a colour.
        {11, 11},
        {p.PanelDayColours[7], 7},
        {0x00ABCDEF, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColourEntry(c.value, p.PanelDayColours.data(), 13), c.entry) << c.value;

    // A colour no entry has becomes the custom entry 0.
    PanelFile f = PanelFile::Parse("[Panel]\nPanelColor=11259375\nGaugeColor=3\n");
    const PanelSetup s = PanelSetup::FromFile(f, "1");
    EXPECT_EQ(s.PanelIndex, 0);
    EXPECT_EQ(Presets().PanelDayColours[0], 11259375);
    EXPECT_EQ(s.GaugeIndex, 3);
}

class SetupWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Presets().Fill();
        UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<RecordingDevice>(size); });
        CopyTree(FixturePath("panel/Cockpits"), home.File("Cockpits"));
        ProgramPaths::SetProgramFolder(home.Path());
        Globals() = ClientGlobals{};
        Globals().CockpitName = "Twin";
        Globals().CockpitDir = home.File("Cockpits/Twin/");
        Globals().PanelFileName = "panel1";
        Globals().GaugesFolder = "gauges1";
        file = home.File("Cockpits/Twin/panel1.ini");
    }
    void TearDown() override { UserTridomo::SetDeviceFactory({}); }

    // A settings window over a fresh panel window, as the client loads it.
    std::unique_ptr<frmSetup> Load()
    {
        panels.push_back(std::make_unique<frmPanel>(&host));
        auto setup = std::make_unique<frmSetup>(panels.back().get());
        setup->ReplacePanel = [this](frmPanel*) {
            panels.push_back(std::make_unique<frmPanel>(&host));
            return panels.back().get();
        };
        setup->StartRepaint = [this] { ++repaints; };
        // The boxes of the build itself (files this cockpit lacks) are not
        // the window's.
        dialogs->messages.clear();
        return setup;
    }

    // Keeps the boxes of this window; the rebuild's own (files this cockpit
    // lacks) are tested with the build.
    void DropBuildMessages()
    {
        std::erase_if(dialogs->messages, [](const MessageRequest& m) {
            return m.title != "Panel setup" && m.title != "Reset visible gauges";
        });
    }

    ScopedScriptedDialogs dialogs;
    TempFolder home;
    Host host;
    QString file;
    std::vector<std::unique_ptr<frmPanel>> panels;
    int repaints = 0;
};

TEST_F(SetupWindow, LoadingBuildsThePanelAndShowsItsFile)
{
    const auto setup = Load();
    EXPECT_TRUE(setup->PanelBuilt());
    EXPECT_EQ(setup->windowTitle(), "Panel setup");
    EXPECT_EQ(setup->txtPanelName->text(), "Test twin");
    EXPECT_EQ(setup->Checks("chkGlass").at(1)->checkState(), Qt::Checked);            // ND
    EXPECT_EQ(setup->Checks("chkTGauge").at(2)->checkState(), Qt::PartiallyChecked);  // tpN2=2
    // Fuel, SFuel and Custom1 .. Custom3; the custom labels 1 and 2.
    EXPECT_EQ(setup->Checks("chkFGauge").size(), 5u);
    EXPECT_EQ(setup->Checks("chkFGauge").at(3)->checkState(), Qt::Unchecked);
    EXPECT_EQ(setup->Checks("chkCLabel").size(), 2u);
    EXPECT_EQ(setup->Checks("chkALabel").at(4)->isVisibleTo(setup.get()), false);
    for (const auto& [array, count] : std::vector<std::pair<QString, size_t>>{{"chkGlass", 3},
                                                                              {"chkGa", 20},
                                                                              {"chkNGauge", 5},
                                                                              {"chkEGauge", 20},
                                                                              {"chkDGauge", 12},
                                                                              {"chkTGauge", 9},
                                                                              {"chkRGauge", 9},
                                                                              {"chkMgauge", 8},
                                                                              {"chkLabel", 21},
                                                                              {"chkALabel", 5}})
        EXPECT_EQ(setup->Checks(array).size(), count) << array.toStdString();
}

TEST_F(SetupWindow, SaveSetupThenBuildGivesTheSameDialog)
{
    const auto first = Load();
    first->Checks("chkGa").at(0)->setChecked(false);  // Asi off
    first->Checks("chkMgauge").at(2)->setChecked(true);
    first->cboPanel->setCurrentIndex(8);
    first->txtPanelName->setText("Renamed");
    ASSERT_TRUE(first->SaveSetup(first->XRes, first->YRes));
    // The loaded gauge follows its switch at once.
    EXPECT_FALSE(panels.back()->Control("Asi")->isVisible());
    const PanelSetup saved = first->Setup();
    const auto second = Load();
    EXPECT_TRUE(second->Setup() == saved);
    EXPECT_EQ(second->cboPanel->currentIndex(), 8);
}

TEST_F(SetupWindow, ASwatchPickMakesTheCustomEntryTheListsChoice)
{
    const auto setup = Load();
    setup->chkGaugeCol->setChecked(false);
    EXPECT_FALSE(setup->cboGauge->isEnabled());
    EXPECT_FALSE(setup->clrGauge->isEnabled());
    setup->chkGaugeCol->setChecked(true);
    EXPECT_TRUE(setup->clrGauge->isEnabled());
    setup->cboGauge->setCurrentIndex(2);
    dialogs->colourAnswers.push_back(QColor(1, 2, 3));
    setup->clrGauge->click();
    EXPECT_EQ(setup->cboGauge->currentIndex(), 0);
    EXPECT_EQ(Presets().GaugeDayColours[0], 0x030201);
    ASSERT_TRUE(setup->SaveSetup(setup->XRes, setup->YRes));
    IniDocument doc;
    doc.Load(file);
    EXPECT_EQ(doc.Get("Panel", "GaugeColor"), QString::number(0x030201));
    EXPECT_EQ(doc.Get("Panel", "CommonBackColours"), "1");

    // Cancelled, the swatch keeps its colour and the entry takes it all the same.
    setup->cboFrame->setCurrentIndex(4);
    setup->chkFrameCol->setChecked(true);
    setup->clrFrame->click();
    EXPECT_EQ(setup->cboFrame->currentIndex(), 0);
    EXPECT_EQ(Presets().FrameDayColours[0], Presets().FrameDayColours[4]);
}

TEST_F(SetupWindow, OkWritesTheFileMovesEveryGaugeByTheOffsetsAndRebuilds)
{
    const auto setup = Load();
    // Where the boxes and labels stood before: the rebuild finds them moved.
    std::vector<std::tuple<QString, int, QPoint>> before;
    for (const PanelCollection c : {PanelCollection::Radio, PanelCollection::Dig, PanelCollection::Eng,
                                    PanelCollection::VB, PanelCollection::Acf})
        for (QWidget* w : panels.back()->Collection(c))
            if (w->isEnabled())
                before.emplace_back(w->objectName(), w->property("index").toInt(), w->pos());
    ASSERT_GE(before.size(), 4u);
    setup->txtX->setText("10");
    setup->txtY->setText("-10");
    setup->txtPanelName->setText("After OK");
    setup->Ok();
    EXPECT_TRUE(ReadAll(file).contains("Name=After OK"));
    DropBuildMessages();
    EXPECT_EQ(panels.size(), 2u);
    EXPECT_EQ(setup->Panel(), panels.back().get());
    EXPECT_EQ(host.PanelName(), "After OK");
    EXPECT_TRUE(dialogs->messages.empty());
    for (const auto& [name, index, pos] : before) {
        const QWidget* moved = panels.back()->Control(name, index);
        ASSERT_NE(moved, nullptr) << name.toStdString();
        EXPECT_EQ(moved->pos(), pos + QPoint(10, -10))
            << name.toStdString() << " " << host.status.join("; ").toStdString();
    }
    EXPECT_EQ(setup->txtX->text(), "0");
    EXPECT_EQ(setup->txtY->text(), "0");
    EXPECT_EQ(setup->OffsetX, 0);
    EXPECT_EQ(repaints, 1);
}

TEST_F(SetupWindow, ZeroPositionsAnsweredNoAndCancelWriteNothingOfTheOffsets)
{
    const auto setup = Load();
    setup->chkZero->setChecked(true);
    dialogs->messageAnswers.push_back(MsgResult::No);
    setup->Ok();
    DropBuildMessages();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "Reset visible gauges");
    EXPECT_FALSE(setup->chkZero->isChecked());

    const QByteArray before = ReadAll(file);
    setup->txtX->setText("25");
    setup->txtPanelName->setText("Not kept");
    setup->Cancel();
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_EQ(setup->txtX->text(), "0");
    EXPECT_EQ(setup->OffsetX, 0);
}

TEST_F(SetupWindow, AddCopiesThePreviousCustomFiles)
{
    const auto setup = Load();
    setup->AddCustomGauge();
    ASSERT_EQ(setup->Checks("chkFGauge").size(), 6u);
    EXPECT_EQ(setup->Checks("chkFGauge").back()->property("Tag").toString(), "Custom4");
    EXPECT_EQ(setup->Checks("chkFGauge").back()->text(), "Custom Gauge 4");
    const QString gauges = home.File("Cockpits/Twin/gauges1/");
    EXPECT_EQ(ReadAll(gauges + "Custom4.ini"), ReadAll(gauges + "Custom3.ini"));
    EXPECT_TRUE(dialogs->messages.empty());

    // Without the value label's file the box stays and a box says why.
    QFile::remove(gauges + "CustomVal2.cfg");
    setup->AddCustomLabel();
    EXPECT_EQ(setup->Checks("chkCLabel").size(), 3u);
    EXPECT_EQ(ReadAll(gauges + "CustomLbl3.cfg"), ReadAll(gauges + "CustomLbl2.cfg"));
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "File not found");
    // Nothing reaches the panel file before OK.
    EXPECT_FALSE(ReadAll(file).contains("Custom4="));
    setup->Ok();
    EXPECT_TRUE(ReadAll(file).contains("Custom4=0"));
    EXPECT_TRUE(ReadAll(file).contains("CustomLbl3=0"));
}

// Boxes whose two tics show the previous build's back colour and red.
class RecordingBoxes : public AGaugeHost {
public:
    void SetBackColor(QWidget* box, int32_t colour) override { backs[box->objectName()] = colour; }
    int Tics(QWidget*) const override { return 2; }
    int32_t TicColor(QWidget*, int tic) const override { return tic == 0 ? 0x333333 : 0x0000FF; }
    void SetTicColor(QWidget* box, int tic, int32_t colour) override
    {
        tics << QStringLiteral("%1.%2=%3").arg(box->objectName()).arg(tic).arg(colour, 0, 16);
    }
    std::map<QString, int32_t> backs;
    QStringList tics;
};

TEST_F(SetupWindow, TheBuildMovesBoxesFromTheColourThePreviousBuildApplied)
{
    QByteArray ini = ReadAll(file);
    ini.replace("GaugeColor=0", "GaugeColor=2");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ini);
    f.close();
    Globals().PreviousGaugeBackColour = 0x333333;
    frmPanel panel(&host);
    auto boxes = std::make_unique<RecordingBoxes>();
    RecordingBoxes* seen = boxes.get();
    panel.SetAGauges(std::move(boxes));
    ASSERT_TRUE(panel.InitPanel());
    const int32_t coal = Presets().GaugeDayColours[2];
    // The readouts and the radio: new back, the old-coloured tic follows,
    // the red one stays.
    EXPECT_EQ(seen->backs["dgN1"], coal);
    EXPECT_EQ(seen->backs["NavCom"], coal);
    EXPECT_TRUE(seen->tics.contains(QStringLiteral("dgN1.0=%1").arg(coal, 0, 16)));
    EXPECT_FALSE(seen->tics.contains(QStringLiteral("dgN1.1=%1").arg(coal, 0, 16)));
    // Engine indicator boxes take no back colour without "Gauge back colour".
    EXPECT_EQ(seen->backs.count("EngInd"), 0u);
    // The next build starts from this one's colour, whichever window it is.
    EXPECT_EQ(Globals().PreviousGaugeBackColour, coal);
}

}  // namespace
