#pragma once
#include <functional>
#include <memory>
#include "server/guidance/GuidanceLinks.h"
#include "server/state/Guidance.h"
#include "server/state/SimConnection.h"

class clsFSUIPC;
class clsAutoP;
class clsEng;
class clsFsOpt;
class clsRadio;
class clsSrv;

// The server's central objects: the simulator link, its writers and the own
// autopilot, each made on first use. The run has one; the dispatch and the
// data cycles are handed it, tests may make their own.
class ServerObjects {
public:
    ServerObjects();
    ~ServerObjects();
    ServerObjects(const ServerObjects&) = delete;
    ServerObjects& operator=(const ServerObjects&) = delete;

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
    // Tests install their own objects here; an empty factory brings back
    // the server's own.
    void SetGuidanceFactory(std::function<GuidanceObjects()> factory);

    // What the guidance asks of the shell; the shell fills it in.
    GuidanceHost& Host() { return host_; }

    // Every object dropped (the link closed first) and the default factory back.
    void Reset();

private:
    GuidanceObjects DefaultGuidance();
    void EnsureGuidance();

    std::unique_ptr<clsFSUIPC> fsuipc_;
    std::unique_ptr<clsAutoP> autoP_;
    std::unique_ptr<clsEng> eng_;
    std::unique_ptr<clsFsOpt> fsOpt_;
    std::unique_ptr<clsRadio> radio_;
    std::unique_ptr<clsSrv> srv_;
    GuidanceObjects guidance_;
    std::function<GuidanceObjects()> factory_;
    GuidanceHost host_;
};

// The own autopilot, autothrottle and guidance, each handed the others.
GuidanceObjects MakeServerGuidance(const GuidanceLinks& links);

// The run's one instance, which the shell hands to the dispatch and the cycles.
ServerObjects& RunObjects();

// The run's instance's objects, for the shell and the tests.
clsFSUIPC& FSUIPC();
clsAutoP& AutoP();
clsEng& Eng();
clsFsOpt& FsOpt();
clsRadio& Radio();
clsSrv& Srv();
clsXAutoP& XAutoP();
clsXAutoT& XAutoT();
clsAfds& Afds();
void NewAutoP(bool writeOffsets);
void NewGuidance();
void SetGuidanceFactory(std::function<GuidanceObjects()> factory);

// Tests: every object made anew, the link closed, the kept state cleared.
void ResetServerObjects();
