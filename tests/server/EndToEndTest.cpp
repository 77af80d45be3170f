#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include "LocalSocketAddress.h"
#include "ServerTestSupport.h"
#include "common/link/RecordField.h"
#include "common/link/RecordText.h"
#include "platform/app/ProgramEnd.h"
#include "platform/shares/Shares.h"
#include "server/shell/frmMainClient.h"
#include "server/simlink/LocalSocketTransport.h"
#include "server/simlink/clsAutoP.h"
#include "server/state/KeptTables.h"

namespace {

// The server's link against the real stand-in simulator program.
class WithStandin : public ServerTest {
protected:
    void Use(const StandinProcess& standin)
    {
        FSUIPC().SetTransport(std::make_unique<LocalSocketTransport>(standin.Socket()));
    }
    static QStringList Airliner(QStringList more = {})
    {
        return QStringList{"--image", DataPath("standin/airliner.txt")} + more;
    }
    // Runs the event loop until `done` or the time is up.
    static void RunUntil(const bool& done, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};

TEST_F(WithStandin, TellsWhichSimulatorAnswers)
{
    const struct {
        QStringList arguments;
        const char* fsVersion;
        int16_t xPlane;
        int16_t simNumber;
    } cases[] = {
        {{}, "FSX", 0, 8},
        {{"--sim", "10"}, "Prepar3D", 0, 10},
        {{"--sim", "2"}, "FS2K", 0, 2},
        {{"--xplane", "--sim", "11"}, "X-Plane", 1, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fsVersion);
        ResetServerObjects();
        FSUIPC().SetTiming(FastTiming());
        StandinProcess standin(Airliner(c.arguments));
        ASSERT_TRUE(standin.Started());
        Use(standin);
        ASSERT_TRUE(FSUIPC().Open());
        EXPECT_EQ(FSUIPC().FSVersion(), c.fsVersion);
        EXPECT_EQ(FSUIPC().IPCVersion(), "4.000a");
        EXPECT_EQ(FSUIPC().XPlane(), c.xPlane);
        bool done = false;
        modMain::ConnectSimulator([&] { done = true; });
        RunUntil(done, 3000);
        ASSERT_TRUE(done);
        EXPECT_EQ(Connection().SimNumber, c.simNumber);
        EXPECT_EQ(Connection().SimEngineCount, 2);
        EXPECT_EQ(window.TankBoxText(IServerWindow::LeftMain), "1125");
    }
}

TEST_F(WithStandin, NoSimulatorMeansNoLink)
{
    FSUIPC().SetTransport(std::make_unique<LocalSocketTransport>(home.File("nobody.sock")));
    EXPECT_FALSE(FSUIPC().Open());
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "Initialization error");
    EXPECT_TRUE(dialogs->messages[0].text.startsWith("FSUIPC Connection failed: Cannot link to FSUIPC"));
}

TEST_F(WithStandin, WaitsForASimulatorThatIsStillLoading)
{
    // The stand-in counts its loading time from its own start, which is
    // after this clock's: a busy machine may spend the whole of it starting.
    QElapsedTimer clock;
    clock.start();
    StandinProcess standin(Airliner({"--loading", "1500"}));
    ASSERT_TRUE(standin.Started());
    Use(standin);
    ASSERT_TRUE(FSUIPC().Open());
    modMain::SetSimulatorPollInterval(50);
    bool done = false;
    modMain::ConnectSimulator([&] { done = true; });
    EXPECT_EQ(window.StatusText(2), "Waiting for Flight Simulator...");
    RunUntil(done, 5000);
    ASSERT_TRUE(done);
    EXPECT_GE(clock.elapsed(), 1500);
    EXPECT_EQ(window.StatusText(2), "Waiting for clients....");
    EXPECT_EQ(Connection().FlapDetentCount, 9);
}

TEST_F(WithStandin, ScriptMovesValuesBetweenCycles)
{
    StandinProcess standin(Airliner({"--script", DataPath("standin/climb.txt")}));
    ASSERT_TRUE(standin.Started());
    Use(standin);
    ASSERT_TRUE(FSUIPC().Open());
    FSUIPC().Offset_APHeading(0x07CC);
    FSUIPC().PeekAll();
    const double first = FSUIPC().Tables().SimDoubles[2];  // engine 1 corrected N1
    // The script moves it on the stand-in's clock: wait for the change.
    QElapsedTimer waited;
    waited.start();
    double later = first;
    while (later == first && waited.elapsed() < 30000) {
        QThread::msleep(20);
        FSUIPC().PeekAll();
        later = FSUIPC().Tables().SimDoubles[2];
    }
    EXPECT_GE(first, 22);
    EXPECT_GT(later, first);
    EXPECT_LE(later, 92);
}

// Started with no options the stand-in flies the airliner's climb: the first
// cockpit shows an engine running up and a climb, not a dead aircraft.
TEST_F(WithStandin, WithNoOptionsTheStandinFliesTheAirlinersClimb)
{
    StandinProcess standin(QStringList{});
    ASSERT_TRUE(standin.Started());
    Use(standin);
    ASSERT_TRUE(FSUIPC().Open());
    FSUIPC().PeekAll();
    const double first = FSUIPC().Tables().SimDoubles[2];  // engine 1 corrected N1
    EXPECT_GE(first, 22);
    QElapsedTimer waited;
    waited.start();
    double later = first;
    while (later == first && waited.elapsed() < 30000) {
        QThread::msleep(20);
        FSUIPC().PeekAll();
        later = FSUIPC().Tables().SimDoubles[2];
    }
    EXPECT_GT(later, first);
    bool done = false;
    modMain::ConnectSimulator([&] { done = true; });
    RunUntil(done, 3000);
    ASSERT_TRUE(done);
    EXPECT_EQ(Connection().SimEngineCount, 2);
    EXPECT_EQ(window.TankBoxText(IServerWindow::LeftMain), "1125");
}

TEST_F(WithStandin, WritesAndKeysAreLogged)
{
    StandinProcess standin;
    ASSERT_TRUE(standin.Started());
    Use(standin);
    ASSERT_TRUE(FSUIPC().Open());
    standin.NewLogLines();
    int32_t result = -1;
    FSUIPC().SendKey(2065, result);
    FSUIPC().WriteByte(0x0264, 1, 1, result);
    EXPECT_EQ(standin.NewLogLines(), QStringList({"KEY 2065", "WRITE 0264 01"}));
}

TEST_F(WithStandin, ASimulatorThatDiesEndsTheServerAfterTellingItsClients)
{
    StandinProcess standin(Airliner());
    ASSERT_TRUE(standin.Started());
    Use(standin);
    ASSERT_TRUE(FSUIPC().Open());
    bool done = false;
    modMain::ConnectSimulator([&] { done = true; });
    RunUntil(done, 3000);
    ASSERT_TRUE(done);
    modMain::RunDataCycle(RunObjects());
    EXPECT_EQ(xterms, 0);

    standin.Kill();
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(modMain::RunDataCycle(RunObjects()), ProgramEnded);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(window.StatusText(1), "FSUIPC Process errorIPC sendmessage failed all retries");
    EXPECT_EQ(LogLines().back(), "FSUIPC Process errorIPC sendmessage failed all retries");
    EXPECT_EQ(xterms, 1);
}

// ---- The window's load step ---------------------------------------------------

TEST_F(WithStandin, LoadStepOpensTheLinkAndStartsTheTick)
{
    StandinProcess standin(Airliner());
    ASSERT_TRUE(standin.Started());
    home.Write("Kordex.ini",
               "[Kordex]\r\nCockpit=Default\r\nPort=9000\r\nIp=127.0.0.1\r\nClients=1\r\n"
               "Joysticks=1\r\nJoysticksOn=0\r\nPolling=200\r\nSoundOn=False\r\nShowTip=0\r\n"
               "IDSoundDevice=1\r\nAutoTQ=False\r\nFSOnTop=False\r\nFSMax=False\r\n"
               "WriteMcpOffsets=True\r\nSimLink=" +
                   standin.Socket().toLatin1() + "\r\n");
    home.Write("Cockpits/Default/Flaps.cfg", "1,5,15\r\n");
    home.Write("Cockpits/Default/sound.cfg", "20,0.2,100,20,0.2,100,50,50\r\n10,1,1,1,1\r\n");
    AttachServerWindow(nullptr);
    auto* w = new frmMainClient;
    w->Form_Load();
    bool done = false;
    QTimer::singleShot(100, [&] { done = true; });
    RunUntil(done, 2000);
    EXPECT_EQ(w->windowTitle(), "Kordex 7.1 on: FSX, UIPC version: 4.000a");
    EXPECT_EQ(w->StatusText(1), "OK");
    EXPECT_EQ(w->StatusText(2), "Waiting for clients....");
    EXPECT_TRUE(w->tmrTicks->isActive());
    EXPECT_EQ(AutoP().Do_Write_Offsets(), 1);
    const std::vector<QString> expected = {"Init IPC", "Start ", "ready start", "Init flaps", "SetSocks", "OK"};
    std::vector<QString> steps;
    for (const QString& line : LogLines())
        if (std::find(expected.begin(), expected.end(), line) != expected.end())
            steps.push_back(line);
    EXPECT_EQ(steps, expected);

    // Three ticks start the guidance timer once a client is served.
    w->ServingStarted = true;
    for (int i = 0; i < 3; ++i)
        w->tmrTicks_Timer();
    EXPECT_FALSE(w->tmrTicks->isActive());
    EXPECT_TRUE(w->TimerActive(1));
    delete w;
}

TEST_F(WithStandin, LoadStepWithoutASimulatorExits)
{
    home.Write("Kordex.ini", "[Kordex]\r\nSimLink=" + home.File("nobody.sock").toLatin1() + "\r\n");
    AttachServerWindow(nullptr);
    auto* w = new frmMainClient;
    EXPECT_THROW(w->Form_Load(), ProgramEnded);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "Initialization error");
    EXPECT_EQ(LogLines().back(), "Quit");
    delete w;
}

// The whole road on loopback: the stand-in simulator, the server window and a
// cockpit client: handshake, records at the asked interval, a command item
// reaching the simulator, and "Xterm" on Stop Clients.
TEST_F(WithStandin, ServesAClientEndToEnd)
{
    // The airliner with engine 2 at another N1 (the word of 16384 for 100 %),
    // so each value shows it lands in its own block.
    QFile airliner(DataPath("standin/airliner.txt"));
    ASSERT_TRUE(airliner.open(QIODevice::ReadOnly));
    QByteArray image = airliner.readAll();
    ASSERT_TRUE(image.contains("\n0x0930 u16 3604\n"));
    image.replace("\n0x0930 u16 3604\n", "\n0x0930 u16 8192\n");
    home.Write("twin.txt", image);
    StandinProcess standin({"--image", home.File("twin.txt")});
    ASSERT_TRUE(standin.Started());
    const quint16 port = FreeServerPorts({QHostAddress("127.0.0.1"), QHostAddress("127.0.0.2")});
    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress("127.0.0.1"), port, QAbstractSocket::DontShareAddress));
    home.Write("Kordex.ini",
               "[Kordex]\r\nCockpit=Default\r\nIp=127.0.0.2\r\nClients=1\r\nSoundOn=False\r\n"
               "Port=" +
                   QByteArray::number(port) + "\r\nSimLink=" + standin.Socket().toLatin1() + "\r\n");
    home.Write("Cockpits/Default/Flaps.cfg", "1,5,15\r\n");
    home.Write("master/FMS/plan.cfg", "[Position]\r\n");
    Shares::SetShareRoot(home.File("net"));
    Shares::Publish("PC7", "Vantrel", home.File("master"), nullptr);
    AttachServerWindow(nullptr);
    auto* w = new frmMainClient;
    w->Form_Load();
    bool ready = false;
    QTimer::singleShot(100, [&] { ready = true; });
    RunUntil(ready, 30000);
    ASSERT_EQ(w->StatusText(1), "OK");

    auto receive = [&client](int ms) {
        QElapsedTimer t;
        t.start();
        while (!client.hasPendingDatagrams() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return client.hasPendingDatagrams() ? QString::fromLatin1(client.receiveDatagram().data()) : QString();
    };
    client.writeDatagram("Connection on IP 127.0.0.1 50 PC7", QHostAddress("127.0.0.2"), port);
    EXPECT_TRUE(receive(30000).startsWith("80\\Default\\"));
    // The client's answer to the configuration reply starts the records.
    client.writeDatagram("p1", QHostAddress("127.0.0.2"), port);
    // Records every 50 ms: the seventh is sent at least six intervals after
    // the first, which is sent after the answer. Timed from the answer, not
    // from the first record read: a loaded machine may let this test read
    // the first late, with the next ones already waiting behind it.
    QElapsedTimer clock;
    clock.start();
    int records = 0;
    QString record;
    qint64 seventhAt = 0;
    while (records < 7 && clock.elapsed() < 30000) {
        const QString d = receive(100);
        if (d.startsWith("Data ")) {
            ++records;
            record = d;
            seventhAt = clock.elapsed();
        }
    }
    ASSERT_EQ(records, 7);
    EXPECT_GE(seventhAt, 6 * 50 - 30);
    EXPECT_TRUE(record.endsWith(" end "));
    const auto fields = Link::SplitRecord(record);
    ASSERT_TRUE(fields.Ok()) << fields.Error().Message.toStdString();
    using Link::RecordField;
    using Link::RecordFieldNumber;
    EXPECT_EQ(fields->Last(), Link::RecordWordCount(2));
    const struct {
        RecordField field;
        int engine;
        const char* text;
    } arriving[] = {
        {RecordField::EngineCount, 1, "2"},  {RecordField::IndicatedAirspeed, 1, "250"},
        {RecordField::N1Rpm, 1, "21.99707"}, {RecordField::N1Rpm, 2, "50"},
        {RecordField::End, 1, "end"},
    };
    for (const auto& a : arriving)
        EXPECT_EQ(fields->At(RecordFieldNumber(a.field, 2, a.engine)), a.text)
            << "field " << static_cast<int>(a.field) << " of engine " << a.engine;

    standin.NewLogLines();
    client.writeDatagram("p0T 12 1 ", QHostAddress("127.0.0.2"), port);
    QStringList writes;
    clock.restart();
    while (writes.isEmpty() && clock.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        writes = standin.NewLogLines();
    }
    ASSERT_FALSE(writes.isEmpty());
    EXPECT_EQ(writes.first(), "WRITE 07E4 01");  // the Mach hold switch

    w->cmdStopCts_Click();
    QStringList after;
    clock.restart();
    while (after.size() < 2 && clock.elapsed() < 30000) {
        const QString d = receive(50);
        if (!d.isEmpty() && !d.startsWith("Data "))
            after << d;
    }
    // Then nothing but records for a while.
    clock.restart();
    while (clock.elapsed() < 300) {
        const QString d = receive(50);
        if (!d.isEmpty() && !d.startsWith("Data "))
            after << d;
    }
    EXPECT_EQ(after, QStringList({"Xterm", "Xterm"}));
    w->KillTimer(0);
    w->KillTimer(1);
    delete w;
}

// In a forked child: listens on a link socket at `path`, tells the parent
// through `readyFd` that it does, and takes one connection (the child ends
// when it cannot listen).
int AcceptOneInChild(const QString& path, int readyFd)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const LocalSocketAddress address(path);
    if (!address.Fits() || ::bind(fd, address.Get(), address.Size()) != 0 || ::listen(fd, 1) != 0)
        ::_exit(3);
    (void)::write(readyFd, "r", 1);
    return ::accept(fd, nullptr, nullptr);
}

// A program of another user answering on the link name (a shared folder's
// name can be taken by anyone) is never served to the clients: the link says
// whose it is and stays closed. The same answer from this user's own program
// opens the link, so it is the peer's user that is refused.
TEST_F(WithStandin, ALinkServedByAnotherUserIsNotUsed)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "serving as another user needs the superuser";
    struct Case {
        const char* name;
        uid_t uid;
        bool opens;
    };
    for (const Case& c : {Case{"another user", 65534, false}, Case{"this user", ::getuid(), true}}) {
        SCOPED_TRACE(c.name);
        TempFolder shared;
        ::chmod(QFile::encodeName(shared.Path()).constData(), 0777);
        const QString path = shared.File("simlink");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Answers the greeting as the simulator's window would, then
            // holds the connection until the other end goes.
            if (::setgid(c.uid == 0 ? 0 : 65534) != 0 || ::setuid(c.uid) != 0)
                ::_exit(2);
            const int peer = AcceptOneInChild(path, ready[1]);
            LinkFrame::Reader reader;
            uint8_t bytes[256];
            for (ssize_t n; (n = ::read(peer, bytes, sizeof bytes)) > 0;) {
                reader.Append(std::span(bytes, static_cast<size_t>(n)));
                while (auto f = reader.Next()) {
                    const uint8_t windowClass[] = {'F', 'S', '9', '8', 'M', 'A', 'I', 'N'};
                    const std::vector<uint8_t> answer =
                        LinkFrame::Encode(f->header.type, f->header.sequence, windowClass);
                    (void)::write(peer, answer.data(), answer.size());
                }
            }
            ::_exit(0);
        }
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        LocalSocketTransport link(path);
        EXPECT_EQ(link.Connect(), c.opens ? "FS98MAIN" : "");
        if (!c.opens) {
            EXPECT_TRUE(link.Where().contains(path + " is served by a program of another user, not used"))
                << link.Where().toStdString();
        }
        link.Disconnect();
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        ::close(ready[1]);
    }
}

// A simulator end that answers badly is told as what it does, not as no
// simulator at all: the box names the socket and what came from it.
TEST_F(WithStandin, ASimulatorEndThatAnswersBadlyIsToldAsWhatItDoes)
{
    enum class Way { Garbage, BrokenFrame, EmptyName, ClosesAtOnce, GarbageFirstAnswer };
    struct Case {
        const char* name;
        Way way;
        const char* said;
    };
    const Case cases[] = {
        {"garbage", Way::Garbage, "answered with bytes that are no link frame"},
        {"a broken frame", Way::BrokenFrame, "answered with bytes that are no link frame"},
        {"an empty name", Way::EmptyName, "answered the greeting with no window name"},
        {"closed at once", Way::ClosesAtOnce, "closed the connection before it answered the greeting"},
        {"a garbage first answer", Way::GarbageFirstAnswer,
         "greeted as \"UIPCMAIN\" but did not answer the first requests as a simulator does"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->messages.clear();
        TempFolder folder;
        const QString path = folder.File("simlink");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int peer = AcceptOneInChild(path, ready[1]);
            if (c.way == Way::ClosesAtOnce)
                ::_exit(0);
            LinkFrame::Reader reader;
            uint8_t bytes[4096];
            for (ssize_t n; (n = ::read(peer, bytes, sizeof bytes)) > 0;) {
                reader.Append(std::span(bytes, static_cast<size_t>(n)));
                while (auto f = reader.Next()) {
                    std::vector<uint8_t> answer;
                    const uint8_t windowClass[] = {'U', 'I', 'P', 'C', 'M', 'A', 'I', 'N'};
                    const uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'r', 'a', 'm', 'e', '\n', 0, 1, 2, 3};
                    if (c.way == Way::Garbage) {
                        answer.assign(std::begin(junk), std::end(junk));
                    } else if (c.way == Way::BrokenFrame) {
                        answer = LinkFrame::Encode(f->header.type, f->header.sequence, windowClass);
                        answer[12] = 0xFF;  // a payload length beyond any frame's
                        answer[15] = 0x7F;
                    } else if (c.way == Way::EmptyName) {
                        answer = LinkFrame::Encode(f->header.type, f->header.sequence, {});
                    } else if (f->header.type == LinkFrame::Type::Hello) {
                        answer = LinkFrame::Encode(f->header.type, f->header.sequence, windowClass);
                    } else {
                        answer = LinkFrame::Encode(f->header.type, f->header.sequence, junk);
                    }
                    (void)::write(peer, answer.data(), answer.size());
                }
            }
            ::_exit(0);
        }
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        FSUIPC().SetTransport(std::make_unique<LocalSocketTransport>(path));
        EXPECT_FALSE(FSUIPC().Open());
        ASSERT_EQ(dialogs->messages.size(), 1u);
        const QString text = dialogs->messages[0].text;
        EXPECT_TRUE(text.contains("The simulator end on the link socket " + path + " " + c.said)) << text.toStdString();
        EXPECT_FALSE(text.contains("No simulator answered")) << text.toStdString();
        FSUIPC().Close();
        FSUIPC().SetTransport(nullptr);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        ::close(ready[1]);
    }
}

// A simulator end that took the connection but is slow to greet (a busy PC:
// a simulator loading its scenery, every core taken) is waited for; one that
// never greets is told as that, not as no simulator at all.
TEST(LinkSocket, ASlowGreetingIsWaitedForAndNoneAtAllIsToldAsSuch)
{
    struct Case {
        const char* name;
        int greetAfterMs;  // -1: never
    };
    for (const Case& c : {Case{"greets after 4 s", 4000}, Case{"never greets", -1}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString path = folder.File("simlink");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int peer = AcceptOneInChild(path, ready[1]);
            LinkFrame::Reader reader;
            uint8_t bytes[256];
            // Until the server goes: the slow one answers each frame late.
            for (ssize_t n; (n = ::read(peer, bytes, sizeof bytes)) > 0;) {
                reader.Append(std::span(bytes, static_cast<size_t>(n)));
                while (auto f = reader.Next()) {
                    if (c.greetAfterMs < 0)
                        continue;
                    ::usleep(static_cast<useconds_t>(c.greetAfterMs) * 1000);
                    const uint8_t windowClass[] = {'U', 'I', 'P', 'C', 'M', 'A', 'I', 'N'};
                    const std::vector<uint8_t> answer =
                        LinkFrame::Encode(f->header.type, f->header.sequence, windowClass);
                    (void)::write(peer, answer.data(), answer.size());
                }
            }
            ::_exit(0);
        }
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        LocalSocketTransport link(path);
        if (c.greetAfterMs >= 0) {
            EXPECT_EQ(link.Connect(), "UIPCMAIN");
        } else {
            EXPECT_EQ(link.Connect(), "");
            EXPECT_TRUE(link.Where().contains("The simulator end on the link socket " + path +
                                              " took the connection but did not answer within 15 s"))
                << link.Where().toStdString();
        }
        link.Disconnect();
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        ::close(ready[1]);
    }
}

// The link's own socket against simulator ends that answer in one piece, in
// pieces, and too late: each exchange gets the answer with its own number,
// whole, and an answer that comes after the time-out is not taken for the next.
TEST(LinkSocket, EachExchangeGetsItsOwnWholeAnswer)
{
    enum class Way { Whole, InPieces, FirstTooLate };
    struct Case {
        const char* name;
        Way way;
    };
    for (const Case& c : {Case{"in one piece", Way::Whole}, Case{"in pieces", Way::InPieces},
                          Case{"the first too late", Way::FirstTooLate}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString path = folder.File("simlink");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Answers Hello with the interface's window, and every Process
            // frame with its area, each byte XOR the frame's number.
            const int peer = AcceptOneInChild(path, ready[1]);
            LinkFrame::Reader reader;
            uint8_t bytes[4096];
            bool first = true;
            for (ssize_t n; (n = ::read(peer, bytes, sizeof bytes)) > 0;) {
                reader.Append(std::span(bytes, static_cast<size_t>(n)));
                while (auto f = reader.Next()) {
                    std::vector<uint8_t> payload;
                    if (f->header.type == LinkFrame::Type::Hello) {
                        payload = {'U', 'I', 'P', 'C', 'M', 'A', 'I', 'N'};
                    } else {
                        payload.assign(4, 0);
                        LinkArea::Put32(payload.data(), 1);
                        for (uint8_t b : f->payload)
                            payload.push_back(static_cast<uint8_t>(b ^ f->header.sequence));
                        if (c.way == Way::FirstTooLate && first)
                            ::usleep(600 * 1000);  // well past the exchange's time-out
                        first = false;
                    }
                    const std::vector<uint8_t> out = LinkFrame::Encode(f->header.type, f->header.sequence, payload);
                    const size_t piece = c.way == Way::InPieces ? 1000 : out.size();
                    for (size_t at = 0; at < out.size(); at += piece) {
                        (void)::write(peer, out.data() + at, std::min(piece, out.size() - at));
                        if (c.way == Way::InPieces)
                            ::usleep(5 * 1000);  // the rest arrives while the server waits
                    }
                }
            }
            ::_exit(0);
        }
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        LocalSocketTransport link(path);
        ASSERT_EQ(link.Connect(), "UIPCMAIN");
        // Hello was frame 1; the exchanges are 2 and 3.
        for (uint32_t sequence : {2u, 3u}) {
            std::vector<uint8_t> area(6984);
            for (size_t i = 0; i < area.size(); ++i)
                area[i] = static_cast<uint8_t>(i * 7);
            const std::vector<uint8_t> sent = area;
            uint32_t answer = 0;
            const bool late = c.way == Way::FirstTooLate && sequence == 2;
            const ISimTransport::Status s = link.Exchange(area, &answer, late ? 150 : 5000);
            if (late) {
                EXPECT_EQ(s, ISimTransport::Status::TimedOut);
                EXPECT_EQ(area, sent) << "an exchange that timed out leaves the area as it was";
                continue;
            }
            ASSERT_EQ(s, ISimTransport::Status::Ok) << sequence;
            EXPECT_EQ(answer, 1u);
            size_t wrong = 0;
            for (size_t i = 0; i < area.size(); ++i)
                wrong += area[i] != static_cast<uint8_t>(sent[i] ^ sequence);
            EXPECT_EQ(wrong, 0u) << "bytes not of exchange " << sequence;
        }
        link.Disconnect();
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ::close(ready[0]);
        ::close(ready[1]);
    }
}

}  // namespace
