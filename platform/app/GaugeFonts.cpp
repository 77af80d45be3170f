#include "platform/app/GaugeFonts.h"
#include "platform/app/InstalledTree.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char* const kConfigName = "kx-fonts.conf";

QString ProgramFolder()
{
    // Before any application object exists, the executable's own link is the
    // only sure way to its folder.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return self.exists() ? QFileInfo(self.symLinkTarget()).absolutePath() : QString();
}

}  // namespace

QString FindGaugeFontsConfig(const QString& programFolder)
{
    if (programFolder.isEmpty())
        return QString();
    QDir dir(programFolder);
    for (int up = 0; up <= 4; ++up) {
        const QFileInfo candidate(dir.filePath(QLatin1String(kConfigName)));
        if (candidate.isFile())
            return candidate.absoluteFilePath();
        if (!dir.cdUp())
            break;
    }
    return QString();
}

QString PinGaugeFonts()
{
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE"))
        return qEnvironmentVariable("FONTCONFIG_FILE");
    if (qEnvironmentVariableIntValue("KX_SYSTEM_FONTS") != 0)
        return QString();
    // An installed program takes the installed set, a build's its own copy.
    QString config = InstalledTree::ShareFolder();
    config = config.isEmpty() ? FindGaugeFontsConfig(ProgramFolder()) : config + "/fonts/" + kConfigName;
    if (!config.isEmpty())
        qputenv("FONTCONFIG_FILE", QFile::encodeName(config));
    return config;
}
