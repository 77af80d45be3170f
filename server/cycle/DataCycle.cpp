#include "server/cycle/DataCycle.h"
#include "common/classic/RuntimeError.h"
#include "server/cycle/KeptTables.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/simlink/ServerObjects.h"
#include <cmath>

// The decoding here covers what the start-up, the fuel timer and the writers
// read back; the record that the clients receive is built on top of it.

namespace {

constexpr uint32_t kBlockStart = 0x0263;  // ByteBuffer element k holds offset 0x0263 + k
constexpr double kTankLevelUnit = 83886.08;

class Block {
public:
    explicit Block(const std::vector<uint8_t>& b) : b_(b) {}
    uint32_t U8(uint32_t offset) const { return b_.at(offset - kBlockStart); }
    uint32_t U16(uint32_t offset) const { return U8(offset) | U8(offset + 1) << 8; }
    int32_t S32(uint32_t offset) const { return static_cast<int32_t>(U16(offset) | U16(offset + 2) << 16); }
    int16_t S16(uint32_t offset) const { return static_cast<int16_t>(U16(offset)); }

private:
    const std::vector<uint8_t>& b_;
};

// Runs one decoding step; a failing step is skipped.
template <typename F>
void Step(F&& f)
{
    try {
        f();
    } catch (const RuntimeError&) {
    } catch (const std::out_of_range&) {
    }
}

void SetFlapIncrement(int32_t increment)
{
    SimConnection& c = Connection();
    c.FlapIncrement = static_cast<int16_t>(increment == 0 ? 2047 : increment);
    c.FlapDetentCount = static_cast<int16_t>(std::nearbyint(16384.0 / c.FlapIncrement + 1));
}

}  // namespace

namespace modMain {

void RunFsDataCycle()
{
    clsFSUIPC& link = FSUIPC();
    link.PeekAll();
    CycleState& s = Cycle();
    SimConnection& c = Connection();
    const Block b(link.ByteBuffer());
    const FsDataSetTables& t = link.Tables();

    Step([&] { s.PauseState = static_cast<int16_t>(b.U8(0x0264)); });
    Step([&] { c.SimEngineCount = static_cast<int16_t>(b.U8(0x0AEC)); });
    Step([&] { s.Tanks.PoundsPerGallon = b.U16(0x0AF4) / 256.0; });
    Step([&] {
        TankReadings& k = s.Tanks;
        k.LeftMainLevel = static_cast<float>(b.S32(0x0B7C) / kTankLevelUnit);
        k.LeftMainCapacity = static_cast<float>(b.S32(0x0B80));
        k.LeftAuxLevel = static_cast<float>(b.S32(0x0B84) / kTankLevelUnit);
        k.LeftAuxCapacity = static_cast<float>(b.S32(0x0B88));
        k.RightMainLevel = static_cast<float>(b.S32(0x0B94) / kTankLevelUnit);
        k.RightMainCapacity = static_cast<float>(b.S32(0x0B98));
        k.RightAuxLevel = static_cast<float>(b.S32(0x0B9C) / kTankLevelUnit);
        k.RightAuxCapacity = static_cast<float>(b.S32(0x0BA0));
    });
    Step([&] { s.OutsideAirTemp = static_cast<float>(b.S16(0x0E8C) / 256.0); });
    for (int e = 1; e <= 4; ++e) {
        Step([&] {
            EngineState& engine = s.EngineStateTable.at(static_cast<size_t>(e));
            const uint32_t base = 0x088C + 0x98 * static_cast<uint32_t>(e - 1);
            engine.Combustion = b.S16(base + 0x08);
            engine.MagnetoSwitch = static_cast<int16_t>(b.U8(base + 0x06));
            const double piston = t.EngineFlowDoubles.at(static_cast<size_t>(2 * e));
            const double turbine = t.SimDoubles.at(static_cast<size_t>(9 * (e - 1) + 8));
            if (c.SimNumber < c.SimNumberThreshold)
                engine.FuelFlow = piston;
            else
                engine.FuelFlow = b.U8(0x0609) == 5 ? turbine : piston;
        });
    }
    Step([&] { SetFlapIncrement(t.IndicatorBytes.at(2) * 256 + t.IndicatorBytes.at(1)); });
}

void RunXPlaneDataCycle()
{
    clsFSUIPC& link = FSUIPC();
    link.PeekAllXPlane();
    CycleState& s = Cycle();
    SimConnection& c = Connection();
    const XPlaneValues& x = link.XPlaneTable();
    const FsDataSetTables& t = link.Tables();

    Step([&] { s.PauseState = static_cast<int16_t>(x.Value(0x0264)); });
    Step([&] { c.SimEngineCount = static_cast<int16_t>(x.Value(0x0AEC)); });
    Step([&] {
        const double weight = x.Value(0x0AF4) / 256.0;
        s.Tanks.PoundsPerGallon = weight < 1 ? 6.6 : weight;
    });
    Step([&] {
        TankReadings& k = s.Tanks;
        k.LeftMainLevel = static_cast<float>(x.Value(0x0B7C) / kTankLevelUnit);
        k.LeftMainCapacity = static_cast<float>(x.Value(0x0B80));
        k.LeftAuxLevel = static_cast<float>(x.Value(0x0B84) / kTankLevelUnit);
        k.LeftAuxCapacity = static_cast<float>(x.Value(0x0B88));
        k.RightMainLevel = static_cast<float>(x.Value(0x0B94) / kTankLevelUnit);
        k.RightMainCapacity = static_cast<float>(x.Value(0x0B98));
        k.RightAuxLevel = static_cast<float>(x.Value(0x0B9C) / kTankLevelUnit);
        k.RightAuxCapacity = static_cast<float>(x.Value(0x0BA0));
    });
    Step([&] { s.OutsideAirTemp = static_cast<float>(x.Value(0x0E8C) / 256.0); });
    for (int e = 1; e <= 4; ++e) {
        Step([&] {
            EngineState& engine = s.EngineStateTable.at(static_cast<size_t>(e));
            engine.Combustion = static_cast<int16_t>(x.EngineValue(e, 0x08));
            engine.MagnetoSwitch = static_cast<int16_t>(x.EngineValue(e, 0x06));
            engine.FuelFlow = t.EngineFlowDoubles.at(static_cast<size_t>(2 * e));
        });
    }
}

}  // namespace modMain
