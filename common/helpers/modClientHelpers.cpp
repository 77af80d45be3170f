#include "common/helpers/modClientHelpers.h"
#include <cmath>
#include "common/classic/Conversions.h"

namespace modClient {

namespace {

// The classic helpers cut the value and added one when the fraction reached a
// half, which sent every negative value toward zero (-2.7 became -2). Working
// on the magnitude keeps the positive results and makes negatives mirror them.
float RoundHalfAway(float value)
{
    const float magnitude = std::fabs(value);
    const float whole = std::trunc(magnitude);
    const float fraction = magnitude - whole;
    const float rounded = fraction < 0.5f ? whole : whole + 1.0f;
    return value < 0 && rounded != 0 ? -rounded : rounded;
}

float RoundScaled(float value, double scale)
{
    const float scaled = static_cast<float>(scale * value);
    // Beyond the single range the scaled value has no fraction left to round.
    if (!std::isfinite(scaled))
        return value;
    return static_cast<float>(RoundHalfAway(scaled) / scale);
}

}  // namespace

int16_t RoundToInteger(float value) { return CInt(RoundHalfAway(value)); }

Variant RoundHalfUp(float value) { return Variant::FromSingle(RoundHalfAway(value)); }

float RoundTo2Decimals(float value)
{
    const float scaled = value * 100.0f;
    if (!std::isfinite(scaled))
        return value;
    return RoundHalfAway(scaled) / 100.0f;
}

float RoundToDecimals(float value, int16_t decimals) { return RoundScaled(value, std::pow(10.0, decimals)); }

QString FileNameOfPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
    return slash < 0 ? QString() : path.mid(slash + 1);
}

}  // namespace modClient
