#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/simwire/SimOffsets.h"

// The tables that one batched read of the simulator fills, read by the data
// cycle until the next one. Elements are numbered as the data cycle knows
// them (element 0 is unused where the first value goes into element 1).
struct FsDataSetTables {
    std::array<uint8_t, 6> SimTimeBytes{};
    std::array<uint8_t, 17> ApHeadingBlock{};
    std::array<double, 9> EngineFlowDoubles{};
    std::array<double, 69> SimDoubles{};
    std::array<int32_t, 7> SimLongs{};
    std::array<uint8_t, 24> IndicatorBytes{};
    std::array<uint8_t, 38> RadioBytes{};
    std::array<uint8_t, 97> IdentBytes{};
};

// The tail's 8-byte values, by offset in request order: each engine's
// cylinder head temperature and fuel flow in its block, and the values read
// after the turbine groups (elements 36 on of the 8-byte list).
namespace FsTail {
using SimOffset::EngineOffset;
inline constexpr uint32_t kEngineDoubles[] = {SimOffset::Cht,
                                              SimOffset::FuelFlow,
                                              EngineOffset(SimOffset::Cht, 2),
                                              EngineOffset(SimOffset::FuelFlow, 2),
                                              EngineOffset(SimOffset::Cht, 3),
                                              EngineOffset(SimOffset::FuelFlow, 3),
                                              EngineOffset(SimOffset::Cht, 4),
                                              EngineOffset(SimOffset::FuelFlow, 4)};
inline constexpr uint32_t kListedDoubles[] = {
    // propeller RPM
    SimOffset::PropellerRpm, EngineOffset(SimOffset::PropellerRpm, 2, SimOffset::TurbineStride),
    EngineOffset(SimOffset::PropellerRpm, 3, SimOffset::TurbineStride),
    EngineOffset(SimOffset::PropellerRpm, 4, SimOffset::TurbineStride),
    // exhaust gas temperatures
    SimOffset::EgtDouble, EngineOffset(SimOffset::EgtDouble, 2, SimOffset::EgtDoubleStride),
    EngineOffset(SimOffset::EgtDouble, 3, SimOffset::EgtDoubleStride),
    EngineOffset(SimOffset::EgtDouble, 4, SimOffset::EgtDoubleStride), SimOffset::FlightDirectorPitch,
    SimOffset::FlightDirectorBank, SimOffset::GrossWeight, SimOffset::AileronTrim, SimOffset::RudderTrim,
    SimOffset::Suction, SimOffset::BatteryVoltage, SimOffset::TotalLoadAmps, SimOffset::BatteryLoad};
}  // namespace FsTail

// Where a read lands: element `index` of a table and every element after it,
// so that a read wider than its element spills into the next one as the
// request list expects (the next request then rewrites that element).
template <typename T, size_t N>
std::span<std::byte> From(std::array<T, N>& table, size_t index)
{
    return std::as_writable_bytes(std::span<T>(table).subspan(index));
}

// The single reads of the X-Plane data set, one typed slot per read.
enum class XSlot : uint8_t { Byte, Integer, Long, Double };

struct XPlaneRow {
    uint32_t offset;  // for the engine rows: relative to the engine's block
    uint8_t bytes;
    XSlot slot;
};

class XPlaneValues {
public:
    static constexpr uint32_t kEngineBase = SimOffset::EngineBlock;
    static constexpr uint32_t kEngineStride = SimOffset::EngineStride;
    static constexpr uint32_t kApHeadingRow = 0xFFFFFFFF;  // read at Offset_APHeading

    // The rows in request order: the rows before the engines, the 20 rows of
    // engine 1, 2, 3 and 4, then the rows after the engines.
    static const std::vector<XPlaneRow>& Rows();
    static size_t RowCount() { return Rows().size(); }

    // The slot that receives row i's read (its whole width; a narrower read
    // fills the low-order bytes).
    std::span<std::byte> Slot(size_t row);
    // The absolute offset row i reads, given the autopilot heading offset.
    static uint32_t RowOffset(size_t row, uint32_t apHeadingOffset);

    // The value of the row that reads `offset` (engine rows by engine and
    // relative offset), as its slot type reads it; 0 for an unknown offset.
    double Value(uint32_t offset) const;
    double EngineValue(int engine, uint32_t relativeOffset) const;
    double ApHeading() const;

private:
    double SlotValue(size_t row) const;
    std::vector<std::array<uint8_t, 8>> slots_ = std::vector<std::array<uint8_t, 8>>(Rows().size());
};
