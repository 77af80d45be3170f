#include "server/simlink/ServerHelpers.h"
#include <cmath>

namespace modMain {

void DivideWithRemainder(int32_t value, int32_t& remainder, int32_t& quotient, int32_t divisor)
{
    quotient = static_cast<int32_t>(std::floor(static_cast<double>(value) / divisor));
    remainder = value % divisor;
}

void SplitTensUnits(int32_t value, int32_t& units, int32_t& tens)
{
    tens = static_cast<int32_t>(std::floor(value / 10.0));
    units = value - 10 * tens;
}

}  // namespace modMain
