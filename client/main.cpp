#include "client/shell/modClient.h"
#include "common/paths/ProgramPaths.h"
#include "platform/app/Screenshots.h"
#include "platform/dialogs/HeadlessDialogs.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setQuitOnLastWindowClosed(false);
    ProgramPaths::ApplyArguments(QApplication::arguments());
    UseHeadlessDialogsWithoutDisplay();
    ScheduleScreenshotsFromArguments(QApplication::arguments(), QStringLiteral("vantrel"));
    modClient::Main();
    return QApplication::exec();
}
