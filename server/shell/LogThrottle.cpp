#include "server/shell/LogThrottle.h"

bool LogThrottle::Count(qint64 nowMs, int* count)
{
    ++unwritten_;
    if (lastLine_ >= 0 && nowMs - lastLine_ < periodMs_ && nowMs >= lastLine_)
        return false;
    if (count)
        *count = unwritten_;
    lastLine_ = nowMs;
    unwritten_ = 0;
    return true;
}
