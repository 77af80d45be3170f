#include "client/hardware/McpDriverProcess.h"
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

McpDriverProcess::McpDriverProcess(QString program, QString workingFolder, QObject* parent)
    : QObject(parent), program_(std::move(program)), workingFolder_(std::move(workingFolder))
{
}

McpDriverProcess::~McpDriverProcess()
{
    // A driver left running past the client would hold the port and call a
    // client that is gone.
    Close(3000);
}

McpDriverProcess::Start McpDriverProcess::Launch(QString* error)
{
    if (Running())
        return Start::AlreadyRunning;
    // A start the user asks for earns the driver its restarts again.
    restarts_ = 0;
    return StartChild(error);
}

McpDriverProcess::Start McpDriverProcess::StartChild(QString* error)
{
    const QFileInfo file(program_);
    if (!file.exists() || !file.isExecutable()) {
        *error = program_ + QStringLiteral(" not found");
        return Start::Missing;
    }
    if (process_) {
        process_->disconnect(this);
        process_->deleteLater();
    }
    process_ = new QProcess(this);
    process_->setProgram(program_);
    process_->setWorkingDirectory(workingFolder_);
    // Named as well: an installed driver without --home would take the
    // user's own folder instead of this client's.
    process_->setArguments({QStringLiteral("--home"), workingFolder_});
    process_->setProcessChannelMode(QProcess::ForwardedChannels);
    QProcess* child = process_;
    connect(child, &QProcess::finished, this, [this, child](int exitCode, QProcess::ExitStatus status) {
        ChildEnded(child, exitCode, status == QProcess::CrashExit);
    });
    closing_ = false;
    process_->start();
    if (!process_->waitForStarted(5000)) {
        *error = program_ + QStringLiteral(": ") + process_->errorString();
        return Start::Failed;
    }
    return Start::Started;
}

void McpDriverProcess::ChildEnded(QProcess* child, int exitCode, bool crashed)
{
    if (child != process_ || closing_)
        return;
    if (onEnded)
        onEnded(crashed ? -1 : exitCode);
    if (!crashed && exitCode == 0) {
        Tell(QStringLiteral("MCP driver ended"));
        return;
    }
    // A driver that ends by itself with a failure has said why in its own
    // box (no unit, a port it cannot open, no client): started again it would
    // only say it again. The user starts it from the menu once it is mended.
    if (!crashed) {
        Tell(QStringLiteral("MCP driver failed with code ") + QString::number(exitCode) +
             QStringLiteral(", not started again: its own message said why"));
        return;
    }
    const QString how = QStringLiteral("MCP driver died");
    if (restarts_ >= kMaxRestarts) {
        Tell(how + QStringLiteral(", not started again after ") + QString::number(kMaxRestarts) +
             QStringLiteral(" restarts"));
        return;
    }
    ++restarts_;
    Tell(how + QStringLiteral(", starting it again (") + QString::number(restarts_) + QStringLiteral(" of ") +
         QString::number(kMaxRestarts) + QStringLiteral(")"));
    // Out of the finished signal: the ended QProcess is replaced, which must
    // not happen inside its own signal.
    QTimer::singleShot(0, this, [this, child] {
        if (child != process_ || closing_ || Running())
            return;
        QString error;
        if (StartChild(&error) != Start::Started)
            Tell(error);
    });
}

void McpDriverProcess::Tell(const QString& text)
{
    if (notice_)
        notice_(text);
}

bool McpDriverProcess::Running() const { return process_ && process_->state() != QProcess::NotRunning; }

bool McpDriverProcess::Close(int waitMs, const std::function<void()>& whileWaiting)
{
    closing_ = true;
    if (!Running())
        return false;
    process_->terminate();
    QElapsedTimer clock;
    clock.start();
    while (!process_->waitForFinished(10) && clock.elapsed() < waitMs) {
        if (whileWaiting)
            whileWaiting();
    }
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(1000);
    }
    return true;
}
