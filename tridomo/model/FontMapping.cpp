#include "tridomo/model/FontMapping.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QStringList>

namespace {

const QStringList kSans = {"Liberation Sans", "Arimo", "Nimbus Sans", "Nimbus Sans L", "DejaVu Sans", "Noto Sans"};
const QStringList kWideSans = {"DejaVu Sans", "Noto Sans", "Liberation Sans", "Nimbus Sans"};
const QStringList kNarrowSans = {"Liberation Sans Narrow", "Nimbus Sans Narrow", "DejaVu Sans Condensed"};
const QStringList kSerif = {"Liberation Serif",   "Tinos",        "Nimbus Roman",
                            "Nimbus Roman No9 L", "DejaVu Serif", "Noto Serif"};
const QStringList kMono = {"Liberation Mono",  "Cousine",        "Nimbus Mono PS", "Nimbus Mono L",
                           "DejaVu Sans Mono", "Noto Sans Mono", "Noto Mono"};
const QStringList kScreenMono = {"DejaVu Sans Mono", "Noto Sans Mono", "Liberation Mono", "Nimbus Mono PS"};

// Candidates per Windows family, best first (lower-case keys).
const QHash<QString, QStringList>& Candidates()
{
    static const QHash<QString, QStringList> table = {
        {"arial", kSans},
        {"helvetica", kSans},
        {"ms sans serif", kSans},
        {"microsoft sans serif", kSans},
        {"segoe ui", kSans},
        {"trebuchet ms", kSans},
        {"impact", kSans},
        {"franklin gothic medium", kSans},
        {"comic sans ms", QStringList{"Comic Neue"} + kSans},
        {"calibri", QStringList{"Carlito"} + kSans},
        {"century gothic", QStringList{"URW Gothic", "URW Gothic L"} + kSans},
        {"verdana", kWideSans},
        {"tahoma", kWideSans},
        {"arial narrow", kNarrowSans + kSans},
        {"times new roman", kSerif},
        {"times", kSerif},
        {"ms serif", kSerif},
        {"georgia", kSerif},
        {"garamond", kSerif},
        {"cambria", QStringList{"Caladea"} + kSerif},
        {"book antiqua", QStringList{"P052", "URW Palladio L"} + kSerif},
        {"palatino linotype", QStringList{"P052", "URW Palladio L"} + kSerif},
        {"bookman old style", QStringList{"URW Bookman", "URW Bookman L"} + kSerif},
        {"century schoolbook", QStringList{"C059", "Century Schoolbook L"} + kSerif},
        {"courier new", kMono},
        {"courier", kMono},
        {"lucida console", kScreenMono},
        {"consolas", kScreenMono},
        {"fixedsys", kScreenMono},
        {"terminal", kScreenMono},
        {"symbol", {"Standard Symbols PS", "Standard Symbols L"}},
    };
    return table;
}

QString Installed(const QStringList& families, const QString& name)
{
    for (const QString& f : families)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return QString();
}

QFont::StyleHint Hint(const QString& lower)
{
    if (lower.contains("courier") || lower.contains("mono") || lower.contains("console"))
        return QFont::Monospace;
    if (lower.contains("times") || lower.contains("roman") || lower.contains("serif"))
        return QFont::Serif;
    return QFont::SansSerif;
}

}  // namespace

QString InstalledFontFamily(const QString& windowsName)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return windowsName;
    static QHash<QString, QString> cache;
    const QString lower = windowsName.trimmed().toLower();
    if (const auto it = cache.constFind(lower); it != cache.constEnd())
        return *it;

    const QStringList families = QFontDatabase::families();
    QString found = Installed(families, windowsName.trimmed());
    if (found.isEmpty()) {
        for (const QString& candidate : Candidates().value(lower)) {
            found = Installed(families, candidate);
            if (!found.isEmpty())
                break;
        }
    }
    if (found.isEmpty()) {
        QFont font(windowsName.trimmed());
        font.setStyleHint(Hint(lower));
        found = QFontInfo(font).family();
    }
    cache.insert(lower, found);
    return found;
}
