#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include "ServerWindowFixture.h"
#include "common/ini/clsIniRw.h"
#include "platform/app/ProgramEnd.h"
#include "platform/shares/Shares.h"
#include "server/guidance/FlightGuidance.h"
#include "server/guidance/ServerObjects.h"
#include "server/shell/CockpitFolders.h"
#include "server/shell/FrmTip.h"
#include "server/shell/ServerTexts.h"
#include "server/shell/frmMainClient.h"
#include "server/shell/frmSave.h"

namespace {

class ShellFilesTest : public ServerWindowFixture {
protected:
    void SetUp() override
    {
        ServerWindowFixture::SetUp();
        home.Write("Cockpits/B737/Flaps.cfg", "1,5,15\r\nsecond line\r\n");
        home.Write("Cockpits/B737/sound/rumble.wav", "RIFF");
        home.Write("Cockpits/B737/stick/stick0.cfg", "0");
    }
};

// Without a simulator the load step ends in Exit before the flap line was
// read: the cockpit's Flaps.cfg must come out as it went in.
TEST_F(ShellFilesTest, ExitBeforeTheFlapLineWasReadLeavesFlapsCfgAlone)
{
    home.Write("Kordex.ini",
               "[Kordex]\r\nCockpit=B737\r\nShowTip=0\r\nSimLink=" + home.File("nobody.sock").toLatin1() + "\r\n");
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly);
        QFile::setPermissions(home.File("Cockpits/B737/Flaps.cfg"),
                              readOnly ? QFileDevice::ReadOwner : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        delete w;
        EXPECT_THROW(Window()->Form_Load(), ProgramEnded);
        EXPECT_EQ(home.Read("Cockpits/B737/Flaps.cfg"), "1,5,15\r\nsecond line\r\n");
        EXPECT_EQ(LogLines().back(), "Quit");
    }
    QFile::setPermissions(home.File("Cockpits/B737/Flaps.cfg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(ShellFilesTest, ExitWritesBackTheLineThatWasReadAndEdited)
{
    home.Write("Kordex.ini", "[Kordex]\r\nCockpit=B737\r\n");
    Window()->Init();
    w->BuildFlapDetentTable();
    w->txtFlaps->setText(" 1,5,15,30 ");
    EXPECT_THROW(w->cmdExit4_Click(), ProgramEnded);
    EXPECT_EQ(home.Read("Cockpits/B737/Flaps.cfg"), "1,5,15,30\r\nsecond line\r\n");
}

// The guidance's last write to the master's share (ACTIVE, on a new plan)
// reaches the file before the program ends, rather than being cut off by it.
TEST_F(ShellFilesTest, ExitWaitsForTheGuidancesLastWriteToTheMastersShare)
{
    home.Write("Kordex.ini", "[Kordex]\r\nCockpit=B737\r\n");
    ASSERT_TRUE(QDir().mkpath(home.File("net/MASTER/Vantrel/FMS")));
    Window()->Init();
    RunObjects().Host().fmcName = [] { return QStringLiteral("MASTER"); };
    ShareReads::PlanRead plan;
    plan.execRead = plan.profRead = true;
    plan.exec.highest = 1;
    plan.exec.records.resize(2);
    plan.exec.records[1].SetIdent("ALPHA");
    dynamic_cast<FlightGuidance&>(Afds()).TakePlan(plan);
    EXPECT_THROW(w->cmdExit4_Click(), ProgramEnded);
    EXPECT_EQ(home.Read("net/MASTER/Vantrel/FMS/ACTIVE"), "ALPHA\r\n");
}

// One save is one write of the file: all fourteen keys in their order, the
// file's other keys and sections kept.
TEST_F(ShellFilesTest, SaveCfgWritesEveryKeyInOneDocument)
{
    home.Write("Kordex.ini", "; kept\r\n[Other]\r\nA=1\r\n[Kordex]\r\nSimLink=here\r\nPort=9100\r\nMaster=PC7\r\n");
    Window()->Init();
    w->txtIP->setText("127.0.0.1");
    w->SaveCFG();
    const QByteArray file = home.Read("Kordex.ini");
    EXPECT_TRUE(file.startsWith("; kept\r\n[Other]\r\nA=1\r\n[Kordex]\r\nSimLink=here\r\nPort=9100\r\nMaster=PC7\r\n"))
        << file.toStdString();
    const clsIniRw rw;
    const struct {
        const char* key;
        const char* value;
    } expected[] = {{"Cockpit", "B737"}, {"Port", "9100"},
                    {"Ip", "127.0.0.1"}, {"Clients", "1"},
                    {"Joysticks", "1"},  {"JoysticksOn", "0"},
                    {"Polling", "200"},  {"SoundOn", "False"},
                    {"ShowTip", "0"},    {"IDSoundDevice", "1"},
                    {"AutoTQ", "False"}, {"FSOnTop", "False"},
                    {"FSMax", "False"},  {"WriteMcpOffsets", "False"}};
    qsizetype previous = 0;
    for (const auto& e : expected) {
        EXPECT_EQ(rw.ReadKey("Kordex", e.key, home.File("Kordex.ini")).ToText(), e.value) << e.key;
        // New keys follow in the order of the settings table; Port keeps its line.
        if (QByteArray(e.key) == "Port")
            continue;
        const qsizetype at = file.indexOf(QByteArray("\r\n") + e.key + "=");
        EXPECT_GE(at, previous) << e.key;
        previous = at;
    }
    EXPECT_FALSE(QFileInfo::exists(home.File("Kordex.ini.tmp")));
}

TEST_F(ShellFilesTest, ChecklistsShowTheirOwnCaptionAndText)
{
    home.Write("Kordex.ini",
               "[Kordex]\r\nCockpit=B737\r\nShowTip=1\r\nSimLink=" + home.File("nobody.sock").toLatin1() + "\r\n");
    EXPECT_THROW(Window()->Form_Load(), ProgramEnded);
    w->Help_ShowChecklist_Click();
    ASSERT_EQ(dialogs->modalWindows.size(), 2u);
    EXPECT_EQ(dialogs->modalWindows[0], "Please check....");
    EXPECT_EQ(dialogs->modalWindows[1], "Kordex Checklist");

    const struct {
        QString text;
        QStringList has;
        QStringList hasNot;
    } texts[] = {
        {ServerTexts::StartChecklist(),
         {"\nPlease check the following:\n\n",
          "\t4. Your regional settings on all the PC's in your network are the same\n",
          "\t7. Vantrel is running on all your clients\n\nRecommendations:\n\n\t1. Your firewall may need "
          "reconfiguration\n"},
         {"administrator"}},
        {ServerTexts::HelpChecklist(),
         {"\t2. This computer has an IP address in the local range\n",
          "\t3. You are administrator on both PC's and have write permission on the shares\n",
          "\t7. Your firewall may need reconfiguration\n"},
         {"Recommendations:", "Vantrel"}},
    };
    for (const auto& t : texts) {
        EXPECT_TRUE(t.text.startsWith("\nPlease check the following:\n\n\t1. There is a network card"));
        EXPECT_TRUE(t.text.endsWith("reconfiguration\n"));
        for (const QString& s : t.has)
            EXPECT_TRUE(t.text.contains(s)) << s.toStdString();
        for (const QString& s : t.hasNot)
            EXPECT_FALSE(t.text.contains(s)) << s.toStdString();
    }
}

TEST_F(ShellFilesTest, TipWindowHasItsCaptionLightYellowTextAndShowTipChoice)
{
    FrmTip tip(nullptr);
    EXPECT_EQ(tip.windowTitle(), "Kordex Checklist");
    auto* text = tip.findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->palette().color(QPalette::Base), QColor(255, 255, 192));

    const struct {
        bool enabled;
        bool ticked;
        int before;
        int after;
    } cases[] = {{true, true, 1, 0}, {true, false, 0, 1}, {false, true, 1, 1}, {false, false, 0, 0}};
    for (const auto& c : cases) {
        FrmTip t(nullptr, "Something went wrong with the network...", c.enabled);
        t.findChild<QCheckBox*>()->setChecked(c.ticked);
        EXPECT_EQ(t.ShowTipAfter(c.before), c.after) << c.enabled << c.ticked << c.before;
    }
}

TEST_F(ShellFilesTest, SaveAsTemplateCopiesTheCockpitOrRefusesTheName)
{
    home.Write("Templates/Old/Flaps.cfg", "1\r\n");
    using CockpitFolders::SaveResult;
    const struct {
        const char* cockpit;
        const char* name;
        SaveResult result;
    } cases[] = {
        {"B737", " Jet ", SaveResult::Saved},     {"B737", "Jet", SaveResult::NameTaken},
        {"B737", "old", SaveResult::NameTaken},   {"B737", "", SaveResult::NameTaken},
        {"B737", "a/b", SaveResult::BadName},     {"B747", "Jumbo", SaveResult::NoCockpit},
        {"../B737", "Up", SaveResult::NoCockpit},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CockpitFolders::SaveAsTemplate(home.Path(), c.cockpit, c.name), c.result) << c.cockpit << c.name;
    EXPECT_EQ(home.Read("Templates/Jet/Flaps.cfg"), "1,5,15\r\nsecond line\r\n");
    EXPECT_EQ(home.Read("Templates/Jet/sound/rumble.wav"), "RIFF");
    EXPECT_EQ(home.Read("Templates/Jet/stick/stick0.cfg"), "0");
    EXPECT_EQ(home.Read("Templates/Old/Flaps.cfg"), "1\r\n");

    // The menu item opens the window without blocking; OK on a taken name says so.
    home.Write("Kordex.ini", "[Kordex]\r\nCockpit=B737\r\n");
    Window()->Init();
    QAction* item = nullptr;
    for (QAction* a : w->menuBar()->actions().first()->menu()->actions())
        if (a->text() == "&Save as Template")
            item = a;
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* save = w->findChild<frmSave*>();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->windowTitle(), "Name of template to save to:");
    EXPECT_EQ(save->Text1->text(), "Template1");
    EXPECT_TRUE(save->isVisible());
    save->Text1->setText("Jet");
    save->cmdOK_Click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Template name already exists, please try another");
    save->Text1->setText("Jet2");
    save->cmdOK_Click();
    EXPECT_TRUE(QFileInfo(home.File("Templates/Jet2/sound.cfg")).isFile());
}

TEST_F(ShellFilesTest, StatusTextsOfBothPanelsGoToTheLog)
{
    const struct {
        int panel;
        QString text;
        bool logged;
    } cases[] = {
        {1, "Init IPC", true}, {2, "Waiting for Flight Simulator...", true}, {2, "   ", false}, {1, "", false}};
    for (const auto& c : cases) {
        const size_t before = LogLines().size();
        window.SetStatusText(c.panel, c.text);
        const std::vector<QString> log = LogLines();
        EXPECT_EQ(log.size(), before + (c.logged ? 1 : 0)) << c.text.toStdString();
        if (c.logged) {
            EXPECT_EQ(log.back(), c.text);
        }
    }
    // Texts from clients are shown, never logged.
    const size_t before = LogLines().size();
    window.ShowStatusText(2, "from a client");
    EXPECT_EQ(LogLines().size(), before);
}

}  // namespace
