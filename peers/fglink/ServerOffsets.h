#pragma once
#include <QString>
#include <cstdint>
#include <vector>

// The offsets whose values the server's data cycle decodes, named as its
// record names them: the aircraft's own, then each engine's (engine 1's
// block, and the turbine, propeller, EGT and generator doubles of every
// engine); the adapter lists once at start those that its mapping table
// leaves at 0.
struct ServerOffset {
    uint32_t offset;
    QString name;
};

// For an aircraft of `engines` engines (1..4).
std::vector<ServerOffset> ServerReadOffsets(int engines);
