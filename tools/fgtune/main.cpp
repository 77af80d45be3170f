// fgtune: the tuning recipe of docs/tuning.md, flown against FlightGear.
//
//   fgtune [options] NAME
//     --port PORT      FlightGear's property server (default 5501)
//     --speed KT       the cruise speed the trims are taken at (default 250)
//     --altitude FT    the cruise altitude (default 10000)
//     --base FILE      an aircraft file whose [ApConfig] gives the laws' keys
//                      (default: none, only the measured keys are written)
//     --out FILE       the aircraft file written (default NAME.acf here)
//
// FlightGear runs a JSBSim aircraft in the air with its property server on
// (--telnet=socket,bi,20,127.0.0.1,PORT,tcp). The tool takes JSBSim's own
// trims at the cruise speed, 30 kt above, at the speed of a 25 degree turn's
// lift and climbing at 1 degree, then a throttle step of 35 % (down for a jet
// trimmed above 60 %), and writes the keys a tuning takes from the aircraft:
// SpeedTrim, BankTrim, ThrustTrim, N1ToThr0..2 and SpoolTime. What it cannot
// measure (RollTime, flown under the server's autopilot) it names.
// Exit status: 0 written, 1 FlightGear did not answer or a measurement
// failed, 2 usage.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
#include "common/cli/ToolCommandLine.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// FlightGear's property server in its data mode: "get" lines answer one
// line each, "set" lines nothing. A batch goes in one write, so that
// FlightGear runs it in one frame.
class Properties {
public:
    bool Connect(quint16 port)
    {
        socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!socket_.waitForConnected(5000))
            return false;
        socket_.write("data\r\n");
        return socket_.waitForBytesWritten(2000);
    }
    // The answers of the batch's "get" lines; fewer when FlightGear stopped
    // answering (30 s).
    QStringList Run(const QStringList& lines)
    {
        socket_.readAll();
        QByteArray batch;
        int gets = 0;
        for (const QString& l : lines) {
            batch += l.toLatin1() + "\r\n";
            gets += l.startsWith(QLatin1String("get ")) ? 1 : 0;
        }
        socket_.write(batch);
        QByteArray text;
        QElapsedTimer t;
        t.start();
        while (text.count('\n') < gets && t.elapsed() < 30000 && socket_.state() == QAbstractSocket::ConnectedState) {
            socket_.waitForReadyRead(100);
            text += socket_.readAll();
        }
        QStringList answers;
        for (const QByteArray& l : text.split('\n'))
            if (answers.size() < gets)
                answers << QString::fromLatin1(l).trimmed();
        return answers;
    }
    // NaN for a value that did not come or is not a number.
    std::vector<double> Numbers(const QStringList& paths)
    {
        QStringList gets;
        for (const QString& p : paths)
            gets << QStringLiteral("get ") + p;
        const QStringList answers = Run(gets);
        std::vector<double> values(static_cast<size_t>(paths.size()), std::nan(""));
        for (qsizetype i = 0; i < answers.size(); ++i) {
            bool ok = false;
            const double d = answers[i].toDouble(&ok);
            values[static_cast<size_t>(i)] = answers[i] == QLatin1String("true")    ? 1
                                             : answers[i] == QLatin1String("false") ? 0
                                             : ok                                   ? d
                                                                                    : std::nan("");
        }
        return values;
    }
    double Number(const QString& path) { return Numbers({path}).front(); }
    QString Text(const QString& path)
    {
        const QStringList a = Run({QStringLiteral("get ") + path});
        return a.isEmpty() ? QString() : a.front();
    }

private:
    QTcpSocket socket_;
};

QString Engine(const QString& path, int e) { return e == 0 ? path : path + QStringLiteral("[%1]").arg(e); }

double Mean(const std::vector<double>& v)
{
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? std::nan("") : sum / static_cast<double>(v.size());
}

struct Trim {
    double trim = std::nan("");      // FlightGear's elevator trim and elevator, nose down positive
    double throttle = std::nan("");  // the engines' mean, 0..1
    std::vector<double> throttles;
};

class Recipe {
public:
    Recipe(Properties& p, double altitude) : p_(p), altitude_(altitude) {}

    int CountEngines()
    {
        engines_ = 0;
        while (engines_ < 8 &&
               !std::isnan(p_.Number(Engine(QStringLiteral("/engines/engine"), engines_) + QStringLiteral("/n1"))))
            ++engines_;
        return engines_;
    }

    // JSBSim's own trim level at `speed` and climbing at `gamma` degrees,
    // asked and read in one frame.
    Trim TrimAt(double speed, double gamma = 0)
    {
        QStringList batch = {QStringLiteral("set /fdm/jsbsim/ic/vc-kts %1").arg(speed),
                             QStringLiteral("set /fdm/jsbsim/ic/h-sl-ft %1").arg(altitude_),
                             QStringLiteral("set /fdm/jsbsim/ic/gamma-deg %1").arg(gamma),
                             QStringLiteral("set /fdm/jsbsim/simulation/do_simple_trim 1"),
                             QStringLiteral("get /fdm/jsbsim/fcs/pitch-trim-cmd-norm"),
                             QStringLiteral("get /fdm/jsbsim/fcs/elevator-cmd-norm")};
        for (int e = 0; e < engines_; ++e)
            batch << QStringLiteral("get ") + Engine(QStringLiteral("/fdm/jsbsim/fcs/throttle-cmd-norm"), e);
        const QStringList a = p_.Run(batch);
        Trim t;
        if (a.size() != 2 + engines_)
            return t;
        bool ok1 = false, ok2 = false;
        const double trim = a[0].toDouble(&ok1) + a[1].toDouble(&ok2);
        std::vector<double> throttles;
        bool ok = ok1 && ok2;
        for (int e = 0; ok && e < engines_; ++e)
            throttles.push_back(a[2 + e].toDouble(&ok));
        if (!ok)
            return t;
        t.trim = trim;
        t.throttles = throttles;
        t.throttle = Mean(throttles);
        return t;
    }

    // The trim's controls made FlightGear's own, so that the flight goes on
    // from it.
    void Hold(const Trim& t)
    {
        QStringList controls = {QStringLiteral("set /controls/flight/elevator-trim %1").arg(t.trim, 0, 'g', 10),
                                QStringLiteral("set /controls/flight/elevator 0"),
                                QStringLiteral("set /controls/flight/aileron 0")};
        for (int e = 0; e < engines_ && e < static_cast<int>(t.throttles.size()); ++e)
            controls << QStringLiteral("set ") + Engine(QStringLiteral("/controls/engines/engine"), e) +
                            QStringLiteral("/throttle %1").arg(t.throttles[static_cast<size_t>(e)], 0, 'g', 8);
        p_.Run(controls);
    }

    double Time() { return p_.Number(QStringLiteral("/sim/time/elapsed-sec")); }
    double N1()
    {
        QStringList paths;
        for (int e = 0; e < engines_; ++e)
            paths << Engine(QStringLiteral("/engines/engine"), e) + QStringLiteral("/n1");
        return Mean(p_.Numbers(paths));
    }

    // The N1 against FlightGear's time from now until it stands (within
    // 0.1 % for 5 s), at most `seconds` of FlightGear's time.
    std::vector<std::pair<double, double>> N1UntilItStands(double seconds)
    {
        std::vector<std::pair<double, double>> samples;
        const double start = Time();
        if (std::isnan(start))
            return samples;
        double standingSince = start, low = 1e9, high = -1e9;
        for (double now = start; now - start < seconds;) {
            const double n1 = N1();
            now = Time();
            if (std::isnan(n1) || std::isnan(now))
                return {};
            samples.emplace_back(now - start, n1);
            low = std::min(low, n1);
            high = std::max(high, n1);
            if (high - low > 0.1) {
                standingSince = now;
                low = high = n1;
            } else if (now - standingSince >= 5) {
                return samples;
            }
        }
        return {};
    }

private:
    Properties& p_;
    double altitude_;
    int engines_ = 0;
};

// The [ApConfig] keys of an aircraft file, in its order.
std::vector<std::pair<QString, QString>> ApConfigOf(const QByteArray& bytes)
{
    std::vector<std::pair<QString, QString>> keys;
    bool in = false;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            in = line.compare(QLatin1String("[ApConfig]"), Qt::CaseInsensitive) == 0;
        else if (in && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char(';')))
            keys.emplace_back(line.section(QLatin1Char('='), 0, 0).trimmed(), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

void Say(const QString& text) { std::printf("%s\n", qPrintable(text)); }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine parser(QStringLiteral("fgtune"),
                           QStringLiteral("Flies the tuning recipe against FlightGear's JSBSim aircraft and writes "
                                          "the keys of its [ApConfig] that it measures."),
                           {QStringLiteral("NAME")}, 1, 1);
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("FlightGear's property server."),
                                  QStringLiteral("PORT"), QStringLiteral("5501"));
    const QCommandLineOption speed(QStringLiteral("speed"), QStringLiteral("Cruise speed (kt)."), QStringLiteral("KT"),
                                   QStringLiteral("250"));
    const QCommandLineOption altitude(QStringLiteral("altitude"), QStringLiteral("Cruise altitude (ft)."),
                                      QStringLiteral("FT"), QStringLiteral("10000"));
    const QCommandLineOption base(QStringLiteral("base"),
                                  QStringLiteral("Aircraft file whose [ApConfig] gives the laws' keys."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Aircraft file written (default NAME.acf)."),
                                 QStringLiteral("FILE"));
    parser.AddOptions({port, speed, altitude, base, out});
    parser.Process(app.arguments());
    const QString name = parser.Arguments().front();
    const int portNumber =
        static_cast<int>(parser.Number(port, 1, 65535, QStringLiteral("--port needs a port number")));
    const double v = parser.Number(speed, 80, 400, QStringLiteral("--speed needs knots from 80 to 400"), false);
    const double h =
        parser.Number(altitude, 1000, 45000, QStringLiteral("--altitude needs feet from 1000 to 45000"), false);
    std::vector<std::pair<QString, QString>> laws;
    if (parser.IsSet(base)) {
        QFile f(parser.Value(base));
        if (!f.open(QIODevice::ReadOnly) || f.size() > 8 * 1024 * 1024) {
            std::fprintf(stderr, "fgtune: %s cannot be read\n", qPrintable(parser.Value(base)));
            return 1;
        }
        laws = ApConfigOf(f.readAll());
    }
    const QString outFile = parser.IsSet(out) ? parser.Value(out) : name + QStringLiteral(".acf");

    Properties p;
    if (!p.Connect(static_cast<quint16>(portNumber))) {
        std::fprintf(stderr,
                     "fgtune: no FlightGear property server on port %d (start FlightGear with "
                     "--telnet=socket,bi,20,127.0.0.1,%d,tcp)\n",
                     portNumber, portNumber);
        return 1;
    }
    const QString model = p.Text(QStringLiteral("/sim/flight-model"));
    if (model != QLatin1String("jsb")) {
        std::fprintf(stderr, "fgtune: the aircraft's flight model is \"%s\", not JSBSim's: its trims cannot be taken\n",
                     qPrintable(model.left(40)));
        return 1;
    }
    Recipe r(p, h);
    const int engines = r.CountEngines();
    if (engines == 0) {
        std::fprintf(stderr, "fgtune: the aircraft has no engine with an N1 (/engines/engine/n1)\n");
        return 1;
    }
    Say(QStringLiteral("fgtune: %1 engines, trims at %2 ft").arg(engines).arg(h));
    // Gear and flaps up: the trims are the clean aircraft's.
    p.Run({QStringLiteral("set /controls/gear/gear-down false"), QStringLiteral("set /controls/flight/flaps 0")});
    for (double waited = 0, t0 = r.Time(); !std::isnan(t0);) {
        const std::vector<double> gear =
            p.Numbers({QStringLiteral("/gear/gear/position-norm"), QStringLiteral("/surface-positions/flap-pos-norm"),
                       QStringLiteral("/sim/time/elapsed-sec")});
        if ((std::isnan(gear[0]) || gear[0] == 0) && (std::isnan(gear[1]) || gear[1] == 0))
            break;
        waited = gear[2] - t0;
        if (std::isnan(waited) || waited > 240) {
            std::fprintf(stderr, "fgtune: the gear or the flaps did not come up in 240 s\n");
            return 1;
        }
    }

    QStringList measured, notMeasured;
    std::vector<std::pair<QString, QString>> keys;
    const auto put = [&](const QString& key, const QString& value, const QString& how) {
        keys.emplace_back(key, value);
        measured << QStringLiteral("%1=%2 (%3)").arg(key, value, how);
    };
    // Two passes of the level trim made FlightGear's own, then the trims.
    Trim level;
    for (int pass = 0; pass < 2; ++pass) {
        level = r.TrimAt(v);
        if (std::isnan(level.trim)) {
            std::fprintf(stderr, "fgtune: JSBSim's trim did not answer\n");
            return 1;
        }
        r.Hold(level);
    }
    level = r.TrimAt(v);
    const double turnSpeed = v * std::sqrt(std::cos(25 * kPi / 180));
    const Trim fast = r.TrimAt(v + 30), turning = r.TrimAt(turnSpeed), climbing = r.TrimAt(v, 1);
    // FlightGear's elevator trim counts nose down as positive, the server's
    // nose up.
    if (!std::isnan(fast.trim) && !std::isnan(level.trim))
        put(QStringLiteral("SpeedTrim"), QString::number(std::round((fast.trim - level.trim) * 16383 / 30)),
            QStringLiteral("trims %1 at %2 kt, %3 at %4 kt")
                .arg(level.trim, 0, 'f', 4)
                .arg(v)
                .arg(fast.trim, 0, 'f', 4)
                .arg(v + 30));
    else
        notMeasured << QStringLiteral("SpeedTrim (no trim at %1 kt)").arg(v + 30);
    const double load = 1 / std::cos(25 * kPi / 180) - 1;
    if (!std::isnan(turning.trim))
        put(QStringLiteral("BankTrim"),
            QString::number(std::round((level.trim - turning.trim) * 16383 / load / 10) * 10),
            QStringLiteral("trim %1 at %2 kt").arg(turning.trim, 0, 'f', 4).arg(turnSpeed, 0, 'f', 1));
    else
        notMeasured << QStringLiteral("BankTrim (no trim at %1 kt)").arg(turnSpeed, 0, 'f', 1);
    // Below 0 for engines above the wing line: their thrust pitches the nose
    // down, and the server puts trim on with it.
    const double extra = (climbing.throttle - level.throttle) * 100;
    if (!std::isnan(climbing.trim) && std::fabs(extra) > 0.5)
        put(QStringLiteral("ThrustTrim"), QString::number(std::round((climbing.trim - level.trim) * 16383 / extra)),
            QStringLiteral("level %1 at %2 % throttle, climbing 1 degree %3 at %4 %")
                .arg(level.trim, 0, 'f', 4)
                .arg(level.throttle * 100, 0, 'f', 1)
                .arg(climbing.trim, 0, 'f', 4)
                .arg(climbing.throttle * 100, 0, 'f', 1));
    else
        notMeasured << QStringLiteral("ThrustTrim (no climbing trim, or its throttle the level's)");

    // The throttle step from the level trim: 35 % up, or down for a jet
    // trimmed above 60 % (no throttle goes past full).
    r.Hold(level);
    r.TrimAt(v);
    const std::vector<std::pair<double, double>> before = r.N1UntilItStands(120);
    if (before.empty()) {
        notMeasured << QStringLiteral("N1ToThr0..2 and SpoolTime (the N1 did not stand at the trim)");
    } else {
        const double n1Low = before.back().second, throttleLow = level.throttle * 100;
        const double step = level.throttle > 0.6 ? -0.35 : 0.35;
        Trim stepped = level;
        for (double& t : stepped.throttles)
            t = std::clamp(t + step, 0.0, 1.0);
        p.Run({});  // nothing waiting
        QStringList set;
        for (int e = 0; e < engines; ++e)
            set << QStringLiteral("set ") + Engine(QStringLiteral("/controls/engines/engine"), e) +
                       QStringLiteral("/throttle %1").arg(stepped.throttles[static_cast<size_t>(e)], 0, 'g', 8);
        p.Run(set);
        const std::vector<std::pair<double, double>> spool = r.N1UntilItStands(120);
        if (spool.empty()) {
            notMeasured << QStringLiteral("N1ToThr0..2 and SpoolTime (the N1 did not stand after the step)");
        } else {
            const double n1High = spool.back().second, throttleHigh = Mean(stepped.throttles) * 100;
            const double slope = (n1High - n1Low) / (throttleHigh - throttleLow);  // N1 per throttle percent
            put(QStringLiteral("N1ToThr0"), QStringLiteral("0"), QStringLiteral("a straight line"));
            put(QStringLiteral("N1ToThr1"), QString::number(1 / slope, 'g', 8),
                QStringLiteral("N1 %1 at %2 % throttle, %3 at %4 %")
                    .arg(n1Low, 0, 'f', 2)
                    .arg(throttleLow, 0, 'f', 1)
                    .arg(n1High, 0, 'f', 2)
                    .arg(throttleHigh, 0, 'f', 1));
            put(QStringLiteral("N1ToThr2"), QString::number(-(n1Low - slope * throttleLow) / slope, 'g', 8),
                QStringLiteral("the same line"));
            const double mark = n1Low + 0.63 * (n1High - n1Low);
            double spoolTime = std::nan("");
            for (size_t i = 0; i < spool.size() && std::isnan(spoolTime); ++i) {
                if ((spool[i].second - mark) * (n1High - n1Low) >= 0) {
                    const auto prior = i > 0 ? spool[i - 1] : std::pair<double, double>{0, n1Low};
                    spoolTime = prior.first + (mark - prior.second) / (spool[i].second - prior.second) *
                                                  (spool[i].first - prior.first);
                }
            }
            if (std::isnan(spoolTime))
                notMeasured << QStringLiteral("SpoolTime (the N1 never went 63 % of the way)");
            else
                put(QStringLiteral("SpoolTime"), QString::number(std::max(0.5, std::round(spoolTime * 2) / 2)),
                    QStringLiteral("%1 s to 63 % of the way").arg(spoolTime, 0, 'f', 2));
        }
        r.Hold(level);
    }
    notMeasured << QStringLiteral(
        "RollTime (the roll-in under the server's autopilot: docs/tuning.md, the last step; until then the base's "
        "or the law's own)");

    // The aircraft file: the measured keys over the base's laws' keys.
    for (const auto& [key, value] : keys) {
        const auto same = [&key](const std::pair<QString, QString>& k) { return k.first == key; };
        laws.erase(std::remove_if(laws.begin(), laws.end(), same), laws.end());
    }
    QByteArray text =
        "[General]\r\nName=" + name.toLatin1() + "\r\nThrustUnit=N1\r\nPlannerAircraft=737-JSB\r\n" + "[ApConfig]\r\n";
    for (const auto& [key, value] : laws)
        text += key.toLatin1() + '=' + value.toLatin1() + "\r\n";
    for (const auto& [key, value] : keys)
        text += key.toLatin1() + '=' + value.toLatin1() + "\r\n";
    QFile f(outFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size() || !f.flush()) {
        std::fprintf(stderr, "fgtune: cannot write %s: %s\n", qPrintable(outFile), qPrintable(f.errorString()));
        return 1;
    }
    f.close();
    Say(QStringLiteral("measured:"));
    for (const QString& m : measured)
        Say(QStringLiteral("  ") + m);
    Say(QStringLiteral("not measured:"));
    for (const QString& m : notMeasured)
        Say(QStringLiteral("  ") + m);
    Say(QStringLiteral("written: %1 (put it in FMS/Acft/%2/ of the FMS master's share; the server reads it again "
                       "within 10 s)")
            .arg(outFile, name));
    return notMeasured.size() > 1 ? 1 : 0;
}
