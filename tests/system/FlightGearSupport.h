// FlightGear as the system tests start it: headless on a virtual screen in a
// process group of its own under a time limit, and its property server as
// the tests read and set it.
#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <cmath>
#include <csignal>
#include <memory>
#include "PortClaim.h"
#include "SystemTestSupport.h"

namespace SystemTest {

inline QString FgfsPath()
{
    if (QFileInfo::exists("/usr/games/fgfs"))
        return "/usr/games/fgfs";
    return QStandardPaths::findExecutable("fgfs");
}

// A port for FlightGear's frames or its property server, claimed for this
// test program until it ends, a new one each call. Below the range the
// kernel takes outgoing connections' ports from (32768 on): FlightGear binds
// its property server on every address, and a port the kernel handed out
// once is handed to any program's next outgoing connection, so a FlightGear
// started again on the port it had found it taken ("FGProps: Failed to open
// port"). Between the server tests' ports and the system tests'.
inline quint16 FreeFlightGearPort()
{
    constexpr int kFirst = 12000, kLast = 19999;
    static int next = kFirst + static_cast<int>(QCoreApplication::applicationPid() * 7 % (kLast - kFirst + 1));
    for (int tried = 0; tried <= kLast - kFirst; ++tried) {
        const int port = next;
        next = next == kLast ? kFirst : next + 1;
        QTcpServer tcp;
        QUdpSocket udp;
        if (tcp.listen(QHostAddress::Any, static_cast<quint16>(port)) &&
            udp.bind(QHostAddress::Any, static_cast<quint16>(port), QAbstractSocket::DontShareAddress) &&
            ClaimPorts(port, 1))
            return static_cast<quint16>(port);
    }
    ADD_FAILURE() << "no free port between " << kFirst << " and " << kLast;
    return static_cast<quint16>(kFirst);
}

// FlightGear as the run command starts it, killed as a whole group.
class FlightGear {
public:
    ~FlightGear() { Kill(); }
    // The options of the start beyond the network interfaces; the c172p's
    // when none are given.
    QStringList aircraft;
    // FG_HOME; the build folder's when empty.
    QString home;
    // FlightGear's own time limit, seconds.
    int seconds = 290;
    // The protocol file of the frames (in the data folder's Protocol/).
    QString protocol = QStringLiteral("kordexfg");
    bool Start(quint16 framePort, quint16 propertyPort)
    {
        Kill();
        process_ = std::make_unique<QProcess>();
        process_->setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The navigation cache FlightGear builds at its first start is kept
        // across runs in the build folder.
        const QString folder = home.isEmpty() ? qEnvironmentVariable("KX_FG_HOME", KX_FG_HOME_DEFAULT) : home;
        QDir().mkpath(folder);
        QFile::remove(folder + "/fgfs_lock.pid");
        env.insert("FG_HOME", folder);
        process_->setProcessEnvironment(env);
        // timeout puts itself and everything below it into a process group of
        // its own and kills that group after the limit.
        // xvfb-run -a looks for a free display from -n on; other programs of
        // the test run take the numbers from 99, and two searches at once can
        // pick the same one.
        const QString display = QString::number(1000 + QCoreApplication::applicationPid() % 4000 + 50 * starts_++ +
                                                QRandomGenerator::global()->bounded(40));
        display_ = display;
        // The virtual screen's own messages are kept: a screen that did not
        // come up says why in the test's output.
        xvfbLog_ = folder + "/xvfb-" + QString::number(QCoreApplication::applicationPid()) + ".log";
        QFile::remove(xvfbLog_);
        process_->start("timeout",
                        QStringList{"-s", "KILL", QString::number(seconds), "dbus-run-session", "--", "xvfb-run", "-a",
                                    "-e", xvfbLog_, "-n", display, "-s", "-screen 0 640x480x24", FgfsPath()} +
                            (aircraft.isEmpty() ? C172p() : aircraft) + Interfaces(framePort, propertyPort));
        return process_->waitForStarted(10000);
    }
    // FlightGear that found no screen hangs instead of ending: started again.
    bool StartWithScreen(quint16 framePort, quint16 propertyPort)
    {
        for (int attempt = 0; attempt < 6; ++attempt) {
            if (!Start(framePort, propertyPort))
                return false;
            // A busy machine can take minutes to start the virtual screen and
            // FlightGear on it: its scripts starting says it has its screen.
            QString said;
            const bool told = WaitFor(
                [&] {
                    said += QString::fromLocal8Bit(process_->readAll());
                    return said.contains("Unable to open display") || said.contains("[INFO]:nasal") ||
                           process_->state() == QProcess::NotRunning;
                },
                300000);
            output_ += said;
            if (said.contains("Unable to open display")) {
                QFile log(xvfbLog_);
                if (log.open(QIODevice::ReadOnly))
                    output_ += "--- virtual screen from :" + display_ + "\n" +
                               QString::fromLocal8Bit(log.readAll().right(2000));
            }
            if (!told)
                return false;
            if (!said.contains("Unable to open display") && process_->state() != QProcess::NotRunning)
                return true;
        }
        return false;
    }
    static QStringList C172p()
    {
        return {"--data=" + DataPath("fglink"),
                "--aircraft=c172p",
                "--airport=KSFO",
                "--altitude=3000",
                "--heading=280",
                "--vc=95",
                "--in-air",
                "--prop:/controls/flight/flaps=0"};
    }
    // For a test that never looks at FlightGear's picture: the sky alone
    // (no ground, models, clouds or aircraft drawn, 5 km of fog) at 30
    // frames a second, which leaves the machine's cores to the rest.
    static QStringList SkyOnly()
    {
        return {"--visibility=5000",
                "--fog-fastest",
                "--prop:/sim/rendering/draw-mask/terrain=false",
                "--prop:/sim/rendering/draw-mask/models=false",
                "--prop:/sim/rendering/draw-mask/clouds=false",
                "--prop:/sim/rendering/draw-mask/aircraft=false",
                "--prop:/sim/frame-rate-throttle-hz=30"};
    }
    // What every start switches off, and the two network interfaces (the
    // frames by `protocol`). Two loads late in FlightGear's start hold its
    // frames for seconds on a busy machine and are left out: the carrier of
    // its default AI scenario (loaded near KSFO whatever /sim/ai/enabled
    // says; a scenario of no such name loads nothing) and the c172p's
    // handheld GPS script with its list of cities (nothing here reads it).
    QStringList Interfaces(quint16 framePort, quint16 propertyPort) const
    {
        return {"--disable-sound",
                "--disable-ai-traffic",
                "--prop:/sim/ai/enabled=false",
                "--prop:/sim/ai/scenario=none",
                "--prop:/nasal/garmin196/enabled=false",
                "--disable-random-objects",
                "--disable-random-buildings",
                "--disable-real-weather-fetch",
                "--disable-terrasync",
                "--disable-clouds",
                "--disable-splash-screen",
                "--timeofday=noon",
                "--geometry=320x240",
                "--prop:/sim/rendering/shaders/quality-level=0",
                QStringLiteral("--generic=socket,out,20,127.0.0.1,%1,udp,%2").arg(framePort).arg(protocol),
                QStringLiteral("--telnet=socket,bi,20,127.0.0.1,%1,tcp").arg(propertyPort)};
    }
    // The whole group: first asked, so that the virtual screen cleans up
    // after itself, then killed.
    void Kill()
    {
        if (!process_)
            return;
        if (process_->state() != QProcess::NotRunning) {
            const auto group = -static_cast<pid_t>(process_->processId());
            ::kill(group, SIGTERM);
            if (!process_->waitForFinished(3000))
                ::kill(group, SIGKILL);
            process_->waitForFinished(10000);
            ::kill(group, SIGKILL);  // whatever of the group outlived its head
        }
        output_ += QString::fromLocal8Bit(process_->readAll());
        process_.reset();
    }
    // Sends the signal to FlightGear itself (fgfs, not its virtual screen
    // or its session bus); false when it is not running.
    bool Signal(int signal)
    {
        if (!process_ || process_->state() == QProcess::NotRunning)
            return false;
        const QString group = QString::number(process_->processId());
        bool sent = false;
        for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile stat("/proc/" + pid + "/stat");
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // pid (comm) state ppid pgrp ...
            const QString line = QString::fromLocal8Bit(stat.readAll());
            const qsizetype close = line.lastIndexOf(')');
            const QStringList after = line.mid(close + 2).split(' ');
            if (line.contains("(fgfs)") && after.size() > 2 && after[2] == group)
                sent = ::kill(static_cast<pid_t>(pid.toInt()), signal) == 0 || sent;
        }
        return sent;
    }
    QString Output()
    {
        if (process_)
            output_ += QString::fromLocal8Bit(process_->readAll());
        return output_.right(3000);
    }

private:
    std::unique_ptr<QProcess> process_;
    QString output_;
    QString xvfbLog_;
    QString display_;
    int starts_ = 0;
};

// A JSBSim jet's folder for FlightGear, `aircraftRoot`/<model>: our set file
// `setFile` beside links to the flight model's own files in `fdm`, never
// copies of them. False when the folder, the copy or a link could not be
// made.
inline bool LinkJetAircraft(const QString& aircraftRoot, const QString& model, const QString& fdm,
                            const QString& setFile)
{
    const QString folder = aircraftRoot + "/" + model;
    return QDir().mkpath(folder) && QFile::copy(setFile, folder + "/" + model + "-set.xml") &&
           QFile::link(fdm + "/" + model + ".xml", folder + "/" + model + ".xml") &&
           QFile::link(fdm + "/Engines", folder + "/Engines");
}

// The navigation cache FlightGear built at its first start in the build's
// home, copied into `home` (when there is one), so that a FlightGear of its
// own home does not build it again.
inline void CopyNavigationCache(const QString& home)
{
    const QString cache = qEnvironmentVariable("KX_FG_HOME", KX_FG_HOME_DEFAULT) + "/navdata_2020_3.cache";
    if (QFileInfo::exists(cache))
        QFile::copy(cache, home + "/navdata_2020_3.cache");
}

// FlightGear's options for a jet of `aircraftRoot` started in the air west
// of KSFO, heading 270 at 10,000 ft and 250 kt and trimmed there by
// FlightGear's own trim, its protocol files in `data`, the sky alone drawn.
inline QStringList JetInCruise(const QString& data, const QString& aircraftRoot, const QString& model)
{
    return QStringList{"--data=" + data,
                       "--fg-aircraft=" + aircraftRoot,
                       "--aircraft=" + model,
                       "--airport=KSFO",
                       "--altitude=10000",
                       "--heading=270",
                       "--vc=250",
                       "--in-air",
                       "--ignore-autosave",
                       "--prop:/sim/presets/trim=true"} +
           FlightGear::SkyOnly();
}

// FlightGear's property server, as the test reads it.
class Properties {
public:
    bool Connect(quint16 port)
    {
        socket_.abort();
        socket_.connectToHost(QHostAddress::LocalHost, port);
        if (!socket_.waitForConnected(5000))
            return false;
        socket_.write("data\r\n");
        return socket_.waitForBytesWritten(2000);
    }
    QString Get(const QString& path)
    {
        socket_.readAll();
        socket_.write("get " + path.toLatin1() + "\r\n");
        QByteArray line;
        QElapsedTimer t;
        t.start();
        // FlightGear answers once per frame, and a busy machine stalls its
        // frames for seconds: no answer is told as none, never as a value.
        while (!line.contains('\n') && t.elapsed() < 30000) {
            socket_.waitForReadyRead(200);
            line += socket_.readAll();
        }
        return line.contains('\n') ? QString::fromLatin1(line).trimmed() : QString();
    }
    // NaN when FlightGear did not answer.
    double Number(const QString& path)
    {
        const QString v = Get(path);
        bool ok = false;
        const double number = v.toDouble(&ok);
        return v == "true" ? 1 : v == "false" ? 0 : ok ? number : std::nan("");
    }
    // Several values in one go: the property server answers once per
    // FlightGear frame, so asking one by one takes a frame each. NaN for a
    // value that did not come.
    std::vector<double> Numbers(const QStringList& paths)
    {
        socket_.readAll();
        QByteArray ask;
        for (const QString& p : paths)
            ask += "get " + p.toLatin1() + "\r\n";
        socket_.write(ask);
        QByteArray text;
        QElapsedTimer t;
        t.start();
        while (text.count('\n') < paths.size() && t.elapsed() < 30000) {
            socket_.waitForReadyRead(100);
            text += socket_.readAll();
        }
        std::vector<double> values(static_cast<size_t>(paths.size()), std::nan(""));
        const QList<QByteArray> lines = text.split('\n');
        for (qsizetype i = 0; i < paths.size() && i < lines.size(); ++i) {
            const QByteArray v = lines[i].trimmed();
            bool ok = false;
            const double d = v.toDouble(&ok);
            values[static_cast<size_t>(i)] = v == "true" ? 1 : v == "false" ? 0 : ok ? d : std::nan("");
        }
        return values;
    }
    // Sends `lines` ("set ..." and "get ..." lines) at once, so that FlightGear
    // runs them in one frame, and returns the answers of the "get" lines.
    QStringList Run(const QStringList& lines)
    {
        socket_.readAll();
        QByteArray batch;
        int gets = 0;
        for (const QString& l : lines) {
            batch += l.toLatin1() + "\r\n";
            gets += l.startsWith("get ");
        }
        socket_.write(batch);
        QByteArray text;
        QElapsedTimer t;
        t.start();
        while (text.count('\n') < gets && t.elapsed() < 5000) {
            socket_.waitForReadyRead(100);
            text += socket_.readAll();
        }
        QStringList answers;
        for (const QByteArray& l : text.split('\n'))
            if (answers.size() < gets)
                answers << QString::fromLatin1(l).trimmed();
        return answers;
    }
    void Set(const QString& path, const QString& value)
    {
        socket_.write("set " + path.toLatin1() + " " + value.toLatin1() + "\r\n");
        socket_.waitForBytesWritten(2000);
    }

private:
    QTcpSocket socket_;
};

// Waits until the adapter says it listens, or has ended, adding what it says
// to `said`. The server is started only then: a server that finds no
// simulator on the link ends at once, as it tells a user.
inline bool AdapterListens(Program& adapter, QString& said)
{
    WaitFor(
        [&] {
            said += adapter.Output();
            return said.contains("LISTENING") || !adapter.Running();
        },
        120000);
    return said.contains("LISTENING");
}

inline double Difference(double a, double b) { return std::fabs(std::fmod(a - b + 540.0, 360.0) - 180); }

}  // namespace SystemTest
