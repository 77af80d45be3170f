#include "server/shell/ServerTemporaries.h"
#include <QDir>

QList<StaleTemporaries::Folder> ServerTemporaryFolders(const QString& programFolder)
{
    QList<StaleTemporaries::Folder> folders;
    folders.append({QDir(programFolder).path(), {QStringLiteral("*.ini")}, {}});
    folders.append(StaleTemporaries::CockpitFolders(
        programFolder, {QStringLiteral("*.ini"), QStringLiteral("*.cfg"), QStringLiteral("*.txt")}));
    return folders;
}
