#include "client/shell/ClientTemporaries.h"
#include <QDir>

QList<StaleTemporaries::Folder> ClientTemporaryFolders(const QString& programFolder)
{
    const QDir home(programFolder);
    QList<StaleTemporaries::Folder> folders;
    folders.append({home.path(), {QStringLiteral("*.ini")}, {}});
    folders.append(
        {home.filePath(QStringLiteral("FMS")),
         {QStringLiteral("EXEC"), QStringLiteral("PROF"), QStringLiteral("ACTIVE"), QStringLiteral("STEP"),
          QStringLiteral("NDMODE"), QStringLiteral("ND_*"), QStringLiteral("*.cfg"), QStringLiteral("*.ini")},
         {}});
    folders.append({home.filePath(QStringLiteral("FMS/db")),
                    {QStringLiteral("temp.mdb"), QStringLiteral("dbase.ini")},
                    {QStringLiteral("zentavo.mdb.new")}});
    folders.append({home.filePath(QStringLiteral("FMS/db/Copyright")), {QStringLiteral("cycle_info.txt")}, {}});
    folders.append({home.filePath(QStringLiteral("txt")), {QStringLiteral("*.txt")}, {}});
    folders.append(StaleTemporaries::CockpitFolders(
        programFolder, {QStringLiteral("*.ini"), QStringLiteral("*.cfg"), QStringLiteral("*.txt")}));
    return folders;
}
