// One suite every simulator peer passes, as a device suite runs every driver
// through one file: the stand-in and the FlightGear adapter, each started as
// its own program, are met where the server meets them, through the
// server's own link transport. What differs from one peer to the next (how
// its simulator is set, how it stalls, what it says of a key) is the peer's
// own class; what every peer must do is the suite's.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RequestAreas.h"
#include "TestSupport.h"
#include "common/simwire/LinkProtocol.h"
#include "peers/fglink/FgMapping.h"
#include "peers/fglink/FgProtocol.h"
#include "server/cycle/DecodeRules.h"
#include "server/simlink/LocalSocketTransport.h"

namespace {

constexpr int kTimeoutMs = 300;  // the server's own time-out is of this order
constexpr int kBoundMs = 15000;  // a generous bound for anything awaited
constexpr uint32_t kAltitude = 0x0570;
constexpr uint32_t kVersion = 0x3308;
constexpr uint32_t kTransponder = 0x0354;

// A peer program and what it writes on its standard output.
class PeerProcess {
public:
    ~PeerProcess()
    {
        if (process_.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(process_.processId()), SIGCONT);
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // Started, and taking the server's connections (it says LISTENING).
    bool Start(const QString& program, const QStringList& arguments)
    {
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(program, arguments);
        return process_.waitForStarted(5000) && WaitFor("LISTENING");
    }
    // Whether `text` is in its output, once it is (or after the bound).
    bool WaitFor(const QString& text, int ms = kBoundMs)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            output_ += QString::fromLatin1(process_.readAllStandardOutput());
            if (output_.contains(text))
                return true;
            const int left = ms - static_cast<int>(clock.elapsed());
            if (left <= 0 || process_.state() == QProcess::NotRunning)
                return false;
            process_.waitForReadyRead(std::min(left, 200));
        }
    }
    bool Running() const { return process_.state() == QProcess::Running; }
    // Ended by itself within the bound, with status 0.
    bool EndedWell()
    {
        return process_.waitForFinished(kBoundMs) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == 0;
    }
    void Signal(int signal) { ::kill(static_cast<pid_t>(process_.processId()), signal); }
    QString Output() const { return output_ + QString::fromLatin1(process_.readAllStandardError()); }

private:
    mutable QProcess process_;
    QString output_;
};

// FlightGear as the adapter meets it, on threads of its own so that it goes
// on while the test waits in the server's transport: frames sent by UDP
// every 50 ms while it runs, the property server a TCP port that collects
// what it is sent.
class FakeFlightGear {
public:
    explicit FakeFlightGear(QStringList properties) : properties_(std::move(properties))
    {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at = Loopback(0);
        const int on = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(listen_, 4) != 0)
            return;
        propertyPort_ = PortOf(listen_);
        // A free port for the frames: taken and let go, as FlightGear is
        // told one.
        const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in any = Loopback(0);
        ::bind(probe, reinterpret_cast<sockaddr*>(&any), sizeof any);
        framePort_ = PortOf(probe);
        ::close(probe);
        frames_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        thread_ = std::thread([this] { Run(); });
    }
    ~FakeFlightGear()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        for (const int fd : {listen_, connection_, frames_})
            if (fd >= 0)
                ::close(fd);
    }
    uint16_t PropertyPort() const { return propertyPort_; }
    uint16_t FramePort() const { return framePort_; }
    void SetAltitude(double feet) { altitude_ = feet; }
    void SetSending(bool on) { sending_ = on; }
    // Whether the property server was sent `line`, once it is.
    bool WaitForLine(const QString& line)
    {
        std::unique_lock lock(m_);
        return changed_.wait_for(lock, std::chrono::milliseconds(kBoundMs),
                                 [&] { return received_.split("\r\n").contains(line); });
    }

private:
    static sockaddr_in Loopback(uint16_t port)
    {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(port);
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return at;
    }
    static uint16_t PortOf(int fd)
    {
        sockaddr_in at{};
        socklen_t length = sizeof at;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &length);
        return ntohs(at.sin_port);
    }
    QByteArray Frame() const
    {
        QStringList fields;
        for (const QString& p : properties_) {
            if (p == "/sim/signals/fdm-initialized")
                fields << "1";
            else if (p == "/position/altitude-ft")
                fields << QString::number(altitude_.load(), 'f', 1);
            else
                fields << "0";
        }
        return fields.join(',').toLatin1() + "\n";
    }
    void Run()
    {
        auto lastFrame = std::chrono::steady_clock::now() - std::chrono::seconds(1);
        while (!stop_) {
            pollfd fds[2] = {{listen_, POLLIN, 0}, {connection_, POLLIN, 0}};
            ::poll(fds, connection_ >= 0 ? 2 : 1, 10);
            if (fds[0].revents & POLLIN) {
                const int fresh = ::accept(listen_, nullptr, nullptr);
                if (connection_ >= 0)
                    ::close(connection_);
                connection_ = fresh;
            } else if (connection_ >= 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
                char bytes[4096];
                const ssize_t n = ::read(connection_, bytes, sizeof bytes);
                if (n <= 0) {
                    ::close(connection_);
                    connection_ = -1;
                } else {
                    std::lock_guard lock(m_);
                    received_ += QString::fromLatin1(bytes, static_cast<qsizetype>(n));
                    changed_.notify_all();
                }
            }
            const auto now = std::chrono::steady_clock::now();
            if (sending_ && now - lastFrame >= std::chrono::milliseconds(50)) {
                const QByteArray frame = Frame();
                const sockaddr_in to = Loopback(framePort_);
                ::sendto(frames_, frame.constData(), static_cast<size_t>(frame.size()), 0,
                         reinterpret_cast<const sockaddr*>(&to), sizeof to);
                lastFrame = now;
            }
        }
    }

    QStringList properties_;
    int listen_ = -1, connection_ = -1, frames_ = -1;
    uint16_t propertyPort_ = 0, framePort_ = 0;
    std::atomic<double> altitude_{3000};
    std::atomic<bool> sending_{true}, stop_{false};
    std::mutex m_;
    std::condition_variable changed_;
    QString received_;
    std::thread thread_;
};

// One simulator peer: its program with the aircraft at about 3000 ft, and
// what the suite cannot know of it.
class Peer {
public:
    virtual ~Peer() = default;
    // Started and listening at `socket`.
    virtual bool Start(const QString& socket, TempFolder& folder) = 0;
    // The altitude its simulator gives now, in feet.
    virtual double Altitude() const = 0;
    // Whether its simulator took the server's write of the transponder code.
    virtual bool TookTransponder(uint16_t bcd) = 0;
    // What it writes in its log for a key.
    virtual QString KeySaid(int32_t key) const = 0;
    // Its simulator has no fresh values for a while, then has them again.
    virtual void Stall() = 0;
    // Whether the peer still greets while it stalls (its simulator slow, the
    // peer itself there) rather than say nothing at all.
    virtual bool GreetsWhileStalled() const = 0;
    virtual void Resume() = 0;
    PeerProcess process;
};

// The stand-in: its image gives the altitude, its log the writes and keys;
// it stalls as a whole program stopped and let go on.
class StandinPeer : public Peer {
public:
    bool Start(const QString& socket, TempFolder& folder) override
    {
        // 914 m as the image holds it: whole metres, no fraction.
        folder.Write("image.txt", "0x0574 s32 914\n0x0570 u32 0\n");
        return process.Start(QStringLiteral(KX_STANDIN), {"--name", socket, "--image", folder.File("image.txt")});
    }
    double Altitude() const override { return CycleDecode::Altitude(914, 0, false); }
    bool TookTransponder(uint16_t bcd) override
    {
        return process.WaitFor(QStringLiteral("WRITE 0354 %1 %2")
                                   .arg(bcd & 0xFF, 2, 16, QLatin1Char('0'))
                                   .arg(bcd >> 8, 2, 16, QLatin1Char('0')));
    }
    QString KeySaid(int32_t key) const override { return QStringLiteral("KEY %1").arg(key); }
    void Stall() override { process.Signal(SIGSTOP); }
    bool GreetsWhileStalled() const override { return false; }  // a stopped program answers nothing
    void Resume() override { process.Signal(SIGCONT); }
};

// The FlightGear adapter before a fake FlightGear: the frames give the
// altitude, the property server gets the writes; it stalls when FlightGear
// sends no frames, and comes back higher.
class FgLinkPeer : public Peer {
public:
    FgLinkPeer()
        : fg_(GenericProtocol::ForTable(MappingTable::Properties(QString::fromUtf8(Read(DataPath("fglink/c172p.map")))))
                  .properties)
    {
    }
    bool Start(const QString& socket, TempFolder&) override
    {
        return fg_.PropertyPort() != 0 &&
               process.Start(QStringLiteral(KX_FGLINK), {"--name", socket, "--mapping", DataPath("fglink/c172p.map"),
                                                         "--frame-port", QString::number(fg_.FramePort()),
                                                         "--property-port", QString::number(fg_.PropertyPort())}) &&
               process.WaitFor("FlightGear connected");
    }
    double Altitude() const override { return feet_; }
    bool TookTransponder(uint16_t bcd) override
    {
        return fg_.WaitForLine(QStringLiteral("set /instrumentation/transponder/id-code %1").arg(bcd, 0, 16));
    }
    QString KeySaid(int32_t) const override { return QStringLiteral("Key codes are not passed to FlightGear"); }
    void Stall() override { fg_.SetSending(false); }
    bool GreetsWhileStalled() const override { return true; }
    void Resume() override
    {
        feet_ = 4000;
        fg_.SetAltitude(feet_);
        fg_.SetSending(true);
    }

private:
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    FakeFlightGear fg_;
    double feet_ = 3000;
};

struct PeerKind {
    const char* name;
    std::function<std::unique_ptr<Peer>()> make;
};

const PeerKind kPeers[] = {
    {"Standin", [] { return std::make_unique<StandinPeer>(); }},
    {"FgLink", [] { return std::make_unique<FgLinkPeer>(); }},
};

class SimulatorPeer : public ::testing::TestWithParam<PeerKind> {
protected:
    void SetUp() override
    {
        peer = GetParam().make();
        ASSERT_TRUE(peer->Start(folder.File("sim.sock"), folder)) << peer->process.Output().toStdString();
        ASSERT_EQ(server.Connect(), "UIPCMAIN");
    }
    // One exchange of the server's: its status, and the altitude it read.
    ISimTransport::Status ReadAltitude(double* feet, int timeoutMs = kBoundMs)
    {
        std::vector<uint8_t> area = ReadArea(kAltitude, 8);
        uint32_t answer = 0;
        const ISimTransport::Status s = server.Exchange(area, &answer, timeoutMs);
        const uint8_t* value = area.data() + LinkArea::kReadHeader;
        *feet = CycleDecode::Altitude(static_cast<int32_t>(LinkArea::Get32(value + 4)),
                                      LinkArea::Get32(value) / 4294967296.0, false);
        return s;
    }

    TempFolder folder;
    std::unique_ptr<Peer> peer;
    LocalSocketTransport server{folder.File("sim.sock")};
};

TEST_P(SimulatorPeer, GreetsAsTheInterfaceModuleOfAnFsxSimulator)
{
    // The greeting of SetUp answered; the version the server reads next.
    std::vector<uint8_t> area = ReadArea(kVersion, 4);
    uint32_t answer = 0;
    ASSERT_EQ(server.Exchange(area, &answer, kBoundMs), ISimTransport::Status::Ok);
    EXPECT_EQ(answer, 1u);
    EXPECT_EQ(LinkArea::Get32(area.data() + LinkArea::kReadHeader), 0xFADE0008u);
    // A second server connection is greeted the same way.
    LocalSocketTransport again(folder.File("sim.sock"));
    EXPECT_EQ(again.Connect(), "UIPCMAIN");
}

TEST_P(SimulatorPeer, TheSimulatorsValuesReachTheServerAndTheServersWritesTheSimulator)
{
    double feet = 0;
    ASSERT_EQ(ReadAltitude(&feet), ISimTransport::Status::Ok);
    EXPECT_NEAR(feet, peer->Altitude(), 1);

    // Squawk 7000, as the radio writer sends it (BCD, low byte first).
    std::vector<uint8_t> area = WriteArea(kTransponder, {0x00, 0x70});
    uint32_t answer = 0;
    ASSERT_EQ(server.Exchange(area, &answer, kBoundMs), ISimTransport::Status::Ok);
    EXPECT_EQ(answer, 1u);
    EXPECT_TRUE(peer->TookTransponder(0x7000)) << peer->process.Output().toStdString();
}

TEST_P(SimulatorPeer, AKeyIsAnsweredAndSaidInTheLog)
{
    uint32_t answer = 0;
    ASSERT_EQ(server.SendKey(3065, &answer, kBoundMs), ISimTransport::Status::Ok);  // Ctrl+A
    EXPECT_EQ(answer, 1u);
    EXPECT_TRUE(peer->process.WaitFor(peer->KeySaid(3065))) << peer->process.Output().toStdString();
}

TEST_P(SimulatorPeer, AConnectionThatSendsABrokenFrameIsDroppedAndTheOthersAreServed)
{
    QLocalSocket broken;
    broken.connectToServer(folder.File("sim.sock"));
    ASSERT_TRUE(broken.waitForConnected(kBoundMs));
    std::vector<uint8_t> frame = LinkFrame::Encode(LinkFrame::Type::Hello, 1, {});
    frame[0] ^= 0xFF;  // not the magic
    broken.write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
    ASSERT_TRUE(broken.waitForBytesWritten(kBoundMs));
    EXPECT_TRUE(broken.state() == QLocalSocket::UnconnectedState || broken.waitForDisconnected(kBoundMs));
    EXPECT_EQ(broken.bytesAvailable(), 0) << "a broken frame gets no answer";

    EXPECT_TRUE(peer->process.Running());
    double feet = 0;
    EXPECT_EQ(ReadAltitude(&feet), ISimTransport::Status::Ok) << "the server's connection stands";
    LocalSocketTransport next(folder.File("sim.sock"));
    EXPECT_EQ(next.Connect(), "UIPCMAIN") << "a new connection is served";
}

// A stalled simulator keeps the server waiting: its sends time out, none is
// answered with values from before the stall, the connection stands, and
// the first answer after the stall has the simulator's values of then.
TEST_P(SimulatorPeer, AStallKeepsTheServerWaitingAndTheFirstAnswerAfterItIsFresh)
{
    double feet = 0;
    ASSERT_EQ(ReadAltitude(&feet), ISimTransport::Status::Ok);
    peer->Stall();
    // The stall shows in the first sends that find no fresh values: two
    // in a row time out (one alone may be a busy machine's).
    QElapsedTimer clock;
    clock.start();
    int timedOut = 0;
    while (timedOut < 2 && clock.elapsed() < kBoundMs)
        timedOut = ReadAltitude(&feet, kTimeoutMs) == ISimTransport::Status::TimedOut ? timedOut + 1 : 0;
    ASSERT_EQ(timedOut, 2) << "answered all along";

    peer->Resume();
    clock.restart();
    ISimTransport::Status s = ISimTransport::Status::TimedOut;
    while (s == ISimTransport::Status::TimedOut && clock.elapsed() < kBoundMs)
        s = ReadAltitude(&feet, kTimeoutMs);
    ASSERT_EQ(s, ISimTransport::Status::Ok) << "the connection did not stand";
    EXPECT_NEAR(feet, peer->Altitude(), 1) << "the first answer after the stall";
}

// While its simulator stalls the peer says whether it is there: the server
// waits for the answer to the send that timed out (no second copy) and
// greets meanwhile; a peer whose simulator only stalls greets (Busy), a
// stopped program says nothing (TimedOut). After the stall the answer to
// that same send comes, with the simulator's values of then.
TEST_P(SimulatorPeer, AStallIsToldFromAnEndThatIsGoneAndItsRequestIsAnsweredAfterIt)
{
    double feet = 0;
    ASSERT_EQ(ReadAltitude(&feet), ISimTransport::Status::Ok);
    peer->Stall();
    std::vector<uint8_t> area;
    uint32_t answer = 0;
    QElapsedTimer clock;
    clock.start();
    ISimTransport::Status s = ISimTransport::Status::Ok;
    while (s == ISimTransport::Status::Ok && clock.elapsed() < kBoundMs) {
        area = ReadArea(kAltitude, 8);
        s = server.Exchange(area, &answer, kTimeoutMs);
    }
    ASSERT_EQ(s, ISimTransport::Status::TimedOut) << "answered all along";
    const ISimTransport::Status stalled =
        peer->GreetsWhileStalled() ? ISimTransport::Status::Busy : ISimTransport::Status::TimedOut;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(server.AwaitExchange(area, &answer, kTimeoutMs), stalled) << "wait " << i;

    peer->Resume();
    clock.restart();
    s = ISimTransport::Status::TimedOut;
    while (s != ISimTransport::Status::Ok && s != ISimTransport::Status::Failed && clock.elapsed() < kBoundMs)
        s = server.AwaitExchange(area, &answer, kTimeoutMs);
    ASSERT_EQ(s, ISimTransport::Status::Ok) << "the send that timed out was not answered";
    EXPECT_EQ(answer, 1u);
    const uint8_t* value = area.data() + LinkArea::kReadHeader;
    EXPECT_NEAR(CycleDecode::Altitude(static_cast<int32_t>(LinkArea::Get32(value + 4)),
                                      LinkArea::Get32(value) / 4294967296.0, false),
                peer->Altitude(), 1)
        << "the answer after the stall";
    ASSERT_EQ(ReadAltitude(&feet), ISimTransport::Status::Ok) << "the next exchange";
}

// A server asked to end while the peer's simulator stalls does not wait the
// stall out: a wait of ten minutes, sent or awaited, is given up (Ended)
// once it has waited a moment, whether the peer greets or not. The answer
// that comes after the stall is still taken.
TEST_P(SimulatorPeer, AWaitForAStalledSimulatorIsGivenUpWhenTheEndIsAsked)
{
    constexpr int kTenMinutes = 600000;
    std::atomic<bool> ending{false};
    server.SetEndAsked([&] { return ending.load(); });
    double feet = 0;
    ASSERT_EQ(ReadAltitude(&feet), ISimTransport::Status::Ok);
    peer->Stall();
    std::vector<uint8_t> area;
    uint32_t answer = 0;
    QElapsedTimer clock;
    clock.start();
    ISimTransport::Status s = ISimTransport::Status::Ok;
    while (s == ISimTransport::Status::Ok && clock.elapsed() < kBoundMs) {
        area = ReadArea(kAltitude, 8);
        s = server.Exchange(area, &answer, kTimeoutMs);
    }
    ASSERT_EQ(s, ISimTransport::Status::TimedOut) << "answered all along";

    ending = true;
    EXPECT_EQ(server.AwaitExchange(area, &answer, kTenMinutes), ISimTransport::Status::Ended);
    EXPECT_EQ(server.AwaitExchange(area, &answer, kTenMinutes), ISimTransport::Status::Ended);

    peer->Resume();
    clock.restart();
    s = ISimTransport::Status::Ended;
    while (s == ISimTransport::Status::Ended && clock.elapsed() < kBoundMs)
        s = server.AwaitExchange(area, &answer, kTenMinutes);
    ASSERT_EQ(s, ISimTransport::Status::Ok) << "the answer after the stall was not taken";
    EXPECT_EQ(answer, 1u);
}

// The adapter asked to end (a service stopped, Ctrl+C, its terminal closed)
// ends from its event loop, its link and log closed as at any end.
TEST(FgLinkProgram, EndsThroughItsEventLoopOnTermIntAndHup)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempFolder folder;
        FgLinkPeer peer;
        ASSERT_TRUE(peer.Start(folder.File("sim.sock"), folder)) << peer.process.Output().toStdString();
        peer.process.Signal(signal);
        EXPECT_TRUE(peer.process.EndedWell()) << peer.process.Output().toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder.File("sim.sock"))) << "the link's socket is left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPeer, SimulatorPeer, ::testing::ValuesIn(kPeers),
                         [](const ::testing::TestParamInfo<PeerKind>& row) { return std::string(row.param.name); });

}  // namespace
