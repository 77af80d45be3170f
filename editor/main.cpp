#include "platform/app/GaugeFonts.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "editor/edit/frmEdit.h"
#include "editor/window/frmTest.h"
#include "platform/app/ProgramOptions.h"
#include "platform/app/ProgramRun.h"
#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char** argv)
{
    const ProgramOptions options =
        ReadProgramOptions(argc, argv, QStringLiteral("mervale"),
                           QStringLiteral("Mervale: the gauge editor; edits the gauge definition files of a cockpit."));
    PinGaugeFonts();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mervale"));
    QApplication::setQuitOnLastWindowClosed(false);
    ProgramPaths::ApplyArguments(QApplication::arguments());
    QDir().mkpath(ProgramPaths::InProgramFolder(QStringLiteral("txt")));
    Log::SetPath(ProgramPaths::InProgramFolder(QStringLiteral("txt/mervale.log")));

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
