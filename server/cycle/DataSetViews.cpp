#include "server/cycle/DataSetViews.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void NotRead(uint32_t offset)
{
    throw std::out_of_range("offset not in the data set: " + std::to_string(offset));
}

// Elements 36 on of the 8-byte list, in request order.
constexpr uint32_t kListedDoubles[] = {0x2408, 0x2508, 0x2608, 0x2708, 0x3B70, 0x3AB0, 0x39F0, 0x3930, 0x2EE8,
                                       0x2EF0, 0x30C0, 0x2EB0, 0x2EC0, 0x0B18, 0x2824, 0x282C, 0x2834};
constexpr uint32_t kEngineDoubles[] = {0x08E8, 0x0918, 0x0980, 0x09B0, 0x0A18, 0x0A48, 0x0AB0, 0x0AE0};

}  // namespace

double TailView::D(uint32_t offset) const
{
    for (size_t i = 0; i < std::size(kEngineDoubles); ++i)
        if (kEngineDoubles[i] == offset)
            return t_.EngineFlowDoubles[i + 1];
    if (offset >= 0x2000 && offset < 0x2400) {
        const uint32_t engine = (offset - 0x2000) / 0x100;
        const uint32_t within = (offset - 0x2000) % 0x100;
        if (within < 0x40 && within % 8 == 0)
            return t_.SimDoubles[9 * engine + within / 8];
        if (within == 0x60)
            return t_.SimDoubles[9 * engine + 8];
        NotRead(offset);
    }
    for (size_t i = 0; i < std::size(kListedDoubles); ++i)
        if (kListedDoubles[i] == offset)
            return t_.SimDoubles[36 + i];
    if (offset >= 0x2840 && offset <= 0x28B8 && offset % 8 == 0)
        return t_.SimDoubles[53 + (offset - 0x2840) / 8];
    NotRead(offset);
}

int32_t TailView::Long(uint32_t offset) const
{
    switch (offset) {
        case 0x281C:
            return t_.SimLongs[2];
        case 0x2E80:
            return t_.SimLongs[3];
        case 0x2E88:
            return t_.SimLongs[4];
        case 0x2EC8:
            return t_.SimLongs[5];
        default:
            NotRead(offset);
    }
}

uint8_t TailView::B(uint32_t offset) const
{
    if (offset == 0x3BFA || offset == 0x3BFB)
        return t_.IndicatorBytes[offset - 0x3BFA + 1];
    if (offset >= 0x3BD6 && offset <= 0x3BE7)
        return t_.IndicatorBytes[offset - 0x3BD6 + 3];
    if (offset == 0x0B71)
        return t_.IndicatorBytes[21];
    if (offset == 0x32F8)
        return t_.IndicatorBytes[22];
    if (offset >= 0x3100 && offset <= 0x3124)
        return t_.RadioBytes[offset - 0x3100 + 1];
    if (offset >= 0x3000 && offset <= 0x305F)
        return t_.IdentBytes[offset - 0x3000 + 1];
    NotRead(offset);
}

uint8_t FsView::B(uint32_t offset) const
{
    if (offset >= 0x0264 && offset <= 0x1363)
        return block_.at(offset - 0x0263);
    if (offset >= 0x0238 && offset <= 0x023C)
        return t_.SimTimeBytes[offset - 0x0237];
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
    if (offset < 0x0264 || offset > 0x1363 || block_.size() != 4353)
        NotRead(offset);
    return std::span(block_).subspan(offset - 0x0263);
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
