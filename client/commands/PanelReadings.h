#pragma once
#include <array>
#include <cstdint>

// What the panel tick decoded from the newest data record for the hardware
// drivers' read-back: the three autopilot flag words kept whole, the MCP
// windows, the radios and a few switch states. Zero until the first record.
struct PanelReadings {
    // Word 1: bit 0 speed, 1 altitude hold, 5 heading select, 7 autothrottle
    // speed. Word 2: 0 autopilot disconnect, 1 CMD L/A, 2 CWS L, 3 CMD R/B,
    // 4 VOR/LOC, 5 V/S, 6 N1, 7 CWS R. Word 3: 0 autothrottle, 1 TO/GA,
    // 3 C/O, 4 LNAV, 5 VNAV, 6 LVL CHG, 7 APP.
    std::array<int32_t, 3> ApFlags{};
    float McpAltitude = 0, McpHeading = 0, McpMach = 0, McpSpeed = 0, McpVerticalSpeed = 0, McpRpm = 0;
    float Course1 = 0, Course2 = 0;
    float FlightDirector = 0;
    float PanelLighting = 0;  // 1 = night lighting
    float Minimums = 0;
    float AltimeterHpa = 0;
    float Nav1 = 0, Nav2 = 0, Com1 = 0, Com2 = 0, Adf1 = 0, Adf2 = 0;
    float Transponder = 0;
    bool FromRecord = false;  // a record has been decoded into these
};
