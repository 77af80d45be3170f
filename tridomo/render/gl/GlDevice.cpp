#include "tridomo/render/gl/GlDevice.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "common/classic/RuntimeError.h"
#include "tridomo/render/ImageTextures.h"
#include "tridomo/render/gl/GlDeviceImpl.h"
#include "tridomo/render/gl/PictureQuad.h"

using namespace gldevice;

GlDevice::GlDevice(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}

GlDevice::~GlDevice()
{
    if (d_->share)
        d_->share->Release(d_->region);
}

bool GlDevice::Available(QString* why) { return GlShare::Get(why) != nullptr; }

std::unique_ptr<GlDevice> GlDevice::Create(QSize backBuffer)
{
    QString why;
    std::shared_ptr<GlShare> share = GlShare::Get(&why);
    if (!share)
        throw RuntimeError(ErrDeviceIo, QStringLiteral("Initialise: ") + why);
    if (!share->MakeCurrent())
        throw RuntimeError(ErrDeviceIo, QStringLiteral("Initialise: the OpenGL context cannot be used"));
    const int limit = share->MaxTextureSize() > 0 ? share->MaxTextureSize() : 4096;
    const QSize size(std::clamp(backBuffer.width(), 1, limit), std::clamp(backBuffer.height(), 1, limit));
    auto impl = std::make_unique<Impl>();
    impl->share = share;
    impl->size = size;
    impl->region = share->Allocate(size);
    if (impl->region.page < 0)
        throw RuntimeError(ErrDeviceIo, QStringLiteral("Initialise: no drawing buffer"));
    return std::unique_ptr<GlDevice>(new GlDevice(std::move(impl)));
}

QSize GlDevice::BackBufferSize() const { return d_->size; }

void GlDevice::SetTransform(TransformKind kind, const D3DXMATRIX& matrix)
{
    D3DXMATRIX& target = kind == TransformKind::World  ? d_->world
                         : kind == TransformKind::View ? d_->view
                                                       : d_->projection;
    if (target == matrix)
        return;
    target = matrix;
    d_->combinedStale = true;
}

void GlDevice::SetTexture(const GaugeTexture* texture)
{
    const auto* gl = dynamic_cast<const GlTexture*>(texture);
    d_->texture = gl ? gl->Id() : 0;
    d_->textureSerial = gl ? gl->Serial() : 0;
    d_->textureObject = gl;
}

void GlDevice::DrawTriangleStrip(const GaugeVertex* vertices, int primitiveCount)
{
    if (primitiveCount <= 0)
        return;
    const D3DXMATRIX& matrix = d_->Combined();
    if (!d_->batch.empty() && (d_->batchSerial != d_->textureSerial || !(d_->batchMatrix == matrix)))
        d_->Flush();
    d_->batchTexture = d_->texture;
    d_->batchSerial = d_->textureSerial;
    d_->batchMatrix = matrix;
    if (primitiveCount == 2 && d_->textureObject)
        d_->AddCover(vertices, d_->textureObject->Parts(), matrix);
    if (primitiveCount == 2 && d_->textureObject && d_->textureObject->Parts().Split()) {
        const PictureParts& parts = d_->textureObject->Parts();
        // Cut into parts only where the quad stands square on the screen:
        // a turned quad's parts would take their texels a rounding apart
        // from the whole quad's.
        if ((parts.Within() || !Square(vertices, matrix)) && d_->AddWithin(vertices, parts))
            return;
        d_->batchBounded = false;
        if (d_->AddPicture(vertices, parts))
            return;
    }
    d_->batchBounded = false;
    for (int i = 0; i < primitiveCount; ++i) {
        // Every second triangle of a strip runs the other way round; taken
        // apart, its first two corners swap so all keep their facing.
        const bool odd = (i % 2) != 0;
        d_->batch.push_back(vertices[odd ? i + 1 : i]);
        d_->batch.push_back(vertices[odd ? i : i + 1]);
        d_->batch.push_back(vertices[i + 2]);
    }
}

void GlDevice::Clear(uint32_t argb) { d_->BeginFrame(argb); }

void GlDevice::SetKeepPictures(bool on)
{
    d_->Flush();
    d_->EndFrame();
    if (d_->putOff)
        d_->DrawHeld();
    d_->keepStill = on;
    d_->keptLength = d_->wanted = 0;
    d_->lastDrawn = false;
}

int64_t GlDevice::DrawsSpared() const { return d_->spared; }

int64_t GlDevice::PixelsDrawnAgain() const { return d_->redrawn; }

int64_t GlDevice::PixelsReadBack() const { return d_->readBack; }

void GlDevice::SetFillClears(bool on) { d_->fillClears = on; }

void GlDevice::SetHalveHere(bool on)
{
    if (on == d_->halveHere)
        return;
    d_->halveHere = on;
    // The frame made smaller anew the other way.
    d_->shown = QImage();
    d_->shownRead = true;
    d_->shownPending = true;
    d_->unshownAll = true;
}

void GlDevice::DrawLater(bool on)
{
    d_->drawLater = on;
    if (!on && d_->putOff)
        d_->DrawHeld();
}

void GlDevice::BeginScene() {}

void GlDevice::EndScene() { d_->Flush(); }

void GlDevice::Present()
{
    // No glFlush: a software OpenGL wakes all its drawing threads for
    // every scene sent off. The gauges' frames go off together when the
    // panel's paint makes them smaller for the screen or reads one back, so
    // a panel tick is drawn as one scene, and no gauge waits here.
    d_->Flush();
    d_->EndFrame();
    d_->midFrame = false;
    presentedNew_ = !d_->unchanged;
    d_->unchanged = false;
    if (!presentedNew_)
        return;  // the frame shown already
    d_->framePending = true;
    d_->shownPending = true;
}

TextureRef GlDevice::CreateTexture(const QImage& image, const QString& source)
{
    d_->Flush();
    d_->Current();
    QOpenGLFunctions& gl = d_->share->Gl();
    // Desktop OpenGL takes the images' own 32-bit ARGB words as they are;
    // OpenGL ES only bytes in RGBA order. A readout's text is made anew
    // every frame, so its texture is not worth a conversion.
    const bool words = !d_->share->IsEs();
    const QImage pixels =
        image.convertToFormat(words ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGBA8888_Premultiplied);
    GLuint id = 0;
    gl.glGenTextures(1, &id);
    gl.glBindTexture(GL_TEXTURE_2D, id);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width(), pixels.height(), 0, words ? GL_BGRA : GL_RGBA,
                    words ? GL_UNSIGNED_INT_8_8_8_8_REV : GL_UNSIGNED_BYTE, pixels.constBits());
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    d_->share->ForgetTexture();
    return std::make_shared<GlTexture>(d_->share, id, pixels.size(), source, PictureParts::Of(pixels));
}

TextureRef GlDevice::ImageTexture(const QString& localPath, QSize size, TextureFilter filter)
{
    // The picture is known by its file's time and size: one status call.
    // (A file time turned into a date would look up the local time zone,
    // two more calls every time a gauge rebuilds a band or an icon.)
    struct stat status {};
    const bool there = ::stat(QFile::encodeName(localPath).constData(), &status) == 0;
    const qint64 changedNs =
        there ? static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec : -1;
    const QString key = QStringLiteral("%1|%2x%3|%4|%5|%6")
                            .arg(QFileInfo(localPath).absoluteFilePath())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(filter == TextureFilter::Smooth ? 1 : 0)
                            .arg(changedNs)
                            .arg(there ? static_cast<qint64>(status.st_size) : 0);
    auto& cache = d_->share->Cache();
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        if (TextureRef kept = it->lock())
            return kept;
    TextureRef texture = CreateTexture(ImageTextures::LoadKeyedImage(localPath, size, filter), localPath);
    if (cache.size() > 512) {
        for (auto it = cache.begin(); it != cache.end();)
            it = it->expired() ? cache.erase(it) : std::next(it);
    }
    cache.insert(key, texture);
    return texture;
}

QImage GlDevice::Frame()
{
    if (d_->framePending || d_->frame.isNull()) {
        d_->Flush();
        d_->DrawHeld();
        d_->Read(d_->region, d_->frame);
        d_->framePending = false;
    }
    return d_->frame;
}

QImage GlDevice::ShownFrame(QSize shown)
{
    const QSize full = d_->region.rect.size();
    if (shown.isEmpty() || shown.width() >= full.width() || shown.height() >= full.height())
        return Frame();
    d_->Flush();
    d_->DrawHeld();
    if (d_->halveHere && shown * 2 == full) {
        if (d_->shownRegion.page >= 0) {
            d_->share->Release(d_->shownRegion);
            d_->shownRegion = GlShare::Region();
            d_->share->Unshows(d_.get());
        }
        d_->Halve();
        return d_->shown;
    }
    if (d_->shownRegion.rect.size() != shown) {
        d_->share->Release(d_->shownRegion);
        d_->shownRegion = d_->share->Allocate(shown, GlShare::PageUse::Showing);
        if (d_->shownRegion.page < 0) {
            d_->share->Unshows(d_.get());
            return Frame();
        }
        d_->share->Shows(d_.get());
        d_->shownPending = true;
        d_->unshownAll = true;
    }
    if (d_->shownPending)
        d_->share->DrawAllShown();
    if (!d_->shownRead) {
        d_->Read(d_->shownRegion, d_->shown, true);
        d_->shownRead = true;
    }
    return d_->shown;
}
