#pragma once
#include "ServerTestSupport.h"
#include "server/guidance/FlightGuidance.h"
#include "server/guidance/ServerAutopilot.h"
#include "server/guidance/ServerAutothrottle.h"
#include "server/simlink/clsAutoP.h"
#include "server/state/DispatchKept.h"
#include "server/state/KeptTables.h"
#include <QString>
#include <cmath>

// The server's own autopilot, autothrottle and guidance over the in-process
// simulator, with all 22 MCP lamps at 0x6600 + index, the start texts in
// place and the writes of the set-up forgotten. The simulator's image shows
// what the laws wrote: aileron trim, elevator trim, throttles.
class GuidanceTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        OpenLink();
        NewAutoP(true);
        for (int i = 1; i <= 22; ++i)
            AutoP().LampOffset(i, kLampBase + i);
        Connection().SimEngineCount = 2;
        StartTexts();
        sim->TakeWrites();
    }

public:
    static constexpr int kLampBase = 0x6600;

    ServerAutopilot& Ap() { return dynamic_cast<ServerAutopilot&>(XAutoP()); }
    ServerAutothrottle& At() { return dynamic_cast<ServerAutothrottle&>(XAutoT()); }
    FlightGuidance& G() { return dynamic_cast<FlightGuidance&>(Afds()); }
    CycleState& S() { return Cycle(); }

    void StartTexts()
    {
        const QString none = QStringLiteral("_");
        G().ATEngagedMode(none);
        G().RollEngagedMode(none);
        G().PitchEngagedMode(none);
        G().RollArmedMode(none);
        G().PitchArmedMode(none);
        G().AutopilotMode(QStringLiteral("FD"));
        G().CwsRollEngagedMode(none);
        G().CwsPitchEngagedMode(none);
    }

    // The eight texts in the record's order: AT, roll, pitch, roll armed,
    // pitch armed, CWS roll, CWS pitch, autopilot.
    QString Texts()
    {
        return QStringList{G().ATEngagedMode(),      G().RollEngagedMode(),     G().PitchEngagedMode(),
                           G().RollArmedMode(),      G().PitchArmedMode(),      G().CwsRollEngagedMode(),
                           G().CwsPitchEngagedMode(), G().AutopilotMode()}
            .join(' ');
    }

    int Lamp(int index) const { return sim->image.U8(static_cast<uint32_t>(kLampBase + index)); }
    double AileronTrim() const { return sim->image.F64(0x2EB0); }
    // The elevator trim as the simulator holds it, -16384..16383.
    int ElevatorTrim() const
    {
        const int raw = sim->image.U16(0x0BC0);
        return raw > 32767 ? raw - 65536 : raw;
    }
    // Engine 1's throttle in percent as written.
    double Throttle(int engine = 1) const
    {
        const int raw = sim->image.U16(static_cast<uint32_t>(0x088C + 152 * (engine - 1)));
        return (raw > 32767 ? raw - 65536 : raw) / 163.83;
    }
    // Engaged through CMD A, so the trims reach the simulator.
    void Engage()
    {
        Ap().apMaster(1);
        modMain::ToggleCmd(RunObjects(), 1);
    }
};
