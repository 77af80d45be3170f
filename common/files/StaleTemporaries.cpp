#include "common/files/StaleTemporaries.h"
#include <sys/stat.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include "common/files/MarkedSaveFile.h"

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
    static const QRegularExpression suffix(QStringLiteral("^(.+)") +
                                           QRegularExpression::escape(QLatin1String(MarkedSaveFile::kMark)) +
                                           QStringLiteral("[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch m = suffix.match(fileName);
    if (!m.hasMatch())
        return false;
    const QString name = m.captured(1);
    for (const QString& own : ownNames) {
        const QRegularExpression pattern(
            QRegularExpression::wildcardToRegularExpression(own, QRegularExpression::UnanchoredWildcardConversion));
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

QList<Folder> CockpitFolders(const QString& programFolder, const QStringList& ownNames)
{
    QList<Folder> folders;
    const QDir root(QDir(programFolder).filePath(QStringLiteral("Cockpits")));
    if (!IsRealFolder(root.path()))
        return folders;
    for (const QString& cockpit : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = root.filePath(cockpit);
        if (!IsRealFolder(path))
            continue;
        folders.append({path, ownNames, {}});
        for (const QString& sub : QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            folders.append({QDir(path).filePath(sub), ownNames, {}});
    }
    return folders;
}

}  // namespace StaleTemporaries
