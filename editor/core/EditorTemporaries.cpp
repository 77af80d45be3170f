#include "editor/core/EditorTemporaries.h"
#include <QDir>

QList<StaleTemporaries::Folder> EditorTemporaryFolders(const QString& programFolder)
{
    QList<StaleTemporaries::Folder> folders;
    folders.append({QDir(programFolder).path(), {QStringLiteral("Control.cfg")}, {}});
    folders.append(StaleTemporaries::CockpitFolders(programFolder, {QStringLiteral("*.ini")}));
    return folders;
}
