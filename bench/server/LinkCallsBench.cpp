// System calls per data-set exchange, counted from outside by strace on the
// server's link and the stand-in simulator together, against a floor: a bare
// round trip of frames of the same sizes between two processes on a Unix
// socket pair (one send and one receive on each side, 4 calls).
//
// Goal: at most 8 calls per exchange. Each arm runs twice with a short and a
// long run; the difference divided by the extra exchanges is the cost of one
// exchange, so start-up and the stand-in's own start are left out. The arms
// run in turn, A B A B, and the load average is printed beside them.
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>
#include "common/simwire/LinkProtocol.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "server/simlink/LocalSocketTransport.h"
#include "server/simlink/clsFSUIPC.h"

namespace {

constexpr uint32_t kDataSetBytes = 6984;  // the FS data set's request area with its end mark

// The project's arm: the server's link to the stand-in simulator, `n` FS data sets.
int RunExchanges(int argc, char** argv, int n)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("sim.sock"));
    QProcess standin;
    standin.start(QStringLiteral(KX_STANDIN),
                  {"--quiet", "--name", socket, "--image", QStringLiteral(KX_DATA "/standin/airliner.txt")});
    QByteArray out;
    while (!out.contains("LISTENING") && standin.waitForReadyRead(10000))
        out += standin.readAllStandardOutput();
    if (!out.contains("LISTENING")) {
        std::fprintf(stderr, "the stand-in simulator did not start\n");
        return 1;
    }
    SetDialogs(std::make_unique<ScriptedDialogs>());
    auto link = std::make_unique<clsFSUIPC>(std::make_unique<LocalSocketTransport>(socket));
    LinkTiming fast;
    fast.versionPauseMs = 0;
    link->SetTiming(fast);
    if (!link->Open()) {
        std::fprintf(stderr, "the link did not open\n");
        return 1;
    }
    link->Offset_APHeading(0x07CC);
    for (int i = 0; i < n; ++i)
        link->PeekAll();
    link.reset();
    standin.kill();
    standin.waitForFinished();
    return 0;
}

bool ReadWhole(int fd, uint8_t* p, size_t size)
{
    while (size > 0) {
        const ssize_t got = ::recv(fd, p, size, 0);
        if (got <= 0)
            return false;
        p += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// The floor's arm: `n` bare round trips of the data set's frame sizes.
int RunFloor(int n)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return 1;
    const size_t request = LinkFrame::kHeaderSize + kDataSetBytes;
    const size_t answer = request + 4;
    std::vector<uint8_t> buffer(answer, 1);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pair[0]);
        for (int i = 0; i < n; ++i) {
            if (!ReadWhole(pair[1], buffer.data(), request) ||
                ::send(pair[1], buffer.data(), answer, MSG_NOSIGNAL) != static_cast<ssize_t>(answer))
                ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(pair[1]);
    for (int i = 0; i < n; ++i) {
        if (::send(pair[0], buffer.data(), request, MSG_NOSIGNAL) != static_cast<ssize_t>(request) ||
            !ReadWhole(pair[0], buffer.data(), answer))
            return 1;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// Calls by name over both processes of one traced run; empty when it failed.
std::map<QString, long> Traced(const QString& self, const QString& arm, int n)
{
    QTemporaryDir dir;
    const QString summary = dir.filePath(QStringLiteral("calls.txt"));
    QProcess strace;
    strace.start(QStringLiteral("strace"), {"-f", "-c", "-o", summary, "--", self, arm, QString::number(n)});
    if (!strace.waitForFinished(600000) || strace.exitStatus() != QProcess::NormalExit || strace.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", strace.readAllStandardError().constData());
        return {};
    }
    QFile file(summary);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::map<QString, long> calls;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        bool number = false;
        const long count = f.size() >= 5 ? f[3].toLong(&number) : 0;
        if (number)
            calls[QString::fromLatin1(f.back())] = count;
    }
    return calls;
}

struct PerExchange {
    double total = -1;
    std::map<QString, double> byName;
};

PerExchange Measure(const QString& self, const QString& arm, int n)
{
    constexpr int kShort = 20;
    const std::map<QString, long> a = Traced(self, arm, kShort);
    const std::map<QString, long> b = Traced(self, arm, kShort + n);
    PerExchange p;
    if (a.empty() || b.empty())
        return p;
    for (const auto& [name, count] : b) {
        const auto it = a.find(name);
        const double per = double(count - (it == a.end() ? 0 : it->second)) / n;
        if (name == QLatin1String("total"))
            p.total = per;
        else if (per >= 0.05)
            p.byName[name] = per;
    }
    return p;
}

QString Load()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().left(14)) : QStringLiteral("?");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--exchanges")
        return RunExchanges(1, argv, QByteArray(argv[2]).toInt());
    if (argc == 3 && QByteArray(argv[1]) == "--floor")
        return RunFloor(QByteArray(argv[2]).toInt());
    if (argc > 2 || (argc == 2 && QByteArray(argv[1]).toInt() <= 0)) {
        std::printf(
            "Usage: %s [EXCHANGES]\nCounts the system calls of one FS data-set exchange with the stand-in "
            "simulator (server and simulator together, by strace -f -c) against a bare round trip of the "
            "same frame sizes, twice in turn, and prints both and their ratio (goal: at most 8 calls).\n",
            argv[0]);
        return argc == 2 && (QByteArray(argv[1]) == "--help" || QByteArray(argv[1]) == "-h") ? 0 : 2;
    }
    const int n = argc == 2 ? QByteArray(argv[1]).toInt() : 1000;
    const QString self = QFile::decodeName(argv[0]);
    std::printf("%-6s %-10s %10s %10s %8s  %s\n", "round", "load", "project", "floor", "ratio", "project's calls");
    bool ok = true;
    for (int round = 1; round <= 2; ++round) {
        const QString load = Load();
        const PerExchange project = Measure(self, QStringLiteral("--exchanges"), n);
        const PerExchange floor = Measure(self, QStringLiteral("--floor"), n);
        if (project.total < 0 || floor.total <= 0) {
            std::fprintf(stderr, "a traced run failed (is strace installed?)\n");
            return 1;
        }
        QString detail;
        for (const auto& [name, per] : project.byName)
            detail += QStringLiteral("%1 %2  ").arg(name).arg(per, 0, 'f', 2);
        std::printf("%-6d %-10s %10.2f %10.2f %8.2f  %s\n", round, qPrintable(load.trimmed()), project.total,
                    floor.total, project.total / floor.total, qPrintable(detail));
        ok = ok && project.total <= 8.0;
    }
    std::printf("%s: at most 8 calls per exchange\n", ok ? "met" : "NOT met");
    return 0;
}
