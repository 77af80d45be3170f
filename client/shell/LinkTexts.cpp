#include "client/shell/LinkTexts.h"
#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/paths/Names.h"
#include <QDir>
#include <QRegularExpression>

ServerText ClassifyServerText(const QString& text)
{
    if (text.contains(QStringLiteral("Xterm")))
        return ServerText::StopRequest;
    if (text.contains('\\'))
        return ServerText::ConfigurationReply;
    return ServerText::DataRecord;
}

ConfigurationReplyFields ParseConfigurationReply(const QString& text)
{
    const QStringList parts = text.split('\\');
    if (parts.size() < 5 || text.isEmpty())
        throw RuntimeError(ErrSubscript);
    ConfigurationReplyFields f;
    f.SimulatorVersion = CInt(text.left(1));
    f.Cockpit = parts[1];
    f.EngineCount = CInt(parts[2].left(1));
    f.FlapStep = CInt(parts[3]);
    f.Separator = parts.mid(4).join('\\');
    return f;
}

QString ConnectionRequestText(const QString& ip, int intervalMs, const QString& master)
{
    return "Connection on IP " + ip + " " + QString::number(intervalMs) + " " + master;
}

QString StickReplyPrefix(int clientPort) { return "p" + QString::number(clientPort).right(1); }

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
