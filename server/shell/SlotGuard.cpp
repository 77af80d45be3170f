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
