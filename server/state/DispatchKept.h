#pragma once
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

// The radio preset lists by the radio they serve.
namespace PresetList {
enum : size_t { Com = 1, Nav1 = 2, Nav2 = 3, Adf = 4, Count = 5 };
}  // namespace PresetList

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
    // Radio presets; element 0 unused.
    std::array<std::vector<float>, PresetList::Count> PresetLists;
    // The squawk and the ADF frequency that the on/off buttons put back.
    float SavedSquawk = 0;
    float SavedAdfFrequency = 0;
    // "Enable dual fuel selectors" and the texts of the two selector boxes.
    bool DualFuelSelectorsEnabled = false;
    QString FuelSelectorTextLeft = QStringLiteral("Left Main");
    QString FuelSelectorTextRight = QStringLiteral("Right Main");
    // The analog codes whose out-of-range values were already told: each
    // kind is said once a run, not once a datagram.
    std::set<int16_t> RefusedAnalogCodes;
};

// The one set of the run.
DispatchKeptValues& DispatchKept();
