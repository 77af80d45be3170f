#include "server/dispatch/AnalogRanges.h"
#include <cmath>
#include <iterator>
#include "common/commands/CommandCodes.h"

using namespace Commands;

namespace AnalogRanges {

namespace {

// A 16-bit field the server keeps or relays as the clients sent it.
constexpr double k16Low = -32768, k16High = 32767;
// A control axis of the simulator (-16383 .. 16383).
constexpr double kAxis = 16383;
// COM and NAV MHz as the radio fields hold them (the leading 1 implied).
constexpr double kMHzLow = 100, kMHzHigh = 199.995;
// A fraction of a MHz or kHz.
constexpr double kFractionHigh = 0.999;
// A float field relayed unrounded: any finite single.
constexpr double kSingle = 3.402823466e38;

constexpr Range kRanges[] = {
    {AnalogCode::AdfCard, "ADF card", -360, 360},
    {AnalogCode::Adf1Hundreds, "ADF1 digit", 0, 9.999},
    {AnalogCode::Adf1Tens, "ADF1 digit", 0, 9.999},
    {AnalogCode::Adf1Units, "ADF1 digit", 0, 9.999},
    {AnalogCode::Adf1Tenths, "ADF1 digit", 0, 9.999},
    {AnalogCode::AltimeterSetting, "altimeter setting", 800, 1100},
    {AnalogCode::SimApAltitude, "AP altitude", 0, 50000},
    {AnalogCode::SimApAltitudeToo, "AP altitude", 0, 50000},
    {AnalogCode::SimApHeading, "AP heading", 0, 360},
    {AnalogCode::SimApMach, "AP Mach", 0, 1},
    {AnalogCode::SimApAirspeed, "AP airspeed", 0, 999},
    {AnalogCode::SimApVerticalSpeed, "AP vertical speed", -9999, 9999},
    {AnalogCode::SimApVerticalSpeedToo, "AP vertical speed", -9999, 9999},
    {AnalogCode::Aileron, "aileron", -kAxis, kAxis},
    {AnalogCode::Elevator, "elevator", -kAxis, kAxis},
    {AnalogCode::ElevatorTrim, "elevator trim", -kAxis, kAxis},
    {AnalogCode::Rudder, "rudder", -kAxis, kAxis},
    {AnalogCode::ToeBrakes, "toe brakes", 0, 2 * kAxis},
    {AnalogCode::LeftToeBrake, "left toe brake", 0, 2 * kAxis},
    {AnalogCode::RightToeBrake, "right toe brake", 0, 2 * kAxis},
    {AnalogCode::Com1MHz, "COM1", kMHzLow, kMHzHigh},
    {AnalogCode::Com1Fraction, "COM1 fraction", 0, kFractionHigh},
    {AnalogCode::FlapLever, "flap lever", -kAxis, kAxis},
    {AnalogCode::TankSelector, "tank selector", 0, 255},
    {AnalogCode::MagnetosAll, "magnetos", 0, 4},
    {AnalogCode::Magnetos1, "magnetos", 0, 4},
    {AnalogCode::Magnetos2, "magnetos", 0, 4},
    {AnalogCode::Magnetos3, "magnetos", 0, 4},
    {AnalogCode::Magnetos4, "magnetos", 0, 4},
    {AnalogCode::MagnetosAllToo, "magnetos", 0, 4},
    {AnalogCode::Magnetos1Too, "magnetos", 0, 4},
    {AnalogCode::Magnetos2Too, "magnetos", 0, 4},
    {AnalogCode::Magnetos3Too, "magnetos", 0, 4},
    {AnalogCode::Magnetos4Too, "magnetos", 0, 4},
    {AnalogCode::MixtureAll, "mixture", 0, 100},
    {AnalogCode::Mixture1, "mixture", 0, 100},
    {AnalogCode::Mixture2, "mixture", 0, 100},
    {AnalogCode::Mixture3, "mixture", 0, 100},
    {AnalogCode::Mixture4, "mixture", 0, 100},
    {AnalogCode::Nav1MHz, "NAV1", kMHzLow, kMHzHigh},
    {AnalogCode::Nav1Fraction, "NAV1 fraction", 0, kFractionHigh},
    {AnalogCode::Nav2MHz, "NAV2", kMHzLow, kMHzHigh},
    {AnalogCode::Nav2Fraction, "NAV2 fraction", 0, kFractionHigh},
    {AnalogCode::PropellerAll, "propeller", -100, 100},
    {AnalogCode::Propeller1, "propeller", -100, 100},
    {AnalogCode::Propeller2, "propeller", -100, 100},
    {AnalogCode::Propeller3, "propeller", -100, 100},
    {AnalogCode::Propeller4, "propeller", -100, 100},
    {AnalogCode::Spoilers, "spoilers", 0, kAxis},
    {AnalogCode::ThrottlesAll, "throttle", -100, 100},
    {AnalogCode::Throttle1, "throttle", -100, 100},
    {AnalogCode::Throttle2, "throttle", -100, 100},
    {AnalogCode::Throttle3, "throttle", -100, 100},
    {AnalogCode::Throttle4, "throttle", -100, 100},
    {AnalogCode::ThrottlesAllToo, "throttle", -100, 100},
    {AnalogCode::Throttle1Too, "throttle", -100, 100},
    {AnalogCode::Throttle2Too, "throttle", -100, 100},
    {AnalogCode::Throttle3Too, "throttle", -100, 100},
    {AnalogCode::Throttle4Too, "throttle", -100, 100},
    {AnalogCode::Vor1Course, "VOR1 course", 0, 360},
    {AnalogCode::Vor2Course, "VOR2 course", 0, 360},
    {AnalogCode::LeftFuelSelector, "left fuel selector", k16Low, k16High},
    {AnalogCode::RightFuelSelector, "right fuel selector", k16Low, k16High},
    {AnalogCode::Com2MHz, "COM2", kMHzLow, kMHzHigh},
    {AnalogCode::Com2Fraction, "COM2 fraction", 0, kFractionHigh},
    {AnalogCode::Com1StandbyMHz, "COM1 standby", kMHzLow, kMHzHigh},
    {AnalogCode::Com1StandbyFraction, "COM1 standby fraction", 0, kFractionHigh},
    {AnalogCode::Com2StandbyMHz, "COM2 standby", kMHzLow, kMHzHigh},
    {AnalogCode::Com2StandbyFraction, "COM2 standby fraction", 0, kFractionHigh},
    {AnalogCode::Nav1StandbyMHz, "NAV1 standby", kMHzLow, kMHzHigh},
    {AnalogCode::Nav1StandbyFraction, "NAV1 standby fraction", 0, kFractionHigh},
    {AnalogCode::Nav2StandbyMHz, "NAV2 standby", kMHzLow, kMHzHigh},
    {AnalogCode::Nav2StandbyFraction, "NAV2 standby fraction", 0, kFractionHigh},
    // 0 and below is "no frequency" and does nothing; the dispatch lets it pass.
    {AnalogCode::Nav1Frequency, "NAV1", kMHzLow, kMHzHigh},
    {AnalogCode::Nav2Frequency, "NAV2", kMHzLow, kMHzHigh},
    {AnalogCode::McpTurnRate, "MCP turn rate", 0, 30},
    {AnalogCode::McpBankLimit, "MCP bank limit", 0, 90},
    {AnalogCode::McpCourse, "MCP course", 0, 360},
    {AnalogCode::McpAltitude, "MCP altitude", 0, 50000},
    {AnalogCode::McpHeading, "MCP heading", 0, 360},
    {AnalogCode::McpMach, "MCP Mach", 0, 1},
    // Knots, or Mach while the window shows Mach.
    {AnalogCode::McpSpeed, "MCP speed", 0, 999},
    {AnalogCode::McpVerticalSpeed, "MCP vertical speed", -9999, 9999},
    {AnalogCode::AileronTrim, "aileron trim", -90, 90},
    {AnalogCode::RudderTrim, "rudder trim", -90, 90},
    {AnalogCode::DecisionMinimums, "minimums", k16Low, k16High},
    {AnalogCode::ControlValue21, "field 155", -kSingle, kSingle},
    {AnalogCode::McpTurnRangeVor, "VOR turn range", 0, 100},
    {AnalogCode::N1Target, "N1 target", 0, 120},
    {AnalogCode::TransponderCode, "transponder", 0, 7777},
    {AnalogCode::Adf1Fraction, "ADF1 fraction", 0, kFractionHigh},
    {AnalogCode::Adf2Fraction, "ADF2 fraction", 0, kFractionHigh},
    {AnalogCode::Com1FractionRounded, "COM1 fraction", 0, kFractionHigh},
    {AnalogCode::Com2FractionRounded, "COM2 fraction", 0, kFractionHigh},
    {AnalogCode::NdMode, "ND mode", k16Low, k16High},
    {AnalogCode::NdRange, "ND range", k16Low, k16High},
    {AnalogCode::NavSwitchLeft, "left NAV switch", k16Low, k16High},
    {AnalogCode::NavSwitchRight, "right NAV switch", k16Low, k16High},
    {AnalogCode::EfisSelector, "EFIS selector", k16Low, k16High},
    {AnalogCode::AsiPressure, "ASI pressure", -kSingle, kSingle},
    {AnalogCode::PanelSwap, "panel swap", k16Low, k16High},
};

}  // namespace

std::optional<Range> Find(int16_t code)
{
    for (const Range& r : kRanges)
        if (r.code == code)
            return r;
    return std::nullopt;
}

bool Holds(const Range& range, double value)
{
    // A 16-bit field holds what rounds into it.
    const bool whole16 = range.low == k16Low && range.high == k16High;
    if (whole16)
        return value >= range.low - 0.5 && value < range.high + 0.5;
    return std::isfinite(value) && value >= range.low && value <= range.high;
}

}  // namespace AnalogRanges
