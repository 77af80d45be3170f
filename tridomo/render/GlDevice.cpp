#include "tridomo/render/GlDevice.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "common/classic/RuntimeError.h"
#include "tridomo/render/ImageTextures.h"

namespace {

const char* const kVertexShader = R"(
attribute vec3 aPos;
attribute vec4 aColour;
attribute vec2 aTex;
uniform mat4 uMatrix;
varying vec4 vColour;
varying vec2 vTex;
void main() {
    // Row-vector matrices read as column-major: the product is the same.
    vec4 p = uMatrix * vec4(aPos, 1.0);
    // The projections map the visible depth to 0 .. w; OpenGL clips to -w .. w.
    gl_Position = vec4(p.x, p.y, 2.0 * p.z - p.w, p.w);
    vColour = aColour.bgra;
    vTex = aTex;
}
)";

const char* const kFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 vColour;
varying vec2 vTex;
uniform sampler2D uTex;
void main() {
    // Textures hold premultiplied colour; the vertex colour multiplies
    // colour and alpha, and the result is premultiplied again.
    vec4 t = texture2D(uTex, vTex);
    gl_FragColor = vec4(t.rgb * vColour.rgb * vColour.a, t.a * vColour.a);
}
)";

// The one context of all gauges, with what every gauge shares.
class GlShare {
public:
    static std::shared_ptr<GlShare> Get(QString* why);

    bool MakeCurrent() {
        if (QOpenGLContext::currentContext() == &context_ && context_.surface() == &surface_) return true;
        return context_.makeCurrent(&surface_);
    }
    QOpenGLFunctions& Gl() { return *context_.functions(); }
    QOpenGLShaderProgram& Program() { return program_; }
    GLuint Buffer() const { return buffer_; }
    GLuint White() const { return white_; }
    int MatrixUniform() const { return matrixUniform_; }
    int TextureUniform() const { return textureUniform_; }
    int MaxTextureSize() const { return maxTexture_; }
    QHash<QString, std::weak_ptr<GaugeTexture>>& Cache() { return cache_; }
    const QOpenGLFramebufferObject* Bound() const { return bound_; }
    void SetBound(const QOpenGLFramebufferObject* fbo) { bound_ = fbo; }

    // The gauges' buffers are regions of a few large drawing pages, so that
    // one panel tick is drawn as a few big scenes instead of fifty small
    // ones (a software OpenGL draws a scene with all its threads at once).
    struct Region {
        int page = -1;
        QRect rect;  // in the page, from its bottom-left corner
    };
    Region Allocate(QSize size);
    void Release(const Region& region);
    QOpenGLFramebufferObject* Page(int page) { return pages_[static_cast<size_t>(page)].fbo.get(); }
    ~GlShare();

private:
    bool Start(QString* why);

    QOpenGLContext context_;
    QOffscreenSurface surface_;
    QOpenGLShaderProgram program_;
    GLuint buffer_ = 0;
    GLuint white_ = 0;
    int maxTexture_ = 0;
    int matrixUniform_ = -1;
    int textureUniform_ = -1;
    const QOpenGLFramebufferObject* bound_ = nullptr;
    QHash<QString, std::weak_ptr<GaugeTexture>> cache_;

    struct Shelf {
        int y;
        int height;
        int x;
    };
    struct DrawingPage {
        std::unique_ptr<QOpenGLFramebufferObject> fbo;
        std::vector<Shelf> shelves;
        std::vector<QRect> free;
        int used = 0;  // the height taken by shelves
    };
    std::vector<DrawingPage> pages_;
};

constexpr int kPageSide = 2048;

GlShare::Region GlShare::Allocate(QSize size) {
    const int w = size.width(), h = size.height();
    for (size_t p = 0; p < pages_.size(); ++p) {
        DrawingPage& page = pages_[p];
        // A region given back, large enough.
        for (size_t i = 0; i < page.free.size(); ++i) {
            const QRect r = page.free[i];
            if (r.width() >= w && r.height() >= h) {
                page.free.erase(page.free.begin() + static_cast<std::ptrdiff_t>(i));
                return {static_cast<int>(p), QRect(r.x(), r.y(), w, h)};
            }
        }
        const QSize side = page.fbo->size();
        for (Shelf& shelf : page.shelves) {
            if (shelf.height >= h && shelf.height <= h + h / 4 + 8 && shelf.x + w <= side.width()) {
                const QRect r(shelf.x, shelf.y, w, h);
                shelf.x += w;
                return {static_cast<int>(p), r};
            }
        }
        if (page.used + h <= side.height() && w <= side.width()) {
            page.shelves.push_back({page.used, h, w});
            const QRect r(0, page.used, w, h);
            page.used += h;
            return {static_cast<int>(p), r};
        }
    }
    // A new page: the usual side, or the gauge's own size when it is larger.
    const QSize side(std::max(kPageSide, w), std::max(kPageSide, h));
    DrawingPage page;
    page.fbo = std::make_unique<QOpenGLFramebufferObject>(side, QOpenGLFramebufferObject::NoAttachment, GL_TEXTURE_2D,
                                                          GL_RGBA8);
    if (!page.fbo->isValid()) return {};
    page.shelves.push_back({0, h, w});
    page.used = h;
    pages_.push_back(std::move(page));
    bound_ = nullptr;
    return {static_cast<int>(pages_.size()) - 1, QRect(0, 0, w, h)};
}

void GlShare::Release(const Region& region) {
    if (region.page < 0 || static_cast<size_t>(region.page) >= pages_.size()) return;
    pages_[static_cast<size_t>(region.page)].free.push_back(region.rect);
}

std::shared_ptr<GlShare>& Shared() {
    // Never destroyed with the other statics: the application drops it
    // (DropShare) while the platform that made the context is still there.
    static auto* share = new std::shared_ptr<GlShare>();
    return *share;
}

// The context goes with the application, before the platform that made it.
void DropShare() {
    Shared().reset();
}

std::shared_ptr<GlShare> GlShare::Get(QString* why) {
    std::shared_ptr<GlShare>& share = Shared();
    if (share) return share;
    if (!QCoreApplication::instance()) {
        if (why) *why = QStringLiteral("no application object");
        return nullptr;
    }
    auto fresh = std::make_shared<GlShare>();
    if (!fresh->Start(why)) return nullptr;
    share = fresh;
    qAddPostRoutine(DropShare);
    return share;
}

bool GlShare::Start(QString* why) {
    QSurfaceFormat format;
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    context_.setFormat(format);
    if (!context_.create()) {
        if (why) *why = QStringLiteral("no OpenGL context can be made");
        return false;
    }
    surface_.setFormat(context_.format());
    surface_.create();
    if (!surface_.isValid() || !MakeCurrent()) {
        if (why) *why = QStringLiteral("the OpenGL context cannot be used");
        return false;
    }
    QOpenGLFunctions& gl = Gl();
    if (!program_.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) ||
        !program_.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader)) {
        if (why) *why = QStringLiteral("shaders: ") + program_.log();
        return false;
    }
    program_.bindAttributeLocation("aPos", 0);
    program_.bindAttributeLocation("aColour", 1);
    program_.bindAttributeLocation("aTex", 2);
    if (!program_.link()) {
        if (why) *why = QStringLiteral("shaders: ") + program_.log();
        return false;
    }
    matrixUniform_ = program_.uniformLocation("uMatrix");
    textureUniform_ = program_.uniformLocation("uTex");
    gl.glGenBuffers(1, &buffer_);
    gl.glGenTextures(1, &white_);
    gl.glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char white[4] = {255, 255, 255, 255};
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture_);
    return true;
}

GlShare::~GlShare() {
    if (MakeCurrent()) {
        pages_.clear();
        Gl().glDeleteBuffers(1, &buffer_);
        Gl().glDeleteTextures(1, &white_);
        program_.removeAllShaders();
        context_.doneCurrent();
    }
}

class GlTexture : public GaugeTexture {
public:
    GlTexture(std::weak_ptr<GlShare> share, GLuint id, QSize size, QString source)
        : share_(std::move(share)), id_(id), size_(size), source_(std::move(source)) {}
    ~GlTexture() override {
        if (auto share = share_.lock(); share && share->MakeCurrent()) share->Gl().glDeleteTextures(1, &id_);
    }
    QSize Size() const override { return size_; }
    QString Source() const override { return source_; }
    GLuint Id() const { return id_; }

private:
    std::weak_ptr<GlShare> share_;
    GLuint id_;
    QSize size_;
    QString source_;
};

}  // namespace

struct GlDevice::Impl {
    std::shared_ptr<GlShare> share;
    GlShare::Region region;
    QSize size;
    D3DXMATRIX world, view, projection;
    D3DXMATRIX combined;
    bool combinedStale = true;
    GLuint texture = 0;  // 0: the white texture

    // Triangles waiting to be drawn with one texture and one transform.
    std::vector<GaugeVertex> batch;
    GLuint batchTexture = 0;
    D3DXMATRIX batchMatrix;

    bool framePending = false;
    QImage frame;

    void Current() {
        if (!share->MakeCurrent()) throw RuntimeError(ErrDeviceIo, QStringLiteral("the OpenGL context was lost"));
    }

    void Bind() {
        Current();
        QOpenGLFramebufferObject* page = share->Page(region.page);
        if (share->Bound() != page) {
            page->bind();
            share->SetBound(page);
        }
        QOpenGLFunctions& gl = share->Gl();
        const QRect& r = region.rect;
        gl.glViewport(r.x(), r.y(), r.width(), r.height());
        gl.glEnable(GL_SCISSOR_TEST);
        gl.glScissor(r.x(), r.y(), r.width(), r.height());
    }

    const D3DXMATRIX& Combined() {
        if (combinedStale) {
            combined = D3DXMatrixMultiply(D3DXMatrixMultiply(world, view), projection);
            combinedStale = false;
        }
        return combined;
    }

    void Flush() {
        if (batch.empty()) return;
        Bind();
        QOpenGLFunctions& gl = share->Gl();
        QOpenGLShaderProgram& program = share->Program();
        program.bind();
        gl.glDisable(GL_DEPTH_TEST);
        gl.glEnable(GL_CULL_FACE);
        gl.glFrontFace(GL_CW);
        gl.glCullFace(GL_BACK);
        gl.glEnable(GL_BLEND);
        gl.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.glUniformMatrix4fv(share->MatrixUniform(), 1, GL_FALSE, batchMatrix.Data());
        gl.glActiveTexture(GL_TEXTURE0);
        gl.glBindTexture(GL_TEXTURE_2D, batchTexture ? batchTexture : share->White());
        gl.glUniform1i(share->TextureUniform(), 0);
        gl.glBindBuffer(GL_ARRAY_BUFFER, share->Buffer());
        gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(GaugeVertex)), batch.data(),
                        GL_STREAM_DRAW);
        const GLsizei stride = sizeof(GaugeVertex);
        gl.glEnableVertexAttribArray(0);
        gl.glEnableVertexAttribArray(1);
        gl.glEnableVertexAttribArray(2);
        gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offsetof(GaugeVertex, x)));
        gl.glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                 reinterpret_cast<const void*>(offsetof(GaugeVertex, diffuse)));
        gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offsetof(GaugeVertex, tu)));
        gl.glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
        batch.clear();
    }
};

GlDevice::GlDevice(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}

GlDevice::~GlDevice() {
    if (d_->share) d_->share->Release(d_->region);
}

bool GlDevice::Available(QString* why) {
    return GlShare::Get(why) != nullptr;
}

std::unique_ptr<GlDevice> GlDevice::Create(QSize backBuffer) {
    QString why;
    std::shared_ptr<GlShare> share = GlShare::Get(&why);
    if (!share) throw RuntimeError(ErrDeviceIo, QStringLiteral("Initialise: ") + why);
    if (!share->MakeCurrent())
        throw RuntimeError(ErrDeviceIo, QStringLiteral("Initialise: the OpenGL context cannot be used"));
    const int limit = share->MaxTextureSize() > 0 ? share->MaxTextureSize() : 4096;
    const QSize size(std::clamp(backBuffer.width(), 1, limit), std::clamp(backBuffer.height(), 1, limit));
    auto impl = std::make_unique<Impl>();
    impl->share = share;
    impl->size = size;
    impl->region = share->Allocate(size);
    if (impl->region.page < 0) throw RuntimeError(ErrDeviceIo, QStringLiteral("Initialise: no drawing buffer"));
    return std::unique_ptr<GlDevice>(new GlDevice(std::move(impl)));
}

QSize GlDevice::BackBufferSize() const {
    return d_->size;
}

void GlDevice::SetTransform(TransformKind kind, const D3DXMATRIX& matrix) {
    D3DXMATRIX& target = kind == TransformKind::World  ? d_->world
                         : kind == TransformKind::View ? d_->view
                                                       : d_->projection;
    if (target == matrix) return;
    target = matrix;
    d_->combinedStale = true;
}

void GlDevice::SetTexture(const GaugeTexture* texture) {
    const auto* gl = dynamic_cast<const GlTexture*>(texture);
    d_->texture = gl ? gl->Id() : 0;
}

void GlDevice::DrawTriangleStrip(const GaugeVertex* vertices, int primitiveCount) {
    if (primitiveCount <= 0) return;
    const D3DXMATRIX& matrix = d_->Combined();
    if (!d_->batch.empty() && (d_->batchTexture != d_->texture || !(d_->batchMatrix == matrix))) d_->Flush();
    d_->batchTexture = d_->texture;
    d_->batchMatrix = matrix;
    for (int i = 0; i < primitiveCount; ++i) {
        // Every second triangle of a strip runs the other way round; taken
        // apart, its first two corners swap so all keep their facing.
        const bool odd = (i % 2) != 0;
        d_->batch.push_back(vertices[odd ? i + 1 : i]);
        d_->batch.push_back(vertices[odd ? i : i + 1]);
        d_->batch.push_back(vertices[i + 2]);
    }
}

void GlDevice::Clear(uint32_t argb) {
    d_->Flush();
    d_->Bind();
    QOpenGLFunctions& gl = d_->share->Gl();
    const float a = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
    // The buffer holds premultiplied colour, as blending leaves it.
    gl.glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f * a,
                    static_cast<float>((argb >> 8) & 0xFF) / 255.0f * a, static_cast<float>(argb & 0xFF) / 255.0f * a,
                    a);
    gl.glClear(GL_COLOR_BUFFER_BIT);
}

void GlDevice::BeginScene() {}

void GlDevice::EndScene() {
    d_->Flush();
}

void GlDevice::Present() {
    // No glFlush: the frame is finished when the next gauge binds its
    // buffer or when the widget reads it back, so no gauge waits here.
    d_->Flush();
    d_->framePending = true;
}

TextureRef GlDevice::CreateTexture(const QImage& image, const QString& source) {
    d_->Flush();
    d_->Current();
    QOpenGLFunctions& gl = d_->share->Gl();
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    GLuint id = 0;
    gl.glGenTextures(1, &id);
    gl.glBindTexture(GL_TEXTURE_2D, id);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba.constBits());
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    return std::make_shared<GlTexture>(d_->share, id, rgba.size(), source);
}

TextureRef GlDevice::ImageTexture(const QString& localPath, QSize size, TextureFilter filter) {
    const QFileInfo info(localPath);
    const QString key = QStringLiteral("%1|%2x%3|%4|%5|%6")
                            .arg(info.absoluteFilePath())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(filter == TextureFilter::Smooth ? 1 : 0)
                            .arg(info.lastModified().toMSecsSinceEpoch())
                            .arg(info.size());
    auto& cache = d_->share->Cache();
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        if (TextureRef kept = it->lock()) return kept;
    TextureRef texture = CreateTexture(ImageTextures::LoadKeyedImage(localPath, size, filter), localPath);
    if (cache.size() > 512) {
        for (auto it = cache.begin(); it != cache.end();) it = it->expired() ? cache.erase(it) : std::next(it);
    }
    cache.insert(key, texture);
    return texture;
}

QImage GlDevice::Frame() {
    if (d_->framePending || d_->frame.isNull()) {
        d_->Flush();
        d_->Bind();
        const QRect& r = d_->region.rect;
        QOpenGLFunctions& gl = d_->share->Gl();
        gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // The buffer's own byte order: read without conversion.
        QImage pixels(r.size(), QImage::Format_RGBA8888_Premultiplied);
        gl.glReadPixels(r.x(), r.y(), r.width(), r.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.bits());
        // OpenGL rows run bottom up.
        const qsizetype line = pixels.bytesPerLine();
        for (int top = 0, bottom = pixels.height() - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(pixels.scanLine(top), pixels.scanLine(top) + line, pixels.scanLine(bottom));
        d_->frame = std::move(pixels);
        d_->framePending = false;
    }
    return d_->frame;
}
