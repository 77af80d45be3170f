#include "tridomo/render/RecordingDevice.h"

#include "common/classic/RuntimeError.h"
#include "tridomo/render/ImageTextures.h"

namespace {

class RecordedTexture : public GaugeTexture {
public:
    RecordedTexture(QSize size, QString source) : size_(size), source_(std::move(source)) {}
    QSize Size() const override { return size_; }
    QString Source() const override { return source_; }

private:
    QSize size_;
    QString source_;
};

}  // namespace

RecordingDevice::RecordingDevice(QSize backBuffer) : size_(backBuffer) {}

void RecordingDevice::SetTransform(TransformKind kind, const D3DXMATRIX& matrix)
{
    switch (kind) {
        case TransformKind::World:
            world_ = matrix;
            calls_ << QStringLiteral("SetTransform World");
            break;
        case TransformKind::View:
            view_ = matrix;
            calls_ << QStringLiteral("SetTransform View");
            break;
        case TransformKind::Projection:
            projection_ = matrix;
            calls_ << QStringLiteral("SetTransform Projection");
            break;
    }
}

void RecordingDevice::SetTexture(const GaugeTexture* texture)
{
    texture_ = texture;
    calls_ << (texture ? QStringLiteral("SetTexture ") + texture->Source() : QStringLiteral("SetTexture none"));
}

void RecordingDevice::DrawTriangleStrip(const GaugeVertex* vertices, int primitiveCount)
{
    // A draw outside a scene is refused, as the 3D device refuses it.
    if (!inScene_)
        throw RuntimeError(ErrInvalidCall, QStringLiteral("draw outside a scene"));
    Draw d;
    d.scene = scene_;
    d.kind = kind_;
    d.index = index_;
    d.world = world_;
    d.projection = projection_;
    d.texture = texture_ ? texture_->Source() : QString();
    d.primitives = primitiveCount;
    d.vertices.assign(vertices, vertices + (primitiveCount > 0 ? primitiveCount + 2 : 0));
    draws_.push_back(std::move(d));
    calls_ << QStringLiteral("Draw %1 %2").arg(kind_).arg(index_);
}

void RecordingDevice::Clear(uint32_t argb)
{
    clear_ = argb;
    calls_ << QStringLiteral("Clear %1").arg(argb, 8, 16, QLatin1Char('0'));
}

void RecordingDevice::BeginScene()
{
    if (inScene_)
        throw RuntimeError(ErrInvalidCall, QStringLiteral("scene already begun"));
    inScene_ = true;
    ++scene_;
    calls_ << QStringLiteral("BeginScene");
}

void RecordingDevice::EndScene()
{
    if (!inScene_)
        throw RuntimeError(ErrInvalidCall, QStringLiteral("no scene to end"));
    inScene_ = false;
    calls_ << QStringLiteral("EndScene");
}

void RecordingDevice::Present() { calls_ << QStringLiteral("Present"); }

TextureRef RecordingDevice::CreateTexture(const QImage& image, const QString& source)
{
    ++texturesCreated_;
    return std::make_shared<RecordedTexture>(image.size(), source);
}

TextureRef RecordingDevice::ImageTexture(const QString& localPath, QSize size, TextureFilter filter)
{
    const QImage image = ImageTextures::LoadKeyedImage(localPath, size, filter);
    ++texturesCreated_;
    return std::make_shared<RecordedTexture>(image.size(), localPath);
}

QImage RecordingDevice::Frame()
{
    QImage frame(size_, QImage::Format_RGB32);
    frame.fill(QColor::fromRgba(clear_ | 0xFF000000u));
    return frame;
}

void RecordingDevice::Annotate(const char* kind, int index)
{
    kind_ = QString::fromLatin1(kind);
    index_ = index;
}

QStringList RecordingDevice::DrawnElements(int scene) const
{
    QStringList out;
    QString last;
    for (const Draw& d : draws_) {
        if (d.scene != scene)
            continue;
        const QString name = QStringLiteral("%1 %2").arg(d.kind).arg(d.index);
        if (name != last)
            out << name;
        last = name;
    }
    return out;
}

void RecordingDevice::Reset()
{
    calls_.clear();
    draws_.clear();
    texturesCreated_ = 0;
}
