#include "common/commands/CommandCodes.h"
#include "server/dispatch/DispatchSupport.h"
#include "server/guidance/ServerObjects.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsFsOpt.h"
#include "server/state/DispatchKept.h"
#include "server/state/KeptTables.h"

using namespace Commands;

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
        case ButtonCode::SimApAirspeedHold:
            Mode(o, SimApSlot::AirspeedHold, &clsAutoP::apAirspeedHold);
            if (simAp[SimApSlot::AirspeedHold] == 1)
                o.AutoP().apAirSpeed(s.CurrentIndicatedAirspeed);
            return true;
        case ButtonCode::SimApAltitudeHold:
            Mode(o, SimApSlot::AltitudeHold, &clsAutoP::apAltitudeHold);
            return true;
        case ButtonCode::SimApAltitudeDown:
        case ButtonCode::SimApAltitudeUp:
            Target(o, SimApSlot::Altitude, code == ButtonCode::SimApAltitudeDown ? -100 : 100, &clsAutoP::apAltitude);
            return true;
        case ButtonCode::SimApGlideslopeHold:
            Mode(o, SimApSlot::GlideslopeHold, &clsAutoP::apGlideslopeHold);
            return true;
        case ButtonCode::SimApAttitudeHold:
            Mode(o, SimApSlot::AttitudeHold, &clsAutoP::apAttitudeHold);
            return true;
        case ButtonCode::SimApBackCourseHold:
            Mode(o, SimApSlot::BackCourseHold, &clsAutoP::apBackCourseHold);
            return true;
        case ButtonCode::SimApHeadingHold:
            Mode(o, SimApSlot::HeadingHold, &clsAutoP::apHeadingHold);
            return true;
        case ButtonCode::SimApLocalizerHold:
            Mode(o, SimApSlot::LocalizerHold, &clsAutoP::apLocalizerHold);
            return true;
        case ButtonCode::SimApMachHold:
            Mode(o, SimApSlot::MachHold, &clsAutoP::apMachNumberHold);
            if (simAp[SimApSlot::MachHold] == 1)
                o.AutoP().ApMachNumber(s.CurrentMach);
            return true;
        case ButtonCode::SimApMachDown:
        case ButtonCode::SimApMachUp:
            StepMach(o, code == ButtonCode::SimApMachDown ? -0.01 : 0.01);
            return true;
        case ButtonCode::SimApMaster:
            Mode(o, SimApSlot::Master, &clsAutoP::apMaster);
            return true;
        case ButtonCode::SimApNav1Hold:
            Mode(o, SimApSlot::Nav1Hold, &clsAutoP::apNav1Hold);
            return true;
        case ButtonCode::SimApAirspeedDown:
            if (simAp[SimApSlot::Airspeed] > 0)
                Target(o, SimApSlot::Airspeed, -10, &clsAutoP::apAirSpeed);
            return true;
        case ButtonCode::SimApAirspeedUp:
            Target(o, SimApSlot::Airspeed, 10, &clsAutoP::apAirSpeed);
            return true;
        case ButtonCode::SimApVerticalSpeedDown:
        case ButtonCode::SimApVerticalSpeedUp:
            Target(o, SimApSlot::VertSpeed, code == ButtonCode::SimApVerticalSpeedDown ? -100 : 100,
                   &clsAutoP::apVertSpeed);
            return true;
        case ButtonCode::SimApWingLeveller:
            Mode(o, SimApSlot::WingLeveller, &clsAutoP::apWingLeveller);
            return true;
        case ButtonCode::SimAutothrottleArm:
            Mode(o, SimApSlot::AutoThrottle, &clsAutoP::apAutoThrottle);
            return true;
        case ButtonCode::SimToGa:
            Mode(o, SimApSlot::ToGa, &clsAutoP::apToGa);
            return true;
        case ButtonCode::SimApHeadingDown:
            simAp[SimApSlot::Heading] =
                simAp[SimApSlot::Heading] <= 0 ? 359.0f : Sng(static_cast<double>(simAp[SimApSlot::Heading]) - 1);
            o.AutoP().apHeading(simAp[SimApSlot::Heading]);
            return true;
        case ButtonCode::SimApHeadingUp:
            // 359 shows 360 for one press; the next gives 0.
            simAp[SimApSlot::Heading] =
                simAp[SimApSlot::Heading] > 359 ? 0.0f : Sng(static_cast<double>(simAp[SimApSlot::Heading]) + 1);
            o.AutoP().apHeading(simAp[SimApSlot::Heading]);
            return true;
        case ButtonCode::SimYawDamper:
            Mode(o, SimApSlot::YawDamper, &clsAutoP::apYawDamper);
            return true;
        case ButtonCode::SimFlightDirector:
            o.FsOpt().FDirActive(Toggled(DispatchKept().FlightDirectorFlag));
            return true;
        default:
            return false;
    }
}

}  // namespace DispatchSupport
