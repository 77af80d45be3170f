// A scripted MCP unit on a pseudo-terminal for tests and the headless run:
// plays its script to the driver and logs every message it receives and sends.
#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <memory>
#include "common/cli/ToolCommandLine.h"
#include "peers/mcpunit/McpUnitScript.h"
#include "peers/mcpunit/PtyPair.h"

namespace {

void WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine parser(QStringLiteral("mcpunit"), QStringLiteral("A scripted MCP unit on a pseudo-terminal."), {},
                           0, 0);
    const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("Steps to play."), QStringLiteral("file"));
    const QCommandLineOption link(QStringLiteral("link"), QStringLiteral("Write the device path to FILE."),
                                  QStringLiteral("file"));
    const QCommandLineOption log(QStringLiteral("log"),
                                 QStringLiteral("Append the messages received and sent to FILE."),
                                 QStringLiteral("file"));
    const QCommandLineOption runFor(QStringLiteral("run-for"), QStringLiteral("End after MS milliseconds."),
                                    QStringLiteral("ms"));
    const QCommandLineOption fromInput(
        QStringLiteral("steps-on-stdin"),
        QStringLiteral("Play the steps written to the standard input too, their times counted from their arrival."));
    parser.AddOptions({script, link, log, runFor, fromInput});
    parser.Process(QCoreApplication::arguments());
    const int runMs = parser.IsSet(runFor)
                          ? static_cast<int>(parser.Number(runFor, 0, ToolCommandLine::kLongestMs,
                                                           QStringLiteral("--run-for needs a number of ms, 0 or more")))
                          : -1;

    QList<McpUnitStep> steps;
    if (parser.IsSet(script)) {
        QFile file(parser.Value(script));
        QString error;
        if (!file.open(QIODevice::ReadOnly) || !McpUnitScript::Parse(file.readAll(), &steps, &error)) {
            std::fprintf(stderr, "mcpunit: %s: %s\n", qPrintable(parser.Value(script)),
                         qPrintable(error.isEmpty() ? file.errorString() : error));
            return 2;
        }
    }
    PtyPair pty;
    QString error;
    if (!pty.Open(&error)) {
        std::fprintf(stderr, "mcpunit: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("pty %s\n", qPrintable(pty.SlavePath()));
    std::fflush(stdout);
    if (parser.IsSet(link)) {
        QFile file(parser.Value(link) + QStringLiteral(".tmp"));
        if (!file.open(QIODevice::WriteOnly) || file.write(pty.SlavePath().toLocal8Bit() + '\n') < 0)
            return 1;
        file.close();
        QFile::remove(parser.Value(link));
        file.rename(parser.Value(link));
    }

    QFile logFile;
    if (parser.IsSet(log)) {
        logFile.setFileName(parser.Value(log));
        if (!logFile.open(QIODevice::Append)) {
            std::fprintf(stderr, "mcpunit: %s: %s\n", qPrintable(parser.Value(log)), qPrintable(logFile.errorString()));
            return 1;
        }
    }
    // A step is played at its time from the start, or from the first arrival
    // of the message it waits for.
    QSet<QByteArray> received;
    // The log tells what the unit sent between what it received.
    const auto logLine = [&logFile](const QByteArray& line) {
        std::fputs(line.constData(), stdout);
        std::fflush(stdout);
        if (logFile.isOpen()) {
            logFile.write(line);
            logFile.flush();
        }
    };
    const auto play = [&app, &pty, &received, &logLine](const McpUnitStep& step) {
        QTimer::singleShot(step.atMs, &app, [&pty, &received, &logLine, step] {
            if (!step.until.isEmpty() && received.contains(step.until))
                return;
            if (step.kind == McpUnitStep::Kind::Off) {
                QCoreApplication::quit();
                return;
            }
            WriteAll(pty.Master(), step.bytes);
            if (step.kind == McpUnitStep::Kind::Send)
                logLine("sent " + step.bytes.chopped(1) + '\n');
        });
    };
    // A step that waits for a message not received yet is kept until it comes.
    QHash<QByteArray, QList<McpUnitStep>> waiting;
    const auto schedule = [&](const McpUnitStep& step) {
        if (step.after.isEmpty() || received.contains(step.after))
            play(step);
        else
            waiting[step.after].append(step);
    };
    for (const McpUnitStep& step : steps)
        schedule(step);
    QByteArray pending;
    QSocketNotifier reader(pty.Master(), QSocketNotifier::Read);
    QObject::connect(&reader, &QSocketNotifier::activated, &app, [&] {
        char buffer[512];
        for (;;) {
            const ssize_t n = ::read(pty.Master(), buffer, sizeof buffer);
            if (n <= 0)
                break;
            pending.append(buffer, n);
        }
        for (qsizetype nul = pending.indexOf('\0'); nul >= 0; nul = pending.indexOf('\0')) {
            const QByteArray message = pending.left(nul);
            const QByteArray line = "recv " + message + '\n';
            pending.remove(0, nul + 1);
            received.insert(message);
            for (const McpUnitStep& step : waiting.take(message))
                play(step);
            logLine(line);
        }
    });
    // A test presses keys this way when it has seen what it waits for.
    QByteArray typed;
    std::unique_ptr<QSocketNotifier> input;
    if (parser.IsSet(fromInput)) {
        input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(input.get(), &QSocketNotifier::activated, &app, [&] {
            char buffer[512];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                input->setEnabled(false);
                return;
            }
            typed.append(buffer, n);
            const qsizetype end = typed.lastIndexOf('\n');
            if (end < 0)
                return;
            QList<McpUnitStep> more;
            QString refused;
            if (!McpUnitScript::Parse(typed.left(end + 1), &more, &refused))
                std::fprintf(stderr, "mcpunit: standard input: %s\n", qPrintable(refused));
            typed.remove(0, end + 1);
            for (const McpUnitStep& step : more)
                schedule(step);
        });
    }
    if (runMs >= 0)
        QTimer::singleShot(runMs, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, [](int) { _exit(0); });
    return QCoreApplication::exec();
}
