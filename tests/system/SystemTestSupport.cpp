#include "SystemTestSupport.h"
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkDatagram>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <utility>
#include "PortClaim.h"
#include "common/log/Log.h"

namespace SystemTest {

void RunAboveTheRestOfTheMachine() { ::setpriority(PRIO_PROCESS, 0, -10); }

bool CopyWritableTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + "/" + f.fileName();
        if (f.isDir() ? !CopyWritableTree(f.filePath(), target) : !QFile::copy(f.filePath(), target))
            return false;
        // Copies of read-only sources stay writable, so the programs can save
        // and the folder can be removed.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
    }
    return true;
}

// Sets `key`=`value` in an ini text, adding the key when it is missing.
QByteArray WithKey(QByteArray ini, const QByteArray& key, const QByteArray& value)
{
    QList<QByteArray> lines = ini.split('\n');
    for (QByteArray& line : lines)
        if (line.startsWith(key + "=")) {
            line = key + "=" + value + "\r";
            return lines.join('\n');
        }
    return ini + key + "=" + value + "\r\n";
}

quint16 FreeBasePort(int)
{
    // A server answers on every port from its first to the 65th, its slots'
    // and the ports past them (a call there is told it has no slot), so the
    // test programs run side by side each keep 65 ports of their own, spread
    // by process. Below 32768: the settings keep the port as a 16-bit Integer.
    constexpr int kServerPorts = 65;
    quint16 port = static_cast<quint16>(20000 + QCoreApplication::applicationPid() % 180 * kServerPorts);
    for (;; port = static_cast<quint16>(port + kServerPorts)) {
        if (port + kServerPorts > 32767)
            port = 20000;
        bool free = true;
        for (int i = 0; i < kServerPorts && free; ++i)
            for (const QHostAddress& a : {kClientPc, kServerPc, kStranger, kBehindRelay, kRelayBack}) {
                QUdpSocket s;
                if (!s.bind(a, static_cast<quint16>(port + i))) {
                    free = false;
                    break;
                }
            }
        if (free && ClaimPorts(port, kServerPorts))
            return port;
    }
}

QStringList LogWatch::NewLines()
{
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly))
        return std::exchange(unread_, {});
    if (f.size() < read_)
        read_ = 0;
    f.seek(read_);
    const QByteArray bytes = partial_ + f.readAll();
    read_ = f.pos();
    QList<QByteArray> lines = bytes.split('\n');
    partial_ = lines.takeLast();
    QStringList out = std::exchange(unread_, {});
    for (const QByteArray& l : lines)
        out << Log::TextOf(QString::fromLatin1(l).trimmed());
    return out;
}

bool LogWatch::WaitForLine(const QString& part, int ms)
{
    return WaitFor(
        [&] {
            const QStringList lines = NewLines();
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (lines[i].contains(part)) {
                    unread_ = lines.mid(i + 1);
                    return true;
                }
            return false;
        },
        ms);
}

bool Program::Start(const QString& path, const QStringList& arguments)
{
    Kill();
    process_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", platform);
    env.insert("SDL_AUDIODRIVER", "dummy");
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    process_->setProcessEnvironment(env);
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->start(path, arguments);
    return process_->waitForStarted(5000);
}

void Program::Write(const QByteArray& bytes)
{
    if (Running()) {
        process_->write(bytes);
        process_->waitForBytesWritten(5000);
    }
}

void Program::Kill()
{
    if (!process_)
        return;
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();  // SIGKILL: no goodbye to anyone
        process_->waitForFinished(5000);
    }
    process_.reset();
}

int Program::EndBySignal(int signal, int ms)
{
    if (!Running())
        return -1;
    ::kill(static_cast<pid_t>(process_->processId()), signal);
    return WaitForEnd(ms);
}

int Program::WaitForEnd(int ms)
{
    if (!process_)
        return -1;
    if (process_->state() != QProcess::NotRunning && !process_->waitForFinished(ms))
        return -1;
    return process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
}

QString Program::Output() { return process_ ? QString::fromLocal8Bit(process_->readAll()) : QString(); }

Site::Site(int clients, QHostAddress serverAddress)
    : clients_(clients), serverAddress_(std::move(serverAddress)), port_(FreeBasePort(clients))
{
    const QString source = DataPath(QString());
    CopyWritableTree(source + "/Kordex", folder_.File("Kordex"));
    CopyWritableTree(source + "/Vantrel", folder_.File("Vantrel"));
    // The client's empty navigation database. A busy machine takes more
    // than 30 s over it: a fixed 30 s left it half made, and the site's
    // programs started beside a still running mkdb.
    QProcess mkdb;
    mkdb.setProcessChannelMode(QProcess::MergedChannels);
    mkdb.start(KX_MKDB, {folder_.File("Vantrel/FMS/db/empty.sql"), folder_.File("Vantrel/FMS/db/empty.mdb")});
    if (!mkdb.waitForFinished(300000) || mkdb.exitStatus() != QProcess::NormalExit || mkdb.exitCode() != 0)
        ADD_FAILURE() << "mkdb did not make the client's empty database: " << mkdb.readAll().toStdString();
    serverLog_ = std::make_unique<LogWatch>(folder_.File("Kordex/log.txt"));
    clientLog_ = std::make_unique<LogWatch>(folder_.File("Vantrel/txt/log.txt"));
}

void Site::ShareMasterPc7(bool withPlan)
{
    if (withPlan)
        folder_.Write("master/FMS/plan.cfg", "[Position]\r\n");
    else
        QDir().mkpath(folder_.File("master/FMS"));
    QDir().mkpath(folder_.File("net/PC7"));
    QFile::link(folder_.File("master"), folder_.File("net/PC7/Vantrel"));
}

void Site::ForgetServerLog()
{
    QFile::remove(folder_.File("Kordex/log.txt"));
    serverLog_ = std::make_unique<LogWatch>(folder_.File("Kordex/log.txt"));
}

void Site::TellIfFailed()
{
    if (!::testing::Test::HasFailure())
        return;
    std::printf("--- server output\n%s\n--- server log\n%s\n--- client output\n%s\n--- client log\n%s\n",
                qPrintable(server.Output()), folder_.Read("Kordex/log.txt").right(3000).constData(),
                qPrintable(client.Output()), folder_.Read("Vantrel/txt/log.txt").right(3000).constData());
}

bool Site::StartStandin()
{
    if (!standin.Start(KX_STANDIN,
                       QStringList{"--name", folder_.File("sim.sock"), "--quiet", "--image",
                                   DataPath("standin/airliner.txt"), "--script", DataPath("standin/climb.txt")} +
                           standinArguments))
        return false;
    QString said;
    if (WaitFor(
            [&] {
                said += standin.Output();
                return said.contains("LISTENING") || !standin.Running();
            },
            180000) &&
        said.contains("LISTENING"))
        return true;
    said += standin.Output();
    ADD_FAILURE() << "the stand-in " << (standin.Running() ? "did not listen within 180 s" : "ended") << ": "
                  << said.toStdString();
    return false;
}

bool Site::StartServer(const QString& extraIni)
{
    // The sample's airliner cockpit unless the extra lines name another.
    QByteArray ini = QByteArray("[Kordex]\r\n") + (extraIni.contains("Cockpit=") ? "" : "Cockpit=Default\r\n") +
                     "Ip=" + serverAddress_.toString().toLatin1() + "\r\nPort=" + QByteArray::number(port_) +
                     "\r\nClients=" + QByteArray::number(clients_) + "\r\nSoundOn=False\r\nShowTip=0\r\n" +
                     extraIni.toLatin1();
    if (!extraIni.contains("JoysticksOn="))
        ini += "Joysticks=1\r\nJoysticksOn=0\r\n";
    folder_.Write("Kordex/Kordex.ini", ini);
    return server.Start(
        KX_KORDEX, QStringList{"--home", folder_.File("Kordex"), "--sim-link", folder_.File("sim.sock"), "--share-root",
                               folder_.File("net"), "--screenshots", folder_.File("shots"), "--run-for", "600000"} +
                       serverArguments);
}

bool Site::StartClient(int runForMs)
{
    QByteArray ini = folder_.Read("Vantrel/Vantrel.ini");
    ini = WithKey(ini, "Port", QByteArray::number(port_));
    ini = WithKey(ini, "IP", kClientPc.toString().toLatin1());
    ini = WithKey(ini, "HostName", kServerPc.toString().toLatin1());
    for (const auto& [key, value] : clientKeys)
        ini = WithKey(ini, key, value);
    folder_.Write("Vantrel/Vantrel.ini", ini);
    // The client and its MCP driver meet on a socket of this site's own, so
    // sites that run side by side never meet each other's socket.
    qputenv("KX_HW_DIR", folder_.File("hw").toLocal8Bit());
    // A benchmark may run another build of the client beside this one.
    const QString vantrel = qEnvironmentVariableIsEmpty("KX_VANTREL_PROGRAM")
                                ? QStringLiteral(KX_VANTREL)
                                : qEnvironmentVariable("KX_VANTREL_PROGRAM");
    return client.Start(
        vantrel, QStringList{"--home", folder_.File("Vantrel"), "--share-root", folder_.File("net"), "--screenshots",
                             folder_.File("shots"), "--run-for", QString::number(runForMs)} +
                     clientArguments);
}

FakeClient::FakeClient(const QHostAddress& at, quint16 port) { socket_.bind(at, port); }

void FakeClient::Send(const QByteArray& text, const QHostAddress& to, quint16 port)
{
    socket_.writeDatagram(text, to, port);
}

QByteArray FakeClient::Call(const QByteArray& request, const QHostAddress& to, quint16 port, int ms)
{
    QElapsedTimer clock;
    clock.start();
    qint64 next = 0;
    while (clock.elapsed() < ms) {
        if (clock.elapsed() >= next) {
            Send(request, to, port);
            next += 300;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        while (socket_.hasPendingDatagrams()) {
            const QByteArray d = socket_.receiveDatagram().data();
            if (d.contains('\\')) {
                // As a cockpit client does, the configuration reply is
                // answered; the server streams only then.
                Send("p" + QByteArray::number(port % 10), to, port);
                return d;
            }
            // So is the server's check of a call that changes a served
            // slot: the call again, with the check's digits.
            static const QRegularExpression check("^Refused by Kordex: .* check ([0-9a-f]{16})$");
            if (const QRegularExpressionMatch m = check.match(QString::fromLatin1(d)); m.hasMatch())
                Send(request + " " + m.captured(1).toLatin1(), to, port);
        }
        QThread::msleep(2);
    }
    return {};
}

std::vector<QByteArray> FakeClient::Receive(int ms)
{
    std::vector<QByteArray> got;
    QElapsedTimer clock;
    clock.start();
    // One pass at least: `ms` 0 takes what has come.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        while (socket_.hasPendingDatagrams())
            got.push_back(socket_.receiveDatagram().data());
        if (ms > 0)
            QThread::msleep(1);
    } while (clock.elapsed() < ms);
    return got;
}

Relay::Relay(quint16 port, QHostAddress server) : server_(std::move(server)), port_(port)
{
    clock.start();
    front_.bind(kServerPc, port);
    back_.bind(kRelayBack, port);
    QObject::connect(&front_, &QUdpSocket::readyRead, [this] { Pump(); });
    QObject::connect(&back_, &QUdpSocket::readyRead, [this] { Pump(); });
}

bool Relay::Bound() const
{
    return front_.state() == QAbstractSocket::BoundState && back_.state() == QAbstractSocket::BoundState;
}

namespace {

// Every datagram waiting on `socket`, each given to `take`. A socket with
// none waiting is read once all the same: Qt hears a UDP socket again only
// after a read was tried since its last wake-up, and that wake-up may find
// nothing (the other socket's wake-up in the same turn of the loop read this
// one's datagrams first); the socket then stayed deaf until something else
// read it. Only a read with a size given tries the socket when nothing waits.
template <typename Take>
void TakeWaiting(QUdpSocket& socket, Take take)
{
    constexpr qint64 kLargest = 65536;
    bool any = false;
    while (socket.hasPendingDatagrams()) {
        any = true;
        if (const QNetworkDatagram d = socket.receiveDatagram(kLargest); d.isValid())
            take(d);
    }
    if (!any)
        if (const QNetworkDatagram d = socket.receiveDatagram(kLargest); d.isValid())
            take(d);
}

}  // namespace

void Relay::Pump()
{
    TakeWaiting(front_, [this](const QNetworkDatagram& d) {
        clientAddress_ = d.senderAddress();
        clientPort_ = static_cast<quint16>(d.senderPort());
        fromClient.push_back({clock.elapsed(), d.data()});
        back_.writeDatagram(d.data(), server_, port_);
    });
    TakeWaiting(back_, [this](const QNetworkDatagram& d) {
        fromServer.push_back({clock.elapsed(), d.data()});
        if (passServer)
            ToClient(d.data());
    });
}

void Relay::ToClient(const QByteArray& data)
{
    if (clientPort_ != 0)
        front_.writeDatagram(data, clientAddress_, clientPort_);
}

QByteArray CduRouteKeys(int& at) { return CduRouteKeys(at, "EBBR", "EBOS", {"BRAVO", "CHARL"}); }

QByteArray CduRouteKeys(int& at, const QByteArray& origin, const QByteArray& destination,
                        const QList<QByteArray>& fixes)
{
    QByteArray script;
    const auto press = [&](int code) {
        script += QByteArray::number(at) + ' ' + QByteArray::number(code) + '\n';
        at += 400;
    };
    const auto type = [&](const QByteArray& word) {
        for (const char c : word)
            press(1000 + c);
    };
    // The fixes' right-hand keys, RSK 1 to RSK 5, as CduKeyConfig binds them.
    static const int kToKeys[] = {1119, 1121, 1124, 1125, 1126};
    press(1117);
    type(origin);
    press(1118);
    type(destination);
    press(1119);
    press(1120);
    for (qsizetype i = 0; i < fixes.size() && i < 5; ++i) {
        type(fixes[i]);
        press(kToKeys[i]);
    }
    press(1122);
    at += 1500;
    press(1123);
    return script;
}

QByteArray CduKeyConfig()
{
    return "2115,\t1117,\t\"CDU RTE\",\"F6\"\r\n"
           "2501,\t1118,\t\"CDU LSK 1\",\"F7\"\r\n"
           "2507,\t1119,\t\"CDU RSK 1\",\"F8\"\r\n"
           "2127,\t1120,\t\"CDU NEXT PAGE\",\"F9\"\r\n"
           "2508,\t1121,\t\"CDU RSK 2\",\"F10\"\r\n"
           "2512,\t1122,\t\"CDU RSK 6\",\"F11\"\r\n"
           "2128,\t1123,\t\"CDU EXEC\",\"F12\"\r\n"
           "2509,\t1124,\t\"CDU RSK 3\",\"F13\"\r\n"
           "2510,\t1125,\t\"CDU RSK 4\",\"F14\"\r\n"
           "2511,\t1126,\t\"CDU RSK 5\",\"F15\"\r\n";
}

}  // namespace SystemTest
