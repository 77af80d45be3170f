#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUdpSocket>
#include <functional>
#include <memory>
#include <vector>
#include "LoopbackHosts.h"
#include "TestSupport.h"

namespace SystemTest {

// The loopback addresses of a run: the client's PC, the server's (what the
// client calls), and the addresses a stranger or the relay use.
inline const QHostAddress kClientPc = LoopbackHost(1);
inline const QHostAddress kServerPc = LoopbackHost(2);
inline const QHostAddress kStranger = LoopbackHost(3);
inline const QHostAddress kBehindRelay = LoopbackHost(4);
inline const QHostAddress kRelayBack = LoopbackHost(5);

// Copies a folder tree; the copies stay writable whatever the source's modes.
bool CopyWritableTree(const QString& from, const QString& to);
// Sets `key`=`value` in an ini text, adding the key when it is missing.
QByteArray WithKey(QByteArray ini, const QByteArray& key, const QByteArray& value);
// A key script's lines for the route EBBR BRAVO CHARL EBOS keyed on the CDU
// (RTE, origin, destination, the fixes, ACTIVATE, EXEC), a key every 400 ms
// from `at`, left at the time after the last key: far enough apart that a
// loaded machine keeps them in order.
QByteArray CduRouteKeys(int& at);
// The same for a route of its own: up to five fixes on the route's second
// page, each at the next right-hand key, as CduKeyConfig binds them.
QByteArray CduRouteKeys(int& at, const QByteArray& origin, const QByteArray& destination,
                        const QList<QByteArray>& fixes);
// Lines of txt/keyconfig.txt that bind the keys of CduRouteKeys to the
// CDU's keys (F6 .. F15).
QByteArray CduKeyConfig();

// For a test that plays several PCs on one machine, or flies a simulator in
// real time: this process and every program it starts from now on run above
// the rest of a busy machine, as they would on machines of their own (a
// process that may not raise its priority runs as it is).
void RunAboveTheRestOfTheMachine();
// A base port free on every address above for a server's 65 ports, its
// `count` slots and the ones past them that it answers too.
quint16 FreeBasePort(int count);

// A text file another process appends to, read from where the last look
// stopped.
class LogWatch {
public:
    explicit LogWatch(QString path) : path_(std::move(path)) {}
    QStringList NewLines();
    // Waits for a new line containing `part`; false after `ms`. The lines
    // after it stay new: read in the same look, they are still to be waited
    // for (on a busy machine one look often takes several lines).
    bool WaitForLine(const QString& part, int ms);
    // Forgets what is there now.
    void Skip() { NewLines(); }

private:
    QString path_;
    qint64 read_ = 0;
    QByteArray partial_;
    QStringList unread_;
};

// One program as a child process, ended with SIGKILL when dropped.
class Program {
public:
    Program() = default;
    ~Program() { Kill(); }
    bool Start(const QString& path, const QStringList& arguments);
    void Kill();
    // Sends `signal` and waits up to `ms` for the program to end by itself;
    // its exit code, or -1 when it did not end.
    int EndBySignal(int signal, int ms);
    // Waits up to `ms` for the program to end by itself; as EndBySignal.
    int WaitForEnd(int ms);
    bool Running() const { return process_ && process_->state() != QProcess::NotRunning; }
    // The process's id while it runs, else 0.
    qint64 Pid() const { return Running() ? process_->processId() : 0; }
    QString Output();
    // Writes to the program's standard input.
    void Write(const QByteArray& bytes);
    // The Qt platform the program draws on: "xcb" puts its windows on the
    // display of the run (a virtual screen under xvfb-run).
    QString platform = QStringLiteral("offscreen");
    // Further variables of the program's environment ("LC_ALL" and the
    // like), set before its start.
    std::vector<std::pair<QString, QString>> environment;

private:
    std::unique_ptr<QProcess> process_;
};

// The three programs' folders, prepared as the run command prepares them,
// on ports of their own.
class Site {
public:
    // `clients` slots; `serverAddress` where the server binds.
    explicit Site(int clients = 1, QHostAddress serverAddress = kServerPc);
    bool StartStandin();
    // Writes the server's settings (plus `extraIni` lines, which may name
    // the cockpit: "Cockpit=C172P") and starts it.
    bool StartServer(const QString& extraIni = QString());
    // The client ends through its Exit after `runForMs`.
    bool StartClient(int runForMs = 600000);
    // A plan file the server accepts for the master "PC7" (without one, an
    // FMS folder that holds nothing).
    void ShareMasterPc7(bool withPlan = true);
    // The server starts a new log when it starts: read it from its beginning.
    void ForgetServerLog();
    // After a failure: what the programs said and logged, for the reader.
    void TellIfFailed();
    // A file of the client's program folder ("txt/keyconfig.txt"), written
    // before the client starts.
    void WriteClientFile(const QString& relative, const QByteArray& bytes)
    {
        folder_.Write("Vantrel/" + relative, bytes);
    }

    quint16 Port() const { return port_; }
    // A file of the run's folders ("Vantrel/txt/log.txt", "shots/vantrel-frmPanel.png").
    QString File(const QString& relative) const { return folder_.File(relative); }
    LogWatch& ServerLog() { return *serverLog_; }
    LogWatch& ClientLog() { return *clientLog_; }
    Program standin, server, client;
    // Further keys of Vantrel.ini and further arguments of the three
    // programs, set before their start.
    std::vector<std::pair<QByteArray, QByteArray>> clientKeys;
    QStringList clientArguments, serverArguments, standinArguments;

private:
    TempFolder folder_;
    int clients_;
    QHostAddress serverAddress_;
    quint16 port_;
    std::unique_ptr<LogWatch> serverLog_, clientLog_;
};

// A cockpit client played by the test: one socket on the client's PC.
class FakeClient {
public:
    FakeClient(const QHostAddress& at, quint16 port);
    bool Bound() const { return socket_.state() == QAbstractSocket::BoundState; }
    void Send(const QByteArray& text, const QHostAddress& to, quint16 port);
    // Calls (every 300 ms, as a client's call timer would, only faster)
    // until the configuration reply comes, which it answers as a client
    // does ("p" and a digit); the reply or "" after `ms`.
    QByteArray Call(const QByteArray& request, const QHostAddress& to, quint16 port, int ms);
    // Datagrams received within `ms` (0: those that have come).
    std::vector<QByteArray> Receive(int ms);
    void Close() { socket_.close(); }

private:
    QUdpSocket socket_;
};

// Sits between the real client and a real server: the client calls the
// relay's front, the relay passes everything on both ways and remembers it,
// and a test may hold back the server's side or put its own datagrams in.
class Relay {
public:
    struct Datagram {
        qint64 at;  // ms since the relay started
        QByteArray data;
    };
    Relay(quint16 port, QHostAddress server);
    bool Bound() const;
    void Pump();  // runs from the event loop by itself; tests need not call it
    void ToClient(const QByteArray& data);

    bool passServer = true;  // the server's datagrams reach the client
    std::vector<Datagram> fromClient, fromServer;
    QElapsedTimer clock;

private:
    QUdpSocket front_, back_;
    QHostAddress server_;
    quint16 port_;
    QHostAddress clientAddress_;
    quint16 clientPort_ = 0;
};

}  // namespace SystemTest
