#include "server/state/DispatchKept.h"

DispatchKeptValues& DispatchKept()
{
    static DispatchKeptValues kept;
    return kept;
}
