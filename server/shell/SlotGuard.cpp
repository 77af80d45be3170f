#include "server/shell/SlotGuard.h"

int SlotGuard::SendInterval(int requestedMs, bool* announce)
{
    const bool raised = requestedMs < kMinIntervalMs;
    if (announce)
        *announce = raised && !raiseAnnounced_;
    if (raised)
        raiseAnnounced_ = true;
    return raised ? kMinIntervalMs : requestedMs;
}

bool SlotGuard::RequestAllowed(qint64 nowMs, bool again)
{
    if (!again || nowMs - windowStart_ >= 1000 || nowMs < windowStart_) {
        windowStart_ = nowMs;
        inWindow_ = 0;
    }
    return ++inWindow_ <= kRequestsPerSecond;
}
