#include "common/cockpits/CockpitFolders.h"

#include "common/cockpits/FileTree.h"
#include "common/ini/clsIniRw.h"
#include "common/paths/Names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

bool IsPlainFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

bool IsPlainFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

void Fail(QString* error, const QString& text)
{
    if (error && error->isEmpty())
        *error = text;
}

QString PanelFile(int k) { return QStringLiteral("panel%1.ini").arg(k); }

}  // namespace

CockpitFolders::CockpitFolders(const QString& programFolder) : program_(programFolder) {}

QString CockpitFolders::CockpitsFolder() const { return FileTree::Child(program_, QStringLiteral("Cockpits")); }

QString CockpitFolders::TemplatesFolder() const { return FileTree::Child(program_, QStringLiteral("templates")); }

QString CockpitFolders::CockpitFolder(const QString& cockpit) const
{
    return FileTree::Child(CockpitsFolder(), cockpit);
}

QString CockpitFolders::PanelNumber(int k) { return QString::number(k).right(1); }

QString CockpitFolders::PanelName(const QString& panelFile)
{
    return clsIniRw().ReadKey(QStringLiteral("General"), QStringLiteral("Name"), panelFile).ToText();
}

std::vector<CockpitFolders::TemplatePanel> CockpitFolders::TemplatePanels() const
{
    std::vector<TemplatePanel> panels;
    QStringList seen;
    QFileInfoList templates = QDir(TemplatesFolder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(templates.begin(), templates.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.fileName().compare(b.fileName(), Qt::CaseInsensitive) < 0;
    });
    for (const QFileInfo& folder : templates) {
        if (folder.isSymLink())
            continue;
        for (int k = 1;; ++k) {
            const QString file = FileTree::Child(folder.filePath(), PanelFile(k));
            if (!IsPlainFile(file))
                break;
            const QString name = PanelName(file);
            if (seen.contains(name.trimmed()))
                continue;
            seen << name.trimmed();
            panels.push_back({name, file, folder.filePath()});
        }
    }
    return panels;
}

QStringList CockpitFolders::CockpitPanels(const QString& cockpit) const
{
    QStringList names;
    if (!IsFolderName(cockpit))
        return names;
    const QString folder = CockpitFolder(cockpit);
    for (int k = 1; k <= kSlots; ++k) {
        const QString file = FileTree::Child(folder, PanelFile(k));
        if (!IsPlainFile(file))
            break;
        names << PanelName(file);
    }
    return names;
}

QString CockpitFolders::PreviewPicture(const QString& panelName) const
{
    const QString examples = FileTree::Child(program_, QStringLiteral("examples"));
    // A display name comes from a file: only a plain name may become a path.
    if (IsFolderName(panelName)) {
        const QString picture = FileTree::Child(examples, panelName + QStringLiteral(".jpg"));
        if (IsPlainFile(picture))
            return picture;
    }
    return FileTree::Child(examples, QStringLiteral("Notfound.jpg"));
}

CockpitFolders::NameCheck CockpitFolders::CheckCockpitName(const QString& name) const
{
    if (!IsFolderName(name))
        return NameCheck::Bad;
    if (FileTree::FindEntry(CockpitsFolder(), name).isEmpty())
        return NameCheck::Free;
    return name.toUpper() == QLatin1String("DEFAULT") ? NameCheck::Default : NameCheck::Taken;
}

bool CockpitFolders::ApplySlot(const QString& target, int k, const Slot& slot, bool copyIt,
                               const std::function<bool(const QString&)>& confirmFrameDelete, QString* error) const
{
    const QString c = PanelNumber(k);
    const QString gauges = FileTree::Child(target, QStringLiteral("gauges") + c);
    if (slot.ticked) {
        if (!copyIt)
            return true;
        const QFileInfo panel(slot.panelFile);
        if (!IsPlainFile(slot.panelFile) || !FileTree::Inside(TemplatesFolder(), slot.panelFile)) {
            Fail(error, slot.panelFile + QStringLiteral(" not found"));
            return false;
        }
        const QString t = panel.completeBaseName().right(1);
        const QString source = FileTree::Child(panel.path(), QStringLiteral("gauges") + t);
        QString failed;
        if (!IsPlainFolder(source)) {
            Fail(error, source + QStringLiteral(" not found"));
            return false;
        }
        if (!FileTree::CopyFolder(source, gauges, program_, true, &failed)) {
            Fail(error, failed);
            return false;
        }
        if (!FileTree::CopyFile(slot.panelFile, FileTree::Child(target, PanelFile(k)), program_, true)) {
            Fail(error, slot.panelFile);
            return false;
        }
        return true;
    }
    const QString panelFile = FileTree::Child(target, PanelFile(k));
    bool ok = true;
    if (QFileInfo::exists(panelFile)) {
        ok = QFile::remove(panelFile);
        ok = FileTree::RemoveFolder(gauges, program_) && ok;
        if (!ok)
            Fail(error, panelFile);
    }
    const QString pattern = QStringLiteral("frame") + c + QStringLiteral(".*");
    const QFileInfoList frames = QDir(target).entryInfoList({pattern}, QDir::Files | QDir::System | QDir::Hidden);
    if (!frames.isEmpty() && confirmFrameDelete(target + QLatin1Char('/') + pattern)) {
        for (const QFileInfo& frame : frames)
            ok = QFile::remove(frame.filePath()) && ok;
    }
    return ok;
}

CockpitFolders::Result CockpitFolders::BuildCockpit(const QString& name, const QString& sourceCockpit,
                                                    const std::array<Slot, kSlots>& choice, int frameCount,
                                                    const std::function<bool(const QString&)>& confirmFrameDelete,
                                                    QString* error) const
{
    const NameCheck check = CheckCockpitName(name);
    if (check == NameCheck::Bad)
        return Result::BadName;
    if (check != NameCheck::Free) {
        const QString target = CockpitFolder(name);
        if (!IsPlainFolder(target) || !FileTree::Inside(program_, target))
            return Result::Failed;
        bool ok = true;
        for (int k = 1; k <= kSlots; ++k)
            ok = ApplySlot(target, k, choice[static_cast<size_t>(k - 1)], choice[static_cast<size_t>(k - 1)].changed,
                           confirmFrameDelete, error) &&
                 ok;
        return ok ? Result::Done : Result::Failed;
    }

    // A new cockpit is made beside the cockpits and renamed in once whole.
    const QString cockpits = CockpitsFolder();
    if (!QDir().mkpath(cockpits) || !FileTree::Inside(program_, cockpits))
        return Result::Failed;
    QTemporaryDir aside(cockpits + QStringLiteral("/.new-cockpit-XXXXXX"));
    if (!aside.isValid()) {
        Fail(error, cockpits);
        return Result::Failed;
    }
    const QString work = aside.path();
    bool ok = true;
    const QString stick =
        FileTree::Child(FileTree::Child(TemplatesFolder(), QStringLiteral("1-eng-prop")), QStringLiteral("stick"));
    QString failed;
    if (IsPlainFolder(stick) &&
        !FileTree::CopyFolder(stick, work + QStringLiteral("/stick"), program_, true, &failed)) {
        Fail(error, failed);
        ok = false;
    }
    if (IsFolderName(sourceCockpit)) {
        const QString source = CockpitFolder(sourceCockpit);
        const QString flaps = FileTree::FindEntry(source, QStringLiteral("flaps.cfg"));
        if (!flaps.isEmpty() && IsPlainFile(source + QLatin1Char('/') + flaps))
            ok = FileTree::CopyFile(source + QLatin1Char('/') + flaps, work + QLatin1Char('/') + flaps, program_,
                                    true) &&
                 ok;
        for (int i = 1; i <= frameCount && i <= kSlots; ++i) {
            const QString frame =
                FileTree::FindEntry(source, QStringLiteral("frame") + PanelNumber(i) + QStringLiteral(".bmp"));
            if (!frame.isEmpty() && IsPlainFile(source + QLatin1Char('/') + frame))
                ok = FileTree::CopyFile(source + QLatin1Char('/') + frame, work + QLatin1Char('/') + frame, program_,
                                        true) &&
                     ok;
        }
    }
    for (int k = 1; k <= kSlots; ++k)
        if (choice[static_cast<size_t>(k - 1)].ticked)
            ok = ApplySlot(work, k, choice[static_cast<size_t>(k - 1)], true, confirmFrameDelete, error) && ok;
    if (!ok)
        return Result::Failed;
    if (!QDir().rename(work, cockpits + QLatin1Char('/') + name)) {
        Fail(error, cockpits + QLatin1Char('/') + name);
        return Result::Failed;
    }
    return Result::Done;
}

CockpitFolders::GaugeCopy CockpitFolders::PlanGaugeCopy(const TemplatePanel& panel, const QString& cockpit,
                                                        const QString& gaugesFolder, const QString& control,
                                                        const QString& extension) const
{
    GaugeCopy copy;
    const QString t = QFileInfo(panel.file).completeBaseName().right(1);
    copy.sourceFolder = FileTree::Child(panel.folder, QStringLiteral("gauges") + t);
    if (IsFolderName(cockpit) && IsFolderName(gaugesFolder))
        copy.targetFolder = FileTree::Child(CockpitFolder(cockpit), gaugesFolder);
    if (!IsFolderName(control))
        return copy;
    for (int k = 1; k <= 9; ++k) {
        const QString found = FileTree::FindEntry(copy.sourceFolder, control + QString::number(k) + extension);
        if (!found.isEmpty())
            copy.files << found;
    }
    if (copy.files.isEmpty()) {
        const QString single = FileTree::FindEntry(copy.sourceFolder, control + extension);
        if (!single.isEmpty())
            copy.files << single;
    }
    return copy;
}

CockpitFolders::Result CockpitFolders::CopyGauge(const GaugeCopy& copy, QString* error) const
{
    if (copy.files.isEmpty() || copy.targetFolder.isEmpty()) {
        Fail(error, copy.sourceFolder);
        return Result::Missing;
    }
    if (!IsPlainFolder(copy.targetFolder)) {
        Fail(error, copy.targetFolder);
        return Result::Missing;
    }
    bool ok = true;
    for (const QString& file : copy.files) {
        if (!FileTree::CopyFile(copy.sourceFolder + QLatin1Char('/') + file, FileTree::Child(copy.targetFolder, file),
                                program_, true)) {
            Fail(error, copy.sourceFolder + QLatin1Char('/') + file);
            ok = false;
        }
    }
    return ok ? Result::Done : Result::Failed;
}

CockpitFolders::Result CockpitFolders::SaveTemplate(const QString& cockpit, const QString& name, QString* error) const
{
    if (!IsFolderName(name))
        return Result::BadName;
    const QString templates = TemplatesFolder();
    if (!FileTree::FindEntry(templates, name).isEmpty())
        return Result::Exists;
    const QString source = CockpitFolder(cockpit);
    if (!IsFolderName(cockpit) || !IsPlainFolder(source)) {
        Fail(error, source);
        return Result::Missing;
    }
    if (!QDir().mkpath(templates) || !FileTree::Inside(program_, templates))
        return Result::Failed;
    QTemporaryDir aside(templates + QStringLiteral("/.new-template-XXXXXX"));
    QString failed;
    if (!aside.isValid() || !FileTree::CopyFolder(source, aside.path(), program_, false, &failed)) {
        Fail(error, failed.isEmpty() ? templates : failed);
        return Result::Failed;
    }
    if (!QDir().rename(aside.path(), templates + QLatin1Char('/') + name)) {
        Fail(error, templates + QLatin1Char('/') + name);
        return Result::Failed;
    }
    return Result::Done;
}
