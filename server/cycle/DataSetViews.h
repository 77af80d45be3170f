#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "server/simlink/DataSetTables.h"

// The data cycles' views of what one exchange with the simulator filled:
// values by simulator offset, whichever table holds them.

// The tail that both data sets read: the 8-byte values, the 4-byte switch
// words, the 2-byte reads of the flap increment and the indicator bytes, and
// the 0x3100 and 0x3000 byte blocks. Asking for an offset the tail does not
// hold raises std::out_of_range (a failing decode).
class TailView {
public:
    explicit TailView(const FsDataSetTables& t) : t_(t) {}
    double D(uint32_t offset) const;
    int32_t Long(uint32_t offset) const;
    uint8_t B(uint32_t offset) const;
    double U16(uint32_t offset) const { return B(offset) + 256.0 * B(offset + 1); }
    std::span<const uint8_t> IdentBlock() const { return std::span(t_.IdentBytes).subspan(1, 96); }

private:
    const FsDataSetTables& t_;
};

// The FS data set: the time bytes, the block 0x0264..0x1363 and the tail.
class FsView {
public:
    FsView(const std::vector<uint8_t>& block, const FsDataSetTables& t) : block_(block), t_(t), tail_(t) {}
    uint8_t B(uint32_t offset) const;
    double U16(uint32_t offset) const { return B(offset) + 256.0 * B(offset + 1); }
    double U32(uint32_t offset) const { return U16(offset) + 65536.0 * U16(offset + 2); }
    int32_t S32(uint32_t offset) const { return static_cast<int32_t>(static_cast<uint32_t>(U32(offset))); }
    // An 8-byte floating point value of the block.
    double F64(uint32_t offset) const;
    // The block from `offset` to its end (the ident scans stop there).
    std::span<const uint8_t> BlockFrom(uint32_t offset) const;
    // The first two bytes read at the autopilot heading offset.
    double ApHeadingWord() const { return t_.ApHeadingBlock.at(1) + 256.0 * t_.ApHeadingBlock.at(2); }
    const TailView& Tail() const { return tail_; }

private:
    const std::vector<uint8_t>& block_;
    const FsDataSetTables& t_;
    TailView tail_;
};

class XPlaneValues;

// The X-Plane data set: one typed value per read, found by offset through an
// index made once; the tail as in the FS set.
class XView {
public:
    XView(XPlaneValues& values, const FsDataSetTables& t) : values_(values), tail_(t) {}
    // The value of the read at `offset` as its slot type gives it (bytes
    // unsigned, 16- and 32-bit words signed, doubles); std::out_of_range for
    // an offset the set does not read.
    double V(uint32_t offset) const;
    bool Has(uint32_t offset) const;
    // Engine e's read at engine 1's offset `engineOneOffset`.
    double Engine(int engine, uint32_t engineOneOffset) const;
    double ApHeading() const;
    const TailView& Tail() const { return tail_; }

private:
    XPlaneValues& values_;
    TailView tail_;
};
