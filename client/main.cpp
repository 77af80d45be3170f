#include "client/panel/frmPanel.h"  // completes the window's panel pointer
#include "client/shell/frmMainClient.h"
#include "client/shell/modClient.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/app/ProgramOptions.h"
#include "platform/app/Screenshots.h"
#include "platform/app/TerminationSignals.h"
#include "platform/dialogs/HeadlessDialogs.h"
#include "platform/dialogs/LoggedDialogs.h"
#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    const ProgramOptions options = ReadProgramOptions(
        argc, argv, QStringLiteral("vantrel"),
        QStringLiteral("Vantrel: the cockpit client; shows the panels of one cockpit PC."));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setQuitOnLastWindowClosed(false);
    ProgramPaths::ApplyArguments(QApplication::arguments());

    UseHeadlessDialogsWithoutDisplay();
    int runFor = options.runForMs;
    if (!options.screenshots.isEmpty()) {
        // Nobody is at the screen: boxes are printed and answered by default.
        SetDialogs(std::make_unique<HeadlessDialogs>());
        if (runFor <= 0)
            runFor = 4000;
        ScheduleScreenshots(options.screenshots, QStringLiteral("vantrel"), runFor, false);
    }
    LogMessageBoxes([](const QString& line) { WriteLog(line); });
    if (runFor > 0) {
        // Registered after the screenshots of the same moment, so they come first.
        QTimer::singleShot(runFor, qApp, [runFor] {
            frmMainClient* window = frmMainClient::Instance();
            if (!window) {
                QApplication::exit(0);
                return;
            }
            WriteLog("Run for " + QString::number(runFor) + " ms: Exit");
            window->cmdExit_Click();
        });
    }
    // Asked to end from outside (log-out, Ctrl+C, a closed terminal, kill):
    // the same Exit as the button, so the settings are saved.
    TerminationSignals ending([](int signal) {
        WriteLog("Signal " + QString::number(signal) + ": Exit");
        if (frmMainClient* window = frmMainClient::Instance())
            window->cmdExit_Click();
        else
            QApplication::exit(0);
    });
    modClient::Main();
    return QApplication::exec();
}
