#include "tridomo/model/GaugeNames.h"

#include "common/helpers/modMainHelpers.h"
#include "common/paths/ProgramPaths.h"

namespace GaugeNames {

bool IsPlainName(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20)
            return false;
        switch (c.unicode()) {
            case '\\':
            case '/':
            case ':':
            case '*':
            case '?':
            case '"':
            case '<':
            case '>':
            case '|':
                return false;
            default:
                break;
        }
    }
    return true;
}

QString FileNameFromPath(const QString& path) { return modMain::StripFolder(path); }

bool IsImageFile(const QString& storedPath)
{
    const QString name = FileNameFromPath(storedPath);
    if (name.isEmpty() || name == QLatin1String("0"))
        return false;
    // The existence test would read these as wildcards.
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')))
        return false;
    const QString extension = storedPath.right(3);
    if (extension != QLatin1String("gif") && extension != QLatin1String("jpg") && extension != QLatin1String("png") &&
        extension != QLatin1String("bmp"))
        return false;
    return modMain::FileExists(ProgramPaths::ToLocalPath(storedPath));
}

}  // namespace GaugeNames
