#pragma once
#include "server/guidance/Guidance.h"
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <functional>

class clsFSUIPC;
class clsAutoP;
class clsEng;
class clsFsOpt;
class clsRadio;
class clsSrv;

// What the connection step sets and the rest of the server reads.
struct SimConnection {
    int16_t SimNumber = 0;
    int16_t SimNumberThreshold = 2;  // "Any" and "FS98" below it
    quintptr SimWindow = 0;          // the simulator's window; 0: none known on this platform
    int16_t SimEngineCount = 0;
    int16_t FlapIncrement = 0;
    int16_t FlapDetentCount = 0;
    std::array<int16_t, 5> EnginePanTable{};         // entries 1..4, 50 = centre
    std::array<int16_t, 3> FuelSelectorPositions{};  // entries 1..2
    bool RunningLive = false;                        // set by the start procedure
};

// The server's central objects, one each for the run, made on first use.
SimConnection& Connection();
clsFSUIPC& FSUIPC();
clsAutoP& AutoP();
clsEng& Eng();
clsFsOpt& FsOpt();
clsRadio& Radio();
clsSrv& Srv();
clsXAutoP& XAutoP();
clsXAutoT& XAutoT();
clsAfds& Afds();

// A new lamp writer (the connection step), writing lamps when asked to.
void NewAutoP(bool writeOffsets);
// New own autopilot, autothrottle and guidance from the installed factory.
void NewGuidance();
// The autopilot's own implementation installs its factory here.
void SetGuidanceFactory(std::function<GuidanceObjects()> factory);

// Tests: every object made anew, the link closed, the kept state cleared.
void ResetServerObjects();
