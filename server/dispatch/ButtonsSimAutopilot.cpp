#include "server/state/KeptTables.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsFsOpt.h"
#include "server/state/DispatchKept.h"
#include "server/dispatch/DispatchSupport.h"
#include "server/guidance/ServerObjects.h"

// The simulator's own autopilot, worked on its kept block: a second press
// before the next cycle works from what the first one left.

namespace DispatchSupport {
namespace {

using Writer = void (clsAutoP::*)(float);

void Mode(size_t element, Writer writer)
{
    float& mode = Cycle().SimApValues.at(element);
    mode = Toggled(mode);
    (AutoP().*writer)(mode);
}

void Target(size_t element, double by, Writer writer)
{
    float& target = Cycle().SimApValues.at(element);
    target = Sng(target + by);
    (AutoP().*writer)(target);
}

// The writer gets the Mach plus one plus the step; it keeps only the low 16
// bits of its scaled value, which brings the sent Mach back near the stepped
// one and keeps a step below 0 from wrapping to 0.99.
void StepMach(double step)
{
    float& mach = Cycle().SimApValues[16];
    mach = Sng(static_cast<double>(mach) + 1);
    mach = Sng(mach + step);
    AutoP().ApMachNumber(mach);
    mach = Sng(static_cast<double>(mach) - 1);
}

}  // namespace

bool SimAutopilotButton(int16_t code)
{
    CycleState& s = Cycle();
    auto& simAp = s.SimApValues;
    switch (code) {
        case 22:
            Mode(1, &clsAutoP::apAirspeedHold);
            if (simAp[1] == 1)
                AutoP().apAirSpeed(s.CurrentIndicatedAirspeed);
            return true;
        case 23:
            Mode(2, &clsAutoP::apAltitudeHold);
            return true;
        case 24:
        case 25:
            Target(14, code == 24 ? -100 : 100, &clsAutoP::apAltitude);
            return true;
        case 26:
            Mode(3, &clsAutoP::apGlideslopeHold);
            return true;
        case 27:
            Mode(4, &clsAutoP::apAttitudeHold);
            return true;
        case 28:
            Mode(5, &clsAutoP::apBackCourseHold);
            return true;
        case 29:
            Mode(6, &clsAutoP::apHeadingHold);
            return true;
        case 30:
            Mode(7, &clsAutoP::apLocalizerHold);
            return true;
        case 31:
            Mode(8, &clsAutoP::apMachNumberHold);
            if (simAp[8] == 1)
                AutoP().ApMachNumber(s.CurrentMach);
            return true;
        case 32:
        case 33:
            StepMach(code == 32 ? -0.01 : 0.01);
            return true;
        case 34:
            Mode(9, &clsAutoP::apMaster);
            return true;
        case 35:
            Mode(10, &clsAutoP::apNav1Hold);
            return true;
        case 36:
            if (simAp[17] > 0)
                Target(17, -10, &clsAutoP::apAirSpeed);
            return true;
        case 37:
            Target(17, 10, &clsAutoP::apAirSpeed);
            return true;
        case 38:
        case 39:
            Target(18, code == 38 ? -100 : 100, &clsAutoP::apVertSpeed);
            return true;
        case 40:
            Mode(11, &clsAutoP::apWingLeveller);
            return true;
        case 41:
            Mode(12, &clsAutoP::apAutoThrottle);
            return true;
        case 42:
            Mode(13, &clsAutoP::apToGa);
            return true;
        case 66:
            simAp[15] = simAp[15] <= 0 ? 359.0f : Sng(static_cast<double>(simAp[15]) - 1);
            AutoP().apHeading(simAp[15]);
            return true;
        case 67:
            // 359 shows 360 for one press; the next gives 0.
            simAp[15] = simAp[15] > 359 ? 0.0f : Sng(static_cast<double>(simAp[15]) + 1);
            AutoP().apHeading(simAp[15]);
            return true;
        case 125:
            Mode(19, &clsAutoP::apYawDamper);
            return true;
        case 161:
            FsOpt().FDirActive(Toggled(DispatchKept().FlightDirectorFlag));
            return true;
        default:
            return false;
    }
}

}  // namespace DispatchSupport
