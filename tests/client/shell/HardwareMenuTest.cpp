#include <sys/stat.h>
#include <QAction>
#include <QThread>
#include "ClientFolder.h"

namespace {

// A client folder whose childapps/pelorin stands in for the driver: it notes
// each start and its SIGTERM in runs.txt of the program folder.
class HardwareMenu : public ClientFolder {
protected:
    void SetUp() override
    {
        ClientFolder::SetUp();
        qputenv("KX_HW_DIR", home.File("hw").toLocal8Bit());
        // The trap is set before the start is noted: a SIGTERM that follows
        // the note is always noted too.
        home.Write("childapps/pelorin",
                   "#!/bin/sh\ntrap 'echo term >> runs.txt; exit 0' TERM\n"
                   "echo started >> runs.txt\nwhile true; do sleep 0.05; done\n");
        ::chmod(QFile::encodeName(home.File("childapps/pelorin")).constData(), 0755);
    }
    void TearDown() override
    {
        ClientFolder::TearDown();
        qunsetenv("KX_HW_DIR");
    }
    QByteArray Runs() const { return home.Exists("runs.txt") ? home.Read("runs.txt") : QByteArray(); }
    bool WaitForRuns(const QByteArray& runs)
    {
        return WaitFor([&] { return Runs() == runs; });
    }
};

}  // namespace

TEST_F(HardwareMenu, TheConfiguredDriverStartsOnceAndExitEndsIt)
{
    SetKey("MCP_Driver", "Pelorin");
    SetKey("MCP_COM", "3");
    frmMainClient* w = Start();
    EXPECT_TRUE(w->mnuPelorin->isChecked());
    EXPECT_TRUE(WaitForRuns("started\n"));
    EXPECT_TRUE(LogLines().contains("MCP driver started on port 3"));
    // A reload runs the initialise step again; the driver that runs is kept.
    w->ReLoadAcft();
    QThread::msleep(200);
    EXPECT_EQ(Runs(), "started\n");
    EXPECT_THROW(w->cmdExit_Click(), ProgramEnded);
    EXPECT_EQ(Runs(), "started\nterm\n");
    EXPECT_TRUE(LogLines().contains("MCP driver closed"));
    EXPECT_TRUE(dialogs->messages.empty());
}

// A driver that ends by itself, as one whose device is absent does after
// its box, is in the client's log, with the device it was to open.
TEST_F(HardwareMenu, ADriverThatEndsByItselfIsInTheLog)
{
    home.Write("childapps/pelorin", "#!/bin/sh\necho started >> runs.txt\nexit 1\n");
    ::chmod(QFile::encodeName(home.File("childapps/pelorin")).constData(), 0755);
    SetKey("MCP_Driver", "Pelorin");
    SetKey("MCP_COM", "1");
    SetKey("MCP_Device", "/dev/ttyUSB0");
    Start();
    EXPECT_TRUE(WaitFor([&] { return LogLines().contains("MCP driver ended (exit code 1)"); }))
        << LogLines().join('|').toStdString();
    EXPECT_TRUE(LogLines().contains("MCP driver started on port 1 (device /dev/ttyUSB0)"));
}

TEST_F(HardwareMenu, TickingWithAPortInTheFileStartsWithoutAskingAndUntickingKeepsTheDriver)
{
    SetKey("MCP_COM", "4");
    frmMainClient* w = Start();
    EXPECT_FALSE(w->mnuPelorin->isChecked());
    w->mnuPelorin->trigger();
    EXPECT_TRUE(w->mnuPelorin->isChecked());
    EXPECT_EQ(Globals().McpDriverName, "Pelorin");
    EXPECT_EQ(Globals().McpComPort, 4);
    EXPECT_TRUE(dialogs->inputPrompts.empty());
    EXPECT_TRUE(WaitForRuns("started\n"));
    w->mnuPelorin->trigger();
    EXPECT_EQ(Globals().McpDriverName, "");
    w->mnuPelorin->trigger();  // ticked again: the running driver is the one
    QThread::msleep(200);
    EXPECT_EQ(Runs(), "started\n");
    EXPECT_THROW(w->cmdExit_Click(), ProgramEnded);
    EXPECT_EQ(Runs(), "started\nterm\n");
}

TEST_F(HardwareMenu, WithoutAPortTheMenuAsksAndANonNumberStartsNothing)
{
    frmMainClient* w = Start();
    dialogs->inputAnswers = {"x", "5"};
    w->mnuPelorin->trigger();
    ASSERT_EQ(dialogs->inputPrompts.size(), 1u);
    EXPECT_EQ(dialogs->inputPrompts[0], "Please enter the COM port of your MCP:");
    EXPECT_TRUE(w->mnuPelorin->isChecked());
    EXPECT_EQ(Globals().McpComPort, 0);
    QThread::msleep(200);
    EXPECT_EQ(Runs(), "");
    w->mnuPelorin->trigger();
    w->mnuPelorin->trigger();
    EXPECT_EQ(Globals().McpComPort, 5);
    EXPECT_TRUE(WaitForRuns("started\n"));
    w->SaveCfg();
    EXPECT_EQ(Key("MCP_COM"), "5");
    EXPECT_EQ(Key("MCP_Driver"), "Pelorin");
}

TEST_F(HardwareMenu, PortZeroOrBelowIsNoPortAtStartAndInTheMenu)
{
    const QString noPort = "No com port. Is your MCP plugged in? \nIs port value in Vantrel.ini right?";
    SetKey("MCP_Driver", "Pelorin");
    SetKey("MCP_COM", "0");  // what the settings keep after a run without a port
    frmMainClient* w = Start();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, noPort);
    EXPECT_FALSE(w->mnuPelorin->isChecked());
    // The menu asks instead of taking the 0, and refuses a typed port below 1.
    for (const char* typed : {"0", "-2"}) {
        dialogs->inputAnswers = {typed};
        w->mnuPelorin->trigger();
        ASSERT_TRUE(w->mnuPelorin->isChecked()) << typed;
        EXPECT_EQ(dialogs->inputPrompts.size(), 1u) << typed;
        dialogs->inputPrompts.clear();
        ASSERT_EQ(dialogs->messages.size(), 2u) << typed;
        EXPECT_EQ(dialogs->messages[1].text, noPort);
        EXPECT_EQ(dialogs->messages[1].icon, MsgIcon::Critical);
        dialogs->messages.pop_back();
        EXPECT_EQ(Globals().McpComPort, 0);
        w->mnuPelorin->trigger();  // untick for the next round
    }
    SetKey("MCP_COM", "-1");
    dialogs->inputAnswers = {"6"};
    w->mnuPelorin->trigger();
    EXPECT_EQ(dialogs->inputPrompts.size(), 1u);
    EXPECT_EQ(Globals().McpComPort, 6);
    EXPECT_TRUE(WaitForRuns("started\n"));
    EXPECT_EQ(dialogs->messages.size(), 1u);
    EXPECT_THROW(w->cmdExit_Click(), ProgramEnded);
}

TEST_F(HardwareMenu, AMissingDriverProgramIsReportedAndExitShowsNothing)
{
    QFile::remove(home.File("childapps/pelorin"));
    SetKey("MCP_Driver", "pelorin");
    SetKey("MCP_COM", "2");
    frmMainClient* w = Start();
    const QString missing = home.File("childapps/pelorin") + " not found";
    EXPECT_TRUE(LogLines().contains(missing));
    EXPECT_EQ(w->StatusText(2), missing);
    EXPECT_THROW(w->cmdExit_Click(), ProgramEnded);
    EXPECT_FALSE(LogLines().contains("MCP driver closed"));
    EXPECT_TRUE(dialogs->messages.empty());
}
