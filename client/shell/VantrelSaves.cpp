#include "client/shell/VantrelSaves.h"
#include <QDir>

namespace VantrelSaves {

QList<StaleTemporaries::Folder> Folders(const QString& programFolder)
{
    const QDir home(programFolder);
    QList<StaleTemporaries::Folder> folders{
        {home.path(), {QStringLiteral("*.ini")}, {}},
        {home.filePath(QStringLiteral("FMS")),
         {QStringLiteral("EXEC"), QStringLiteral("PROF"), QStringLiteral("ACTIVE"), QStringLiteral("STEP"),
          QStringLiteral("NDMODE"), QStringLiteral("ND_*"), QStringLiteral("*.cfg"), QStringLiteral("*.ini")},
         {}},
        {home.filePath(QStringLiteral("FMS/db")),
         {QStringLiteral("temp.mdb"), QStringLiteral("dbase.ini")},
         {QStringLiteral("zentavo.mdb.new")}},
        {home.filePath(QStringLiteral("FMS/db/Copyright")), {QStringLiteral("cycle_info.txt")}, {}},
        {home.filePath(QStringLiteral("txt")), {QStringLiteral("*.txt")}, {}},
    };
    folders += StaleTemporaries::CockpitFolders(
        programFolder, {QStringLiteral("*.ini"), QStringLiteral("*.cfg"), QStringLiteral("*.txt")});
    return folders;
}

}  // namespace VantrelSaves
