#include "server/simlink/clsAutoP.h"
#include "common/simwire/SimOffsets.h"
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

void clsAutoP::apMaster(float value) { Switch(SimOffset::ApMaster, value); }
void clsAutoP::apWingLeveller(float value) { Switch(SimOffset::ApWingLeveller, value); }
void clsAutoP::apNav1Hold(float value) { Switch(SimOffset::ApNav1Hold, value); }
void clsAutoP::apHeadingHold(float value) { Switch(SimOffset::ApHeadingHold, value); }

// 65536 / 360 to twelve decimals; the target is read back with the factor of
// Offsets.ini, but always written here.
void clsAutoP::apHeading(float degrees) { Word(SimOffset::ApHeading, Whole(degrees * 182.044444444444)); }

void clsAutoP::apAltitudeHold(float value) { Switch(SimOffset::ApAltitudeHold, value); }

// Metres x 65536; the factor is the interface's own, not 0.3048 x 65536.
void clsAutoP::apAltitude(float feet)
{
    int32_t result = 0;
    link_.WriteLong(SimOffset::ApAltitude, 4, Whole(feet * 19975.372161), result);
}

void clsAutoP::apAttitudeHold(float value) { Switch(SimOffset::ApAttitudeHold, value); }
void clsAutoP::apAirspeedHold(float value) { Switch(SimOffset::ApAirspeedHold, value); }
void clsAutoP::apAirSpeed(float knots) { Word(SimOffset::ApAirspeed, Whole(knots)); }
void clsAutoP::apMachNumberHold(float value) { Switch(SimOffset::ApMachHold, value); }
void clsAutoP::ApMachNumber(float mach) { Word(SimOffset::ApMach, Whole(mach * 65500.0)); }
void clsAutoP::apVSpeedHold(float value) { Switch(SimOffset::ApVerticalSpeedHold, value); }

// A negative speed goes out as its 16-bit two's complement, so -1000 reads
// back as -1000.
void clsAutoP::apVertSpeed(float feetPerMinute) { Word(SimOffset::ApVerticalSpeed, Whole(feetPerMinute)); }

void clsAutoP::apGlideslopeHold(float value) { Switch(SimOffset::ApGlideslopeHold, value); }
void clsAutoP::apLocalizerHold(float value) { Switch(SimOffset::ApLocalizerHold, value); }
void clsAutoP::apBackCourseHold(float value) { Switch(SimOffset::ApBackCourseHold, value); }
void clsAutoP::apYawDamper(float value) { Switch(SimOffset::ApYawDamper, value); }
void clsAutoP::apToGa(float value) { Switch(SimOffset::ApToGa, value); }
void clsAutoP::apAutoThrottle(float value) { Switch(SimOffset::ApAutothrottleArm, value); }

void clsAutoP::apRpm(float value)
{
    int32_t result = 0;
    link_.WriteLong(SimOffset::ApRpmSet, 4, Whole(value), result);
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
