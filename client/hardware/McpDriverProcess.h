#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QProcess;

// The MCP driver as the client's child program. A driver is started only
// while the one started before has ended (a second one would find the port
// locked), and Close ends only that child, by SIGTERM, which the driver
// takes as the close of its window.
//
// A driver that dies while the client runs (killed or crashed) is told
// through the notice and started again, at most kMaxRestarts times after
// each start the user asks for; a driver that ends of its own accord (code 0:
// its window closed; any other code: a failure its own box told) is told and
// left ended.
class McpDriverProcess : public QObject {
public:
    enum class Start { Started, AlreadyRunning, Missing, Failed };
    static constexpr int kMaxRestarts = 3;

    McpDriverProcess(QString program, QString workingFolder, QObject* parent = nullptr);
    ~McpDriverProcess() override;

    // Called on the window thread with one line for the status panel and the
    // log whenever the child ends without Close and whenever it is started
    // again after that.
    void SetNotice(std::function<void(const QString&)> notice) { notice_ = std::move(notice); }

    Start Launch(QString* error);
    bool Running() const;
    // Asks the child to end and waits up to `waitMs` for it; false when no
    // child of ours was running. `whileWaiting` runs every few milliseconds,
    // so that the client can answer a call the driver makes before it ends.
    bool Close(int waitMs, const std::function<void()>& whileWaiting = {});
    QString Program() const { return program_; }
    int Restarts() const { return restarts_; }
    // Told when the child ends by itself (not by Close), before the notice
    // and any restart: its exit code, or -1 when it crashed or was killed by
    // a signal.
    std::function<void(int exitCode)> onEnded;

private:
    Start StartChild(QString* error);
    void ChildEnded(QProcess* child, int exitCode, bool crashed);
    void Tell(const QString& text);

    QString program_;
    QString workingFolder_;
    QProcess* process_ = nullptr;
    std::function<void(const QString&)> notice_;
    int restarts_ = 0;
    bool closing_ = false;
};
