#include "common/cockpits/GaugeTypeRepository.h"

#include "common/cockpits/FileTree.h"
#include "common/paths/Names.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool IsPlainFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}
}  // namespace

GaugeTypeRepository::GaugeTypeRepository(const QString& programFolder) : program_(programFolder) {}

QStringList GaugeTypeRepository::DefinitionFiles(const Gauge& gauge)
{
    QStringList files;
    switch (gauge.kind) {
        case Kind::Engine:
            for (int i = 1; i <= 4; ++i)
                files << gauge.name + QString::number(i) + QStringLiteral(".ini");
            break;
        case Kind::Fuel:
            files << gauge.name + QStringLiteral("1.ini") << gauge.name + QStringLiteral("2.ini");
            if (gauge.name == QLatin1String("SFuel"))
                files << QStringLiteral("SFuel3.ini");
            break;
        case Kind::Nd:
            for (int i = 1; i <= 7; ++i)
                files << QStringLiteral("ND%1.ini").arg(i);
            break;
        case Kind::Single:
            files << gauge.name + QStringLiteral(".ini");
            break;
    }
    return files;
}

QString GaugeTypeRepository::ListingFile(const Gauge& gauge)
{
    switch (gauge.kind) {
        case Kind::Engine:
        case Kind::Fuel:
            return gauge.name + QStringLiteral("1.ini");
        case Kind::Nd:
            return QStringLiteral("ND") + gauge.modeId + QStringLiteral(".ini");
        case Kind::Single:
            break;
    }
    return gauge.name + QStringLiteral(".ini");
}

QString GaugeTypeRepository::OverwriteQuestion(const Gauge& gauge)
{
    return gauge.kind == Kind::Single ? QStringLiteral("gauge .ini file exists, overwrite?")
                                      : QStringLiteral("gauge .ini files exist, overwrite?");
}

QString GaugeTypeRepository::TextureFolder(const Gauge& gauge)
{
    const QString name =
        gauge.kind != Kind::Engine && gauge.name == QLatin1String("Clock1") ? QStringLiteral("Clock") : gauge.name;
    return name + QStringLiteral("_1_1");
}

QString GaugeTypeRepository::RepositoryFolder() const
{
    return FileTree::Child(program_, QStringLiteral("Repository"));
}

QString GaugeTypeRepository::TexturesFolder() const { return FileTree::Child(program_, QStringLiteral("GBmp")); }

QStringList GaugeTypeRepository::TypesFor(const Gauge& gauge) const
{
    QStringList types;
    const QString listing = ListingFile(gauge);
    const QFileInfoList entries = QDir(RepositoryFolder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !IsFolderName(entry.fileName()))
            continue;
        if (IsPlainFile(FileTree::Child(entry.filePath(), listing)))
            types << entry.fileName();
    }
    types.sort(Qt::CaseInsensitive);
    return types;
}

GaugeTypeRepository::ApplyResult GaugeTypeRepository::Apply(const Gauge& gauge, const QString& type,
                                                            const QString& gaugesFolder) const
{
    if (!IsFolderName(type) || !TypesFor(gauge).contains(type))
        return ApplyResult::NotListed;
    const QString source = FileTree::Child(RepositoryFolder(), type);
    bool ok = true;
    for (const QString& file : DefinitionFiles(gauge)) {
        const QString from = FileTree::Child(source, file);
        if (IsPlainFile(from))
            ok = FileTree::CopyFile(from, FileTree::Child(gaugesFolder, file), program_, true) && ok;
    }
    return ok ? ApplyResult::Applied : ApplyResult::Failed;
}

GaugeTypeRepository::SaveResult GaugeTypeRepository::SaveAsType(
    const Gauge& gauge, const QString& type, const QString& oldFamily, const QString& gaugesFolder,
    const std::function<bool(const QString&)>& confirmOverwrite, const std::function<bool()>& saveGauge,
    QStringList* problems) const
{
    if (!IsFolderName(type))
        return SaveResult::BadName;
    const QString target = FileTree::Child(RepositoryFolder(), type);
    bool held = false;
    for (const QString& file : DefinitionFiles(gauge))
        held = held || QFileInfo::exists(FileTree::Child(target, file));
    // Asked before anything changes: a No leaves the gauge, the cockpit and
    // the repository as they were.
    if (held && !confirmOverwrite(OverwriteQuestion(gauge)))
        return SaveResult::Declined;
    // A gauge that could not be saved would put the cockpit's older files
    // into the type.
    if (!saveGauge())
        return SaveResult::SaveFailed;

    const QString textures = FileTree::Child(TexturesFolder(), type);
    if (!FileTree::Inside(program_, target) || !QDir().mkpath(target) || !FileTree::Inside(program_, textures) ||
        !QDir().mkpath(textures))
        return SaveResult::Failed;
    bool ok = true;
    const auto note = [&](const QString& what) {
        ok = false;
        if (problems)
            *problems << what;
    };
    for (const QString& file : DefinitionFiles(gauge)) {
        const QString from = FileTree::Child(gaugesFolder, file);
        if (!IsPlainFile(from))
            continue;  // a cockpit built for fewer engines holds fewer files
        if (!FileTree::CopyFile(from, FileTree::Child(target, file), program_, true))
            note(file);
    }
    if (!IsFolderName(oldFamily) || oldFamily == FileTree::FindEntry(TexturesFolder(), type))
        return ok ? SaveResult::Saved : SaveResult::Failed;
    const QString oldTextures = FileTree::Child(TexturesFolder(), oldFamily);
    const QString folder = TextureFolder(gauge);
    const QString from = FileTree::Child(oldTextures, folder);
    QString failed;
    if (QFileInfo(from).isDir() &&
        !FileTree::CopyFolder(from, FileTree::Child(textures, folder), program_, true, &failed))
        note(failed);
    for (const QString& file : {QStringLiteral("ann.png"), QStringLiteral("tic.png")}) {
        const QString picture = FileTree::Child(oldTextures, file);
        if (IsPlainFile(picture) && !FileTree::CopyFile(picture, FileTree::Child(textures, file), program_, true))
            note(file);
    }
    return ok ? SaveResult::Saved : SaveResult::Failed;
}
