#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUdpSocket>
#include "ServerWindowFixture.h"
#include "common/cockpits/CockpitTemplate.h"
#include "common/ini/clsIniRw.h"
#include "common/joysticks/StickSet.h"
#include "common/joysticks/windows/StickWindows.h"
#include "common/joysticks/windows/frmCStick.h"
#include "common/simwire/OffsetImage.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/joystick/FakeJoysticks.h"
#include "platform/shares/Shares.h"
#include "server/shell/CockpitFolders.h"
#include "server/shell/SoundEffects.h"
#include "server/shell/frmConnect.h"
#include "server/shell/frmMainClient.h"
#include "server/state/KeptTables.h"

namespace {

class ServerWindowTest : public ServerWindowFixture {
protected:
    void SetUp() override
    {
        ServerWindowFixture::SetUp();
        home.Write("Cockpits/B737/Flaps.cfg", "1,5,15\r\n");
        home.Write("Cockpits/C172/Flaps.cfg", "10,20,40\r\n");
    }
};

TEST_F(ServerWindowTest, MissingKeysTakeDefaultsAndSaySo)
{
    home.Write("Kordex.ini", "[Kordex]\r\nCockpit=B737\r\nClients=0\r\nIDSoundDevice=0\r\nSoundOn=True\r\n");
    Window()->Init();
    EXPECT_EQ(w->BasePort, 9000);
    EXPECT_EQ(w->ClientCount, 1);
    EXPECT_EQ(w->Connections().ClientCount(), 1);
    EXPECT_EQ(Sounds().IDSoundDevice, 1);
    EXPECT_EQ(w->CockpitDir, home.File("Cockpits/B737/"));
    EXPECT_EQ(Sounds().Settings.Rumble.Enabled, 1);
    const std::vector<QString> log = LogLines();
    EXPECT_TRUE(std::find(log.begin(), log.end(), "Kordex.ini: Port is missing or not valid, using 9000") != log.end());
    EXPECT_EQ(Cycle().StandbyValues[StandbySlot::Com1], 118.0f);
    EXPECT_EQ(Cycle().StandbyValues[StandbySlot::Adf], 200.0f);
    // The AIRAC share: \\<this PC>\Kordex\Data.
    EXPECT_TRUE(QFileInfo(ProgramPaths::ToLocalPath("\\\\" + QHostInfo::localHostName() + "\\Kordex\\Data")).isDir());

    w->SaveCFG();
    const clsIniRw rw;
    EXPECT_EQ(rw.ReadKey("Kordex", "Port", home.File("Kordex.ini")).ToText(), "9000");
    EXPECT_EQ(rw.ReadKey("Kordex", "SoundOn", home.File("Kordex.ini")).ToText(), "True");
}

// A number beyond its range is told with the range, the nearest allowed
// value is used, and saving leaves the file as the user wrote it.
TEST_F(ServerWindowTest, OutOfRangeNumbersAreToldAndTheNearestAllowedIsUsed)
{
    const struct {
        const char* key;
        const char* written;
        int used;
        const char* told;
    } cases[] = {
        {"Clients", "100", 64, "Kordex.ini: Clients=100 is out of range 0..64, using 64"},
        {"Clients", "-3", 1, "Kordex.ini: Clients=-3 is out of range 0..64, using 0"},
        {"Joysticks", "9", 8, "Kordex.ini: Joysticks=9 is out of range 1..8, using 8"},
        {"Port", "40000", 32766, "Kordex.ini: Port=40000 is out of range 1..32766, using 32766"},
    };
    for (const auto& c : cases) {
        home.Write("Kordex.ini", QByteArray("[Kordex]\r\nCockpit=B737\r\n") + c.key + "=" + c.written + "\r\n");
        QFile::remove(home.File("log.txt"));
        dialogs->messages.clear();
        Window()->Init();
        const int used = QString(c.key) == "Clients" ? w->ClientCount
                         : QString(c.key) == "Port"  ? w->BasePort
                                                     : w->txtSticks->text().toInt();
        EXPECT_EQ(used, c.used) << c.key << "=" << c.written;
        const std::vector<QString> log = LogLines();
        EXPECT_TRUE(std::find(log.begin(), log.end(), QString(c.told)) != log.end()) << c.told;
        EXPECT_EQ(w->StatusText(2), QString(c.told)) << c.told;
        // The window says it too: the status line is soon overwritten.
        ASSERT_EQ(dialogs->messages.size(), 1u) << c.told;
        EXPECT_EQ(dialogs->messages[0].text, QString(c.told));
        w->SaveCFG();
        EXPECT_EQ(clsIniRw().ReadKey("Kordex", c.key, home.File("Kordex.ini")).ToText(), c.written) << c.key;
    }
}

TEST_F(ServerWindowTest, CockpitWithoutSoundSettingsRunsWithoutSounds)
{
    home.Write("Kordex.ini", "[Kordex]\r\nCockpit=c172\r\nSoundOn=True\r\n");
    Window()->Init();
    EXPECT_EQ(w->CockpitName, "C172");
    EXPECT_EQ(Sounds().Settings.Rumble.Enabled, 0);
    EXPECT_TRUE(w->StatusText(2).startsWith("Sound: "));
}

TEST_F(ServerWindowTest, EveryConnectionIsBoundOnAnExplicitAddress)
{
    const quint16 base = FreeServerPorts({QHostAddress("127.0.0.2")});
    home.Write("Kordex.ini",
               "[Kordex]\r\nCockpit=B737\r\nIp=127.0.0.2\r\nClients=3\r\nPort=" + QByteArray::number(base) + "\r\n");
    Window()->Init();
    w->SetSocks();
    ASSERT_EQ(w->Connections().ClientCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(w->Connections().connections[static_cast<size_t>(i)]->Bound()) << i;
        EXPECT_EQ(w->Connections().connections[static_cast<size_t>(i)]->LocalPort(), base + i);
    }
    EXPECT_FALSE(w->NetworkProblem);

    // Another program on the same address and port: the server says so.
    for (auto& c : w->Connections().connections)
        c->CloseSocket();
    QUdpSocket other;
    ASSERT_TRUE(other.bind(QHostAddress("127.0.0.2"), base + 1, QAbstractSocket::DontShareAddress));
    w->SetSocks();
    EXPECT_TRUE(w->NetworkProblem);
    ASSERT_FALSE(ServerTest::dialogs->messages.empty());
    EXPECT_EQ(ServerTest::dialogs->messages.back().text,
              "IP Address in use, maybe for Kordex or another Vantrel on this machine?");
}

TEST_F(ServerWindowTest, APcNameInTheIpBoxIsLookedUpWhileTheWindowGoesOn)
{
    // The resolver may wait on a name server for seconds: the window must not.
    struct Case {
        const char* name;
        bool bound;
    };
    const Case cases[] = {{"localhost", true}, {"no-such-pc.invalid", false}};
    const quint16 base = FreeServerPorts({QHostAddress("127.0.0.1"), QHostAddress::AnyIPv4});
    home.Write("Kordex.ini", "[Kordex]\r\nCockpit=B737\r\nClients=2\r\nPort=" + QByteArray::number(base) + "\r\n");
    Window()->Init();
    for (const Case& c : cases) {
        w->txtIP->setText(c.name);
        ServerTest::dialogs->messages.clear();
        w->SetSocks();
        EXPECT_TRUE(w->SocksPending()) << c.name;
        EXPECT_FALSE(w->Connections().connections.front()->Bound()) << c.name;
        QElapsedTimer waited;
        waited.start();
        while (w->SocksPending() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        ASSERT_FALSE(w->SocksPending()) << c.name << ": no answer from the resolver within a minute";
        for (const auto& connection : w->Connections().connections) {
            EXPECT_EQ(connection->Bound(), c.bound) << c.name;
            if (c.bound) {
                EXPECT_EQ(connection->LocalAddress(), QHostAddress("127.0.0.1")) << c.name;
            }
        }
        EXPECT_EQ(w->NetworkProblem, !c.bound) << c.name;
        EXPECT_EQ(ServerTest::dialogs->messages.empty(), c.bound) << c.name;
        for (auto& connection : w->Connections().connections)
            connection->CloseSocket();
    }
}

TEST_F(ServerWindowTest, FlapTableFromTheCockpitFile)
{
    home.Write("Kordex.ini", "[Kordex]\r\nCockpit=C172\r\n");
    Window()->Init();
    FSUIPC().XPlane(1);
    w->BuildFlapDetentTable();
    EXPECT_EQ(w->FlapDetentTable[0].FlapAngle, 4);
    EXPECT_EQ(w->FlapDetentTable[4].FlapAngle, 40);
    EXPECT_EQ(w->FlapDetentTable[1].LeverPosition, 5461);
    EXPECT_EQ(w->txtFlaps->text(), "10,20,40");
    EXPECT_TRUE(w->FlapBoxVisible());
}

TEST(CockpitFolders, NewCockpitFromTemplate)
{
    TempFolder home;
    home.Write("Cockpits/B737/Flaps.cfg", "1\r\n");
    home.Write("Templates/Jet/Flaps.cfg", "1,5,15\r\n");
    home.Write("Templates/Jet/sound.cfg", "20,0.2,100,20,0.2,100,50,50\r\n");
    home.Write("Templates/Jet/sound/bump.wav", "RIFF");
    home.Write("Templates/Jet/stick/stick0.cfg", "stick");
    home.Write("Templates/Jet/stick/deep/ignored.cfg", "x");
    using NewResult = CockpitTemplate::Result;
    const CockpitTemplate templates(home.Path(), CockpitTemplate::ServerParts());
    EXPECT_EQ(templates.Create("Jet", "b737"), NewResult::NameTaken);
    EXPECT_EQ(templates.Create("Jet", "  "), NewResult::NameTaken);
    EXPECT_EQ(templates.Create("Jet", "../x"), NewResult::BadName);
    EXPECT_EQ(templates.Create("..", "New"), NewResult::NoTemplate);
    EXPECT_EQ(templates.Create("Jet", " A320 "), NewResult::Created);
    for (const char* f : {"Flaps.cfg", "sound.cfg", "sound/bump.wav", "stick/stick0.cfg"})
        EXPECT_TRUE(home.Exists(QString("Cockpits/A320/") + f)) << f;
    EXPECT_FALSE(home.Exists("Cockpits/A320/stick/deep"));
}

TEST(CockpitFolders, ImportFromAnOlderInstallation)
{
    TempFolder home, old;
    home.Write("Cockpits/Mine/Flaps.cfg", "mine");
    home.Write("Cockpits/B737/Flaps.cfg", "new");
    old.Write("cockpits/B737/Flaps.cfg", "old");
    old.Write("cockpits/B737/sound/bump.wav", "RIFF");
    using CockpitFolders::ImportResult;
    EXPECT_EQ(CockpitFolders::ImportCockpits(home.Path(),
                                             home.Path().toUpper() == home.Path() ? home.Path() : home.Path() + "/."),
              ImportResult::PresentFolder);
    TempFolder empty;
    EXPECT_EQ(CockpitFolders::ImportCockpits(home.Path(), empty.Path()), ImportResult::NotAnInstallation);
    EXPECT_EQ(CockpitFolders::ImportCockpits(home.Path(), old.Path()), ImportResult::Imported);
    EXPECT_EQ(home.Read("Cockpits/B737/Flaps.cfg"), "old");
    EXPECT_TRUE(home.Exists("Cockpits/B737/sound/bump.wav"));
    EXPECT_EQ(home.Read("Cockpits/Mine/Flaps.cfg"), "mine");
    EXPECT_EQ(CockpitFolders::ImportCockpits(home.Path(), old.Path()), ImportResult::Imported);
}

}  // namespace

namespace {

// The simulator PC's own sticks: each poll goes straight to the dispatch.
class ServerSticksTest : public ServerWindowFixture {};

const char* const kServerStick =
    "X-Axis, 5,0,0,0,1,0,33,66,1,1,1,0\r\n"
    "Y-Axis, 80,0,0,0,1,0,33,66,1,1,1,0\r\n"
    "Z-Axis, -1,0,0\r\nR-Axis, -1,0,0\r\n"
    "Button-1,27,1,1\r\nButton-2,0,0,1\r\nButton-3,0,0,1\r\nButton-4,0,0,1\r\n"
    "Button-5,0\r\nButton-6,0\r\nButton-7,0\r\nButton-8,0\r\nButton-9,0\r\nButton-10,0\r\n"
    "Button-11,0\r\nButton-12,0\r\nButton-13,0\r\nButton-14,0\r\nButton-15,0\r\n";

TEST_F(ServerSticksTest, StickSetupOpensTheServersCopyOfTheWindow)
{
    home.Write("Kordex.ini", "[Kordex]\r\nCockpit=B737\r\nJoysticks=1\r\nJoysticksOn=1\r\nPolling=20\r\n");
    home.Write("Cockpits/B737/stick/stick0.cfg", kServerStick);
    home.Write("togsort.txt", "\"Gear\",27\r\n\"Lights\",20\r\n");
    Window()->Init();
    OpenLink();
    FakeJoysticks fake;
    fake.devices.resize(1);
    w->Sticks().SetDevices(&fake);
    w->SetChkStickValue();
    w->cmdStick->click();
    EXPECT_TRUE(dialogs->modalWindows.empty());  // the server window stays usable
    frmCStick* setup = w->StickSetupWindows().SetupWindow(0);
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(setup->lblAxisHead[4]->text(), "Invert Axis");
    EXPECT_EQ(setup->cboSwitches->currentText(), "Gear");
    setup->cboSwitches->setCurrentIndex(1);
    emit setup->cboSwitches->activated(1);
    setup->cmdOK->click();
    EXPECT_TRUE(home.Read("Cockpits/B737/stick/stick0.cfg").contains("\r\nButton-1,20,1,1\r\n"));
}

TEST_F(ServerSticksTest, StickMovesBecomeSimulatorWrites)
{
    home.Write("Kordex.ini", "[Kordex]\r\nCockpit=B737\r\nJoysticks=2\r\nJoysticksOn=1\r\nPolling=20\r\n");
    home.Write("Cockpits/B737/stick/stick0.cfg", kServerStick);
    Window()->Init();
    OpenLink();
    FakeJoysticks fake;
    fake.devices.resize(2);
    w->Sticks().SetDevices(&fake);
    EXPECT_FALSE(w->cmdStick->isEnabled());
    // The stored switch is applied by the connection step.
    w->SetChkStickValue();
    EXPECT_TRUE(w->chkStick->isChecked());
    EXPECT_TRUE(w->cmdStick->isEnabled());
    EXPECT_TRUE(w->Sticks().Has(0));
    EXPECT_FALSE(w->Sticks().Has(1));  // no file for it: left out and told
    EXPECT_EQ(w->StatusText(2), "Start sticks: stick 2 not loaded");
    const std::vector<QString> log = LogLines();
    EXPECT_NE(
        std::find(log.begin(), log.end(), "Init Stick: " + home.File("Cockpits/B737/stick/stick1.cfg") + " not found"),
        log.end());

    fake.devices[0].state.axes[JoystickState::X] = 32768;  // 16384: altimeter 1000
    fake.devices[0].state.buttons[0] = 128;                // gear switch on
    sim->TakeWrites();
    w->Sticks().PollStick(0);
    QStringList writes;
    for (const auto& wr : sim->TakeWrites())
        writes << OffsetImage::LogLine(wr);
    // The altimeter at 1000 hPa, the gear lever down; the axis without a
    // conversion sends nothing and stops nothing.
    EXPECT_EQ(writes, (QStringList{"WRITE 0330 80 3E", "WRITE 0BE8 FF 3F"}));
    w->Sticks().PollStick(0);
    EXPECT_TRUE(sim->TakeWrites().empty());

    w->chkStick->click();
    EXPECT_FALSE(w->cmdStick->isEnabled());
    EXPECT_FALSE(w->Sticks().Has(0));
    // A later connection step leaves the user's choice alone.
    w->SetChkStickValue();
    EXPECT_FALSE(w->chkStick->isChecked());
}

TEST_F(ServerSticksTest, NoSticksAttachedAndFewerThanConfigured)
{
    home.Write("Kordex.ini", "[Kordex]\r\nCockpit=B737\r\nJoysticks=3\r\nJoysticksOn=0\r\n");
    home.Write("Cockpits/B737/stick/stick0.cfg", kServerStick);
    Window()->Init();
    FakeJoysticks fake;
    w->Sticks().SetDevices(&fake);
    w->SetChkStickValue();
    EXPECT_FALSE(w->chkStick->isChecked());
    EXPECT_EQ(fake.openCalls, 0);
    w->chkStick->click();
    EXPECT_EQ(w->StatusText(1), "No input devices available");
    EXPECT_FALSE(w->chkStick->isChecked());
    EXPECT_FALSE(w->cmdStick->isEnabled());

    fake.devices.resize(1);
    w->chkStick->click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, "Joystick 3 not detected in Kordex");
    EXPECT_EQ(w->txtSticks->text(), "1");
    EXPECT_TRUE(w->chkStick->isChecked());
    EXPECT_TRUE(w->Sticks().Has(0));
}

}  // namespace
