#pragma once
#include <QStringList>
#include <vector>

#include "tridomo/render/GaugeDevice.h"

// A gauge device that draws nothing and records what it was asked to do:
// for tests of the drawing order, of what each layer draws and with which
// transforms and textures. Image textures are read from disk as the real
// device reads them, so missing files fail the same way.
class RecordingDevice : public GaugeDevice {
public:
    struct Draw {
        int scene = 0;  // 1 for the first BeginScene
        QString kind;   // from the last Annotate
        int index = 0;
        D3DXMATRIX world;
        D3DXMATRIX projection;
        QString texture;  // Source() of the bound texture, empty for none
        int primitives = 0;
        std::vector<GaugeVertex> vertices;
    };

    explicit RecordingDevice(QSize backBuffer);

    QSize BackBufferSize() const override { return size_; }
    void SetTransform(TransformKind kind, const D3DXMATRIX& matrix) override;
    void SetTexture(const GaugeTexture* texture) override;
    void DrawTriangleStrip(const GaugeVertex* vertices, int primitiveCount) override;
    void Clear(uint32_t argb) override;
    void BeginScene() override;
    void EndScene() override;
    void Present() override;
    TextureRef CreateTexture(const QImage& image, const QString& source) override;
    TextureRef ImageTexture(const QString& localPath, QSize size, TextureFilter filter) override;
    QImage Frame() override;
    void Annotate(const char* kind, int index) override;

    // Every call in order, one line each ("Clear ff000000", "BeginScene",
    // "SetTexture text:120", "Draw Needle 0", "EndScene", "Present").
    const QStringList& Calls() const { return calls_; }
    const std::vector<Draw>& Draws() const { return draws_; }
    const D3DXMATRIX& View() const { return view_; }
    const D3DXMATRIX& Projection() const { return projection_; }
    int TexturesCreated() const { return texturesCreated_; }
    // The kinds drawn in scene `scene`, in order, consecutive repeats of one
    // element folded ("Annular 0", "TicLabel 1", ...).
    QStringList DrawnElements(int scene) const;
    void Reset();

private:
    QSize size_;
    QStringList calls_;
    std::vector<Draw> draws_;
    D3DXMATRIX world_, view_, projection_;
    const GaugeTexture* texture_ = nullptr;
    QString kind_;
    int index_ = 0;
    int scene_ = 0;
    bool inScene_ = false;
    uint32_t clear_ = 0;
    int texturesCreated_ = 0;
};
