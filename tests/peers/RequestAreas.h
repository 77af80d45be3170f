#pragma once
// Request areas as the server sends them to a simulator end: one read or
// one write, each ended by the end mark.
#include <algorithm>
#include <cstdint>
#include <vector>
#include "common/simwire/LinkProtocol.h"

// A request area that reads `size` bytes at `offset` (slot 1).
inline std::vector<uint8_t> ReadArea(uint32_t offset, uint32_t size)
{
    std::vector<uint8_t> area(LinkArea::kReadHeader + size + LinkArea::kEndMark, 0);
    LinkArea::Put32(area.data(), LinkArea::kRead);
    LinkArea::Put32(area.data() + 4, offset);
    LinkArea::Put32(area.data() + 8, size);
    LinkArea::Put32(area.data() + 12, 1);
    return area;
}

// A request area that writes `bytes` at `offset`.
inline std::vector<uint8_t> WriteArea(uint32_t offset, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> area(LinkArea::kWriteHeader + bytes.size() + LinkArea::kEndMark, 0);
    LinkArea::Put32(area.data(), LinkArea::kWrite);
    LinkArea::Put32(area.data() + 4, offset);
    LinkArea::Put32(area.data() + 8, static_cast<uint32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), area.begin() + LinkArea::kWriteHeader);
    return area;
}
