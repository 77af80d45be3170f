#include "common/commands/CommandCodes.h"
#include "common/helpers/modClientHelpers.h"
#include "server/dispatch/Dispatch.h"
#include "server/dispatch/DispatchSupport.h"
#include "server/guidance/ServerObjects.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsFsOpt.h"
#include "server/simlink/clsRadio.h"
#include "server/state/DispatchKept.h"
#include "server/state/KeptTables.h"

using namespace Commands;
using namespace DispatchSupport;

namespace {

constexpr float kNavBottom = 108.0f;
// The highest 50 kHz NAV channel, with room for the float's last digit.
constexpr double kNavTop = 117.95 + 0.001;

// Courses and headings: 359 + 1 shows 360 for one step, the next step from
// there gives 0 whichever way it turns.
void CircularStep(float& x, float v)
{
    double r = x > 359 ? 0.0 : static_cast<double>(x) + v;
    if (r < 0)
        r += 360;
    x = Sng(r);
}

void AdfStep(float& x, float v, double k)
{
    double r = static_cast<double>(x) + v * k;
    if (r < 200)
        r = 200;
    if (r >= 999)
        r = 200;
    x = Sng(r);
}

// 50 kHz steps from 108.00 to 117.95: up from the top wraps to 108.00, down
// stops at 108.00.
void NavChannelStep(float& x, float v)
{
    double r = static_cast<double>(x) + v * 0.05;
    if (r > kNavTop)
        r = kNavBottom;
    if (r < kNavBottom)
        r = kNavBottom;
    x = Sng(r);
}

// 1 MHz steps: up past 117 MHz wraps to 108.00, down below 108 stops at 108.00.
void NavMHzStep(float& x, float v)
{
    double r = static_cast<double>(x) + v;
    if (r >= 118)
        r = kNavBottom;
    if (r < kNavBottom)
        r = kNavBottom;
    x = Sng(r);
}

float ComChannelStep(float& x, float v)
{
    x = Sng(static_cast<double>(x) + v * 0.02);
    return modJoyst::AdjustComFraction(x);
}

// The channel within the MHz; the element keeps its value, so several steps
// before the next cycle count once.
float ComFractionStep(float x, float v)
{
    const double whole = WholePart(x);
    const float fraction = Sng(x - whole);
    return Sng(whole + modJoyst::AdjustComFraction(Sng(static_cast<double>(fraction) + v * 0.02)));
}

void Encoder(ServerObjects& o, int16_t code, float v)
{
    CycleState& s = Cycle();
    auto& radio = s.RadioValues;
    auto& simAp = s.SimApValues;
    const DispatchKeptValues& read = DispatchKept();
    clsRadio& r = o.Radio();
    switch (code) {
        case EncoderCode::AdfCard:
            CircularStep(radio[RadioSlot::AdfCard], v);
            break;
        case EncoderCode::Adf1By100:
        case EncoderCode::Adf1By10:
        case EncoderCode::Adf1By1:
        case EncoderCode::Adf1ByTenth: {
            static constexpr double kStep[] = {0, 100, 10, 1, 0.1};
            AdfStep(radio[RadioSlot::Adf1], v, kStep[code]);
            r.AdfFreq(radio[RadioSlot::Adf1]);
            break;
        }
        case EncoderCode::AltimeterSetting:
            o.FsOpt().AltSet(Sng(static_cast<double>(s.ControlValues[ControlSlot::AltimeterSetting]) + v));
            break;
        case EncoderCode::SimApAltitude:
            simAp[SimApSlot::Altitude] = Sng(simAp[SimApSlot::Altitude] + static_cast<double>(v) * 100);
            o.AutoP().apAltitude(modClient::RoundToDecimals(simAp[SimApSlot::Altitude], -2));
            break;
        case EncoderCode::SimApHeading:
        case EncoderCode::SimApHeadingToo:
            CircularStep(simAp[SimApSlot::Heading], v);
            o.AutoP().apHeading(simAp[SimApSlot::Heading]);
            break;
        case EncoderCode::SimApMach:
            simAp[SimApSlot::Mach] = Sng(simAp[SimApSlot::Mach] + static_cast<double>(v) * 0.01);
            o.AutoP().ApMachNumber(simAp[SimApSlot::Mach]);
            break;
        case EncoderCode::SimApAirspeed:
            simAp[SimApSlot::Airspeed] = Sng(simAp[SimApSlot::Airspeed] + static_cast<double>(v) * 10);
            o.AutoP().apAirSpeed(modClient::RoundToDecimals(simAp[SimApSlot::Airspeed], -1));
            break;
        case EncoderCode::SimApVerticalSpeed:
            simAp[SimApSlot::VertSpeed] = Sng(simAp[SimApSlot::VertSpeed] + static_cast<double>(v) * 10);
            o.AutoP().apVertSpeed(modClient::RoundToDecimals(simAp[SimApSlot::VertSpeed], -1));
            break;
        case EncoderCode::Com1Channel:
            r.Comm1Freq(ComChannelStep(radio[RadioSlot::Com1], v));
            break;
        case EncoderCode::Com1MHz:
            radio[RadioSlot::Com1] = Sng(static_cast<double>(radio[RadioSlot::Com1]) + v);
            r.Comm1Freq(radio[RadioSlot::Com1]);
            break;
        case EncoderCode::Com1Fraction:
            r.Comm1Freq(ComFractionStep(radio[RadioSlot::Com1], v));
            break;
        case EncoderCode::Com2Channel:
            r.Comm2Freq(ComChannelStep(radio[RadioSlot::Com2], v));
            break;
        case EncoderCode::Com2MHz:
            radio[RadioSlot::Com2] = Sng(static_cast<double>(radio[RadioSlot::Com2]) + v);
            r.Comm2Freq(radio[RadioSlot::Com2]);
            break;
        case EncoderCode::Com2Fraction:
            r.Comm2Freq(ComFractionStep(radio[RadioSlot::Com2], v));
            break;
        case EncoderCode::Nav1By50kHz:
            NavChannelStep(radio[RadioSlot::Nav1], v);
            r.Nav1Freq(radio[RadioSlot::Nav1]);
            break;
        case EncoderCode::Nav1MHz:
            NavMHzStep(radio[RadioSlot::Nav1], v);
            r.Nav1Freq(radio[RadioSlot::Nav1]);
            break;
        case EncoderCode::Nav1Fraction:
            radio[RadioSlot::Nav1] = Sng(read.Nav1Reading + static_cast<double>(v) * 0.05);
            r.Nav1Freq(radio[RadioSlot::Nav1]);
            break;
        case EncoderCode::Nav2By50kHz:
            NavChannelStep(radio[RadioSlot::Nav2], v);
            r.Nav2Freq(radio[RadioSlot::Nav2]);
            break;
        case EncoderCode::Nav2MHz:
            NavMHzStep(radio[RadioSlot::Nav2], v);
            r.Nav2Freq(radio[RadioSlot::Nav2]);
            break;
        case EncoderCode::Nav2Fraction:
            radio[RadioSlot::Nav2] = Sng(read.Nav2Reading + static_cast<double>(v) * 0.05);
            r.Nav2Freq(radio[RadioSlot::Nav2]);
            break;
        case EncoderCode::Vor1Course:
            CircularStep(radio[RadioSlot::Nav1Obs], v);
            r.Vor_1_obs(radio[RadioSlot::Nav1Obs]);
            break;
        case EncoderCode::Vor2Course:
            CircularStep(radio[RadioSlot::Nav2Obs], v);
            r.Vor_2_obs(radio[RadioSlot::Nav2Obs]);
            break;
        // 27 would be a digit left of the code's four; it steps nothing.
        case EncoderCode::TransponderUnits:
        case EncoderCode::TransponderTens:
        case EncoderCode::TransponderHundreds:
        case EncoderCode::TransponderThousands:
            modMain::StepXpndrDigit(o, static_cast<int16_t>(EncoderCode::TransponderUnits + 4 - code));
            break;
        case EncoderCode::Com2StandbyChannel:
            r.Comm2SBFreq(ComChannelStep(radio[RadioSlot::Com2Standby], v));
            break;
        case EncoderCode::Com2StandbyMHz:
            radio[RadioSlot::Com2Standby] = Sng(static_cast<double>(radio[RadioSlot::Com2Standby]) + v);
            r.Comm2SBFreq(radio[RadioSlot::Com2Standby]);
            break;
        case EncoderCode::Com2StandbyFraction:
            r.Comm2SBFreq(ComFractionStep(radio[RadioSlot::Com2Standby], v));
            break;
        case EncoderCode::Nav1StandbyBy50kHz:
            NavChannelStep(radio[RadioSlot::Nav1Standby], v);
            r.Nav1SBFreq(radio[RadioSlot::Nav1Standby]);
            break;
        case EncoderCode::Nav1StandbyMHz:
            NavMHzStep(radio[RadioSlot::Nav1Standby], v);
            r.Nav1SBFreq(radio[RadioSlot::Nav1Standby]);
            break;
        case EncoderCode::Nav1StandbyFraction:
            radio[RadioSlot::Nav1Standby] = Sng(read.Nav1StandbyReading + static_cast<double>(v) * 0.05);
            r.Nav1SBFreq(radio[RadioSlot::Nav1Standby]);
            break;
        case EncoderCode::Nav2StandbyBy50kHz:
            NavChannelStep(radio[RadioSlot::Nav2Standby], v);
            r.Nav2SBFreq(radio[RadioSlot::Nav2Standby]);
            break;
        case EncoderCode::Nav2StandbyMHz:
            NavMHzStep(radio[RadioSlot::Nav2Standby], v);
            r.Nav2SBFreq(radio[RadioSlot::Nav2Standby]);
            break;
        case EncoderCode::Nav2StandbyFraction:
            radio[RadioSlot::Nav2Standby] = Sng(read.Nav2StandbyReading + static_cast<double>(v) * 0.05);
            r.Nav2SBFreq(radio[RadioSlot::Nav2Standby]);
            break;
        case EncoderCode::AsiPressure:
            s.AsiPressureValue = Sng(static_cast<double>(s.AsiPressureValue) + v);
            break;
        default:
            break;
    }
}

}  // namespace

namespace modMain {

void SetEncoderValues(ServerObjects& o, int16_t code, float value)
{
    Trap("SetEncoderValues", [&] { Encoder(o, code, value); });
}

}  // namespace modMain
