#pragma once
#include <cstdint>
#include <span>

// Small routines of the server that the data cycles, the writers, the
// dispatch, the sounds and the stick windows share. Whole-number conversions
// round halves to the even neighbour; the ones that can fail raise a
// RuntimeError to the caller, whose own error policy handles it.
//
// The server's other small routines live with their kind: the temperature
// conversion and the arc functions in common/helpers/modMainHelpers.h, the
// numeric-text filter in common/locale/modLocale.h, the byte split in
// server/simlink/ServerHelpers.h, and the keystroke text, the COM fraction and
// the frequency lists with the command dispatch (server/dispatch/Dispatch.h).

namespace modMain {

// A two-digit BCD byte to its number: 0x45 gives 45 (digits are not checked:
// 0xFA gives 160).
int16_t BcdToDecimal(int16_t value);

// ln(x) / ln(10) in single precision; x <= 0 raises error 5.
float Log10(float x);

// True when at least one client connection is up.
bool AnyClientUp();

}  // namespace modMain

namespace BitwiseOps {
// Left: 2^bits x value; right: value divided by 2^bits, cut toward zero.
// Overflow raises error 6.
int32_t Shift(int32_t value, int32_t bits, bool left);
}  // namespace BitwiseOps

namespace QuadReg {
// The least-squares parabola through the whole-number points 0..n: the
// coefficients a, b, c of y = a x^2 + b x + c (rounded to 8 decimals) and
// the fit quality (see common/helpers/QuadReg.h).
float QuadraticFit(std::span<const int32_t> x, std::span<const int32_t> y, int16_t n, std::span<float, 3> coefficients);
}  // namespace QuadReg
