#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QProcess;

// The MCP driver as the client's child program. A driver is started only
// while the one started before has ended (a second one would find the port
// locked), and Close ends only that child, by SIGTERM, which the driver
// takes as the close of its window.
class McpDriverProcess : public QObject {
public:
    enum class Start { Started, AlreadyRunning, Missing, Failed };

    McpDriverProcess(QString program, QString workingFolder, QObject* parent = nullptr);
    ~McpDriverProcess() override;

    Start Launch(QString* error);
    bool Running() const;
    // Asks the child to end and waits up to `waitMs` for it; false when no
    // child of ours was running. `whileWaiting` runs every few milliseconds,
    // so that the client can answer a call the driver makes before it ends.
    bool Close(int waitMs, const std::function<void()>& whileWaiting = {});
    QString Program() const { return program_; }
    // Told when the child ends by itself (not by Close): its exit code, or
    // -1 when it crashed or was killed by a signal.
    std::function<void(int exitCode)> onEnded;

private:
    QString program_;
    QString workingFolder_;
    QProcess* process_ = nullptr;
    bool closing_ = false;
};
