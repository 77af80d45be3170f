#include "peers/fglink/ServerOffsets.h"
#include <algorithm>

namespace {

struct Named {
    uint32_t offset;
    const char* name;
};

// An engine's offsets: engine e's is `offset` + (e - 1) x `step`.
struct EngineNamed {
    uint32_t offset;
    int32_t step;
    const char* name;
};

constexpr int32_t kBlock = 0x98;     // the engine blocks from 0x088C
constexpr int32_t kTurbine = 0x100;  // the turbine and propeller doubles from 0x2000

constexpr EngineNamed kEngine[] = {
    {0x088C, kBlock, "throttle"}, {0x088E, kBlock, "propeller lever"}, {0x0890, kBlock, "mixture"},
    {0x0892, kBlock, "magnetos"}, {0x0894, kBlock, "combustion"}, {0x0896, kBlock, "N2"}, {0x0898, kBlock, "N1"},
    {0x08B2, kBlock, "carburettor heat"}, {0x08B8, kBlock, "oil temperature"}, {0x08BA, kBlock, "oil pressure"},
    {0x08BE, kBlock, "EGT (old)"}, {0x08C0, kBlock, "manifold pressure"}, {0x08D0, kBlock, "oil quantity"},
    {0x08D4, kBlock, "vibration"}, {0x08D8, kBlock, "hydraulic pressure"}, {0x08DC, kBlock, "hydraulic quantity"},
    {0x08E8, kBlock, "CHT"}, {0x08F8, kBlock, "fuel pressure"}, {0x0918, kBlock, "fuel flow"},
    {0x2000, kTurbine, "turbine N1"}, {0x2008, kTurbine, "turbine N2"}, {0x2010, kTurbine, "corrected N1"},
    {0x2018, kTurbine, "corrected N2"}, {0x2020, kTurbine, "turbine fuel flow"}, {0x2028, kTurbine, "torque"},
    {0x2030, kTurbine, "EPR"}, {0x2038, kTurbine, "ITT"}, {0x2060, kTurbine, "fuel flow (pounds per hour)"},
    {0x2408, kTurbine, "propeller RPM"}, {0x3B70, -0xC0, "EGT"}, {0x2880, 0x10, "generator volts"},
    {0x2888, 0x10, "generator amps"},
};

constexpr Named kRead[] = {
    {0x023B, "GMT hour"}, {0x023C, "GMT minute"}, {0x0264, "pause"}, {0x0278, "auto-rudder"},
    {0x0280, "navigation lights"}, {0x0281, "strobes"}, {0x028C, "landing lights"}, {0x029C, "pitot heat"},
    {0x02A0, "magnetic variation"}, {0x02B4, "ground speed"}, {0x02B8, "true airspeed"},
    {0x02BC, "indicated airspeed"}, {0x02C4, "barber pole"}, {0x02C8, "vertical speed"},
    {0x02D4, "ADF2 frequency"}, {0x02D8, "ADF2 bearing"}, {0x02DC, "ADF2 ident"}, {0x0330, "altimeter setting"},
    {0x034C, "ADF frequency"}, {0x034E, "COM1"}, {0x0350, "NAV1"}, {0x0352, "NAV2"}, {0x0354, "transponder"},
    {0x0366, "on ground"}, {0x036E, "ball"}, {0x0378, "DME selector"}, {0x037C, "turn rate"},
    {0x0564, "latitude"}, {0x056C, "longitude"}, {0x0570, "altitude"}, {0x0578, "pitch"}, {0x057C, "bank"},
    {0x0580, "true heading"}, {0x0609, "engine type"}, {0x07BC, "autopilot master"},
    {0x07C0, "wing leveller"}, {0x07C4, "NAV1 hold"}, {0x07C8, "heading hold"}, {0x07CC, "autopilot heading"},
    {0x07D0, "altitude hold"}, {0x07D4, "autopilot altitude"}, {0x07D8, "attitude hold"},
    {0x07DC, "airspeed hold"}, {0x07E2, "autopilot airspeed"}, {0x07E4, "Mach hold"},
    {0x07E8, "autopilot Mach"}, {0x07F2, "autopilot vertical speed"}, {0x07FC, "glideslope hold"},
    {0x0800, "localizer hold"}, {0x0804, "back-course hold"}, {0x0808, "yaw damper"}, {0x080C, "TO/GA"},
    {0x0810, "autothrottle arm"}, {0x0870, "NAV1 heading"}, {0x0872, "glideslope angle"},
    {0x0888, "engine selection"}, {0x0AEC, "engine count"}, {0x0AF4, "fuel weight per gallon"}, {0x0AF8, "tank selector"},
    {0x0B18, "suction"}, {0x0B74, "centre tank level"}, {0x0B78, "centre tank capacity"},
    {0x0B7C, "left main level"}, {0x0B80, "left main capacity"}, {0x0B84, "left aux level"},
    {0x0B88, "left aux capacity"}, {0x0B94, "right main level"}, {0x0B98, "right main capacity"},
    {0x0B9C, "right aux level"}, {0x0BA0, "right aux capacity"}, {0x0BAC, "inner marker"},
    {0x0BAE, "middle marker"}, {0x0BB0, "outer marker"}, {0x0BB2, "elevator"}, {0x0BB6, "aileron"},
    {0x0BBA, "rudder"}, {0x0BC0, "elevator trim"}, {0x0BC4, "left brake"}, {0x0BC6, "right brake"},
    {0x0BC8, "parking brake"}, {0x0BCC, "spoiler arm"}, {0x0BD0, "spoilers"}, {0x0BDC, "flap lever"},
    {0x0BE0, "flaps left"}, {0x0BE8, "gear lever"}, {0x0BEC, "nose gear"}, {0x0BF0, "right gear"},
    {0x0BF4, "left gear"}, {0x0C20, "clock text"}, {0x0C29, "DME1 distance"}, {0x0C2E, "DME1 speed"},
    {0x0C33, "DME2 distance"}, {0x0C38, "DME2 speed"}, {0x0C3E, "gyro drift"}, {0x0C48, "NAV1 needle"},
    {0x0C49, "glideslope needle"}, {0x0C4A, "NAV1 back-course flags"}, {0x0C4B, "NAV1 signal"},
    {0x0C4C, "glideslope active"}, {0x0C4E, "NAV1 OBS"}, {0x0C50, "NAV1 radial"}, {0x0C59, "NAV2 needle"},
    {0x0C5A, "NAV2 back-course flags"}, {0x0C5B, "NAV2 signal"}, {0x0C5E, "NAV2 OBS"}, {0x0C60, "NAV2 radial"},
    {0x0C6A, "ADF bearing"}, {0x0E8C, "outside air temperature"}, {0x0E90, "wind speed"},
    {0x0E92, "wind direction"}, {0x0EC6, "sea-level pressure"}, {0x0EEE, "wind top altitude"},
    {0x11C6, "Mach"}, {0x11D0, "total air temperature"}, {0x132C, "NAV/GPS switch"}, {0x2824, "battery voltage"}, {0x281C, "battery switch"}, {0x2840, "main bus volts"},
    {0x2848, "main bus amps"}, {0x2E80, "avionics switch"}, {0x2EB0, "aileron trim"}, {0x2EC0, "rudder trim"}, {0x2EE0, "flight director"},
    {0x30C0, "gross weight"}, {0x3000, "NAV1 ident"}, {0x301F, "NAV2 ident"}, {0x303E, "ADF ident"},
    {0x3118, "COM2"}, {0x311A, "COM1 standby"}, {0x311C, "COM2 standby"}, {0x311E, "NAV1 standby"},
    {0x3120, "NAV2 standby"}, {0x3BFA, "flap increment"}, {0x3BFB, "autobrake"},
};

}  // namespace

std::vector<ServerOffset> ServerReadOffsets(int engines)
{
    std::vector<ServerOffset> all;
    for (const Named& n : kRead)
        all.push_back({n.offset, QString::fromLatin1(n.name)});
    for (int e = 1; e <= std::clamp(engines, 1, 4); ++e)
        for (const EngineNamed& n : kEngine)
            all.push_back({static_cast<uint32_t>(static_cast<int32_t>(n.offset) + (e - 1) * n.step),
                           QStringLiteral("engine %1 %2").arg(e).arg(QLatin1String(n.name))});
    return all;
}
