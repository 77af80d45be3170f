#include "server/simlink/clsFsOpt.h"
#include "common/classic/RuntimeError.h"
#include "common/simwire/SimOffsets.h"
#include "server/simlink/WriterNumbers.h"
#include "server/simlink/clsFSUIPC.h"

using namespace WriterNumbers;

void clsFsOpt::Switch(int offset, float value)
{
    int32_t result = 0;
    link_.WriteByte(offset, 1, Byte(value), result);
}

void clsFsOpt::FSPaused(float value) { Switch(SimOffset::Pause, value); }
void clsFsOpt::NavLights(float value) { Switch(SimOffset::NavLights, value); }
void clsFsOpt::FSStrobeLights(float value) { Switch(SimOffset::Strobes, value); }
void clsFsOpt::FSLandingLights(float value) { Switch(SimOffset::LandingLights, value); }
void clsFsOpt::FSPitotHeat(float value) { Switch(SimOffset::PitotHeat, value); }
void clsFsOpt::FSGpsSwitch(float value) { Switch(SimOffset::NavGpsSwitch, value); }

void clsFsOpt::AltSet(float hectopascals)
{
    const int32_t v = Whole(hectopascals * 16.0);
    if (v < 0 || v > 0xFFFF)
        throw RuntimeError(ErrOverflow);
    int32_t result = 0;
    link_.WriteLong(SimOffset::AltimeterSetting, 2, v, result);
}

void clsFsOpt::FSSlew(float value) { Switch(SimOffset::Slew, value); }
void clsFsOpt::EfisActive(float value) { Switch(SimOffset::EfisActive, value); }
void clsFsOpt::EfisVorElev(float value) { Switch(SimOffset::EfisVorElevation, value); }
void clsFsOpt::EfisDensity(float value) { Switch(SimOffset::EfisDensity, value); }
void clsFsOpt::EfisRange(float value) { Switch(SimOffset::EfisRange, value); }
void clsFsOpt::EfisMode(float value) { Switch(SimOffset::EfisMode, value); }
void clsFsOpt::EfisVorOrIls(float value) { Switch(SimOffset::EfisVorOrIls, value); }
void clsFsOpt::EfisNav1Or2(float value) { Switch(SimOffset::EfisNav1Or2, value); }
void clsFsOpt::EfisDisplay(float value) { Switch(SimOffset::EfisDisplay, value); }
void clsFsOpt::FDirActive(float value) { Switch(SimOffset::FlightDirector, value); }
void clsFsOpt::Battery(float value) { Switch(SimOffset::BatterySwitch, value); }
void clsFsOpt::Avionics(float value) { Switch(SimOffset::AvionicsSwitch, value); }
void clsFsOpt::Autofeather(float value) { Switch(SimOffset::Autofeather, value); }
