#include "platform/shares/Shares.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>

namespace {
// Read by the share jobs' threads while the window thread may set it.
std::mutex& RootMutex()
{
    static std::mutex m;
    return m;
}
QString& RootSlot()
{
    static QString root;
    return root;
}
QString Root()
{
    std::lock_guard<std::mutex> lock(RootMutex());
    return RootSlot();
}

// The entry of `dir` whose name equals `name` without regard to case; the
// name itself when there is none (so a path to be created keeps its spelling).
QString FindEntry(const QString& dir, const QString& name)
{
    if (QFileInfo::exists(dir + "/" + name))
        return name;
    const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return name;
}

bool SafePart(const QString& part) { return !part.isEmpty() && part != "." && part != ".."; }
}  // namespace

namespace Shares {

void SetShareRoot(const QString& folder)
{
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    std::lock_guard<std::mutex> lock(RootMutex());
    RootSlot() = root;
}

QString ShareRoot() { return Root(); }

bool IsUnc(const QString& path)
{
    return path.size() > 2 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/');
}

QString MapUnc(const QString& uncPath)
{
    const QString root = Root();
    if (!IsUnc(uncPath) || root.isEmpty())
        return {};
    QString rest = uncPath.mid(2);
    rest.replace('\\', '/');
    const QStringList parts = rest.split('/', Qt::KeepEmptyParts);
    if (parts.size() < 2 || !SafePart(parts[0]) || !SafePart(parts[1]))
        return {};
    QString mapped = root;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& p = parts[i];
        if (p.isEmpty() || p == ".")
            continue;
        if (p == "..")
            return {};
        mapped += "/" + FindEntry(mapped, p);
    }
    if (rest.endsWith('/'))
        mapped += "/";
    return mapped;
}

QString MissingReason(const QString& uncPath)
{
    const QString mapped = MapUnc(uncPath);
    if (mapped.isEmpty() || QFileInfo::exists(mapped))
        return {};
    QString rest = uncPath.mid(2);
    rest.replace('\\', '/');
    const QStringList parts = rest.split('/', Qt::SkipEmptyParts);
    const QString share = "\\\\" + parts.value(0) + "\\" + parts.value(1);
    const QString shareFolder = Root() + "/" + FindEntry(Root(), parts.value(0));
    const QString shareAt = shareFolder + "/" + FindEntry(shareFolder, parts.value(1));
    if (!QFileInfo(shareAt).isDir())
        return "the share " + share + " is not in the share root " + Root() + " (nothing mounted or published at " +
               shareAt + ")";
    return mapped + " does not exist";
}

bool Publish(const QString& host, const QString& share, const QString& folder, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QString root = Root();
    if (root.isEmpty())
        return fail(QStringLiteral("no share root is set"));
    // The share may name a folder inside it ("Kordex/Data"): each part is one name.
    const QStringList parts = share.split('/');
    if (!SafePart(host) || host.contains('/') || host.contains('\\') || share.contains('\\'))
        return fail(QStringLiteral("invalid share name"));
    for (const QString& p : parts)
        if (!SafePart(p))
            return fail(QStringLiteral("invalid share name"));
    QString dir = root + "/" + FindEntry(root, host);
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        dir += "/" + FindEntry(dir, parts[i]);
    if (!QDir().mkpath(dir))
        return fail(QStringLiteral("cannot create ") + dir);
    const QString link = dir + "/" + FindEntry(dir, parts.last());
    const QFileInfo info(link);
    if (info.isSymLink()) {
        if (!QFile::remove(link))
            return fail(QStringLiteral("cannot replace ") + link);
    } else if (info.exists()) {
        return fail(link + QStringLiteral(" exists and is not a share link"));
    }
    if (!QFile::link(QDir(folder).absolutePath(), link))
        return fail(QStringLiteral("cannot link ") + link);
    return true;
}

}  // namespace Shares
