#pragma once
#include <array>

class ServerObjects;

// What the window's timers run: the data cycle of the simulator in use, the
// guidance step that is followed by one, and the fuel count. The cycles work
// on the central objects they are handed.
namespace modMain {

void RunDataCycle(ServerObjects& objects);
// The guidance set-up, which runs one data cycle on its way.
void InitGuidance(ServerObjects& objects);
// The 400 ms guidance step; the 60 ms data cycle picks up its results.
void AfdsTimerProc(ServerObjects& objects);
// Adds the fuel of the last 30 s to each engine's entry (US gallons).
void AddFuelUsed(std::array<float, 5>& fuelUsed);

}  // namespace modMain
