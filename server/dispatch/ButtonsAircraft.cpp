#include <algorithm>
#include "common/classic/Conversions.h"
#include "common/commands/CommandCodes.h"
#include "server/dispatch/DispatchSupport.h"
#include "server/guidance/ServerObjects.h"
#include "server/simlink/clsEng.h"
#include "server/simlink/clsFsOpt.h"
#include "server/simlink/clsSrv.h"
#include "server/state/KeptTables.h"

using namespace Commands;

// Switches and levers of the aircraft. A branch for one engine or for all
// ends with the engine selector byte, from which the data cycle picks the
// engine it shows.

namespace DispatchSupport {
namespace {

constexpr double kRadiansPerDegree = 0.0174532930056254;
constexpr int32_t kFlapsFull = 16383;

int16_t EngineCount() { return Connection().SimEngineCount; }

int16_t MagnetoOf(int engine) { return Cycle().EngineStateTable.at(static_cast<size_t>(engine)).MagnetoSwitch; }

// Mixture and magneto switches toggle against the selected engine's magneto
// switch as last read (or as an earlier press left it).
void MixtureSwitch(ServerObjects& o, int16_t engine)
{
    float& selected = Cycle().ControlValues[ControlSlot::Magneto];
    const float lever = Sng(Toggled(selected) * 100.0);
    if (engine == 0)
        o.Eng().SetMixtureAll(lever);
    else
        o.Eng().Mixture(engine, lever);
    selected = lever;
    SelectEngine(o, engine == 0 ? EngineCount() : engine);
}

void MagnetoSwitch(ServerObjects& o, int16_t engine, float onPosition)
{
    float& selected = Cycle().ControlValues[ControlSlot::Magneto];
    const float position = Toggled(selected) * onPosition;
    if (engine == 0)
        o.Eng().SetMagnetoAll(position);
    else
        o.Eng().Magneto(engine, position);
    selected = position;
    SelectEngine(o, engine == 0 ? EngineCount() : engine);
}

// One position up; from START (4) back to off.
int16_t MagnetoUp(int16_t position) { return position == 4 ? int16_t{0} : Int16(position + 1); }

void CarbHeat(ServerObjects& o, int engine)
{
    float& heat = Cycle().ControlValues[ControlSlot::CarbHeat];
    heat = Toggled(heat);
    if (engine == 0) {
        for (int e = 1; e <= 4; ++e)
            WriteByteAt(o, CarbHeatOffset(e), heat);
        SelectEngine(o, 4);
    } else {
        WriteByteAt(o, CarbHeatOffset(engine), heat);
        SelectEngine(o, engine);
    }
}

// One flap detent; the lever stays between up and full.
void FlapDetent(ServerObjects& o, int sign)
{
    const int16_t lever = Int16(WholePart(Cycle().ControlValues[ControlSlot::FlapLever]));
    const int32_t moved = Int16(lever + sign * Connection().FlapIncrement);
    const int32_t kept = std::clamp<int32_t>(moved, 0, kFlapsFull);
    o.Srv().FlapPosition(static_cast<float>(kept));
}

void Tank(ServerObjects& o, int16_t selector)
{
    o.Srv().TankSelector(selector);
    Cycle().ControlValues[ControlSlot::TankSelector] = selector;
}

void Gear(ServerObjects& o, float lever)
{
    o.Srv().GearPosition(lever);
    Cycle().ControlValues[ControlSlot::GearLever] = lever;
}

void ToggleControl(ServerObjects& o, size_t element, void (clsFsOpt::*writer)(float))
{
    float& state = Cycle().ControlValues.at(element);
    state = Toggled(state);
    (o.FsOpt().*writer)(state);
}

}  // namespace

bool AircraftButton(ServerObjects& o, int16_t code, float value)
{
    CycleState& s = Cycle();
    auto& control = s.ControlValues;
    switch (code) {
        case ButtonCode::AltimeterDown10:
        case ButtonCode::AltimeterUp10:
        case ButtonCode::AltimeterDown1:
        case ButtonCode::AltimeterUp1: {
            static constexpr double kBy[] = {-10, 10, -1, 1};
            o.FsOpt().AltSet(Sng(control[ControlSlot::AltimeterSetting] + kBy[code - ButtonCode::AltimeterDown10]));
            return true;
        }
        case ButtonCode::AltimeterStandard:
            o.FsOpt().AltSet(1013);
            return true;
        case ButtonCode::CarbHeat1:
        case ButtonCode::CarbHeat2:
        case ButtonCode::CarbHeat3:
        case ButtonCode::CarbHeat4:
            CarbHeat(o, code - ButtonCode::CarbHeat1 + 1);
            return true;
        case ButtonCode::CarbHeatAll:
            CarbHeat(o, 0);
            return true;

        case ButtonCode::MixtureAll:
            MixtureSwitch(o, 0);
            return true;
        case ButtonCode::Mixture1:
        case ButtonCode::Mixture2:
        case ButtonCode::Mixture3:
        case ButtonCode::Mixture4:
            MixtureSwitch(o, static_cast<int16_t>(code - ButtonCode::MixtureAll));
            return true;
        case ButtonCode::MagnetosOffLeftAll:
            MagnetoSwitch(o, 0, 2);
            return true;
        case ButtonCode::MagnetosOffLeft1:
        case ButtonCode::MagnetosOffLeft2:
        case ButtonCode::MagnetosOffLeft3:
        case ButtonCode::MagnetosOffLeft4:
            MagnetoSwitch(o, static_cast<int16_t>(code - ButtonCode::MagnetosOffLeftAll), 2);
            return true;
        case ButtonCode::MagnetosOffRightAll:
            MagnetoSwitch(o, 0, 1);
            return true;
        case ButtonCode::MagnetosOffRight1:
        case ButtonCode::MagnetosOffRight2:
        case ButtonCode::MagnetosOffRight3:
        case ButtonCode::MagnetosOffRight4:
            MagnetoSwitch(o, static_cast<int16_t>(code - ButtonCode::MagnetosOffRightAll), 1);
            return true;
        case ButtonCode::MagnetosDownAll: {
            // Steps down never wrap: below off the one-byte writer fails.
            const int16_t position = Int16(MagnetoOf(1) - 1);
            o.Eng().SetMagnetoAll(position);
            control[ControlSlot::Magneto] = position;
            SelectEngine(o, EngineCount());
            return true;
        }
        case ButtonCode::MagnetosUpAll: {
            const int16_t position = MagnetoUp(MagnetoOf(1));
            o.Eng().SetMagnetoAll(position);
            control[ControlSlot::Magneto] = position;
            SelectEngine(o, EngineCount());
            return true;
        }
        case ButtonCode::Magnetos1Down:
        case ButtonCode::Magnetos2Down:
        case ButtonCode::Magnetos3Down:
        case ButtonCode::Magnetos4Down: {
            const auto engine = static_cast<int16_t>((code - ButtonCode::Magnetos1Down) / 2 + 1);
            o.Eng().Magneto(engine, Int16(MagnetoOf(engine) - 1));
            SelectEngine(o, engine);
            return true;
        }
        case ButtonCode::Magnetos1Up:
        case ButtonCode::Magnetos2Up:
        case ButtonCode::Magnetos3Up:
        case ButtonCode::Magnetos4Up: {
            const auto engine = static_cast<int16_t>((code - ButtonCode::Magnetos1Up) / 2 + 1);
            const int16_t position = MagnetoUp(MagnetoOf(engine));
            o.Eng().Magneto(engine, position);
            control[ControlSlot::Magneto] = position;
            SelectEngine(o, engine);
            return true;
        }
        case ButtonCode::StartAll:
            o.Eng().SetMagnetoAll(4);
            control[ControlSlot::Magneto] = 4;
            SelectEngine(o, EngineCount());
            return true;
        case ButtonCode::StartEngine1:
        case ButtonCode::StartEngine2:
        case ButtonCode::StartEngine3:
        case ButtonCode::StartEngine4: {
            // The engine-start sound puts the saved position back once the engine runs.
            const auto engine = static_cast<int16_t>(code - ButtonCode::StartAll);
            s.SavedMagnetoPositions.at(static_cast<size_t>(engine)) = MagnetoOf(engine);
            o.Eng().Magneto(engine, 4);
            control[ControlSlot::Magneto] = 4;
            SelectEngine(o, engine);
            return true;
        }

        case ButtonCode::Brakes:
            o.Srv().ApplyBrakes(s.BrakeValues[0] == 0 ? 16383.0f : 0.0f);
            return true;
        case ButtonCode::LeftBrake:
            o.Srv().ApplyLeftBrake(s.BrakeValues[0] == 0 ? 15000.0f : 0.0f);
            return true;
        case ButtonCode::RightBrake:
            o.Srv().ApplyRightBrake(s.BrakeValues[1] == 0 ? 15000.0f : 0.0f);
            return true;
        case ButtonCode::ParkingBrake:
            control[ControlSlot::ParkingBrake] = Toggled(control[ControlSlot::ParkingBrake]);
            o.Srv().ApplyParkingBrake(control[ControlSlot::ParkingBrake]);
            return true;
        case ButtonCode::FlapsUpOneDetent:
            FlapDetent(o, -1);
            return true;
        case ButtonCode::FlapsDownOneDetent:
            FlapDetent(o, 1);
            return true;
        case ButtonCode::FlapsFull:
            o.Srv().FlapPosition(kFlapsFull);
            control[ControlSlot::FlapLever] = kFlapsFull;
            return true;
        case ButtonCode::FlapsUp:
            o.Srv().FlapPosition(0);
            control[ControlSlot::FlapLever] = 0;
            return true;
        case ButtonCode::TankSelector1:
            Tank(o, 1);
            return true;
        case ButtonCode::TankSelector2:
            Tank(o, 2);
            return true;
        case ButtonCode::TankSelector4:
            Tank(o, 4);
            return true;
        case ButtonCode::TankSelectorOff:
            Tank(o, 0);
            return true;
        case ButtonCode::TankSelector3:
            Tank(o, 3);
            return true;
        case ButtonCode::TankSelector5:
            Tank(o, 5);
            return true;
        case ButtonCode::TankSelectorNext: {
            // The selector positions run 0 to 5; after 5 comes 0.
            const int16_t next = Int16(s.TankSelectorState + 1);
            Tank(o, next > 5 ? int16_t{0} : next);
            return true;
        }
        case ButtonCode::GearDown:
            Gear(o, 16383);
            return true;
        case ButtonCode::GearToggle:
            control[ControlSlot::GearLever] = control[ControlSlot::GearLever] == 0 ? 16383.0f : 0.0f;
            o.Srv().GearPosition(control[ControlSlot::GearLever]);
            return true;
        case ButtonCode::GearUp:
            Gear(o, 0);
            return true;

        case ButtonCode::LandingLights:
            ToggleControl(o, ControlSlot::LandingLights, &clsFsOpt::FSLandingLights);
            return true;
        case ButtonCode::StrobeLights:
            ToggleControl(o, ControlSlot::Strobes, &clsFsOpt::FSStrobeLights);
            return true;
        case ButtonCode::NavLights:
            ToggleControl(o, ControlSlot::NavLights, &clsFsOpt::NavLights);
            return true;
        case ButtonCode::PitotHeat:
            ToggleControl(o, ControlSlot::PitotHeat, &clsFsOpt::FSPitotHeat);
            return true;
        case ButtonCode::Pause:
            o.FsOpt().FSPaused(Toggled(s.PauseState));
            return true;
        case ButtonCode::Slew:
            o.FsOpt().FSSlew(value);
            return true;
        case ButtonCode::GpsSwitch:
            o.FsOpt().FSGpsSwitch(Toggled(s.GpsSwitch));
            return true;
        case ButtonCode::Avionics:
            o.FsOpt().Avionics(Toggled(s.AvionicsSwitch));
            return true;
        case ButtonCode::Battery:
            o.FsOpt().Battery(Toggled(s.BatterySwitch));
            return true;
        case ButtonCode::Autofeather:
            o.FsOpt().Autofeather(Toggled(s.Autofeather));
            return true;
        case ButtonCode::Spoilers:
            o.Srv().SpoilerPosition(control[ControlSlot::Spoilers] == 0 ? 16383.0f : 0.0f);
            return true;
        case ButtonCode::SpoilersArm:
            o.Srv().ArmSpoiler(Toggled(s.SpoilerArmState));
            return true;
        case ButtonCode::PropSync:
            o.Srv().PropSync(value);
            return true;
        case ButtonCode::AileronTrimLeft:
        case ButtonCode::AileronTrimRight:
            o.Srv().AileronTrim(
                Sng((s.AileronTrimDegrees + (code == ButtonCode::AileronTrimLeft ? -1 : 1)) * kRadiansPerDegree));
            return true;
        case ButtonCode::RudderTrimLeft:
        case ButtonCode::RudderTrimRight:
            o.Srv().RudderTrim(
                Sng((s.RudderTrimDegrees + (code == ButtonCode::RudderTrimLeft ? -1 : 1)) * kRadiansPerDegree));
            return true;
        default:
            return false;
    }
}

}  // namespace DispatchSupport
