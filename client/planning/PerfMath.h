#pragma once
#include <QString>
#include <cstdint>

// Checked arithmetic of the performance calculation: a zero divisor, the root
// of a negative number or a value beyond its integer type raises RuntimeError
// naming what was computed, so a failed step can say which value it was.
namespace PerfMath {
double Div(double numerator, double divisor, const char* what);
double Sqrt(double value, const char* what);
int16_t Round16(double value, const char* what);
int32_t Round32(double value, const char* what);
// Halves up (the client's rounding routine).
double HalfUp(double value);
double TwoDecimals(double value);
}  // namespace PerfMath
