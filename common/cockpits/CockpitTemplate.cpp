#include "common/cockpits/CockpitTemplate.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "common/paths/Names.h"
#include "common/paths/ProgramPaths.h"

namespace {

QString Child(const QString& folder, const QString& name)
{
    return ProgramPaths::ResolveCase(folder + QLatin1Char('/') + name);
}

// A plain file of the template (a link to one is not).
bool IsOwnFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

bool IsOwnFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

void CopyReplacing(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        QFile::remove(to);
    QFile::copy(from, to);
}

void CopyFolder(const QString& from, const QString& to, bool withSubfolders)
{
    if (!IsOwnFolder(from))
        return;
    // The iterator does not descend through links to folders; links found
    // are skipped here.
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    withSubfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        if (info.isDir()) {
            if (withSubfolders)
                QDir().mkpath(target);
        } else if (info.isFile()) {
            CopyReplacing(path, target);
        }
    }
}

}  // namespace

CockpitTemplate::Parts CockpitTemplate::ClientParts()
{
    return Parts{{{QStringLiteral("stick"), true}}, {QStringLiteral("Flaps.cfg")}, true};
}

CockpitTemplate::Parts CockpitTemplate::ServerParts()
{
    return Parts{{{QStringLiteral("sound"), false}, {QStringLiteral("stick"), false}},
                 {QStringLiteral("Flaps.cfg"), QStringLiteral("sound.cfg")},
                 false};
}

CockpitTemplate::CockpitTemplate(const QString& programFolder, Parts parts)
    : templates_(Child(programFolder, QStringLiteral("Templates"))),
      cockpits_(Child(programFolder, QStringLiteral("Cockpits"))),
      parts_(std::move(parts))
{
}

QStringList CockpitTemplate::Templates() const
{
    return QDir(templates_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

CockpitTemplate::Result CockpitTemplate::Create(const QString& templateName, const QString& name) const
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Result::NameTaken;
    if (!IsFolderName(trimmed))
        return Result::BadName;
    const QString target = Child(cockpits_, trimmed);
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return Result::NameTaken;
    const QString source = Child(templates_, templateName);
    if (!IsFolderName(templateName) || !QFileInfo(source).isDir())
        return Result::NoTemplate;

    for (const Folder& folder : parts_.folders) {
        if (!QDir().mkpath(target + QLatin1Char('/') + folder.name))
            return Result::Failed;
    }
    if (!QDir().mkpath(target))
        return Result::Failed;
    for (const Folder& folder : parts_.folders)
        CopyFolder(Child(source, folder.name), target + QLatin1Char('/') + folder.name, folder.withSubfolders);
    for (const QString& file : parts_.files) {
        const QString from = Child(source, file);
        if (IsOwnFile(from))
            CopyReplacing(from, target + QLatin1Char('/') + file);
    }
    if (parts_.panels) {
        const QDir dir(source);
        for (const QFileInfo& panel : dir.entryInfoList({QStringLiteral("panel*")}, QDir::Files, QDir::Name)) {
            if (panel.isSymLink())
                continue;
            CopyReplacing(panel.filePath(), target + QLatin1Char('/') + panel.fileName());
            const QString c = panel.completeBaseName().right(1);
            const QString frame = QStringLiteral("frame") + c + QStringLiteral(".bmp");
            if (IsOwnFile(Child(source, frame)))
                CopyReplacing(Child(source, frame), target + QLatin1Char('/') + frame);
            const QString gauges = QStringLiteral("gauges") + c;
            if (IsOwnFolder(Child(source, gauges))) {
                QDir().mkpath(target + QLatin1Char('/') + gauges);
                CopyFolder(Child(source, gauges), target + QLatin1Char('/') + gauges, true);
            }
        }
    }
    return Result::Created;
}
