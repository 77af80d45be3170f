#include "server/cycle/CycleTicks.h"
#include "server/cycle/DataCycle.h"
#include "server/guidance/ServerObjects.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/state/KeptTables.h"

namespace modMain {

void RunDataCycle(ServerObjects& objects)
{
    if (objects.FSUIPC().XPlane() != 0)
        RunXPlaneDataCycle(objects);
    else
        RunFsDataCycle(objects);
}

void InitGuidance(ServerObjects& objects)
{
    objects.Host().runDataCycle = [&objects] { RunDataCycle(objects); };
    objects.Afds().Init();
}

void AfdsTimerProc(ServerObjects& objects) { objects.Afds().AFDS(); }

void AddFuelUsed(std::array<float, 5>& fuelUsed)
{
    const CycleState& s = Cycle();
    if (s.PauseState != 0)
        return;
    // No fuel weight read yet: nothing can be converted to gallons.
    const double poundsPerGallon = s.Tanks.PoundsPerGallon;
    if (!(poundsPerGallon > 0))
        return;
    for (size_t e = 1; e <= 4; ++e)
        fuelUsed[e] += static_cast<float>(s.EngineStateTable.at(e).FuelFlow / (poundsPerGallon * 120));
}

}  // namespace modMain
