#include "common/paths/ProgramPaths.h"
#include "platform/app/Screenshots.h"
#include "platform/dialogs/HeadlessDialogs.h"
#include "server/simlink/modMain.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kordex"));
    QApplication::setQuitOnLastWindowClosed(false);
    ProgramPaths::ApplyArguments(QApplication::arguments());
    UseHeadlessDialogsWithoutDisplay();
    ScheduleScreenshotsFromArguments(QApplication::arguments(), QStringLiteral("kordex"));
    modMain::Main();
    return QApplication::exec();
}
