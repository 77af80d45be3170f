// The cockpit windows on a program folder made from the sample data: the
// panel picker, the gauge copy, the template save and the import of older
// panels, each with scripted answers; a cockpit the picker builds is built
// into a panel.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "TestSupport.h"
#include "client/panel/PanelTestHost.h"
#include "client/panel/frmPanel.h"
#include "client/setupwindows/frmCopyGauge.h"
#include "client/setupwindows/frmDir.h"
#include "client/setupwindows/frmPick.h"
#include "client/setupwindows/frmSave.h"
#include "client/state/ClientGlobals.h"
#include "common/cockpits/FileTree.h"
#include "common/ini/clsIniRw.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/RecordingDevice.h"

namespace {

class CockpitWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FileTree::CopyFolder(DataPath("Vantrel"), home.Path(), home.Path(), true));
        ProgramPaths::SetProgramFolder(home.Path());
        Globals() = ClientGlobals{};
        Globals().CockpitName = "Default";
        Globals().CockpitDir = home.File("Cockpits/Default/");
        Globals().PanelFileName = "panel1";
        Globals().GaugesFolder = "gauges1";
        UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<RecordingDevice>(size); });
    }
    void TearDown() override { UserTridomo::SetDeviceFactory({}); }
    QStringList Messages()
    {
        QStringList texts;
        for (const MessageRequest& m : dialogs->messages)
            texts << m.text;
        return texts;
    }
    QString Key(const QString& file, const char* section, const char* key) const
    {
        return clsIniRw().ReadKey(section, key, home.File(file)).ToText();
    }
    // Builds panel `panelFile` of `cockpit` as the client does.
    std::unique_ptr<frmPanel> Build(const QString& cockpit, const QString& panelFile)
    {
        Globals().CockpitName = cockpit;
        Globals().CockpitDir = home.File("Cockpits/" + cockpit + "/");
        Globals().PanelFileName = panelFile;
        Globals().GaugesFolder = "gauges" + panelFile.right(1);
        auto panel = std::make_unique<frmPanel>(&host);
        EXPECT_TRUE(panel->InitPanel());
        return panel;
    }

    TempFolder home;
    ScopedScriptedDialogs dialogs;
    PanelTestHost host;
};

TEST_F(CockpitWindows, ThePickerOpensOnTheCurrentCockpit)
{
    frmPick picker(CockpitFolders(home.Path()), "Default", 1, nullptr);
    EXPECT_EQ(picker.windowTitle(), "Panel picker - current panel: Default");
    // The two templates' "Main panel" give one entry, the first found.
    ASSERT_EQ(picker.cboPanel[3]->count(), 2);
    EXPECT_EQ(picker.cboPanel[3]->itemText(0), "Main panel");
    EXPECT_EQ(picker.cboPanel[3]->itemText(1), "Engine panel");
    EXPECT_TRUE(picker.chkPanel[0]->isChecked());
    EXPECT_TRUE(picker.cboPanel[0]->isEnabled());
    EXPECT_TRUE(picker.chkPanel[1]->isEnabled());
    EXPECT_FALSE(picker.chkPanel[2]->isEnabled());
    EXPECT_FALSE(picker.cboPanel[1]->isEnabled());
    EXPECT_TRUE(picker.cmdOK->isEnabled());
    EXPECT_EQ(picker.lblpaneldir->text(), home.File("templates/1-eng-prop/panel1.ini"));
    EXPECT_EQ(picker.pic1->pixmap().size(), QSize(200, 150));
}

TEST_F(CockpitWindows, TickingFollowsTheFirstUntickedBox)
{
    frmPick picker(CockpitFolders(home.Path()), "Nowhere", 1, nullptr);
    EXPECT_FALSE(picker.chkPanel[0]->isChecked());
    EXPECT_FALSE(picker.cmdOK->isEnabled());
    for (int k : {0, 1, 2}) {
        picker.chkPanel[static_cast<size_t>(k)]->setChecked(true);
        picker.chkPanel_Click(k);
    }
    EXPECT_TRUE(picker.chkPanel[3]->isEnabled());
    EXPECT_FALSE(picker.chkPanel[4]->isEnabled());
    picker.chkPanel[1]->setChecked(false);
    picker.chkPanel_Click(1);
    EXPECT_FALSE(picker.chkPanel[2]->isChecked());
    EXPECT_FALSE(picker.chkPanel[2]->isEnabled());
    EXPECT_FALSE(picker.cboPanel[2]->isEnabled());
    EXPECT_TRUE(picker.chkPanel[1]->isEnabled());
    EXPECT_TRUE(picker.cmdOK->isEnabled());
    picker.chkPanel[0]->setChecked(false);
    picker.chkPanel_Click(0);
    EXPECT_FALSE(picker.cmdOK->isEnabled());

    QDir(home.File("templates")).removeRecursively();
    frmPick empty(CockpitFolders(home.Path()), "Default", 1, nullptr);
    EXPECT_TRUE(empty.chkPanel[0]->isEnabled());
    empty.chkPanel[0]->setChecked(true);
    empty.chkPanel_Click(0);
    EXPECT_FALSE(empty.cmdOK->isEnabled());
}

TEST_F(CockpitWindows, APickedCockpitIsBuiltAndItsPanelsBuild)
{
    frmPick picker(CockpitFolders(home.Path()), "Default", 1, nullptr);
    picker.chkPanel[1]->setChecked(true);
    picker.chkPanel_Click(1);
    picker.cboPanel[1]->setCurrentIndex(1);  // "Engine panel" of 2-eng-jet
    dialogs->inputAnswers = {"Twin"};
    picker.cmdOK_Click();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs->inputPrompts, std::vector<QString>{"Select a name for your cockpit"});
    EXPECT_EQ(home.Read("Cockpits/Twin/panel1.ini"), home.Read("templates/1-eng-prop/panel1.ini"));
    EXPECT_EQ(home.Read("Cockpits/Twin/panel2.ini"), home.Read("templates/2-eng-jet/panel2.ini"));
    EXPECT_EQ(home.Read("Cockpits/Twin/stick/stick1.cfg"), home.Read("templates/1-eng-prop/stick/stick1.cfg"));
    EXPECT_EQ(home.Read("Cockpits/Twin/Flaps.cfg"), home.Read("Cockpits/Default/Flaps.cfg"));
    EXPECT_EQ(home.Read("Cockpits/Twin/gauges2/Asi.ini"), home.Read("templates/2-eng-jet/gauges2/Asi.ini"));

    const auto panel = Build("Twin", "panel2");
    EXPECT_EQ(host.PanelName(), "Engine panel");
    EXPECT_NE(panel->Gauge3D("Asi"), nullptr);
    EXPECT_NE(panel->Gauge3D("N1", 1), nullptr);
}

TEST_F(CockpitWindows, ThePickerRefusesDefaultAndNamesThatAreNoFolderName)
{
    frmPick picker(CockpitFolders(home.Path()), "Default", 1, nullptr);
    const QByteArray before = home.Read("Cockpits/Default/panel1.ini");
    dialogs->inputAnswers = {"a/b", "default"};
    dialogs->messageAnswers = {MsgResult::Ok, MsgResult::Cancel};
    picker.cmdOK_Click();
    EXPECT_EQ(Messages(),
              (QStringList{"Please type a name without \\ / : * ? \" < > |", "Default cannot be overwritten"}));
    EXPECT_NE(picker.result(), QDialog::Accepted);
    EXPECT_EQ(home.Read("Cockpits/Default/panel1.ini"), before);

    // An existing cockpit: No asks again, Yes applies only the changed slots.
    ASSERT_TRUE(FileTree::CopyFolder(home.File("Cockpits/Default"), home.File("Cockpits/Other"), home.Path(), true));
    home.Write("Cockpits/Other/gauges1/Asi.ini", "own asi");
    dialogs->messages.clear();
    dialogs->inputAnswers = {"Other", "other"};
    dialogs->messageAnswers = {MsgResult::No, MsgResult::Yes};
    picker.cmdOK_Click();
    EXPECT_EQ(Messages(),
              (QStringList{"This name already exists, overwrite it?", "This name already exists, overwrite it?"}));
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(home.Read("Cockpits/Other/gauges1/Asi.ini"), "own asi");
    EXPECT_FALSE(QFileInfo::exists(home.File("Cockpits/other")));
}

TEST_F(CockpitWindows, TheGaugeListHasOneEntryPerGaugeWithItsFileKind)
{
    const auto panel = Build("Default", "panel1");
    std::map<QString, int> kinds;
    int n1 = 0;
    for (const auto& entry : frmCopyGauge::GaugeEntries(*panel)) {
        kinds[entry.control] = entry.kind;
        n1 += entry.control == "N1";
    }
    EXPECT_EQ(n1, 1);
    EXPECT_EQ(kinds["Asi"], 1);
    EXPECT_EQ(kinds["N1"], 1);
    EXPECT_EQ(kinds["ND"], 1);
    EXPECT_EQ(kinds["NavCom"], 2);
    EXPECT_EQ(kinds["MfdLabel"], 2);
    EXPECT_EQ(kinds["dgEGT"], 2);
}

TEST_F(CockpitWindows, AGaugeIsCopiedFromTheTemplatePanelOnYesOnly)
{
    home.Write("templates/2-eng-jet/gauges2/Asi.ini", "[Meta]\r\nGaugeName=jet asi\r\n");
    const QByteArray before = home.Read("Cockpits/Default/gauges1/Asi.ini");
    const std::vector<frmCopyGauge::GaugeEntry> gauges = {{"Airspeed", "Asi", 1}, {"Radios", "NavCom", 2}};
    {
        frmCopyGauge window(CockpitFolders(home.Path()), gauges, nullptr);
        ASSERT_EQ(window.cboPanel->count(), 2);
        window.cboPanel->setCurrentIndex(1);
        EXPECT_EQ(window.cboPanelPath->currentText(), home.File("templates/2-eng-jet") + "/");
        dialogs->messageAnswers = {MsgResult::No};
        window.cmdOK_Click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_EQ(home.Read("Cockpits/Default/gauges1/Asi.ini"), before);
    }
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "You are about to copy Airspeed from " +
                                             home.File("templates/2-eng-jet/gauges2") + "\r\nto " +
                                             home.File("Cockpits/Default/gauges1") + ", are you sure?");
    frmCopyGauge window(CockpitFolders(home.Path()), gauges, nullptr);
    window.cboPanel->setCurrentIndex(1);
    dialogs->messageAnswers = {MsgResult::Yes};
    window.cmdOK_Click();
    EXPECT_EQ(Key("Cockpits/Default/gauges1/Asi.ini", "Meta", "GaugeName"), "jet asi");

    frmCopyGauge radios(CockpitFolders(home.Path()), gauges, nullptr);
    radios.cboGauge->setCurrentIndex(1);
    home.Write("templates/1-eng-prop/gauges1/NavCom9.cfg", "ninth radio");
    dialogs->messageAnswers = {MsgResult::Yes};
    radios.cmdOK_Click();
    EXPECT_EQ(home.Read("Cockpits/Default/gauges1/NavCom9.cfg"), "ninth radio");
}

TEST_F(CockpitWindows, ATemplateIsSavedOnceUnderItsName)
{
    frmSave window(CockpitFolders(home.Path()), nullptr);
    EXPECT_EQ(window.Text1->text(), "Template1");
    window.cmdOK_Click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(home.Read("templates/Template1/panel1.ini"), home.Read("Cockpits/Default/panel1.ini"));
    EXPECT_EQ(home.Read("templates/Template1/stick/stick1.cfg"), home.Read("Cockpits/Default/stick/stick1.cfg"));

    frmSave again(CockpitFolders(home.Path()), nullptr);
    again.cmdOK_Click();
    again.Text1->setText("../Cockpits/x");
    again.cmdOK_Click();
    EXPECT_EQ(Messages(), (QStringList{"Template name already exists, please try another",
                                       "Please type a name without \\ / : * ? \" < > |"}));
    EXPECT_NE(again.result(), QDialog::Accepted);
}

TEST_F(CockpitWindows, TheImportRefusesThisFolderAndOneWithoutCockpits)
{
    int reloads = 0;
    frmDir window(
        home.Path(), [&] { ++reloads; }, nullptr);
    window.SetCurrentFolder(home.Path());
    window.cmdOK_Click();
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(Messages()[0], "This is your PRESENT " + exe + " folder\r\nplease go to the old one...");
    window.SetCurrentFolder(home.File("Cockpits"));
    window.cmdOK_Click();
    ASSERT_EQ(Messages().size(), 3);
    EXPECT_TRUE(Messages()[1].startsWith("Import for 6.x panels only."));
    EXPECT_EQ(Messages()[2], "This is not an " + exe + " folder\r\nVantrel.exe not found, please try again...");
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(QFileInfo::exists(home.File("templates/1-eng-prop")));
}

TEST_F(CockpitWindows, TheImportMakesTheConfirmedCockpitsTheTemplates)
{
    TempFolder older;
    ASSERT_TRUE(FileTree::CopyFolder(FixturePath("vantrel6"), older.Path(), older.Path(), true));
    int reloads = 0;
    {
        // Cancel in a question: the templates stay as they were.
        frmDir window(
            home.Path(), [&] { ++reloads; }, nullptr);
        window.SetCurrentFolder(older.Path());
        dialogs->messageAnswers = {MsgResult::Ok, MsgResult::Yes, MsgResult::Cancel};
        window.cmdOK_Click();
        EXPECT_EQ(window.CurrentFolder(), older.File("cockpits"));
        EXPECT_NE(window.result(), QDialog::Accepted);
        EXPECT_TRUE(QFileInfo::exists(home.File("templates/1-eng-prop")));
        EXPECT_TRUE(QFileInfo::exists(home.File("temp/classic/panel1.ini")));
    }
    dialogs->messages.clear();
    frmDir window(
        home.Path(), [&] { ++reloads; }, nullptr);
    window.SetCurrentFolder(older.Path());
    dialogs->messageAnswers = {MsgResult::Ok, MsgResult::Yes, MsgResult::No, MsgResult::No, MsgResult::No};
    window.cmdOK_Click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(reloads, 1);
    const QStringList asked = Messages().mid(1, 4);
    EXPECT_EQ(asked, (QStringList{"Import classic ?", "Import Jet ?", "Import readme.txt ?", "Import Spare ?"}));
    EXPECT_EQ(dialogs->messages[1].title, "Import panel");
    EXPECT_EQ(QDir(home.File("templates")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"classic"});
    EXPECT_TRUE(QFileInfo::exists(home.File("oldtemplates/1-eng-prop/stick")));
    EXPECT_EQ(Key("templates/classic/gauges1/Volts.ini", "Needle0", "NeedleParameter"), "213");
    EXPECT_FALSE(QFileInfo::exists(home.File("temp")));
    // The older installation is only read.
    QFile original(FixturePath("vantrel6/cockpits/classic/gauges1/Volts.ini"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.Read("cockpits/classic/gauges1/Volts.ini"), original.readAll());
}

}  // namespace
