#pragma once
#include <cstdint>
#include <span>

namespace QuadReg {

// Least-squares fit of y = a*x^2 + b*x + c to the points 0..lastIndex.
// coefficients receives a, b, c (rounded to 8 decimals). Returns the fit
// quality, the square root of the coefficient of determination (0..1), or -1
// when all y values are equal.
//
// When the x values cannot carry a slope (all equal, or a single point) the
// fit is the horizontal line through the mean y: coefficients 0, 0, mean, and
// the quality is 0 (or -1 when all y are equal). When only two distinct x
// values exist the fit falls back to the straight line through them. Single
// precision can push the coefficient of determination a hair outside 0..1; it
// is clamped so the square root is always defined. A lastIndex beyond the
// shorter of the two arrays is cut to fit; no points give 0, 0, 0 and -1.
float QuadraticFit(std::span<const float> x, std::span<const float> y, int16_t lastIndex,
                   std::span<float, 3> coefficients);

}  // namespace QuadReg
