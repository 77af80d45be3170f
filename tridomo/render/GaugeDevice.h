#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>

#include "tridomo/model/GaugeVertex.h"
#include "tridomo/render/D3DXMath.h"

// One texture of a gauge device, owned by whoever holds it (the texture
// tables of the renderer, the device's cache).
class GaugeTexture {
public:
    virtual ~GaugeTexture() = default;
    virtual QSize Size() const = 0;
    // Where it came from: the image file, or "text:" and the text.
    virtual QString Source() const = 0;
};
using TextureRef = std::shared_ptr<GaugeTexture>;

// How an image is reduced or enlarged to its fixed texture size.
enum class TextureFilter { Point, Smooth };

enum class TransformKind { World, View, Projection };

// The drawing device of one gauge: what the renderer asks of a 3D device.
// Fixed state, set up when the device is made: no depth buffer (what is
// drawn later covers what was drawn before), no lighting, blending of
// source alpha over inverse source alpha, linear texture filtering, the
// texture's colour times the vertex colour, triangles whose corners turn
// anticlockwise on the screen not drawn (the back of an element turned away
// from the viewer). Transforms are row-vector matrices (D3DXMath.h); the
// projection maps the visible depth to 0 .. 1 and clips outside it.
//
// Failures are raised as RuntimeError.
class GaugeDevice {
public:
    virtual ~GaugeDevice() = default;

    // The size of the buffer the gauge is drawn into.
    virtual QSize BackBufferSize() const = 0;

    virtual void SetTransform(TransformKind kind, const D3DXMATRIX& matrix) = 0;
    // The texture of the next draws; nullptr draws in the vertex colours only.
    virtual void SetTexture(const GaugeTexture* texture) = 0;
    // A triangle strip of primitiveCount triangles from the vertices given
    // (primitiveCount + 2 of them).
    virtual void DrawTriangleStrip(const GaugeVertex* vertices, int primitiveCount) = 0;

    virtual void Clear(uint32_t argb) = 0;
    virtual void BeginScene() = 0;
    virtual void EndScene() = 0;
    // Shows the finished frame: stretched over the gauge's picture, with no
    // wait for the display.
    virtual void Present() = 0;
    // Whether the last Present showed a new picture; false when that frame
    // was drawn exactly as the one before it, which stays shown as it is.
    virtual bool PresentedNew() const { return true; }

    // A texture of the image's size from an image in ARGB32 (premultiplied).
    virtual TextureRef CreateTexture(const QImage& image, const QString& source) = 0;
    // The image file reduced or enlarged to size, opaque pure red made
    // transparent; shared by every gauge that asks for the same file at the
    // same size. RuntimeError when the file cannot be read as an image.
    virtual TextureRef ImageTexture(const QString& localPath, QSize size, TextureFilter filter) = 0;

    // The last presented frame at the back buffer's size (opaque; any 32-bit
    // format).
    virtual QImage Frame() = 0;
    // The last presented frame made `shown` in size for the screen (a
    // smaller size smoothly, as a painter's smooth transform makes it). A
    // device that cannot do better than the painter gives the frame itself.
    virtual QImage ShownFrame(QSize shown)
    {
        (void)shown;
        return Frame();
    }

    // While on, a presented frame is not drawn yet: it is drawn when it is
    // read back, when a picture it uses goes away, or when this is switched
    // off, so that gauges drawn after it reach the screen first. Devices
    // that draw at once ignore it.
    virtual void DrawLater(bool on) { (void)on; }

    // A note for the debugging and test devices of what the next draws
    // belong to ("Needle", 2).
    virtual void Annotate(const char* kind, int index)
    {
        (void)kind;
        (void)index;
    }
};
