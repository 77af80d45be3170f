#include "common/link/ServerText.h"

namespace Link {

namespace {
const QString kStop = QStringLiteral("Xterm");
}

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

}  // namespace Link
