#include "server/simlink/DispatchKept.h"

DispatchKeptValues& DispatchKept()
{
    static DispatchKeptValues kept;
    return kept;
}
