#pragma once
#include <QString>
#include <cstdint>
#include <functional>

class clsAutoP;
class clsEng;
class clsSrv;
struct CycleState;

// What the guidance asks of the server shell around it. The shell installs
// the real answers; until then the server is not serving, the log switch is
// off and no data cycle runs.
struct GuidanceHost {
    std::function<bool()> serverRunning = [] { return false; };
    std::function<bool()> logEnabled = [] { return false; };
    std::function<void()> runDataCycle = [] {};
    // The master PC's name, "" while unknown.
    std::function<QString()> fmcName = [] { return QString(); };
    // A failure or a refused file value: status panel 2 and one log line.
    std::function<void(const QString&)> report = [](const QString&) {};
    // Seconds on a steady clock, for the time between two guidance steps
    // where the simulator gives no seconds of its own; without either a
    // step counts as the timer's period with its usual lateness.
    std::function<double()> seconds;
};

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
    GuidanceHost& host;
};
