// What the client costs a cockpit PC with the sample panel at the server's
// ten records a second (--rate: as many as asked), measured from outside:
// the real stand-in, server and client (drawing on the run's X display,
// software OpenGL), and the client's threads read in /proc once it is
// served and steady. Beside it, its floor: bench_floor_panel fed as many
// records a second, drawing the sample panel's 3D gauges with one scene a
// record, with the client's drawing threads (PanelDrawingThreads(): none,
// the window thread draws) and with a pool of two, and the same picture
// with its still layers kept (bench_floor_panel --kept: the faces drawn
// once, only what moves drawn again and read back), the least work for
// that picture. The runs go in turn, A B A B.
//
//   xvfb-run -a bench_system_client_load [SECONDS] [--rate N] [--moving] [--busy N] [--no-floor] [--callgrind]
//       [--client PROGRAM]...
//
// --moving: a relay between the server and the client holds the server's
// records back and sends its own at the same pace, the server's last record
// with every figure of the flight and the engines moving on every record
// (the stand-in's climb moves a few at a time). --busy N keeps N cores busy
// all the while.
//
// Each --client is run in turn with the others (default: the client of
// this build), to set two builds side by side. Prints each run, the
// medians, the busiest threads and the ratios to the floor. The goals: at
// most 30 % of a core and 1,500 wake-ups a second.
//
// --callgrind: each PROGRAM is the client under
// `valgrind --tool=callgrind --instr-atstart=no` (a script that starts
// it so); the bench switches collection on once the client is steady and
// has the counts written when the measured seconds end, and prints how
// many records came in meanwhile (the instructions of one record are the
// counts over that). Nothing else is measured then.
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <cstdio>
#include <vector>
#include "BusyCores.h"
#include "ProcessLoad.h"
#include "SystemTestSupport.h"
#include "bench/support/BenchCommandLine.h"
#include "bench/support/MovingFlight.h"
#include "client/state/RecordBuilder.h"
#include "common/link/RecordField.h"
#include "platform/app/DrawingThreads.h"

using namespace SystemTest;
using F = Link::RecordField;

namespace {

struct Run {
    QString name;
    ProcessLoad::Figures figures;
};

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Lets the event loop run for `ms`.
void Pass(int ms)
{
    WaitFor([] { return false; }, ms);
}

bool callgrind = false;
int rate = 10;
bool moving = false;

// Runs callgrind_control with `what` on the process.
void Callgrind(const char* what, qint64 pid)
{
    QProcess control;
    control.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    control.start(QStringLiteral("callgrind_control"), {QLatin1String(what), QString::number(pid)});
    if (!control.waitForFinished(120000) || control.exitCode() != 0)
        std::fprintf(stderr, "bench_system_client_load: callgrind_control %s %lld failed\n", what,
                     static_cast<long long>(pid));
}

ProcessLoad::Figures Measure(qint64 pid, int settleMs, int seconds)
{
    Pass(settleMs);
    const ProcessLoad::Sample a = ProcessLoad::Take(pid);
    Pass(seconds * 1000);
    const ProcessLoad::Sample b = ProcessLoad::Take(pid);
    return ProcessLoad::Between(a, b);
}

bool RunClient(const QString& program, int seconds, ProcessLoad::Figures& out)
{
    qputenv("KX_VANTREL_PROGRAM", program.toLocal8Bit());
    Site site{1, kBehindRelay};
    Relay relay(site.Port(), kBehindRelay);
    site.client.platform = QStringLiteral("xcb");
    // The pace the client asks the server for.
    site.clientKeys.emplace_back("TalkToFS", QByteArray::number(1000 / rate));
    if (!relay.Bound() || !site.StartStandin() || !site.StartServer() || !site.StartClient(600000)) {
        site.TellIfFailed();
        return false;
    }
    const auto served = [&] {
        return std::count_if(relay.fromServer.begin(), relay.fromServer.end(),
                             [](const Relay::Datagram& d) { return d.data.startsWith("Data "); });
    };
    if (!WaitFor([&] { return served() >= 20; }, callgrind ? 600000 : 120000)) {
        std::fprintf(stderr, "bench_system_client_load: the client was never served\n");
        site.TellIfFailed();
        return false;
    }
    const qint64 pid = site.client.Pid();
    // --moving: the relay's own records at the server's pace from now on.
    QTimer pace;
    long sent = 0;
    QList<QByteArray> base;
    if (moving) {
        QByteArray last;
        for (const Relay::Datagram& d : relay.fromServer)
            if (d.data.startsWith("Data "))
                last = d.data;
        base = last.split(' ');
        if (base.value(1) != "2") {
            std::fprintf(stderr, "bench_system_client_load: the server's record is not a two-engine record\n");
            return false;
        }
        relay.passServer = false;
        pace.setTimerType(Qt::PreciseTimer);
        QObject::connect(&pace, &QTimer::timeout, [&] { relay.ToClient(MovingFlight(base, sent++, rate)); });
        pace.start(1000 / rate);
    }
    long before = served();
    if (callgrind) {
        // A client under callgrind settles in a tenth of its speed.
        Pass(30000);
        before = served();
        Callgrind("--instr=on", pid);
        Pass(seconds * 1000);
        Callgrind("--dump", pid);
        std::printf("callgrind: %ld records came in while counted (pid %lld)\n", served() - before,
                    static_cast<long long>(pid));
        std::fflush(stdout);
        out.corePercent = 1;
    } else {
        out = Measure(pid, 5000, seconds);
    }
    const long records = moving ? sent : served();
    site.client.Kill();
    site.server.Kill();
    site.standin.Kill();
    return records > 20 && out.corePercent > 0;
}

bool RunFloor(const QString& program, bool pool, bool kept, int seconds, ProcessLoad::Figures& out)
{
    const quint16 port = FreeBasePort(1);
    QProcess floor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // As many drawing threads as the client keeps, or a pool of two.
    env.insert(QStringLiteral("LP_NUM_THREADS"), pool ? QStringLiteral("2") : QString::number(PanelDrawingThreads()));
    floor.setProcessEnvironment(env);
    floor.setProcessChannelMode(QProcess::MergedChannels);
    QStringList floorArgs{QString::number(port)};
    if (kept)
        floorArgs << QStringLiteral("--kept");
    floor.start(program, floorArgs);
    QByteArray said;
    if (!WaitFor(
            [&] {
                said += floor.readAll();
                return said.contains("LISTENING") || floor.state() == QProcess::NotRunning;
            },
            30000) ||
        !said.contains("LISTENING")) {
        std::fprintf(stderr, "bench_system_client_load: the floor did not start: %s\n", said.constData());
        return false;
    }
    // As many records a second as the server sends the client.
    QUdpSocket socket;
    int step = 0;
    QTimer pace;
    pace.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pace, &QTimer::timeout, [&] {
        const QByteArray record =
            RecordBuilder(2).Set(F::Heading, (step++ * 7) % 360).Set(F::IndicatedAirspeed, 250).Text().toLatin1();
        socket.writeDatagram(record, QHostAddress::LocalHost, port);
    });
    pace.start(1000 / rate);
    out = Measure(floor.processId(), 2000, seconds);
    floor.kill();
    floor.waitForFinished(5000);
    return out.corePercent > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    AnswerHelpAndVersion(argc, argv,
                         "[SECONDS] [--rate N] [--moving] [--busy N] [--no-floor] [--callgrind] [--client PROGRAM]...",
                         "Processor time and wake-ups of the client with the sample panel at ten records a "
                         "second (--rate N: N), over SECONDS (default 20) once steady, beside its floor. "
                         "--moving: every figure moves on every record. --busy N: N cores kept busy. Runs in "
                         "turn, twice. Needs an X display: run it under xvfb-run -a.");
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_system_client_load: needs an X display; run it under xvfb-run -a\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    int seconds = 20;
    QStringList clients;
    bool floors = true;
    int busy = 0;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--no-floor"))
            floors = false;
        else if (args[i] == QLatin1String("--moving"))
            moving = true;
        else if (args[i] == QLatin1String("--rate") && i + 1 < args.size())
            rate = std::clamp(args[++i].toInt(), 1, 100);
        else if (args[i] == QLatin1String("--busy") && i + 1 < args.size())
            busy = std::max(0, args[++i].toInt());
        else if (args[i] == QLatin1String("--callgrind")) {
            callgrind = true;
            floors = false;
        } else if (args[i] == QLatin1String("--client") && i + 1 < args.size())
            clients << args[++i];
        else
            seconds = std::max(2, args[i].toInt());
    }
    if (clients.isEmpty())
        clients << QStringLiteral(KX_VANTREL);
    const QString floor = QStringLiteral(KX_FLOOR_PANEL);

    struct Kind {
        QString name;
        std::function<bool(ProcessLoad::Figures&)> run;
    };
    std::vector<Kind> kinds;
    for (int i = 0; i < clients.size(); ++i)
        kinds.push_back({clients.size() > 1 ? QStringLiteral("client %1").arg(QChar('A' + i)) : "client",
                         [&, i](ProcessLoad::Figures& f) { return RunClient(clients[i], seconds, f); }});
    kinds.push_back({"floor", [&](ProcessLoad::Figures& f) { return RunFloor(floor, false, false, seconds, f); }});
    kinds.push_back(
        {"floor, two threads", [&](ProcessLoad::Figures& f) { return RunFloor(floor, true, false, seconds, f); }});
    kinds.push_back(
        {"floor, still kept", [&](ProcessLoad::Figures& f) { return RunFloor(floor, false, true, seconds, f); }});
    if (!floors)
        kinds.resize(kinds.size() - 3);

    const BusyCores::Spinners spinners(busy);
    std::printf("%d records a second%s; %d cores kept busy\n", rate, moving ? ", every figure moving" : "",
                spinners.Count());
    std::vector<std::vector<ProcessLoad::Figures>> results(kinds.size());
    for (int round = 0; round < (callgrind ? 1 : 2); ++round) {
        for (size_t k = 0; k < kinds.size(); ++k) {
            ProcessLoad::Figures f;
            const QString load = BusyCores::Load();
            if (!kinds[k].run(f)) {
                std::fprintf(stderr, "bench_system_client_load: %s did not run\n", qPrintable(kinds[k].name));
                return 1;
            }
            std::printf("round %d, %-18s %5.1f %% of a core, %6.0f wake-ups/s (load %s .. %s)\n", round + 1,
                        qPrintable(kinds[k].name), f.corePercent, f.wakeupsPerSecond, qPrintable(load),
                        qPrintable(BusyCores::Load()));
            std::fflush(stdout);
            results[k].push_back(f);
        }
    }
    std::printf("\n%-22s %12s %12s\n", "median", "% of a core", "wake-ups/s");
    std::vector<double> core(kinds.size()), wake(kinds.size());
    for (size_t k = 0; k < kinds.size(); ++k) {
        std::vector<double> c, w;
        for (const auto& f : results[k]) {
            c.push_back(f.corePercent);
            w.push_back(f.wakeupsPerSecond);
        }
        core[k] = Median(c);
        wake[k] = Median(w);
        std::printf("%-22s %12.1f %12.0f\n", qPrintable(kinds[k].name), core[k], wake[k]);
    }
    for (size_t k = 0; k < static_cast<size_t>(clients.size()); ++k) {
        std::printf("\n%s, threads of the last run (%% of a core, wake-ups/s):\n", qPrintable(kinds[k].name));
        std::vector<std::pair<QString, ProcessLoad::Thread>> threads(results[k].back().byName.begin(),
                                                                     results[k].back().byName.end());
        std::sort(threads.begin(), threads.end(),
                  [](const auto& a, const auto& b) { return a.second.runs > b.second.runs; });
        for (const auto& [name, t] : threads)
            if (t.runs >= 1 || t.runNs >= 1e6)
                std::printf("  %-20s %6.1f %8.0f\n", qPrintable(name), t.runNs / 1e7, t.runs);
        const size_t fl = static_cast<size_t>(clients.size()), two = fl + 1, kept = fl + 2;
        if (!floors)
            continue;
        std::printf(
            "%s against the floor: %.2fx processor, %.1fx wake-ups; against two drawing threads: %.2fx, "
            "%.0fx (goals: <= 30 %% and <= 1,500 wake-ups/s)\n",
            qPrintable(kinds[k].name), core[k] / std::max(0.1, core[fl]), wake[k] / std::max(1.0, wake[fl]),
            core[k] / std::max(0.1, core[two]), wake[k] / std::max(1.0, wake[two]));
        std::printf(
            "%s against the floor with its still layers kept: %.2fx processor, %.1fx wake-ups (goal: <= "
            "1.2x); that floor is %.2fx the one drawn whole\n",
            qPrintable(kinds[k].name), core[k] / std::max(0.1, core[kept]), wake[k] / std::max(1.0, wake[kept]),
            core[kept] / std::max(0.1, core[fl]));
    }
    return 0;
}
