#pragma once
#include <QOpenGLFunctions>
#include <QRect>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tridomo/model/GaugeVertex.h"
#include "tridomo/render/D3DXMath.h"

namespace gldevice {

// One draw or clear of a frame, as drawn, so that the next frame can tell
// whether it begins the same way.
struct FrameCommand {
    bool clear = false;
    uint32_t argb = 0;    // clear
    GLuint texture = 0;   // draw; 0: the white texture
    uint64_t serial = 0;  // the texture's
    D3DXMATRIX matrix;
    size_t first = 0, count = 0;  // in the frame's vertices
    // Drawn only within this, in the buffer from its bottom-left corner.
    bool bounded = false;
    QRect within;
    // Pixels whose colour after this draw does not hang on what was there
    // before (an opaque picture's), in the buffer from its bottom-left corner.
    QRect cover;
    // Its reach in a buffer of reachSize, once worked out (see CachedReach).
    mutable QRect reach;
    mutable QSize reachSize;
};

struct FrameCommands {
    std::vector<FrameCommand> commands;
    std::vector<GaugeVertex> vertices;

    void Reset();
    bool Same(size_t i, const FrameCommands& other) const;
};

// The pixels of a buffer of `size` that a draw or clear can change: the
// bounds of the draw's corners as the vertex shader places them, two
// pixels more all round (rasterising covers only pixels whose middle is
// inside a triangle); none when the corners lie more than a pixel beyond
// one of the buffer's sides; the whole buffer for a clear, or when a
// corner lies at or behind the eye.
QRect Touched(const FrameCommand& c, const GaugeVertex* vertices, QSize size);

// The pixels a command can change: those it touches, within its bounds.
QRect Reach(const FrameCommand& c, const GaugeVertex* vertices, QSize size);

// Reach, worked out once per command and buffer size and kept with it: a
// frame's commands are looked at several times over (against the last
// frame's, under opaque pictures, against the part drawn again).
const QRect& CachedReach(const FrameCommand& c, const GaugeVertex* vertices, QSize size);

// What of `r` lies outside `cut`, where that is a rectangle; else `r`.
QRect Outside(QRect r, const QRect& cut);

}  // namespace gldevice
