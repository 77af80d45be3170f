#include "platform/hwrpc/FakeHwLink.h"

bool FakeHwLink::Call(const HwRequest& request, HwReply* reply, QString* error)
{
    if (down) {
        *error = QStringLiteral("link down");
        return false;
    }
    calls.append(request);
    if (onCall)
        onCall(request);
    reply->status = status;
    reply->result = answers.value(request.member, HwValue{});
    return true;
}
