#include "common/classic/Conversions.h"
#include "common/classic/NumberText.h"
#include "common/commands/CommandCodes.h"
#include "server/dispatch/AnalogRanges.h"
#include "server/dispatch/Dispatch.h"
#include "server/dispatch/DispatchSupport.h"
#include "server/guidance/ServerObjects.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsEng.h"
#include "server/simlink/clsFsOpt.h"
#include "server/simlink/clsRadio.h"
#include "server/simlink/clsSrv.h"
#include "server/state/DispatchKept.h"
#include "server/state/Guidance.h"
#include "server/state/KeptTables.h"
#include "server/state/ServerWindow.h"

using namespace Commands;
using namespace DispatchSupport;

namespace {

constexpr double kRadiansPerDegree = 0.0174532930056254;

// The simulator's 16-bit two's-complement form of a negative control value.
float Unsigned16(float v) { return v < 0 ? Sng(static_cast<double>(v) + 65536) : v; }

float WithMHz(float frequency, float mhz) { return Sng(frequency - WholePart(frequency) + mhz); }

float WithFraction(float frequency, float fraction) { return Sng(WholePart(frequency) + fraction); }

// One ADF1 digit by its place (1000 hundreds, 100 tens, 10 units, 1 tenths
// of a frequency counted in tenths of kHz), so that four-digit frequencies
// and whole ones keep their other digits. The digit is the first character
// of the value's text.
void SetAdfDigit(ServerObjects& o, int place, float value)
{
    const QString text = SingleText(value);
    if (text.isEmpty() || !text[0].isDigit())
        throw RuntimeError(ErrTypeMismatch);
    const int32_t digit = text[0].digitValue();
    float& adf = Cycle().RadioValues[RadioSlot::Adf1];
    const int32_t tenths = CLng(static_cast<double>(adf) * 10);
    const int32_t old = (tenths / place) % 10;
    adf = Sng((tenths + (digit - old) * place) / 10.0);
    o.Radio().AdfFreq(adf);
}

// Throttle items yield to the own autothrottle while it holds a speed or an N1 target.
bool ThrottleHeld(ServerObjects& o)
{
    const clsXAutoT& at = o.XAutoT();
    const int16_t armed = at.apAutoThrottle();
    return armed != 0 && (at.apAirspeedHoldByRpm() != 0 || armed < 1 || at.apRpmHold() != 0);
}

// The elevator trim stays with the simulator's autopilot while any of its holds is on.
bool SimulatorHoldsPitch()
{
    const DispatchKeptValues& k = DispatchKept();
    return k.AltitudeHoldWord + k.AttitudeHoldWord + k.GlideslopeHoldWord + k.LocalizerHoldWord != 0;
}

// The dual fuel selectors' positions, as the server window shows them; any
// other position leaves the text as it was.
QString FuelSelectorText(int16_t position, const QString& unchanged)
{
    static const char* const kTexts[] = {"off", "Left Aux", "Left Main", "Right Main", "Right Aux", "Disabled"};
    if (position < 1 || position > 6)
        return unchanged;
    return QString::fromLatin1(kTexts[position - 1]);
}

void DualFuelSelector(int side, float v)
{
    DispatchKeptValues& k = DispatchKept();
    if (!k.DualFuelSelectorsEnabled)
        return;
    const int16_t position = Int16(v);
    Connection().FuelSelectorPositions.at(static_cast<size_t>(side)) = position;
    QString& text = side == 1 ? k.FuelSelectorTextLeft : k.FuelSelectorTextRight;
    text = FuelSelectorText(position, text);
    ServerWindow().SetFuelSelectorTexts(k.FuelSelectorTextLeft, k.FuelSelectorTextRight);
}

void SetN1Target(ServerObjects& o, float v)
{
    std::vector<EngineState>& engines = Cycle().EngineStateTable;
    switch (o.Afds().N1SwitchStatus()) {
        case N1Selector::Engine2:
            engines.at(2).N1Target = v;
            break;
        case N1Selector::Engine1:
            engines.at(1).N1Target = v;
            break;
        case N1Selector::BothEngines:
            engines.at(1).N1Target = v;
            engines.at(2).N1Target = v;
            break;
        default:
            break;
    }
}

void Magnetos(ServerObjects& o, int16_t engine, float v)
{
    CycleState& s = Cycle();
    if (engine == 0) {
        o.Eng().SetMagnetoAll(v);
        s.ControlValues[ControlSlot::Magneto] = v;
        SelectEngine(o, Connection().SimEngineCount);
    } else {
        o.Eng().Magneto(engine, v);
        s.ControlValues[ControlSlot::Magneto] = v;
        SelectEngine(o, engine);
    }
}

void Analog(ServerObjects& o, int16_t code, float v)
{
    CycleState& s = Cycle();
    auto& radio = s.RadioValues;
    auto& control = s.ControlValues;
    auto& simAp = s.SimApValues;

    if (code == AnalogCode::PanelSwap) {
        control[ControlSlot::PanelSwap] = v;
        return;
    }
    switch (code) {
        case AnalogCode::AdfCard:
            radio[RadioSlot::AdfCard] = v;
            break;
        case AnalogCode::Adf1Hundreds:
            SetAdfDigit(o, 1000, v < 2 ? 2.0f : v);
            break;
        case AnalogCode::Adf1Tens:
            SetAdfDigit(o, 100, v);
            break;
        case AnalogCode::Adf1Units:
            SetAdfDigit(o, 10, v);
            break;
        case AnalogCode::Adf1Tenths:
            SetAdfDigit(o, 1, v);
            break;
        case AnalogCode::AltimeterSetting:
            o.FsOpt().AltSet(v);
            break;
        case AnalogCode::SimApAltitude:
        case AnalogCode::SimApAltitudeToo:
            o.AutoP().apAltitude(v);
            simAp[SimApSlot::Altitude] = v;
            break;
        case AnalogCode::SimApHeading:
            o.AutoP().apHeading(v);
            simAp[SimApSlot::Heading] = v;
            break;
        case AnalogCode::SimApMach:
            o.AutoP().ApMachNumber(v);
            simAp[SimApSlot::Mach] = v;
            break;
        case AnalogCode::SimApAirspeed:
            o.AutoP().apAirSpeed(v);
            simAp[SimApSlot::Airspeed] = v;
            break;
        case AnalogCode::SimApVerticalSpeed:
        case AnalogCode::SimApVerticalSpeedToo:
            o.AutoP().apVertSpeed(v);
            simAp[SimApSlot::VertSpeed] = v;
            break;
        case AnalogCode::Aileron:
            o.Srv().AileronPosition(Unsigned16(v));
            break;
        case AnalogCode::Elevator:
            o.Srv().ElevatorPosition(v);
            break;
        case AnalogCode::ElevatorTrim:
            if (!SimulatorHoldsPitch())
                o.Srv().TrimPosition(Unsigned16(v));
            break;
        case AnalogCode::Rudder:
            o.Srv().RudderPosition(Unsigned16(v));
            break;
        case AnalogCode::ToeBrakes:
            o.Srv().ApplyLeftBrake(v / 2);
            o.Srv().ApplyRightBrake(v / 2);
            break;
        case AnalogCode::LeftToeBrake:
            o.Srv().ApplyLeftBrake(v / 2);
            break;
        case AnalogCode::RightToeBrake:
            o.Srv().ApplyRightBrake(v / 2);
            break;
        case AnalogCode::Com1MHz:
            radio[RadioSlot::Com1] = WithMHz(radio[RadioSlot::Com1], v);
            o.Radio().Comm1Freq(radio[RadioSlot::Com1]);
            break;
        case AnalogCode::Com1Fraction:
            radio[RadioSlot::Com1] = WithFraction(radio[RadioSlot::Com1], v);
            o.Radio().Comm1Freq(radio[RadioSlot::Com1]);
            break;
        case AnalogCode::FlapLever:
            if (v == -1)
                break;
            o.Srv().FlapPosition(v);
            control[ControlSlot::FlapLever] = v;
            break;
        case AnalogCode::TankSelector:
            o.Srv().TankSelector(v);
            control[ControlSlot::TankSelector] = v;
            break;
        case AnalogCode::MagnetosAll:
        case AnalogCode::MagnetosAllToo:
            Magnetos(o, 0, v);
            break;
        case AnalogCode::Magnetos1:
        case AnalogCode::Magnetos2:
        case AnalogCode::Magnetos3:
        case AnalogCode::Magnetos4:
            Magnetos(o, static_cast<int16_t>(code - AnalogCode::Magnetos1 + 1), v);
            break;
        case AnalogCode::Magnetos1Too:
        case AnalogCode::Magnetos2Too:
        case AnalogCode::Magnetos3Too:
        case AnalogCode::Magnetos4Too:
            Magnetos(o, static_cast<int16_t>(code - AnalogCode::Magnetos1Too + 1), v);
            break;
        case AnalogCode::MixtureAll:
            o.Eng().SetMixtureAll(v == 100 ? 99.0f : v);
            break;
        case AnalogCode::Mixture1:
        case AnalogCode::Mixture2:
        case AnalogCode::Mixture3:
        case AnalogCode::Mixture4:
            o.Eng().Mixture(static_cast<int16_t>(code - AnalogCode::Mixture1 + 1), v);
            break;
        case AnalogCode::Nav1MHz:
            radio[RadioSlot::Nav1] = WithMHz(radio[RadioSlot::Nav1], v);
            o.Radio().Nav1Freq(radio[RadioSlot::Nav1]);
            break;
        case AnalogCode::Nav1Fraction:
            radio[RadioSlot::Nav1] = WithFraction(radio[RadioSlot::Nav1], v);
            o.Radio().Nav1Freq(radio[RadioSlot::Nav1]);
            break;
        case AnalogCode::Nav2MHz:
            radio[RadioSlot::Nav2] = WithMHz(radio[RadioSlot::Nav2], v);
            o.Radio().Nav2Freq(radio[RadioSlot::Nav2]);
            break;
        case AnalogCode::Nav2Fraction:
            radio[RadioSlot::Nav2] = WithFraction(radio[RadioSlot::Nav2], v);
            o.Radio().Nav2Freq(radio[RadioSlot::Nav2]);
            break;
        case AnalogCode::PropellerAll:
            o.Eng().SetPropAdvanceAll(v);
            break;
        case AnalogCode::Propeller1:
        case AnalogCode::Propeller2:
        case AnalogCode::Propeller3:
        case AnalogCode::Propeller4:
            o.Eng().PropAdvance(static_cast<int16_t>(code - AnalogCode::Propeller1 + 1), v);
            break;
        case AnalogCode::Spoilers:
            o.Srv().SpoilerPosition(v);
            control[ControlSlot::Spoilers] = v;
            break;
        case AnalogCode::ThrottlesAll:
        case AnalogCode::ThrottlesAllToo:
            if (!ThrottleHeld(o))
                o.Eng().SetThrottles(v);
            break;
        case AnalogCode::Throttle1:
        case AnalogCode::Throttle2:
        case AnalogCode::Throttle3:
        case AnalogCode::Throttle4:
            if (!ThrottleHeld(o))
                o.Eng().Throttle(static_cast<int16_t>(code - AnalogCode::Throttle1 + 1), v);
            break;
        case AnalogCode::Throttle1Too:
        case AnalogCode::Throttle2Too:
        case AnalogCode::Throttle3Too:
        case AnalogCode::Throttle4Too:
            if (!ThrottleHeld(o))
                o.Eng().Throttle(static_cast<int16_t>(code - AnalogCode::Throttle1Too + 1), v);
            break;
        case AnalogCode::Vor1Course:
            o.Radio().Vor_1_obs(v);
            break;
        case AnalogCode::Vor2Course:
            o.Radio().Vor_2_obs(v);
            break;
        case AnalogCode::LeftFuelSelector:
            DualFuelSelector(1, v);
            break;
        case AnalogCode::RightFuelSelector:
            DualFuelSelector(2, v);
            break;
        case AnalogCode::Com2MHz:
            radio[RadioSlot::Com2] = WithMHz(radio[RadioSlot::Com2], v);
            o.Radio().Comm2Freq(radio[RadioSlot::Com2]);
            break;
        case AnalogCode::Com2Fraction:
            radio[RadioSlot::Com2] = WithFraction(radio[RadioSlot::Com2], v);
            o.Radio().Comm2Freq(radio[RadioSlot::Com2]);
            break;
        case AnalogCode::Com1StandbyMHz:
            radio[RadioSlot::Com1Standby] = WithMHz(radio[RadioSlot::Com1Standby], v);
            o.Radio().Comm1SBFreq(radio[RadioSlot::Com1Standby]);
            s.StandbyValues[StandbySlot::Com1] = radio[RadioSlot::Com1Standby];
            break;
        case AnalogCode::Com1StandbyFraction:
            radio[RadioSlot::Com1Standby] = WithFraction(radio[RadioSlot::Com1Standby], v);
            o.Radio().Comm1SBFreq(radio[RadioSlot::Com1Standby]);
            break;
        case AnalogCode::Com2StandbyMHz:
            radio[RadioSlot::Com2Standby] = WithMHz(radio[RadioSlot::Com2Standby], v);
            o.Radio().Comm2SBFreq(radio[RadioSlot::Com2Standby]);
            break;
        case AnalogCode::Com2StandbyFraction:
            radio[RadioSlot::Com2Standby] = WithFraction(radio[RadioSlot::Com2Standby], v);
            o.Radio().Comm2SBFreq(radio[RadioSlot::Com2Standby]);
            break;
        case AnalogCode::Nav1StandbyMHz:
            radio[RadioSlot::Nav1Standby] = WithMHz(radio[RadioSlot::Nav1Standby], v);
            o.Radio().Nav1SBFreq(radio[RadioSlot::Nav1Standby]);
            break;
        case AnalogCode::Nav1StandbyFraction:
            radio[RadioSlot::Nav1Standby] = WithFraction(radio[RadioSlot::Nav1Standby], v);
            o.Radio().Nav1SBFreq(radio[RadioSlot::Nav1Standby]);
            break;
        case AnalogCode::Nav2StandbyMHz:
            radio[RadioSlot::Nav2Standby] = WithMHz(radio[RadioSlot::Nav2Standby], v);
            o.Radio().Nav2SBFreq(radio[RadioSlot::Nav2Standby]);
            break;
        case AnalogCode::Nav2StandbyFraction:
            radio[RadioSlot::Nav2Standby] = WithFraction(radio[RadioSlot::Nav2Standby], v);
            o.Radio().Nav2SBFreq(radio[RadioSlot::Nav2Standby]);
            break;
        case AnalogCode::Nav1Frequency:
            if (v > 0) {
                radio[RadioSlot::Nav1] = v;
                o.Radio().Nav1Freq(radio[RadioSlot::Nav1]);
            }
            break;
        case AnalogCode::Nav2Frequency:
            radio[RadioSlot::Nav2] = v;
            o.Radio().Nav2Freq(radio[RadioSlot::Nav2]);
            break;
        case AnalogCode::McpTurnRate:
            o.XAutoP().apTurnRate(v);
            break;
        case AnalogCode::McpBankLimit:
            o.XAutoP().apBankLimit(v);
            break;
        case AnalogCode::McpCourse:
            o.XAutoP().apCourse(v);
            o.Radio().Vor_1_obs(o.XAutoP().apCourse());
            break;
        case AnalogCode::McpAltitude:
            o.XAutoP().apMcpAltitude(v);
            break;
        case AnalogCode::McpHeading:
            o.XAutoP().apHeading(v);
            break;
        case AnalogCode::McpMach:
            o.XAutoP().ApMachNumber(v);
            break;
        case AnalogCode::McpSpeed:
            if (o.XAutoT().apChangeover() != 0)
                o.XAutoP().ApMachNumber(v);
            else
                o.XAutoP().apMcpAirSpeed(v);
            break;
        case AnalogCode::McpVerticalSpeed:
            o.XAutoP().apVertSpeed(v);
            break;
        case AnalogCode::AileronTrim:
            o.Srv().AileronTrim(Sng(-static_cast<double>(v) * kRadiansPerDegree));
            break;
        case AnalogCode::RudderTrim:
            o.Srv().RudderTrim(Sng(-static_cast<double>(v) * kRadiansPerDegree));
            break;
        case AnalogCode::DecisionMinimums:
            o.Afds().Minimums(Int16(v));
            break;
        case AnalogCode::ControlValue21:
            control[ControlSlot::ControlValue21] = v;
            break;
        case AnalogCode::Vor2CourseFromMcp:
            o.Radio().Vor_2_obs(o.XAutoP().apCourse());
            break;
        case AnalogCode::McpTurnRangeVor:
            o.XAutoP().apTurnRangeVor(v);
            break;
        case AnalogCode::N1Target:
            SetN1Target(o, v);
            break;
        case AnalogCode::TransponderCode:
            o.Radio().XpndrCode(v);
            break;
        // The fraction codes keep the whole kHz or MHz: 350.7 with .2 is 350.2.
        case AnalogCode::Adf1Fraction:
            radio[RadioSlot::Adf1] = WithFraction(radio[RadioSlot::Adf1], v);
            o.Radio().AdfFreq(radio[RadioSlot::Adf1]);
            break;
        case AnalogCode::Adf2Fraction:
            radio[RadioSlot::Adf2] = WithFraction(radio[RadioSlot::Adf2], v);
            o.Radio().Adf2Freq(radio[RadioSlot::Adf2]);
            break;
        case AnalogCode::Com1FractionRounded:
            radio[RadioSlot::Com1] = WithFraction(radio[RadioSlot::Com1], v);
            o.Radio().Comm1Freq(radio[RadioSlot::Com1]);
            break;
        case AnalogCode::Com2FractionRounded:
            radio[RadioSlot::Com2] = WithFraction(radio[RadioSlot::Com2], v);
            o.Radio().Comm2Freq(radio[RadioSlot::Com2]);
            break;
        // The EFIS states the clients share through the record.
        case AnalogCode::NdMode:
            s.SwitchState[5] = Int16(v);
            break;
        case AnalogCode::NdRange:
            s.SwitchState[3] = Int16(v);
            break;
        case AnalogCode::NavSwitchLeft:
            s.SwitchState[1] = Int16(v);
            break;
        case AnalogCode::NavSwitchRight:
            s.SwitchState[2] = Int16(v);
            break;
        case AnalogCode::EfisSelector:
            s.SwitchState[4] = Int16(v);
            break;
        case AnalogCode::AsiPressure:
            s.AsiPressureValue = v;
            break;
        default:
            break;
    }
}

}  // namespace

namespace modMain {

void SetAnalogValues(ServerObjects& o, int16_t code, float value)
{
    const std::optional<AnalogRanges::Range> range = AnalogRanges::Find(code);
    const bool noFrequency = code == AnalogCode::Nav1Frequency && value <= 0;
    if (range && !noFrequency && !AnalogRanges::Holds(*range, value)) {
        // Refused whole; each kind is told once a run, so a flood of bad
        // items does not flood the log.
        if (DispatchKept().RefusedAnalogCodes.insert(code).second)
            ReportFailure("SetAnalogValues",
                          RuntimeError(ErrOverflow, QStringLiteral("%1 %2 refused: it holds %3 to %4")
                                                        .arg(QString::fromLatin1(range->field), SingleText(value),
                                                             SingleText(static_cast<float>(range->low)),
                                                             SingleText(static_cast<float>(range->high)))));
        return;
    }
    Trap("SetAnalogValues", [&] { Analog(o, code, value); });
}

}  // namespace modMain
