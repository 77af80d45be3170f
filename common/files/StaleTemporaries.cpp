#include "common/files/StaleTemporaries.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <sys/stat.h>

namespace StaleTemporaries {

namespace {

bool IsRealFolder(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A regular file (not through a link) last written before `beforeMs`.
bool IsOldRegularFile(const QString& path, qint64 beforeMs)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const qint64 mtimeMs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return mtimeMs < beforeMs;
}

}  // namespace

bool IsTemporaryOf(const QString& fileName, const QStringList& ownNames)
{
    static const QRegularExpression suffix(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch m = suffix.match(fileName);
    if (!m.hasMatch())
        return false;
    const QString name = m.captured(1);
    for (const QString& own : ownNames) {
        const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(
            own, QRegularExpression::UnanchoredWildcardConversion));
        if (QRegularExpression(QStringLiteral("^(?:") + pattern.pattern() + QStringLiteral(")$"),
                               QRegularExpression::CaseInsensitiveOption)
                .match(name)
                .hasMatch())
            return true;
    }
    return false;
}

QStringList Remove(const QList<Folder>& folders, qint64 nowMs)
{
    const qint64 before = (nowMs > 0 ? nowMs : QDateTime::currentMSecsSinceEpoch()) - kMinAgeMs;
    QStringList removed;
    for (const Folder& folder : folders) {
        if (!IsRealFolder(folder.path))
            continue;
        const QDir dir(folder.path);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (!folder.leftovers.contains(name) && !IsTemporaryOf(name, folder.ownNames))
                continue;
            const QString path = dir.filePath(name);
            if (IsOldRegularFile(path, before) && QFile::remove(path))
                removed << path;
        }
    }
    return removed;
}

QList<Folder> ProgramFolders(const QString& program, const QString& programFolder)
{
    const QDir home(programFolder);
    QList<Folder> folders;
    const QStringList cockpitFiles{QStringLiteral("*.ini"), QStringLiteral("*.cfg"), QStringLiteral("*.txt")};
    // Each cockpit folder and the folders right below it (gauges, sticks).
    const auto cockpits = [&](const QStringList& names) {
        const QDir root(home.filePath(QStringLiteral("Cockpits")));
        if (!IsRealFolder(root.path()))
            return;
        for (const QString& cockpit : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString path = root.filePath(cockpit);
            if (!IsRealFolder(path))
                continue;
            folders.append({path, names, {}});
            for (const QString& sub : QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                folders.append({QDir(path).filePath(sub), names, {}});
        }
    };
    if (program == QLatin1String("vantrel")) {
        folders.append({home.path(), {QStringLiteral("*.ini")}, {}});
        folders.append({home.filePath(QStringLiteral("FMS")),
                        {QStringLiteral("EXEC"), QStringLiteral("PROF"), QStringLiteral("ACTIVE"), QStringLiteral("STEP"),
                         QStringLiteral("NDMODE"), QStringLiteral("ND_*"), QStringLiteral("*.cfg"),
                         QStringLiteral("*.ini")},
                        {}});
        folders.append({home.filePath(QStringLiteral("FMS/db")),
                        {QStringLiteral("temp.mdb"), QStringLiteral("dbase.ini")},
                        {QStringLiteral("zentavo.mdb.new")}});
        folders.append({home.filePath(QStringLiteral("FMS/db/Copyright")), {QStringLiteral("cycle_info.txt")}, {}});
        folders.append({home.filePath(QStringLiteral("txt")), {QStringLiteral("*.txt")}, {}});
        cockpits(cockpitFiles);
    } else if (program == QLatin1String("kordex")) {
        folders.append({home.path(), {QStringLiteral("*.ini")}, {}});
        cockpits(cockpitFiles);
    } else if (program == QLatin1String("mervale")) {
        folders.append({home.path(), {QStringLiteral("Control.cfg")}, {}});
        cockpits({QStringLiteral("*.ini")});
    }
    return folders;
}

}  // namespace StaleTemporaries
