#include "client/state/InstrumentValues.h"
#include <cmath>
#include <cstdlib>
#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"

namespace InstrumentValues {

void SplitValue(float value, std::array<float, 6>& digits)
{
    const double v = value;
    const double d1 = std::trunc(v / 10000);
    const double d2 = std::trunc(v / 1000 - d1 * 10);
    const double d3 = std::trunc(v / 100 - d1 * 100 - d2 * 10);
    const double d4 = std::trunc(v / 10 - d1 * 1000 - d2 * 100 - d3 * 10);
    const double d5 = std::trunc(v - d1 * 10000 - d2 * 1000 - d3 * 100 - d4 * 10);
    digits[1] = static_cast<float>(d1);
    digits[2] = static_cast<float>(d2);
    digits[3] = static_cast<float>(d3);
    digits[4] = static_cast<float>(d4);
    digits[5] = static_cast<float>(d5);
}

namespace {
// The schedule's brackets were 16-bit products.
double Bracket(int factor, int stop, int flaps)
{
    const long product = static_cast<long>(factor) * (static_cast<long>(stop) - flaps);
    if (product < -32768 || product > 32767)
        throw RuntimeError(ErrOverflow);
    return static_cast<double>(product);
}
}  // namespace

int16_t SetFlaps98(int flaps, int maxFlapAngle)
{
    double angle;
    if (flaps <= 2047)
        angle = 1 - Bracket(1, 2047, flaps) / 2047;
    else if (flaps <= 4094)
        angle = 2 - Bracket(1, 4094, flaps) / 2047;
    else if (flaps <= 6141)
        angle = 5 - Bracket(3, 6141, flaps) / 2047;
    else if (flaps <= 8192)
        angle = 10 - Bracket(5, 8192, flaps) / 2051;
    else if (flaps <= 10235)
        angle = 15 - Bracket(5, 10235, flaps) / 2043;
    else if (flaps <= 12282)
        angle = 25 - Bracket(10, 12282, flaps) / 2047;
    else if (flaps <= 14329)
        angle = 30 - Bracket(5, 14329, flaps) / 2047;
    else if (flaps <= 16382)
        angle = 45 - Bracket(15, 16383, flaps) / 2054;
    else if (flaps == 16383)
        angle = maxFlapAngle;
    else
        angle = 0;
    return CInt(angle);
}

float GetN1Target(const PanelState& state, int n)
{
    const int slot = n + 1;
    if (slot < 0 || slot >= static_cast<int>(state.EngThrottle.size()))
        throw RuntimeError(ErrSubscript);
    const float t = static_cast<float>(std::abs(static_cast<int>(state.EngThrottle[static_cast<size_t>(slot)])));
    const long double x = t;
    const long double a = -0.00198213f, b = 0.9820824f, c = 23.03027f;
    return static_cast<float>(a * x * x + b * x + c);
}

float GetEPRTarget(const PanelState& state, int n) { return GetN1Target(state, n); }

QString GetThrustModeText(int phase, int apToga)
{
    switch (phase) {
        case FlightPhaseCode::Preflight:
            return QStringLiteral("---");
        case FlightPhaseCode::Takeoff:
            return QStringLiteral("T/O");
        case FlightPhaseCode::Climb:
            return QStringLiteral("CLB");
        case FlightPhaseCode::Cruise:
        case FlightPhaseCode::Predescent:
            return QStringLiteral("CRZ");
        default:
            break;
    }
    if (phase == FlightPhaseCode::Descent && apToga > 0)
        return QStringLiteral("G/A");
    if (phase <= FlightPhaseCode::Descent)
        return QStringLiteral("CON");
    return QStringLiteral("---");
}

}  // namespace InstrumentValues
