#include "server/simlink/clsSrv.h"
#include <cmath>
#include "common/classic/RuntimeError.h"
#include "server/simlink/WriterNumbers.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/state/Guidance.h"

using namespace WriterNumbers;

void clsSrv::Tank(int offset, float percent)
{
    const int32_t v = Whole(percent * 83886.08);
    if (v < 0)
        throw RuntimeError(ErrOverflow);
    int32_t result = 0;
    link_.WriteLong(offset, 4, v, result);
}

void clsSrv::Integer(int offset, float value)
{
    int32_t result = 0;
    link_.WriteInteger(offset, 2, Whole16(value), result);
}

void clsSrv::Long16(int offset, float value)
{
    int32_t result = 0;
    link_.WriteLong(offset, 2, Whole(value), result);
}

void clsSrv::ByteField(int offset, double value)
{
    int32_t result = 0;
    link_.WriteByte(offset, 1, Byte(value), result);
}

bool clsSrv::Engaged() const { return autopilot_().ApEngaged() > 0; }

void clsSrv::CentPct(float percent) { Tank(0x0B74, percent); }
void clsSrv::LeftMainPct(float percent) { Tank(0x0B7C, percent); }
void clsSrv::LeftAuxPct(float percent) { Tank(0x0B84, percent); }
void clsSrv::LeftTipPct(float percent) { Tank(0x0B8C, percent); }
void clsSrv::RightMainPct(float percent) { Tank(0x0B94, percent); }
void clsSrv::RightAuxPct(float percent) { Tank(0x0B9C, percent); }
void clsSrv::RightTipPct(float percent) { Tank(0x0BA4, percent); }

void clsSrv::ElevatorPosition(float value)
{
    if (std::fabs(value) > 16383)
        return;
    Long16(0x0BB2, value);
}

void clsSrv::AileronPosition(float value) { Long16(0x0BB6, value); }
void clsSrv::RudderPosition(float value) { Long16(0x0BBA, value); }

void clsSrv::TrimPosition(float value)
{
    if (!Engaged())
        return;
    if (value < 0)
        value += 65536.0f;
    Long16(0x0BC0, value);
}

void clsSrv::AileronTrim(float value)
{
    if (!Engaged())
        return;
    int32_t result = 0;
    link_.WriteDouble(0x2EB0, 8, value, result);
}

void clsSrv::RudderTrim(float value)
{
    int32_t result = 0;
    link_.WriteDouble(0x2EC0, 8, value, result);
}

void clsSrv::AutoRudder(int value) { ByteField(0x0278, value); }
void clsSrv::ApplyLeftBrake(float value) { Integer(0x0BC4, value); }
void clsSrv::ApplyRightBrake(float value) { Integer(0x0BC6, value); }

void clsSrv::ApplyBrakes(float value)
{
    const std::vector<uint8_t> word = Low16(Whole16(value));
    const LinkField fields[] = {{0x0BC4, word}, {0x0BC6, word}};
    int32_t result = 0;
    link_.WriteFields(fields, result);
}

void clsSrv::ApplyParkingBrake(float value) { Integer(0x0BC8, value); }
void clsSrv::ArmSpoiler(float value) { ByteField(0x0BCC, value); }
void clsSrv::SpoilerPosition(float value) { Integer(0x0BD0, value); }
void clsSrv::FlapPosition(float value) { Integer(0x0BDC, value); }
void clsSrv::GearPosition(float value) { Integer(0x0BE8, value); }
void clsSrv::TankSelector(float value) { ByteField(0x0AF8, value); }
void clsSrv::Crossfeed(float value) { ByteField(0x0AF8, value); }
void clsSrv::PropSync(float value) { Integer(0x2EC8, value); }
void clsSrv::pitch(float value) { Long16(0x0578, value); }
