#include "common/paths/ProgramPaths.h"
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include "platform/shares/Shares.h"

namespace {
QString& Home()
{
    static QString home = QDir::currentPath();
    return home;
}
}  // namespace

namespace ProgramPaths {

void SetProgramFolder(const QString& folder) { Home() = QDir::cleanPath(QDir(folder).absolutePath()); }

QString ProgramFolder() { return Home(); }

QString InProgramFolder(const QString& relative) { return ToLocalPath(Home() + "/" + relative); }

QString ResolveCase(const QString& localPath)
{
    if (localPath.isEmpty() || QFileInfo::exists(localPath))
        return localPath;
    const bool absolute = localPath.startsWith('/');
    const bool trailing = localPath.endsWith('/');
    const QStringList parts = localPath.split('/', Qt::SkipEmptyParts);
    QString built = absolute ? QStringLiteral("/") : QString();
    bool matching = true;  // stop looking once a level is missing
    for (const QString& part : parts) {
        QString name = part;
        const QString dir = built.isEmpty() ? QStringLiteral(".") : built;
        if (matching && part != "." && part != "..") {
            if (!QFileInfo::exists(dir + "/" + part)) {
                matching = false;
                const QStringList entries =
                    QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
                for (const QString& e : entries) {
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        name = e;
                        matching = true;
                        break;
                    }
                }
            }
        }
        if (!built.isEmpty() && !built.endsWith('/'))
            built += '/';
        built += name;
    }
    if (trailing && !built.endsWith('/'))
        built += '/';
    return built;
}

QString ToLocalPath(const QString& storedPath)
{
    if (Shares::IsUnc(storedPath))
        return Shares::MapUnc(storedPath);
    QString p = storedPath;
    p.replace('\\', '/');
    return ResolveCase(p);
}

void ApplyArguments(const QStringList& arguments, const QString& defaultHome, const QString& defaultShareRoot)
{
    const qsizetype h = arguments.indexOf(QStringLiteral("--home"));
    if (h >= 0 && h + 1 < arguments.size())
        SetProgramFolder(arguments.at(h + 1));
    else if (!defaultHome.isEmpty())
        SetProgramFolder(defaultHome);
    const qsizetype s = arguments.indexOf(QStringLiteral("--share-root"));
    if (s >= 0 && s + 1 < arguments.size())
        Shares::SetShareRoot(arguments.at(s + 1));
    else if (!defaultShareRoot.isEmpty())
        Shares::SetShareRoot(defaultShareRoot);
    else
        Shares::SetShareRoot(Home() + "/net");
}

}  // namespace ProgramPaths
