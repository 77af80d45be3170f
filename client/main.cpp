#include <QApplication>
#include <QFile>
#include <cstdio>
#include <memory>
#include "client/panel/frmPanel.h"  // completes the window's panel pointer
#include "client/shell/KeyScriptPlayer.h"
#include "client/shell/frmMainClient.h"
#include "client/shell/modClient.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/app/DrawingThreads.h"
#include "platform/app/GaugeFonts.h"
#include "platform/app/InstalledTree.h"
#include "platform/app/ProgramOptions.h"
#include "platform/app/ProgramRun.h"
#include "platform/joystick/StickScript.h"

int main(int argc, char** argv)
{
    const ProgramOptions options = ReadProgramOptions(
        argc, argv, QStringLiteral("vantrel"),
        QStringLiteral("Vantrel: the cockpit client; shows the panels of one cockpit PC."),
        {QCommandLineOption(QStringLiteral("virtual-stick"),
                            QStringLiteral("Attach virtual joysticks moved by the script in FILE (lines \"<ms> <stick> "
                                           "axis|button <n> <value>\")."),
                            QStringLiteral("file")),
         QCommandLineOption(QStringLiteral("key-script"),
                            QStringLiteral("Press keys on the panel as the script in FILE says: lines \"<ms> "
                                           "<key>\", the time from the first data record; a key is its code, "
                                           "1000 x (shift state + 1) + virtual key (the shift state 1 Shift, 2 Ctrl, "
                                           "4 Alt: 3112 is Ctrl-F1), or its name as txt/keyconfig.txt writes it "
                                           "(\"Ctrl-F1\", \"Shft-F7\", \"A\", \"NUMPAD 5\", \"PAGE UP\")."),
                            QStringLiteral("file"))});
    PinGaugeFonts();
    PinDrawingThreads();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Installed and started without --home: the user's own program folder.
    const InstalledTree::FolderChoice folder = InstalledTree::ChooseProgramFolder(
        QApplication::arguments(), QStringLiteral("vantrel"), QStringLiteral("Vantrel"));
    if (!folder.error.isEmpty()) {
        std::fprintf(stderr, "vantrel: %s\n", qPrintable(folder.error));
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
            std::fprintf(stderr, "%s: %s\n", "vantrel", qPrintable(error));
            return 2;
        }
    }

    std::unique_ptr<KeyScriptPlayer> keyScript;
    if (const QStringList scripts = options.values(QStringLiteral("key-script")); !scripts.isEmpty()) {
        QFile file(scripts.last());
        KeyScript script;
        QStringList errors;
        if (!file.open(QIODevice::ReadOnly) || !KeyScript::Parse(file.readAll(), &script, &errors)) {
            std::fprintf(stderr, "%s: %s: %s\n", "vantrel", qPrintable(scripts.last()),
                         qPrintable(errors.isEmpty() ? QStringLiteral("cannot be read") : errors.join("; ")));
            return 2;
        }
        keyScript = std::make_unique<KeyScriptPlayer>(std::move(script));
        keyScript->Start();
    }

    // Every way of ending from outside takes the same Exit as the button, so
    // the settings are saved.
    const ProgramRun run(options, QStringLiteral("vantrel"),
                         {.log = [](const QString& line) { WriteLog(line); },
                          .exit =
                              [] {
                                  frmMainClient* window = frmMainClient::Instance();
                                  if (window)
                                      window->cmdExit_Click();
                                  return window != nullptr;
                              },
                          .onSignal = {}});
    modClient::Main();
    return QApplication::exec();
}
