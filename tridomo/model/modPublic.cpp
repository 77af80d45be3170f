#include "tridomo/model/modPublic.h"

#include <cmath>

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"

namespace modPublic {

int32_t ColorToARGB(int32_t colour, int16_t alpha)
{
    if (colour == -1)
        return 0x00FFFFFF;
    if (colour < 0)
        return 0;
    const uint32_t c = static_cast<uint32_t>(colour);
    const uint32_t red = c & 0xFF;
    const uint32_t green = (c >> 8) & 0xFF;
    const uint32_t blue = (c >> 16) & 0xFF;
    const uint32_t a = static_cast<uint32_t>(static_cast<uint16_t>(alpha)) & 0xFF;
    return static_cast<int32_t>((a << 24) | (red << 16) | (green << 8) | blue);
}

QString CommaToPoint(const QString& text, QChar find, QChar replacement)
{
    QString copy = text;
    return copy.replace(find, replacement);
}

float RoundDecimals(float value, int16_t decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = static_cast<double>(value) * scale;
    if (scale == 0 || !std::isfinite(scale) || !std::isfinite(scaled))
        throw RuntimeError(ErrOverflow);
    // The readouts show negative values too (vertical speed, temperatures), so
    // both signs round alike instead of cutting negatives toward zero.
    const double magnitude = std::fabs(scaled);
    double whole = std::trunc(magnitude);
    if (magnitude - whole >= 0.5)
        whole += 1;
    return CSng(std::copysign(whole, scaled) / scale);
}

}  // namespace modPublic
