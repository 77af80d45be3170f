#pragma once
#include <QString>

namespace Link {

// What the client makes of a text from the server, and the stop request.

enum class ServerText { StopRequest, ConfigurationReply, DataRecord };

// "Xterm" anywhere is a stop request, else a backslash anywhere a
// configuration reply, else a data record.
ServerText ClassifyServerText(const QString& text);

// "Xterm": the server stops serving this client.
QString WriteStopRequest();
bool IsStopRequest(const QString& text);

// "Refused by Kordex: " and why: the server has no slot for this client
// (its port is not served, or another PC holds it). A client that does not
// know it takes it for a record before its configuration reply and drops it.
// The reason holds no backslash and no "Xterm", so it is never read as
// either of the other two.
QString WriteRefusal(const QString& reason);
bool IsRefusal(const QString& text);
// The reason of a refusal; empty for any other text.
QString RefusalReason(const QString& text);

}  // namespace Link
