#include "client/planning/RouteLegs.h"

std::vector<RouteRecord>& RouteLegs()
{
    static std::vector<RouteRecord> legs(1);
    return legs;
}
