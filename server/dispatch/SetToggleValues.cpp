#include "common/commands/CommandCodes.h"
#include "server/dispatch/Dispatch.h"
#include "server/dispatch/DispatchSupport.h"
#include "server/guidance/ServerObjects.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsEng.h"
#include "server/simlink/clsFsOpt.h"
#include "server/simlink/clsRadio.h"
#include "server/simlink/clsSrv.h"
#include "server/state/Guidance.h"
#include "server/state/KeptTables.h"

using namespace Commands;
using namespace DispatchSupport;

namespace {

// Carburettor heat (anti-ice) of one engine, or of all four when engine is 0.
void CarbHeat(ServerObjects& o, int engine, float v)
{
    if (engine == 0) {
        for (int e = 1; e <= 4; ++e)
            WriteByteAt(o, CarbHeatOffset(e), v);
    } else {
        WriteByteAt(o, CarbHeatOffset(engine), v);
    }
    Cycle().ControlValues[ControlSlot::CarbHeat] = v;
    SelectEngine(o, engine == 0 ? Connection().SimEngineCount : engine);
}

void Magnetos(ServerObjects& o, int16_t engine, float position)
{
    if (engine == 0)
        o.Eng().SetMagnetoAll(position);
    else
        o.Eng().Magneto(engine, position);
    Cycle().ControlValues[ControlSlot::Magneto] = position;
    SelectEngine(o, engine == 0 ? Connection().SimEngineCount : engine);
}

// The start position; the engine-start sound puts the saved one back once
// the engine runs.
void StartEngine(ServerObjects& o, int16_t engine, float v)
{
    CycleState& s = Cycle();
    if (v > 0) {
        s.SavedMagnetoPositions.at(static_cast<size_t>(engine)) =
            s.EngineStateTable.at(static_cast<size_t>(engine)).MagnetoSwitch;
        o.Eng().Magneto(engine, 4);
    }
    s.ControlValues[ControlSlot::Magneto] = 4;
    SelectEngine(o, engine);
}

void Toggle(ServerObjects& o, int16_t code, float v)
{
    if (code >= 1000)
        return;
    CycleState& s = Cycle();
    auto& control = s.ControlValues;
    auto& simAp = s.SimApValues;
    if (code == ToggleCode::PanelSwap) {
        control[ControlSlot::PanelSwap] = Sng(static_cast<double>(v) + 2);
        return;
    }
    clsAutoP& ap = o.AutoP();
    switch (code) {
        case ToggleCode::CarbHeat1:
        case ToggleCode::CarbHeat2:
        case ToggleCode::CarbHeat3:
        case ToggleCode::CarbHeat4:
            CarbHeat(o, code - ToggleCode::CarbHeat1 + 1, v);
            break;
        case ToggleCode::CarbHeatAll:
            CarbHeat(o, 0, v);
            break;
        case ToggleCode::SimApAirspeedHold:
            ap.apAirspeedHold(v);
            if (v == 1)
                ap.apAirSpeed(s.CurrentIndicatedAirspeed);
            simAp[SimApSlot::AirspeedHold] = v;
            break;
        case ToggleCode::SimApAltitudeHold:
            ap.apAltitudeHold(v);
            if (v == 1)
                ap.apAltitude(static_cast<float>(s.CurrentAltitude));
            simAp[SimApSlot::AltitudeHold] = v;
            break;
        case ToggleCode::SimApGlideslopeHold:
            ap.apGlideslopeHold(v);
            simAp[SimApSlot::GlideslopeHold] = v;
            break;
        case ToggleCode::SimApAttitudeHold:
            ap.apAttitudeHold(v);
            simAp[SimApSlot::AttitudeHold] = v;
            break;
        case ToggleCode::SimApBackCourseHold:
            ap.apBackCourseHold(v);
            simAp[SimApSlot::BackCourseHold] = v;
            break;
        case ToggleCode::SimApHeadingHold:
            ap.apHeadingHold(v);
            simAp[SimApSlot::HeadingHold] = v;
            break;
        case ToggleCode::SimApLocalizerHold:
            ap.apLocalizerHold(v);
            simAp[SimApSlot::LocalizerHold] = v;
            break;
        case ToggleCode::SimApMachHold:
            ap.apMachNumberHold(v);
            if (v == 1)
                ap.ApMachNumber(s.CurrentMach);
            simAp[SimApSlot::MachHold] = v;
            break;
        case ToggleCode::SimApMaster:
            ap.apMaster(v);
            simAp[SimApSlot::Master] = v;
            break;
        case ToggleCode::SimApNav1Hold:
            ap.apNav1Hold(v);
            simAp[SimApSlot::Nav1Hold] = v;
            break;
        case ToggleCode::SimApWingLeveller:
            ap.apWingLeveller(v);
            simAp[SimApSlot::WingLeveller] = v;
            break;
        case ToggleCode::SimAutothrottleArm:
            ap.apAutoThrottle(v);
            simAp[SimApSlot::AutoThrottle] = v;
            break;
        case ToggleCode::SimToGa:
            ap.apToGa(v);
            simAp[SimApSlot::ToGa] = v;
            break;
        case ToggleCode::Brakes:
            o.Srv().ApplyBrakes(Sng(static_cast<double>(v) * 16383));
            break;
        case ToggleCode::LeftBrake:
            o.Srv().ApplyLeftBrake(Sng(static_cast<double>(v) * 15000));
            break;
        case ToggleCode::RightBrake:
            o.Srv().ApplyRightBrake(Sng(static_cast<double>(v) * 15000));
            break;
        case ToggleCode::DmeSelector:
            o.Radio().Vor_Dme(v);
            break;
        case ToggleCode::GearLever: {
            const float lever = v == 1 ? 16383.0f : 0.0f;
            o.Srv().GearPosition(lever);
            control[ControlSlot::GearLever] = lever;
            break;
        }
        case ToggleCode::SecondDmeSelector:
            s.RadioValues[RadioSlot::SecondDmeSelector] = v;
            o.Radio().Vor_Dme(v);
            break;
        case ToggleCode::MixtureAll:
            o.Eng().SetMixtureAll(Sng(static_cast<double>(v) * 100));
            break;
        case ToggleCode::Mixture1:
        case ToggleCode::Mixture2:
        case ToggleCode::Mixture3:
        case ToggleCode::Mixture4:
            o.Eng().Mixture(static_cast<int16_t>(code - ToggleCode::Mixture1 + 1), Sng(static_cast<double>(v) * 100));
            break;
        case ToggleCode::MagnetosAllDoubled:
            Magnetos(o, 0, Sng(static_cast<double>(v) * 2));
            break;
        case ToggleCode::Magnetos1Doubled:
        case ToggleCode::Magnetos2Doubled:
        case ToggleCode::Magnetos3Doubled:
        case ToggleCode::Magnetos4Doubled:
            Magnetos(o, static_cast<int16_t>(code - ToggleCode::Magnetos1Doubled + 1), Sng(static_cast<double>(v) * 2));
            break;
        case ToggleCode::MagnetosAll:
            Magnetos(o, 0, v);
            break;
        case ToggleCode::Magnetos1:
        case ToggleCode::Magnetos2:
        case ToggleCode::Magnetos3:
        case ToggleCode::Magnetos4:
            Magnetos(o, static_cast<int16_t>(code - ToggleCode::Magnetos1 + 1), v);
            break;
        case ToggleCode::LandingLights:
            o.FsOpt().FSLandingLights(v);
            control[ControlSlot::LandingLights] = v;
            break;
        case ToggleCode::ParkingBrake:
            o.Srv().ApplyParkingBrake(v);
            control[ControlSlot::ParkingBrake] = v;
            break;
        case ToggleCode::Pause:
            o.FsOpt().FSPaused(v);
            break;
        case ToggleCode::PitotHeat:
            o.FsOpt().FSPitotHeat(v);
            control[ControlSlot::PitotHeat] = v;
            break;
        case ToggleCode::Reversers:
            // Reverse thrust on: all throttles to -25 %; off: back to idle.
            o.Eng().SetThrottles(v != 0 ? -25.0f : 0.0f);
            break;
        case ToggleCode::Slew:
            o.FsOpt().FSSlew(v);
            break;
        case ToggleCode::Spoilers:
            o.Srv().SpoilerPosition(Sng(static_cast<double>(v) * 16383));
            control[ControlSlot::Spoilers] = v;
            break;
        case ToggleCode::SpoilersArm:
            o.Srv().ArmSpoiler(v);
            control[ControlSlot::Spoilers] = v;
            break;
        case ToggleCode::StrobeLights:
            o.FsOpt().FSStrobeLights(v);
            control[ControlSlot::Strobes] = v;
            break;
        case ToggleCode::SimYawDamper:
            simAp[SimApSlot::YawDamper] = v;
            ap.apYawDamper(simAp[SimApSlot::YawDamper]);
            break;
        case ToggleCode::StartersAll:
            Magnetos(o, 0, 4);
            break;
        case ToggleCode::StartEngine1:
        case ToggleCode::StartEngine2:
        case ToggleCode::StartEngine3:
        case ToggleCode::StartEngine4:
            StartEngine(o, static_cast<int16_t>(code - ToggleCode::StartEngine1 + 1), v);
            break;
        case ToggleCode::PanelLights:
            control[ControlSlot::PanelLights] = v;
            break;
        case ToggleCode::NavLights:
            o.FsOpt().NavLights(v);
            control[ControlSlot::NavLights] = v;
            break;
        case ToggleCode::PropSync:
            o.Srv().PropSync(v);
            break;
        case ToggleCode::CrossfeedLeft:
            o.Srv().Crossfeed(v == 1 ? 14.0f : 1.0f);
            break;
        case ToggleCode::CrossfeedRight:
            o.Srv().Crossfeed(v == 1 ? 15.0f : 1.0f);
            break;
        case ToggleCode::CduExecLamp:
            ap.apMcpModes(clsAutoP::LampExec, Int16(v));
            break;
        case ToggleCode::OwnAutothrottleArm:
            o.XAutoT().apAutoThrottle(Int16(v));
            break;
        // Switch states the clients share through the record.
        case ToggleCode::SwitchState6:
            s.SwitchState[6] = Int16(v);
            break;
        case ToggleCode::SwitchState7:
            s.SwitchState[7] = Int16(v);
            break;
        case ToggleCode::SwitchState14:
            s.SwitchState[14] = Int16(v);
            break;
        case ToggleCode::NdStations:
            s.SwitchState[12] = Int16(v);
            break;
        case ToggleCode::NdWaypoints:
            s.SwitchState[13] = Int16(v);
            break;
        case ToggleCode::NdAirports:
            s.SwitchState[8] = Int16(v);
            break;
        case ToggleCode::SwitchState9:
            s.SwitchState[9] = Int16(v);
            break;
        case ToggleCode::SwitchState10:
            s.SwitchState[10] = Int16(v);
            break;
        case ToggleCode::SwitchState11:
            s.SwitchState[11] = Int16(v);
            break;
        case ToggleCode::GpsSwitch:
            o.FsOpt().FSGpsSwitch(v);
            break;
        case ToggleCode::Avionics:
            o.FsOpt().Avionics(v);
            break;
        case ToggleCode::Battery:
            o.FsOpt().Battery(v);
            break;
        case ToggleCode::Autofeather:
            o.FsOpt().Autofeather(v);
            break;
        default:
            break;
    }
}

}  // namespace

namespace modMain {

void SetToggleValues(ServerObjects& o, int16_t code, float value)
{
    Trap("SetToggleValues", [&] { Toggle(o, code, value); });
}

}  // namespace modMain
