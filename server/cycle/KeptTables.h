#pragma once
#include <array>
#include <cstdint>
#include <vector>

// The server's kept state of the data cycle: what the last cycle read, what
// the command dispatch changes in between, and what every data record sends.
// Element and entry numbers are those the record and the dispatch use.

struct EngineState {
    int16_t MagnetoSwitch = 0;  // 0 off, 1 right, 2 left, 3 both, 4 start
    int16_t CarbHeat = 0;
    int16_t Combustion = 0;  // 1 = running
    double FuelFlow = 0;     // pounds per hour
    float N1Target = 0;
};

struct NavReceiver {
    int16_t SignalFlag = 0;
    float GlideslopeValue = 0;
    int16_t Course = 0;
};

// The fuel values the cycle decodes; levels in percent, capacities in US gallons.
struct TankReadings {
    double PoundsPerGallon = 0;
    float LeftMainLevel = 0;
    float LeftMainCapacity = 0;
    float LeftAuxLevel = 0;
    float LeftAuxCapacity = 0;
    float RightMainLevel = 0;
    float RightMainCapacity = 0;
    float RightAuxLevel = 0;
    float RightAuxCapacity = 0;
};

struct CycleState {
    // 0 ADF2, 1 COM1, 2 NAV1, 3 NAV2, 4 ADF1, 5 transponder, 6 NAV1 OBS,
    // 7 NAV2 OBS, 8 COM2, 9 DME selector, 10 second DME selector, 11 reserved,
    // 12 ADF card, 13..16 COM1, COM2, NAV1, NAV2 standby.
    std::array<float, 17> RadioValues{};
    // Standby values the server keeps itself (1 COM1, 2 COM2, 3 NAV1, 4 NAV2, 5 ADF).
    std::array<float, 9> StandbyValues{};
    // 1 flap lever ... 19 fuel temperature; 20 PanelSwap; 21 ControlValue21.
    std::array<float, 23> ControlValues{};
    // The simulator autopilot block as last read (1 airspeed hold ... 19 yaw damper).
    std::array<float, 21> SimApValues{};
    std::vector<EngineState> EngineStateTable = std::vector<EngineState>(5);  // engines 1..4
    std::vector<NavReceiver> NavReceiverTable = std::vector<NavReceiver>(3);  // NAV1, NAV2
    std::array<float, 5> FuelUsed{};                                          // US gallons, engines 1..4
    std::array<int16_t, 5> SavedMagnetoPositions{};                           // engines 1..4

    float CurrentIndicatedAirspeed = 0;
    float CurrentMach = 0;
    double CurrentAltitude = 0;
    float CurrentVerticalSpeed = 0;
    double AileronTrimDegrees = 0;
    double RudderTrimDegrees = 0;

    int16_t PauseState = 0;
    int16_t SpoilerArmState = 0;
    std::array<int16_t, 2> BrakeValues{};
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
};

// The one kept state of the run.
CycleState& Cycle();
