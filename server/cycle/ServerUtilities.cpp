#include "server/cycle/ServerUtilities.h"

#include <cmath>
#include <vector>

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/helpers/QuadReg.h"
#include "server/state/ClientLinks.h"

namespace modMain {

int16_t BcdToDecimal(int16_t value) { return CInt(std::floor(value / 16.0) * 10 + (value & 15)); }

float Log10(float x)
{
    if (!(x > 0))
        throw RuntimeError(ErrInvalidCall);
    return std::log(x) / std::log(10.0f);
}

bool AnyClientUp()
{
    IClientLinks& links = ClientLinks();
    for (int i = 0; i < links.ClientCount(); ++i)
        if (links.IsUp(i))
            return true;
    return false;
}

}  // namespace modMain

namespace BitwiseOps {

int32_t Shift(int32_t value, int32_t bits, bool left)
{
    const double factor = std::pow(2.0, bits);
    if (left)
        return CLng(factor * value);
    const int32_t divisor = CLng(factor);
    if (divisor == 0)
        throw RuntimeError(ErrDivisionByZero);
    return value / divisor;
}

}  // namespace BitwiseOps

namespace QuadReg {

float QuadraticFit(std::span<const int32_t> x, std::span<const int32_t> y, int16_t n, std::span<float, 3> coefficients)
{
    std::vector<float> fx(x.begin(), x.end());
    std::vector<float> fy(y.begin(), y.end());
    return QuadraticFit(std::span<const float>(fx), std::span<const float>(fy), n, coefficients);
}

}  // namespace QuadReg
