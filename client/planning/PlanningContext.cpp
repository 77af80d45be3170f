#include "client/planning/PlanningContext.h"

FixedPlanningContext::FixedPlanningContext()
{
    // The 737 lever: up, 1, 2, 5, 10, 15, 25, 30, 40 over the full travel.
    const int16_t angles[] = {0, 1, 2, 5, 10, 15, 25, 30, 40};
    for (int i = 0; i < 9; ++i)
        detents[i + 1].FlapAngle = angles[i];
    Flaps::SpreadDetents(detents, 9);
}
