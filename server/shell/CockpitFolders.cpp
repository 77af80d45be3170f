#include "server/shell/CockpitFolders.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include "common/paths/Names.h"
#include "common/paths/ProgramPaths.h"

namespace {

bool CopyReplacing(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to) && !QFile::remove(to))
        return false;
    return QFile::copy(from, to);
}

bool CopyTree(const QString& from, const QString& to)
{
    bool ok = QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isSymLink())
            continue;
        const QString target = to + "/" + QDir(from).relativeFilePath(path);
        ok = (it.fileInfo().isDir() ? QDir().mkpath(target) : CopyReplacing(path, target)) && ok;
    }
    return ok;
}

QString Child(const QString& folder, const QString& name) { return ProgramPaths::ResolveCase(folder + "/" + name); }

}  // namespace

namespace CockpitFolders {

ImportResult ImportCockpits(const QString& programFolder, const QString& oldFolder)
{
    const QString present = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    const QString old = QDir::cleanPath(QFileInfo(oldFolder).absoluteFilePath());
    if (old.compare(present, Qt::CaseInsensitive) == 0 ||
        QFileInfo(old).canonicalFilePath() == QFileInfo(present).canonicalFilePath())
        return ImportResult::PresentFolder;
    const QString oldCockpits = Child(old, QStringLiteral("cockpits"));
    if (!QFileInfo(oldCockpits).isDir())
        return ImportResult::NotAnInstallation;
    return CopyTree(oldCockpits, Child(present, QStringLiteral("Cockpits"))) ? ImportResult::Imported
                                                                             : ImportResult::Failed;
}

SaveResult SaveAsTemplate(const QString& programFolder, const QString& cockpit, const QString& name)
{
    const QString trimmed = name.trimmed();
    const QString templates = Child(programFolder, QStringLiteral("Templates"));
    if (trimmed.isEmpty() || QFileInfo::exists(Child(templates, trimmed)))
        return SaveResult::NameTaken;
    if (!IsFolderName(trimmed))
        return SaveResult::BadName;
    const QString source = Child(Child(programFolder, QStringLiteral("Cockpits")), cockpit);
    if (!IsFolderName(cockpit) || !QFileInfo(source).isDir())
        return SaveResult::NoCockpit;
    return CopyTree(source, templates + "/" + trimmed) ? SaveResult::Saved : SaveResult::Failed;
}

}  // namespace CockpitFolders
