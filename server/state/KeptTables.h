#pragma once
#include <QByteArray>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The server's kept state of the data cycle: what the last cycle read, what
// the command dispatch changes in between, and what every data record sends.
// Element and entry numbers are those the record and the dispatch use.
//
// Every value lives for the whole run and changes only when its decode
// succeeds: a decode that fails leaves the value of the last cycle that
// decoded it (zero or empty before the first).

struct EngineState {
    int16_t MagnetoSwitch = 0;  // the record's Magneto: 0 off, 1 right, 2 left, 3 both, 4 start
    int16_t CarbHeat = 0;
    int16_t Combustion = 0;  // 1 = running
    double FuelFlow = 0;     // pounds per hour
    float N1Target = 0;      // set by the guidance and the dispatch, only sent by the cycle

    float Throttle = 0;  // percent; negative is reverse
    float PropRpm = 0;
    int16_t Mixture = 0;   // percent
    float N1Rpm = 0;       // percent
    float N1Previous = 0;  // the guidance's own
    float N2Rpm = 0;
    float Epr = 0;
    float OilTemperature = 0;
    float OilPressure = 0;
    float Egt = 0;  // degrees Celsius, whole degrees
    float ManifoldPressure = 0;
    int16_t OilQuantity = 0;
    float Vibration = 0;
    float HydraulicPressure = 0;
    int16_t HydraulicQuantity = 0;
    double Cht = 0;
    int16_t Itt = 0;  // degrees Celsius
    float Torque = 0;
    float Rotor = 0;
    float FuelPressure = 0;
    float EprTarget = 0;  // nothing sets it
    float GeneratorVolts = 0;
    float GeneratorAmps = 0;
};

// One navigation receiver (entry 1 NAV1, entry 2 NAV2). The fields a
// receiver does not have stay 0.
struct NavReceiver {
    int16_t SignalFlag = 0;     // the TO/FROM byte
    float GlideslopeValue = 0;  // glideslope angle, degrees (NAV1)
    int16_t Course = 0;         // the selected course (OBS), degrees

    float Heading = 0;  // NAV1: localiser heading, 0..360, not wrapped
    float DmeDistance = 0;
    float DmeSpeed = 0;
    int16_t Needle = 0;       // -128..127
    int16_t GsNeedle = 0;     // NAV1
    int16_t OuterMarker = 0;  // NAV1 entry: the one marker receiver
    int16_t MiddleMarker = 0;
    int16_t InnerMarker = 0;
    int16_t BackCourseFlags = 0;
    int16_t GsActive = 0;  // NAV1
    int16_t Radial = 0;    // whole degrees 0..360
};

// The fuel values the cycle decodes; levels in percent, capacities in US gallons.
struct TankReadings {
    double PoundsPerGallon = 0;  // held to single precision
    float LeftMainLevel = 0;
    float LeftMainCapacity = 0;
    float LeftAuxLevel = 0;
    float LeftAuxCapacity = 0;
    float RightMainLevel = 0;
    float RightMainCapacity = 0;
    float RightAuxLevel = 0;
    float RightAuxCapacity = 0;

    float CentreLevel = 0;
    float CentreCapacity = 0;
    float LeftTipLevel = 0;
    float LeftTipCapacity = 0;
    float RightTipLevel = 0;
    float RightTipCapacity = 0;
};

// The record's groups of words as the last cycle built them. A group is
// replaced only by a complete new text of its own, so the record always
// carries every position. Each text ends with the blank after its last word.
struct RecordPieces {
    std::string First;                        // EngineCount..EngineType
    std::string Position;                     // Latitude..OnGround
    std::string Attitude;                     // Pitch..Ball
    std::string Speeds;                       // GroundSpeed..TurnRate
    std::string Navigation;                   // Nav1GsActive..AdfBearing
    std::string Fuel;                         // FuelAuxLeftPct..FuelWeightPerGallon
    std::array<std::string, 5> EngineBlocks;  // blocks 1..4, Epr..EprTarget each
    std::string Radio;                        // Com1..AdfIdent
    std::string Controls;                     // Elevator..FuelTemperature
    std::string FuelSelectors;                // FuelSelector1..FuelSelector2
    std::string Wind;                         // WindDirection..WindTopAltitude
    std::string Autopilot;                    // ApFlags1..Mach
    std::string Flaps;                        // FlapsLeft..FlapsRight
    std::string Gear;                         // GearNose..GearRight
    std::string PanelSwap;                    // PanelSwap
    std::string TimeGroup;                    // TimeHours..Reserved171
    std::string Guidance;                     // LnavCriteria..ActiveWaypoint
    std::string Switches;                     // SwitchState1..SwitchState14
    std::string Singles;                      // Adf2Frequency..AsiPressure
    std::string Electrical;                   // BatteryVoltage..BatteryBusAmps
    std::string Indicators;                   // Indicator1..Indicator20
    std::string FlapIncrement;                // FlapDetentIncrement
};

// The elements of the kept tables by what they hold. Unscoped inside a
// namespace, so a slot indexes its table as it stands: RadioValues[RadioSlot::Com1].
namespace RadioSlot {
enum : size_t {
    Adf2 = 0,  // kHz
    Com1 = 1,  // MHz
    Nav1 = 2,
    Nav2 = 3,
    Adf1 = 4,         // kHz
    Transponder = 5,  // the code as a number: 1200 for squawk 1200
    Nav1Obs = 6,
    Nav2Obs = 7,
    Com2 = 8,
    DmeSelector = 9,         // the word at 0x0378 as read
    SecondDmeSelector = 10,  // kept by the server
    Reserved = 11,
    AdfCard = 12,  // degrees; only commands change it
    Com1Standby = 13,
    Com2Standby = 14,
    Nav1Standby = 15,
    Nav2Standby = 16,
    Count = 17
};
}  // namespace RadioSlot

// What the server keeps itself for the simulators without standby frequencies.
namespace StandbySlot {
enum : size_t { Com1 = 1, Com2 = 2, Nav1 = 3, Nav2 = 4, Adf = 5, Count = 9 };
}  // namespace StandbySlot

// Elements 1 to 19 are record fields 104 to 122.
namespace ControlSlot {
enum : size_t {
    FlapLever = 1,
    Spoilers = 2,
    Magneto = 3,         // the selected engine's switch
    SelectedEngine = 4,  // the highest engine whose bit is set at 0x0888
    LandingLights = 5,
    Strobes = 6,
    GearLever = 7,  // 0 or 16383
    TankSelector = 8,
    ParkingBrake = 9,
    PitotHeat = 10,
    CarbHeat = 11,  // the selected engine's carburettor heat or anti-ice
    TotalAirTemp = 12,
    Trim = 13,
    AltimeterSetting = 14,  // hectopascals
    BarometricSetting = 15,
    PanelLights = 16,  // the one the cycle does not refresh
    NavLights = 17,
    OutsideAirTemp = 18,
    FuelTemperature = 19,
    PanelSwap = 20,       // record field 144
    ControlValue21 = 21,  // record field 155
    Count = 23
};
}  // namespace ControlSlot

// The simulator autopilot block as last read.
namespace SimApSlot {
enum : size_t {
    AirspeedHold = 1,
    AltitudeHold = 2,
    GlideslopeHold = 3,
    AttitudeHold = 4,
    BackCourseHold = 5,
    HeadingHold = 6,
    LocalizerHold = 7,
    MachHold = 8,
    Master = 9,
    Nav1Hold = 10,
    WingLeveller = 11,
    AutoThrottle = 12,
    ToGa = 13,
    Altitude = 14,   // target, feet
    Heading = 15,    // target, degrees
    Mach = 16,       // target
    Airspeed = 17,   // target, knots
    VertSpeed = 18,  // target, feet per minute
    YawDamper = 19,
    Count = 21
};
}  // namespace SimApSlot

struct CycleState {
    std::array<float, RadioSlot::Count> RadioValues{};
    std::array<float, StandbySlot::Count> StandbyValues{};
    std::array<float, ControlSlot::Count> ControlValues{};
    std::array<float, SimApSlot::Count> SimApValues{};
    std::vector<EngineState> EngineStateTable = std::vector<EngineState>(5);  // engines 1..4
    std::vector<NavReceiver> NavReceiverTable = std::vector<NavReceiver>(3);  // NAV1, NAV2
    std::array<float, 5> FuelUsed{};                                          // US gallons, engines 1..4
    std::array<int16_t, 5> SavedMagnetoPositions{};                           // engines 1..4

    float CurrentIndicatedAirspeed = 0;  // knots; 0 while paused
    float CurrentMach = 0;
    double CurrentAltitude = 0;      // feet above mean sea level
    int32_t AltimeterReading = 0;    // feet, what the altimeter shows; 0 where not given
    float CurrentVerticalSpeed = 0;  // feet per minute
    double AileronTrimDegrees = 0;
    double RudderTrimDegrees = 0;

    int16_t PauseState = 0;  // non-zero while the simulator is paused
    // The simulator's own seconds of flight, which a busy simulator counts
    // slower than the wall clock; 0 when it gives none.
    double SimSeconds = 0;
    int16_t SpoilerArmState = 0;
    std::array<int16_t, 2> BrakeValues{};  // left, right
    int16_t TankSelectorState = 0;
    int16_t GpsSwitch = 0;
    int16_t AvionicsSwitch = 0;
    int16_t BatterySwitch = 0;
    int16_t Autofeather = 0;
    std::array<int16_t, 15> SwitchState{};  // SwitchState1..SwitchState14
    float AsiPressureValue = 0;

    float OutsideAirTemp = 0;
    float FuelTemperature = 0;
    TankReadings Tanks;

    // ---- Flight state --------------------------------------------------
    int16_t EngineType = 0;  // the simulator's code; 5 turboprop
    float GmtTime = 0;       // zulu hour + minute / 100
    int16_t AutoCoordination = 0;
    float MagVariation = 0;    // degrees, east positive
    int16_t GroundSpeed = 0;   // knots
    int16_t TrueAirspeed = 0;  // knots
    float BarberPole = 0;      // knots
    int16_t OnGround = 0;
    float Ball = 0;  // -127..127
    float TurnRate = 0;
    float Latitude = 0;
    float Longitude = 0;
    float Pitch = 0;  // nose up positive
    float Bank = 0;   // 0..360
    float TrueHeading = 0;
    float Heading = 0;  // magnetic, 0..360
    float Suction = 0;

    // ---- The simulator's own autopilot, as read back ---------------------
    int16_t SimApNav1Hold = 0;
    int16_t SimApHeadingHold = 0;
    float SimApHeading = 0;  // degrees
    int16_t SimApMaster = 0;
    int16_t SimApWingLeveller = 0;
    int16_t SimApAltitudeHold = 0;
    int32_t SimApAltitude = 0;  // feet
    int16_t SimApAttitudeHold = 0;
    int16_t SimApAirspeedHold = 0;
    int16_t SimApAirspeed = 0;  // knots
    int16_t SimApMachHold = 0;
    float SimApMach = 0;
    int32_t SimApVertSpeed = 0;  // feet per minute
    int16_t SimApGlideslopeHold = 0;
    int16_t SimApLocalizerHold = 0;
    int16_t SimApBackCourseHold = 0;
    int16_t SimApYawDamper = 0;
    int16_t SimApToGa = 0;
    int16_t SimApAutoThrottle = 0;
    // Read only on an X-Plane link.
    int16_t SimApVertSpeedHold = 0;
    int16_t SimApRpmHold = 0;
    int32_t SimApRpm = 0;

    // ---- Engines -----------------------------------------------------------
    int16_t EngineSelection = 0;  // bit j: engine j + 1 selected

    // ---- Fuel ----------------------------------------------------------------
    int32_t GrossWeight = 0;  // pounds
    float FuelOnBoard = 0;    // pounds

    // ---- Controls, flaps, gear, indicators, time -----------------------------
    int32_t HeightAboveGround = 0;  // feet
    int32_t Elevator = 0;
    int32_t Aileron = 0;
    int32_t Rudder = 0;
    int32_t ElevatorTrim = 0;
    int32_t ParkingBrake = 0;
    int16_t Spoilers = 0;
    int16_t Flaps = 0;
    int16_t FlapsLeft = 0;
    int16_t FlapsRight = 0;
    int16_t Gear = 0;
    int16_t GearNose = 0;
    int16_t GearLeft = 0;
    int16_t GearRight = 0;
    QByteArray TimeText;  // "hh mm ss", the record's three time words
    float GyroChart = 0;
    std::array<uint8_t, 21> Indicators{};  // Indicator1..Indicator20

    // The light and pitot switch bytes and the altimeter setting, as the
    // control list takes them.
    int16_t NavLights = 0;
    int16_t Strobes = 0;
    int16_t LandingLights = 0;
    int16_t PitotHeat = 0;
    float AltitudeSet = 0;  // hectopascals

    // ---- Radios ----------------------------------------------------------------
    float Com1 = 0;  // MHz
    float Nav1 = 0;
    float Nav2 = 0;
    float Adf = 0;  // kHz
    float Transponder = 0;
    float Com2 = 0;
    float Com1Standby = 0;
    float Com2Standby = 0;
    float Nav1Standby = 0;
    float Nav2Standby = 0;
    int16_t DmeStatus = 0;
    float AdfBearing = 0;
    float Adf2Frequency = 0;  // kHz
    float Adf2Bearing = 0;
    QByteArray Adf2Ident;  // the station idents: no blanks, possibly empty
    QByteArray Nav1Ident;
    QByteArray Nav2Ident;
    QByteArray AdfIdent;

    // ---- Weather -----------------------------------------------------------------
    float TotalAirTemp = 0;
    float SeaLevelPressure = 0;  // hectopascals
    float WindSpeed = 0;         // knots
    float WindDirection = 0;
    int32_t WindTopAltitude = 0;  // feet

    // ---- Switches and electrical ---------------------------------------------------
    int16_t Autobrake = 0;
    int16_t PropSync = 0;
    // Battery voltage, total load, battery load, main bus volts and amps,
    // avionics bus, hot battery bus, battery bus (record fields 213..223).
    std::array<float, 11> Electrical{};

    // ---- The own flight director and guidance (written by the guidance) -------------
    // (The flight director switch is the dispatch's FlightDirectorFlag.)
    // The simulator's own flight director switch as last read, -1 before the
    // first read: the dispatch's switch follows it where it changes.
    int32_t SimFlightDirector = -1;
    float FdPitch = 0;
    float FdBank = 0;
    float CrossingLat = 0;
    float CrossingLon = 0;

    // ---- The record ------------------------------------------------------------------
    RecordPieces Pieces;
    // The newest SimDataRecord as it goes on the wire (Windows-1252 bytes);
    // "Xterm" after a stop until the next cycle.
    QByteArray SimDataRecord;
};

// The one kept state of the run.
CycleState& Cycle();
