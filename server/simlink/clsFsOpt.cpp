#include "server/simlink/clsFsOpt.h"
#include "common/classic/RuntimeError.h"
#include "server/simlink/WriterNumbers.h"
#include "server/simlink/clsFSUIPC.h"

using namespace WriterNumbers;

void clsFsOpt::Switch(int offset, float value)
{
    int32_t result = 0;
    link_.WriteByte(offset, 1, Byte(value), result);
}

void clsFsOpt::FSPaused(float value) { Switch(0x0264, value); }
void clsFsOpt::NavLights(float value) { Switch(0x0280, value); }
void clsFsOpt::FSStrobeLights(float value) { Switch(0x0281, value); }
void clsFsOpt::FSLandingLights(float value) { Switch(0x028C, value); }
void clsFsOpt::FSPitotHeat(float value) { Switch(0x029C, value); }
void clsFsOpt::FSGpsSwitch(float value) { Switch(0x132C, value); }

void clsFsOpt::AltSet(float hectopascals)
{
    const int32_t v = Whole(hectopascals * 16.0);
    if (v < 0 || v > 0xFFFF)
        throw RuntimeError(ErrOverflow);
    int32_t result = 0;
    link_.WriteLong(0x0330, 2, v, result);
}

void clsFsOpt::FSSlew(float value) { Switch(0x05DC, value); }
void clsFsOpt::EfisActive(float value) { Switch(0x0E5A, value); }
void clsFsOpt::EfisVorElev(float value) { Switch(0x0E5C, value); }
void clsFsOpt::EfisDensity(float value) { Switch(0x0E5E, value); }
void clsFsOpt::EfisRange(float value) { Switch(0x0E60, value); }
void clsFsOpt::EfisMode(float value) { Switch(0x0E62, value); }
void clsFsOpt::EfisVorOrIls(float value) { Switch(0x0E64, value); }
void clsFsOpt::EfisNav1Or2(float value) { Switch(0x0E66, value); }
void clsFsOpt::EfisDisplay(float value) { Switch(0x0E68, value); }
void clsFsOpt::FDirActive(float value) { Switch(0x2EE0, value); }
void clsFsOpt::Battery(float value) { Switch(0x281C, value); }
void clsFsOpt::Avionics(float value) { Switch(0x2E80, value); }
void clsFsOpt::Autofeather(float value) { Switch(0x2E88, value); }
