#include "client/planning/PerfMath.h"
#include <cmath>
#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/helpers/modClientHelpers.h"

namespace PerfMath {

static QString Said(int number, const char* what)
{
    return RuntimeErrorDescription(number) + QStringLiteral(" (") + QLatin1String(what) + QLatin1Char(')');
}

double Div(double numerator, double divisor, const char* what)
{
    if (divisor == 0 || !std::isfinite(divisor))
        throw RuntimeError(ErrDivisionByZero, Said(ErrDivisionByZero, what));
    return numerator / divisor;
}

double Sqrt(double value, const char* what)
{
    if (value < 0 || !std::isfinite(value))
        throw RuntimeError(ErrInvalidCall, Said(ErrInvalidCall, what));
    return std::sqrt(value);
}

int16_t Round16(double value, const char* what)
{
    if (!std::isfinite(value) || value >= 32767.5 || value < -32768.5)
        throw RuntimeError(ErrOverflow, Said(ErrOverflow, what));
    return CInt(value);
}

int32_t Round32(double value, const char* what)
{
    if (!std::isfinite(value) || value >= 2147483647.5 || value < -2147483648.5)
        throw RuntimeError(ErrOverflow, Said(ErrOverflow, what));
    return CLng(value);
}

double HalfUp(double value) { return modClient::RoundHalfUp(static_cast<float>(value)).ToDouble(); }

double TwoDecimals(double value) { return modClient::RoundTo2Decimals(static_cast<float>(value)); }

}  // namespace PerfMath
