#pragma once
#include <cstdint>
#include <span>

// The offsets whose values the server's data cycle decodes for a
// one-engine aircraft, named as its record names them; the adapter lists
// once at start those that its mapping table leaves at 0.
struct ServerOffset {
    uint32_t offset;
    const char* name;
};

std::span<const ServerOffset> ServerReadOffsets();
