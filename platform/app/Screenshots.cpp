#include "platform/app/Screenshots.h"
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

namespace {
QString FileSafe(QString name)
{
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("window") : name;
}
}  // namespace

void ScheduleScreenshots(const QString& folder, const QString& program, int afterMs, bool quit)
{
    QTimer::singleShot(afterMs, qApp, [folder, program, quit] {
        QDir().mkpath(folder);
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            const QString name = w->objectName().isEmpty() ? w->windowTitle() : w->objectName();
            const QString file = QDir(folder).filePath(program + "-" + FileSafe(name) + ".png");
            if (w->grab().save(file))
                ++n;
        }
        qInfo("%s: %d screenshot(s) saved in %s", qPrintable(program), n, qPrintable(folder));
        if (quit)
            QApplication::exit(0);
    });
}
