#include "server/shell/SlotGuard.h"
#include <cerrno>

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

bool SlotGuard::Refused(int error, bool* cutStarts)
{
    if (cutStarts)
        *cutStarts = false;
    if (error == ECONNREFUSED)
        return ++refusals_ >= kRefusalsToFree;
    if (error == EHOSTUNREACH || error == ENETUNREACH) {
        if (cutStarts)
            *cutStarts = !cut_;
        cut_ = true;
        // A port refused before the cut and one after it are not in a row.
        refusals_ = 0;
    }
    return false;
}
