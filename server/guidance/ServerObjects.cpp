#include "server/guidance/ServerObjects.h"
#include "server/state/KeptTables.h"
#include "server/guidance/DefaultGuidance.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsEng.h"
#include "server/simlink/clsFsOpt.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/simlink/clsRadio.h"
#include "server/simlink/clsSrv.h"
#include <memory>

namespace {

GuidanceObjects DefaultFactory()
{
    return MakeDefaultGuidance({[]() -> clsAutoP& { return AutoP(); }, Cycle()});
}

struct Objects {
    std::unique_ptr<clsFSUIPC> fsuipc;
    std::unique_ptr<clsAutoP> autoP;
    std::unique_ptr<clsEng> eng;
    std::unique_ptr<clsFsOpt> fsOpt;
    std::unique_ptr<clsRadio> radio;
    std::unique_ptr<clsSrv> srv;
    GuidanceObjects guidance;
    std::function<GuidanceObjects()> factory = DefaultFactory;
};

Objects& The()
{
    static Objects objects;
    return objects;
}

template <typename T, typename Make>
T& Lazy(std::unique_ptr<T>& slot, Make make)
{
    if (!slot)
        slot = make();
    return *slot;
}

void EnsureGuidance()
{
    if (!The().guidance.autopilot)
        NewGuidance();
}

}  // namespace

clsFSUIPC& FSUIPC()
{
    return Lazy(The().fsuipc, [] { return std::make_unique<clsFSUIPC>(); });
}

clsAutoP& AutoP()
{
    return Lazy(The().autoP, [] { return std::make_unique<clsAutoP>(FSUIPC()); });
}

clsEng& Eng()
{
    return Lazy(The().eng, [] { return std::make_unique<clsEng>(FSUIPC(), Connection().SimEngineCount); });
}

clsFsOpt& FsOpt()
{
    return Lazy(The().fsOpt, [] { return std::make_unique<clsFsOpt>(FSUIPC()); });
}

clsRadio& Radio()
{
    return Lazy(The().radio, [] { return std::make_unique<clsRadio>(FSUIPC()); });
}

clsSrv& Srv()
{
    return Lazy(The().srv, [] { return std::make_unique<clsSrv>(FSUIPC(), &XAutoP); });
}

clsXAutoP& XAutoP()
{
    EnsureGuidance();
    return *The().guidance.autopilot;
}

clsXAutoT& XAutoT()
{
    EnsureGuidance();
    return *The().guidance.autothrottle;
}

clsAfds& Afds()
{
    EnsureGuidance();
    return *The().guidance.guidance;
}

void NewAutoP(bool writeOffsets)
{
    The().autoP = std::make_unique<clsAutoP>(FSUIPC());
    The().autoP->Do_Write_Offsets(writeOffsets ? 1 : 0);
}

void NewGuidance()
{
    The().guidance = The().factory();
}

void SetGuidanceFactory(std::function<GuidanceObjects()> factory)
{
    The().factory = factory ? std::move(factory) : DefaultFactory;
}

void ResetServerObjects()
{
    if (The().fsuipc)
        The().fsuipc->Close();
    Objects& o = The();
    o.guidance = {};
    o.srv.reset();
    o.radio.reset();
    o.fsOpt.reset();
    o.eng.reset();
    o.autoP.reset();
    o.fsuipc.reset();
    Connection() = SimConnection{};
    o.factory = DefaultFactory;
    Cycle() = CycleState{};
}
