#include "server/guidance/ServerObjects.h"
#include <chrono>
#include "server/guidance/FlightGuidance.h"
#include "server/guidance/ServerAutopilot.h"
#include "server/guidance/ServerAutothrottle.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsEng.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/simlink/clsFsOpt.h"
#include "server/simlink/clsRadio.h"
#include "server/simlink/clsSrv.h"
#include "server/state/DispatchKept.h"
#include "server/state/KeptTables.h"
#include "server/state/ServerWindow.h"

namespace {

template <typename T, typename Make>
T& Lazy(std::unique_ptr<T>& slot, Make make)
{
    if (!slot)
        slot = make();
    return *slot;
}

}  // namespace

namespace {

// The master's name and the status bar of the window, whichever is attached.
GuidanceHost WindowHost()
{
    GuidanceHost host;
    host.fmcName = [] { return ServerWindow().FmcName(); };
    host.report = [](const QString& text) { ServerWindow().SetStatusText(2, text); };
    host.seconds = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    return host;
}

}  // namespace

ServerObjects::ServerObjects() : host_(WindowHost()) {}

ServerObjects::~ServerObjects() = default;

clsFSUIPC& ServerObjects::FSUIPC()
{
    return Lazy(fsuipc_, [] { return std::make_unique<clsFSUIPC>(); });
}

clsAutoP& ServerObjects::AutoP()
{
    return Lazy(autoP_, [this] { return std::make_unique<clsAutoP>(FSUIPC()); });
}

clsEng& ServerObjects::Eng()
{
    return Lazy(eng_, [this] { return std::make_unique<clsEng>(FSUIPC(), Connection().SimEngineCount); });
}

clsFsOpt& ServerObjects::FsOpt()
{
    return Lazy(fsOpt_, [this] { return std::make_unique<clsFsOpt>(FSUIPC()); });
}

clsRadio& ServerObjects::Radio()
{
    return Lazy(radio_, [this] { return std::make_unique<clsRadio>(FSUIPC()); });
}

clsSrv& ServerObjects::Srv()
{
    return Lazy(srv_,
                [this] { return std::make_unique<clsSrv>(FSUIPC(), [this]() -> clsXAutoP& { return XAutoP(); }); });
}

clsXAutoP& ServerObjects::XAutoP()
{
    EnsureGuidance();
    return *guidance_.autopilot;
}

clsXAutoT& ServerObjects::XAutoT()
{
    EnsureGuidance();
    return *guidance_.autothrottle;
}

clsAfds& ServerObjects::Afds()
{
    EnsureGuidance();
    return *guidance_.guidance;
}

void ServerObjects::NewAutoP(bool writeOffsets)
{
    autoP_ = std::make_unique<clsAutoP>(FSUIPC());
    autoP_->Do_Write_Offsets(writeOffsets ? 1 : 0);
}

void ServerObjects::NewGuidance() { guidance_ = factory_ ? factory_() : DefaultGuidance(); }

void ServerObjects::SetGuidanceFactory(std::function<GuidanceObjects()> factory) { factory_ = std::move(factory); }

void ServerObjects::Reset()
{
    if (fsuipc_)
        fsuipc_->Close();
    guidance_ = {};
    srv_.reset();
    radio_.reset();
    fsOpt_.reset();
    eng_.reset();
    autoP_.reset();
    fsuipc_.reset();
    factory_ = nullptr;
    host_ = WindowHost();
}

GuidanceObjects ServerObjects::DefaultGuidance()
{
    // The writers are looked up at each use: the connection step replaces them.
    return MakeServerGuidance({[this]() -> clsAutoP& { return AutoP(); }, [this]() -> clsSrv& { return Srv(); },
                               [this]() -> clsEng& { return Eng(); }, Cycle(), DispatchKept().FlightDirectorFlag,
                               host_});
}

GuidanceObjects MakeServerGuidance(const GuidanceLinks& links)
{
    auto autopilot = std::make_unique<ServerAutopilot>(links);
    auto autothrottle = std::make_unique<ServerAutothrottle>(links);
    auto guidance = std::make_unique<FlightGuidance>(links);
    autopilot->Wire(*autothrottle, *guidance);
    autothrottle->Wire(*autopilot, *guidance);
    guidance->Wire(*autopilot, *autothrottle);
    return {std::move(autopilot), std::move(autothrottle), std::move(guidance)};
}

void ServerObjects::EnsureGuidance()
{
    if (!guidance_.autopilot)
        NewGuidance();
}

ServerObjects& RunObjects()
{
    static ServerObjects objects;
    return objects;
}

clsFSUIPC& FSUIPC() { return RunObjects().FSUIPC(); }
clsAutoP& AutoP() { return RunObjects().AutoP(); }
clsEng& Eng() { return RunObjects().Eng(); }
clsFsOpt& FsOpt() { return RunObjects().FsOpt(); }
clsRadio& Radio() { return RunObjects().Radio(); }
clsSrv& Srv() { return RunObjects().Srv(); }
clsXAutoP& XAutoP() { return RunObjects().XAutoP(); }
clsXAutoT& XAutoT() { return RunObjects().XAutoT(); }
clsAfds& Afds() { return RunObjects().Afds(); }
void NewAutoP(bool writeOffsets) { RunObjects().NewAutoP(writeOffsets); }
void NewGuidance() { RunObjects().NewGuidance(); }

void SetGuidanceFactory(std::function<GuidanceObjects()> factory)
{
    RunObjects().SetGuidanceFactory(std::move(factory));
}

void ResetServerObjects()
{
    RunObjects().Reset();
    Connection() = SimConnection{};
    Cycle() = CycleState{};
}
