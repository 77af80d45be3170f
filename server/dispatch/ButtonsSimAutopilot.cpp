#include "server/dispatch/DispatchSupport.h"
#include "server/guidance/ServerObjects.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsFsOpt.h"
#include "server/state/DispatchKept.h"
#include "server/state/KeptTables.h"

// The simulator's own autopilot, worked on its kept block: a second press
// before the next cycle works from what the first one left.

namespace DispatchSupport {
namespace {

using Writer = void (clsAutoP::*)(float);

void Mode(ServerObjects& o, size_t element, Writer writer)
{
    float& mode = Cycle().SimApValues.at(element);
    mode = Toggled(mode);
    (o.AutoP().*writer)(mode);
}

void Target(ServerObjects& o, size_t element, double by, Writer writer)
{
    float& target = Cycle().SimApValues.at(element);
    target = Sng(target + by);
    (o.AutoP().*writer)(target);
}

// The writer gets the Mach plus one plus the step; it keeps only the low 16
// bits of its scaled value, which brings the sent Mach back near the stepped
// one and keeps a step below 0 from wrapping to 0.99.
void StepMach(ServerObjects& o, double step)
{
    float& mach = Cycle().SimApValues[SimApSlot::Mach];
    mach = Sng(static_cast<double>(mach) + 1);
    mach = Sng(mach + step);
    o.AutoP().ApMachNumber(mach);
    mach = Sng(static_cast<double>(mach) - 1);
}

}  // namespace

bool SimAutopilotButton(ServerObjects& o, int16_t code)
{
    CycleState& s = Cycle();
    auto& simAp = s.SimApValues;
    switch (code) {
        case 22:
            Mode(o, SimApSlot::AirspeedHold, &clsAutoP::apAirspeedHold);
            if (simAp[SimApSlot::AirspeedHold] == 1)
                o.AutoP().apAirSpeed(s.CurrentIndicatedAirspeed);
            return true;
        case 23:
            Mode(o, SimApSlot::AltitudeHold, &clsAutoP::apAltitudeHold);
            return true;
        case 24:
        case 25:
            Target(o, SimApSlot::Altitude, code == 24 ? -100 : 100, &clsAutoP::apAltitude);
            return true;
        case 26:
            Mode(o, SimApSlot::GlideslopeHold, &clsAutoP::apGlideslopeHold);
            return true;
        case 27:
            Mode(o, SimApSlot::AttitudeHold, &clsAutoP::apAttitudeHold);
            return true;
        case 28:
            Mode(o, SimApSlot::BackCourseHold, &clsAutoP::apBackCourseHold);
            return true;
        case 29:
            Mode(o, SimApSlot::HeadingHold, &clsAutoP::apHeadingHold);
            return true;
        case 30:
            Mode(o, SimApSlot::LocalizerHold, &clsAutoP::apLocalizerHold);
            return true;
        case 31:
            Mode(o, SimApSlot::MachHold, &clsAutoP::apMachNumberHold);
            if (simAp[SimApSlot::MachHold] == 1)
                o.AutoP().ApMachNumber(s.CurrentMach);
            return true;
        case 32:
        case 33:
            StepMach(o, code == 32 ? -0.01 : 0.01);
            return true;
        case 34:
            Mode(o, SimApSlot::Master, &clsAutoP::apMaster);
            return true;
        case 35:
            Mode(o, SimApSlot::Nav1Hold, &clsAutoP::apNav1Hold);
            return true;
        case 36:
            if (simAp[SimApSlot::Airspeed] > 0)
                Target(o, SimApSlot::Airspeed, -10, &clsAutoP::apAirSpeed);
            return true;
        case 37:
            Target(o, SimApSlot::Airspeed, 10, &clsAutoP::apAirSpeed);
            return true;
        case 38:
        case 39:
            Target(o, SimApSlot::VertSpeed, code == 38 ? -100 : 100, &clsAutoP::apVertSpeed);
            return true;
        case 40:
            Mode(o, SimApSlot::WingLeveller, &clsAutoP::apWingLeveller);
            return true;
        case 41:
            Mode(o, SimApSlot::AutoThrottle, &clsAutoP::apAutoThrottle);
            return true;
        case 42:
            Mode(o, SimApSlot::ToGa, &clsAutoP::apToGa);
            return true;
        case 66:
            simAp[SimApSlot::Heading] =
                simAp[SimApSlot::Heading] <= 0 ? 359.0f : Sng(static_cast<double>(simAp[SimApSlot::Heading]) - 1);
            o.AutoP().apHeading(simAp[SimApSlot::Heading]);
            return true;
        case 67:
            // 359 shows 360 for one press; the next gives 0.
            simAp[SimApSlot::Heading] =
                simAp[SimApSlot::Heading] > 359 ? 0.0f : Sng(static_cast<double>(simAp[SimApSlot::Heading]) + 1);
            o.AutoP().apHeading(simAp[SimApSlot::Heading]);
            return true;
        case 125:
            Mode(o, SimApSlot::YawDamper, &clsAutoP::apYawDamper);
            return true;
        case 161:
            o.FsOpt().FDirActive(Toggled(DispatchKept().FlightDirectorFlag));
            return true;
        default:
            return false;
    }
}

}  // namespace DispatchSupport
