#include <algorithm>
#include "common/classic/Conversions.h"
#include "server/dispatch/DispatchSupport.h"
#include "server/guidance/ServerObjects.h"
#include "server/simlink/clsEng.h"
#include "server/simlink/clsFsOpt.h"
#include "server/simlink/clsSrv.h"
#include "server/state/KeptTables.h"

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
        case 13:
        case 14:
        case 15:
        case 16: {
            static constexpr double kBy[] = {-10, 10, -1, 1};
            o.FsOpt().AltSet(Sng(control[ControlSlot::AltimeterSetting] + kBy[code - 13]));
            return true;
        }
        case 160:
            o.FsOpt().AltSet(1013);
            return true;
        case 17:
        case 18:
        case 19:
        case 20:
            CarbHeat(o, code - 16);
            return true;
        case 21:
            CarbHeat(o, 0);
            return true;

        case 69:
            MixtureSwitch(o, 0);
            return true;
        case 70:
        case 71:
        case 72:
        case 73:
            MixtureSwitch(o, static_cast<int16_t>(code - 69));
            return true;
        case 74:
            MagnetoSwitch(o, 0, 2);
            return true;
        case 75:
        case 76:
        case 77:
        case 78:
            MagnetoSwitch(o, static_cast<int16_t>(code - 74), 2);
            return true;
        case 79:
            MagnetoSwitch(o, 0, 1);
            return true;
        case 80:
        case 81:
        case 82:
        case 83:
            MagnetoSwitch(o, static_cast<int16_t>(code - 79), 1);
            return true;
        case 85: {
            // Steps down never wrap: below off the one-byte writer fails.
            const int16_t position = Int16(MagnetoOf(1) - 1);
            o.Eng().SetMagnetoAll(position);
            control[ControlSlot::Magneto] = position;
            SelectEngine(o, EngineCount());
            return true;
        }
        case 86: {
            const int16_t position = MagnetoUp(MagnetoOf(1));
            o.Eng().SetMagnetoAll(position);
            control[ControlSlot::Magneto] = position;
            SelectEngine(o, EngineCount());
            return true;
        }
        case 87:
        case 89:
        case 91:
        case 93: {
            const auto engine = static_cast<int16_t>((code - 85) / 2);
            o.Eng().Magneto(engine, Int16(MagnetoOf(engine) - 1));
            SelectEngine(o, engine);
            return true;
        }
        case 88:
        case 90:
        case 92:
        case 94: {
            const auto engine = static_cast<int16_t>((code - 86) / 2);
            const int16_t position = MagnetoUp(MagnetoOf(engine));
            o.Eng().Magneto(engine, position);
            control[ControlSlot::Magneto] = position;
            SelectEngine(o, engine);
            return true;
        }
        case 127:
            o.Eng().SetMagnetoAll(4);
            control[ControlSlot::Magneto] = 4;
            SelectEngine(o, EngineCount());
            return true;
        case 128:
        case 129:
        case 130:
        case 131: {
            // The engine-start sound puts the saved position back once the engine runs.
            const auto engine = static_cast<int16_t>(code - 127);
            s.SavedMagnetoPositions.at(static_cast<size_t>(engine)) = MagnetoOf(engine);
            o.Eng().Magneto(engine, 4);
            control[ControlSlot::Magneto] = 4;
            SelectEngine(o, engine);
            return true;
        }

        case 43:
            o.Srv().ApplyBrakes(s.BrakeValues[0] == 0 ? 16383.0f : 0.0f);
            return true;
        case 44:
            o.Srv().ApplyLeftBrake(s.BrakeValues[0] == 0 ? 15000.0f : 0.0f);
            return true;
        case 45:
            o.Srv().ApplyRightBrake(s.BrakeValues[1] == 0 ? 15000.0f : 0.0f);
            return true;
        case 105:
            control[ControlSlot::ParkingBrake] = Toggled(control[ControlSlot::ParkingBrake]);
            o.Srv().ApplyParkingBrake(control[ControlSlot::ParkingBrake]);
            return true;
        case 52:
            FlapDetent(o, -1);
            return true;
        case 54:
            FlapDetent(o, 1);
            return true;
        case 53:
            o.Srv().FlapPosition(kFlapsFull);
            control[ControlSlot::FlapLever] = kFlapsFull;
            return true;
        case 55:
            o.Srv().FlapPosition(0);
            control[ControlSlot::FlapLever] = 0;
            return true;
        case 56:
            Tank(o, 1);
            return true;
        case 58:
            Tank(o, 2);
            return true;
        case 59:
            Tank(o, 4);
            return true;
        case 60:
            Tank(o, 0);
            return true;
        case 61:
            Tank(o, 3);
            return true;
        case 62:
            Tank(o, 5);
            return true;
        case 57: {
            // The selector positions run 0 to 5; after 5 comes 0.
            const int16_t next = Int16(s.TankSelectorState + 1);
            Tank(o, next > 5 ? int16_t{0} : next);
            return true;
        }
        case 63:
            Gear(o, 16383);
            return true;
        case 64:
            control[ControlSlot::GearLever] = control[ControlSlot::GearLever] == 0 ? 16383.0f : 0.0f;
            o.Srv().GearPosition(control[ControlSlot::GearLever]);
            return true;
        case 65:
            Gear(o, 0);
            return true;

        case 84:
            ToggleControl(o, ControlSlot::LandingLights, &clsFsOpt::FSLandingLights);
            return true;
        case 111:
            ToggleControl(o, ControlSlot::Strobes, &clsFsOpt::FSStrobeLights);
            return true;
        case 137:
            ToggleControl(o, ControlSlot::NavLights, &clsFsOpt::NavLights);
            return true;
        case 107:
            ToggleControl(o, ControlSlot::PitotHeat, &clsFsOpt::FSPitotHeat);
            return true;
        case 106:
            o.FsOpt().FSPaused(Toggled(s.PauseState));
            return true;
        case 108:
            o.FsOpt().FSSlew(value);
            return true;
        case 232:
            o.FsOpt().FSGpsSwitch(Toggled(s.GpsSwitch));
            return true;
        case 233:
            o.FsOpt().Avionics(Toggled(s.AvionicsSwitch));
            return true;
        case 234:
            o.FsOpt().Battery(Toggled(s.BatterySwitch));
            return true;
        case 235:
            o.FsOpt().Autofeather(Toggled(s.Autofeather));
            return true;
        case 109:
            o.Srv().SpoilerPosition(control[ControlSlot::Spoilers] == 0 ? 16383.0f : 0.0f);
            return true;
        case 110:
            o.Srv().ArmSpoiler(Toggled(s.SpoilerArmState));
            return true;
        case 238:
            o.Srv().PropSync(value);
            return true;
        case 222:
        case 223:
            o.Srv().AileronTrim(Sng((s.AileronTrimDegrees + (code == 222 ? -1 : 1)) * kRadiansPerDegree));
            return true;
        case 224:
        case 225:
            o.Srv().RudderTrim(Sng((s.RudderTrimDegrees + (code == 224 ? -1 : 1)) * kRadiansPerDegree));
            return true;
        default:
            return false;
    }
}

}  // namespace DispatchSupport
