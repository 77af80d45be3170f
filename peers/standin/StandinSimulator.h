#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>
#include "common/paths/RuntimePaths.h"
#include "common/simwire/LinkProtocol.h"
#include "common/simwire/OffsetImage.h"
#include "peers/simend/PeerLog.h"
#include "peers/simend/SimulatorEnd.h"
#include "peers/standin/StandinFiles.h"

// The stand-in simulator: owns the 64 KiB offset image, answers the server's
// exchanges on a local socket, runs its script of timed changes and logs
// every write and key it receives. A test double, not a flight model.
class StandinSimulator : public QObject {
public:
    struct Options {
        QString name = RuntimePaths::SimulatorLinkSocket();  // local socket name or path
        QString windowClass = QStringLiteral("UIPCMAIN");
        int simulatorNumber = 8;  // < 0: as the image says
        bool xPlane = false;
        int loadingMs = 0;  // "not ready to fly" (0x3364 = 1) this long
        QString logFile;    // "" = no log file
        bool echo = true;   // log lines also on standard output
    };

    explicit StandinSimulator(Options options);
    ~StandinSimulator() override;

    OffsetImage& Image() { return image_; }
    // Its simulator stalls for `ms`, as a busy PC's simulator does: the
    // server's requests wait (the stand-in still greets) and are answered
    // when the stall is over, with the values of then.
    void Stall(int ms);
    void SetScript(std::vector<ScriptStep> steps) { script_ = std::move(steps); }
    // Listens on the name; false (with the reason) when another stand-in
    // answers there, something other than a stale socket of this user's is
    // at its path, or the name cannot be taken. The socket goes when the
    // stand-in ends.
    bool Listen(QString* error);
    // The file a local socket name stands for.
    static QString SocketPath(const QString& name);
    QString ServerName() const;
    // Every log line goes here too (tests).
    std::function<void(const QString&)> onLog;

private:
    SimulatorEnd::Hooks EndHooks();
    void Log(const QString& line, bool alwaysEcho = false);

    Options options_;
    OffsetImage image_;
    std::vector<ScriptStep> script_;
    QElapsedTimer clock_;
    bool stalled_ = false;
    PeerLog log_;
    SimulatorEnd end_;  // last: it goes first, while the image and the log stand
};
