#pragma once
#include <QString>
#include <cstdint>

// The EFIS control panel of this cockpit PC. The minimums reference, the
// barometric unit, the ND mode family and the overlay labels live only in the
// client; every other field mirrors a value the server holds: the local
// commands compute the new value from the mirror and send it, and the panel
// tick overwrites the mirror with the server's value from every data record.
struct EfisState {
    int16_t MinsReference = 0;  // 0 radio minimums, 1 barometric
    int16_t BaroUnit = 0;       // 0 hectopascal, 1 inches of mercury
    int16_t NdModeCode = 0;     // A 102: 0 .. 7
    // Bounds of the ND mode family in use: 1 and 3 expanded, 4 and 7
    // centred; 0 until the first local command.
    int16_t NdModeLow = 0, NdModeHigh = 0;
    int16_t NavSwitchLeft = 0, NavSwitchRight = 0;                                 // A 104, A 105: 0 .. 2
    int16_t NdRange = 40;                                                          // A 103, nautical miles
    int16_t EfisSelector106 = 0;                                                   // A 106
    bool NdShowStations = false, NdShowWaypoints = false, NdShowAirports = false;  // T 72, T 73, T 74
    QString NdStationLabel, NdWaypointLabel, NdAirportLabel;                       // "STA", "WPT ", "APRT" or ""
    int16_t Switch69 = 0, Switch70 = 0;                                            // T 69, T 70
    bool Switch71 = false, Switch75 = false, Switch76 = false, Switch77 = false;

    // 1 while the centred ND mode family is in use, else 0.
    int16_t CTRMode() const { return NdModeHigh == 7 ? 1 : 0; }
};
