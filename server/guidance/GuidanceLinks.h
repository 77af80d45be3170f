#pragma once
#include <cstdint>
#include <functional>

class clsAutoP;
class clsEng;
class clsSrv;
struct CycleState;

// What the own autopilot, autothrottle and guidance use of the simulator
// side: the writers (made anew by every connection step, so they are asked
// for at each use), the data cycle's kept state, which they read and partly
// write (flight director bars, N1 bugs), and the flight director switch.
struct GuidanceLinks {
    std::function<clsAutoP&()> lamps;
    std::function<clsSrv&()> srv;
    std::function<clsEng&()> eng;
    CycleState& sim;
    int16_t& flightDirector;
};
