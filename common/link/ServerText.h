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

// The server's check of a call: a refusal whose reason ends in " check "
// and 16 hexadecimal digits. A call that would change what a served PC has
// (its interval, its FMS master, the address its slot serves) is taken only
// when the PC calls again with those digits as token 7 of its request, from
// the address and port the check went to: a sender that forges the PC's
// address never sees them. A client that knows no check shows it as the
// refusal it is.
QString WriteCheck(const QString& why, const QString& digits);
// The check's digits; empty for any other text.
QString CheckDigits(const QString& text);

// "Note from Kordex: " and what the server tells a PC it serves (it names
// another FMS master than the cockpit follows). Sent before the
// configuration reply: a client that does not know it drops it as a record
// before its answer. Like a refusal it holds no backslash and no "Xterm".
QString WriteNote(const QString& note);
bool IsNote(const QString& text);
// The note's text; empty for any other text.
QString NoteText(const QString& text);

}  // namespace Link
