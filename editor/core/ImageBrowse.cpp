#include "editor/core/ImageBrowse.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "common/paths/Names.h"

QString& ImageBrowse::LastImageFolder()
{
    static QString folder;
    return folder;
}

bool ImageBrowse::CopyIntoFolder(const QString& chosen, const QString& imageFolder, QString* name, QString* fault)
{
    const QFileInfo from(chosen);
    *name = from.fileName();
    if (!IsFolderName(*name)) {
        *fault = QStringLiteral("\"%1\" is not a plain file name").arg(*name);
        return false;
    }
    if (!QDir().mkpath(imageFolder)) {
        *fault = QStringLiteral("cannot make ") + imageFolder;
        return false;
    }
    const QString target = QDir(imageFolder).filePath(*name);
    const QFileInfo to(target);
    // Removing the target first would delete the only copy.
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return true;
    const QString temporary = target + QStringLiteral(".copy");
    QFile::remove(temporary);
    if (!QFile::copy(chosen, temporary)) {
        *fault = QStringLiteral("cannot copy ") + chosen;
        return false;
    }
    QFile::remove(target);
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        *fault = QStringLiteral("cannot write ") + target;
        return false;
    }
    return true;
}
