#include "client/hardware/McpDriverProcess.h"
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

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
    const QFileInfo file(program_);
    if (!file.exists() || !file.isExecutable()) {
        *error = program_ + QStringLiteral(" not found");
        return Start::Missing;
    }
    delete process_;
    process_ = new QProcess(this);
    process_->setProgram(program_);
    process_->setWorkingDirectory(workingFolder_);
    // Named as well: an installed driver without --home would take the
    // user's own folder instead of this client's.
    process_->setArguments({QStringLiteral("--home"), workingFolder_});
    process_->setProcessChannelMode(QProcess::ForwardedChannels);
    closing_ = false;
    connect(process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        if (!closing_ && onEnded)
            onEnded(status == QProcess::NormalExit ? exitCode : -1);
    });
    process_->start();
    if (!process_->waitForStarted(5000)) {
        *error = program_ + QStringLiteral(": ") + process_->errorString();
        return Start::Failed;
    }
    return Start::Started;
}

bool McpDriverProcess::Running() const { return process_ && process_->state() != QProcess::NotRunning; }

bool McpDriverProcess::Close(int waitMs, const std::function<void()>& whileWaiting)
{
    if (!Running())
        return false;
    closing_ = true;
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
