#include "server/state/KeptTables.h"

CycleState& Cycle()
{
    static CycleState state;
    return state;
}
