#include "common/classic/Conversions.h"
#include "common/classic/NumberText.h"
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

QString FuelSelectorText(int16_t position, const QString& unchanged)
{
    switch (position) {
        case 1:
            return QStringLiteral("off");
        case 2:
            return QStringLiteral("Left Aux");
        case 3:
            return QStringLiteral("Left Main");
        case 4:
            return QStringLiteral("Right Main");
        case 5:
            return QStringLiteral("Right Aux");
        case 6:
            return QStringLiteral("Disabled");
        default:
            return unchanged;
    }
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
        case 1:
            engines.at(2).N1Target = v;
            break;
        case 2:
            engines.at(1).N1Target = v;
            break;
        case 4:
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

    if (code == 999) {
        control[ControlSlot::PanelSwap] = v;
        return;
    }
    switch (code) {
        case 0:
            radio[RadioSlot::AdfCard] = v;
            break;
        case 1:
            SetAdfDigit(o, 1000, v < 2 ? 2.0f : v);
            break;
        case 2:
            SetAdfDigit(o, 100, v);
            break;
        case 3:
            SetAdfDigit(o, 10, v);
            break;
        case 4:
            SetAdfDigit(o, 1, v);
            break;
        case 5:
            o.FsOpt().AltSet(v);
            break;
        case 6:
        case 7:
            o.AutoP().apAltitude(v);
            simAp[SimApSlot::Altitude] = v;
            break;
        case 8:
            o.AutoP().apHeading(v);
            simAp[SimApSlot::Heading] = v;
            break;
        case 9:
            o.AutoP().ApMachNumber(v);
            simAp[SimApSlot::Mach] = v;
            break;
        case 10:
            o.AutoP().apAirSpeed(v);
            simAp[SimApSlot::Airspeed] = v;
            break;
        case 11:
        case 12:
            o.AutoP().apVertSpeed(v);
            simAp[SimApSlot::VertSpeed] = v;
            break;
        case 13:
            o.Srv().AileronPosition(Unsigned16(v));
            break;
        case 14:
            o.Srv().ElevatorPosition(v);
            break;
        case 15:
            if (!SimulatorHoldsPitch())
                o.Srv().TrimPosition(Unsigned16(v));
            break;
        case 16:
            o.Srv().RudderPosition(Unsigned16(v));
            break;
        case 17:
            o.Srv().ApplyLeftBrake(v / 2);
            o.Srv().ApplyRightBrake(v / 2);
            break;
        case 18:
            o.Srv().ApplyLeftBrake(v / 2);
            break;
        case 19:
            o.Srv().ApplyRightBrake(v / 2);
            break;
        case 20:
            radio[RadioSlot::Com1] = WithMHz(radio[RadioSlot::Com1], v);
            o.Radio().Comm1Freq(radio[RadioSlot::Com1]);
            break;
        case 21:
            radio[RadioSlot::Com1] = WithFraction(radio[RadioSlot::Com1], v);
            o.Radio().Comm1Freq(radio[RadioSlot::Com1]);
            break;
        case 22:
            if (v == -1)
                break;
            o.Srv().FlapPosition(v);
            control[ControlSlot::FlapLever] = v;
            break;
        case 23:
            o.Srv().TankSelector(v);
            control[ControlSlot::TankSelector] = v;
            break;
        case 24:
        case 29:
            Magnetos(o, 0, v);
            break;
        case 25:
        case 26:
        case 27:
        case 28:
            Magnetos(o, static_cast<int16_t>(code - 24), v);
            break;
        case 30:
        case 31:
        case 32:
        case 33:
            Magnetos(o, static_cast<int16_t>(code - 29), v);
            break;
        case 34:
            o.Eng().SetMixtureAll(v == 100 ? 99.0f : v);
            break;
        case 35:
        case 36:
        case 37:
        case 38:
            o.Eng().Mixture(static_cast<int16_t>(code - 34), v);
            break;
        case 39:
            radio[RadioSlot::Nav1] = WithMHz(radio[RadioSlot::Nav1], v);
            o.Radio().Nav1Freq(radio[RadioSlot::Nav1]);
            break;
        case 40:
            radio[RadioSlot::Nav1] = WithFraction(radio[RadioSlot::Nav1], v);
            o.Radio().Nav1Freq(radio[RadioSlot::Nav1]);
            break;
        case 41:
            radio[RadioSlot::Nav2] = WithMHz(radio[RadioSlot::Nav2], v);
            o.Radio().Nav2Freq(radio[RadioSlot::Nav2]);
            break;
        case 42:
            radio[RadioSlot::Nav2] = WithFraction(radio[RadioSlot::Nav2], v);
            o.Radio().Nav2Freq(radio[RadioSlot::Nav2]);
            break;
        case 43:
            o.Eng().SetPropAdvanceAll(v);
            break;
        case 44:
        case 45:
        case 46:
        case 47:
            o.Eng().PropAdvance(static_cast<int16_t>(code - 43), v);
            break;
        case 48:
            o.Srv().SpoilerPosition(v);
            control[ControlSlot::Spoilers] = v;
            break;
        case 49:
        case 54:
            if (!ThrottleHeld(o))
                o.Eng().SetThrottles(v);
            break;
        case 50:
        case 51:
        case 52:
        case 53:
            if (!ThrottleHeld(o))
                o.Eng().Throttle(static_cast<int16_t>(code - 49), v);
            break;
        case 55:
        case 56:
        case 57:
        case 58:
            if (!ThrottleHeld(o))
                o.Eng().Throttle(static_cast<int16_t>(code - 54), v);
            break;
        case 59:
            o.Radio().Vor_1_obs(v);
            break;
        case 60:
            o.Radio().Vor_2_obs(v);
            break;
        case 62:
            DualFuelSelector(1, v);
            break;
        case 63:
            DualFuelSelector(2, v);
            break;
        case 64:
            radio[RadioSlot::Com2] = WithMHz(radio[RadioSlot::Com2], v);
            o.Radio().Comm2Freq(radio[RadioSlot::Com2]);
            break;
        case 65:
            radio[RadioSlot::Com2] = WithFraction(radio[RadioSlot::Com2], v);
            o.Radio().Comm2Freq(radio[RadioSlot::Com2]);
            break;
        case 66:
            radio[RadioSlot::Com1Standby] = WithMHz(radio[RadioSlot::Com1Standby], v);
            o.Radio().Comm1SBFreq(radio[RadioSlot::Com1Standby]);
            s.StandbyValues[StandbySlot::Com1] = radio[RadioSlot::Com1Standby];
            break;
        case 67:
            radio[RadioSlot::Com1Standby] = WithFraction(radio[RadioSlot::Com1Standby], v);
            o.Radio().Comm1SBFreq(radio[RadioSlot::Com1Standby]);
            break;
        case 68:
            radio[RadioSlot::Com2Standby] = WithMHz(radio[RadioSlot::Com2Standby], v);
            o.Radio().Comm2SBFreq(radio[RadioSlot::Com2Standby]);
            break;
        case 69:
            radio[RadioSlot::Com2Standby] = WithFraction(radio[RadioSlot::Com2Standby], v);
            o.Radio().Comm2SBFreq(radio[RadioSlot::Com2Standby]);
            break;
        case 70:
            radio[RadioSlot::Nav1Standby] = WithMHz(radio[RadioSlot::Nav1Standby], v);
            o.Radio().Nav1SBFreq(radio[RadioSlot::Nav1Standby]);
            break;
        case 71:
            radio[RadioSlot::Nav1Standby] = WithFraction(radio[RadioSlot::Nav1Standby], v);
            o.Radio().Nav1SBFreq(radio[RadioSlot::Nav1Standby]);
            break;
        case 72:
            radio[RadioSlot::Nav2Standby] = WithMHz(radio[RadioSlot::Nav2Standby], v);
            o.Radio().Nav2SBFreq(radio[RadioSlot::Nav2Standby]);
            break;
        case 73:
            radio[RadioSlot::Nav2Standby] = WithFraction(radio[RadioSlot::Nav2Standby], v);
            o.Radio().Nav2SBFreq(radio[RadioSlot::Nav2Standby]);
            break;
        case 74:
            if (v > 0) {
                radio[RadioSlot::Nav1] = v;
                o.Radio().Nav1Freq(radio[RadioSlot::Nav1]);
            }
            break;
        case 76:
            radio[RadioSlot::Nav2] = v;
            o.Radio().Nav2Freq(radio[RadioSlot::Nav2]);
            break;
        case 78:
            o.XAutoP().apTurnRate(v);
            break;
        case 79:
            o.XAutoP().apBankLimit(v);
            break;
        case 80:
            o.XAutoP().apCourse(v);
            o.Radio().Vor_1_obs(o.XAutoP().apCourse());
            break;
        case 81:
            o.XAutoP().apMcpAltitude(v);
            break;
        case 82:
            o.XAutoP().apHeading(v);
            break;
        case 83:
            o.XAutoP().ApMachNumber(v);
            break;
        case 84:
            if (o.XAutoT().apChangeover() != 0)
                o.XAutoP().ApMachNumber(v);
            else
                o.XAutoP().apMcpAirSpeed(v);
            break;
        case 85:
            o.XAutoP().apVertSpeed(v);
            break;
        case 87:
            o.Srv().AileronTrim(Sng(-static_cast<double>(v) * kRadiansPerDegree));
            break;
        case 88:
            o.Srv().RudderTrim(Sng(-static_cast<double>(v) * kRadiansPerDegree));
            break;
        case 89:
            o.Afds().Minimums(Int16(v));
            break;
        case 90:
            control[ControlSlot::ControlValue21] = v;
            break;
        case 94:
            o.Radio().Vor_2_obs(o.XAutoP().apCourse());
            break;
        case 95:
            o.XAutoP().apTurnRangeVor(v);
            break;
        case 96:
            SetN1Target(o, v);
            break;
        case 97:
            o.Radio().XpndrCode(v);
            break;
        // The fraction codes keep the whole kHz or MHz: 350.7 with .2 is 350.2.
        case 98:
            radio[RadioSlot::Adf1] = WithFraction(radio[RadioSlot::Adf1], v);
            o.Radio().AdfFreq(radio[RadioSlot::Adf1]);
            break;
        case 99:
            radio[RadioSlot::Adf2] = WithFraction(radio[RadioSlot::Adf2], v);
            o.Radio().Adf2Freq(radio[RadioSlot::Adf2]);
            break;
        case 100:
            radio[RadioSlot::Com1] = WithFraction(radio[RadioSlot::Com1], v);
            o.Radio().Comm1Freq(radio[RadioSlot::Com1]);
            break;
        case 101:
            radio[RadioSlot::Com2] = WithFraction(radio[RadioSlot::Com2], v);
            o.Radio().Comm2Freq(radio[RadioSlot::Com2]);
            break;
        // Switch states the clients share through the record (102: ND mode, 103: ND range).
        case 102:
            s.SwitchState[5] = Int16(v);
            break;
        case 103:
            s.SwitchState[3] = Int16(v);
            break;
        case 104:
            s.SwitchState[1] = Int16(v);
            break;
        case 105:
            s.SwitchState[2] = Int16(v);
            break;
        case 106:
            s.SwitchState[4] = Int16(v);
            break;
        case 107:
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
    Trap("SetAnalogValues", [&] { Analog(o, code, value); });
}

}  // namespace modMain
