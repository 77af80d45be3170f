#include "common/joysticks/AxisConversion.h"
#include <cmath>
#include "common/classic/NumberText.h"

namespace {

int R(double x) { return static_cast<int>(std::nearbyint(x)); }

// The lever value of a flap angle for simulators that take the lever itself.
SimValue LeverForAngle(int a)
{
    const float f = static_cast<float>(a);
    if (a < 1)
        return SimValue::Whole(0);
    if (a <= 2)
        return SimValue::Single(4094.0f - (2.0f - f) * 2047.0f);
    if (a <= 5)
        return SimValue::Single(6141.0f - (5.0f - f) * 2047.0f / 3.0f);
    if (a <= 10)
        return SimValue::Single(8192.0f - (10.0f - f) * 2051.0f / 5.0f);
    if (a <= 15)
        return SimValue::Single(10235.0f - (15.0f - f) * 2043.0f / 5.0f);
    if (a <= 25)
        return SimValue::Single(12282.0f - (25.0f - f) * 2047.0f / 10.0f);
    if (a <= 30)
        return SimValue::Single(14329.0f - (30.0f - f) * 2047.0f / 5.0f);
    if (a <= 45)
        return SimValue::Single(16383.0f - (45.0f - f) * 2054.0f / 15.0f);
    return {};
}

// The detent is chosen by the switch points (each halfway between two lever
// positions), so every detent is reached around its own lever position and
// the last one does not need the very end of the axis.
SimValue FlapRule(float v, const FlapContext& ctx)
{
    if (!ctx.table)
        return {};
    const FlapDetentArray& t = *ctx.table;
    const int n = t[0].FlapAngle;
    if (n < 1 || n > kMaxFlapDetents)
        return {};
    const int h = static_cast<int>(std::floor(v / 2.0f));
    int detent = 1;
    for (int i = 2; i <= n; ++i) {
        if (h >= t[static_cast<size_t>(i)].SwitchPoint)
            detent = i;
    }
    if (ctx.simulatorVersion >= 2)
        return SimValue::Whole((detent - 1) * ctx.flapStep);
    return LeverForAngle(t[static_cast<size_t>(detent)].FlapAngle);
}

}  // namespace

QString SimValue::Text() const
{
    switch (kind) {
        case Kind::Empty:
            return {};
        case Kind::Whole:
            return QString::number(static_cast<long long>(value));
        case Kind::Single:
            return SingleText(static_cast<float>(value));
        case Kind::Double:
            return DoubleText(value);
    }
    return {};
}

namespace StickConversion {

SimValue SnapToHalf(float x)
{
    const float i = std::floor(x);
    if (x - i <= 0.5f)
        return SimValue::Single(i);
    return SimValue::Double(static_cast<double>(i) + 0.5);
}

SimValue SnapNavFraction(float x)
{
    const float y = x * 10.0f;
    const float i = std::floor(y);
    const float d = y - i;
    if (d <= 0.5f)
        return SimValue::Single(i / 10.0f);
    return SimValue::Double((static_cast<double>(i) + 0.5) / 10.0);
}

SimValue SnapComFraction(float x)
{
    const float y = x * 10.0f;
    const float i = std::floor(y);
    const float d = y - i;
    const double di = static_cast<double>(i);
    if (d > 0.75f)
        return SimValue::Double((di + 0.74) / 10.0);
    if (d > 0.5f)
        return SimValue::Double((di + 0.5) / 10.0);
    if (d > 0.25f)
        return SimValue::Double((di + 0.24) / 10.0);
    return SimValue::Single(i / 10.0f);
}

SimValue AxisToSimValue(StickProgram program, int code, float v, const FlapContext& flaps)
{
    const bool server = program == StickProgram::Server;
    // Every factor below is taken in single precision, as the value is.
    const float f = v / 32767.0f;
    auto times = [&](SimValue s, double k) {
        if (s.IsEmpty())
            return s;
        s.value *= k;
        return s;
    };
    switch (code) {
        case 0:
            return SimValue::Whole(R(f * 360.0f));
        case 1:
        case 2:
        case 3:
        case 4:
            return SimValue::Whole(R(f * 9.0f));
        case 5:
            return SimValue::Whole(R(f * 100.0f + 950.0f));
        case 6:
            return times(SnapToHalf(f * 65.0f), 1000.0);
        case 7:
            return times(SnapToHalf(f * 40.0f), 1000.0);
        case 8:
            return SimValue::Single(f * 360.0f);
        case 9:
            return SimValue::Single(f * 2.0f);
        case 10:
            return SimValue::Whole(R(f * 500.0f));
        case 11:
            return SimValue::Single(std::floor((16383.0f - v) / 32767.0f * 140.0f) * 100.0f);
        case 12:
            return SimValue::Single(std::floor((16383.0f - v) / 32767.0f * 70.0f) * 100.0f);
        case 13:
        case 14:
        case 16:
            return SimValue::Single(16383.0f - v);
        case 15:
            return SimValue::Single(v - 16383.0f);
        case 17:
        case 18:
        case 19:
            if (server)
                return SimValue::Whole(v > 2000.0f ? R(v) : 0);
            return SimValue::Whole(v < 30767.0f ? R(v) : 32767);
        case 20:
        case 64:
        case 66:
        case 68:
            return SimValue::Whole(R(f * 18.0f) + 118);
        case 21:
        case 65:
        case 67:
        case 69:
            return SnapComFraction(f * 0.975f);
        case 22:
            return FlapRule(v, flaps);
        case 23:
            return SimValue::Whole(R(f * 7.0f));
        case 24:
        case 25:
        case 26:
        case 27:
        case 28:
            return SimValue::Whole(R(f * 2.0f));
        case 29:
        case 30:
        case 31:
        case 32:
        case 33:
            return SimValue::Whole(R(f * 4.0f - 0.5f));
        case 39:
        case 41:
        case 70:
        case 72:
            return SimValue::Whole(R(f * 9.0f) + 108);
        case 40:
        case 42:
        case 71:
        case 73:
            return SnapNavFraction(f * 0.999f);
        case 48:
            return SimValue::Whole(R(v / 2.0f));
        case 56:
            if (server)
                return SimValue::Whole(R(f * 125.0f) - 25);
            return SimValue::Whole(R(f * 125.0f - 25.0f));
        case 54:
        case 55:
        case 57:
        case 58:
            return SimValue::Whole(R(f * 125.0f - 25.0f));
        case 59:
        case 60: {
            int h = R(f * 370.0f);
            if (h % 2 != 0)
                ++h;
            if (h > 360)
                h -= 360;
            return SimValue::Whole(h);
        }
        case 61:
            return SimValue::Whole(0);
        case 62:
        case 63:
            return SimValue::Whole(R(f * 4.0f) + 1);
        case 86:
            return SimValue::Single((v - 16383.0f) * 500.0f / 32767.0f);
        case 87:
        case 88:
            return SimValue::Single((v - 16383.0f) * 20.0f / 32767.0f);
        case 107:
            return SimValue::Single((v - 16383.0f) * 80.0f / 32767.0f);
        case 999:
            if (server)
                return {};
            return SimValue::Single(v);
        default:
            break;
    }
    if ((code >= 34 && code <= 38) || (code >= 43 && code <= 47) || (code >= 49 && code <= 53))
        return SimValue::Whole(R(f * 100.0f));
    return {};
}

}  // namespace StickConversion
