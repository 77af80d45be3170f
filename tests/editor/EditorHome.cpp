#include "EditorHome.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>

EditorHome::EditorHome()
{
    const QString from = FixturePath(QStringLiteral("editor/home"));
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(dir_.File(relative)).path());
        QFile::copy(file, dir_.File(relative));
    }
}
