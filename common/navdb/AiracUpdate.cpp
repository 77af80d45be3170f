#include "common/navdb/AiracUpdate.h"
#include <QDir>
#include <QFile>
#include <filesystem>
#include <system_error>
#include "common/files/MarkedSaveFile.h"
#include "common/ini/clsIniRw.h"

AiracUpdate::AiracUpdate(QString dbFolder, QString source) : db_(std::move(dbFolder)), source_(std::move(source)) {}

QString AiracUpdate::NavDatabase() const { return QDir(db_).filePath(QStringLiteral("zentavo.mdb")); }

bool AiracUpdate::CheckCycleInfo(QString* message) const
{
    QFile file(QDir(source_).filePath(QStringLiteral("cycle_info.txt")));
    if (file.open(QIODevice::ReadOnly))
        return true;
    // A file that is not there is named as such: no permission would help.
    const QString reason = file.exists() ? QStringLiteral("Check your file permissions")
                           : QDir(source_).exists()
                               ? QStringLiteral("There is no cycle_info.txt there: the AIRAC files are not in place")
                               : QStringLiteral("The folder does not exist");
    *message = QStringLiteral("Couldn't  read from ") + QDir(source_).absolutePath() + QLatin1Char('/') +
               QLatin1Char('\n') + reason;
    return false;
}

void AiracUpdate::RemoveTermsOfUse() const
{
    namespace fs = std::filesystem;
    const fs::path path = fs::path(QDir(db_).filePath(QStringLiteral("Terms_of_Use")).toStdString());
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::exists(status))
        return;
    if (fs::is_symlink(status) || !fs::is_directory(status))
        fs::remove(path, error);  // the link (or a stray file) itself
    else
        fs::remove_all(path, error);  // does not follow links inside
}

bool AiracUpdate::WriteCycle(QString* message) const
{
    const clsIniRw ini;
    const QString ident = QDir(source_).filePath(QStringLiteral("fmc_ident.TXT"));
    const QString dbase = QDir(db_).filePath(QStringLiteral("dbase.ini"));
    ini.WriteKey(QStringLiteral("Ident"), QStringLiteral("NavData"), ini.ReadKey("Ident", "NavData", ident), dbase);
    ini.WriteKey(QStringLiteral("Ident"), QStringLiteral("Valid"), ini.ReadKey("Ident", "OpProgram", ident), dbase);

    const QString copyright = QDir(db_).filePath(QStringLiteral("Copyright"));
    QFile cycle(QDir(source_).filePath(QStringLiteral("cycle_info.txt")));
    MarkedSaveFile copy(QDir(copyright).filePath(QStringLiteral("cycle_info.txt")));
    if (!QDir().mkpath(copyright) || !cycle.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly) ||
        copy.write(cycle.readAll()) < 0 || !copy.commit()) {
        *message = QStringLiteral("%1 could not be written").arg(copy.fileName());
        return false;
    }
    return true;
}
