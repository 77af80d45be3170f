#include <SDL.h>
#include <QApplication>
#include <cstdio>
#include <memory>
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/app/GaugeFonts.h"
#include "platform/app/InstalledTree.h"
#include "platform/app/ProgramEnd.h"
#include "platform/app/ProgramOptions.h"
#include "platform/app/ProgramRun.h"
#include "platform/joystick/StickScript.h"
#include "server/guidance/ServerObjects.h"
#include "server/shell/frmMainClient.h"
#include "server/shell/modMain.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/state/ClientLinks.h"

namespace {

bool Exit()
{
    frmMainClient* window = frmMainClient::Instance();
    if (window)
        window->cmdExit4_Click();
    return window != nullptr;
}

// Asked to end from outside: the program ends through its own Exit after
// telling its clients that it stops serving, as Stop Clients does. Once: a
// second call (the end's own writes given up on a stalled simulator) goes
// straight on to the Exit.
void EndAsAsked(int signal)
{
    static bool told = false;
    if (!told) {
        told = true;
        WriteLog("Signal " + QString::number(signal) + ": Stop Clients and Exit");
        ClientLinks().SendXterm();
        ClientLinks().SendXterm();
    }
    if (!Exit())
        QApplication::exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    const ProgramOptions options = ReadProgramOptions(
        argc, argv, QStringLiteral("kordex"),
        QStringLiteral("Kordex: links the flight simulator with the cockpit clients."),
        {QCommandLineOption(QStringLiteral("sim-link"),
                            QStringLiteral("Simulator link to open (local socket path, or a name in the user's "
                                           "runtime folder; default: key SimLink of Kordex.ini, else kordex-sim)."),
                            QStringLiteral("name")),
         QCommandLineOption(QStringLiteral("virtual-stick"),
                            QStringLiteral("Attach virtual joysticks moved by the script in FILE (lines \"<ms> <stick> "
                                           "axis|button <n> <value>\")."),
                            QStringLiteral("file"))});
    PinGaugeFonts();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kordex"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Installed and started without --home: the user's own program folder.
    const InstalledTree::FolderChoice folder = InstalledTree::ChooseProgramFolder(
        QApplication::arguments(), QStringLiteral("kordex"), QStringLiteral("Kordex"));
    if (!folder.error.isEmpty()) {
        std::fprintf(stderr, "kordex: %s\n", qPrintable(folder.error));
        return 1;
    }
    ProgramPaths::ApplyArguments(QApplication::arguments(), folder.folder, folder.shareRoot);
    Log::HoldForRun(folder.note);

    // Virtual sticks are attached before the program looks for sticks.
    std::unique_ptr<StickScriptPlayer> stickScript;
    if (const QStringList scripts = options.values(QStringLiteral("virtual-stick")); !scripts.isEmpty()) {
        QString error;
        stickScript = StickScriptPlayer::FromFile(scripts.last(), &error);
        if (!stickScript) {
            std::fprintf(stderr, "%s: %s\n", "kordex", qPrintable(error));
            return 2;
        }
    }

    // The sound library would take the ending signals for itself and swallow
    // them; the program ends through its own Exit instead, after telling its
    // clients that it stops serving, as Stop Clients does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const ProgramRun run(options, QStringLiteral("kordex"),
                         {.log = [](const QString& line) { WriteLog(line); }, .exit = Exit, .onSignal = EndAsAsked});
    // A stalled simulator keeps the link waiting with no event loop running:
    // the wait gives up when an ending signal comes, and the end is made
    // there. Without a window to end through, the program ends at once.
    FSUIPC().SetEndAsked([] { return TerminationSignals::EndAsked() != 0; },
                         [] {
                             EndAsAsked(TerminationSignals::EndAsked());
                             WriteLog(QStringLiteral("Quit"));
                             EndProgram(0);
                         });
    modMain::Main();
    return QApplication::exec();
}
