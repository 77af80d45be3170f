#include "server/shell/KordexSaves.h"
#include <QDir>

namespace KordexSaves {

QList<StaleTemporaries::Folder> Folders(const QString& programFolder)
{
    QList<StaleTemporaries::Folder> folders{{QDir(programFolder).path(), {QStringLiteral("*.ini")}, {}}};
    folders += StaleTemporaries::CockpitFolders(
        programFolder, {QStringLiteral("*.ini"), QStringLiteral("*.cfg"), QStringLiteral("*.txt")});
    return folders;
}

}  // namespace KordexSaves
