#pragma once
#include <cstdint>

// One vertex of a gauge element as the device draws it: position, diffuse
// and specular colour, one pair of texture coordinates, packed in 28 bytes.
struct GaugeVertex {
    float x = 0;
    float y = 0;
    float z = 0;
    uint32_t diffuse = 0;  // ARGB
    uint32_t specular = 0;
    float tu = 0;
    float tv = 0;

    bool operator==(const GaugeVertex&) const = default;
};

static_assert(sizeof(GaugeVertex) == 28, "vertices are drawn with a stride of 28 bytes");

// Position, diffuse, specular and one texture coordinate pair.
inline constexpr uint32_t kGaugeVertexFormat = 0x1C2;
