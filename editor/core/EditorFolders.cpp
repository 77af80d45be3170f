#include "editor/core/EditorFolders.h"
#include <QDir>
#include <QFile>
#include "common/ini/clsIniRw.h"
#include "common/paths/ProgramPaths.h"

EditorFolders::EditorFolders(QString programFolder) : home_(std::move(programFolder)) {}

namespace {

QString Resolve(const QString& path) { return ProgramPaths::ResolveCase(path); }

}  // namespace

QStringList EditorFolders::Cockpits() const
{
    return QDir(Resolve(home_ + QStringLiteral("/Cockpits")))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QStringList EditorFolders::PanelEntries(const QString& cockpit) const
{
    const QDir dir(Resolve(home_ + QStringLiteral("/Cockpits/") + cockpit));
    QStringList entries;
    const clsIniRw ini;
    for (const QString& file :
         dir.entryList({QStringLiteral("panel*.*")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        QString name = ini.ReadKey(QStringLiteral("General"), QStringLiteral("Name"), dir.filePath(file)).ToText();
        if (name.isEmpty())
            name = QStringLiteral("No name");
        entries << file.left(file.size() - 4) + QStringLiteral(" - ") + name;
    }
    return entries;
}

QStringList EditorFolders::Gauges(const QString& cockpit, const QString& gaugeFolder) const
{
    const QDir dir(Resolve(home_ + QStringLiteral("/Cockpits/") + cockpit + QLatin1Char('/') + gaugeFolder));
    if (cockpit.isEmpty() || !dir.exists())
        return {};
    QStringList names;
    for (const QString& file : dir.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        names << file.left(file.size() - 4);
    return names;
}

QString EditorFolders::GaugeFolderOf(const QString& panelDir)
{
    return QStringLiteral("gauges") + (panelDir.isEmpty() ? QString() : panelDir.right(1));
}

QString EditorFolders::GaugeFile(const QString& cockpit, const QString& gaugeFolder, const QString& gauge) const
{
    return Resolve(home_ + QStringLiteral("/Cockpits/") + cockpit + QLatin1Char('/') + gaugeFolder + QLatin1Char('/') +
                   gauge + QStringLiteral(".ini"));
}

QString EditorFolders::ImageFolder(const QString& family) const
{
    return Resolve(home_ + QStringLiteral("/GBmp/") + family);
}

bool EditorFolders::MakeImageFolder(const QString& family, QString* fault) const
{
    const QString folder = ImageFolder(family);
    if (!QDir().mkpath(folder)) {
        *fault = QStringLiteral("cannot make ") + folder;
        return false;
    }
    for (const QString& name : {QStringLiteral("tic.png"), QStringLiteral("ann.png")}) {
        const QString from = Resolve(home_ + QStringLiteral("/GBmp/Generic/") + name);
        const QString to = folder + QLatin1Char('/') + name;
        QFile::remove(to);
        if (!QFile::copy(from, to)) {
            *fault = QStringLiteral("cannot copy ") + from;
            return false;
        }
    }
    return true;
}
