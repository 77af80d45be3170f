#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The newest record split into its words: index 0 "0", index 1 "Data", then
// the fields by position. Positions from 79 on lie 34 further per engine
// beyond the first. After a tick index 6 holds the corrected altitude, each
// engine's EPR target position the client's target and positions 245 to 270
// (same shift) the autopilot flags as "0" or "1". Words beyond a record's
// "end" keep what earlier records left there.
using RecordFieldArray = std::vector<QString>;
inline constexpr int kRecordFieldCount = 513;

// One navigation receiver as the record gives it; receiver 2 has no heading,
// glideslope or markers.
struct NavReceiver {
    float Heading = 0;
    float DmeDistance = 0;
    int16_t Needle = 0;
    int16_t GsNeedle = 0;
    int16_t OuterMarker = 0, MiddleMarker = 0, InnerMarker = 0;
    int16_t BcFlags = 0;
    int16_t ToFrom = 0;
    int16_t GsActive = 0;
    int16_t Obs = 0;
    int16_t Radial = 0;
};

// The 26 autopilot flags in record order (positions 245 to 270).
struct AutopilotFlags {
    int16_t ApHoldIasByPitch = 0, ApHoldAlt = 0, ApHoldGlideslope = 0, ApHoldAttitude = 0, ApHoldBackcourse = 0,
            ApHoldHeading = 0, ApHoldLocalizer = 0, ApHoldIas = 0;
    int16_t ApMaster = 0, ApCmdLeft = 0, ApCwsLeft = 0, ApCmdRight = 0, ApHoldNav1 = 0, ApHoldVs = 0, ApHoldN1 = 0,
            ApCwsRight = 0;
    int16_t ApAutoThrottle = 0, ApToga = 0, ApYawDamper = 0, ApHoldMach = 0, ApChangeover = 0, ApLnav = 0, ApVnav = 0,
            ApLevelChange = 0, ApApproach = 0, ApWingLeveler = 0;
    // Nothing sets it; the main window's "ApCnt" box shows it.
    int16_t ApCmdCenter = 0;

    // Flag k (0 .. 25) in position order.
    int16_t At(int k) const;
};

// What the FMS takes from each record; the tick hands it to the FMS. A
// message id that repeats or is "0" leaves MessageId as it was.
struct FmsRecordValues {
    int16_t LnavCriteria = 0;
    float CrossingLat = 0, CrossingLon = 0;
    QString MessageId;
    int16_t PhaseOfFlightEnum = 0;
    float DxToActiveWaypoint = 0, CrsToActiveWaypoint = 0;
};

// The decoded panel state: every value the instruments read, by the names
// the record's fields give them. Per-engine arrays run 1 .. 4 (0 unused).
struct PanelState {
    int16_t LiveEngineCount = 0;
    int16_t EngineType = 0;
    double MapLat = 0, MapLon = 0;
    float BaroAltitude = 0, CurrentAlt = 0;
    int32_t CurrentGAlt = 0;
    float MagVariation = 0;
    int16_t OnGround = 0;
    float Pitch = 0, Bank = 0, Heading = 0, Ball = 0;
    int16_t CurrentGS = 0, CurrentTAS = 0;
    float CurrentIAS = 0, BarberPole = 0, CurrentVS = 0, TurnRate = 0;
    std::array<NavReceiver, 3> NavReceivers{};
    float Dme1Speed = 0, Dme2Speed = 0;
    float AdfBearing = 0;
    float FuelAuxLeftPct = 0, FuelAuxRightPct = 0, FuelMainLeftPct = 0, FuelMainRightPct = 0, FuelCenterPct = 0;
    float FuelOnBoard = 0;
    float FuelWeight = 0;

    std::array<float, 5> EngEpr{}, EngN1{}, EngN2{}, EngManifoldPressure{}, EngOilPressure{}, EngOilTemperature{},
        EngEgt{}, EngFuelFlow{}, EngCht{}, EngItt{}, EngPropRpm{}, EngTorque{}, EngOilQuantity{}, EngVibration{},
        EngHydraulicPressure{}, EngHydraulicQuantity{}, EngFuelPressure{}, EngFuelUsed{}, EngRotor{},
        EngGeneratorVolts{}, EngGeneratorAmps{};
    std::array<int16_t, 5> EngCarbHeat{}, EngMagneto{}, EngThrottle{}, EngMixture{};

    // Radio values as last shown.
    float Com1Freq = 0, Nav1Freq = 0, Nav2Freq = 0, AdfFreq = 0, AdfFreqShown = 0, TransponderCode = 0, Com2Freq = 0,
          Com1StandbyFreq = 0, Com2StandbyFreq = 0, Nav1StandbyFreq = 0, Nav2StandbyFreq = 0, AdfStandbyFreq = 0;
    int16_t DmeStatus = 0, HsiVor = 0;
    float AdfCard = 0;
    QString Nav1Ident, Nav2Ident, AdfIdent;

    int32_t Elevator = 0, Aileron = 0, AileronTrim = 0, Rudder = 0, RudderTrim = 0;
    // The flap lever position the panel keeps (the master's FlapIndex).
    int16_t FlapIndex = 0;
    int16_t FlapHandle = 0, Spoilers = 0, Magnetos = 0, MagnetosShown = 0, MagnetoId = 0;
    int16_t Lights = 0, Strobes = 0, Gear = 0, TankSelector = 0, ParkingBrake = 0, Pitot = 0, CarbHeatSwitch = 0;
    float CurrentTAT = 0, Trim = 0, AltitudeSet = 0, AltitudeSetInHg = 0, BaroSetting = 0;
    int16_t PanelLights = 0, PanelLightsShown = 0, NavLights = 0;
    float CurrentOAT = 0, FuelTemperature = 0;
    std::array<int16_t, 3> FuelSelectors{};
    float WindDirection = 0, WindSpeed = 0;
    int32_t WindTopAltitude = 0;
    int16_t ApFlags1 = 0, ApFlags2 = 0, ApFlags3 = 0;
    AutopilotFlags Ap;
    float ApAltitude = 0, ApHeading = 0, ApCourse = 0, ApMach = 0, ApAirspeed = 0, ApVerticalSpeed = 0, ApRpm = 0;
    float Mach = 0;
    int16_t FlapsLeft = 0, FlapsRight = 0, GearNose = 0, GearLeft = 0, GearRight = 0;
    int16_t PanelSwap = 0;
    float LocalTimeHours = 0;
    int16_t LocalTimeMinutes = 0, LocalTimeSeconds = 0;
    float GMT = 0;
    float FdPitch = 0, FdBank = 0;
    int16_t FdActiveLast = 0;
    float GrossWeight = 0, GyroChart = 0, Suction = 0, ControlValue21Rad = 0;
    FmsRecordValues Fms;
    QString AtEngagedMode, RollEngagedMode, PitchEngagedMode, RollArmedMode, PitchArmedMode;
    QString CwsRollEngagedMode, CwsPitchEngagedMode, AutopilotMode;
    float Minimums = 0;

    // EFIS switch states the server echoes.
    int16_t VorAdfSelector1 = 0, VorAdfSelector2 = 0, NdRange = 40, SwitchState4 = 0, NdMode = 1, SwitchState6 = 0,
            SwitchState7 = 0;
    bool ShowAirports = false, SwitchState9 = false, SwitchState10 = false, SwitchState11 = false, ShowStations = false,
         ShowWaypoints = false, SwitchState14 = false;

    float Value203 = 0, Value204 = 0;
    QString Code205;
    int16_t GpsSwitch = 0, Autobrake = 0, BatterySwitch = 1, AvionicsSwitch = 0, Autofeather = 0, PropSync = 0;
    float AsiPressure = 0;
    float BatteryVoltage = 0, TotalLoadAmps = 0, BatteryLoad = 0, MainBusVoltage = 0, MainBusAmps = 0,
          AvionicsBusVoltage = 0, AvionicsBusAmps = 0, HotBatteryBusVoltage = 0, HotBatteryBusAmps = 0,
          BatteryBusVoltage = 0, BatteryBusAmps = 0;
    // Indicator1 .. Indicator20 at 1 .. 20 (0 unused); the four the record
    // does not send stay "0".
    std::array<QString, 21> Indicators = MakeIndicators();

    // Smoothed and derived values.
    float BallDeflection = 0, AltSmooth = 0, IasSmooth = 0, FdPitchSmooth = 0, FdBankSmooth = 0, HeadingSmooth = 0,
          HeadingSmoothTrue = 0, PitchSmooth = 0, BankSmooth = 0;
    float SmoothSlow = 0, SmoothFast = 0;
    // Set by the panel's first record, whose values the smoothed ones take.
    bool SmoothingStarted = false;

    // True while indicator text n (1 .. 20) reads as a number other than 0:
    // the instrument tied to it is frozen.
    bool Frozen(int n) const;

    static std::array<QString, 21> MakeIndicators();
};

// The flight phases of the server's guidance as the data record gives them.
namespace FlightPhaseCode {
enum : int {
    Init = 0,
    Preflight = 1,
    Takeoff = 2,
    Climb = 3,
    Cruise = 4,
    Predescent = 5,
    Descent = 6,
    Approach = 7,
    Complete = 8,
};
}  // namespace FlightPhaseCode

// The name of a flight phase by its number (0 "INIT" .. 8 "COMPLETE"); empty
// for any other number.
QString FlightPhaseName(int phase);
