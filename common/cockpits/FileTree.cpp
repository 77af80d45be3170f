#include "common/cockpits/FileTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace FileTree {

namespace {

// The path with its existing part resolved through links; the part that does
// not exist yet is appended as written.
QString Resolved(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return {};
        rest = existing.mid(slash) + rest;
        existing = existing.left(slash);
        if (existing.isEmpty())
            existing = QStringLiteral("/");
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    return QDir::cleanPath(canonical + rest);
}

bool IsLink(const QString& path) { return QFileInfo(path).isSymLink(); }

}  // namespace

bool Inside(const QString& root, const QString& path)
{
    const QString r = Resolved(root);
    const QString p = Resolved(path);
    if (r.isEmpty() || p.isEmpty())
        return false;
    return p == r || p.startsWith(r.endsWith(QLatin1Char('/')) ? r : r + QLatin1Char('/'));
}

bool CopyFile(const QString& from, const QString& to, const QString& root, bool replace)
{
    const QFileInfo source(from);
    if (!source.isFile() || source.isSymLink() || !Inside(root, to))
        return false;
    const QFileInfo target(to);
    if (target.exists() || target.isSymLink()) {
        if (!replace)
            return true;
        if (target.isDir() && !target.isSymLink())
            return false;
        if (!QFile::remove(to))
            return false;
    }
    return QFile::copy(from, to);
}

bool CopyFolder(const QString& from, const QString& to, const QString& root, bool replace, QString* error)
{
    const QFileInfo source(from);
    if (!source.isDir() || source.isSymLink() || !Inside(root, to) || IsLink(to)) {
        if (error)
            *error = from;
        return false;
    }
    if (!QDir().mkpath(to)) {
        if (error)
            *error = to;
        return false;
    }
    bool ok = true;
    // The iterator enters no linked folder; links it meets are left out.
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir base(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        const QString target = to + QLatin1Char('/') + base.relativeFilePath(path);
        const bool done = info.isDir() ? (!IsLink(target) && QDir().mkpath(target))
                                       : (info.isFile() && CopyFile(path, target, root, replace));
        if (!done) {
            if (ok && error)
                *error = path;
            ok = false;
        }
    }
    return ok;
}

bool RemoveFolder(const QString& folder, const QString& root)
{
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (!Inside(root, folder) || Resolved(folder) == Resolved(root))
        return false;
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(folder);
    bool ok = true;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            ok = RemoveFolder(entry.filePath(), root) && ok;
        else
            ok = QFile::remove(entry.filePath()) && ok;
    }
    return QDir().rmdir(folder) && ok;
}

QString FindEntry(const QString& folder, const QString& name)
{
    if (name.isEmpty())
        return {};
    // The name as it is spelled is the usual case: one look-up instead of
    // reading the whole folder. Only a plain name of an entry right in the
    // folder qualifies.
    if (!name.contains(QLatin1Char('/')) && name != QLatin1String(".") && name != QLatin1String("..")) {
        const QFileInfo exact(folder + QLatin1Char('/') + name);
        if (exact.exists() || exact.isSymLink())
            return name;
    }
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    if (entries.contains(name))
        return name;
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

QString Child(const QString& folder, const QString& name)
{
    const QString found = FindEntry(folder, name);
    return folder + QLatin1Char('/') + (found.isEmpty() ? name : found);
}

}  // namespace FileTree
