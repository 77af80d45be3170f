#include "server/guidance/DefaultGuidance.h"
#include "server/state/KeptTables.h"
#include "server/simlink/clsAutoP.h"
#include <cmath>

namespace {
constexpr int16_t kLampCmdA = 4;
constexpr int16_t kLampCmdB = 5;
constexpr int16_t kLampCwsA = 6;
constexpr int16_t kLampCwsB = 7;
constexpr int16_t kLampAt = 9;
constexpr int16_t kLampToGa = 10;
constexpr int16_t kLampMaster = 11;

// The guidance step's interval in minutes is 0.44 / 60.
constexpr double kStepsPerMinute = 60 / 0.44;
}  // namespace

void DefaultXAutoP::apMaster(int16_t value)
{
    master_ = value;
    Lamps().apMcpModes(kLampMaster, value);
}

void DefaultXAutoP::apCmdLeft(int16_t value)
{
    modeText_ = value > 0 ? QStringLiteral("CMD") : QStringLiteral("FD");
    cmdLeft_ = value;
    Lamps().apMcpModes(kLampCmdA, value);
}

void DefaultXAutoP::apCmdRight(int16_t value)
{
    modeText_ = value > 0 ? QStringLiteral("CMD") : QStringLiteral("FD");
    cmdRight_ = value;
    Lamps().apMcpModes(kLampCmdB, value);
}

void DefaultXAutoP::SetCws(int16_t& channel, int16_t value, int16_t lamp)
{
    modeText_ = value > 0 ? QStringLiteral("CWS") : QStringLiteral("FD");
    channel = value;
    Lamps().apMcpModes(lamp, value);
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
        atModeText_ = autothrottle_.apAutoThrottle() == 0 ? QStringLiteral("_") : QStringLiteral("ARM");
    Lamps().apMcpModes(kLampToGa, value);
}

void DefaultXAutoP::apLevelChange(int16_t value)
{
    if (value > 0) {
        apAltitudeHold(0);
        apVSpeedHold(0);
    }
    levelChange_ = value;
    Lamps().apMcpModes(clsAutoP::LampLvlChg, value);
}

void DefaultXAutoP::apHeadingHold(int16_t value)
{
    if (guidance_.LNAV() != 0)
        return;
    if (value > 0) {
        apNav1Hold(0);
        apLocalizerHold(0);
        apApproachHold(0);
    }
    headingHold_ = value;
    Lamps().apMcpModes(clsAutoP::LampHoldHdg, value);
}

void DefaultXAutoP::apAltitudeHold(int16_t value)
{
    if (value > 0) {
        apVSpeedHold(0);
        apLevelChange(0);
    }
    altitudeHold_ = value;
    Lamps().apMcpModes(clsAutoP::LampHoldAlt, value);
}

void DefaultXAutoP::apVSpeedHold(int16_t value)
{
    if (value > 0) {
        apAltitudeHold(0);
        apLevelChange(0);
    }
    vSpeedHold_ = value;
    Lamps().apMcpModes(clsAutoP::LampHoldVs, value);
}

void DefaultXAutoP::apNav1Hold(int16_t value)
{
    if (value > 0) {
        apHeadingHold(0);
        apLocalizerHold(0);
        apApproachHold(0);
    }
    nav1Hold_ = value;
    Lamps().apMcpModes(clsAutoP::LampHoldNav1, value);
}

void DefaultXAutoP::apLocalizerHold(int16_t value)
{
    localizerHold_ = value;
    Lamps().apMcpModes(clsAutoP::LampHoldLoc, value);
}

void DefaultXAutoP::apApproachHold(int16_t value)
{
    approachHold_ = value;
    Lamps().apMcpModes(clsAutoP::LampHoldGs, value);
}

void DefaultXAutoP::apVertSpeed(float feetPerMinute)
{
    float v = feetPerMinute;
    if (!(v > -7900))
        v = -8000;
    else if (!(v < 6000))
        v = 6000;
    vertSpeed_ = static_cast<float>(std::round(static_cast<double>(v) * 100) / 100);
    if (vertSpeed_ != links_.kept.SimApValues[SimApSlot::VertSpeed])
        Lamps().apVertSpeed(vertSpeed_);
}

void DefaultXAutoP::apBankLimit(float degrees)
{
    bankLimit_ = std::nearbyint(degrees);
}

void DefaultXAutoP::apMcpAltitude(float feet)
{
    mcpAltitude_ = feet;
    if (feet != links_.kept.SimApValues[SimApSlot::Altitude])
        Lamps().apAltitude(feet);
}

void DefaultXAutoP::apMcpAirSpeed(float knots)
{
    mcpAirSpeed_ = knots;
    if (knots != links_.kept.SimApValues[SimApSlot::Airspeed])
        Lamps().apAirSpeed(knots);
}

void DefaultXAutoP::apHeading(float degrees)
{
    heading_ = degrees;
    if (degrees != links_.kept.SimApValues[SimApSlot::Heading])
        Lamps().apHeading(degrees);
}

void DefaultXAutoT::apRpmHold(int16_t value)
{
    rpmHold_ = value;
    Lamps().apMcpModes(clsAutoP::LampHoldN1, value);
}

void DefaultXAutoT::apAirspeedHoldByRpm(int16_t value)
{
    speedHold_ = value;
    Lamps().apMcpModes(clsAutoP::LampHoldIas, value);
}

void DefaultXAutoT::apChangeover(int16_t value)
{
    changeover_ = value;
    Lamps().apMcpModes(clsAutoP::LampChangeover, value);
}

void DefaultXAutoT::apAutoThrottle(int16_t value)
{
    arm_ = value;
    modeText_ = value != 0 ? QStringLiteral("ARM") : QStringLiteral("_");
    Lamps().apMcpModes(kLampAt, value);
}

void DefaultAfds::Init() {}

void DefaultAfds::AFDS()
{
    const double altitude = kept_.CurrentAltitude;
    verticalSpeed_ = stepped_ ? static_cast<float>((altitude - previousAltitude_) * kStepsPerMinute) : 0.0f;
    previousAltitude_ = altitude;
    stepped_ = true;
}

GuidanceObjects MakeDefaultGuidance(const DefaultGuidanceLinks& links)
{
    auto autothrottle = std::make_unique<DefaultXAutoT>(links);
    auto guidance = std::make_unique<DefaultAfds>(links.kept);
    auto autopilot = std::make_unique<DefaultXAutoP>(links, *autothrottle, *guidance);
    return {std::move(autopilot), std::move(autothrottle), std::move(guidance)};
}
