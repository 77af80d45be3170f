#pragma once
#include <QString>
#include <cstdint>
#include <memory>

#include "tridomo/render/GaugeDevice.h"

// The gauge device on OpenGL. All gauges of the program share one context
// (and so one copy of every picture); each gauge draws into a buffer of its
// own, which its widget shows stretched. Presenting only marks the frame as
// done: nothing waits for the display, and the frame is read back when the
// widget paints it.
class GlDevice : public GaugeDevice {
public:
    // RuntimeError device I/O error (57) when no OpenGL context can be made
    // (no display, no OpenGL driver).
    static std::unique_ptr<GlDevice> Create(QSize backBuffer);
    // Whether a context can be made here; `why` tells what failed.
    static bool Available(QString* why = nullptr);

    ~GlDevice() override;

    QSize BackBufferSize() const override;
    void SetTransform(TransformKind kind, const D3DXMATRIX& matrix) override;
    void SetTexture(const GaugeTexture* texture) override;
    void DrawTriangleStrip(const GaugeVertex* vertices, int primitiveCount) override;
    void Clear(uint32_t argb) override;
    void BeginScene() override;
    void EndScene() override;
    // A frame drawn as the last one draws nothing: its picture is there.
    void Present() override;
    bool PresentedNew() const override { return presentedNew_; }
    void DrawLater(bool on) override;
    TextureRef CreateTexture(const QImage& image, const QString& source) override;
    TextureRef ImageTexture(const QString& localPath, QSize size, TextureFilter filter) override;
    // RGBA8888 premultiplied, opaque.
    QImage Frame() override;
    QImage ShownFrame(QSize shown) override;

    // On from the start: a frame that begins with the same draws as the
    // last one shows a copy of the picture those draws made instead of
    // drawing them again (the picture is the same to the pixel).
    void SetKeepPictures(bool on);
    // How many draws the kept pictures stood for so far.
    int64_t DrawsSpared() const;
    // How many pixels frames drawn over the last one's picture drew again
    // so far: those of the places where their draws and the last frame's
    // differ, each place a rectangle of its own.
    int64_t PixelsDrawnAgain() const;
    // How many pixels of its buffer were read back so far (for the screen,
    // made smaller here, or as a picture).
    int64_t PixelsReadBack() const;
    // On from the start: a frame shown at half its size both ways is made
    // smaller from its changed parts read back, the same to the pixel as
    // a software OpenGL's smooth copy and much cheaper there; off, OpenGL
    // copies it smaller.
    void SetHalveHere(bool on);
    // On from the start: a clear of a buffer of at least 384 x 384 pixels
    // (of at least 128 x 128 of them, in a frame drawn again only in part)
    // fills the buffer's pixels straight in memory where OpenGL can (the
    // same bytes, without drawing a quad over them on a software OpenGL);
    // off, or smaller, OpenGL clears them.
    void SetFillClears(bool on);

    struct Impl;

private:
    explicit GlDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
    bool presentedNew_ = true;
};
