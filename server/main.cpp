#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/app/ProgramOptions.h"
#include "platform/app/Screenshots.h"
#include "platform/app/TerminationSignals.h"
#include "platform/dialogs/HeadlessDialogs.h"
#include "platform/dialogs/LoggedDialogs.h"
#include "server/shell/frmMainClient.h"
#include "server/shell/modMain.h"
#include "server/state/ClientLinks.h"
#include <QApplication>
#include <QTimer>
#include <SDL.h>

int main(int argc, char** argv)
{
    const ProgramOptions options = ReadProgramOptions(
        argc, argv, QStringLiteral("kordex"),
        QStringLiteral("Kordex: links the flight simulator with the cockpit clients."),
        {QCommandLineOption(QStringLiteral("sim-link"),
                            QStringLiteral("Simulator link to open (local socket name or path; default: key "
                                           "SimLink of Kordex.ini, else kordex-sim)."),
                            QStringLiteral("name"))});
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kordex"));
    QApplication::setQuitOnLastWindowClosed(false);
    ProgramPaths::ApplyArguments(QApplication::arguments());

    UseHeadlessDialogsWithoutDisplay();
    int runFor = options.runForMs;
    if (!options.screenshots.isEmpty()) {
        // Nobody is at the screen: boxes are printed and answered by default.
        SetDialogs(std::make_unique<HeadlessDialogs>());
        if (runFor <= 0)
            runFor = 4000;
        ScheduleScreenshots(options.screenshots, QStringLiteral("kordex"), runFor, false);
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
            window->cmdExit4_Click();
        });
    }
    // The sound library would take these signals for itself and swallow
    // them; the program ends through its own Exit instead, after telling its
    // clients that it stops serving, as Stop Clients does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    TerminationSignals ending([](int signal) {
        WriteLog("Signal " + QString::number(signal) + ": Stop Clients and Exit");
        ClientLinks().SendXterm();
        ClientLinks().SendXterm();
        if (frmMainClient* window = frmMainClient::Instance())
            window->cmdExit4_Click();
        else
            QApplication::exit(0);
    });
    modMain::Main();
    return QApplication::exec();
}
