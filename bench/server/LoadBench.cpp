// Load check of the client link: the stand-in simulator, the server, and
// cockpit clients on loopback asking for a record every 50 ms. Counts the
// records each client receives against the time it was served and the gaps
// where records went missing, and samples the server's CPU time and memory.
// With --misbehaving a peer beside them asks for intervals of 0 and 1 ms
// (one of them from an address that does not listen), asks for the good
// clients' slots and squats on a free one, and sends junk to every slot (--junk:
// datagrams a second in all, default 200).
//
//   kordex_loadbench [SECONDS] [CLIENTS] [--misbehaving [--junk N]]   (default 120 s, 8)
//
// The server listens on 127.0.0.2, the clients on 127.0.0.1 and the peer on
// 127.0.0.3; KX_LOOPBACK_NET=127.0.N moves them to 127.0.N.x.
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>
#include "bench/support/BenchCommandLine.h"
#include "tests/support/LoopbackHosts.h"

namespace {

constexpr int kIntervalMs = 50;
// Slots kept beside the good clients' for the misbehaving peer.
constexpr int kSpareSlots = 3;
const QHostAddress kClient = LoopbackHost(1);
const QHostAddress kServer = LoopbackHost(2);
const QHostAddress kStranger = LoopbackHost(3);
const QByteArray kClientCall = "Connection on IP " + kClient.toString().toLatin1();
const QByteArray kStrangerCall = "Connection on IP " + kStranger.toString().toLatin1() + " 1 PC7";

struct Usage {
    double at = 0;  // seconds since the bench started
    double cpuSeconds = 0;
    long rssKb = 0;
};

Usage Sample(qint64 pid)
{
    Usage u;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> f = stat.readAll().split(')').value(1).trimmed().split(' ');
        const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
        u.cpuSeconds = (f.value(11).toDouble() + f.value(12).toDouble()) / ticks;  // utime + stime
    }
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                u.rssKb = line.mid(6).trimmed().split(' ').value(0).toLong();
    return u;
}

bool CopyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + "/" + f.fileName();
        if (f.isDir() ? !CopyTree(f.filePath(), target) : !QFile::copy(f.filePath(), target))
            return false;
    }
    return true;
}

// What the misbehaving peer does, a little every round.
class Misbehaving {
public:
    Misbehaving(quint16 base, int goodClients, int junkPerSecond)
        : base_(base), good_(goodClients), junkPerRound_(std::max(0, junkPerSecond / 20))
    {
        fast_.bind(kClient, static_cast<quint16>(base + goodClients));
        squatter_.bind(kStranger, static_cast<quint16>(base + goodClients + 2));
    }
    void Round(qint64 nowMs)
    {
        // A listening peer asking for 0 ms again and again.
        if (nowMs >= nextFast_) {
            fast_.writeDatagram(kClientCall + " 0 PC7", kServer, static_cast<quint16>(base_ + good_));
            nextFast_ = nowMs + 1000;
        }
        // A 1 ms request whose sender does not listen (spoofed): asked anew
        // every 2 s from a socket that is gone at once.
        if (nowMs >= nextSpoofed_) {
            QUdpSocket once;
            once.bind(kStranger, static_cast<quint16>(base_ + good_ + 1));
            once.writeDatagram(kStrangerCall, kServer, static_cast<quint16>(base_ + good_ + 1));
            nextSpoofed_ = nowMs + 2000;
        }
        // A squatter asking for every good client's slot once a second and
        // holding a free one.
        if (nowMs >= nextSquat_) {
            for (int i = 0; i < good_; ++i)
                squatter_.writeDatagram(kStrangerCall, kServer, static_cast<quint16>(base_ + i));
            squatter_.writeDatagram(kStrangerCall, kServer, static_cast<quint16>(base_ + good_ + 2));
            nextSquat_ = nowMs + 1000;
        }
        // Junk, spread over every slot.
        if (nowMs >= nextJunk_) {
            for (int k = 0; k < junkPerRound_; ++k)
                squatter_.writeDatagram("p X 1 2 3 \x01\x02 Connection", kServer,
                                        static_cast<quint16>(base_ + (junkSent_++ % (good_ + kSpareSlots))));
            nextJunk_ = nowMs + 50;
        }
        while (fast_.hasPendingDatagrams()) {
            fast_.receiveDatagram();
            ++fastRecords;
        }
        while (squatter_.hasPendingDatagrams()) {
            squatter_.receiveDatagram();
            ++squatterRecords;
        }
    }
    long fastRecords = 0;
    long squatterRecords = 0;

private:
    quint16 base_;
    int good_;
    int junkPerRound_;
    long junkSent_ = 0;
    QUdpSocket fast_, squatter_;
    qint64 nextFast_ = 0, nextSpoofed_ = 500, nextSquat_ = 0, nextJunk_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    AnswerHelpAndVersion(argc, argv, "[--misbehaving] [--junk PER_SECOND] [SECONDS [CLIENTS]]",
                         "Runs the stand-in simulator and the server with CLIENTS cockpit clients (default 8) for "
                         "SECONDS (default 120, at least 5) and prints each client's record rate and gaps; "
                         "--misbehaving adds clients that flood, spoof and squat slots, --junk their datagrams "
                         "per second (default 200). The server listens on 127.0.0.2, the clients on 127.0.0.1, "
                         "the peer on 127.0.0.3; the environment variable KX_LOOPBACK_NET=127.0.N moves them to "
                         "127.0.N.x, to run beside other programs that use 127.0.0.x.");
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bool misbehaving = args.contains("--misbehaving");
    const qsizetype j = args.indexOf("--junk");
    const int junkPerSecond = j > 0 && j + 1 < args.size() ? args[j + 1].toInt() : 200;
    QStringList numbers = args.mid(1);
    numbers.removeAll("--misbehaving");
    if (j > 0)
        numbers.remove(j - 1, std::min<qsizetype>(2, numbers.size() - (j - 1)));
    const int seconds = numbers.size() > 0 ? std::max(5, numbers[0].toInt()) : 120;
    const int clients = numbers.size() > 1 ? std::clamp(numbers[1].toInt(), 1, 200) : 8;
    const int slotCount = clients + (misbehaving ? kSpareSlots : 0);

    QTemporaryDir dir;
    const QString home = dir.filePath("Kordex");
    if (!CopyTree(KX_SOURCE_DIR "/data/Kordex", home)) {
        std::fprintf(stderr, "cannot prepare the server's folder\n");
        return 1;
    }
    // The FMS master's plan, as a client would share it.
    QDir().mkpath(dir.filePath("master/FMS"));
    QFile plan(dir.filePath("master/FMS/plan.cfg"));
    plan.open(QIODevice::WriteOnly);
    plan.write("[Position]\r\n");
    plan.close();
    QDir().mkpath(dir.filePath("net/PC7"));
    QFile::link(dir.filePath("master"), dir.filePath("net/PC7/Vantrel"));

    // Below 32768: the settings keep the port as a 16-bit Integer.
    const quint16 base = static_cast<quint16>(20000 + QCoreApplication::applicationPid() % 50 * 250);
    QFile ini(home + "/Kordex.ini");
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write("[Kordex]\r\nCockpit=Default\r\nIp=" + kServer.toString().toLatin1() + "\r\nSoundOn=False\r\nClients=" +
              QByteArray::number(slotCount) + "\r\nPort=" + QByteArray::number(base) + "\r\n");
    ini.close();

    const QString link = dir.filePath("sim.sock");
    QProcess standin;
    standin.start(KX_STANDIN, {"--name", link, "--quiet", "--image", KX_SOURCE_DIR "/data/standin/airliner.txt",
                               "--script", KX_SOURCE_DIR "/data/standin/climb.txt"});
    if (!standin.waitForReadyRead(5000)) {
        std::fprintf(stderr, "the stand-in simulator did not start\n");
        return 1;
    }
    QProcess server;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    server.setProcessEnvironment(env);
    server.start(KX_KORDEX, {"--home", home, "--sim-link", link, "--share-root", dir.filePath("net")});
    QThread::msleep(1500);

    struct Client {
        std::unique_ptr<QUdpSocket> socket;
        long records = 0;
        qint64 first = -1, last = -1;
        int gaps = 0;  // records that went missing (a gap of more than 1.5 intervals)
        qint64 longestGap = 0;
    };
    std::vector<Client> good(static_cast<size_t>(clients));
    for (int i = 0; i < clients; ++i) {
        Client& c = good[static_cast<size_t>(i)];
        c.socket = std::make_unique<QUdpSocket>();
        if (!c.socket->bind(kClient, static_cast<quint16>(base + i))) {
            std::fprintf(stderr, "cannot bind client %d\n", i);
            return 1;
        }
    }
    std::unique_ptr<Misbehaving> peer;
    if (misbehaving)
        peer = std::make_unique<Misbehaving>(base, clients, junkPerSecond);

    QElapsedTimer clock;
    clock.start();
    std::vector<Usage> samples;
    qint64 nextSample = 0;
    qint64 nextCall = 0;
    // Usage is sampled once every client is served, so start-up is left out.
    qint64 servedFrom = -1;
    while (servedFrom < 0 || clock.elapsed() - servedFrom < seconds * 1000LL) {
        const qint64 now = clock.elapsed();
        int served = 0;
        for (Client& c : good) {
            while (c.socket->hasPendingDatagrams()) {
                const QByteArray d = c.socket->receiveDatagram().data();
                // A cockpit answers the configuration reply; then the records come.
                if (d.contains('\\') && !d.startsWith("Data ")) {
                    c.socket->writeDatagram("p1", kServer, c.socket->localPort());
                    continue;
                }
                if (!d.startsWith("Data "))
                    continue;
                if (c.first < 0)
                    c.first = now;
                else if (now - c.last > kIntervalMs * 3 / 2) {
                    c.gaps += static_cast<int>((now - c.last + kIntervalMs / 2) / kIntervalMs) - 1;
                    c.longestGap = std::max(c.longestGap, now - c.last);
                }
                c.last = now;
                ++c.records;
            }
            served += c.first >= 0 ? 1 : 0;
        }
        // Clients not yet served call every 300 ms, as a cockpit would.
        if (now >= nextCall && served < clients) {
            for (int i = 0; i < clients; ++i)
                if (good[static_cast<size_t>(i)].first < 0)
                    good[static_cast<size_t>(i)].socket->writeDatagram(
                        kClientCall + " " + QByteArray::number(kIntervalMs) + " PC7", kServer,
                        static_cast<quint16>(base + i));
            nextCall = now + 300;
        }
        if (servedFrom < 0 && served == clients) {
            servedFrom = now;
            nextSample = now;
            for (Client& c : good) {
                c.records = 0;
                c.first = now;
                c.gaps = 0;
                c.longestGap = 0;
            }
        }
        if (servedFrom < 0 && now > 30000) {
            std::fprintf(stderr, "only %d of %d clients were served\n", served, clients);
            break;
        }
        if (peer)
            peer->Round(now);
        if (servedFrom >= 0 && now >= nextSample) {
            samples.push_back(Sample(server.processId()));
            samples.back().at = static_cast<double>(now) / 1000.0;
            nextSample += seconds * 1000LL / 10;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    samples.push_back(Sample(server.processId()));
    samples.back().at = static_cast<double>(clock.elapsed()) / 1000.0;
    const double served = servedFrom < 0 ? 0 : (clock.elapsed() - servedFrom) / 1000.0;
    server.kill();
    standin.kill();
    server.waitForFinished();
    standin.waitForFinished();

    std::printf("%d clients at %d ms for %.1f s served%s\n", clients, kIntervalMs, served,
                misbehaving ? ", beside a misbehaving peer" : "");
    const double expected = served * 1000.0 / kIntervalMs;
    long least = -1;
    int missing = 0;
    qint64 longest = 0;
    for (int i = 0; i < clients; ++i) {
        const Client& c = good[static_cast<size_t>(i)];
        least = least < 0 ? c.records : std::min(least, c.records);
        missing += c.gaps;
        longest = std::max(longest, c.longestGap);
        if (clients <= 8)
            std::printf("client %d: %ld records (%.1f%% of %.0f expected), %d missing\n", i, c.records,
                        100.0 * static_cast<double>(c.records) / expected, expected, c.gaps);
    }
    std::printf(
        "fewest records of a client: %ld (%.1f%% of %.0f expected); records missing in all: %d; "
        "longest gap: %lld ms\n",
        least, 100.0 * static_cast<double>(least) / expected, expected, missing, static_cast<long long>(longest));
    if (peer)
        std::printf("misbehaving peer sent %d junk datagrams a second; ", junkPerSecond);
    if (peer)
        std::printf("misbehaving peer received: %ld records at its 0 ms request, %ld as squatter\n", peer->fastRecords,
                    peer->squatterRecords);
    double total = 0;
    double highest = 0;
    for (size_t k = 1; k < samples.size(); ++k) {
        const double window = samples[k].at - samples[k - 1].at;
        if (window < 0.5)
            continue;
        const double cpu = 100.0 * (samples[k].cpuSeconds - samples[k - 1].cpuSeconds) / window;
        highest = std::max(highest, cpu);
        std::printf("sample %zu: server CPU %.1f%% of one core, memory %ld kB\n", k, cpu, samples[k].rssKb);
    }
    if (samples.size() > 1)
        total =
            100.0 * (samples.back().cpuSeconds - samples.front().cpuSeconds) / (samples.back().at - samples.front().at);
    std::printf("server CPU over the run: %.1f%% of one core (highest sample %.1f%%)\n", total, highest);
    return 0;
}
