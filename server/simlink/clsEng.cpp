#include "server/simlink/clsEng.h"
#include "common/classic/RuntimeError.h"
#include "common/simwire/SimOffsets.h"
#include "server/simlink/WriterNumbers.h"
#include "server/simlink/clsFSUIPC.h"

using namespace WriterNumbers;

namespace {
constexpr double kLeverUnitsPerPercent = 163.83;

// The engine's field, in 16-bit signed arithmetic as the interface counts.
int32_t EngineOffset(int32_t engineOneOffset, int16_t engine)
{
    return Whole16(engineOneOffset + SimOffset::EngineStride * (static_cast<int32_t>(engine) - 1));
}
}  // namespace

void clsEng::Lever(int32_t engineOneOffset, int16_t engine, float percent)
{
    const int32_t offset = EngineOffset(engineOneOffset, engine);
    int32_t result = 0;
    // A negative lever (reverse) goes out as its 16-bit two's complement.
    link_.WriteLong(offset, 2, Whole(percent * kLeverUnitsPerPercent), result);
}

void clsEng::Throttle(int16_t engine, float percent) { Lever(SimOffset::Throttle, engine, percent); }

void clsEng::SetThrottles(float percent)
{
    for (int16_t e = 1; e <= engineCount_; ++e)
        Throttle(e, percent);
}

void clsEng::PropAdvance(int16_t engine, float percent) { Lever(SimOffset::PropellerLever, engine, percent); }

void clsEng::SetPropAdvanceAll(float percent)
{
    for (int16_t e = 1; e <= engineCount_; ++e)
        PropAdvance(e, percent);
}

void clsEng::Mixture(int16_t engine, float percent) { Lever(SimOffset::Mixture, engine, percent); }

void clsEng::SetMixtureAll(float percent)
{
    for (int16_t e = 1; e <= engineCount_; ++e)
        Mixture(e, percent);
}

void clsEng::Magneto(int16_t engine, float position)
{
    const int32_t offset = EngineOffset(SimOffset::Magnetos, engine);
    int32_t result = 0;
    link_.WriteByte(offset, 1, Byte(position), result);
}

void clsEng::SetMagnetoAll(float position)
{
    for (int16_t e = 1; e <= engineCount_; ++e)
        Magneto(e, position);
}
