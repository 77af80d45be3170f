#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHostInfo>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include "ClientFolder.h"
#include "CommandItems.h"
#include "client/fms/clsFMS.h"
#include "client/panel/frmPanel.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/frmMainClient.h"
#include "client/shell/modClient.h"
#include "client/shell/modPing.h"
#include "client/state/ClientGlobals.h"
#include "common/fmsfiles/ExecFile.h"
#include "common/ini/clsIniRw.h"
#include "common/keys/KeyTable.h"
#include "common/locale/modLocale.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/app/ProgramEnd.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/icmp/IcmpEcho.h"
#include "platform/shares/Shares.h"

using namespace Commands;

namespace {

TEST(PanelTick, IntervalFromProcessorSpeed)
{
    const struct {
        int mhz;
        int ms;
    } cases[] = {{2400, 100}, {2000, 100}, {466, 100}, {464, 100}, {400, 116},
                 {333, 140},  {200, 233},  {140, 333}, {100, 333}, {0, 333}};
    for (const auto& c : cases)
        EXPECT_EQ(PanelTickIntervalFor(c.mhz), c.ms) << c.mhz << " MHz";
}

TEST(PanelGeometry, FarOffScreenComesBack)
{
    PanelGeometry g{20000, 9000, -300000, -250000};
    g.Correct();
    EXPECT_EQ(g.Left, 0);
    EXPECT_EQ(g.Width, 15360);
    EXPECT_EQ(g.Height, 11520);
    EXPECT_EQ(g.Top, 0);
    PanelGeometry kept{20000, 9000, 100, -1000};
    kept.Correct();
    EXPECT_EQ(kept.Width, 20000);
    EXPECT_EQ(kept.Left, -1000);
}

TEST_F(ClientFolder, StartOpensMainWindowAndLogsTheSteps)
{
    home.Write("FMS/db/temp.mdb", "old plan");
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Globals().MainWindowLoaded);
    EXPECT_EQ(w->windowTitle(), "Vantrel 7.1");
    EXPECT_EQ(home.Read("FMS/db/temp.mdb"), "empty database");
    const QStringList log = LogLines();
    ASSERT_FALSE(log.isEmpty());
    ASSERT_GE(log.size(), 2);
    EXPECT_TRUE(log.first().startsWith("Vantrel 7.1 starting in "));
    EXPECT_EQ(log.at(1), "SetZentavoSeparators");  // the checks before it went to the deleted log
    EXPECT_TRUE(log.contains("Initialise"));
    EXPECT_TRUE(log.contains("Ping host: 127.0.0.2"));
    EXPECT_TRUE(log.contains("Ready init"));
    EXPECT_TRUE(log.contains("127.0.0.2 found at 127.0.0.2"));
    // The sample folder has no navigation database before an AIRAC update:
    // the FMS's set-up says so last.
    EXPECT_EQ(w->StatusText(2), home.File("FMS/db/zentavo.mdb") + " not found");
    EXPECT_EQ(Globals().CockpitName, "Default");
    EXPECT_EQ(Globals().CockpitDir, home.File("Cockpits/Default/"));
    // The reply's prefix carries the last figure of the client's port (the
    // port is whichever one the fixture found free).
    EXPECT_EQ(Globals().OutgoingCommandText, "p" + QString::number(Globals().ClientPort % 10));
    EXPECT_EQ(QString::number(Globals().ClientPort), Key("Port"));
    EXPECT_EQ(w->ResolX(), 1024);
    EXPECT_EQ(Globals().EngineCount, 2);
    EXPECT_EQ(w->PanelName(), "Main panel");
    EXPECT_EQ(w->cboDir->currentText(), "Default");
    EXPECT_TRUE(dialogs->messages.empty()) << (dialogs->messages.empty() ? "" : qPrintable(dialogs->messages[0].text));
}

TEST_F(ClientFolder, MissingKeyTableEndsWithFileError)
{
    QFile::remove(home.File("txt/keyconfig.txt"));
    EXPECT_THROW(Start(), ProgramEnded);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "File error");
    EXPECT_EQ(dialogs->messages[0].text, home.File("txt/keyconfig.txt") + " not found");
    EXPECT_EQ(frmMainClient::Instance(), nullptr);
}

// Started in an empty folder, the client says it is no program folder and
// how to get one, not the first of its missing files.
TEST_F(ClientFolder, AnEmptyFolderIsNoProgramFolderAndTheBoxSaysHowToMakeOne)
{
    TempFolder empty;
    ProgramPaths::SetProgramFolder(empty.Path());
    Log::SetPath(empty.File("txt/log.txt"));
    EXPECT_THROW(Start(), ProgramEnded);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(
        dialogs->messages[0].text.startsWith(QDir(empty.Path()).absolutePath() + " is not a Vantrel program folder"))
        << dialogs->messages[0].text.toStdString();
    EXPECT_TRUE(dialogs->messages[0].text.contains("--home"));
    EXPECT_TRUE(dialogs->messages[0].text.contains("data/Vantrel"));
    EXPECT_EQ(frmMainClient::Instance(), nullptr);
}

// The first start of a fresh folder notes "Share Vantrel created" in the log
// and asks nothing: the main window comes up and the first call to the server
// already names the master, this PC.
TEST_F(ClientFolder, TheFirstStartNotesItsShareInTheLogAndAsksNothing)
{
    QUdpSocket server;
    const quint16 port = FreeClientPort();
    ASSERT_TRUE(server.bind(QHostAddress("127.0.0.2"), port));
    SetKey("Port", QString::number(port));
    SetKey("HostName", "127.0.0.2");
    SetKey("FMC", "");
    RegionalGuard guard('.', ',');
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    for (const MessageRequest& box : dialogs->messages)
        ADD_FAILURE() << "box shown: " << box.text.toStdString();
    EXPECT_TRUE(LogLines().contains("Share Vantrel created")) << LogLines().join('\n').toStdString();
    w->tmrConn_Timer();
    ASSERT_TRUE(WaitFor([&] { return server.hasPendingDatagrams(); }, 30000));
    EXPECT_EQ(QString::fromLatin1(server.receiveDatagram().data()),
              "Connection on IP 127.0.0.1 100 " + QHostInfo::localHostName().toUpper());
}

// After one run the settings name this PC itself as the master. A start with
// a new or emptied share root publishes the share again, whatever the letter
// case, so the server and this PC find the FMS folder.
TEST_F(ClientFolder, APcThatIsItsOwnMasterPublishesItsShareAtEveryStart)
{
    for (const QString& fmc : {QHostInfo::localHostName().toUpper(), QHostInfo::localHostName().toLower()}) {
        TempFolder root;
        Shares::SetShareRoot(root.File("net"));
        SetKey("FMC", fmc);
        frmMainClient* w = Start();
        ASSERT_NE(w, nullptr);
        for (const MessageRequest& box : dialogs->messages)
            EXPECT_FALSE(box.text.startsWith("FMC machine")) << box.text.toStdString();
        EXPECT_TRUE(w->Panel()->HasMaster());
        EXPECT_TRUE(w->Panel()->IsMaster());
        EXPECT_TRUE(QFileInfo(root.File("net/" + QHostInfo::localHostName() + "/Vantrel/FMS")).isDir())
            << fmc.toStdString();
        delete w->Panel();
        delete w;
        dialogs->messages.clear();
    }
}

// This PC as its own master whose share cannot be made: the box names the
// cause, never "Machine is off", and a folder of another found where the
// share link goes is not taken for this PC's FMS folder.
TEST_F(ClientFolder, AShareThatCannotBeMadeIsToldByItsCause)
{
    const struct {
        const char* what;
        const char* cause;
    } cases[] = {{"a share root that cannot hold folders", "cannot create "},
                 {"a real folder where the share link goes", " exists and is not a share link"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder root;
        const QString host = QHostInfo::localHostName();
        if (QString(c.what).startsWith("a share root")) {
            root.Write("net", "a file, not a folder");
        } else {
            ASSERT_TRUE(QDir().mkpath(root.File("net/" + host + "/Vantrel/FMS")));
        }
        Shares::SetShareRoot(root.File("net"));
        SetKey("FMC", "");
        frmMainClient* w = Start();
        ASSERT_NE(w, nullptr);
        QStringList boxes;
        for (const MessageRequest& box : dialogs->messages)
            boxes << box.text;
        // The box of the cause first; the CDU's own box on a missing master follows.
        ASSERT_GE(boxes.size(), 1);
        EXPECT_FALSE(boxes.join('\n').contains("Machine is off")) << boxes.join("\n---\n").toStdString();
        const QString text = boxes[0];
        EXPECT_TRUE(text.startsWith("The share Vantrel of this PC could not be made: ")) << text.toStdString();
        EXPECT_TRUE(text.contains(c.cause)) << text.toStdString();
        EXPECT_FALSE(LogLines().contains("Share Vantrel created"));
        EXPECT_FALSE(w->Panel()->HasMaster());
        delete w->Panel();
        delete w;
        dialogs->messages.clear();
    }
}

// An empty IP setting is the PC's address found at every start: saved
// empty, so a start on a new lease finds the new address. An address typed
// in the box is kept.
TEST_F(ClientFolder, AnAddressFoundAtStartIsNotSavedAndATypedOneIs)
{
    SetKey("IP", "");
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->txtIP->text().isEmpty());
    w->SaveCfg();
    EXPECT_EQ(Key("Ip"), "");
    const QString typed = w->txtIP->text() == "127.0.0.1" ? "127.0.0.2" : "127.0.0.1";
    w->txtIP->setText(typed);
    w->txtIP_LostFocus();
    w->SaveCfg();
    EXPECT_EQ(Key("Ip"), typed);
    delete w->Panel();
    delete w;
}

// The master's folder shared read only (as the Samba share of the set-up
// is, mounted -o ro): a PC that follows it starts, reads it, and writes
// nothing there.
TEST_F(ClientFolder, AFollowerStartsOnAMastersShareThatIsReadOnly)
{
    SmallDisk share(1024);
    ASSERT_TRUE(share.Mounted());
    ASSERT_TRUE(QDir().mkpath(share.Path() + "/FMS/plan"));
    share.ReadOnly(true);
    TempFolder root;
    ASSERT_TRUE(QDir().mkpath(root.File("net/FMSPC")));
    ASSERT_TRUE(QFile::link(share.Path(), root.File("net/FMSPC/Vantrel")));
    Shares::SetShareRoot(root.File("net"));
    SetKey("FMC", "FMSPC");
    frmMainClient* w = nullptr;
    ASSERT_NO_THROW(w = Start());
    ASSERT_NE(w, nullptr);
    for (const MessageRequest& box : dialogs->messages)
        EXPECT_FALSE(box.text.startsWith("Couldn't") || box.text.startsWith("FMC machine")) << box.text.toStdString();
    EXPECT_TRUE(w->Panel()->HasMaster());
    EXPECT_FALSE(w->Panel()->IsMaster());
    EXPECT_EQ(QDir(share.Path() + "/FMS").entryList(QDir::Files), QStringList{});
    EXPECT_TRUE(home.Read("txt/log.txt").contains("takes no file from this PC"));
    delete w->Panel();
    delete w;
}

TEST_F(ClientFolder, FolderAccessFailureNamesTheFolder)
{
    const QString missing = home.File("no/such/folder");
    EXPECT_THROW(modClient::TestFolderAccess(missing, true), ProgramEnded);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Couldn't  write to " + missing + "\nCheck your file permissions");

    EXPECT_THROW(modClient::TestFolderAccess(home.File("txt/none.txt"), false), ProgramEnded);
    EXPECT_EQ(dialogs->messages[1].text, "Couldn't  read from " + home.File("txt/") + "\nCheck your file permissions");

    modClient::TestFolderAccess(home.Path(), true);
    EXPECT_FALSE(home.Exists("test.txt"));
}

// A full disk at start is told as what it is, not as a matter of permissions.
TEST_F(ClientFolder, AFullDiskAtStartIsToldAsFull)
{
    SmallDisk disk;
    ASSERT_TRUE(disk.Mounted());
    disk.Fill();
    EXPECT_THROW(modClient::TestFolderAccess(disk.Path(), true), ProgramEnded);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Couldn't  write to " + disk.Path() + "\nNo space left on device");
    EXPECT_TRUE(QDir(disk.Path()).entryList(QDir::Files).isEmpty()) << "no test file left";
}

// PCs that start together test the master's folder at once: each tests with
// a file of its own name and leaves every other PC's file alone.
TEST_F(ClientFolder, FolderAccessTestLeavesOtherPcsFilesAlone)
{
    home.Write("FMS/test.txt", "\"other\"\r\n");
    const QString own = modClient::AccessTestFileName();
    EXPECT_TRUE(own.contains(QHostInfo::localHostName().toUpper())) << own.toStdString();
    EXPECT_NE(own, "test.txt");
    home.Write("FMS/" + own.toUpper().replace(QHostInfo::localHostName().toUpper(), "OTHERPC"), "\"other\"\r\n");
    const QStringList before = QDir(home.File("FMS")).entryList(QDir::Files);
    modClient::TestFolderAccess(home.File("FMS"), true);
    EXPECT_EQ(QDir(home.File("FMS")).entryList(QDir::Files), before);
    EXPECT_EQ(home.Read("FMS/test.txt"), "\"other\"\r\n");
    EXPECT_TRUE(dialogs->messages.empty());
}

// The master starts with no route: the plan its last run left is no longer
// its own. It is set aside, every other cockpit is told to read the empty
// plan and the server to load it; a later set-up of the same run (a reload)
// leaves the crew's new plan alone.
TEST_F(ClientFolder, TheMastersStartClearsTheLastRunsPlanForEveryone)
{
    std::vector<RouteRecord> legs(4);
    legs[1].SetIdent("BRAVO");
    legs[2].SetIdent("CHARL");
    QString error;
    ASSERT_TRUE(ExecFile::WritePair(home.File("FMS/EXEC"), legs, home.File("FMS/PROF"), legs, error))
        << error.toStdString();
    const QByteArray old = home.Read("FMS/EXEC");
    home.Write("FMS/ND_COPILOT", " 0 \r\n");
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Panel()->IsMaster());
    std::vector<RouteRecord> now;
    ExecFile::Error parseError;
    ASSERT_TRUE(ExecFile::Parse(home.Read("FMS/EXEC"), now, parseError)) << parseError.Text().toStdString();
    EXPECT_EQ(now.size(), 1u);  // the empty plan
    ASSERT_TRUE(ExecFile::Parse(home.Read("FMS/PROF"), now, parseError));
    EXPECT_EQ(now.size(), 1u);
    EXPECT_EQ(home.Read("FMS/EXEC.last"), old);
    EXPECT_EQ(home.Read("FMS/ND_COPILOT").trimmed(), "1");
    EXPECT_EQ(LogLines().filter("No executed route on this FMS master: the last run's (3 legs) is cleared").size(), 1);
    EXPECT_TRUE(Globals().PendingPanelCommand.TakeReply().contains(Item::Push(ButtonCode::FmsExecute)));
    // The crew reads it on the CDU, through a new panel, until CLR.
    const auto scratchpad = [w] {
        UserTridomo* cdu = w->Panel()->Gauge3D("CDU");
        if (!cdu)
            return QString("(no CDU)");
        cdu->SetCaptionID(2);
        return cdu->Caption();
    };
    EXPECT_EQ(scratchpad(), "ROUTE CLEARED");
    w->Fms().SetIsInitialised(false);
    w->ReloadPanel();
    EXPECT_EQ(scratchpad(), "ROUTE CLEARED");
    w->Fms().TypeSpecificCduCommands(129);  // CLR
    EXPECT_EQ(scratchpad(), "");
    w->Fms().SetIsInitialised(false);
    w->ReloadPanel();
    EXPECT_EQ(scratchpad(), "");

    // A reload of the same run keeps what the crew executed since.
    ASSERT_TRUE(ExecFile::WritePair(home.File("FMS/EXEC"), legs, home.File("FMS/PROF"), legs, error));
    const QByteArray crews = home.Read("FMS/EXEC");
    w->ReLoadAcft();
    EXPECT_EQ(home.Read("FMS/EXEC"), crews);
    EXPECT_EQ(LogLines().filter("No executed route on this FMS master").size(), 1);
}

TEST_F(ClientFolder, AMasterWithoutALastPlanWritesNone)
{
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(home.Exists("FMS/EXEC"));
    EXPECT_FALSE(home.Exists("FMS/EXEC.last"));
    EXPECT_TRUE(LogLines().filter("No executed route").isEmpty());
}

TEST_F(ClientFolder, EmptyAndMissingKeysTakeTheirDefaults)
{
    SetKey("Cockpit", "");
    SetKey("Panel", "");
    SetKey("IP", "");
    SetKey("TalkToFS", "fast");
    clsIniRw().DeleteKey("Vantrel", "JoySticks", home.File("Vantrel.ini"));
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Globals().CockpitName, "Default");
    EXPECT_EQ(Globals().PanelFileName, "panel1");
    EXPECT_EQ(Globals().GaugesFolder, "gauges1");
    EXPECT_FALSE(w->txtIP->text().isEmpty());
    EXPECT_EQ(Globals().TalkToFsInterval, 100);
    EXPECT_EQ(w->txtSticks->text(), "1");
    EXPECT_EQ(w->cboStick->count(), 1);
    const QStringList log = LogLines();
    EXPECT_TRUE(log.contains("Vantrel.ini: TalkToFS is missing or not a valid number, using 100"));
    EXPECT_TRUE(log.contains("Vantrel.ini: JoySticks is missing or not a valid number, using 1"));
}

TEST_F(ClientFolder, UnknownCockpitTakesTheFirstCockpitFolder)
{
    home.Write("Cockpits/Airliner/gauges1/.keep", "");
    home.Write("Cockpits/Airliner/panel1.ini", "[General]\r\nName=Airliner\r\n");
    SetKey("Cockpit", "Gone");
    Start();
    EXPECT_EQ(Globals().CockpitName, "Airliner");
}

TEST_F(ClientFolder, CockpitNamedInOtherLetterCaseIsFound)
{
    SetKey("Cockpit", "DEFAULT");
    Start();
    EXPECT_EQ(Globals().CockpitDir, home.File("Cockpits/Default/"));
}

TEST_F(ClientFolder, HostThatDoesNotResolveSetsTheTipOnce)
{
    SetKey("HostName", "");
    frmMainClient* w = Start();
    EXPECT_TRUE(Globals().HostTipPending);
    EXPECT_FALSE(w->tmrConn->isActive());
    for (int i = 0; i < 2; ++i) {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activate);
        QApplication::processEvents();
    }
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Please enter name of FS PC in the host box...");
    EXPECT_EQ(dialogs->modalWindows.size(), 1u);
    EXPECT_EQ(w->StatusText(2), "Please enter name (or IP) of FS PC in the host box...");
}

// A PC where the client may not send ICMP: the host check goes by the name
// alone, a note for the log; the status bar shows none of it.
TEST_F(ClientFolder, NoIcmpRightsIsALogNoteNotAStatusText)
{
    echo->status = IcmpNotPermitted;
    SetKey("HostName", "127.0.0.2");
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(modPing::EchoStatusAnswered(IcmpNotPermitted));
    for (int panel : {1, 2})
        EXPECT_FALSE(w->StatusText(panel).contains("ICMP")) << w->StatusText(panel).toStdString();
    EXPECT_LE(LogLines().filter("may not send ICMP").size(), 1);
}

// A second client on one PC finds its port held by the first: it is told
// so, not that its address is wrong.
TEST_F(ClientFolder, ASecondClientIsToldThatAnotherHoldsItsPort)
{
    QUdpSocket first;
    ASSERT_TRUE(first.bind(QHostAddress("127.0.0.1"), FreeClientPort()));
    SetKey("Port", QString::number(first.localPort()));
    SetKey("HostName", "127.0.0.2");
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Another Vantrel is running on this PC: UDP port " +
                                             QString::number(first.localPort()) +
                                             " on 127.0.0.1 is taken.\r\nEnd it first, or give this one another "
                                             "Port in Vantrel.ini");
}

TEST_F(ClientFolder, SaveWritesBackWhatTheBoxesHold)
{
    SetKey("PanelLeft", "-250000");
    SetKey("PanelWidth", "99999");
    SetKey("NoBorder", "2");
    frmMainClient* w = Start();
    w->txtCPU->setText("fast");
    w->txtName->setText("Captain");
    w->SaveCfg();
    EXPECT_EQ(Key("ProcSpeed"), "99");
    EXPECT_EQ(Key("Name"), "Captain");
    EXPECT_EQ(Key("PanelLeft"), "0");
    EXPECT_EQ(Key("PanelWidth"), "15360");
    EXPECT_EQ(Key("NoBorder"), "2");
    EXPECT_FALSE(w->mnuNoBorder->isChecked());
    EXPECT_EQ(Key("Joysticks"), "1");  // the key written as "Joysticks" is the same key
    EXPECT_EQ(Key("MCP_COM"), "");     // no port stays no port
}

// The master setting is saved as it was read: empty stays empty on the
// master (its box shows its own name), a named master stays named, and only
// a master the user names in the box replaces it.
TEST_F(ClientFolder, TheMasterSettingIsSavedAsReadUnlessTheUserNamesAnother)
{
    const QString self = QHostInfo::localHostName().toUpper();
    struct Case {
        const char* what;
        QString setting;
        QString typed;  // null: the box is left alone
        QString saved;
    } cases[] = {
        {"empty, box left alone", "", QString(), ""},
        {"empty, the box left on this PC's own name", "", self, ""},
        {"a named master", "PC7", QString(), "PC7"},
        {"empty, the user names a master", "", "pc7", "PC7"},
        {"a named master, the user empties the box", "PC7", "", ""},
    };
    for (const Case& c : cases) {
        SetKey("FMC", c.setting);
        frmMainClient* w = Start();
        ASSERT_NE(w, nullptr) << c.what;
        if (c.setting.isEmpty()) {
            EXPECT_EQ(w->txtFMS->text(), self) << c.what;
        }
        if (!c.typed.isNull()) {
            w->txtFMS->setText(c.typed);
            w->txtFMS_LostFocus();
        }
        w->SaveCfg();
        EXPECT_EQ(Key("FMC"), c.saved) << c.what;
        delete w->Panel();
        delete w;
        dialogs->messages.clear();
    }
}

TEST_F(ClientFolder, McpDriverWithoutPortSaysSo)
{
    SetKey("MCP_Driver", "pelorin");
    frmMainClient* w = Start();
    EXPECT_TRUE(w->mnuPelorin->isChecked() == false);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "No com port. Is your MCP plugged in? \nIs port value in Vantrel.ini right?");

    // The reload saves first: the port stays empty, and the box comes again.
    w->ReLoadAcft();
    EXPECT_EQ(Key("MCP_COM"), "");
    EXPECT_EQ(dialogs->messages.size(), 2u);
}

TEST_F(ClientFolder, McpDriverWithPortIsTicked)
{
    SetKey("MCP_Driver", "Pelorin");
    SetKey("MCP_COM", "3");
    frmMainClient* w = Start();
    EXPECT_TRUE(w->mnuPelorin->isChecked());
    EXPECT_EQ(Globals().McpComPort, 3);
    EXPECT_TRUE(dialogs->messages.empty());
    w->SaveCfg();
    EXPECT_EQ(Key("MCP_COM"), "3");
}

TEST_F(ClientFolder, ExitSavesFlapsSettingsAndRemovesTheExchangeDatabase)
{
    home.Write("Cockpits/Default/Flaps.cfg", "0,1,5\r\nkept line\r\n");
    RegionalGuard comma(',', ' ');
    frmMainClient* w = Start();
    EXPECT_EQ(Regional::Current().Thousands, '.');  // made to differ from the decimal comma
    w->txtflaps->setText("  0,1,2,5,10,15,25,30,40 ");
    w->txtName->setText("Left seat");
    EXPECT_THROW(w->cmdExit_Click(), ProgramEnded);
    EXPECT_EQ(home.Read("Cockpits/Default/Flaps.cfg"), "0,1,2,5,10,15,25,30,40\r\nkept line\r\n");
    EXPECT_EQ(Key("Name"), "Left seat");
    EXPECT_FALSE(home.Exists("FMS/db/temp.mdb"));
    EXPECT_EQ(Regional::Current().Thousands, ' ');
    EXPECT_EQ(LogLines().last(), "Quit");
}

TEST_F(ClientFolder, CloseBoxEndsTheShortWay)
{
    RegionalGuard comma(',', ' ');
    frmMainClient* w = Start();
    w->txtName->setText("Right seat");
    EXPECT_THROW(w->QuitDirectly(), ProgramEnded);
    EXPECT_EQ(Key("Name"), "Right seat");
    EXPECT_TRUE(home.Exists("FMS/db/temp.mdb"));
    EXPECT_EQ(Regional::Current().Thousands, '.');  // left for the user, as the short end does
    EXPECT_EQ(home.Read("Cockpits/Default/Flaps.cfg"), "0,1,5,15,20,25,30,40\r\n");
}

TEST_F(ClientFolder, FileExitAnsweredNoChangesNothing)
{
    frmMainClient* w = Start();
    dialogs->messageAnswers.push_back(MsgResult::No);
    QAction* exitAction = nullptr;
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == "&Exit")
            exitAction = a;
    ASSERT_NE(exitAction, nullptr);
    exitAction->trigger();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "Exit program");
    EXPECT_TRUE(w->isVisible());
}

}  // namespace

namespace {

TEST(SettingNumber, KeptWithinTheSettingsRange)
{
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {{"200", 200},
                 {"", 0},
                 {"fast", 0},
                 {"2147483647", INT32_MAX},
                 {"99999999999", INT32_MAX},
                 {"1e300", INT32_MAX},
                 {"-99999999999", INT32_MIN},
                 {"12.7", 12}};
    for (const auto& c : cases)
        EXPECT_EQ(SettingNumber(c.text), c.value) << c.text;
}

TEST_F(ClientFolder, PollingBeyondTheSettingsRange)
{
    const struct {
        const char* stored;
        const char* box;
        bool fallback;
    } cases[] = {{"250", "250", false}, {"", "0", false}, {"99999999999", "200", true}, {"-5", "200", true}};
    for (const auto& c : cases) {
        SetKey("Polling", c.stored);
        frmMainClient* w = Start();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->txtPoll->text(), c.box) << c.stored;
        EXPECT_EQ(LogLines().contains("Vantrel.ini: Polling is missing or not a valid number, using 200"), c.fallback)
            << c.stored;
        // A box holding more than the settings can is saved at their limit.
        w->txtPoll->setText("99999999999");
        w->SaveCfg();
        EXPECT_EQ(Key("Polling"), "2147483647") << c.stored;
        delete w->Panel();
        delete w;
    }
}

TEST_F(ClientFolder, CockpitThatIsNoFolderNameFallsBackToTheFirstCockpit)
{
    home.Write("Cockpits/Airliner/gauges1/.keep", "");
    home.Write("Cockpits/Airliner/panel1.ini", "[General]\r\nName=Airliner\r\n");
    // Folders outside Cockpits that a path-like name would reach.
    home.Write("outside/gauges1/.keep", "");
    home.Write("outside/Flaps.cfg", "10,20\r\n");
    const QString homeName = QFileInfo(home.Path()).fileName();
    const QString names[] = {"Gone", "../outside", "../../" + homeName + "/outside", "Airliner/../../outside", ".."};
    for (const QString& name : names) {
        SetKey("Cockpit", name);
        frmMainClient* w = Start();
        ASSERT_NE(w, nullptr) << name.toStdString();
        EXPECT_EQ(Globals().CockpitName, "Airliner") << name.toStdString();
        EXPECT_EQ(Globals().CockpitDir, home.File("Cockpits/Airliner/")) << name.toStdString();
        EXPECT_EQ(w->cboDir->currentText(), "Airliner") << name.toStdString();
        w->SaveCfg();
        EXPECT_EQ(Key("Cockpit"), "Airliner") << name.toStdString();
        delete w->Panel();
        delete w;
    }
    EXPECT_FALSE(home.Exists("outside/gauges1/FlapInd.ini"));
    EXPECT_EQ(home.Read("outside/Flaps.cfg"), "10,20\r\n");
}

}  // namespace

namespace {

TEST(SettingsWriter, OneStoreGivesWhatTheKeyByKeyWriterGives)
{
    TempFolder home;
    const QByteArray start = "; settings\r\n[Vantrel]\r\nName=Old\r\nPort=9000\r\n[Other]\r\nKept=1\r\n";
    const struct {
        QChar decimal, thousands;
    } regions[] = {{'.', ','}, {',', '.'}};
    const std::pair<QString, Variant> keys[] = {
        {"Name", Variant::FromText("Captain")},    {"Port", Variant::FromLong(2003)},
        {"PanelOn", Variant::FromInteger(1)},      {"TicDelta", Variant::FromSingle(12.5f)},
        {"Ip", Variant::FromText("127.0.0.1")},    {"Ratio", Variant::FromText("1,5")},
        {"MCP_COM", Variant::FromText(QString())}, {"New", Variant::FromText("added at the end")},
    };
    for (const auto& region : regions) {
        RegionalGuard guard(region.decimal, region.thousands);
        home.Write("byKey.ini", start);
        home.Write("whole.ini", start);
        SettingsWriter writer(home.File("whole.ini"));
        for (const auto& [key, value] : keys) {
            clsIniRw().WriteKey("Vantrel", key, value, home.File("byKey.ini"));
            writer.Set(key, value);
        }
        ASSERT_TRUE(writer.Store());
        EXPECT_TRUE(writer.Refused().isEmpty());
        EXPECT_EQ(home.Read("whole.ini"), home.Read("byKey.ini")) << QString(region.decimal).toStdString();
    }
    // A value the format cannot hold is named and leaves its key as it was.
    SettingsWriter writer(home.File("whole.ini"));
    writer.Set("Name", Variant::FromText("two\nlines"));
    writer.Set("Port", Variant::FromLong(2004));
    ASSERT_TRUE(writer.Store());
    EXPECT_EQ(writer.Refused(), QStringList{"Name"});
    EXPECT_EQ(clsIniRw().ReadKey("Vantrel", "Name", home.File("whole.ini")).ToText(), "Captain");
    EXPECT_EQ(clsIniRw().ReadKey("Vantrel", "Port", home.File("whole.ini")).ToText(), "2004");
}

}  // namespace
