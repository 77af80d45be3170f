#pragma once
#include <cstdint>

// Number helpers of the server's procedure module.
namespace modMain {

// quotient = the largest whole number not above value / divisor (in double
// precision); remainder = value modulo divisor with the sign of value.
void DivideWithRemainder(int32_t value, int32_t& remainder, int32_t& quotient, int32_t divisor);
// tens = the largest whole number not above value / 10; units = value - 10 x tens.
void SplitTensUnits(int32_t value, int32_t& units, int32_t& tens);

}  // namespace modMain
