#include "editor/core/MervaleSaves.h"
#include <QDir>

namespace MervaleSaves {

QList<StaleTemporaries::Folder> Folders(const QString& programFolder)
{
    QList<StaleTemporaries::Folder> folders{{QDir(programFolder).path(), {QStringLiteral("Control.cfg")}, {}}};
    folders += StaleTemporaries::CockpitFolders(programFolder, {QStringLiteral("*.ini")});
    return folders;
}

}  // namespace MervaleSaves
