#include "platform/agauge/AGaugeGeometry.h"
#include <cmath>
#include "platform/agauge/AGaugeError.h"

namespace AGaugeGeometry {
int Pixels(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > 32767)
        throw AGaugeError(kAGaugeBadValue);
    return int(std::lround(v));
}

int Size(double v)
{
    const int p = Pixels(v);
    if (p < 0)
        throw AGaugeError(kAGaugeBadValue);
    return p;
}
}  // namespace AGaugeGeometry
