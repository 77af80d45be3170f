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

}  // namespace Link
