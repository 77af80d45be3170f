#include <cstring>
#include "common/simwire/LinkProtocol.h"
#include "server/simlink/clsFSUIPC.h"

// The X-Plane data set: one read per value into a slot of the value's own
// type, then the same tail as the FS data set, all in one exchange.

namespace {

constexpr uint32_t kApHeadingRow = XPlaneValues::kApHeadingRow;

const XPlaneRow kBeforeEngines[] = {
    {0x023B, 1, XSlot::Long},     // GMT hour
    {0x023C, 1, XSlot::Long},     // GMT minute
    {0x0264, 2, XSlot::Long},     // pause indicator (non-zero while paused)
    {0x0274, 2, XSlot::Long},     // frame-rate word (32768 / frames per second)
    {0x0280, 1, XSlot::Byte},     // navigation lights switch
    {0x0281, 1, XSlot::Byte},     // beacon and strobe lights switch
    {0x028C, 1, XSlot::Byte},     // landing lights switch
    {0x029C, 1, XSlot::Byte},     // pitot heat switch
    {0x02A0, 2, XSlot::Integer},  // magnetic variation (x 360/65536 degrees)
    {0x02B4, 4, XSlot::Long},     // ground speed (metres per second x 65536)
    {0x02B8, 4, XSlot::Long},     // true airspeed (knots x 128)
    {0x02BC, 4, XSlot::Long},     // indicated airspeed (knots x 128)
    {0x02C4, 4, XSlot::Long},     // barber-pole (maximum) speed (knots x 128)
    {0x02C8, 4, XSlot::Long},     // vertical speed (metres per second x 256)
    {0x02D4, 2, XSlot::Integer},  // ADF2 frequency, main digits (BCD)
    {0x02D6, 2, XSlot::Integer},  // ADF2 frequency, extended digits (BCD)
    {0x02D8, 2, XSlot::Integer},  // ADF2 relative bearing (x 360/65536 degrees)
    {0x0330, 2, XSlot::Integer},  // altimeter pressure setting (millibars x 16)
    {0x034C, 2, XSlot::Integer},  // ADF1 frequency, main digits (BCD)
    {0x034E, 2, XSlot::Integer},  // COM1 frequency (BCD)
    {0x0350, 2, XSlot::Integer},  // NAV1 frequency (BCD)
    {0x0352, 2, XSlot::Integer},  // NAV2 frequency (BCD)
    {0x0354, 2, XSlot::Integer},  // transponder code (BCD)
    {0x0356, 2, XSlot::Integer},  // ADF1 frequency, extended digits (BCD)
    {0x0366, 2, XSlot::Integer},  // on-ground flag
    {0x036E, 1, XSlot::Byte},     // turn-coordinator ball (signed byte)
    {0x0378, 2, XSlot::Integer},  // DME selector (1 = DME1, 2 = DME2)
    {0x037C, 2, XSlot::Integer},  // turn rate (+- 512 = two-minute turn)
    {0x0560, 4, XSlot::Long},     // latitude, low 32 bits
    {0x0564, 4, XSlot::Long},     // latitude, high 32 bits
    {0x0568, 4, XSlot::Long},     // longitude, low 32 bits
    {0x056C, 4, XSlot::Long},     // longitude, high 32 bits
    {0x0570, 4, XSlot::Long},     // altitude, fraction of a metre (/ 2^32)
    {0x0574, 4, XSlot::Long},     // altitude, whole metres
    {0x0578, 4, XSlot::Long},     // pitch (x 360/2^32 degrees)
    {0x057C, 4, XSlot::Long},     // bank (x 360/2^32 degrees)
    {0x0580, 4, XSlot::Long},     // true heading (x 360/2^32 degrees)
    {0x0609, 1, XSlot::Byte},     // engine type (0 piston, 1 jet, 2 sailplane, 3 helicopter, 4 rocket, 5 turboprop)
    {0x07BC, 4, XSlot::Long},     // autopilot master
    {0x07C0, 4, XSlot::Long},     // wing leveller
    {0x07C4, 4, XSlot::Long},     // NAV1 hold
    {0x07C8, 4, XSlot::Long},     // heading hold
    {kApHeadingRow, 2, XSlot::Integer},  // autopilot heading setting (at Offset_APHeading)
    {0x07D0, 4, XSlot::Long},            // altitude hold
    {0x07D4, 4, XSlot::Long},            // autopilot altitude (metres x 65536)
    {0x07D8, 4, XSlot::Long},            // attitude hold
    {0x07DC, 4, XSlot::Long},            // airspeed hold
    {0x07E2, 2, XSlot::Integer},         // autopilot airspeed (knots)
    {0x07E4, 4, XSlot::Long},            // Mach hold
    {0x07E8, 4, XSlot::Long},            // autopilot Mach (x 65536)
    {0x07EC, 4, XSlot::Long},            // vertical speed hold
    {0x07F2, 2, XSlot::Integer},         // autopilot vertical speed (feet per minute, signed)
    {0x07F4, 4, XSlot::Long},            // RPM hold
    {0x07FA, 2, XSlot::Integer},         // autopilot RPM
    {0x07FC, 4, XSlot::Long},            // glideslope hold
    {0x0800, 4, XSlot::Long},            // localiser hold
    {0x0804, 4, XSlot::Long},            // back-course hold
    {0x0808, 4, XSlot::Long},            // yaw damper
    {0x080C, 4, XSlot::Long},            // take-off/go-around
    {0x0810, 4, XSlot::Long},            // autothrottle arm
    {0x0870, 2, XSlot::Integer},         // localiser inverse runway heading (x 360/65536 degrees)
    {0x0872, 2, XSlot::Integer},         // glideslope inclination (x 360/65536 degrees)
    {0x0888, 1, XSlot::Byte},            // engine selection bits (bit 0 = engine 1 ... bit 3 = engine 4)
};

// Relative to the engine's block at 0x088C + 0x98 x (engine - 1).
const XPlaneRow kEngineRows[] = {
    {0x00, 2, XSlot::Integer},  // throttle lever (-4096 ... 16384)
    {0x04, 2, XSlot::Integer},  // mixture lever (16384 = 100 %)
    {0x06, 2, XSlot::Integer},  // starter and magneto switch position
    {0x08, 2, XSlot::Integer},  // combustion flag
    {0x0A, 2, XSlot::Integer},  // N2 (16384 = 100 %)
    {0x0C, 2, XSlot::Integer},  // N1 or propeller speed (16384 = 100 %)
    {0x14, 2, XSlot::Integer},  // engine pressure ratio word
    {0x26, 2, XSlot::Integer},  // anti-ice or carburettor heat switch
    {0x2C, 2, XSlot::Integer},  // oil temperature (16384 = 140 deg C)
    {0x2E, 2, XSlot::Integer},  // oil pressure (16384 = 55 psi)
    {0x32, 2, XSlot::Integer},  // exhaust gas temperature (16384 = 860 deg C)
    {0x34, 2, XSlot::Integer},  // manifold pressure (inches of mercury x 1024)
    {0x44, 4, XSlot::Long},     // oil quantity (16384 = 100 %)
    {0x4C, 4, XSlot::Long},     // hydraulic pressure (psi x 4)
    {0x50, 4, XSlot::Long},     // hydraulic quantity (16384 = 100 %)
    {0x5C, 8, XSlot::Double},   // cylinder head temperature (deg F)
    {0x64, 4, XSlot::Long},     // turbine inlet temperature
    {0x68, 4, XSlot::Long},     // torque (16384 = 100 %)
    {0x6C, 4, XSlot::Long},     // fuel pressure (pounds per square foot)
    {0x7C, 4, XSlot::Long},     // rotor speed (16384 = 100 %)
};

const XPlaneRow kAfterEngines[] = {
    {0x0AEC, 2, XSlot::Integer},  // number of engines
    {0x0AF4, 2, XSlot::Integer},  // fuel weight (pounds per US gallon x 256)
    {0x0AF8, 2, XSlot::Integer},  // fuel tank selector
    {0x0B00, 2, XSlot::Integer},  // fuel-system word (16384 = 100 %)
    {0x0B4C, 2, XSlot::Integer},  // ground altitude (metres)
    {0x0B74, 4, XSlot::Long},     // centre tank level (per cent x 128 x 65536)
    {0x0B78, 4, XSlot::Long},     // centre tank capacity (US gallons)
    {0x0B7C, 4, XSlot::Long},     // left main tank level
    {0x0B80, 4, XSlot::Long},     // left main tank capacity
    {0x0B84, 4, XSlot::Long},     // left auxiliary tank level
    {0x0B88, 4, XSlot::Long},     // left auxiliary tank capacity
    {0x0B8C, 4, XSlot::Long},     // left tip tank level
    {0x0B90, 4, XSlot::Long},     // left tip tank capacity
    {0x0B94, 4, XSlot::Long},     // right main tank level
    {0x0B98, 4, XSlot::Long},     // right main tank capacity
    {0x0B9C, 4, XSlot::Long},     // right auxiliary tank level
    {0x0BA0, 4, XSlot::Long},     // right auxiliary tank capacity
    {0x0BA4, 4, XSlot::Long},     // right tip tank level
    {0x0BA8, 4, XSlot::Long},     // right tip tank capacity
    {0x0BAC, 2, XSlot::Integer},  // inner marker
    {0x0BAE, 2, XSlot::Integer},  // middle marker
    {0x0BB0, 2, XSlot::Integer},  // outer marker
    {0x0BB2, 2, XSlot::Integer},  // elevator control input (-16383 ... 16383)
    {0x0BB6, 2, XSlot::Integer},  // aileron control input
    {0x0BBA, 2, XSlot::Integer},  // rudder control input
    {0x0BC0, 2, XSlot::Integer},  // elevator trim control input
    {0x0BC4, 2, XSlot::Integer},  // left brake
    {0x0BC6, 2, XSlot::Integer},  // right brake
    {0x0BC8, 2, XSlot::Integer},  // parking brake
    {0x0BCA, 2, XSlot::Integer},  // control word after the parking brake
    {0x0BCC, 4, XSlot::Long},     // spoilers armed
    {0x0BD0, 4, XSlot::Long},     // spoiler control
    {0x0BDC, 4, XSlot::Long},     // flaps control (0 ... 16383)
    {0x0BE0, 4, XSlot::Long},     // left flap position
    {0x0BE4, 4, XSlot::Long},     // right flap position
    {0x0BE8, 4, XSlot::Long},     // gear control (0 up, 16383 down)
    {0x0BEC, 4, XSlot::Long},     // nose gear position
    {0x0BF0, 4, XSlot::Long},     // right gear position
    {0x0BF4, 4, XSlot::Long},     // left gear position
    {0x0C3E, 2, XSlot::Integer},  // gyro drift (x 360/65536 degrees)
    {0x0C48, 1, XSlot::Byte},     // NAV1 localiser needle (signed, -127 ... 127)
    {0x0C49, 1, XSlot::Byte},     // NAV1 glideslope needle (signed)
    {0x0C4A, 1, XSlot::Byte},     // NAV1 back-course flags
    {0x0C4B, 1, XSlot::Byte},     // NAV1 to/from flag
    {0x0C4C, 1, XSlot::Byte},     // NAV1 glideslope alive flag
    {0x0C4E, 2, XSlot::Integer},  // NAV1 OBS (degrees)
    {0x0C50, 2, XSlot::Integer},  // NAV1 radial (x 360/65536 degrees)
    {0x0C59, 1, XSlot::Byte},     // NAV2 localiser needle (signed)
    {0x0C5A, 1, XSlot::Byte},     // NAV2 back-course flags
    {0x0C5B, 1, XSlot::Byte},     // NAV2 to/from flag
    {0x0C5E, 2, XSlot::Integer},  // NAV2 OBS (degrees)
    {0x0C60, 2, XSlot::Integer},  // NAV2 radial (x 360/65536 degrees)
    {0x0C6A, 2, XSlot::Integer},  // ADF1 relative bearing (x 360/65536 degrees)
    {0x0E5A, 2, XSlot::Integer},  // eight 16-bit words, word 1
    {0x0E5C, 2, XSlot::Integer},  // eight 16-bit words, word 2
    {0x0E5E, 2, XSlot::Integer},  // eight 16-bit words, word 3
    {0x0E60, 2, XSlot::Integer},  // eight 16-bit words, word 4
    {0x0E62, 2, XSlot::Integer},  // eight 16-bit words, word 5
    {0x0E64, 2, XSlot::Integer},  // eight 16-bit words, word 6
    {0x0E66, 2, XSlot::Integer},  // eight 16-bit words, word 7
    {0x0E68, 2, XSlot::Integer},  // eight 16-bit words, word 8
    {0x0E8C, 2, XSlot::Integer},  // outside air temperature (deg C x 256)
    {0x0E90, 2, XSlot::Integer},  // wind speed (knots)
    {0x0E92, 2, XSlot::Integer},  // wind direction (x 360/65536 degrees)
    {0x0F48, 2, XSlot::Integer},  // sea-level pressure (millibars x 16)
    {0x0F70, 2, XSlot::Integer},  // wind layer top altitude (metres)
    {0x11BA, 2, XSlot::Integer},  // G force (x 625)
    {0x11BE, 2, XSlot::Integer},  // angle of attack (x 360/65536 degrees)
    {0x11C6, 2, XSlot::Integer},  // Mach number (x 20480)
    {0x11D0, 2, XSlot::Integer},  // total air temperature (deg C x 256)
};

constexpr size_t kEngineRowCount = std::size(kEngineRows);

size_t SlotWidth(XSlot slot)
{
    switch (slot) {
        case XSlot::Byte:
            return 1;
        case XSlot::Integer:
            return 2;
        case XSlot::Long:
            return 4;
        case XSlot::Double:
            return 8;
    }
    return 8;
}

}  // namespace

const std::vector<XPlaneRow>& XPlaneValues::Rows()
{
    static const std::vector<XPlaneRow> rows = [] {
        std::vector<XPlaneRow> r(std::begin(kBeforeEngines), std::end(kBeforeEngines));
        for (int e = 0; e < 4; ++e)
            r.insert(r.end(), std::begin(kEngineRows), std::end(kEngineRows));
        r.insert(r.end(), std::begin(kAfterEngines), std::end(kAfterEngines));
        return r;
    }();
    return rows;
}

std::span<std::byte> XPlaneValues::Slot(size_t row)
{
    return std::as_writable_bytes(std::span(slots_.at(row))).first(SlotWidth(Rows().at(row).slot));
}

uint32_t XPlaneValues::RowOffset(size_t row, uint32_t apHeadingOffset)
{
    const size_t firstEngineRow = std::size(kBeforeEngines);
    const XPlaneRow& r = Rows().at(row);
    if (r.offset == kApHeadingRow)
        return apHeadingOffset;
    if (row >= firstEngineRow && row < firstEngineRow + 4 * kEngineRowCount) {
        const auto engine = static_cast<uint32_t>((row - firstEngineRow) / kEngineRowCount);
        return kEngineBase + kEngineStride * engine + r.offset;
    }
    return r.offset;
}

double XPlaneValues::SlotValue(size_t row) const
{
    const auto& s = slots_.at(row);
    switch (Rows().at(row).slot) {
        case XSlot::Byte:
            return s[0];
        case XSlot::Integer:
            return static_cast<int16_t>(s[0] | s[1] << 8);
        case XSlot::Long:
            return static_cast<int32_t>(LinkArea::Get32(s.data()));
        case XSlot::Double: {
            double v;
            std::memcpy(&v, s.data(), 8);
            return v;
        }
    }
    return 0;
}

double XPlaneValues::Value(uint32_t offset) const
{
    for (size_t i = 0; i < Rows().size(); ++i) {
        if (Rows()[i].offset != kApHeadingRow && RowOffset(i, 0) == offset)
            return SlotValue(i);
    }
    return 0;
}

double XPlaneValues::EngineValue(int engine, uint32_t relativeOffset) const
{
    if (engine < 1 || engine > 4)
        return 0;
    return Value(kEngineBase + kEngineStride * static_cast<uint32_t>(engine - 1) + relativeOffset);
}

double XPlaneValues::ApHeading() const
{
    for (size_t i = 0; i < Rows().size(); ++i) {
        if (Rows()[i].offset == kApHeadingRow)
            return SlotValue(i);
    }
    return 0;
}

void clsFSUIPC::PeekAllXPlane()
{
    int32_t result = 0;
    for (size_t i = 0; i < XPlaneValues::RowCount(); ++i) {
        const XPlaneRow& r = XPlaneValues::Rows()[i];
        QueueRead(static_cast<int32_t>(XPlaneValues::RowOffset(i, static_cast<uint32_t>(Offset_APHeading()))), r.bytes,
                  xPlaneValues_.Slot(i), result);
    }
    QueueTail();
    if (!Process(result))
        LinkLost(QStringLiteral("FSUIPC Process error") + LinkErrorText(result));
}
