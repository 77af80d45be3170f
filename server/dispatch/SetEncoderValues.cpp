#include "common/helpers/modClientHelpers.h"
#include "server/state/KeptTables.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsFsOpt.h"
#include "server/simlink/clsRadio.h"
#include "server/dispatch/Dispatch.h"
#include "server/state/DispatchKept.h"
#include "server/dispatch/DispatchSupport.h"
#include "server/guidance/ServerObjects.h"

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

void Encoder(int16_t code, float v)
{
    CycleState& s = Cycle();
    auto& radio = s.RadioValues;
    auto& simAp = s.SimApValues;
    const DispatchKeptValues& read = DispatchKept();
    clsRadio& r = Radio();
    switch (code) {
        case 0:
            CircularStep(radio[12], v);
            break;
        case 1:
        case 2:
        case 3:
        case 4: {
            static constexpr double kStep[] = {0, 100, 10, 1, 0.1};
            AdfStep(radio[4], v, kStep[code]);
            r.AdfFreq(radio[4]);
            break;
        }
        case 5:
            FsOpt().AltSet(Sng(static_cast<double>(s.ControlValues[14]) + v));
            break;
        case 6:
            simAp[14] = Sng(simAp[14] + static_cast<double>(v) * 100);
            AutoP().apAltitude(modClient::RoundToDecimals(simAp[14], -2));
            break;
        case 7:
        case 18:
            CircularStep(simAp[15], v);
            AutoP().apHeading(simAp[15]);
            break;
        case 9:
            simAp[16] = Sng(simAp[16] + static_cast<double>(v) * 0.01);
            AutoP().ApMachNumber(simAp[16]);
            break;
        case 10:
            simAp[17] = Sng(simAp[17] + static_cast<double>(v) * 10);
            AutoP().apAirSpeed(modClient::RoundToDecimals(simAp[17], -1));
            break;
        case 11:
            simAp[18] = Sng(simAp[18] + static_cast<double>(v) * 10);
            AutoP().apVertSpeed(modClient::RoundToDecimals(simAp[18], -1));
            break;
        case 12:
            r.Comm1Freq(ComChannelStep(radio[1], v));
            break;
        case 13:
            radio[1] = Sng(static_cast<double>(radio[1]) + v);
            r.Comm1Freq(radio[1]);
            break;
        case 14:
            r.Comm1Freq(ComFractionStep(radio[1], v));
            break;
        case 15:
            r.Comm2Freq(ComChannelStep(radio[8], v));
            break;
        case 16:
            radio[8] = Sng(static_cast<double>(radio[8]) + v);
            r.Comm2Freq(radio[8]);
            break;
        case 17:
            r.Comm2Freq(ComFractionStep(radio[8], v));
            break;
        case 19:
            NavChannelStep(radio[2], v);
            r.Nav1Freq(radio[2]);
            break;
        case 20:
            NavMHzStep(radio[2], v);
            r.Nav1Freq(radio[2]);
            break;
        case 21:
            radio[2] = Sng(read.Nav1Reading + static_cast<double>(v) * 0.05);
            r.Nav1Freq(radio[2]);
            break;
        case 22:
            NavChannelStep(radio[3], v);
            r.Nav2Freq(radio[3]);
            break;
        case 23:
            NavMHzStep(radio[3], v);
            r.Nav2Freq(radio[3]);
            break;
        case 24:
            radio[3] = Sng(read.Nav2Reading + static_cast<double>(v) * 0.05);
            r.Nav2Freq(radio[3]);
            break;
        case 25:
            CircularStep(radio[6], v);
            r.Vor_1_obs(radio[6]);
            break;
        case 26:
            CircularStep(radio[7], v);
            r.Vor_2_obs(radio[7]);
            break;
        // 27 would be a digit left of the code's four; it steps nothing.
        case 28:
        case 29:
        case 30:
        case 31:
            modMain::StepXpndrDigit(static_cast<int16_t>(32 - code));
            break;
        case 36:
            r.Comm2SBFreq(ComChannelStep(radio[14], v));
            break;
        case 37:
            radio[14] = Sng(static_cast<double>(radio[14]) + v);
            r.Comm2SBFreq(radio[14]);
            break;
        case 38:
            r.Comm2SBFreq(ComFractionStep(radio[14], v));
            break;
        case 39:
            NavChannelStep(radio[15], v);
            r.Nav1SBFreq(radio[15]);
            break;
        case 40:
            NavMHzStep(radio[15], v);
            r.Nav1SBFreq(radio[15]);
            break;
        case 41:
            radio[15] = Sng(read.Nav1StandbyReading + static_cast<double>(v) * 0.05);
            r.Nav1SBFreq(radio[15]);
            break;
        case 42:
            NavChannelStep(radio[16], v);
            r.Nav2SBFreq(radio[16]);
            break;
        case 43:
            NavMHzStep(radio[16], v);
            r.Nav2SBFreq(radio[16]);
            break;
        case 44:
            radio[16] = Sng(read.Nav2StandbyReading + static_cast<double>(v) * 0.05);
            r.Nav2SBFreq(radio[16]);
            break;
        case 48:
            s.AsiPressureValue = Sng(static_cast<double>(s.AsiPressureValue) + v);
            break;
        default:
            break;
    }
}

}  // namespace

namespace modMain {

void SetEncoderValues(int16_t code, float value)
{
    Trap("SetEncoderValues", [&] { Encoder(code, value); });
}

}  // namespace modMain
