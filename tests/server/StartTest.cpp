#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTimer>
#include <csignal>
#include "ServerTestSupport.h"
#include "platform/app/ProgramEnd.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "server/guidance/FlightGuidance.h"
#include "server/simlink/OffsetsIni.h"
#include "server/simlink/clsAutoP.h"
#include "server/state/DispatchKept.h"
#include "server/state/KeptTables.h"

namespace {

// ---- Offsets.ini ------------------------------------------------------------

using OffsetsFile = ServerTest;

TEST_F(OffsetsFile, HexadecimalAsWrittenAndTheFactorWithADot)
{
    const struct {
        const char* what;
        QByteArray ini;
        QChar decimal;
        int32_t headingOffset;
        float factor;
        int32_t holdAlt;
        int32_t exec;
        int problems;
    } cases[] = {
        {"no file", QByteArray(), '.', 0x07CC, 182.0444f, 0, 0, 0},
        {"7CC with comma decimals", "[APHeading]\r\nOffset=7CC\r\nFactor=182.5\r\n", ',', 0x07CC, 182.5f, 0, 0, 0},
        {"07CC and lamps", "[APHeading]\r\nOffset=07CC\r\n[Mcpbuttons]\r\nHOLDALT=66E1\r\n[CDU]\r\nEXEC=66E0\r\n", '.',
         0x07CC, 182.0444f, 0x66E1, 0x66E0, 0},
        {"1E5 is hexadecimal", "[Mcpbuttons]\r\nHOLDALT=1E5\r\n", '.', 0x07CC, 182.0444f, 0x01E5, 0, 0},
        {"another heading offset", "[APHeading]\r\nOffset=66C0\r\n", '.', 0x66C0, 182.0444f, 0, 0, 0},
        {"bad values count as absent", "[APHeading]\r\nOffset=XYZ\r\nFactor=fast\r\n[Mcpbuttons]\r\nHOLDALT=G1\r\n",
         '.', 0x07CC, 182.0444f, 0, 0, 3},
        {"empty keys count as absent", "[APHeading]\r\nOffset=\r\nFactor=\r\n", '.', 0x07CC, 182.0444f, 0, 0, 0},
        {"a factor beyond the number range", "[APHeading]\r\nFactor=1182.D40\r\n", '.', 0x07CC, 182.0444f, 0, 0, 1},
        {"a factor beyond the range in exponent form", "[APHeading]\r\nFactor=1E39\r\n", '.', 0x07CC, 182.0444f, 0, 0,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RegionalGuard regional(c.decimal, c.decimal == ',' ? '.' : ',');
        QFile::remove(home.File("Offsets.ini"));
        if (!c.ini.isEmpty())
            home.Write("Offsets.ini", c.ini);
        clsFSUIPC link;
        link.Offset_APHeading(0x07CC);
        link.Factor_APHeading(182.0444f);
        clsAutoP lamps(link);
        QStringList problems;
        ReadOffsetsIni(home.File("Offsets.ini"), link, lamps, &problems);
        EXPECT_EQ(link.Offset_APHeading(), c.headingOffset);
        EXPECT_FLOAT_EQ(link.Factor_APHeading(), c.factor);
        EXPECT_EQ(lamps.LampOffset(clsAutoP::LampHoldAlt), c.holdAlt);
        EXPECT_EQ(lamps.LampOffset(clsAutoP::LampExec), c.exec);
        EXPECT_EQ(problems.size(), c.problems);
    }
}

// An offset whose read or write would not end within the simulator's offsets
// (0000..FFFF) is refused where it is read, naming the file and the line,
// and the value before is kept: the heading is read as a block of 16 bytes,
// a lamp written as one.
TEST_F(OffsetsFile, AnOffsetBeyondTheSimulatorsOffsetsIsRefusedWithItsLine)
{
    const struct {
        const char* text;
        bool heading;  // taken as the heading's offset
        bool lamp;     // taken as a lamp's
    } cases[] = {{"FFF0", true, true},       {"FFF1", false, true},     {"FFFE", false, true},
                 {"FFFF", false, true},      {"10000", false, false},   {"FFFFFFFF", false, false},
                 {"7FFFFFFF", false, false}, {"80000000", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        home.Write("Offsets.ini", "; the sample's\r\n[APHeading]\r\nOffset=" + QByteArray(c.text) +
                                      "\r\n[CDU]\r\n\r\nEXEC=" + QByteArray(c.text) + "\r\n");
        clsFSUIPC link;
        link.Offset_APHeading(0x07CC);
        clsAutoP lamps(link);
        lamps.LampOffset(clsAutoP::LampExec, 0x66E0);
        QStringList problems;
        ReadOffsetsIni(home.File("Offsets.ini"), link, lamps, &problems);
        const uint32_t value = QByteArray(c.text).toUInt(nullptr, 16);
        EXPECT_EQ(static_cast<uint32_t>(link.Offset_APHeading()), c.heading ? value : 0x07CCu);
        EXPECT_EQ(static_cast<uint32_t>(lamps.LampOffset(clsAutoP::LampExec)), c.lamp ? value : 0x66E0u);
        QStringList expected;
        if (!c.heading)
            expected << "Offsets.ini line 3 [APHeading] Offset: offset " + QString(c.text) +
                            " is beyond the simulator's offsets (0000..FFF0 for 16 bytes), not taken";
        if (!c.lamp)
            expected << "Offsets.ini line 6 [CDU] EXEC: offset " + QString(c.text) +
                            " is beyond the simulator's offsets (0000..FFFF for 1 byte), not taken";
        EXPECT_EQ(problems, expected);
    }
}

// ---- The connection step -------------------------------------------------------

class Connect : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        OffsetImage& img = sim->image;
        img.SetU16(0x0AEC, 2);
        img.SetU16(0x0AF4, 1690);
        img.SetU32(0x0B7C, 6291456);  // left main 75 % of 1500
        img.SetU32(0x0B80, 1500);
        img.SetU32(0x0B84, 4194304);  // left aux 50 % of 300
        img.SetU32(0x0B88, 300);
        img.SetU16(0x0E8C, 3840);  // 15 C
        img.SetU16(0x3BFA, 4096);
    }

    // Runs the connection step to its end, polling the wait by hand.
    bool ConnectAndWait(int maxPolls = 50)
    {
        bool done = false;
        modMain::ConnectSimulator([&] { done = true; });
        for (int i = 0; i < maxPolls && !done; ++i)
            modMain::PollSimulator();
        return done;
    }
};

TEST_F(Connect, OlderSimulatorsRunOneCycleAtOnce)
{
    sim->Identify(0x40000001, 2);
    OpenLink();
    bool done = false;
    modMain::ConnectSimulator([&] { done = true; });
    EXPECT_TRUE(done);  // no wait
    EXPECT_FALSE(modMain::ConnectionWaiting());
    EXPECT_EQ(Connection().SimNumber, 2);
    EXPECT_EQ(window.StatusText(2), "Waiting for clients....");
    EXPECT_EQ(Connection().FlapIncrement, 4096);
    EXPECT_EQ(Connection().FlapDetentCount, 5);
    EXPECT_FALSE(window.FlapBoxVisible());
    EXPECT_EQ(LogLines().back(), "ready start");
    // The one-byte write that prepares the simulator.
    EXPECT_EQ(OffsetImage::LogLine(sim->writes.at(0)), "WRITE 033C 01");
}

TEST_F(Connect, NewerSimulatorsAreWaitedForUntilReady)
{
    sim->Identify(0x40000001, 8);
    sim->image.SetU8(0x3364, 1);
    OpenLink();
    int polls = 0;
    sim->beforeExchange = [&](FakeSimulator& s) {
        // Each poll is one single-byte read at 0x3364; ready after the third.
        if (s.lastArea.size() == 16 + 1 + 4 && LinkArea::Get32(s.lastArea.data() + 4) == 0x3364 && ++polls == 3)
            s.image.SetU8(0x3364, 0);
    };
    bool done = false;
    modMain::ConnectSimulator([&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_TRUE(modMain::ConnectionWaiting());
    EXPECT_EQ(window.StatusText(2), "Waiting for Flight Simulator...");
    for (int i = 0; i < 10 && !done; ++i)
        modMain::PollSimulator();
    EXPECT_TRUE(done);
    EXPECT_GE(polls, 3);
    EXPECT_EQ(Connection().SimNumber, 8);
    EXPECT_EQ(Connection().FlapDetentCount, 5);
    EXPECT_EQ(window.StatusText(2), "Waiting for clients....");
    EXPECT_NE(std::find(LogLines().begin(), LogLines().end(), "ready start"), LogLines().end());
}

TEST_F(Connect, TheWaitKeepsTheWindowRunning)
{
    sim->image.SetU8(0x3364, 1);
    OpenLink();
    bool done = false;
    bool otherEventRan = false;
    modMain::ConnectSimulator([&] { done = true; });
    QTimer::singleShot(0, [&] {
        otherEventRan = true;
        sim->image.SetU8(0x3364, 0);
    });
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(otherEventRan);
    EXPECT_TRUE(done);
}

TEST_F(Connect, XPlaneIsWaitedForAndKeepsItsFlapIncrement)
{
    sim->Identify(0x40000001, 3, true);
    OpenLink();
    ASSERT_TRUE(ConnectAndWait());
    EXPECT_EQ(Connection().SimNumber, 3);
    EXPECT_TRUE(window.FlapBoxVisible());
    EXPECT_EQ(Connection().FlapIncrement, 0);  // not read on an X-Plane link
    EXPECT_EQ(window.TankBoxText(IServerWindow::LeftMain), "1125");
}

// Offsets beyond the simulator's in Offsets.ini are refused at the start and
// named in the log: the server serves on with the offsets it had.
TEST_F(Connect, OffsetsBeyondTheSimulatorsAreRefusedAndTheServerServesOn)
{
    OpenLink();
    home.Write("Offsets.ini", "[APHeading]\r\nOffset=FFFF\r\n[CDU]\r\nEXEC=80000000\r\n");
    window.writeMcpOffsets = true;
    ASSERT_TRUE(ConnectAndWait());
    EXPECT_EQ(FSUIPC().Offset_APHeading(), 0x07CC);
    EXPECT_EQ(AutoP().LampOffset(clsAutoP::LampExec), 0);
    EXPECT_NO_THROW(FSUIPC().PeekAll());
    EXPECT_NO_THROW(AutoP().apMcpModes(clsAutoP::LampExec, 1));
    EXPECT_TRUE(FSUIPC().LinkOpen());
    const std::vector<QString> lines = LogLines();
    const QStringList log(lines.begin(), lines.end());
    EXPECT_EQ(log.filter("Offsets.ini line 2 [APHeading] Offset: offset FFFF is beyond").size(), 1)
        << log.join('\n').toStdString();
    EXPECT_EQ(log.filter("Offsets.ini line 4 [CDU] EXEC: offset 80000000 is beyond").size(), 1)
        << log.join('\n').toStdString();
}

TEST_F(Connect, SetsTheStartValuesOfTheRun)
{
    RegionalGuard regional(',', '.');
    OpenLink();
    home.Write("Offsets.ini", "[APHeading]\r\nOffset=66C0\r\n[CDU]\r\nEXEC=66E0\r\n");
    window.writeMcpOffsets = true;
    Cycle().SwitchState[7] = 9;
    ASSERT_TRUE(ConnectAndWait());

    EXPECT_EQ(FSUIPC().Offset_APHeading(), 0x66C0);
    EXPECT_EQ(AutoP().LampOffset(clsAutoP::LampExec), 0x66E0);
    EXPECT_EQ(AutoP().Do_Write_Offsets(), 1);
    EXPECT_EQ(Connection().SimEngineCount, 2);
    EXPECT_EQ(Connection().EnginePanTable[1], 20);
    EXPECT_EQ(Connection().EnginePanTable[2], 80);
    EXPECT_EQ(Connection().FuelSelectorPositions[1], 3);
    EXPECT_EQ(Connection().FuelSelectorPositions[2], 4);
    EXPECT_EQ(window.fuelLeft, "Left Main");
    EXPECT_EQ(window.fuelRight, "Right Main");
    EXPECT_EQ(window.TankBoxText(IServerWindow::LeftMain), "1125");
    EXPECT_EQ(window.TankBoxTip(IServerWindow::LeftMain), "Max: 1500");
    EXPECT_EQ(window.TankBoxText(IServerWindow::LeftAux), "150");
    EXPECT_FLOAT_EQ(Cycle().FuelTemperature, 15);
    const std::array<int16_t, 15> switches = {0, 0, 0, 5, 10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Cycle().SwitchState, switches);

    // A second run makes new objects and reads the file again.
    QFile::remove(home.File("Offsets.ini"));
    const clsXAutoP* before = &XAutoP();
    ASSERT_TRUE(ConnectAndWait());
    EXPECT_NE(&XAutoP(), before);
    EXPECT_EQ(AutoP().LampOffset(clsAutoP::LampExec), 0);
    EXPECT_EQ(FSUIPC().Offset_APHeading(), 0x07CC);
}

TEST_F(Connect, FlapDetentsAndPanPositionsByTheSimulatorsNumbers)
{
    const struct {
        uint16_t increment;
        int16_t detents;
        int16_t engines;
        std::array<int16_t, 5> pan;
    } cases[] = {
        {0, 9, 0, {0, 50, 0, 0, 0}},
        {2047, 9, 1, {0, 50, 0, 0, 0}},
        {4096, 5, 2, {0, 20, 80, 0, 0}},
        {8192, 3, 4, {0, 20, 30, 70, 80}},
    };
    OpenLink();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.increment);
        Connection().EnginePanTable = {};
        sim->image.SetU16(0x3BFA, c.increment);
        sim->image.SetU16(0x0AEC, static_cast<uint16_t>(c.engines));
        ASSERT_TRUE(ConnectAndWait());
        EXPECT_EQ(Connection().FlapIncrement, c.increment == 0 ? 2047 : c.increment);
        EXPECT_EQ(Connection().FlapDetentCount, c.detents);
        EXPECT_EQ(Connection().EnginePanTable, c.pan);
    }
}

// ---- The FMS master check ---------------------------------------------------

using MasterCheck = ServerTest;

TEST_F(MasterCheck, AConflictStopsTheGuidance)
{
    const struct {
        const char* what;
        QString master;
        std::vector<FakeClients::Client> clients;
        bool conflict;
    } cases[] = {
        {"same master", "PC1", {{false, "X"}, {true, "PC1"}}, false},
        {"letter case differs", "PC1", {{true, "pc1"}}, true},
        {"a client that is down does not count", "PC1", {{false, "PC2"}, {true, "PC1"}}, false},
        {"no master named", "", {{true, "PC2"}}, false},
        {"no client up", "PC1", {{false, "PC2"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->messages.clear();
        clients->clients = c.clients;
        window.FmcName(c.master);
        window.StartTimer(1, 400);
        modMain::CheckMasterFmc();
        EXPECT_EQ(window.TimerActive(1), !c.conflict);
        EXPECT_EQ(dialogs->messages.size(), c.conflict ? 1u : 0u);
        if (c.conflict) {
            EXPECT_EQ(dialogs->messages[0].text, "Master conflict: Please resolve\nNo FMS possible");
        }
        EXPECT_EQ(window.FmcName(), c.master);
    }
}

// ---- Fuel used --------------------------------------------------------------

using FuelUsed = ServerTest;

TEST_F(FuelUsed, AddsThirtySecondsOfFlowUnlessPaused)
{
    CycleState& s = Cycle();
    s.Tanks.PoundsPerGallon = 6.6;
    s.EngineStateTable[1].FuelFlow = 6600;
    s.EngineStateTable[4].FuelFlow = 660;
    std::array<float, 5> used{};
    modMain::AddFuelUsed(used);
    EXPECT_NEAR(used[1], 8.333, 0.001);
    EXPECT_NEAR(used[4], 0.8333, 0.0001);
    EXPECT_EQ(used[2], 0);

    s.PauseState = 1;
    modMain::AddFuelUsed(used);
    EXPECT_NEAR(used[1], 8.333, 0.001);

    s.PauseState = 0;
    s.Tanks.PoundsPerGallon = 0;  // nothing read yet: no division by zero
    modMain::AddFuelUsed(used);
    EXPECT_NEAR(used[1], 8.333, 0.001);
}

TEST_F(FuelUsed, TheCycleDecodesTheFlowByEngineType)
{
    OpenLink();
    Connection().SimNumber = 8;
    sim->image.SetF64(0x0918, 500);   // engine 1 piston flow
    sim->image.SetF64(0x2060, 2800);  // engine 1 turbine flow
    const struct {
        uint8_t engineType;
        int16_t simNumber;
        double flow;
    } cases[] = {{1, 8, 500}, {5, 8, 2800}, {5, 1, 500}};
    for (const auto& c : cases) {
        sim->image.SetU8(0x0609, c.engineType);
        Connection().SimNumber = c.simNumber;
        modMain::RunDataCycle(RunObjects());
        EXPECT_EQ(Cycle().EngineStateTable[1].FuelFlow, c.flow) << int(c.engineType) << " " << c.simNumber;
    }
}

// ---- The guidance tick ------------------------------------------------------

using GuidanceTick = ServerTest;

// The step measures the vertical speed from the kept altitude and, with no
// mode engaged, leaves the simulator alone; it runs no data cycle itself.
TEST_F(GuidanceTick, WithNoModeTheStepOnlyMeasuresTheVerticalSpeed)
{
    OpenLink();
    // Steps without a clock: each counts as the timer's usual step.
    RunObjects().Host().seconds = nullptr;
    Cycle().CurrentAltitude = 1000;
    modMain::AfdsTimerProc(RunObjects());
    EXPECT_EQ(Afds().MeasuredVerticalSpeed(), 0);  // no step before it
    Cycle().CurrentAltitude = 1011;
    Cycle().CurrentVerticalSpeed = 1400;  // within 500 fpm of the measured 1500
    modMain::AfdsTimerProc(RunObjects());
    EXPECT_NEAR(Afds().MeasuredVerticalSpeed(), 11 * 60 / 0.44, 0.01);
    EXPECT_TRUE(Cycle().SimDataRecord.isEmpty());
    EXPECT_TRUE(sim->TakeWrites().empty());
}

// The set-up ends with a fresh record; the step leaves the record to the
// 60 ms data cycle.
TEST_F(GuidanceTick, SetUpRunsOneDataCycleTheStepNone)
{
    OpenLink();
    modMain::InitGuidance(RunObjects());
    EXPECT_FALSE(Cycle().SimDataRecord.isEmpty());
    Cycle().SimDataRecord.clear();
    modMain::AfdsTimerProc(RunObjects());
    EXPECT_TRUE(Cycle().SimDataRecord.isEmpty());
}

// ---- One server per program folder ------------------------------------------

TEST(SingleInstance, ASecondServerOfTheSameFolderIsRefused)
{
    TempFolder folder;
    auto first = modMain::ClaimInstanceLock(folder.Path());
    ASSERT_TRUE(first);
    EXPECT_FALSE(modMain::ClaimInstanceLock(folder.Path()));
    first.reset();
    EXPECT_TRUE(modMain::ClaimInstanceLock(folder.Path()));
}

// The lock file of an ended server, as it wrote it, naming process `pid`.
void WriteLockOf(const TempFolder& folder, qint64 pid)
{
    QFile lock(folder.File("Kordex.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // As a lock names its program: the name of this one's file (kordex).
    const QByteArray program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    lock.write(QByteArray::number(pid) + "\n" + program + "\n" + QSysInfo::machineHostName().toUtf8() + "\n");
}

// An ended server's lock is taken over when its number is this process's
// own (a repeated number of a fresh process namespace) or a living process
// of another program's; a living process of this program keeps it.
TEST(SingleInstance, AnEndedServersLockIsTakenOverAndALivingOnesIsNot)
{
    {
        SCOPED_TRACE("our own number");
        TempFolder folder;
        WriteLockOf(folder, ::getpid());
        EXPECT_TRUE(modMain::ClaimInstanceLock(folder.Path()));
    }
    {
        SCOPED_TRACE("another program's living process");
        QProcess other;
        other.start("sleep", {"60"});
        ASSERT_TRUE(other.waitForStarted(10000));
        TempFolder folder;
        WriteLockOf(folder, other.processId());
        EXPECT_TRUE(modMain::ClaimInstanceLock(folder.Path()));
        other.kill();
        other.waitForFinished(10000);
    }
    {
        SCOPED_TRACE("this program's living process");
        const pid_t child = ::fork();
        if (child == 0) {
            ::pause();
            ::_exit(0);
        }
        TempFolder folder;
        WriteLockOf(folder, child);
        EXPECT_FALSE(modMain::ClaimInstanceLock(folder.Path()));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Ended, it leaves a lock that the next server takes.
        EXPECT_TRUE(modMain::ClaimInstanceLock(folder.Path()));
    }
}

// The lock an ended server leaves in a folder that cannot take a new one is
// no second server: the folder's own fault is told instead.
TEST(SingleInstance, AFolderThatCannotTakeTheLockIsToldForWhatItIs)
{
    const struct {
        const char* what;
        bool full;
        const char* reason;
    } rows[] = {{"read-only", false, "Read-only file system"}, {"full", true, "No space left on device"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SmallDisk disk;
        ASSERT_TRUE(disk.Mounted());
        // The lock of a server that has ended: its process is gone.
        {
            const pid_t child = ::fork();
            if (child == 0)
                ::_exit(0);
            ::waitpid(child, nullptr, 0);
            QFile lock(disk.Path() + "/Kordex.lock");
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(QByteArray::number(child) + "\nkordex\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        }
        if (r.full)
            disk.Fill();
        else
            disk.ReadOnly(true);
        auto lock = modMain::ClaimInstanceLock(disk.Path());
        EXPECT_TRUE(lock) << "taken for a second server";
        ScopedScriptedDialogs dialogs;
        EXPECT_THROW(modMain::TestFolderAccess(disk.Path()), ProgramEnded);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, "Couldn't  write to " + disk.Path() + "\n" + r.reason);
        disk.ReadOnly(false);
    }
}

}  // namespace
