#pragma once
#include <QString>

#include "common/link/LinkResult.h"

namespace Link {

// The client's request for service, every 2 s until the server answers:
// "Connection on IP <client address> <interval> <master PC>", tokens
// separated by single blanks. A call that answers the server's check of it
// (see Link::WriteCheck) carries the check's text as token 7; a server that
// knows no check reads over it.

struct ConnectionRequest {
    QString ClientAddress;  // token 4, as the client names itself
    int IntervalMs = 0;     // token 5: how often the client wants the record
    QString MasterPc;       // token 6: the FMS master PC
    QString Check = {};     // token 7: the server's check this call answers, or empty
};

QString WriteConnectionRequest(const ConnectionRequest& request);

// Refuses a text that does not start with "Connection on" (case counts), has
// fewer than six tokens, or whose interval is not a number from 0 to 32767
// once rounded to the nearest whole number (a half to the even neighbour).
// Only token 6 is taken as the master, so a name with a blank is cut there.
LinkResult<ConnectionRequest> ReadConnectionRequest(const QString& text);

}  // namespace Link
