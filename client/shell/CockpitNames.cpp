#include "client/shell/CockpitNames.h"
#include <QDir>
#include "common/paths/Names.h"

QString ExistingCockpitFolder(const QString& cockpitsFolder, const QString& name)
{
    if (!IsFolderName(name))
        return {};
    const QStringList folders = QDir(cockpitsFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& f : folders)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}
