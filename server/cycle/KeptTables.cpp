#include "server/cycle/KeptTables.h"

CycleState& Cycle()
{
    static CycleState state;
    return state;
}
