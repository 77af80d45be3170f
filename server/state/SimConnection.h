#pragma once
#include <QtGlobal>
#include <array>
#include <cstdint>

// What the connection step sets and the rest of the server reads.
struct SimConnection {
    int16_t SimNumber = 0;
    int16_t SimNumberThreshold = 2;  // "Any" and "FS98" below it
    quintptr SimWindow = 0;          // the simulator's window; 0: none known on this platform
    int16_t SimEngineCount = 0;
    int16_t FlapIncrement = 0;
    int16_t FlapDetentCount = 0;
    std::array<int16_t, 5> EnginePanTable{};         // entries 1..4, 50 = centre
    std::array<int16_t, 3> FuelSelectorPositions{};  // entries 1..2
    bool RunningLive = false;                        // set by the start procedure
};

// The one set of the run.
SimConnection& Connection();
