#pragma once
#include <stdexcept>

#include "common/classic/RuntimeError.h"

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
