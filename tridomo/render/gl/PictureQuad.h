#pragma once
#include <utility>

#include "tridomo/model/GaugeVertex.h"
#include "tridomo/render/D3DXMath.h"

namespace gldevice {

// The quad of a two-triangle strip as a map from texture coordinates to
// positions, when it is a parallelogram whose corners hold the texture's
// corners along its sides, in one colour (a picture); otherwise not valid.
struct PictureQuad {
    bool valid = false;
    GaugeVertex v[4];
    bool sAlongU = true;  // v0 -> v1 runs along u (else along v)

    explicit PictureQuad(const GaugeVertex* q);

    // The point at s along v0 -> v1 and t along v0 -> v2.
    GaugeVertex At(float s, float t) const;

    // Texture cells [c0, c1) along u (or v) as the quad's own grid steps
    // along v0 -> v1 (along == 1) or v0 -> v2 (along == 2).
    std::pair<int, int> Steps(int c0, int c1, int along) const;
};

// Whether the corners of a strip's quad lie square on the screen under the
// transform, the same distance from the eye: its edges run exactly along
// the rows and columns.
bool Square(const GaugeVertex* quad, const D3DXMATRIX& matrix);

}  // namespace gldevice
