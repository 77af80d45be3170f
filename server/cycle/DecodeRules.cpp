#include "server/cycle/DecodeRules.h"

#include <cmath>

#include "common/classic/Conversions.h"
#include "common/classic/Cp1252.h"
#include "common/classic/Regional.h"
#include "common/classic/RuntimeError.h"
#include "common/helpers/modMainHelpers.h"

namespace CycleDecode {

namespace {
constexpr double kTwo32 = 4294967296.0;
}

float GmtTime(uint8_t hour, uint8_t minute) { return static_cast<float>(hour + minute / 100.0); }

float MagVariation(double u16)
{
    const double m = u16 * 360 / 65536;
    return static_cast<float>(m > 180 ? m - 360 : m);
}

int16_t GroundSpeed(double u32) { return CInt(u32 / 65536 * 3600 / 1852); }

float VerticalSpeed(double u16)
{
    const double v = u16 > 32767 ? u16 - 65535 : u16;
    return static_cast<float>(v / 256 * 60 * 3.28084);
}

float Ball(uint8_t b) { return b > 127 ? static_cast<float>(255 - b) : -static_cast<float>(b); }

float TurnRate(double u16) { return static_cast<float>(u16 > 32767 ? u16 - 65535 : u16); }

float Latitude(int32_t whole) { return static_cast<float>(whole / 111130.53125); }

float Longitude(double u32)
{
    const double l = u32 / 11930464.7111111;
    return static_cast<float>(l > 180 ? l - 360 : l);
}

double Altitude(double whole, double fraction, bool fs98)
{
    const double f = static_cast<float>(fraction);
    if (fs98)
        return (whole > 32767 ? whole - 65536 : whole) * 3.28115;
    if (whole > 2147483647.0)
        return (f + (whole - kTwo32)) * 3.28115;
    return (whole + f) * 3.28115;
}

float Pitch(double u32)
{
    const double p = u32 * 360 / kTwo32;
    return static_cast<float>(p > 90 ? 360 - p : -p);
}

float Angle32(double u32) { return static_cast<float>(u32 * 360 / kTwo32); }

float Angle16(double u16) { return static_cast<float>(u16 * 360 / 65536); }

float MagneticHeading(float trueHeading, float magVariation)
{
    float h = trueHeading - magVariation;
    if (h < 0)
        h += 360;
    if (h > 360)
        h -= 360;
    return h;
}

int16_t Bcd(uint8_t b) { return static_cast<int16_t>((b >> 4) * 10 + (b & 15)); }

float Adf2Frequency(uint8_t mainLow, uint8_t mainHigh, uint8_t tenths, uint8_t thousands)
{
    const int16_t main = CInt(Bcd(mainHigh) * 100 + Bcd(mainLow));
    const int16_t thousandsPart = CInt(thousands * 1000);
    return static_cast<float>(main + thousandsPart + tenths / 10.0);
}

QByteArray Ident(std::span<const uint8_t> bytes)
{
    QByteArray text;
    for (uint8_t b : bytes) {
        if (b == 0)
            break;
        if (b != ' ')
            text += static_cast<char>(b);
    }
    return text;
}

int16_t Switch16(double u16) { return CInt(u16); }

float ApHeading(double u16, float factor)
{
    if (factor == 0)
        throw RuntimeError(ErrDivisionByZero);
    return CSng(u16 / factor);
}

int32_t ApAltitude(double u32) { return CLng(u32 / 19975.372); }

float ApMach(double u16) { return static_cast<float>(u16 / 65500); }

int32_t ApVertSpeed(double u16)
{
    const int32_t v = CLng(u16);
    return v > 32767 ? CLng(u16 - 65536) : v;
}

double FractionForm(uint8_t lo, uint8_t hi) { return (hi + lo / 256.0) / 0.64; }

int16_t IntegerWordForm(uint8_t lo, uint8_t hi) { return CInt(CInt(hi * 256) + lo); }

float Throttle(uint8_t lo, uint8_t hi)
{
    const float t = static_cast<float>(FractionForm(lo, hi));
    return t > 100 ? t - 400 : t;
}

float OilTemperature(uint8_t lo, uint8_t hi)
{
    const int s = hi < 128 ? hi : hi - 256;
    return static_cast<float>((s + lo / 256.0) * 1.4 / 0.64);
}

int16_t EngineSelection(uint8_t first, uint8_t second)
{
    const int sum = first + second;
    if (sum > 255)
        throw RuntimeError(ErrOverflow);
    return static_cast<int16_t>(sum);
}

float RankineToCelsius(double rankine) { return modMain::FahrenheitToCelsius(CSng(rankine - 459.67)); }

float TankLevel(double u32) { return static_cast<float>(u32 * 0.0000119209289550781); }

float FuelOnBoard(const TankReadings& t)
{
    const double sum = static_cast<double>(t.LeftAuxLevel) * t.LeftAuxCapacity +
                       static_cast<double>(t.RightAuxLevel) * t.RightAuxCapacity +
                       static_cast<double>(t.LeftMainLevel) * t.LeftMainCapacity +
                       static_cast<double>(t.RightMainLevel) * t.RightMainCapacity +
                       static_cast<double>(t.CentreLevel) * t.CentreCapacity +
                       static_cast<double>(t.LeftTipLevel) * t.LeftTipCapacity +
                       static_cast<double>(t.RightTipLevel) * t.RightTipCapacity;
    return CSng(static_cast<float>(t.PoundsPerGallon) / 100.0 * sum);
}

float RecordPressure(float settingHpa, float seaLevelHpa, double trueAltitudeFeet, int32_t altimeterFeet)
{
    if (altimeterFeet == 0)
        return seaLevelHpa;
    return static_cast<float>(settingHpa - (altimeterFeet - trueAltitudeFeet) / 27.0);
}

int32_t HeightAboveGround(double altitudeFeet, double groundU16)
{
    if (groundU16 <= 32767)
        return CLng(altitudeFeet - groundU16 * 3.28115);
    return CLng(altitudeFeet - (groundU16 - 65536) * 3.28084);
}

int32_t ControlAxis(double u16) { return CLng(u16 > 16383 ? u16 - 65536 : u16); }

int16_t Fs98Flaps(double u16) { return CInt(u16 > 16384 ? u16 - 65536 : u16); }

int16_t FlapDetentCount(int16_t increment)
{
    if (increment == 0)
        throw RuntimeError(ErrDivisionByZero);
    return CInt(16384.0 / increment + 1);
}

double TrimDegrees(double radians) { return radians * 57.295777918682; }

float ComNavFrequency(uint8_t low, uint8_t high) { return static_cast<float>(100 + Bcd(high) + Bcd(low) / 100.0); }

float AdfFrequency(uint8_t mainLow, uint8_t mainHigh, uint8_t tenths, uint8_t thousands)
{
    return static_cast<float>((Bcd(mainHigh) * 100.0 + Bcd(mainLow)) + thousands * 1000.0 + tenths / 10.0);
}

float Transponder(uint8_t low, uint8_t high) { return static_cast<float>(CInt(Bcd(high) * 100 + Bcd(low))); }

int16_t SignedByte(uint8_t b) { return static_cast<int16_t>(b > 127 ? b - 256 : b); }

int16_t Radial(double u16) { return CInt(u16 * 360 / 65536); }

float NavHeading(double u16) { return static_cast<float>(u16 * 360 / 65535); }

float GlideslopeAngle(double u16) { return static_cast<float>(360 - u16 * 360 / 65535); }

bool DmeValue(std::span<const uint8_t, 4> chars, bool distance, float& value)
{
    const QByteArray raw(reinterpret_cast<const char*>(chars.data()), 4);
    if (raw == (distance ? QByteArrayLiteral(";;.;") : QByteArrayLiteral(";;;."))) {
        value = 0;
        return true;
    }
    const Regional& r = Regional::Current();
    QString text = FromCp1252(raw);
    text.replace(QLatin1Char('.'), r.Decimal);
    try {
        value = CSng(CDbl(text, r.Decimal, r.Thousands));
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

float Temperature(double u16) { return static_cast<float>(u16 > 32767 ? (u16 - 65535) / 256 : u16 / 256); }

float FollowTemperature(float fuel, float totalAir)
{
    return static_cast<float>(fuel + (static_cast<double>(totalAir) - fuel) * 0.00002);
}

int32_t WindTopAltitude(double u16) { return CLng(u16 * 3.28084); }

int16_t SelectedEngine(int16_t selectionBits)
{
    int16_t engine = 0;
    for (int j = 0; j < 4; ++j)
        if (selectionBits & (1 << j))
            engine = static_cast<int16_t>(j + 1);
    return engine;
}

double HexDigits(int32_t s16)
{
    const auto pattern = static_cast<uint16_t>(s16);
    double value = 0;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const int digit = (pattern >> shift) & 0xF;
        if (digit > 9)
            throw RuntimeError(ErrTypeMismatch);
        value = value * 10 + digit;
    }
    return value;
}

float XPlaneAdfFrequency(double mainDigits, double extension)
{
    const double k = std::floor(extension / 100);
    return static_cast<float>(mainDigits + k * 1000 + (extension - k * 100) / 10);
}

double Unsigned16(double s16) { return s16 < 0 ? s16 + 65536 : s16; }

double Unsigned32(double s32) { return s32 < 0 ? s32 + kTwo32 : s32; }

}  // namespace CycleDecode
