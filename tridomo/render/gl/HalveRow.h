#pragma once
#include <cstdint>

namespace gldevice {

// One row of a frame at half its size: each of `count` pixels the mean of
// the two RGBA texels of each of the rows `top` and `bottom` under it, then
// of the two rows, each mean rounded half up; written in RGBA bytes, or in
// the screen's words (B G R A in memory) with `words`.
void HalveRow(const uint8_t* top, const uint8_t* bottom, uint8_t* out, int count, bool words);

}  // namespace gldevice
