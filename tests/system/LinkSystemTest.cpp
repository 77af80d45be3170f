// The link between the real programs, found from outside: a served cockpit
// survives the server going away, and a slot cannot be taken or flooded by
// whoever sends datagrams to it.
#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include "SystemTestSupport.h"
#include "common/fmsfiles/ExecFile.h"
#include "common/fmsfiles/FmsLineFile.h"
#include "common/link/RecordText.h"

using namespace SystemTest;

namespace {

TEST(LogWatch, TheLinesReadWithTheOneWaitedForAreStillToBeWaitedFor)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("2026-12-20T00:00:00.000 Ready init\n2026-12-20T00:00:00.001 Link: no answer from KXSIM:9100\n");
    f.flush();
    LogWatch log(path);
    EXPECT_TRUE(log.WaitForLine("Ready init", 5000));
    EXPECT_TRUE(log.WaitForLine("no answer from KXSIM", 5000));
    EXPECT_FALSE(log.WaitForLine("Ready init", 100));
    EXPECT_TRUE(log.NewLines().isEmpty());
}

// The relay between a cockpit and the server passes everything on when a
// datagram of the cockpit's and one of the server's wake it in the same
// turn of the event loop, and after it: the first socket's wake-up reads
// both, and the other, woken with nothing left to read, went deaf until the
// first one next read it (the cockpit's panel marked NO DATA meanwhile).
TEST(Relay, BothWaysPassWhenTheCockpitAndTheServerSendAtOnce)
{
    const quint16 port = FreeBasePort(1);
    QUdpSocket server, cockpit;
    ASSERT_TRUE(server.bind(kBehindRelay, port));
    ASSERT_TRUE(cockpit.bind(kClientPc, 0));
    Relay relay(port, kBehindRelay);
    ASSERT_TRUE(relay.Bound());
    // What `socket` got so far, kept; true once `what` is among it.
    std::vector<QByteArray> atServer, atCockpit;
    const auto got = [](QUdpSocket& socket, std::vector<QByteArray>& kept, const QByteArray& what) {
        while (socket.hasPendingDatagrams())
            kept.push_back(socket.receiveDatagram().data());
        return std::find(kept.begin(), kept.end(), what) != kept.end();
    };
    // The cockpit's call tells the relay where the cockpit is.
    cockpit.writeDatagram("call", kServerPc, port);
    ASSERT_TRUE(WaitFor([&] { return got(server, atServer, "call"); }, 10000));
    for (int round = 0; round < 10; ++round) {
        const QByteArray n = QByteArray::number(round);
        // On loopback a datagram is waiting once its send returns: both
        // are there before the relay's loop looks.
        cockpit.writeDatagram("key " + n, kServerPc, port);
        server.writeDatagram("Data " + n, kRelayBack, port);
        ASSERT_TRUE(WaitFor([&] { return got(server, atServer, "key " + n); }, 10000)) << "round " << round;
        ASSERT_TRUE(WaitFor([&] { return got(cockpit, atCockpit, "Data " + n); }, 10000)) << "round " << round;
        // Then each way alone.
        server.writeDatagram("Data " + n + " alone", kRelayBack, port);
        ASSERT_TRUE(WaitFor([&] { return got(cockpit, atCockpit, "Data " + n + " alone"); }, 10000))
            << "a record alone did not pass after round " << round;
        cockpit.writeDatagram("key " + n + " alone", kServerPc, port);
        ASSERT_TRUE(WaitFor([&] { return got(server, atServer, "key " + n + " alone"); }, 10000))
            << "a datagram of the cockpit's alone did not pass after round " << round;
    }
}

const QByteArray kCall = "Connection on IP " + kClientPc.toString().toLatin1() + " 50 PC7";

int Records(const std::vector<QByteArray>& datagrams)
{
    return static_cast<int>(
        std::count_if(datagrams.begin(), datagrams.end(), [](const QByteArray& d) { return d.startsWith("Data "); }));
}

// The records `client` gets until it has `want` of them, within `ms` (a
// busy machine's server is late, not silent).
int RecordsWithin(FakeClient& client, int want, int ms)
{
    QElapsedTimer clock;
    clock.start();
    int got = 0;
    while (got < want && clock.elapsed() < ms)
        got += Records(client.Receive(100));
    return got;
}

// The server and the stand-in, with a cockpit PC "PC7" whose plan it reads.
class ServerSlots : public ::testing::Test {
protected:
    void StartServer(const QString& extraIni = QString())
    {
        site.ShareMasterPc7();
        ASSERT_TRUE(site.StartStandin());
        ASSERT_TRUE(site.StartServer(extraIni));
    }
    void TearDown() override { site.TellIfFailed(); }
    Site site;
};

TEST_F(ServerSlots, TooFastIntervalsAreRaisedAndSilenceKeepsTheSlot)
{
    StartServer();
    FakeClient cockpit(kClientPc, site.Port());
    ASSERT_TRUE(cockpit.Bound());
    for (const QByteArray interval : {"0", "1"}) {
        SCOPED_TRACE(interval.constData());
        ASSERT_FALSE(cockpit
                         .Call("Connection on IP " + kClientPc.toString().toLatin1() + " " + interval + " PC7",
                               kServerPc, site.Port(), 12000)
                         .isEmpty());
        // 20 ms at the fastest: about 50 records a second, not thousands (a
        // busy machine delays the server's timer: 22 a second were seen at
        // load 50 on 15 cores, so the floor only tells 20 ms from the 100 ms
        // and slower a wrong raise would give).
        const int records = Records(cockpit.Receive(2000));
        EXPECT_GT(records, 20);
        EXPECT_LE(records, 120);
    }
    // A client that says nothing for seconds is still served.
    cockpit.Receive(3000);
    EXPECT_GE(RecordsWithin(cockpit, 10, 10000), 10);
    const QStringList log = site.ServerLog().NewLines();
    EXPECT_EQ(log.filter("send interval 0 ms raised to 20 ms").size(), 1);
    EXPECT_EQ(log.filter("raised").size(), 1);
    EXPECT_TRUE(log.filter("does not listen").isEmpty());
}

// The master PC7 executed its route before the server started, or the
// server was killed and started again (the simulator with it): the server
// takes the route from the master's share at its start, without an EXEC
// push, and names its first waypoint in ACTIVE as it does for a new plan.
TEST_F(ServerSlots, AServerStartedAfterTheExecTakesTheRouteFromTheMastersShare)
{
    site.ShareMasterPc7();
    std::vector<RouteRecord> legs(4);
    const char* idents[] = {"EBBR", "BRAVO", "CHARL", ""};
    for (size_t i = 0; i < legs.size(); ++i) {
        legs[i].SetIdent(idents[i]);
        legs[i].Type = QStringLiteral("INT    ");
        legs[i].Lat = 50.9f + static_cast<float>(i) * 0.5f;
        legs[i].Lon = 4.4f;
    }
    QString error;
    ASSERT_TRUE(ExecFile::WritePair(site.File("master/FMS/EXEC"), legs, site.File("master/FMS/PROF"), legs, error))
        << error.toStdString();
    const QString active = site.File("master/FMS/ACTIVE");
    for (const char* start : {"started after the EXEC", "killed and started again"}) {
        SCOPED_TRACE(start);
        QFile::remove(active);
        ASSERT_TRUE(site.StartStandin());
        ASSERT_TRUE(site.StartServer());
        FakeClient cockpit(kClientPc, site.Port());
        ASSERT_TRUE(cockpit.Bound());
        ASSERT_FALSE(
            cockpit
                .Call("Connection on IP " + kClientPc.toString().toLatin1() + " 100 PC7", kServerPc, site.Port(), 30000)
                .isEmpty());
        EXPECT_TRUE(WaitFor([&] { return FmsLineFile::ReadFirstItem(active) == "BRAVO"; }, 60000))
            << FmsLineFile::ReadFirstItem(active).toStdString();
        site.server.Kill();
        site.standin.Kill();
    }
}

// The server keeps each engine's fuel used from the fuel flow the simulator
// gives, as a served cockpit reads it in the records: the stand-in's
// airliner burns 5,200 lb an hour in each engine from its fifth second on,
// and every 30 s that the cockpit is served each engine's fuel used grows by
// what that burns in 30 s, about 43.3 lb.
TEST_F(ServerSlots, EachEnginesFuelUsedGrowsByItsFuelFlow)
{
    StartServer();
    FakeClient cockpit(kClientPc, site.Port());
    ASSERT_TRUE(cockpit.Bound());
    ASSERT_FALSE(
        cockpit.Call("Connection on IP " + kClientPc.toString().toLatin1() + " 100 PC7", kServerPc, site.Port(), 30000)
            .isEmpty());
    // Engine field k of engine e at 45 + 34 x (e - 1) + (k - 45).
    const auto field = [](const Link::RecordFields& r, int k, int e) { return r.At(k + 34 * (e - 1)).toDouble(); };
    double flow[3] = {}, used[3] = {};
    QString last;
    // The first count comes 30 s after the server started counting; a busy
    // machine's timer is late.
    const bool counted = WaitFor(
        [&] {
            for (const QByteArray& d : cockpit.Receive(100)) {
                if (!d.startsWith("Data "))
                    continue;
                const auto r = Link::SplitRecord(QString::fromLatin1(d));
                if (!r.Ok())
                    continue;
                last = QString::fromLatin1(d.left(80));
                for (int e = 1; e <= 2; ++e) {
                    flow[e] = field(*r, 52, e);
                    used[e] = field(*r, 65, e);
                }
            }
            return used[1] > 0 && used[2] > 0;
        },
        120000);
    ASSERT_TRUE(counted) << "no fuel used in the records; the last began \"" << last.toStdString() << "\"";
    for (int e = 1; e <= 2; ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(flow[e], 5200, 1) << "pounds an hour";
        const double counts = used[e] / (5200.0 / 120);
        EXPECT_GE(counts, 0.99);
        EXPECT_NEAR(counts, std::round(counts), 0.01) << used[e] << " lb: no whole number of 30 s counts";
    }
}

TEST_F(ServerSlots, AStrangerThatDoesNotListenLosesTheSlotToTheCockpit)
{
    StartServer();
    {
        // A request with a fast interval from a socket that goes away at
        // once, as a spoofed sender's address would.
        FakeClient stranger(kStranger, site.Port());
        ASSERT_FALSE(
            stranger
                .Call("Connection on IP " + kStranger.toString().toLatin1() + " 1 PC7", kServerPc, site.Port(), 12000)
                .isEmpty());
    }
    EXPECT_TRUE(site.ServerLog().WaitForLine(
        kStranger.toString() + ":" + QString::number(site.Port()) + " does not listen any more, connection freed",
        3000));
    FakeClient cockpit(kClientPc, site.Port());
    ASSERT_FALSE(cockpit.Call(kCall, kServerPc, site.Port(), 3000).isEmpty());
    EXPECT_GE(RecordsWithin(cockpit, 5, 20000), 5);
}

TEST_F(ServerSlots, APinnedSlotServesItsCockpitOnlyAndAFloodStaysOutOfTheLog)
{
    StartServer("ClientIP0=" + kClientPc.toString().toLatin1() + "\r\n");
    // Its start told before the flood's lines are counted: on a busy machine
    // the server may still be starting when the stranger's first call ends.
    ASSERT_TRUE(site.ServerLog().WaitForLine("Serving ", 60000));
    FakeClient stranger(kStranger, site.Port());
    EXPECT_TRUE(
        stranger.Call("Connection on IP " + kStranger.toString().toLatin1() + " 1 PC7", kServerPc, site.Port(), 3000)
            .isEmpty());
    site.ServerLog().Skip();
    QElapsedTimer flood;
    flood.start();
    for (int i = 0; i < 2000; ++i) {
        stranger.Send(i % 2 ? QByteArray("Connection on IP " + kStranger.toString().toLatin1() + " 1 PC7")
                            : QByteArray("Connection on ") + QByteArray(300, '\x7f'),
                      kServerPc, site.Port());
        if (i % 100 == 0)
            stranger.Receive(2);
    }
    FakeClient cockpit(kClientPc, site.Port());
    ASSERT_FALSE(cockpit.Call(kCall, kServerPc, site.Port(), 5000).isEmpty());
    EXPECT_GE(RecordsWithin(cockpit, 5, 20000), 5);
    // The stranger is told why, a few times a second at most, and streamed
    // nothing: a busy server may still be answering the flood's last calls.
    for (const QByteArray& d : stranger.Receive(200))
        EXPECT_TRUE(d.startsWith("Refused by Kordex: ")) << d.left(80).toStdString();
    // Two lines for the first refusal, then one pair per 10 s at most (a busy
    // machine takes longer over the flood), and the cockpit's call.
    const QStringList said = site.ServerLog().NewLines();
    EXPECT_LE(said.size(), 8 + 2 * (flood.elapsed() / 10000)) << said.join('\n').toStdString();
}

// A request whose sender address names another PC (anyone can forge it)
// used to have that PC streamed about 50 records a second: records now flow
// only to a peer that answered the configuration reply.
TEST_F(ServerSlots, AForgedRequestStreamsTheNamedPcNothing)
{
    StartServer();
    FakeClient named(kStranger, site.Port());
    ASSERT_TRUE(named.Bound());
    // Asked until the server answers (it may still be starting); never answered back.
    bool replied = false;
    for (int i = 0; i < 40 && !replied; ++i) {
        named.Send("Connection on IP 127.0.0.3 20 PC7", kServerPc, site.Port());
        for (const QByteArray& d : named.Receive(300))
            replied = replied || d.contains('\\');
    }
    ASSERT_TRUE(replied);
    EXPECT_EQ(Records(named.Receive(500)), 0);
    FakeClient cockpit(kClientPc, site.Port());
    ASSERT_FALSE(cockpit.Call(kCall, kServerPc, site.Port(), 5000).isEmpty());
    EXPECT_GE(RecordsWithin(cockpit, 5, 20000), 5);
    EXPECT_EQ(Records(named.Receive(200)), 0);
}

// Saves cut short by a kill left their temporaries for ever; the server and
// the client now remove their own old ones when they start.
TEST_F(ServerSlots, TheProgramsRemoveTheirOwnStaleTemporariesAtStart)
{
    const auto plant = [this](const QString& relative, qint64 ageMs) {
        const QString path = site.File(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("part of a save");
        f.flush();
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addMSecs(-ageMs), QFileDevice::FileModificationTime));
    };
    const qint64 old = 3600 * 1000;
    plant("Kordex/Kordex.ini.kxsave-Ab12Cd", old);
    plant("Kordex/Offsets.ini.kxsave-Zx98Yw", 1000);  // young: a save may be running
    plant("Kordex/readme.txt.kxsave-Ab12Cd", old);    // not a file the server writes there
    plant("Kordex/Kordex.ini.before", old);           // the user's own copies
    plant("Vantrel/Vantrel.ini.backup", old);
    plant("Vantrel/FMS/PROF.backup", old);
    plant("Vantrel/FMS/db/temp.mdb.kxsave-Qr5St6", old);
    plant("Vantrel/FMS/db/zentavo.mdb.new", old);
    plant("Vantrel/FMS/EXEC.kxsave-Uv7Wx8", old);
    StartServer();
    EXPECT_TRUE(site.ServerLog().WaitForLine("Start: removed " + site.File("Kordex/Kordex.ini.kxsave-Ab12Cd"), 20000));
    EXPECT_FALSE(QFile::exists(site.File("Kordex/Kordex.ini.kxsave-Ab12Cd")));
    EXPECT_TRUE(QFile::exists(site.File("Kordex/Offsets.ini.kxsave-Zx98Yw")));
    EXPECT_TRUE(QFile::exists(site.File("Kordex/readme.txt.kxsave-Ab12Cd")));
    ASSERT_TRUE(site.StartClient());
    // The client starts its log anew as it starts: the whole file is read.
    const QString exec = site.File("Vantrel/FMS/EXEC.kxsave-Uv7Wx8");
    EXPECT_TRUE(WaitFor(
        [&] {
            QFile log(site.File("Vantrel/txt/log.txt"));
            return log.open(QIODevice::ReadOnly) && log.readAll().contains(("Start: removed " + exec).toLocal8Bit());
        },
        30000));
    for (const char* gone :
         {"Vantrel/FMS/db/temp.mdb.kxsave-Qr5St6", "Vantrel/FMS/db/zentavo.mdb.new", "Vantrel/FMS/EXEC.kxsave-Uv7Wx8"})
        EXPECT_FALSE(QFile::exists(site.File(QString::fromLatin1(gone)))) << gone;
    for (const char* kept : {"Kordex/Kordex.ini.before", "Vantrel/Vantrel.ini.backup", "Vantrel/FMS/PROF.backup"})
        EXPECT_TRUE(QFile::exists(site.File(QString::fromLatin1(kept)))) << kept;
}

// The three programs as the run command starts them.
class Cockpit : public ::testing::Test {
protected:
    // Serves the real client through a relay that the test can steer; a busy
    // machine takes many seconds to start the three programs.
    void StartBehindRelay()
    {
        relay = std::make_unique<Relay>(site.Port(), kBehindRelay);
        ASSERT_TRUE(relay->Bound());
        ASSERT_TRUE(site.StartStandin());
        ASSERT_TRUE(site.StartServer());
        ASSERT_TRUE(site.StartClient());
        ASSERT_TRUE(WaitFor([this] { return ConfigurationReplies() > 0; }, 60000)) << "the client was never served";
    }
    int ConfigurationReplies() const
    {
        return static_cast<int>(std::count_if(relay->fromServer.begin(), relay->fromServer.end(),
                                              [](const Relay::Datagram& d) { return d.data.contains('\\'); }));
    }
    // The client's datagrams after `from` ms that begin with `start`.
    bool CalledAfter(qint64 from) const
    {
        return std::any_of(relay->fromClient.begin(), relay->fromClient.end(),
                           [&](const Relay::Datagram& d) { return d.at > from && d.data.startsWith("Connection on"); });
    }
    int Records() const
    {
        return static_cast<int>(std::count_if(relay->fromServer.begin(), relay->fromServer.end(),
                                              [](const Relay::Datagram& d) { return d.data.startsWith("Data "); }));
    }
    QByteArray LastRecord() const
    {
        for (auto d = relay->fromServer.rbegin(); d != relay->fromServer.rend(); ++d)
            if (d->data.startsWith("Data "))
                return d->data;
        return {};
    }

    void TearDown() override { site.TellIfFailed(); }
    Site site{1, kBehindRelay};
    std::unique_ptr<Relay> relay;
};

TEST_F(Cockpit, TheBareJoystickReplyFollowsEveryConfigurationReply)
{
    StartBehindRelay();
    const QByteArray bare = "p" + QByteArray::number(site.Port() % 10);
    // The first call, and a second one after the server stopped serving.
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        ASSERT_TRUE(WaitFor([&] { return ConfigurationReplies() >= call; }, 60000));
        qint64 replied = -1;
        int seen = 0;
        for (const auto& d : relay->fromServer)
            if (d.data.contains('\\') && ++seen == call) {
                replied = d.at;
                break;
            }
        // The call that the reply answers can carry the same millisecond, and
        // a call may cross the reply: the first datagram that is not a call
        // must be the bare reply.
        const auto after = [&](const Relay::Datagram& d) {
            return d.at >= replied && !d.data.startsWith("Connection on");
        };
        ASSERT_TRUE(
            WaitFor([&] { return std::any_of(relay->fromClient.begin(), relay->fromClient.end(), after); }, 60000));
        EXPECT_EQ(std::find_if(relay->fromClient.begin(), relay->fromClient.end(), after)->data, bare);
        if (call == 1) {
            ASSERT_TRUE(WaitFor([this] { return !LastRecord().isEmpty(); }, 60000));
            const qint64 stopped = relay->clock.elapsed();
            relay->passServer = false;
            relay->ToClient("Xterm");
            relay->ToClient("Xterm");
            ASSERT_TRUE(WaitFor([&] { return CalledAfter(stopped); }, 60000));
            relay->passServer = true;
        }
    }
}

TEST_F(Cockpit, AScriptedStickReachesTheServerWithTheReplies)
{
    QTemporaryDir dir;
    const QString script = dir.filePath("stick.txt");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# full aileron one way, then the gear switch on\n0 0 axis 0 0\n500 0 button 1 1\n");
    f.close();
    site.clientKeys = {{"JoySticksOn", "1"}, {"JoySticks", "1"}, {"Polling", "50"}};
    site.clientArguments = {"--virtual-stick", script};
    StartBehindRelay();
    const auto sent = [this](const QByteArray& item) {
        return std::any_of(relay->fromClient.begin(), relay->fromClient.end(),
                           [&](const Relay::Datagram& d) { return d.data.startsWith('p') && d.data.contains(item); });
    };
    EXPECT_TRUE(WaitFor([&] { return sent("A 13 -16384 "); }, 60000));
    EXPECT_TRUE(WaitFor([&] { return sent("T 27 1 "); }, 60000));
    EXPECT_TRUE(site.ClientLog().WaitForLine("Start sticks", 60000));
}

// Keys pressed on the panel: a key bound in keyconfig.txt becomes a push
// item, the server dispatches it, the simulator gets the write. Two keys
// between two records travel in one reply and arrive in order.
TEST_F(Cockpit, KeysPressedOnThePanelReachTheSimulatorInOrder)
{
    QTemporaryDir dir;
    const QString writes = dir.filePath("writes.log");
    const QString script = dir.filePath("keys.txt");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# G: gear down; then F and E at once: flaps full, flaps up\n500 1071\n1500 1070\n1500 1069\n");
    f.close();
    site.WriteClientFile("txt/keyconfig.txt",
                         "63,\t1071,\t\"Gear down\",\"G\"\r\n"
                         "53,\t1070,\t\"Flaps full\",\"F\"\r\n"
                         "55,\t1069,\t\"Flaps up\",\"E\"\r\n");
    site.clientKeys = {{"KeyCommandsOn", "1"}};
    site.clientArguments = {"--key-script", script};
    site.standinArguments = {"--log", writes};
    StartBehindRelay();
    const auto written = [&] {
        QFile log(writes);
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    };
    ASSERT_TRUE(WaitFor([&] { return written().contains("WRITE 0BE8 FF 3F"); }, 15000)) << written().constData();
    // Both items reach the server in the order pressed: as one reply when no
    // record came between the two presses (the usual case), else in two.
    const auto sent = [&] {
        QByteArray all;
        for (const Relay::Datagram& d : relay->fromClient)
            all += d.data;
        return all;
    };
    ASSERT_TRUE(WaitFor([&] { return sent().contains("P 55 0 "); }, 10000)) << sent().constData();
    EXPECT_LT(sent().indexOf("P 53 0 "), sent().indexOf("P 55 0 "));
    EXPECT_GE(sent().indexOf("P 53 0 "), 0);
    ASSERT_TRUE(WaitFor([&] { return written().contains("WRITE 0BDC 00 00"); }, 10000)) << written().constData();
    const QByteArray log = written();
    const qsizetype full = log.indexOf("WRITE 0BDC FF 3F");
    EXPECT_GE(full, 0) << log.constData();
    EXPECT_LT(full, log.lastIndexOf("WRITE 0BDC 00 00"));
    EXPECT_TRUE(site.ClientLog().WaitForLine("Key script: key 1069", 60000));
}

// The simulator PC's own stick: its items go to the dispatch and on to the
// simulator.
TEST(ServerSticks, AScriptedStickReachesTheSimulator)
{
    QTemporaryDir dir;
    const QString script = dir.filePath("stick.txt");
    const QString writes = dir.filePath("writes.log");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# the gear switch on\n300 0 button 1 1\n");
    f.close();
    Site site;
    site.standinArguments = {"--log", writes};
    site.serverArguments = {"--virtual-stick", script};
    ASSERT_TRUE(site.StartStandin());
    ASSERT_TRUE(site.StartServer("Joysticks=1\r\nJoysticksOn=1\r\nPolling=50\r\n"));
    const bool written = WaitFor(
        [&] {
            QFile log(writes);
            return log.open(QIODevice::ReadOnly) && log.readAll().contains("WRITE 0BE8 FF 3F");
        },
        15000);
    if (!written)
        site.TellIfFailed();
    EXPECT_TRUE(written);
}

TEST_F(Cockpit, AfterTheServersStopTheClientCallsAgain)
{
    StartBehindRelay();
    ASSERT_TRUE(WaitFor([this] { return !LastRecord().isEmpty(); }, 60000));
    // The server stops serving: "Xterm" twice, then nothing.
    relay->passServer = false;
    const qint64 stopped = relay->clock.elapsed();
    relay->ToClient("Xterm");
    relay->ToClient("Xterm");
    ASSERT_TRUE(WaitFor([&] { return CalledAfter(stopped); }, 12000)) << "the client never called again";
    relay->passServer = true;
    const int before = ConfigurationReplies();
    EXPECT_TRUE(WaitFor([&] { return ConfigurationReplies() > before; }, 10000));
}

TEST_F(Cockpit, AStopWithARecordRightBehindItDoesNotLeaveTheClientDeaf)
{
    StartBehindRelay();
    ASSERT_TRUE(WaitFor([this] { return !LastRecord().isEmpty(); }, 60000));
    relay->passServer = false;
    const qint64 stopped = relay->clock.elapsed();
    relay->ToClient("Xterm");
    relay->ToClient(LastRecord());
    ASSERT_TRUE(WaitFor([&] { return CalledAfter(stopped); }, 12000)) << "the client stayed deaf";
}

TEST_F(Cockpit, AServerKilledAndStartedAgainServesTheClientWithinTenSeconds)
{
    StartBehindRelay();
    ASSERT_TRUE(WaitFor([this] { return Records() >= 5; }, 60000)) << "no records reached the client";

    site.server.Kill();
    const int replies = ConfigurationReplies();
    const int records = Records();
    site.ForgetServerLog();
    ASSERT_TRUE(site.StartServer());
    ASSERT_TRUE(site.ServerLog().WaitForLine("SetSocks", 60000));
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(WaitFor([&] { return ConfigurationReplies() > replies; }, 10000))
        << "the client did not call the new server";
    EXPECT_TRUE(WaitFor([&] { return Records() >= records + 5; }, 60000));
}

// A simulator that stalls for half a minute on a busy PC (its link end still
// greets) is slow, not gone: the server keeps the link and waits, the
// panel says it gets no records meanwhile, and after the stall the records
// come again from the same server and the mark goes.
TEST_F(Cockpit, ASimulatorThatStallsHalfAMinuteKeepsTheLinkAndThePanelSaysItGetsNoRecords)
{
    constexpr int kStallMs = 30000;
    site.standinArguments << "--stall-for" << QString::number(kStallMs);
    StartBehindRelay();
    ASSERT_TRUE(WaitFor([this] { return Records() >= 5; }, 60000)) << "no records reached the client";
    site.ClientLog().Skip();
    ::kill(static_cast<pid_t>(site.standin.Pid()), SIGUSR2);
    QElapsedTimer stalled;
    stalled.start();
    ASSERT_TRUE(site.ServerLog().WaitForLine("The simulator keeps the server's request waiting", 20000))
        << "the server did not wait for the stalled simulator";
    EXPECT_TRUE(site.ClientLog().WaitForLine("Panel: marked NO DATA FROM KORDEX", kStallMs))
        << "the panel did not say it gets no records";
    const int duringStall = Records();
    ASSERT_TRUE(site.ServerLog().WaitForLine("The simulator answers again after", kStallMs + 60000))
        << "the server gave the simulator up";
    EXPECT_GE(stalled.elapsed(), kStallMs - 1000) << "ms: the stall ended early";
    EXPECT_TRUE(site.server.Running()) << "the server ended";
    EXPECT_TRUE(WaitFor([&] { return Records() >= duringStall + 5; }, 60000)) << "no records after the stall";
    EXPECT_TRUE(site.ClientLog().WaitForLine("Panel: mark taken off, data from Kordex again", 60000));
    EXPECT_TRUE(site.server.Running()) << "the server ended after the stall";
}

// Asked to end (a service manager's stop, the run command's end) while the
// simulator keeps a request waiting, the server does not wait the stall out:
// it ends through its Exit as on any TERM, tells its client, saves its
// settings and leaves with status 0, long before the simulator answers.
TEST_F(Cockpit, ATermWhileTheSimulatorStallsEndsTheServerThroughItsExit)
{
    constexpr int kStallMs = 600000;
    site.standinArguments << "--stall-for" << QString::number(kStallMs);
    StartBehindRelay();
    ASSERT_TRUE(WaitFor([this] { return Records() >= 5; }, 60000)) << "no records reached the client";
    site.ServerLog().Skip();
    ::kill(static_cast<pid_t>(site.standin.Pid()), SIGUSR2);
    ASSERT_TRUE(site.ServerLog().WaitForLine("The simulator keeps the server's request waiting", 20000))
        << "the server did not wait for the stalled simulator";
    relay->fromServer.clear();

    // The bound is for a busy machine; the stall outlasts it tenfold.
    QElapsedTimer ending;
    ending.start();
    EXPECT_EQ(site.server.EndBySignal(SIGTERM, kStallMs / 10), 0) << "the server did not end during the stall";
    std::printf("the server ended %.2f s after TERM during the stall\n", ending.elapsed() / 1000.0);
    const QStringList log = site.ServerLog().NewLines();
    const QString text = log.join('\n');
    EXPECT_FALSE(log.filter("Signal 15: Stop Clients and Exit").isEmpty()) << text.toStdString();
    EXPECT_FALSE(log.filter("Save configuration").isEmpty()) << text.toStdString();
    EXPECT_FALSE(log.filter("Quit").isEmpty()) << text.toStdString();
    EXPECT_TRUE(log.filter("Simulator link lost").isEmpty()) << text.toStdString();
    EXPECT_TRUE(WaitFor(
        [this] {
            return std::any_of(relay->fromServer.begin(), relay->fromServer.end(),
                               [](const Relay::Datagram& d) { return d.data == "Xterm"; });
        },
        2000))
        << "the server left without telling its client";
    QFile ini(site.File("Kordex/Kordex.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray saved = ini.readAll();
    // Saved whole: the last key of the save, which the start's file lacks.
    EXPECT_TRUE(saved.startsWith("[Kordex]") && saved.contains("WriteMcpOffsets=")) << saved.constData();
    EXPECT_TRUE(site.standin.Running()) << "the stand-in ended with the server";
}

// Asked to end by the desktop, a terminal or kill, each program ends through
// its own Exit; the server says goodbye to its clients first.
TEST_F(Cockpit, TermIntAndHupEndTheProgramsThroughTheirExit)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        StartBehindRelay();
        ASSERT_TRUE(WaitFor([this] { return Records() >= 5; }, 60000)) << "no records reached the client";
        site.ServerLog().Skip();
        site.ClientLog().Skip();

        EXPECT_EQ(site.server.EndBySignal(signal, 15000), 0);
        const QStringList serverLog = site.ServerLog().NewLines();
        EXPECT_FALSE(serverLog.filter("Save configuration").isEmpty()) << serverLog.join('\n').toStdString();
        EXPECT_FALSE(serverLog.filter("Quit").isEmpty());
        EXPECT_TRUE(WaitFor(
            [this] {
                return std::any_of(relay->fromServer.begin(), relay->fromServer.end(),
                                   [](const Relay::Datagram& d) { return d.data == "Xterm"; });
            },
            2000))
            << "the server left without telling its client";

        EXPECT_EQ(site.client.EndBySignal(signal, 15000), 0);
        EXPECT_FALSE(site.ClientLog().NewLines().filter("Exit").isEmpty());
        site.standin.Kill();
        relay.reset();
    }
}

TEST(Run, TheClientsRunForEndsThroughItsExit)
{
    Site site;
    ASSERT_TRUE(site.StartStandin());
    ASSERT_TRUE(site.StartServer());
    ASSERT_TRUE(site.StartClient(3000));
    // The 3 s count from the client's start, which takes up to a minute on a
    // busy machine.
    ASSERT_TRUE(site.ClientLog().WaitForLine("Run for 3000 ms: Exit", 90000));
    EXPECT_TRUE(site.ClientLog().WaitForLine("Save config", 30000));
    EXPECT_EQ(site.client.WaitForEnd(30000), 0);
}

}  // namespace
