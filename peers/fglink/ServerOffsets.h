#pragma once
#include <QString>
#include <cstdint>
#include <vector>

// The offsets whose values the server's data cycle reads from a simulator of
// the FS family (the one the adapter stands for), named as the simulator's
// memory map names them: the aircraft's own, and each engine's ("engine 2
// throttle"); the adapter lists once at start those that its mapping table
// leaves at 0.
struct ServerOffset {
    uint32_t offset;
    QString name;
};

// For an aircraft of `engines` engines (1..4).
std::vector<ServerOffset> ServerReadOffsets(int engines);
