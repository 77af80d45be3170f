#include "server/cycle/DataSetViews.h"
#include "common/simwire/SimOffsets.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

constexpr uint32_t kBlockEnd = SimOffset::GeneralBlock + SimOffset::GeneralBlockSize;

[[noreturn]] void NotRead(uint32_t offset)
{
    throw std::out_of_range("offset not in the data set: " + std::to_string(offset));
}

}  // namespace

double TailView::D(uint32_t offset) const
{
    for (size_t i = 0; i < std::size(FsTail::kEngineDoubles); ++i)
        if (FsTail::kEngineDoubles[i] == offset)
            return t_.EngineFlowDoubles[i + 1];
    if (offset >= SimOffset::TurbineN1 && offset < SimOffset::TurbineN1 + 4 * SimOffset::TurbineStride) {
        const uint32_t engine = (offset - SimOffset::TurbineN1) / SimOffset::TurbineStride;
        const uint32_t within = (offset - SimOffset::TurbineN1) % SimOffset::TurbineStride;
        if (within <= SimOffset::Itt - SimOffset::TurbineN1 && within % 8 == 0)
            return t_.SimDoubles[9 * engine + within / 8];
        if (within == SimOffset::FuelFlowPph - SimOffset::TurbineN1)
            return t_.SimDoubles[9 * engine + 8];
        NotRead(offset);
    }
    for (size_t i = 0; i < std::size(FsTail::kListedDoubles); ++i)
        if (FsTail::kListedDoubles[i] == offset)
            return t_.SimDoubles[36 + i];
    if (offset >= SimOffset::MainBusVolts && offset <= SimOffset::ElectricalLast && offset % 8 == 0)
        return t_.SimDoubles[53 + (offset - SimOffset::MainBusVolts) / 8];
    NotRead(offset);
}

int32_t TailView::Long(uint32_t offset) const
{
    switch (offset) {
        case SimOffset::FlightDirector:
            return t_.SimLongs[1];
        case SimOffset::BatterySwitch:
            return t_.SimLongs[2];
        case SimOffset::AvionicsSwitch:
            return t_.SimLongs[3];
        case SimOffset::Autofeather:
            return t_.SimLongs[4];
        case SimOffset::PropSync:
            return t_.SimLongs[5];
        case SimOffset::IndicatedAltitude:
            return t_.SimLongs[6];
        default:
            NotRead(offset);
    }
}

uint8_t TailView::B(uint32_t offset) const
{
    if (offset == SimOffset::FlapIncrement || offset == SimOffset::Autobrake)
        return t_.IndicatorBytes[offset - SimOffset::FlapIncrement + 1];
    if (offset >= SimOffset::Indicators && offset < SimOffset::Indicators + SimOffset::IndicatorCount)
        return t_.IndicatorBytes[offset - SimOffset::Indicators + 3];
    if (offset == SimOffset::Indicator19)
        return t_.IndicatorBytes[21];
    if (offset == SimOffset::Indicator20)
        return t_.IndicatorBytes[22];
    if (offset >= SimOffset::RadioBlock && offset < SimOffset::RadioBlock + SimOffset::RadioBlockSize)
        return t_.RadioBytes[offset - SimOffset::RadioBlock + 1];
    if (offset >= SimOffset::IdentBlock && offset < SimOffset::IdentBlock + SimOffset::IdentBlockSize)
        return t_.IdentBytes[offset - SimOffset::Nav1Ident + 1];
    NotRead(offset);
}

uint8_t FsView::B(uint32_t offset) const
{
    if (offset >= SimOffset::GeneralBlock && offset < kBlockEnd)
        return block_.at(offset - SimOffset::GeneralBlock + 1);
    if (offset >= SimOffset::LocalHour && offset <= SimOffset::GmtMinute)
        return t_.SimTimeBytes[offset - SimOffset::LocalHour + 1];
    return tail_.B(offset);
}

double FsView::F64(uint32_t offset) const
{
    uint8_t bytes[8];
    for (uint32_t i = 0; i < 8; ++i)
        bytes[i] = B(offset + i);
    double v = 0;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

std::span<const uint8_t> FsView::BlockFrom(uint32_t offset) const
{
    if (offset < SimOffset::GeneralBlock || offset >= kBlockEnd || block_.size() != SimOffset::GeneralBlockSize + 1)
        NotRead(offset);
    return std::span(block_).subspan(offset - SimOffset::GeneralBlock + 1);
}

namespace {

// Row of the X-Plane set by absolute offset, made once.
const std::vector<int16_t>& RowIndex()
{
    static const std::vector<int16_t> index = [] {
        std::vector<int16_t> rows(0x10000, -1);
        for (size_t i = 0; i < XPlaneValues::RowCount(); ++i) {
            if (XPlaneValues::Rows()[i].offset == XPlaneValues::kApHeadingRow)
                continue;
            const uint32_t offset = XPlaneValues::RowOffset(i, 0);
            if (offset < rows.size() && rows[offset] < 0)
                rows[offset] = static_cast<int16_t>(i);
        }
        return rows;
    }();
    return index;
}

size_t ApHeadingRow()
{
    static const size_t row = [] {
        for (size_t i = 0; i < XPlaneValues::RowCount(); ++i)
            if (XPlaneValues::Rows()[i].offset == XPlaneValues::kApHeadingRow)
                return i;
        return XPlaneValues::RowCount();
    }();
    return row;
}

double SlotValue(XPlaneValues& values, size_t row)
{
    const std::span<std::byte> slot = values.Slot(row);
    uint8_t b[8] = {};
    std::memcpy(b, slot.data(), std::min<size_t>(slot.size(), 8));
    switch (XPlaneValues::Rows()[row].slot) {
        case XSlot::Byte:
            return b[0];
        case XSlot::Integer:
            return static_cast<int16_t>(b[0] | b[1] << 8);
        case XSlot::Long:
            return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                        static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
        case XSlot::Double: {
            double v;
            std::memcpy(&v, b, 8);
            return v;
        }
    }
    return 0;
}

}  // namespace

double XView::V(uint32_t offset) const
{
    const std::vector<int16_t>& index = RowIndex();
    if (offset >= index.size() || index[offset] < 0)
        NotRead(offset);
    return SlotValue(values_, static_cast<size_t>(index[offset]));
}

bool XView::Has(uint32_t offset) const
{
    const std::vector<int16_t>& index = RowIndex();
    return offset < index.size() && index[offset] >= 0;
}

double XView::Engine(int engine, uint32_t engineOneOffset) const
{
    if (engine < 1 || engine > 4)
        NotRead(engineOneOffset);
    return V(engineOneOffset + XPlaneValues::kEngineStride * static_cast<uint32_t>(engine - 1));
}

double XView::ApHeading() const
{
    const size_t row = ApHeadingRow();
    if (row >= XPlaneValues::RowCount())
        NotRead(XPlaneValues::kApHeadingRow);
    return SlotValue(values_, row);
}
