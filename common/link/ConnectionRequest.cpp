#include "common/link/ConnectionRequest.h"

#include <QStringList>
#include <cmath>

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"

namespace Link {

QString WriteConnectionRequest(const ConnectionRequest& request)
{
    const QString call = "Connection on IP " + request.ClientAddress + " " + QString::number(request.IntervalMs) + " " +
                         request.MasterPc;
    return request.Check.isEmpty() ? call : call + " " + request.Check;
}

LinkResult<ConnectionRequest> ReadConnectionRequest(const QString& text)
{
    if (!text.startsWith(QStringLiteral("Connection on")))
        return LinkError{ErrInvalidCall, QStringLiteral("not a connection request")};
    const QStringList tokens = text.split(' ');
    if (tokens.size() < 6)
        return LinkError{ErrSubscript, QStringLiteral("fewer than six tokens")};
    bool ok = false;
    const double interval = tokens[4].toDouble(&ok);
    if (!ok || !std::isfinite(interval))
        return LinkError{ErrTypeMismatch, QStringLiteral("interval is not a number")};
    const double rounded = RoundHalfEven(interval);
    if (rounded < 0 || rounded > 32767)
        return LinkError{ErrOverflow, QStringLiteral("interval outside 0..32767")};
    ConnectionRequest r;
    r.ClientAddress = tokens[3];
    r.IntervalMs = static_cast<int>(rounded);
    r.MasterPc = tokens[5];
    if (tokens.size() > 6)
        r.Check = tokens[6];
    return r;
}

}  // namespace Link
