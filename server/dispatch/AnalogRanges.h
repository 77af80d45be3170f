#pragma once
#include <cstdint>
#include <optional>

// What each analog item's field can hold. A value outside it (or not a
// number) is refused before anything is written or kept.
namespace AnalogRanges {

struct Range {
    int16_t code;
    const char* field;  // the field as the status bar names it
    double low, high;   // inclusive
};

// The range of `code`; none for a code that takes no value or does nothing.
std::optional<Range> Find(int16_t code);

bool Holds(const Range& range, double value);

}  // namespace AnalogRanges
