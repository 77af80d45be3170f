#include "server/guidance/DefaultGuidance.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/modMain.h"
#include "server/simlink/ServerObjects.h"

namespace {
constexpr int16_t kLampCmdA = 4;
constexpr int16_t kLampCmdB = 5;
constexpr int16_t kLampCwsA = 6;
constexpr int16_t kLampCwsB = 7;
constexpr int16_t kLampAt = 9;
constexpr int16_t kLampToGa = 10;
constexpr int16_t kLampMaster = 11;
}  // namespace

void DefaultXAutoP::apMaster(int16_t value)
{
    master_ = value;
    AutoP().apMcpModes(kLampMaster, value);
}

void DefaultXAutoP::apCmdLeft(int16_t value)
{
    modeText_ = value > 0 ? QStringLiteral("CMD") : QStringLiteral("FD");
    cmdLeft_ = value;
    AutoP().apMcpModes(kLampCmdA, value);
}

void DefaultXAutoP::apCmdRight(int16_t value)
{
    modeText_ = value > 0 ? QStringLiteral("CMD") : QStringLiteral("FD");
    cmdRight_ = value;
    AutoP().apMcpModes(kLampCmdB, value);
}

void DefaultXAutoP::SetCws(int16_t& channel, int16_t value, int16_t lamp)
{
    modeText_ = value > 0 ? QStringLiteral("CWS") : QStringLiteral("FD");
    channel = value;
    AutoP().apMcpModes(lamp, value);
}

void DefaultXAutoP::apCwsLeft(int16_t value)
{
    SetCws(cwsLeft_, value, kLampCwsA);
}

void DefaultXAutoP::apCwsRight(int16_t value)
{
    SetCws(cwsRight_, value, kLampCwsB);
}

void DefaultXAutoP::apToGa(int16_t value)
{
    toGa_ = value;
    if (value == 1)
        atModeText_ = QStringLiteral("N1");
    else
        atModeText_ = XAutoT().apAutoThrottle() == 0 ? QStringLiteral("_") : QStringLiteral("ARM");
    AutoP().apMcpModes(kLampToGa, value);
}

void DefaultXAutoT::apAutoThrottle(int16_t value)
{
    arm_ = value;
    modeText_ = value != 0 ? QStringLiteral("ARM") : QStringLiteral("_");
    AutoP().apMcpModes(kLampAt, value);
}

void DefaultAfds::Init()
{
    modMain::RunDataCycle();
}

void DefaultAfds::AFDS()
{
    modMain::RunDataCycle();
}

GuidanceObjects MakeDefaultGuidance()
{
    return {std::make_unique<DefaultXAutoP>(), std::make_unique<DefaultXAutoT>(), std::make_unique<DefaultAfds>()};
}
