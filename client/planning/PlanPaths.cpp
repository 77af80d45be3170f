#include "client/planning/PlanPaths.h"
#include <QDir>

namespace PlanPaths {

bool IsPlainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.size() > 100)
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    }
    return true;
}

static QString ChildFolder(const QString& parent, const QString& wanted)
{
    const QStringList entries = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return wanted;
}

QString AircraftFolder(const QString& share, const QString& name)
{
    if (!IsPlainName(name))
        return {};
    return share + ChildFolder(share, QStringLiteral("acft")) + QLatin1Char('/') + name + QLatin1Char('/');
}

QString AircraftFile(const QString& share, const QString& name, const QString& extension)
{
    const QString folder = AircraftFolder(share, name);
    return folder.isEmpty() ? QString() : folder + name + QLatin1Char('.') + extension;
}

QString TripFile(const QString& share, const QString& name)
{
    if (!IsPlainName(name))
        return {};
    return share + QStringLiteral("plan/") + name + QStringLiteral(".trp");
}

}  // namespace PlanPaths
