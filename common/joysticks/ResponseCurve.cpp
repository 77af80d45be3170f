#include "common/joysticks/ResponseCurve.h"
#include <cmath>

float ResponseCurve::Apply(float v) const
{
    const float s = kUnitsPerPercent;
    if (x3 == 0.0f) {
        const float u = v / s;
        return (m1 * u * u + m2 * u + m3) * s;
    }
    const float end1 = x2 * s;
    const float end2 = x3 * s;
    if (v < end1)
        return y1 * s + v * m1;
    if (v < end2)
        return y1 * s + s * x2 * m1 + (v - s * x2) * m2;
    return y1 * s + s * x2 * m1 + s * (x3 - x2) * m2 + (v - s * x3) * m3;
}

int ResponseCurve::Shaped(float v) const
{
    float out = Apply(v);
    if (!(out >= 0.0f))  // NaN from a broken curve counts as the bottom
        out = 0.0f;
    if (out > 32767.0f)
        out = 32767.0f;
    return static_cast<int>(std::nearbyint(out));
}
