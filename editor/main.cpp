#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "editor/core/EditorTemporaries.h"
#include "editor/edit/frmEdit.h"
#include "editor/window/frmTest.h"
#include "platform/app/GaugeFonts.h"
#include "platform/app/InstalledTree.h"
#include "platform/app/ProgramOptions.h"
#include "platform/app/ProgramRun.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/HeadlessDialogs.h"

int main(int argc, char** argv)
{
    const ProgramOptions options =
        ReadProgramOptions(argc, argv, QStringLiteral("mervale"),
                           QStringLiteral("Mervale: the gauge editor; edits the gauge definition files of a cockpit."));
    PinGaugeFonts();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mervale"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Installed and started without --home: the user's own program folder.
    const InstalledTree::FolderChoice folder = InstalledTree::ChooseProgramFolder(
        QApplication::arguments(), QStringLiteral("vantrel"), QStringLiteral("Vantrel"));
    if (!folder.error.isEmpty()) {
        std::fprintf(stderr, "mervale: %s\n", qPrintable(folder.error));
        return 1;
    }
    ProgramPaths::ApplyArguments(QApplication::arguments(), folder.folder, folder.shareRoot);
    Log::HoldForRun(folder.note);
    // The editor edits the cockpits of a client's program folder: a folder
    // without any is the wrong folder, and nothing is written into it.
    if (!QFileInfo(ProgramPaths::InProgramFolder(QStringLiteral("Cockpits"))).isDir()) {
        UseHeadlessDialogsWithoutDisplay();
        if (!options.screenshots.isEmpty())
            SetDialogs(std::make_unique<HeadlessDialogs>());
        MsgBox(QDir(ProgramPaths::ProgramFolder()).absolutePath() +
                   " is not a Vantrel program folder: it has no Cockpits folder.\nStart Mervale with --home naming "
                   "a Vantrel program folder (the sample one is data/Vantrel).",
               MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Mervale"));
        return 1;
    }
    QDir().mkpath(ProgramPaths::InProgramFolder(QStringLiteral("txt")));
    Log::StartRun(ProgramPaths::InProgramFolder(QStringLiteral("txt/mervale.log")));
    // Temporaries of saves that a stop cut short (Control.cfg, gauge files).
    for (const QString& path : StaleTemporaries::Remove(EditorTemporaryFolders(ProgramPaths::ProgramFolder())))
        WriteLog(QStringLiteral("Start: removed ") + path + QStringLiteral(", left by an interrupted save"));

    frmTest window(ProgramPaths::ProgramFolder());
    frmEdit::Attach(window);
    // Every way of ending from outside takes the same Exit as the button, so
    // Control.cfg is written.
    const ProgramRun run(options, QStringLiteral("mervale"),
                         {.log = [](const QString& line) { WriteLog(line); },
                          .exit =
                              [] {
                                  frmTest* w = frmTest::Instance();
                                  if (w)
                                      w->Command1_Click();
                                  return w != nullptr;
                              },
                          .onSignal = {}});
    // The load handler runs once the event loop does, as a form's load would.
    QTimer::singleShot(0, &window, [&window] { window.Start(); });
    return QApplication::exec();
}
