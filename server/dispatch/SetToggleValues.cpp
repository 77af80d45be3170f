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
    if (code == 999) {
        control[ControlSlot::PanelSwap] = Sng(static_cast<double>(v) + 2);
        return;
    }
    clsAutoP& ap = o.AutoP();
    switch (code) {
        case 0:
        case 1:
        case 2:
        case 3:
            CarbHeat(o, code + 1, v);
            break;
        case 4:
            CarbHeat(o, 0, v);
            break;
        case 5:
            ap.apAirspeedHold(v);
            if (v == 1)
                ap.apAirSpeed(s.CurrentIndicatedAirspeed);
            simAp[SimApSlot::AirspeedHold] = v;
            break;
        case 6:
            ap.apAltitudeHold(v);
            if (v == 1)
                ap.apAltitude(static_cast<float>(s.CurrentAltitude));
            simAp[SimApSlot::AltitudeHold] = v;
            break;
        case 7:
            ap.apGlideslopeHold(v);
            simAp[SimApSlot::GlideslopeHold] = v;
            break;
        case 8:
            ap.apAttitudeHold(v);
            simAp[SimApSlot::AttitudeHold] = v;
            break;
        case 9:
            ap.apBackCourseHold(v);
            simAp[SimApSlot::BackCourseHold] = v;
            break;
        case 10:
            ap.apHeadingHold(v);
            simAp[SimApSlot::HeadingHold] = v;
            break;
        case 11:
            ap.apLocalizerHold(v);
            simAp[SimApSlot::LocalizerHold] = v;
            break;
        case 12:
            ap.apMachNumberHold(v);
            if (v == 1)
                ap.ApMachNumber(s.CurrentMach);
            simAp[SimApSlot::MachHold] = v;
            break;
        case 13:
            ap.apMaster(v);
            simAp[SimApSlot::Master] = v;
            break;
        case 14:
            ap.apNav1Hold(v);
            simAp[SimApSlot::Nav1Hold] = v;
            break;
        case 15:
            ap.apWingLeveller(v);
            simAp[SimApSlot::WingLeveller] = v;
            break;
        case 16:
            ap.apAutoThrottle(v);
            simAp[SimApSlot::AutoThrottle] = v;
            break;
        case 17:
            ap.apToGa(v);
            simAp[SimApSlot::ToGa] = v;
            break;
        case 18:
            o.Srv().ApplyBrakes(Sng(static_cast<double>(v) * 16383));
            break;
        case 19:
            o.Srv().ApplyLeftBrake(Sng(static_cast<double>(v) * 15000));
            break;
        case 20:
            o.Srv().ApplyRightBrake(Sng(static_cast<double>(v) * 15000));
            break;
        case 21:
            o.Radio().Vor_Dme(v);
            break;
        case 27: {
            const float lever = v == 1 ? 16383.0f : 0.0f;
            o.Srv().GearPosition(lever);
            control[ControlSlot::GearLever] = lever;
            break;
        }
        case 29:
            s.RadioValues[RadioSlot::SecondDmeSelector] = v;
            o.Radio().Vor_Dme(v);
            break;
        case 30:
            o.Eng().SetMixtureAll(Sng(static_cast<double>(v) * 100));
            break;
        case 31:
        case 32:
        case 33:
        case 34:
            o.Eng().Mixture(static_cast<int16_t>(code - 30), Sng(static_cast<double>(v) * 100));
            break;
        case 35:
            Magnetos(o, 0, Sng(static_cast<double>(v) * 2));
            break;
        case 36:
        case 37:
        case 38:
        case 39:
            Magnetos(o, static_cast<int16_t>(code - 35), Sng(static_cast<double>(v) * 2));
            break;
        case 40:
            Magnetos(o, 0, v);
            break;
        case 41:
        case 42:
        case 43:
        case 44:
            Magnetos(o, static_cast<int16_t>(code - 40), v);
            break;
        case 45:
            o.FsOpt().FSLandingLights(v);
            control[ControlSlot::LandingLights] = v;
            break;
        case 46:
            o.Srv().ApplyParkingBrake(v);
            control[ControlSlot::ParkingBrake] = v;
            break;
        case 47:
            o.FsOpt().FSPaused(v);
            break;
        case 48:
            o.FsOpt().FSPitotHeat(v);
            control[ControlSlot::PitotHeat] = v;
            break;
        case 49:
            // Reverse thrust on: all throttles to -25 %; off: back to idle.
            o.Eng().SetThrottles(v != 0 ? -25.0f : 0.0f);
            break;
        case 50:
            o.FsOpt().FSSlew(v);
            break;
        case 51:
            o.Srv().SpoilerPosition(Sng(static_cast<double>(v) * 16383));
            control[ControlSlot::Spoilers] = v;
            break;
        case 52:
            o.Srv().ArmSpoiler(v);
            control[ControlSlot::Spoilers] = v;
            break;
        case 53:
            o.FsOpt().FSStrobeLights(v);
            control[ControlSlot::Strobes] = v;
            break;
        case 54:
            simAp[SimApSlot::YawDamper] = v;
            ap.apYawDamper(simAp[SimApSlot::YawDamper]);
            break;
        case 55:
            Magnetos(o, 0, 4);
            break;
        case 56:
        case 57:
        case 58:
        case 59:
            StartEngine(o, static_cast<int16_t>(code - 55), v);
            break;
        case 61:
            control[ControlSlot::PanelLights] = v;
            break;
        case 62:
            o.FsOpt().NavLights(v);
            control[ControlSlot::NavLights] = v;
            break;
        case 63:
            o.Srv().PropSync(v);
            break;
        case 64:
            o.Srv().Crossfeed(v == 1 ? 14.0f : 1.0f);
            break;
        case 65:
            o.Srv().Crossfeed(v == 1 ? 15.0f : 1.0f);
            break;
        case 67:
            ap.apMcpModes(clsAutoP::LampExec, Int16(v));
            break;
        case 68:
            o.XAutoT().apAutoThrottle(Int16(v));
            break;
        // Switch states the clients share through the record.
        case 69:
            s.SwitchState[6] = Int16(v);
            break;
        case 70:
            s.SwitchState[7] = Int16(v);
            break;
        case 71:
            s.SwitchState[14] = Int16(v);
            break;
        case 72:
            s.SwitchState[12] = Int16(v);
            break;
        case 73:
            s.SwitchState[13] = Int16(v);
            break;
        case 74:
            s.SwitchState[8] = Int16(v);
            break;
        case 75:
            s.SwitchState[9] = Int16(v);
            break;
        case 76:
            s.SwitchState[10] = Int16(v);
            break;
        case 77:
            s.SwitchState[11] = Int16(v);
            break;
        case 80:
            o.FsOpt().FSGpsSwitch(v);
            break;
        case 81:
            o.FsOpt().Avionics(v);
            break;
        case 82:
            o.FsOpt().Battery(v);
            break;
        case 83:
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
