#include "common/link/ConfigurationReply.h"

#include <QStringList>

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"

namespace Link {

QString WriteConfigurationReply(const ConfigurationReply& reply)
{
    const int version = reply.SimulatorVersion;
    const QString v = version >= 10 ? "9" + QString::number(version % 10) : QString::number(version) + "0";
    return v + "\\" + reply.Cockpit + "\\" + QString::number(reply.EngineCount) + "\\" +
           QString::number(reply.FlapIncrement) + "\\" + reply.DecimalSeparator;
}

LinkResult<ConfigurationReply> ReadConfigurationReply(const QString& text)
{
    const QStringList parts = text.split('\\');
    if (parts.size() < 5 || text.isEmpty())
        return LinkError{ErrSubscript, RuntimeErrorDescription(ErrSubscript)};
    ConfigurationReply r;
    try {
        r.SimulatorVersion = CInt(text.left(1));
        r.Cockpit = parts[1];
        r.EngineCount = CInt(parts[2].left(1));
        r.FlapIncrement = CInt(parts[3]);
    } catch (const RuntimeError& e) {
        return LinkError{e.Number(), e.Description()};
    }
    r.DecimalSeparator = parts.mid(4).join('\\');
    return r;
}

}  // namespace Link
