#pragma once
#include <stdexcept>

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/simwire/SimOffsets.h"
#include "server/cycle/DecodeRules.h"
#include "server/cycle/RecordBuild.h"
#include "server/state/KeptTables.h"

// One decode of a data cycle under the skip rule: a decode that fails (an
// integer out of range, a division by zero, a single-precision overflow, a
// value the data set does not hold) is dropped and its value stays as it
// was. The end of the program and anything unforeseen pass through.
template <typename Decode>
void Skip(Decode&& decode)
{
    try {
        decode();
    } catch (const RuntimeError&) {
    } catch (const std::out_of_range&) {
    }
}

// The seven tanks' levels and capacities (offsets 0x0B74 + 8 i and 0x0B78 + 8 i,
// whichever way the simulator's values are read), empty aux tanks, the fuel
// on board and the record's fuel group: the same for both simulator families.
template <typename Read>
void DecodeTanks(CycleState& s, Read&& read, QChar separator)
{
    TankReadings& k = s.Tanks;
    struct Tank {
        float& level;
        float& capacity;
    };
    Tank tanks[] = {{k.CentreLevel, k.CentreCapacity},       {k.LeftMainLevel, k.LeftMainCapacity},
                    {k.LeftAuxLevel, k.LeftAuxCapacity},     {k.LeftTipLevel, k.LeftTipCapacity},
                    {k.RightMainLevel, k.RightMainCapacity}, {k.RightAuxLevel, k.RightAuxCapacity},
                    {k.RightTipLevel, k.RightTipCapacity}};
    for (uint32_t i = 0; i < SimOffset::TankCount; ++i) {
        Skip([&] {
            tanks[i].level = CycleDecode::TankLevel(read(SimOffset::CentreTankLevel + SimOffset::TankStride * i));
        });
        Skip([&] {
            tanks[i].capacity =
                static_cast<float>(CLng(read(SimOffset::CentreTankCapacity + SimOffset::TankStride * i)));
        });
    }
    Skip([&] {
        if (k.LeftAuxCapacity == 0)
            k.LeftAuxLevel = 0;
    });
    Skip([&] {
        if (k.RightAuxCapacity == 0)
            k.RightAuxLevel = 0;
    });
    Skip([&] { s.FuelOnBoard = CycleDecode::FuelOnBoard(k); });
    Skip([&] { RecordBuild::Fuel(s, separator); });
}

// COM2 and the four standby frequencies (BCD pairs at 0x3118..0x3121, read by
// `byte`); the oldest simulators have none of them.
template <typename Byte>
void DecodeStandbys(CycleState& s, bool oldSim, Byte&& byte)
{
    if (oldSim) {
        Skip([&] {
            s.Com2 = 0;
            s.Com1Standby = 0;
            s.Com2Standby = 0;
        });
        return;
    }
    auto pair = [&](uint32_t offset) { return CycleDecode::ComNavFrequency(byte(offset), byte(offset + 1)); };
    Skip([&] { s.Com2 = pair(SimOffset::Com2); });
    Skip([&] { s.Com1Standby = pair(SimOffset::Com1Standby); });
    Skip([&] { s.Com2Standby = pair(SimOffset::Com2Standby); });
    Skip([&] { s.Nav1Standby = pair(SimOffset::Nav1Standby); });
    Skip([&] { s.Nav2Standby = pair(SimOffset::Nav2Standby); });
}
