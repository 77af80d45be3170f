#include "server/simlink/clsSrv.h"
#include <cmath>
#include "common/classic/RuntimeError.h"
#include "common/simwire/SimOffsets.h"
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

void clsSrv::CentPct(float percent) { Tank(SimOffset::CentreTankLevel, percent); }
void clsSrv::LeftMainPct(float percent) { Tank(SimOffset::LeftMainLevel, percent); }
void clsSrv::LeftAuxPct(float percent) { Tank(SimOffset::LeftAuxLevel, percent); }
void clsSrv::LeftTipPct(float percent) { Tank(SimOffset::LeftTipLevel, percent); }
void clsSrv::RightMainPct(float percent) { Tank(SimOffset::RightMainLevel, percent); }
void clsSrv::RightAuxPct(float percent) { Tank(SimOffset::RightAuxLevel, percent); }
void clsSrv::RightTipPct(float percent) { Tank(SimOffset::RightTipLevel, percent); }

void clsSrv::ElevatorPosition(float value)
{
    if (std::fabs(value) > 16383)
        return;
    Long16(SimOffset::Elevator, value);
}

void clsSrv::AileronPosition(float value) { Long16(SimOffset::Aileron, value); }
void clsSrv::RudderPosition(float value) { Long16(SimOffset::Rudder, value); }

void clsSrv::TrimPosition(float value)
{
    if (!Engaged())
        return;
    if (value < 0)
        value += 65536.0f;
    Long16(SimOffset::ElevatorTrim, value);
}

void clsSrv::AileronTrim(float value)
{
    if (!Engaged())
        return;
    int32_t result = 0;
    link_.WriteDouble(SimOffset::AileronTrim, 8, value, result);
}

void clsSrv::RudderTrim(float value)
{
    int32_t result = 0;
    link_.WriteDouble(SimOffset::RudderTrim, 8, value, result);
}

void clsSrv::AutoRudder(int value) { ByteField(SimOffset::AutoRudder, value); }
void clsSrv::ApplyLeftBrake(float value) { Integer(SimOffset::LeftBrake, value); }
void clsSrv::ApplyRightBrake(float value) { Integer(SimOffset::RightBrake, value); }

void clsSrv::ApplyBrakes(float value)
{
    const std::vector<uint8_t> word = Low16(Whole16(value));
    const LinkField fields[] = {{SimOffset::LeftBrake, word}, {SimOffset::RightBrake, word}};
    int32_t result = 0;
    link_.WriteFields(fields, result);
}

void clsSrv::ApplyParkingBrake(float value) { Integer(SimOffset::ParkingBrake, value); }
void clsSrv::ArmSpoiler(float value) { ByteField(SimOffset::SpoilerArm, value); }
void clsSrv::SpoilerPosition(float value) { Integer(SimOffset::Spoilers, value); }
void clsSrv::FlapPosition(float value) { Integer(SimOffset::FlapLever, value); }
void clsSrv::GearPosition(float value) { Integer(SimOffset::GearLever, value); }
void clsSrv::TankSelector(float value) { ByteField(SimOffset::TankSelector, value); }
void clsSrv::Crossfeed(float value) { ByteField(SimOffset::TankSelector, value); }
void clsSrv::PropSync(float value) { Integer(SimOffset::PropSync, value); }
void clsSrv::pitch(float value) { Long16(SimOffset::Pitch, value); }
