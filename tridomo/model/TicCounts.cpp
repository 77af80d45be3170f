#include "tridomo/model/TicCounts.h"

#include <algorithm>
#include <cmath>

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "tridomo/model/modPublic.h"

TicCounts CountTics(double storedStart, double storedStop, double delta, int16_t explicitLabels)
{
    const double s = storedStart * modPublic::kRadianFactor;
    const double e = storedStop * modPublic::kRadianFactor;
    const float s0 = modPublic::RoundDecimals(CSng(s), 0);
    const float e0 = modPublic::RoundDecimals(CSng(e), 0);
    const float d = CSng(delta);
    if (d == 0)
        throw RuntimeError(ErrDivisionByZero);
    const double n = static_cast<double>(std::fabs(e0 - s0) / d + 1);
    if (!std::isfinite(n) || n > 32767)
        throw RuntimeError(ErrOverflow);
    // A ring has at least one tic, also when a negative delta counts below it.
    const int16_t count = std::max<int16_t>(CInt(n), 1);
    TicCounts out;
    out.tics = count;
    out.labels = explicitLabels != 0 ? explicitLabels : count;
    if (out.labels < 1)
        out.labels = 1;
    out.start = CSng(s);
    return out;
}
