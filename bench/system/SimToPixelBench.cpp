// Record arrival to the first changed pixel and to the heading digits,
// measured from outside the client. The stand-in, the server and the client
// run as the run command starts them; the client draws on the run's X
// display (xvfb-run -a). Once the server has served the client, a relay
// between them holds the server's records back and sends its own at the
// server's own pace: the heading steps between 10 and 200 degrees, in the
// record that is next due (a step of more than 180 degrees moves the
// smoothed heading in one tick, so the display is still again after it),
// and the navigation display's place on the screen is read back until a
// pixel differs from its picture before the step, and until its "HDG nnn
// MAG" digits are those the same record shows once the display is still.
//
// Then its floor, the same way: a bare datagram to a program that only
// fills its X window in a colour the datagram picks and writes the record's
// heading where the ND has its digits (bench_floor_panel --bare --digits),
// at the same pace, read back with the same polling.
//
//   xvfb-run -a bench_system_sim_to_pixel [STEPS] [x,y,w,h] [--digits x,y,w,h] [--busy N] [--client PROGRAM]...
//
// Each --client is run in turn with the others and the floor, twice (A B
// floor A B floor), to set two builds side by side (default: the client of
// this build); --busy N keeps N cores busy all the while. Prints each run's
// load, each step's times (KX_BENCH_STEPS), the medians with their spread
// and each client's ratios to the floor. The goal: at most 3 times the
// floor's, for both.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QUdpSocket>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>
#include "BusyCores.h"
#include "SystemTestSupport.h"
#include "bench/support/BenchCommandLine.h"
#include "client/state/RecordBuilder.h"
#include "common/link/RecordField.h"

using namespace SystemTest;
using F = Link::RecordField;

namespace {

QImage Grab(const QRect& r)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

// Pixels of `b` with a channel more than a quarter of its range away from `a`.
int Changed(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            if (std::abs(qRed(p[col]) - qRed(q[col])) > 64 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 64 ||
                std::abs(qBlue(p[col]) - qBlue(q[col])) > 64)
                ++n;
    }
    return n;
}

// A step turns the ND's rose by about 650 pixels' worth (its arc ends above
// the corners' texts); a still ND changes none.
constexpr int kStepPixels = 400;

double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const double at = p * static_cast<double>(v.size() - 1);
    const size_t lo = static_cast<size_t>(at);
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

struct Steps {
    std::vector<double> times;
    int missed = 0;
    // Record to the heading digits showing the record's heading: their
    // pixels as the same record shows them once the display is still.
    std::vector<double> digits;
    int digitsMissed = 0;
    int pace = 0;
    QString load;
};

// KX_DUMP: the pictures of the run go to /tmp/kx-stp-<this>-*.png.
QString dumpName = QStringLiteral("client");

// Where the heading digits stand within the read rectangle.
QRect Within(const QRect& place, const QRect& digits)
{
    return digits.translated(-place.topLeft()) & QRect(QPoint(0, 0), place.size());
}

// Digits that differ from their still picture by no more than this many
// pixels show the same figures (the rose's tics never reach them).
constexpr int kSameDigitsPixels = 4;

// Sends `records` in turn through `send` at `pace`, and after each step
// reads the rectangle back until it changes and its heading digits show
// the step's heading.
Steps MeasureSteps(const std::function<void(const QByteArray&)>& send, const QByteArray (&headings)[2],
                   const QRect& place, const QRect& digits, int steps, int pace, bool control)
{
    Steps out;
    QElapsedTimer clock;
    clock.start();
    qint64 nextSend = 0;
    const auto pump = [&](const QByteArray& r) {
        if (clock.elapsed() >= nextSend) {
            send(r);
            nextSend = clock.elapsed() + pace;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    };
    const QRect inside = Within(place, digits);

    // From the stand-in's heading to 200 degrees: the smoothed heading comes
    // within a few degrees, so the first step to 10 jumps as every later one.
    for (const qint64 until = clock.elapsed() + 4000; clock.elapsed() < until;) {
        pump(headings[1]);
        QThread::msleep(1);
    }

    // The still picture of each heading, from the step that settled on it.
    QImage stillOf[2];
    for (int step = 0; step <= steps; ++step) {
        const int beforeIndex = control ? 0 : step % 2;
        const QByteArray& before = headings[beforeIndex];
        // KX_CONTROL_RUN: no step at all, to see what changes by itself.
        const int afterIndex = control ? beforeIndex : (step + 1) % 2;
        const QByteArray& after = headings[afterIndex];
        // Still: the same record for a while, at the server's pace.
        const qint64 settle = clock.elapsed() + 900;
        while (clock.elapsed() < settle) {
            pump(before);
            QThread::msleep(1);
        }
        const QImage still = Grab(place);
        stillOf[beforeIndex] = still;
        if (!qEnvironmentVariableIsEmpty("KX_DUMP"))
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QStringLiteral("/tmp/kx-stp-%1-screen-%2.png").arg(dumpName).arg(step));
        if (step == 0)
            continue;  // the first still picture only
        // The digits as the step's record shows them, once known.
        const QImage target = stillOf[afterIndex].isNull() ? QImage() : stillOf[afterIndex].copy(inside);
        const QImage digitsBefore = still.copy(inside);
        const bool digitsStep = !target.isNull() && Changed(digitsBefore, target) > kSameDigitsPixels;
        // The step goes out in its turn, as the server's next record would.
        while (clock.elapsed() < nextSend)
            QThread::usleep(200);
        QElapsedTimer since;
        send(after);
        since.start();
        nextSend = clock.elapsed() + pace;
        double pixelMs = -1, digitsMs = -1;
        while (since.elapsed() < 3000 && (pixelMs < 0 || (digitsStep && digitsMs < 0))) {
            pump(after);
            // Each look is a round trip to the X server, which draws the
            // client's pictures too: a look every millisecond leaves it room.
            QThread::usleep(700);
            const QImage now = Grab(place);
            const double ms = static_cast<double>(since.nsecsElapsed()) / 1e6;
            if (pixelMs < 0 && Changed(still, now) >= kStepPixels) {
                pixelMs = ms;
                if (!qEnvironmentVariableIsEmpty("KX_DUMP")) {
                    still.save(QStringLiteral("/tmp/kx-stp-%1-still-%2.png").arg(dumpName).arg(step));
                    now.save(QStringLiteral("/tmp/kx-stp-%1-now-%2.png").arg(dumpName).arg(step));
                }
            }
            if (digitsStep && digitsMs < 0 && Changed(target, now.copy(inside)) <= kSameDigitsPixels)
                digitsMs = ms;
        }
        if (pixelMs < 0)
            ++out.missed;
        else
            out.times.push_back(pixelMs);
        if (digitsStep && digitsMs < 0)
            ++out.digitsMissed;
        else if (digitsStep)
            out.digits.push_back(digitsMs);
        if (!qEnvironmentVariableIsEmpty("KX_BENCH_STEPS")) {
            std::printf("step %2d: pixel %.1f ms, digits %.1f ms\n", step, pixelMs, digitsMs);
            std::fflush(stdout);
        }
    }
    return out;
}

void TellTimes(const char* what, const std::vector<double>& t, int missed)
{
    if (t.empty()) {
        std::printf("%s: no step (%d without a change within 3 s)\n", what, missed);
        return;
    }
    std::printf("%s: median %.1f ms, min %.1f, p10 %.1f, p90 %.1f, max %.1f (%zu steps, %d missed)\n", what,
                Percentile(t, 0.5), Percentile(t, 0.0), Percentile(t, 0.1), Percentile(t, 0.9), Percentile(t, 1.0),
                t.size(), missed);
}

void Tell(const QString& what, int pace, const Steps& s)
{
    std::printf("%s", qPrintable(what));
    if (pace > 0)
        std::printf(", pace %d ms", pace);
    if (!s.load.isEmpty())
        std::printf(", load %s", qPrintable(s.load));
    std::printf("\n");
    TellTimes("  record -> first changed pixel", s.times, s.missed);
    TellTimes("  record -> heading digits", s.digits, s.digitsMissed);
    std::fflush(stdout);
}

QByteArray Record(double heading, const QString& waypoint)
{
    return RecordBuilder(2)
        .Set(F::Heading, heading)
        .Set(F::IndicatedAirspeed, 250)
        .Set(F::BatterySwitch, 1)
        .Set(F::Latitude, 50.5)
        .Set(F::Longitude, 8.0)
        .Set(F::ActiveWaypoint, waypoint)
        .Text()
        .toLatin1();
}

// The stand-in, the server and `program` as the client, measured over `steps`.
bool RunProject(const QString& program, int steps, const QRect& place, const QRect& digits, Steps& out)
{
    qputenv("KX_VANTREL_PROGRAM", program.toLocal8Bit());
    Site site{1, kBehindRelay};
    Relay relay(site.Port(), kBehindRelay);
    site.client.platform = QStringLiteral("xcb");
    if (!relay.Bound() || !site.StartStandin() || !site.StartServer() || !site.StartClient(600000)) {
        std::fprintf(stderr, "bench_system_sim_to_pixel: the programs did not start\n");
        site.TellIfFailed();
        return false;
    }
    const auto served = [&] {
        return std::count_if(relay.fromServer.begin(), relay.fromServer.end(),
                             [](const Relay::Datagram& d) { return d.data.startsWith("Data "); });
    };
    if (!WaitFor([&] { return served() >= 20; }, 60000)) {
        std::fprintf(stderr, "bench_system_sim_to_pixel: the client was never served\n");
        site.TellIfFailed();
        return false;
    }
    // The server's pace: its records over the time they took (a busy
    // machine hands them over in bunches, so single gaps say little).
    qint64 first = -1, last = -1;
    int records = 0;
    for (const Relay::Datagram& d : relay.fromServer) {
        if (!d.data.startsWith("Data "))
            continue;
        if (first < 0)
            first = d.at;
        last = d.at;
        ++records;
    }
    const int pace = std::max(20, static_cast<int>((last - first) / std::max(1, records - 1)));
    relay.passServer = false;

    // The server's own text for the active waypoint (none here): a record
    // naming another waypoint than the master's makes every tick work out
    // the flight plan again.
    QByteArray lastServed;
    for (const Relay::Datagram& d : relay.fromServer)
        if (d.data.startsWith("Data "))
            lastServed = d.data;
    const QList<QByteArray> lastWords = lastServed.split(' ');
    const int waypointWord = Link::RecordFieldNumber(F::ActiveWaypoint, 2) - 1;
    if (lastWords.size() <= waypointWord || lastWords.value(1) != "2") {
        std::fprintf(stderr, "bench_system_sim_to_pixel: the server's record is not a two-engine record\n");
        return false;
    }
    const QString waypoint = QString::fromLatin1(lastWords.value(waypointWord));
    const QByteArray headings[2] = {Record(10, waypoint), Record(200, waypoint)};
    const bool control = !qEnvironmentVariableIsEmpty("KX_CONTROL_RUN");
    out = MeasureSteps([&](const QByteArray& r) { relay.ToClient(r); }, headings, place, digits, steps, pace, control);
    out.pace = pace;
    site.client.Kill();
    site.server.Kill();
    site.standin.Kill();
    if (out.times.empty()) {
        std::fprintf(stderr, "bench_system_sim_to_pixel: no step changed the picture\n");
        return false;
    }
    return true;
}

// The floor: a bare datagram to a window of its own at the same place, at
// the server's pace.
bool RunFloor(int steps, const QRect& place, const QRect& digits, int pace, Steps& out)
{
    const quint16 port = FreeBasePort(1);
    QProcess floor;
    floor.setProcessChannelMode(QProcess::MergedChannels);
    // The floor draws the record's heading in three figures where the ND
    // has its digits.
    const QString digitsArgument = QStringLiteral("%1,%2,%3,%4,%5")
                                       .arg(digits.x())
                                       .arg(digits.y())
                                       .arg(digits.width())
                                       .arg(digits.height())
                                       .arg(Link::RecordFieldNumber(F::Heading, 2) - 1);
    floor.start(QStringLiteral(KX_FLOOR_PANEL),
                {QString::number(port), QStringLiteral("--bare"), QStringLiteral("--digits"), digitsArgument});
    QByteArray said;
    if (!WaitFor(
            [&] {
                said += floor.readAll();
                return said.contains("LISTENING") || floor.state() == QProcess::NotRunning;
            },
            30000) ||
        !said.contains("LISTENING")) {
        std::fprintf(stderr, "bench_system_sim_to_pixel: the floor did not start: %s\n", said.constData());
        return false;
    }
    QUdpSocket socket;
    const QByteArray headings[2] = {Record(10, QString()), Record(200, QString())};
    const bool control = !qEnvironmentVariableIsEmpty("KX_CONTROL_RUN");
    out = MeasureSteps([&](const QByteArray& r) { socket.writeDatagram(r, QHostAddress::LocalHost, port); }, headings,
                       place, digits, steps, pace, control);
    out.pace = pace;
    floor.kill();
    floor.waitForFinished(5000);
    if (out.times.empty()) {
        std::fprintf(stderr, "bench_system_sim_to_pixel: no step changed the floor's picture\n");
        return false;
    }
    return true;
}

QRect RectOf(const QString& text, const QRect& otherwise)
{
    const QStringList p = text.split(',');
    return p.size() == 4 ? QRect(p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt()) : otherwise;
}

double Ratio(const std::vector<double>& project, const std::vector<double>& floor)
{
    if (project.empty() || floor.empty())
        return 0;
    return Percentile(project, 0.5) / std::max(0.01, Percentile(floor, 0.5));
}

}  // namespace

int main(int argc, char** argv)
{
    AnswerHelpAndVersion(argc, argv, "[STEPS [X,Y,W,H]] [--digits X,Y,W,H] [--busy N] [--client PROGRAM]...",
                         "Times a value's road from the record's arrival to the client's screen over STEPS "
                         "changes of the heading (default 48): to the first changed pixel of the rectangle X,Y,W,H "
                         "(default the sample panel's ND) and to its heading digits (--digits, default the sample "
                         "ND's) showing the new heading, beside the floor's road, in turn twice. Each --client is "
                         "run in turn (default the client of this build). --busy N keeps N cores busy meanwhile. "
                         "Needs an X display: run it under xvfb-run -a.");
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_system_sim_to_pixel: needs an X display; run it under xvfb-run -a\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    int steps = 48;
    QRect place(400, 5, 270, 260);  // the sample panel's ND
    QRect digits(521, 8, 28, 14);   // its "HDG nnn MAG" digits
    int busy = 0;
    QStringList clients;
    int positional = 0;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--client") && i + 1 < args.size()) {
            clients << args[++i];
        } else if (args[i] == QLatin1String("--digits") && i + 1 < args.size()) {
            digits = RectOf(args[++i], digits);
        } else if (args[i] == QLatin1String("--busy") && i + 1 < args.size()) {
            busy = std::max(0, args[++i].toInt());
        } else if (positional++ == 0) {
            steps = std::max(2, args[i].toInt());
        } else {
            place = RectOf(args[i], place);
        }
    }
    if (clients.isEmpty())
        clients << QStringLiteral(KX_VANTREL);
    const BusyCores::Spinners spinners(busy);
    if (busy > 0)
        std::printf("%d cores kept busy\n", spinners.Count());

    std::vector<Steps> project(static_cast<size_t>(clients.size()));
    Steps bare;
    int pace = 100;
    const auto add = [](Steps& all, const Steps& s) {
        all.times.insert(all.times.end(), s.times.begin(), s.times.end());
        all.digits.insert(all.digits.end(), s.digits.begin(), s.digits.end());
        all.missed += s.missed;
        all.digitsMissed += s.digitsMissed;
    };
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < clients.size(); ++k) {
            Steps s;
            const QString load = BusyCores::Load();
            dumpName = QStringLiteral("client%1").arg(k);
            if (!RunProject(clients[k], steps, place, digits, s))
                return 1;
            s.load = load + " .. " + BusyCores::Load();
            const QString name = clients.size() > 1 ? QStringLiteral("client %1").arg(QChar('A' + k)) : "client";
            Tell(QStringLiteral("round %1, %2").arg(round + 1).arg(name), s.pace, s);
            pace = s.pace;
            add(project[static_cast<size_t>(k)], s);
        }
        Steps f;
        const QString load = BusyCores::Load();
        dumpName = QStringLiteral("floor");
        if (!RunFloor(steps, place, digits, pace, f))
            return 1;
        f.load = load + " .. " + BusyCores::Load();
        Tell(QStringLiteral("round %1, floor: bare datagram").arg(round + 1), f.pace, f);
        add(bare, f);
    }
    std::printf("\nboth rounds:\n");
    Tell(QStringLiteral("floor"), 0, bare);
    for (int k = 0; k < clients.size(); ++k) {
        const Steps& s = project[static_cast<size_t>(k)];
        const QString name = clients.size() > 1 ? QStringLiteral("client %1").arg(QChar('A' + k)) : "client";
        Tell(name, 0, s);
        std::printf("%s against the floor: record -> pixel %.1fx, record -> heading digits %.1fx (goal: <= 3x)\n",
                    qPrintable(name), Ratio(s.times, bare.times), Ratio(s.digits, bare.digits));
    }
    std::printf("load at the end: %s\n", qPrintable(BusyCores::Load()));
    return 0;
}
