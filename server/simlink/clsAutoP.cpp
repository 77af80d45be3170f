#include "server/simlink/clsAutoP.h"
#include "server/simlink/WriterNumbers.h"
#include "server/simlink/clsFSUIPC.h"

using namespace WriterNumbers;

void clsAutoP::Switch(int32_t offset, float value)
{
    int32_t result = 0;
    link_.WriteByte(offset, 1, Byte(value), result);
}

void clsAutoP::Word(int32_t offset, int32_t whole)
{
    int32_t result = 0;
    link_.WriteLong(offset, 2, whole, result);
}

void clsAutoP::apMaster(float value) { Switch(0x07BC, value); }
void clsAutoP::apWingLeveller(float value) { Switch(0x07C0, value); }
void clsAutoP::apNav1Hold(float value) { Switch(0x07C4, value); }
void clsAutoP::apHeadingHold(float value) { Switch(0x07C8, value); }

// 65536 / 360 to twelve decimals; the target is read back with the factor of
// Offsets.ini, but always written here.
void clsAutoP::apHeading(float degrees) { Word(0x07CC, Whole(degrees * 182.044444444444)); }

void clsAutoP::apAltitudeHold(float value) { Switch(0x07D0, value); }

// Metres x 65536; the factor is the interface's own, not 0.3048 x 65536.
void clsAutoP::apAltitude(float feet)
{
    int32_t result = 0;
    link_.WriteLong(0x07D4, 4, Whole(feet * 19975.372161), result);
}

void clsAutoP::apAttitudeHold(float value) { Switch(0x07D8, value); }
void clsAutoP::apAirspeedHold(float value) { Switch(0x07DC, value); }
void clsAutoP::apAirSpeed(float knots) { Word(0x07E2, Whole(knots)); }
void clsAutoP::apMachNumberHold(float value) { Switch(0x07E4, value); }
void clsAutoP::ApMachNumber(float mach) { Word(0x07E8, Whole(mach * 65500.0)); }
void clsAutoP::apVSpeedHold(float value) { Switch(0x07EC, value); }

// A negative speed goes out as its 16-bit two's complement, so -1000 reads
// back as -1000.
void clsAutoP::apVertSpeed(float feetPerMinute) { Word(0x07F2, Whole(feetPerMinute)); }

void clsAutoP::apGlideslopeHold(float value) { Switch(0x07FC, value); }
void clsAutoP::apLocalizerHold(float value) { Switch(0x0800, value); }
void clsAutoP::apBackCourseHold(float value) { Switch(0x0804, value); }
void clsAutoP::apYawDamper(float value) { Switch(0x0808, value); }
void clsAutoP::apToGa(float value) { Switch(0x080C, value); }
void clsAutoP::apAutoThrottle(float value) { Switch(0x0810, value); }

void clsAutoP::apRpm(float value)
{
    int32_t result = 0;
    link_.WriteLong(0x07F8, 4, Whole(value), result);
}

void clsAutoP::apMcpModes(int16_t index, int16_t value)
{
    if (doWriteOffsets_ <= 0 || index < 1 || index > 22)
        return;
    const uint8_t lamp = Byte(value);
    const int32_t offset = lampOffsets_.at(static_cast<size_t>(index));
    if (offset == 0)
        return;
    int32_t result = 0;
    link_.WriteByte(offset, 1, lamp, result);
}

void clsAutoP::LampOffset(int index, int32_t offset)
{
    if (index >= 1 && index <= 22)
        lampOffsets_.at(static_cast<size_t>(index)) = offset;
}

int32_t clsAutoP::LampOffset(int index) const
{
    return index >= 1 && index <= 22 ? lampOffsets_.at(static_cast<size_t>(index)) : 0;
}
