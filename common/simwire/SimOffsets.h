#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The map of the simulator's memory: every offset that the server reads or
// writes over the simulator link, named once, with its size, its type and
// which end reads or writes it. The server's data sets, decodes and writers,
// the stand-in simulator and the FlightGear adapter take their offsets from
// here by name.
//
// Engine fields are named by engine 1's offset; engine e's lies `step` x
// (e - 1) further (EngineOffset). The engine blocks are 0x98 bytes apart, the
// turbine groups and the propeller RPM 0x100, the generator pairs 0x10, and
// the exhaust gas temperature doubles run downwards, 0xC0 apart.
namespace SimOffset {

inline constexpr int32_t EngineStride = 0x98;
inline constexpr int32_t TurbineStride = 0x100;
inline constexpr int32_t GeneratorStride = 0x10;
inline constexpr int32_t EgtDoubleStride = -0xC0;

// Engine e's (1..4) field, given engine 1's offset and the fields' step.
constexpr uint32_t EngineOffset(uint32_t engineOne, int engine, int32_t step = EngineStride)
{
    return static_cast<uint32_t>(static_cast<int32_t>(engineOne) + step * (engine - 1));
}

// Link and start.
inline constexpr uint32_t InterfaceVersion = 0x3304;   // the interface module's version
inline constexpr uint32_t SimulatorVersion = 0x3308;   // SimulatorMark + the simulator number
inline constexpr uint32_t SimulatorMark = 0xFADE0000;  // the high half of a valid simulator version
inline constexpr uint32_t LibraryVersion = 0x330A;     // the client's own version word, written at open
inline constexpr uint32_t IndicatedAltitude = 0x3324;  // what the altimeter reads, feet
inline constexpr uint32_t ReadyToFly = 0x3364;         // 0 once the simulator is ready to fly
inline constexpr uint32_t XPlaneInterface = 0x6FFF;    // non-zero when the interface is XPUIPC
inline constexpr uint32_t StartFlag = 0x033C;          // the byte the server sets to 1 at its start

// Time.
inline constexpr uint32_t LocalHour = 0x0238;
inline constexpr uint32_t LocalMinute = 0x0239;
inline constexpr uint32_t LocalSecond = 0x023A;
inline constexpr uint32_t GmtHour = 0x023B;
inline constexpr uint32_t GmtMinute = 0x023C;
inline constexpr uint32_t SimulatedSeconds = 0x0310;
inline constexpr uint32_t ClockText = 0x0C20;  // "hh mm ss" as text digits

// The general block that the FS data set reads whole.
inline constexpr uint32_t GeneralBlock = 0x0264;
inline constexpr uint32_t GeneralBlockSize = 4352;  // 0x0264..0x1363

// Flight state.
inline constexpr uint32_t Pause = 0x0264;
inline constexpr uint32_t FrameRate = 0x0274;
inline constexpr uint32_t AutoRudder = 0x0278;
inline constexpr uint32_t NavLights = 0x0280;
inline constexpr uint32_t Strobes = 0x0281;
inline constexpr uint32_t LandingLights = 0x028C;
inline constexpr uint32_t PitotHeat = 0x029C;
inline constexpr uint32_t MagVariation = 0x02A0;
inline constexpr uint32_t GroundSpeed = 0x02B4;
inline constexpr uint32_t TrueAirspeed = 0x02B8;
inline constexpr uint32_t IndicatedAirspeed = 0x02BC;
inline constexpr uint32_t BarberPole = 0x02C4;
inline constexpr uint32_t VerticalSpeed = 0x02C8;
inline constexpr uint32_t AltimeterSetting = 0x0330;
inline constexpr uint32_t OnGround = 0x0366;
inline constexpr uint32_t Ball = 0x036E;
inline constexpr uint32_t TurnRate = 0x037C;
inline constexpr uint32_t LatitudeLow = 0x0560;
inline constexpr uint32_t Latitude = 0x0564;
inline constexpr uint32_t LongitudeLow = 0x0568;
inline constexpr uint32_t Longitude = 0x056C;
inline constexpr uint32_t AltitudeFraction = 0x0570;
inline constexpr uint32_t Altitude = 0x0574;
inline constexpr uint32_t Pitch = 0x0578;
inline constexpr uint32_t Bank = 0x057C;
inline constexpr uint32_t TrueHeading = 0x0580;
inline constexpr uint32_t Slew = 0x05DC;
inline constexpr uint32_t EngineType = 0x0609;
inline constexpr uint32_t GroundAltitude = 0x0B4C;
inline constexpr uint32_t GForce = 0x11BA;
inline constexpr uint32_t AngleOfAttack = 0x11BE;
inline constexpr uint32_t Mach = 0x11C6;

// Radios.
inline constexpr uint32_t Adf2Frequency = 0x02D4;
inline constexpr uint32_t Adf2Extended = 0x02D6;
inline constexpr uint32_t Adf2Bearing = 0x02D8;
inline constexpr uint32_t Adf2Ident = 0x02DC;
inline constexpr uint32_t AdfFrequency = 0x034C;
inline constexpr uint32_t Com1 = 0x034E;
inline constexpr uint32_t Nav1 = 0x0350;
inline constexpr uint32_t Nav2 = 0x0352;
inline constexpr uint32_t Transponder = 0x0354;
inline constexpr uint32_t AdfExtended = 0x0356;
inline constexpr uint32_t DmeSelector = 0x0378;
inline constexpr uint32_t Nav1Heading = 0x0870;
inline constexpr uint32_t GlideslopeAngle = 0x0872;
inline constexpr uint32_t InnerMarker = 0x0BAC;
inline constexpr uint32_t MiddleMarker = 0x0BAE;
inline constexpr uint32_t OuterMarker = 0x0BB0;
inline constexpr uint32_t Dme1Distance = 0x0C29;
inline constexpr uint32_t Dme1Speed = 0x0C2E;
inline constexpr uint32_t Dme2Distance = 0x0C33;
inline constexpr uint32_t Dme2Speed = 0x0C38;
inline constexpr uint32_t Nav1Needle = 0x0C48;
inline constexpr uint32_t GlideslopeNeedle = 0x0C49;
inline constexpr uint32_t Nav1BackCourseFlags = 0x0C4A;
inline constexpr uint32_t Nav1Signal = 0x0C4B;
inline constexpr uint32_t GlideslopeActive = 0x0C4C;
inline constexpr uint32_t Nav1Obs = 0x0C4E;
inline constexpr uint32_t Nav1Radial = 0x0C50;
inline constexpr uint32_t Nav2Needle = 0x0C59;
inline constexpr uint32_t Nav2BackCourseFlags = 0x0C5A;
inline constexpr uint32_t Nav2Signal = 0x0C5B;
inline constexpr uint32_t Nav2Obs = 0x0C5E;
inline constexpr uint32_t Nav2Radial = 0x0C60;
inline constexpr uint32_t AdfBearing = 0x0C6A;
inline constexpr uint32_t IdentBlock = 0x3000;  // 96 bytes: the three idents below
inline constexpr uint32_t IdentBlockSize = 96;
inline constexpr uint32_t Nav1Ident = 0x3000;
inline constexpr uint32_t Nav2Ident = 0x301F;
inline constexpr uint32_t AdfIdent = 0x303E;
inline constexpr uint32_t RadioBlock = 0x3100;  // 37 bytes: COM2 and the standbys lie in it
inline constexpr uint32_t RadioBlockSize = 37;
inline constexpr uint32_t Com2 = 0x3118;
inline constexpr uint32_t Com1Standby = 0x311A;
inline constexpr uint32_t Com2Standby = 0x311C;
inline constexpr uint32_t Nav1Standby = 0x311E;
inline constexpr uint32_t Nav2Standby = 0x3120;
inline constexpr uint32_t RadioSwap = 0x3123;

// The simulator's autopilot.
inline constexpr uint32_t ApMaster = 0x07BC;
inline constexpr uint32_t ApWingLeveller = 0x07C0;
inline constexpr uint32_t ApNav1Hold = 0x07C4;
inline constexpr uint32_t ApHeadingHold = 0x07C8;
inline constexpr uint32_t ApHeading = 0x07CC;  // the default; Offsets.ini may name another
inline constexpr uint32_t ApHeadingBlockSize = 16;
inline constexpr uint32_t ApAltitudeHold = 0x07D0;
inline constexpr uint32_t ApAltitude = 0x07D4;
inline constexpr uint32_t ApAttitudeHold = 0x07D8;
inline constexpr uint32_t ApAirspeedHold = 0x07DC;
inline constexpr uint32_t ApAirspeed = 0x07E2;
inline constexpr uint32_t ApMachHold = 0x07E4;
inline constexpr uint32_t ApMach = 0x07E8;
inline constexpr uint32_t ApVerticalSpeedHold = 0x07EC;
inline constexpr uint32_t ApVerticalSpeed = 0x07F2;
inline constexpr uint32_t ApRpmHold = 0x07F4;
inline constexpr uint32_t ApRpmSet = 0x07F8;  // written by the server
inline constexpr uint32_t ApRpm = 0x07FA;     // read by the X-Plane data set
inline constexpr uint32_t ApGlideslopeHold = 0x07FC;
inline constexpr uint32_t ApLocalizerHold = 0x0800;
inline constexpr uint32_t ApBackCourseHold = 0x0804;
inline constexpr uint32_t ApYawDamper = 0x0808;
inline constexpr uint32_t ApToGa = 0x080C;
inline constexpr uint32_t ApAutothrottleArm = 0x0810;
inline constexpr uint32_t FlightDirector = 0x2EE0;
inline constexpr uint32_t FlightDirectorPitch = 0x2EE8;
inline constexpr uint32_t FlightDirectorBank = 0x2EF0;

// Engines: engine 1's block fields (EngineStride apart).
inline constexpr uint32_t EngineSelection = 0x0888;      // bit 0 engine 1 .. bit 3 engine 4
inline constexpr uint32_t EngineSelectionHigh = 0x0889;  // added to it by the FS data cycle
inline constexpr uint32_t EngineBlock = 0x088C;
inline constexpr uint32_t Throttle = 0x088C;
inline constexpr uint32_t PropellerLever = 0x088E;
inline constexpr uint32_t Mixture = 0x0890;
inline constexpr uint32_t Magnetos = 0x0892;
inline constexpr uint32_t Combustion = 0x0894;
inline constexpr uint32_t N2 = 0x0896;
inline constexpr uint32_t N1 = 0x0898;
inline constexpr uint32_t XPlaneEprWord = 0x08A0;
inline constexpr uint32_t EprWord = 0x08A8;
inline constexpr uint32_t CarbHeat = 0x08B2;
inline constexpr uint32_t OilTemperature = 0x08B8;
inline constexpr uint32_t OilPressure = 0x08BA;
inline constexpr uint32_t EgtWord = 0x08BE;
inline constexpr uint32_t ManifoldPressure = 0x08C0;
inline constexpr uint32_t OilQuantity = 0x08D0;
inline constexpr uint32_t Vibration = 0x08D4;
inline constexpr uint32_t HydraulicPressure = 0x08D8;
inline constexpr uint32_t HydraulicQuantity = 0x08DC;
inline constexpr uint32_t Cht = 0x08E8;
inline constexpr uint32_t IttWord = 0x08F0;
inline constexpr uint32_t TorqueWord = 0x08F4;
inline constexpr uint32_t FuelPressure = 0x08F8;
inline constexpr uint32_t Rotor = 0x0908;
inline constexpr uint32_t FuelFlow = 0x0918;
// Engine 1's turbine group (TurbineStride apart).
inline constexpr uint32_t TurbineN1 = 0x2000;
inline constexpr uint32_t TurbineN2 = 0x2008;
inline constexpr uint32_t CorrectedN1 = 0x2010;
inline constexpr uint32_t CorrectedN2 = 0x2018;
inline constexpr uint32_t TurbineFuelFlow = 0x2020;
inline constexpr uint32_t Torque = 0x2028;
inline constexpr uint32_t Epr = 0x2030;
inline constexpr uint32_t Itt = 0x2038;
inline constexpr uint32_t FuelFlowPph = 0x2060;
inline constexpr uint32_t PropellerRpm = 0x2408;    // TurbineStride apart as well
inline constexpr uint32_t EgtDouble = 0x3B70;       // EgtDoubleStride apart
inline constexpr uint32_t GeneratorVolts = 0x2880;  // GeneratorStride apart
inline constexpr uint32_t GeneratorAmps = 0x2888;
inline constexpr uint32_t EngineCount = 0x0AEC;

// Fuel and weights.
inline constexpr uint32_t FuelWeightPerGallon = 0x0AF4;
inline constexpr uint32_t TankSelector = 0x0AF8;
inline constexpr uint32_t FuelSystemWord = 0x0B00;
inline constexpr uint32_t CentreTankLevel = 0x0B74;  // the seven tanks' level and capacity pairs, 8 bytes apart
inline constexpr uint32_t CentreTankCapacity = 0x0B78;
inline constexpr uint32_t LeftMainLevel = 0x0B7C;
inline constexpr uint32_t LeftMainCapacity = 0x0B80;
inline constexpr uint32_t LeftAuxLevel = 0x0B84;
inline constexpr uint32_t LeftAuxCapacity = 0x0B88;
inline constexpr uint32_t LeftTipLevel = 0x0B8C;
inline constexpr uint32_t LeftTipCapacity = 0x0B90;
inline constexpr uint32_t RightMainLevel = 0x0B94;
inline constexpr uint32_t RightMainCapacity = 0x0B98;
inline constexpr uint32_t RightAuxLevel = 0x0B9C;
inline constexpr uint32_t RightAuxCapacity = 0x0BA0;
inline constexpr uint32_t RightTipLevel = 0x0BA4;
inline constexpr uint32_t RightTipCapacity = 0x0BA8;
inline constexpr uint32_t TankStride = 8;
inline constexpr uint32_t TankCount = 7;
inline constexpr uint32_t GrossWeight = 0x30C0;

// Controls, trims, flaps and gear.
inline constexpr uint32_t Elevator = 0x0BB2;
inline constexpr uint32_t Aileron = 0x0BB6;
inline constexpr uint32_t Rudder = 0x0BBA;
inline constexpr uint32_t ElevatorTrim = 0x0BC0;
inline constexpr uint32_t LeftBrake = 0x0BC4;
inline constexpr uint32_t RightBrake = 0x0BC6;
inline constexpr uint32_t ParkingBrake = 0x0BC8;
inline constexpr uint32_t ControlWord = 0x0BCA;
inline constexpr uint32_t SpoilerArm = 0x0BCC;
inline constexpr uint32_t Spoilers = 0x0BD0;
inline constexpr uint32_t FlapLever = 0x0BDC;
inline constexpr uint32_t FlapsLeft = 0x0BE0;
inline constexpr uint32_t FlapsRight = 0x0BE4;
inline constexpr uint32_t GearLever = 0x0BE8;
inline constexpr uint32_t NoseGear = 0x0BEC;
inline constexpr uint32_t RightGear = 0x0BF0;
inline constexpr uint32_t LeftGear = 0x0BF4;
inline constexpr uint32_t GyroDrift = 0x0C3E;
inline constexpr uint32_t AileronTrim = 0x2EB0;
inline constexpr uint32_t RudderTrim = 0x2EC0;
inline constexpr uint32_t FlapIncrement = 0x3BFA;
inline constexpr uint32_t Autobrake = 0x3BFB;
inline constexpr uint32_t Indicators = 0x3BD6;  // 18 indicator bytes, then two more below
inline constexpr uint32_t IndicatorCount = 18;
inline constexpr uint32_t Indicator19 = 0x0B71;
inline constexpr uint32_t Indicator20 = 0x32F8;

// Weather.
inline constexpr uint32_t EfisWords = 0x0E5A;  // eight 16-bit EFIS words, 0x0E5A..0x0E68
inline constexpr uint32_t EfisActive = 0x0E5A;
inline constexpr uint32_t EfisVorElevation = 0x0E5C;
inline constexpr uint32_t EfisDensity = 0x0E5E;
inline constexpr uint32_t EfisRange = 0x0E60;
inline constexpr uint32_t EfisMode = 0x0E62;
inline constexpr uint32_t EfisVorOrIls = 0x0E64;
inline constexpr uint32_t EfisNav1Or2 = 0x0E66;
inline constexpr uint32_t EfisDisplay = 0x0E68;
inline constexpr uint32_t OutsideAirTemperature = 0x0E8C;
inline constexpr uint32_t WindSpeed = 0x0E90;
inline constexpr uint32_t WindDirection = 0x0E92;
inline constexpr uint32_t SeaLevelPressure = 0x0EC6;
inline constexpr uint32_t WindTopAltitude = 0x0EEE;
inline constexpr uint32_t XPlaneSeaLevelPressure = 0x0F48;
inline constexpr uint32_t XPlaneWindTopAltitude = 0x0F70;
inline constexpr uint32_t TotalAirTemperature = 0x11D0;

// Switches and electrics.
inline constexpr uint32_t NavGpsSwitch = 0x132C;
inline constexpr uint32_t BatterySwitch = 0x281C;
inline constexpr uint32_t BatteryVoltage = 0x2824;
inline constexpr uint32_t TotalLoadAmps = 0x282C;
inline constexpr uint32_t BatteryLoad = 0x2834;
inline constexpr uint32_t MainBusVolts = 0x2840;
inline constexpr uint32_t MainBusAmps = 0x2848;
inline constexpr uint32_t AvionicsBusVolts = 0x2850;
inline constexpr uint32_t AvionicsBusAmps = 0x2858;
inline constexpr uint32_t HotBatteryBusVolts = 0x2860;
inline constexpr uint32_t HotBatteryBusAmps = 0x2868;
inline constexpr uint32_t BatteryBusVolts = 0x2870;
inline constexpr uint32_t BatteryBusAmps = 0x2878;
inline constexpr uint32_t ElectricalLast = 0x28B8;  // the last of the electrical doubles from MainBusVolts
// The electrical doubles the record's electrical values are read from, in
// the record's order.
inline constexpr uint32_t Electrical[] = {BatteryLoad,       BatteryVoltage,   TotalLoadAmps,   MainBusVolts,
                                          MainBusAmps,       AvionicsBusVolts, AvionicsBusAmps, HotBatteryBusVolts,
                                          HotBatteryBusAmps, BatteryBusVolts,  BatteryBusAmps};
inline constexpr uint32_t AvionicsSwitch = 0x2E80;
inline constexpr uint32_t Autofeather = 0x2E88;
inline constexpr uint32_t PropSync = 0x2EC8;
inline constexpr uint32_t Suction = 0x0B18;

}  // namespace SimOffset

namespace SimMemory {

// How a value is held in the simulator's memory (little-endian). Bytes: a
// block that one request reads whole, with named values inside it.
enum class Type : uint8_t { U8, S8, U16, S16, U32, S32, F64, Text, Bytes };

// Which end reads or writes a value (bits of Field::use).
enum Use : uint8_t {
    FsRead = 1,      // the FS family's data set reads it: a request of its own, or the general block,
                     // from which the data cycle takes it
    XPlaneRead = 2,  // the X-Plane data set reads it (a row of its own, or the tail it shares)
    Written = 4,     // the server writes it
    AtStart = 8,     // the server's start reads or writes it (versions, waiting for the simulator)
    Both = FsRead | XPlaneRead,
};

struct Field {
    uint32_t offset;  // of the first of `count`
    uint16_t size;    // bytes in the simulator's memory
    Type type;
    uint8_t use;
    const char* name;  // "%1" stands for the number 1..count (the engine's, for engine fields)
    uint8_t count = 1;
    int32_t step = 0;  // from one of `count` to the next
};

inline constexpr uint8_t kEngines = 4;  // engine fields: engines 1..4

// Every field of the simulator's memory that the server reads or writes, in
// offset order within each group.
inline constexpr Field kFields[] = {
    // Link and start.
    {SimOffset::InterfaceVersion, 4, Type::U32, AtStart, "interface version"},
    {SimOffset::SimulatorVersion, 4, Type::U32, AtStart, "simulator version"},
    {SimOffset::LibraryVersion, 2, Type::U16, AtStart | Written, "library version"},
    {SimOffset::ReadyToFly, 1, Type::U8, AtStart, "ready to fly"},
    {SimOffset::XPlaneInterface, 1, Type::U8, AtStart, "XPUIPC flag"},
    {SimOffset::StartFlag, 1, Type::U8, AtStart | Written, "start flag"},
    // Time.
    {SimOffset::LocalHour, 1, Type::U8, FsRead, "local hour"},
    {SimOffset::LocalMinute, 1, Type::U8, FsRead, "local minute"},
    {SimOffset::LocalSecond, 1, Type::U8, FsRead, "local second"},
    {SimOffset::GmtHour, 1, Type::U8, Both, "GMT hour"},
    {SimOffset::GmtMinute, 1, Type::U8, Both, "GMT minute"},
    {SimOffset::SimulatedSeconds, 8, Type::F64, FsRead, "simulated seconds"},
    {SimOffset::ClockText, 8, Type::Text, FsRead, "clock text"},
    // The general block.
    {SimOffset::GeneralBlock, SimOffset::GeneralBlockSize, Type::Bytes, FsRead, "general block"},
    // Flight state.
    {SimOffset::Pause, 2, Type::U16, Both | Written, "pause"},
    {SimOffset::FrameRate, 2, Type::U16, XPlaneRead, "frame rate"},
    {SimOffset::AutoRudder, 1, Type::U8, FsRead | Written, "auto-rudder"},
    {SimOffset::NavLights, 1, Type::U8, Both | Written, "navigation lights"},
    {SimOffset::Strobes, 1, Type::U8, Both | Written, "strobes"},
    {SimOffset::LandingLights, 1, Type::U8, Both | Written, "landing lights"},
    {SimOffset::PitotHeat, 1, Type::U8, Both | Written, "pitot heat"},
    {SimOffset::MagVariation, 2, Type::S16, Both, "magnetic variation"},
    {SimOffset::GroundSpeed, 4, Type::U32, Both, "ground speed"},
    {SimOffset::TrueAirspeed, 4, Type::U32, Both, "true airspeed"},
    {SimOffset::IndicatedAirspeed, 4, Type::U32, Both, "indicated airspeed"},
    {SimOffset::BarberPole, 4, Type::U32, Both, "barber pole"},
    {SimOffset::VerticalSpeed, 4, Type::S32, Both, "vertical speed"},
    {SimOffset::AltimeterSetting, 2, Type::U16, Both | Written, "altimeter setting"},
    {SimOffset::IndicatedAltitude, 4, Type::S32, Both, "altimeter reading, feet"},
    {SimOffset::OnGround, 2, Type::U16, Both, "on ground"},
    {SimOffset::Ball, 1, Type::S8, Both, "ball"},
    {SimOffset::TurnRate, 2, Type::S16, Both, "turn rate"},
    {SimOffset::LatitudeLow, 4, Type::U32, XPlaneRead, "latitude, low 32 bits"},
    {SimOffset::Latitude, 4, Type::S32, Both, "latitude"},
    {SimOffset::LongitudeLow, 4, Type::U32, XPlaneRead, "longitude, low 32 bits"},
    {SimOffset::Longitude, 4, Type::S32, Both, "longitude"},
    {SimOffset::AltitudeFraction, 4, Type::U32, Both, "altitude"},
    {SimOffset::Altitude, 4, Type::S32, Both, "altitude, whole metres"},
    {SimOffset::Pitch, 4, Type::S32, Both | Written, "pitch"},
    {SimOffset::Bank, 4, Type::S32, Both, "bank"},
    {SimOffset::TrueHeading, 4, Type::U32, Both, "true heading"},
    {SimOffset::Slew, 1, Type::U8, Written, "slew"},
    {SimOffset::EngineType, 1, Type::U8, Both, "engine type"},
    {SimOffset::GroundAltitude, 2, Type::S16, Both, "ground altitude"},
    {SimOffset::GForce, 2, Type::S16, XPlaneRead, "G force"},
    {SimOffset::AngleOfAttack, 2, Type::S16, XPlaneRead, "angle of attack"},
    {SimOffset::Mach, 2, Type::U16, Both, "Mach"},
    // Radios.
    {SimOffset::Adf2Frequency, 2, Type::U16, Both | Written, "ADF2 frequency"},
    {SimOffset::Adf2Extended, 2, Type::U16, Both | Written, "ADF2 extended digits"},
    {SimOffset::Adf2Bearing, 2, Type::U16, Both, "ADF2 bearing"},
    {SimOffset::Adf2Ident, 6, Type::Text, FsRead, "ADF2 ident"},
    {SimOffset::AdfFrequency, 2, Type::U16, Both | Written, "ADF frequency"},
    {SimOffset::Com1, 2, Type::U16, Both | Written, "COM1"},
    {SimOffset::Nav1, 2, Type::U16, Both | Written, "NAV1"},
    {SimOffset::Nav2, 2, Type::U16, Both | Written, "NAV2"},
    {SimOffset::Transponder, 2, Type::U16, Both | Written, "transponder"},
    {SimOffset::AdfExtended, 2, Type::U16, Both | Written, "ADF extended digits"},
    {SimOffset::DmeSelector, 2, Type::U16, Both | Written, "DME selector"},
    {SimOffset::Nav1Heading, 2, Type::U16, Both, "NAV1 heading"},
    {SimOffset::GlideslopeAngle, 2, Type::U16, Both, "glideslope angle"},
    {SimOffset::InnerMarker, 2, Type::U16, Both, "inner marker"},
    {SimOffset::MiddleMarker, 2, Type::U16, Both, "middle marker"},
    {SimOffset::OuterMarker, 2, Type::U16, Both, "outer marker"},
    {SimOffset::Dme1Distance, 5, Type::Text, FsRead, "DME1 distance"},
    {SimOffset::Dme1Speed, 5, Type::Text, FsRead, "DME1 speed"},
    {SimOffset::Dme2Distance, 5, Type::Text, FsRead, "DME2 distance"},
    {SimOffset::Dme2Speed, 5, Type::Text, FsRead, "DME2 speed"},
    {SimOffset::Nav1Needle, 1, Type::S8, Both, "NAV1 needle"},
    {SimOffset::GlideslopeNeedle, 1, Type::S8, Both, "glideslope needle"},
    {SimOffset::Nav1BackCourseFlags, 1, Type::U8, Both, "NAV1 back-course flags"},
    {SimOffset::Nav1Signal, 1, Type::U8, Both, "NAV1 signal"},
    {SimOffset::GlideslopeActive, 1, Type::U8, Both, "glideslope active"},
    {SimOffset::Nav1Obs, 2, Type::U16, Both | Written, "NAV1 OBS"},
    {SimOffset::Nav1Radial, 2, Type::U16, Both, "NAV1 radial"},
    {SimOffset::Nav2Needle, 1, Type::S8, Both, "NAV2 needle"},
    {SimOffset::Nav2BackCourseFlags, 1, Type::U8, Both, "NAV2 back-course flags"},
    {SimOffset::Nav2Signal, 1, Type::U8, Both, "NAV2 signal"},
    {SimOffset::Nav2Obs, 2, Type::U16, Both | Written, "NAV2 OBS"},
    {SimOffset::Nav2Radial, 2, Type::U16, Both, "NAV2 radial"},
    {SimOffset::AdfBearing, 2, Type::U16, Both, "ADF bearing"},
    {SimOffset::Nav1Ident, 31, Type::Text, Both, "NAV1 ident"},
    {SimOffset::Nav2Ident, 31, Type::Text, Both, "NAV2 ident"},
    {SimOffset::AdfIdent, 34, Type::Text, Both, "ADF ident"},
    {SimOffset::RadioBlock, SimOffset::RadioBlockSize, Type::Bytes, Both, "radio block"},
    {SimOffset::Com2, 2, Type::U16, Both | Written, "COM2"},
    {SimOffset::Com1Standby, 2, Type::U16, Both | Written, "COM1 standby"},
    {SimOffset::Com2Standby, 2, Type::U16, Both | Written, "COM2 standby"},
    {SimOffset::Nav1Standby, 2, Type::U16, Both | Written, "NAV1 standby"},
    {SimOffset::Nav2Standby, 2, Type::U16, Both | Written, "NAV2 standby"},
    {SimOffset::RadioSwap, 1, Type::U8, Written, "radio swap flags"},
    // The simulator's autopilot.
    {SimOffset::ApMaster, 4, Type::S32, Both | Written, "autopilot master"},
    {SimOffset::ApWingLeveller, 4, Type::S32, Both | Written, "wing leveller"},
    {SimOffset::ApNav1Hold, 4, Type::S32, Both | Written, "NAV1 hold"},
    {SimOffset::ApHeadingHold, 4, Type::S32, Both | Written, "heading hold"},
    {SimOffset::ApHeading, 2, Type::U16, Both | Written | AtStart, "autopilot heading"},
    {SimOffset::ApAltitudeHold, 4, Type::S32, Both | Written, "altitude hold"},
    {SimOffset::ApAltitude, 4, Type::S32, Both | Written, "autopilot altitude"},
    {SimOffset::ApAttitudeHold, 4, Type::S32, Both | Written, "attitude hold"},
    {SimOffset::ApAirspeedHold, 4, Type::S32, Both | Written, "airspeed hold"},
    {SimOffset::ApAirspeed, 2, Type::S16, Both | Written, "autopilot airspeed"},
    {SimOffset::ApMachHold, 4, Type::S32, Both | Written, "Mach hold"},
    {SimOffset::ApMach, 4, Type::S32, Both | Written, "autopilot Mach"},
    {SimOffset::ApVerticalSpeedHold, 4, Type::S32, XPlaneRead | Written, "vertical speed hold"},
    {SimOffset::ApVerticalSpeed, 2, Type::S16, Both | Written, "autopilot vertical speed"},
    {SimOffset::ApRpmHold, 4, Type::S32, XPlaneRead, "RPM hold"},
    {SimOffset::ApRpmSet, 4, Type::S32, Written, "autopilot RPM setting"},
    {SimOffset::ApRpm, 2, Type::S16, XPlaneRead, "autopilot RPM"},
    {SimOffset::ApGlideslopeHold, 4, Type::S32, Both | Written, "glideslope hold"},
    {SimOffset::ApLocalizerHold, 4, Type::S32, Both | Written, "localizer hold"},
    {SimOffset::ApBackCourseHold, 4, Type::S32, Both | Written, "back-course hold"},
    {SimOffset::ApYawDamper, 4, Type::S32, Both | Written, "yaw damper"},
    {SimOffset::ApToGa, 4, Type::S32, Both | Written, "TO/GA"},
    {SimOffset::ApAutothrottleArm, 4, Type::S32, Both | Written, "autothrottle arm"},
    {SimOffset::FlightDirector, 4, Type::S32, Both | Written, "flight director"},
    {SimOffset::FlightDirectorPitch, 8, Type::F64, Both, "flight director pitch"},
    {SimOffset::FlightDirectorBank, 8, Type::F64, Both, "flight director bank"},
    // Engines.
    {SimOffset::EngineSelection, 1, Type::U8, Both | Written, "engine selection"},
    {SimOffset::EngineSelectionHigh, 1, Type::U8, FsRead, "engine selection, second byte"},
    {SimOffset::Throttle, 2, Type::S16, Both | Written, "engine %1 throttle", kEngines, SimOffset::EngineStride},
    {SimOffset::PropellerLever, 2, Type::S16, Written, "engine %1 propeller lever", kEngines, SimOffset::EngineStride},
    {SimOffset::Mixture, 2, Type::U16, Both | Written, "engine %1 mixture", kEngines, SimOffset::EngineStride},
    {SimOffset::Magnetos, 2, Type::U16, Both | Written, "engine %1 magnetos", kEngines, SimOffset::EngineStride},
    {SimOffset::Combustion, 2, Type::U16, Both, "engine %1 combustion", kEngines, SimOffset::EngineStride},
    {SimOffset::N2, 2, Type::U16, Both, "engine %1 N2", kEngines, SimOffset::EngineStride},
    {SimOffset::N1, 2, Type::U16, Both, "engine %1 N1", kEngines, SimOffset::EngineStride},
    {SimOffset::XPlaneEprWord, 2, Type::S16, XPlaneRead, "engine %1 EPR word, X-Plane", kEngines,
     SimOffset::EngineStride},
    {SimOffset::EprWord, 2, Type::U16, FsRead, "engine %1 EPR word", kEngines, SimOffset::EngineStride},
    {SimOffset::CarbHeat, 2, Type::U16, Both | Written, "engine %1 carburettor heat", kEngines,
     SimOffset::EngineStride},
    {SimOffset::OilTemperature, 2, Type::U16, Both, "engine %1 oil temperature", kEngines, SimOffset::EngineStride},
    {SimOffset::OilPressure, 2, Type::U16, Both, "engine %1 oil pressure", kEngines, SimOffset::EngineStride},
    {SimOffset::EgtWord, 2, Type::U16, Both, "engine %1 EGT (old)", kEngines, SimOffset::EngineStride},
    {SimOffset::ManifoldPressure, 2, Type::U16, Both, "engine %1 manifold pressure", kEngines, SimOffset::EngineStride},
    {SimOffset::OilQuantity, 4, Type::S32, Both, "engine %1 oil quantity", kEngines, SimOffset::EngineStride},
    {SimOffset::Vibration, 4, Type::S32, FsRead, "engine %1 vibration", kEngines, SimOffset::EngineStride},
    {SimOffset::HydraulicPressure, 4, Type::S32, Both, "engine %1 hydraulic pressure", kEngines,
     SimOffset::EngineStride},
    {SimOffset::HydraulicQuantity, 4, Type::S32, Both, "engine %1 hydraulic quantity", kEngines,
     SimOffset::EngineStride},
    {SimOffset::Cht, 8, Type::F64, Both, "engine %1 CHT", kEngines, SimOffset::EngineStride},
    {SimOffset::IttWord, 4, Type::S32, Both, "engine %1 ITT word", kEngines, SimOffset::EngineStride},
    {SimOffset::TorqueWord, 4, Type::S32, Both, "engine %1 torque word", kEngines, SimOffset::EngineStride},
    {SimOffset::FuelPressure, 4, Type::S32, Both, "engine %1 fuel pressure", kEngines, SimOffset::EngineStride},
    {SimOffset::Rotor, 4, Type::S32, Both, "engine %1 rotor", kEngines, SimOffset::EngineStride},
    {SimOffset::FuelFlow, 8, Type::F64, Both, "engine %1 fuel flow", kEngines, SimOffset::EngineStride},
    {SimOffset::TurbineN1, 8, Type::F64, Both, "engine %1 turbine N1", kEngines, SimOffset::TurbineStride},
    {SimOffset::TurbineN2, 8, Type::F64, Both, "engine %1 turbine N2", kEngines, SimOffset::TurbineStride},
    {SimOffset::CorrectedN1, 8, Type::F64, Both, "engine %1 corrected N1", kEngines, SimOffset::TurbineStride},
    {SimOffset::CorrectedN2, 8, Type::F64, Both, "engine %1 corrected N2", kEngines, SimOffset::TurbineStride},
    {SimOffset::TurbineFuelFlow, 8, Type::F64, Both, "engine %1 turbine fuel flow", kEngines, SimOffset::TurbineStride},
    {SimOffset::Torque, 8, Type::F64, Both, "engine %1 torque", kEngines, SimOffset::TurbineStride},
    {SimOffset::Epr, 8, Type::F64, Both, "engine %1 EPR", kEngines, SimOffset::TurbineStride},
    {SimOffset::Itt, 8, Type::F64, Both, "engine %1 ITT", kEngines, SimOffset::TurbineStride},
    {SimOffset::FuelFlowPph, 8, Type::F64, Both, "engine %1 fuel flow (pounds per hour)", kEngines,
     SimOffset::TurbineStride},
    {SimOffset::PropellerRpm, 8, Type::F64, Both, "engine %1 propeller RPM", kEngines, SimOffset::TurbineStride},
    {SimOffset::EgtDouble, 8, Type::F64, Both, "engine %1 EGT", kEngines, SimOffset::EgtDoubleStride},
    {SimOffset::GeneratorVolts, 8, Type::F64, Both, "engine %1 generator volts", kEngines, SimOffset::GeneratorStride},
    {SimOffset::GeneratorAmps, 8, Type::F64, Both, "engine %1 generator amps", kEngines, SimOffset::GeneratorStride},
    {SimOffset::EngineCount, 2, Type::U16, Both | AtStart, "engine count"},
    // Fuel and weights.
    {SimOffset::FuelWeightPerGallon, 2, Type::U16, Both, "fuel weight per gallon"},
    {SimOffset::TankSelector, 2, Type::U16, Both | Written, "tank selector"},
    {SimOffset::FuelSystemWord, 2, Type::S16, XPlaneRead, "fuel-system word"},
    {SimOffset::CentreTankLevel, 4, Type::U32, Both | Written, "centre tank level"},
    {SimOffset::CentreTankCapacity, 4, Type::U32, Both, "centre tank capacity"},
    {SimOffset::LeftMainLevel, 4, Type::U32, Both | Written, "left main level"},
    {SimOffset::LeftMainCapacity, 4, Type::U32, Both, "left main capacity"},
    {SimOffset::LeftAuxLevel, 4, Type::U32, Both | Written, "left aux level"},
    {SimOffset::LeftAuxCapacity, 4, Type::U32, Both, "left aux capacity"},
    {SimOffset::LeftTipLevel, 4, Type::U32, Both | Written, "left tip level"},
    {SimOffset::LeftTipCapacity, 4, Type::U32, Both, "left tip capacity"},
    {SimOffset::RightMainLevel, 4, Type::U32, Both | Written, "right main level"},
    {SimOffset::RightMainCapacity, 4, Type::U32, Both, "right main capacity"},
    {SimOffset::RightAuxLevel, 4, Type::U32, Both | Written, "right aux level"},
    {SimOffset::RightAuxCapacity, 4, Type::U32, Both, "right aux capacity"},
    {SimOffset::RightTipLevel, 4, Type::U32, Both | Written, "right tip level"},
    {SimOffset::RightTipCapacity, 4, Type::U32, Both, "right tip capacity"},
    {SimOffset::GrossWeight, 8, Type::F64, Both, "gross weight"},
    {SimOffset::Suction, 8, Type::F64, Both, "suction"},
    // Controls, trims, flaps and gear.
    {SimOffset::Elevator, 2, Type::S16, Both | Written, "elevator"},
    {SimOffset::Aileron, 2, Type::S16, Both | Written, "aileron"},
    {SimOffset::Rudder, 2, Type::S16, Both | Written, "rudder"},
    {SimOffset::ElevatorTrim, 2, Type::S16, Both | Written, "elevator trim"},
    {SimOffset::LeftBrake, 2, Type::S16, Both | Written, "left brake"},
    {SimOffset::RightBrake, 2, Type::S16, Both | Written, "right brake"},
    {SimOffset::ParkingBrake, 2, Type::S16, Both | Written, "parking brake"},
    {SimOffset::ControlWord, 2, Type::S16, XPlaneRead, "control word after the parking brake"},
    {SimOffset::SpoilerArm, 4, Type::S32, Both | Written, "spoiler arm"},
    {SimOffset::Spoilers, 4, Type::S32, Both | Written, "spoilers"},
    {SimOffset::FlapLever, 4, Type::S32, Both | Written, "flap lever"},
    {SimOffset::FlapsLeft, 4, Type::S32, Both, "flaps left"},
    {SimOffset::FlapsRight, 4, Type::S32, XPlaneRead, "flaps right"},
    {SimOffset::GearLever, 4, Type::S32, Both | Written, "gear lever"},
    {SimOffset::NoseGear, 4, Type::S32, Both, "nose gear"},
    {SimOffset::RightGear, 4, Type::S32, Both, "right gear"},
    {SimOffset::LeftGear, 4, Type::S32, Both, "left gear"},
    {SimOffset::GyroDrift, 2, Type::U16, Both, "gyro drift"},
    {SimOffset::AileronTrim, 8, Type::F64, Both | Written, "aileron trim"},
    {SimOffset::RudderTrim, 8, Type::F64, Both | Written, "rudder trim"},
    // The flap increment is read as a 16-bit field whose high byte is the autobrake.
    {SimOffset::FlapIncrement, 2, Type::U16, Both | AtStart, "flap increment"},
    {SimOffset::Autobrake, 1, Type::U8, Both, "autobrake"},
    {SimOffset::Indicators, 1, Type::U8, Both, "indicator %1", SimOffset::IndicatorCount, 1},
    {SimOffset::Indicator19, 1, Type::U8, Both, "indicator 19"},
    {SimOffset::Indicator20, 1, Type::U8, Both, "indicator 20"},
    // Weather and the EFIS words.
    {SimOffset::EfisActive, 2, Type::S16, XPlaneRead | Written, "EFIS active"},
    {SimOffset::EfisVorElevation, 2, Type::S16, XPlaneRead | Written, "EFIS VOR elevation"},
    {SimOffset::EfisDensity, 2, Type::S16, XPlaneRead | Written, "EFIS density"},
    {SimOffset::EfisRange, 2, Type::S16, XPlaneRead | Written, "EFIS range"},
    {SimOffset::EfisMode, 2, Type::S16, XPlaneRead | Written, "EFIS mode"},
    {SimOffset::EfisVorOrIls, 2, Type::S16, XPlaneRead | Written, "EFIS VOR or ILS"},
    {SimOffset::EfisNav1Or2, 2, Type::S16, XPlaneRead | Written, "EFIS NAV1 or NAV2"},
    {SimOffset::EfisDisplay, 2, Type::S16, XPlaneRead | Written, "EFIS display"},
    {SimOffset::OutsideAirTemperature, 2, Type::S16, Both, "outside air temperature"},
    {SimOffset::WindSpeed, 2, Type::U16, Both, "wind speed"},
    {SimOffset::WindDirection, 2, Type::U16, Both, "wind direction"},
    {SimOffset::SeaLevelPressure, 2, Type::U16, FsRead, "sea-level pressure"},
    {SimOffset::WindTopAltitude, 2, Type::U16, FsRead, "wind top altitude"},
    {SimOffset::XPlaneSeaLevelPressure, 2, Type::S16, XPlaneRead, "sea-level pressure, X-Plane"},
    {SimOffset::XPlaneWindTopAltitude, 2, Type::S16, XPlaneRead, "wind top altitude, X-Plane"},
    {SimOffset::TotalAirTemperature, 2, Type::S16, Both, "total air temperature"},
    // Switches and electrics.
    {SimOffset::NavGpsSwitch, 1, Type::U8, FsRead | Written, "NAV/GPS switch"},
    {SimOffset::BatterySwitch, 4, Type::S32, Both | Written, "battery switch"},
    {SimOffset::BatteryVoltage, 8, Type::F64, Both, "battery voltage"},
    {SimOffset::TotalLoadAmps, 8, Type::F64, Both, "total load amps"},
    {SimOffset::BatteryLoad, 8, Type::F64, Both, "battery load"},
    {SimOffset::MainBusVolts, 8, Type::F64, Both, "main bus volts"},
    {SimOffset::MainBusAmps, 8, Type::F64, Both, "main bus amps"},
    {SimOffset::AvionicsBusVolts, 8, Type::F64, Both, "avionics bus volts"},
    {SimOffset::AvionicsBusAmps, 8, Type::F64, Both, "avionics bus amps"},
    {SimOffset::HotBatteryBusVolts, 8, Type::F64, Both, "hot battery bus volts"},
    {SimOffset::HotBatteryBusAmps, 8, Type::F64, Both, "hot battery bus amps"},
    {SimOffset::BatteryBusVolts, 8, Type::F64, Both, "battery bus volts"},
    {SimOffset::BatteryBusAmps, 8, Type::F64, Both, "battery bus amps"},
    {SimOffset::AvionicsSwitch, 4, Type::S32, Both | Written, "avionics switch"},
    {SimOffset::Autofeather, 4, Type::S32, Both | Written, "autofeather"},
    {SimOffset::PropSync, 4, Type::S32, Both | Written, "propeller synchronisation"},
};

// One value of the map: a field, or one of a field's `count` (engine e's).
struct Value {
    uint32_t offset;
    uint16_t size;
    Type type;
    uint8_t use;
    std::string name;  // "engine 2 throttle"
};

// The map's values, every one of a field's `count` on its own, that have any
// of the `use` bits; engine fields for engines 1..`engines` (1..4).
std::vector<Value> Values(uint8_t use, int engines = 4);

// The field whose first value is at `offset`, nullptr if none.
const Field* Find(uint32_t offset);

}  // namespace SimMemory
