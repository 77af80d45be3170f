#include "server/shell/CockpitFolders.h"
#include "common/paths/Names.h"
#include "common/paths/ProgramPaths.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

bool CopyReplacing(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to) && !QFile::remove(to))
        return false;
    return QFile::copy(from, to);
}

// Files of one folder (not its subfolders).
bool CopyFiles(const QString& from, const QString& to)
{
    bool ok = true;
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files | QDir::Hidden))
        ok = CopyReplacing(f.filePath(), to + "/" + f.fileName()) && ok;
    return ok;
}

bool CopyTree(const QString& from, const QString& to)
{
    bool ok = QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isSymLink())
            continue;
        const QString target = to + "/" + QDir(from).relativeFilePath(path);
        ok = (it.fileInfo().isDir() ? QDir().mkpath(target) : CopyReplacing(path, target)) && ok;
    }
    return ok;
}

QString Child(const QString& folder, const QString& name)
{
    return ProgramPaths::ResolveCase(folder + "/" + name);
}

}  // namespace

namespace CockpitFolders {

NewResult NewFromTemplate(const QString& programFolder, const QString& templateName, const QString& name)
{
    const QString trimmed = name.trimmed();
    const QString cockpits = Child(programFolder, QStringLiteral("Cockpits"));
    if (trimmed.isEmpty() || QFileInfo::exists(Child(cockpits, trimmed)))
        return NewResult::NameTaken;
    if (!IsFolderName(trimmed))
        return NewResult::BadName;
    const QString source = Child(Child(programFolder, QStringLiteral("Templates")), templateName);
    if (!IsFolderName(templateName) || !QFileInfo(source).isDir())
        return NewResult::NoTemplate;
    const QString target = cockpits + "/" + trimmed;
    if (!QDir().mkpath(target + "/sound") || !QDir().mkpath(target + "/stick"))
        return NewResult::Failed;
    // What the template lacks the new cockpit lacks too.
    for (const QString& file : {QStringLiteral("Flaps.cfg"), QStringLiteral("sound.cfg")}) {
        const QString from = Child(source, file);
        if (QFileInfo(from).isFile())
            CopyReplacing(from, target + "/" + file);
    }
    CopyFiles(Child(source, QStringLiteral("sound")), target + "/sound");
    CopyFiles(Child(source, QStringLiteral("stick")), target + "/stick");
    return NewResult::Created;
}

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
