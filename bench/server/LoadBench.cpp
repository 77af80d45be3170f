// Load check of the client link: the stand-in simulator, the server with 8
// clients, and 8 cockpit clients on loopback asking for a record every 50 ms.
// Counts the records each client receives against the time it was served,
// and samples the server's CPU time and memory along the way.
//
//   kordex_loadbench [SECONDS]   (default 120)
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
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kClients = 8;
constexpr int kIntervalMs = 50;

struct Usage {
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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(5, atoi(argv[1])) : 120;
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

    const quint16 base = static_cast<quint16>(20000 + QCoreApplication::applicationPid() % 500 * 20);
    QFile ini(home + "/Kordex.ini");
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write("[Kordex]\r\nCockpit=Default\r\nIp=127.0.0.2\r\nSoundOn=False\r\nClients=" +
              QByteArray::number(kClients) + "\r\nPort=" + QByteArray::number(base) + "\r\n");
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

    std::vector<std::unique_ptr<QUdpSocket>> clients;
    std::vector<long> records(kClients, 0);
    for (int i = 0; i < kClients; ++i) {
        auto s = std::make_unique<QUdpSocket>();
        if (!s->bind(QHostAddress("127.0.0.1"), static_cast<quint16>(base + i))) {
            std::fprintf(stderr, "cannot bind client %d\n", i);
            return 1;
        }
        s->writeDatagram("Connection on IP 127.0.0.1 " + QByteArray::number(kIntervalMs) + " PC7",
                         QHostAddress("127.0.0.2"), static_cast<quint16>(base + i));
        clients.push_back(std::move(s));
    }

    QElapsedTimer clock;
    clock.start();
    std::vector<Usage> samples;
    qint64 nextSample = 0;
    qint64 servedFrom = -1;
    while (clock.elapsed() < seconds * 1000LL) {
        for (int i = 0; i < kClients; ++i) {
            while (clients[static_cast<size_t>(i)]->hasPendingDatagrams()) {
                const QByteArray d = clients[static_cast<size_t>(i)]->receiveDatagram().data();
                if (d.startsWith("Data ")) {
                    if (servedFrom < 0)
                        servedFrom = clock.elapsed();
                    ++records[static_cast<size_t>(i)];
                }
            }
        }
        if (clock.elapsed() >= nextSample) {
            samples.push_back(Sample(server.processId()));
            nextSample += seconds * 1000LL / 10;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    const double served = (clock.elapsed() - servedFrom) / 1000.0;
    server.kill();
    standin.kill();
    server.waitForFinished();
    standin.waitForFinished();

    std::printf("%d clients at %d ms for %.1f s served\n", kClients, kIntervalMs, served);
    const double expected = served * 1000.0 / kIntervalMs;
    for (int i = 0; i < kClients; ++i)
        std::printf("client %d: %ld records (%.1f%% of %.0f expected)\n", i, records[static_cast<size_t>(i)],
                    100.0 * static_cast<double>(records[static_cast<size_t>(i)]) / expected, expected);
    for (size_t k = 1; k < samples.size(); ++k) {
        const double window = static_cast<double>(seconds) / 10.0;
        std::printf("sample %zu: server CPU %.1f%% of one core, memory %ld kB\n", k,
                    100.0 * (samples[k].cpuSeconds - samples[k - 1].cpuSeconds) / window, samples[k].rssKb);
    }
    return 0;
}
