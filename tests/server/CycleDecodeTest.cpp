#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

#include "TestSupport.h"
#include "common/classic/NumberText.h"
#include "common/classic/RuntimeError.h"
#include "common/link/RecordWords.h"
#include "server/cycle/DecodeRules.h"
#include "server/cycle/ServerUtilities.h"

using namespace CycleDecode;

namespace {

std::string S(float value, QChar separator = QLatin1Char('.'))
{
    std::string out;
    Link::AppendSingleText(out, value, separator);
    return out;
}

template <typename T>
void ExpectFails(T&& decode)
{
    EXPECT_THROW(decode(), RuntimeError);
}

// ---- The number words ----------------------------------------------------------

TEST(RecordNumbers, MatchTheClassicTextsByteForByte)
{
    // Across the magnitudes the record meets, halves of the last digit and
    // the edges of the exponent form included.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> exponent(-6, 9);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::vector<float> values = {0.0001f,    0.00009999f, 9999999.0f, 9999999.5f,  1e7f,        1234567.5f,
                                 1234568.5f, 0.5f,        -0.5f,      123.45f,     100.0061f,   -299.9939f,
                                 1e-5f,      3.4e38f,     -0.0f,      16777217.0f, 0.99609375f, 359.99459f};
    for (int i = 0; i < 4000; ++i) {
        const float v = static_cast<float>(mantissa(random) * std::pow(10.0, std::floor(exponent(random))));
        values.push_back(i % 2 ? -v : v);
    }
    // Floats on exact halves of the seventh digit.
    for (float v = 1000000.5f; v < 1000100.0f; v += 1.0f)
        values.push_back(v);
    for (QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        for (float v : values)
            ASSERT_EQ(QString::fromStdString(S(v, separator)), SingleText(v, separator)) << v;
    }
    for (double v : {0.0, 35004.948775, -32.8115, 5.7295777918682, 2900.5, 1e15, 123456789012345.0, -1e-7}) {
        std::string out;
        Link::AppendDoubleText(out, v, QLatin1Char(','));
        EXPECT_EQ(QString::fromStdString(out), DoubleText(v, QLatin1Char(','))) << v;
    }
}

// ---- Flight state ------------------------------------------------------------------

TEST(FlightStateDecode, BallLatitudeLongitudePitchAndHeading)
{
    const std::pair<uint8_t, float> balls[] = {{0, 0}, {1, -1}, {127, -127}, {128, 127}, {255, 0}};
    for (const auto& [raw, ball] : balls)
        EXPECT_EQ(Ball(raw), ball) << int(raw);

    EXPECT_NEAR(Latitude(-3767124), -33.8982, 1e-4);
    EXPECT_EQ(Longitude(4026531840.0), -22.5f);
    EXPECT_EQ(Longitude(1073741824.0), 90.0f);
    EXPECT_EQ(Pitch(4175662649.0), 10.0f);
    EXPECT_EQ(Pitch(59652324.0), -5.0f);
    EXPECT_EQ(Angle32(4175662649.0), 350.0f);

    const struct {
        float trueHeading, variation, heading;
    } headings[] = {{5, 10, 355}, {350, -10, 360}, {0, 0, 0}, {359, -11.25f, 10.25f}, {90, -11.25f, 101.25f}};
    for (const auto& h : headings)
        EXPECT_EQ(MagneticHeading(h.trueHeading, h.variation), h.heading) << h.trueHeading << " " << h.variation;
    EXPECT_EQ(MagVariation(63488), -11.25f);
}

TEST(FlightStateDecode, SpeedsTurnRateAndAltitude)
{
    EXPECT_EQ(VerticalSpeed(65535), 0);
    EXPECT_EQ(S(VerticalSpeed(256)), "196.8504");
    EXPECT_EQ(TurnRate(65535), 0);
    EXPECT_EQ(TurnRate(32768), -32767);
    EXPECT_EQ(GroundSpeed(8428658), 250);

    EXPECT_NEAR(Altitude(4294967286.0, 0.5, false), -31.170925, 1e-9);
    EXPECT_NEAR(Altitude(10668, 0.5, false), 35004.948775, 1e-9);
    // An FS98 whole part is 16 bits: -10 m is 65526, and the fraction is 0.
    EXPECT_NEAR(Altitude(65526, 0, true), -32.8115, 1e-9);
    EXPECT_NEAR(Altitude(1000, 0, true), 3281.15, 1e-9);
    // Above 32767 m is still above sea level on a 32-bit whole part.
    EXPECT_GT(Altitude(40000, 0, false), 0);

    EXPECT_EQ(HeightAboveGround(1000, 100), 672);
    EXPECT_EQ(HeightAboveGround(1000, 65526), 1033);
}

TEST(FlightStateDecode, SecondAdfAndIdents)
{
    EXPECT_EQ(Adf2Frequency(0x75, 0x01, 5, 1), 1175.5f);
    ExpectFails([] { Adf2Frequency(0x75, 0x01, 5, 33); });
    const uint8_t ident[] = {'K', ' ', 'L', 'X', 0, 'Q'};
    EXPECT_EQ(Ident(ident), "KLX");
    const uint8_t empty[] = {0, 'A'};
    EXPECT_EQ(Ident(empty), "");
    const uint8_t unterminated[] = {'A', 'B'};
    EXPECT_EQ(Ident(unterminated), "AB");
}

// ---- Simulator autopilot ---------------------------------------------------------------

TEST(AutopilotReadBack, TargetsTheServerWroteReadBackUnchanged)
{
    // The writer puts a negative vertical speed as its two's complement.
    const std::pair<double, int32_t> speeds[] = {{64536, -1000}, {65036, -500}, {65535, -1}, {32767, 32767}, {0, 0}};
    for (const auto& [raw, fpm] : speeds)
        EXPECT_EQ(ApVertSpeed(raw), fpm) << raw;
    EXPECT_EQ(ApAltitude(199753722), 10000);
    EXPECT_EQ(S(ApMach(51090)), "0.78");
    EXPECT_NEAR(ApHeading(16384, 182.0444f), 90, 1e-4);
    EXPECT_EQ(S(ApHeading(65535, 182.0444f)), "359.9946");
    ExpectFails([] { ApHeading(16384, 0); });
    ExpectFails([] { Switch16(32768); });
}

// ---- Engines ------------------------------------------------------------------------------

TEST(EngineDecode, ThrottleOilAndTheIntegerWordForm)
{
    const struct {
        uint16_t raw;
        const char* text;
    } throttles[] = {
        {8192, "50"}, {16384, "100"}, {16385, "-299.9939"}, {61440, "-25"}, {64512, "-6.25"}, {0, "0"},
    };
    for (const auto& t : throttles)
        EXPECT_EQ(S(Throttle(t.raw & 0xFF, t.raw >> 8)), t.text) << t.raw;

    EXPECT_EQ(S(OilTemperature(0, 32)), "70");
    EXPECT_EQ(S(OilTemperature(128, 255)), "-1.09375");
    EXPECT_LT(OilTemperature(0, 128), 0);
    EXPECT_EQ(FractionForm(0, 64), 100);

    EXPECT_EQ(IntegerWordForm(0xFF, 0x7F), 32767);
    ExpectFails([] { IntegerWordForm(0, 0x80); });

    EXPECT_EQ(RankineToCelsius(0), -273);
    EXPECT_EQ(RankineToCelsius(1260), 426);
    EXPECT_EQ(EngineSelection(5, 0), 5);
    ExpectFails([] { EngineSelection(200, 100); });
    EXPECT_EQ(SelectedEngine(0b0101), 3);
    EXPECT_EQ(SelectedEngine(0), 0);
}

// ---- Fuel and controls ------------------------------------------------------------------------

TEST(FuelAndControlsDecode, TanksAxesFlapsAndTrims)
{
    EXPECT_EQ(TankLevel(8388608), 100);
    EXPECT_EQ(TankLevel(4194304), 50);
    TankReadings tanks;
    tanks.PoundsPerGallon = 6;
    tanks.LeftMainLevel = 100;
    tanks.LeftMainCapacity = 10;
    tanks.RightTipLevel = 50;
    tanks.RightTipCapacity = 2;
    EXPECT_EQ(FuelOnBoard(tanks), 66);

    const std::pair<double, int32_t> axes[] = {{0, 0}, {16383, 16383}, {16384, -49152}, {49153, -16383}, {65535, -1}};
    for (const auto& [raw, value] : axes)
        EXPECT_EQ(ControlAxis(raw), value) << raw;
    EXPECT_EQ(Fs98Flaps(16384), 16384);
    EXPECT_EQ(Fs98Flaps(65535), -1);
    ExpectFails([] { Fs98Flaps(16385); });  // -49151 is no 16-bit number

    const std::pair<int16_t, int16_t> detents[] = {{4096, 5}, {5461, 4}, {2047, 9}, {16383, 2}, {1, 16385}};
    for (const auto& [increment, count] : detents)
        EXPECT_EQ(FlapDetentCount(increment), count) << increment;
    ExpectFails([] { FlapDetentCount(0); });

    std::string trim;
    Link::AppendDoubleText(trim, TrimDegrees(0.1), QLatin1Char('.'));
    EXPECT_EQ(trim, "5.7295777918682");
}

// ---- Radios ----------------------------------------------------------------------------------------

TEST(RadioDecode, BcdFrequenciesReceiversAndTemperatures)
{
    EXPECT_EQ(S(ComNavFrequency(0x45, 0x23)), "123.45");
    EXPECT_EQ(S(ComNavFrequency(0x00, 0x18)), "118");
    EXPECT_EQ(S(ComNavFrequency(0x45, 0x23), QLatin1Char(',')), "123,45");
    EXPECT_EQ(AdfFrequency(0x34, 0x02, 5, 1), 1234.5f);
    EXPECT_EQ(Transponder(0x00, 0x12), 1200);
    EXPECT_EQ(Bcd(0xFA), 160);

    EXPECT_EQ(SignedByte(0x80), -128);
    EXPECT_EQ(SignedByte(0x7F), 127);
    EXPECT_EQ(SignedByte(0xFF), -1);
    EXPECT_EQ(Radial(32768), 180);
    EXPECT_EQ(Radial(65535), 360);
    EXPECT_EQ(NavHeading(65535), 360.0f);
    EXPECT_EQ(GlideslopeAngle(0), 360.0f);
    EXPECT_EQ(GlideslopeAngle(65535), 0.0f);

    const std::pair<double, float> temperatures[] = {
        {0xFFFF, 0}, {0xFF00, -0.99609375f}, {0x8000, -127.99609375f}, {0x1400, 20}};
    for (const auto& [raw, celsius] : temperatures)
        EXPECT_EQ(Temperature(raw), celsius) << raw;
    EXPECT_EQ(WindTopAltitude(1000), 3281);
    EXPECT_NEAR(FollowTemperature(0, 20), 0.0004, 1e-9);
}

TEST(RadioDecode, DmeTextsWhateverTheRegion)
{
    const auto dme = [](const char(&text)[5], bool distance, float start) {
        std::array<uint8_t, 4> chars{};
        std::memcpy(chars.data(), text, 4);
        float value = start;
        const bool read = DmeValue(std::span<const uint8_t, 4>(chars), distance, value);
        return read ? value : -999.0f;
    };
    for (const auto& [decimal, thousands] : {std::pair{QChar('.'), QChar(',')}, std::pair{QChar(','), QChar('.')}}) {
        RegionalGuard regional(decimal, thousands);
        EXPECT_EQ(dme("12.3", true, 5), 12.3f);
        EXPECT_EQ(dme(";;.;", true, 5), 0);
        EXPECT_EQ(dme(";;;.", false, 5), 0);
        EXPECT_EQ(dme(";;.;", false, 5), -999.0f);  // not the speed's pattern, not a number
        EXPECT_EQ(dme("ab.c", true, 5), -999.0f);
        EXPECT_EQ(dme("250.", false, 5), 250);
    }
}

// ---- X-Plane ------------------------------------------------------------------------------------------

TEST(XPlaneDecode, BcdWordsAndSignedAngles)
{
    EXPECT_EQ(HexDigits(0x1235), 1235);
    EXPECT_EQ(HexDigits(static_cast<int16_t>(0x9000)), 9000);
    ExpectFails([] { HexDigits(0x12AB); });
    EXPECT_EQ(XPlaneAdfFrequency(234, 105), 1234.5f);
    EXPECT_EQ(Unsigned16(-16384), 49152);
    EXPECT_EQ(Angle32(Unsigned32(-119304647)), 350.0f);
}

// ---- The server's small routines ----------------------------------------------------------------------

TEST(ServerUtilities, BcdLogarithmShiftAndParabola)
{
    EXPECT_EQ(modMain::BcdToDecimal(0x99), 99);
    EXPECT_EQ(modMain::BcdToDecimal(0x10), 10);
    EXPECT_EQ(modMain::BcdToDecimal(0x45), 45);
    EXPECT_FLOAT_EQ(modMain::Log10(1000), 3);
    EXPECT_THROW(modMain::Log10(0), RuntimeError);

    EXPECT_EQ(BitwiseOps::Shift(1, 4, true), 16);
    EXPECT_EQ(BitwiseOps::Shift(-17, 2, false), -4);
    EXPECT_EQ(BitwiseOps::Shift(0x39990005, 16, false), 0x3999);
    EXPECT_THROW(BitwiseOps::Shift(1 << 20, 12, true), RuntimeError);

    const int32_t x[] = {0, 1, 2};
    const int32_t y[] = {4, 9, 18};
    std::array<float, 3> c{};
    const float r = QuadReg::QuadraticFit(x, y, 2, c);
    EXPECT_NEAR(c[0], 2, 1e-5);
    EXPECT_NEAR(c[1], 3, 1e-5);
    EXPECT_NEAR(c[2], 4, 1e-5);
    EXPECT_NEAR(r, 1, 1e-5);
}

}  // namespace
