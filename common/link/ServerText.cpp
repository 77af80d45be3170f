#include "common/link/ServerText.h"

namespace Link {

namespace {
const QString kStop = QStringLiteral("Xterm");
const QString kRefused = QStringLiteral("Refused by Kordex: ");
}  // namespace

ServerText ClassifyServerText(const QString& text)
{
    if (IsStopRequest(text))
        return ServerText::StopRequest;
    if (text.contains('\\'))
        return ServerText::ConfigurationReply;
    return ServerText::DataRecord;
}

QString WriteStopRequest() { return kStop; }

bool IsStopRequest(const QString& text) { return text.contains(kStop); }

QString WriteRefusal(const QString& reason)
{
    QString r = reason;
    r.replace('\\', '/');
    r.replace(kStop, QStringLiteral("xterm"), Qt::CaseSensitive);
    return kRefused + r;
}

bool IsRefusal(const QString& text)
{
    return text.startsWith(kRefused) && ClassifyServerText(text) == ServerText::DataRecord;
}

QString RefusalReason(const QString& text) { return IsRefusal(text) ? text.mid(kRefused.size()) : QString(); }

}  // namespace Link
