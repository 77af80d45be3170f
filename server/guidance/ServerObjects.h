#pragma once
#include "server/state/Guidance.h"
#include "server/state/SimConnection.h"
#include <functional>

class clsFSUIPC;
class clsAutoP;
class clsEng;
class clsFsOpt;
class clsRadio;
class clsSrv;

// The server's central objects, one each for the run, made on first use.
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
