#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// Values the command dispatch reads or keeps beside the data cycle's tables
// (Cycle()). The data cycle fills the simulator readings below; the rest the
// server keeps for the whole run.
struct DispatchKeptValues {
    // Low 16 bits of the simulator autopilot's hold words as last read:
    // 0x07D0 altitude, 0x07D8 attitude, 0x07FC glideslope, 0x0800 localizer.
    int16_t AltitudeHoldWord = 0;
    int16_t AttitudeHoldWord = 0;
    int16_t GlideslopeHoldWord = 0;
    int16_t LocalizerHoldWord = 0;
    // NAV frequencies (MHz) as last read from the simulator. The NAV fraction
    // encoders step from these, so several steps between two cycles count once.
    float Nav1Reading = 0;
    float Nav2Reading = 0;
    float Nav1StandbyReading = 0;
    float Nav2StandbyReading = 0;

    // Server-kept.
    int16_t FlightDirectorFlag = 0;
    // Radio presets, lists 1..4 (1 COM, 2 NAV1, 3 NAV2, 4 ADF); element 0 unused.
    std::array<std::vector<float>, 5> PresetLists;
    // The squawk and the ADF frequency that the on/off buttons put back.
    float SavedSquawk = 0;
    float SavedAdfFrequency = 0;
    // "Enable dual fuel selectors" and the texts of the two selector boxes.
    bool DualFuelSelectorsEnabled = false;
    QString FuelSelectorTextLeft = QStringLiteral("Left Main");
    QString FuelSelectorTextRight = QStringLiteral("Right Main");
};

// The one set of the run.
DispatchKeptValues& DispatchKept();
