#include <cstring>
#include "common/simwire/LinkProtocol.h"
#include "common/simwire/SimOffsets.h"
#include "server/simlink/clsFSUIPC.h"

// The X-Plane data set: one read per value into a slot of the value's own
// type, then the same tail as the FS data set, all in one exchange.

namespace {

constexpr uint32_t kApHeadingRow = XPlaneValues::kApHeadingRow;

const XPlaneRow kBeforeEngines[] = {
    {SimOffset::GmtHour, 1, XSlot::Long},              // GMT hour
    {SimOffset::GmtMinute, 1, XSlot::Long},            // GMT minute
    {SimOffset::Pause, 2, XSlot::Long},                // pause indicator (non-zero while paused)
    {SimOffset::FrameRate, 2, XSlot::Long},            // frame-rate word (32768 / frames per second)
    {SimOffset::NavLights, 1, XSlot::Byte},            // navigation lights switch
    {SimOffset::Strobes, 1, XSlot::Byte},              // beacon and strobe lights switch
    {SimOffset::LandingLights, 1, XSlot::Byte},        // landing lights switch
    {SimOffset::PitotHeat, 1, XSlot::Byte},            // pitot heat switch
    {SimOffset::MagVariation, 2, XSlot::Integer},      // magnetic variation (x 360/65536 degrees)
    {SimOffset::GroundSpeed, 4, XSlot::Long},          // ground speed (metres per second x 65536)
    {SimOffset::TrueAirspeed, 4, XSlot::Long},         // true airspeed (knots x 128)
    {SimOffset::IndicatedAirspeed, 4, XSlot::Long},    // indicated airspeed (knots x 128)
    {SimOffset::BarberPole, 4, XSlot::Long},           // barber-pole (maximum) speed (knots x 128)
    {SimOffset::VerticalSpeed, 4, XSlot::Long},        // vertical speed (metres per second x 256)
    {SimOffset::Adf2Frequency, 2, XSlot::Integer},     // ADF2 frequency, main digits (BCD)
    {SimOffset::Adf2Extended, 2, XSlot::Integer},      // ADF2 frequency, extended digits (BCD)
    {SimOffset::Adf2Bearing, 2, XSlot::Integer},       // ADF2 relative bearing (x 360/65536 degrees)
    {SimOffset::AltimeterSetting, 2, XSlot::Integer},  // altimeter pressure setting (millibars x 16)
    {SimOffset::AdfFrequency, 2, XSlot::Integer},      // ADF1 frequency, main digits (BCD)
    {SimOffset::Com1, 2, XSlot::Integer},              // COM1 frequency (BCD)
    {SimOffset::Nav1, 2, XSlot::Integer},              // NAV1 frequency (BCD)
    {SimOffset::Nav2, 2, XSlot::Integer},              // NAV2 frequency (BCD)
    {SimOffset::Transponder, 2, XSlot::Integer},       // transponder code (BCD)
    {SimOffset::AdfExtended, 2, XSlot::Integer},       // ADF1 frequency, extended digits (BCD)
    {SimOffset::OnGround, 2, XSlot::Integer},          // on-ground flag
    {SimOffset::Ball, 1, XSlot::Byte},                 // turn-coordinator ball (signed byte)
    {SimOffset::DmeSelector, 2, XSlot::Integer},       // DME selector (1 = DME1, 2 = DME2)
    {SimOffset::TurnRate, 2, XSlot::Integer},          // turn rate (+- 512 = two-minute turn)
    {SimOffset::LatitudeLow, 4, XSlot::Long},          // latitude, low 32 bits
    {SimOffset::Latitude, 4, XSlot::Long},             // latitude, high 32 bits
    {SimOffset::LongitudeLow, 4, XSlot::Long},         // longitude, low 32 bits
    {SimOffset::Longitude, 4, XSlot::Long},            // longitude, high 32 bits
    {SimOffset::AltitudeFraction, 4, XSlot::Long},     // altitude, fraction of a metre (/ 2^32)
    {SimOffset::Altitude, 4, XSlot::Long},             // altitude, whole metres
    {SimOffset::Pitch, 4, XSlot::Long},                // pitch (x 360/2^32 degrees)
    {SimOffset::Bank, 4, XSlot::Long},                 // bank (x 360/2^32 degrees)
    {SimOffset::TrueHeading, 4, XSlot::Long},          // true heading (x 360/2^32 degrees)
    {SimOffset::EngineType, 1,
     XSlot::Byte},  // engine type (0 piston, 1 jet, 2 sailplane, 3 helicopter, 4 rocket, 5 turboprop)
    {SimOffset::ApMaster, 4, XSlot::Long},             // autopilot master
    {SimOffset::ApWingLeveller, 4, XSlot::Long},       // wing leveller
    {SimOffset::ApNav1Hold, 4, XSlot::Long},           // NAV1 hold
    {SimOffset::ApHeadingHold, 4, XSlot::Long},        // heading hold
    {kApHeadingRow, 2, XSlot::Integer},                // autopilot heading setting (at Offset_APHeading)
    {SimOffset::ApAltitudeHold, 4, XSlot::Long},       // altitude hold
    {SimOffset::ApAltitude, 4, XSlot::Long},           // autopilot altitude (metres x 65536)
    {SimOffset::ApAttitudeHold, 4, XSlot::Long},       // attitude hold
    {SimOffset::ApAirspeedHold, 4, XSlot::Long},       // airspeed hold
    {SimOffset::ApAirspeed, 2, XSlot::Integer},        // autopilot airspeed (knots)
    {SimOffset::ApMachHold, 4, XSlot::Long},           // Mach hold
    {SimOffset::ApMach, 4, XSlot::Long},               // autopilot Mach (x 65536)
    {SimOffset::ApVerticalSpeedHold, 4, XSlot::Long},  // vertical speed hold
    {SimOffset::ApVerticalSpeed, 2, XSlot::Integer},   // autopilot vertical speed (feet per minute, signed)
    {SimOffset::ApRpmHold, 4, XSlot::Long},            // RPM hold
    {SimOffset::ApRpm, 2, XSlot::Integer},             // autopilot RPM
    {SimOffset::ApGlideslopeHold, 4, XSlot::Long},     // glideslope hold
    {SimOffset::ApLocalizerHold, 4, XSlot::Long},      // localiser hold
    {SimOffset::ApBackCourseHold, 4, XSlot::Long},     // back-course hold
    {SimOffset::ApYawDamper, 4, XSlot::Long},          // yaw damper
    {SimOffset::ApToGa, 4, XSlot::Long},               // take-off/go-around
    {SimOffset::ApAutothrottleArm, 4, XSlot::Long},    // autothrottle arm
    {SimOffset::Nav1Heading, 2, XSlot::Integer},       // localiser inverse runway heading (x 360/65536 degrees)
    {SimOffset::GlideslopeAngle, 2, XSlot::Integer},   // glideslope inclination (x 360/65536 degrees)
    {SimOffset::EngineSelection, 1, XSlot::Byte},      // engine selection bits (bit 0 = engine 1 ... bit 3 = engine 4)
};

// Relative to the engine's block (engine 1's at EngineBlock, the others EngineStride apart).
constexpr uint32_t E(uint32_t engineOneOffset) { return engineOneOffset - SimOffset::EngineBlock; }

const XPlaneRow kEngineRows[] = {
    {E(SimOffset::Throttle), 2, XSlot::Integer},          // throttle lever (-4096 ... 16384)
    {E(SimOffset::Mixture), 2, XSlot::Integer},           // mixture lever (16384 = 100 %)
    {E(SimOffset::Magnetos), 2, XSlot::Integer},          // starter and magneto switch position
    {E(SimOffset::Combustion), 2, XSlot::Integer},        // combustion flag
    {E(SimOffset::N2), 2, XSlot::Integer},                // N2 (16384 = 100 %)
    {E(SimOffset::N1), 2, XSlot::Integer},                // N1 or propeller speed (16384 = 100 %)
    {E(SimOffset::XPlaneEprWord), 2, XSlot::Integer},     // engine pressure ratio word
    {E(SimOffset::CarbHeat), 2, XSlot::Integer},          // anti-ice or carburettor heat switch
    {E(SimOffset::OilTemperature), 2, XSlot::Integer},    // oil temperature (16384 = 140 deg C)
    {E(SimOffset::OilPressure), 2, XSlot::Integer},       // oil pressure (16384 = 55 psi)
    {E(SimOffset::EgtWord), 2, XSlot::Integer},           // exhaust gas temperature (16384 = 860 deg C)
    {E(SimOffset::ManifoldPressure), 2, XSlot::Integer},  // manifold pressure (inches of mercury x 1024)
    {E(SimOffset::OilQuantity), 4, XSlot::Long},          // oil quantity (16384 = 100 %)
    {E(SimOffset::HydraulicPressure), 4, XSlot::Long},    // hydraulic pressure (psi x 4)
    {E(SimOffset::HydraulicQuantity), 4, XSlot::Long},    // hydraulic quantity (16384 = 100 %)
    {E(SimOffset::Cht), 8, XSlot::Double},                // cylinder head temperature (deg F)
    {E(SimOffset::IttWord), 4, XSlot::Long},              // turbine inlet temperature
    {E(SimOffset::TorqueWord), 4, XSlot::Long},           // torque (16384 = 100 %)
    {E(SimOffset::FuelPressure), 4, XSlot::Long},         // fuel pressure (pounds per square foot)
    {E(SimOffset::Rotor), 4, XSlot::Long},                // rotor speed (16384 = 100 %)
};

const XPlaneRow kAfterEngines[] = {
    {SimOffset::EngineCount, 2, XSlot::Integer},             // number of engines
    {SimOffset::FuelWeightPerGallon, 2, XSlot::Integer},     // fuel weight (pounds per US gallon x 256)
    {SimOffset::TankSelector, 2, XSlot::Integer},            // fuel tank selector
    {SimOffset::FuelSystemWord, 2, XSlot::Integer},          // fuel-system word (16384 = 100 %)
    {SimOffset::GroundAltitude, 2, XSlot::Integer},          // ground altitude (metres)
    {SimOffset::CentreTankLevel, 4, XSlot::Long},            // centre tank level (per cent x 128 x 65536)
    {SimOffset::CentreTankCapacity, 4, XSlot::Long},         // centre tank capacity (US gallons)
    {SimOffset::LeftMainLevel, 4, XSlot::Long},              // left main tank level
    {SimOffset::LeftMainCapacity, 4, XSlot::Long},           // left main tank capacity
    {SimOffset::LeftAuxLevel, 4, XSlot::Long},               // left auxiliary tank level
    {SimOffset::LeftAuxCapacity, 4, XSlot::Long},            // left auxiliary tank capacity
    {SimOffset::LeftTipLevel, 4, XSlot::Long},               // left tip tank level
    {SimOffset::LeftTipCapacity, 4, XSlot::Long},            // left tip tank capacity
    {SimOffset::RightMainLevel, 4, XSlot::Long},             // right main tank level
    {SimOffset::RightMainCapacity, 4, XSlot::Long},          // right main tank capacity
    {SimOffset::RightAuxLevel, 4, XSlot::Long},              // right auxiliary tank level
    {SimOffset::RightAuxCapacity, 4, XSlot::Long},           // right auxiliary tank capacity
    {SimOffset::RightTipLevel, 4, XSlot::Long},              // right tip tank level
    {SimOffset::RightTipCapacity, 4, XSlot::Long},           // right tip tank capacity
    {SimOffset::InnerMarker, 2, XSlot::Integer},             // inner marker
    {SimOffset::MiddleMarker, 2, XSlot::Integer},            // middle marker
    {SimOffset::OuterMarker, 2, XSlot::Integer},             // outer marker
    {SimOffset::Elevator, 2, XSlot::Integer},                // elevator control input (-16383 ... 16383)
    {SimOffset::Aileron, 2, XSlot::Integer},                 // aileron control input
    {SimOffset::Rudder, 2, XSlot::Integer},                  // rudder control input
    {SimOffset::ElevatorTrim, 2, XSlot::Integer},            // elevator trim control input
    {SimOffset::LeftBrake, 2, XSlot::Integer},               // left brake
    {SimOffset::RightBrake, 2, XSlot::Integer},              // right brake
    {SimOffset::ParkingBrake, 2, XSlot::Integer},            // parking brake
    {SimOffset::ControlWord, 2, XSlot::Integer},             // control word after the parking brake
    {SimOffset::SpoilerArm, 4, XSlot::Long},                 // spoilers armed
    {SimOffset::Spoilers, 4, XSlot::Long},                   // spoiler control
    {SimOffset::FlapLever, 4, XSlot::Long},                  // flaps control (0 ... 16383)
    {SimOffset::FlapsLeft, 4, XSlot::Long},                  // left flap position
    {SimOffset::FlapsRight, 4, XSlot::Long},                 // right flap position
    {SimOffset::GearLever, 4, XSlot::Long},                  // gear control (0 up, 16383 down)
    {SimOffset::NoseGear, 4, XSlot::Long},                   // nose gear position
    {SimOffset::RightGear, 4, XSlot::Long},                  // right gear position
    {SimOffset::LeftGear, 4, XSlot::Long},                   // left gear position
    {SimOffset::GyroDrift, 2, XSlot::Integer},               // gyro drift (x 360/65536 degrees)
    {SimOffset::Nav1Needle, 1, XSlot::Byte},                 // NAV1 localiser needle (signed, -127 ... 127)
    {SimOffset::GlideslopeNeedle, 1, XSlot::Byte},           // NAV1 glideslope needle (signed)
    {SimOffset::Nav1BackCourseFlags, 1, XSlot::Byte},        // NAV1 back-course flags
    {SimOffset::Nav1Signal, 1, XSlot::Byte},                 // NAV1 to/from flag
    {SimOffset::GlideslopeActive, 1, XSlot::Byte},           // NAV1 glideslope alive flag
    {SimOffset::Nav1Obs, 2, XSlot::Integer},                 // NAV1 OBS (degrees)
    {SimOffset::Nav1Radial, 2, XSlot::Integer},              // NAV1 radial (x 360/65536 degrees)
    {SimOffset::Nav2Needle, 1, XSlot::Byte},                 // NAV2 localiser needle (signed)
    {SimOffset::Nav2BackCourseFlags, 1, XSlot::Byte},        // NAV2 back-course flags
    {SimOffset::Nav2Signal, 1, XSlot::Byte},                 // NAV2 to/from flag
    {SimOffset::Nav2Obs, 2, XSlot::Integer},                 // NAV2 OBS (degrees)
    {SimOffset::Nav2Radial, 2, XSlot::Integer},              // NAV2 radial (x 360/65536 degrees)
    {SimOffset::AdfBearing, 2, XSlot::Integer},              // ADF1 relative bearing (x 360/65536 degrees)
    {SimOffset::EfisActive, 2, XSlot::Integer},              // eight 16-bit words, word 1
    {SimOffset::EfisVorElevation, 2, XSlot::Integer},        // eight 16-bit words, word 2
    {SimOffset::EfisDensity, 2, XSlot::Integer},             // eight 16-bit words, word 3
    {SimOffset::EfisRange, 2, XSlot::Integer},               // eight 16-bit words, word 4
    {SimOffset::EfisMode, 2, XSlot::Integer},                // eight 16-bit words, word 5
    {SimOffset::EfisVorOrIls, 2, XSlot::Integer},            // eight 16-bit words, word 6
    {SimOffset::EfisNav1Or2, 2, XSlot::Integer},             // eight 16-bit words, word 7
    {SimOffset::EfisDisplay, 2, XSlot::Integer},             // eight 16-bit words, word 8
    {SimOffset::OutsideAirTemperature, 2, XSlot::Integer},   // outside air temperature (deg C x 256)
    {SimOffset::WindSpeed, 2, XSlot::Integer},               // wind speed (knots)
    {SimOffset::WindDirection, 2, XSlot::Integer},           // wind direction (x 360/65536 degrees)
    {SimOffset::XPlaneSeaLevelPressure, 2, XSlot::Integer},  // sea-level pressure (millibars x 16)
    {SimOffset::XPlaneWindTopAltitude, 2, XSlot::Integer},   // wind layer top altitude (metres)
    {SimOffset::GForce, 2, XSlot::Integer},                  // G force (x 625)
    {SimOffset::AngleOfAttack, 2, XSlot::Integer},           // angle of attack (x 360/65536 degrees)
    {SimOffset::Mach, 2, XSlot::Integer},                    // Mach number (x 20480)
    {SimOffset::TotalAirTemperature, 2, XSlot::Integer},     // total air temperature (deg C x 256)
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
