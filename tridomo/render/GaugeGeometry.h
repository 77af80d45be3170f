#pragma once
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "tridomo/model/GaugeVertex.h"
#include "tridomo/model/TicCounts.h"
#include "tridomo/model/clsShapes3D.h"
#include "tridomo/render/D3DXMath.h"

// The rules of the gauge layout that need no device: camera, buffer size,
// band segments, caption and line quads, tic and label counts and texts,
// clip planes. Single precision where the gauges were laid out in it.
namespace GaugeGeometry {

// The camera eye: (x, y, -50 x factor), so 50 units away for a 45 degree
// view and farther for a narrower one.
D3DXVECTOR3 CameraEye(float cameraX, float cameraY, float cameraDistanceFactor);
// The standard projection: vertical field of view in degrees, aspect 1,
// planes 0.1 and 500.
D3DXMATRIX StandardProjection(float fieldOfViewDegrees);
// Near and far planes of a depth-clipped scale. A near plane at or behind
// the eye would turn the projection inside out, so it stays at least at the
// standard near plane, and the far plane beyond it.
struct ClipPlanes {
    float nearPlane;
    float farPlane;
};
ClipPlanes ClipPlanesOf(float scaleClipMin, float scaleClipMax);

// RelativeResolution x the render size, halves to even; a side of 0 or
// less takes the picture's own side (as a device made without a size does).
QSize BackBufferSize(float relativeResolution, int renderWidth, int renderHeight, QSize picture);

// Segments of an annular band of `arc` radians: 150 per full turn, the
// first and last trimmed so the ends fall on the values; at least 1.
int16_t BandSegmentCount(float arc);
// The angle step of band segments, one 150th of a turn.
float BandSegmentStep();

// Left and right edge of a caption quad of text width ratio W.
struct Edges {
    float left;
    float right;
};
// CaptionXRight is read (with "." as the gauge files write it) only when
// the alignment is "R": RuntimeError type mismatch (13) when it holds no
// number.
Edges CaptionEdges(const QString& text, const QString& align, double captionX, const QString& captionXRight,
                   float quadSize, float widthRatio);

// The four corners of a map line from (x1, y1) to (x2, y2), `width` wide,
// course in radians from the y axis towards x, moved by the map origin.
std::array<GaugeVertex, 4> LineCorners(double x1, double y1, double x2, double y2, double course, double width,
                                       float originX, float originY, uint32_t colour);

// The counts live with the model: reading a file needs them too.
using ::CountTics;
using ::TicCounts;

// The label texts of a ring, by slot (slot base + k holds entry k). On a
// scale that runs back from its stop angle the numbers are laid out from
// the high end, so slot base holds the highest.
std::vector<QString> TicLabelTexts(const clsShapes3D& ring, const TicCounts& counts, int16_t scaleDirection);

}  // namespace GaugeGeometry
