#include "tridomo/render/gl/GlShare.h"

#include <QCoreApplication>
#include <QSurfaceFormat>

namespace gldevice {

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
    // Drawn upside down: OpenGL's rows run bottom up, so the frame's rows
    // come back top down and need no turning over.
    gl_Position = vec4(p.x, -p.y, 2.0 * p.z - p.w, p.w);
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

constexpr int kPageSide = 2048;

std::shared_ptr<GlShare>& Shared()
{
    // Never destroyed with the other statics: the application drops it
    // (DropShare) while the platform that made the context is still there.
    static auto* share = new std::shared_ptr<GlShare>();
    return *share;
}

// The context goes with the application, before the platform that made it.
void DropShare() { Shared().reset(); }

}  // namespace

GlShare::Region GlShare::Allocate(QSize size, PageUse use)
{
    const int w = size.width(), h = size.height();
    for (size_t p = 0; p < pages_.size(); ++p) {
        DrawingPage& page = pages_[p];
        if (page.use != use)
            continue;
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
    if (!page.fbo->isValid())
        return {};
    page.use = use;
    page.shelves.push_back({0, h, w});
    page.used = h;
    pages_.push_back(std::move(page));
    // Making a page binds it and its texture, and leaves others bound.
    SetBound(nullptr);
    ForgetTexture();
    return {static_cast<int>(pages_.size()) - 1, QRect(0, 0, w, h)};
}

void GlShare::Release(const Region& region)
{
    if (region.page < 0 || static_cast<size_t>(region.page) >= pages_.size())
        return;
    pages_[static_cast<size_t>(region.page)].free.push_back(region.rect);
}

std::shared_ptr<GlShare> GlShare::Get(QString* why)
{
    std::shared_ptr<GlShare>& share = Shared();
    if (share)
        return share;
    if (!QCoreApplication::instance()) {
        if (why)
            *why = QStringLiteral("no application object");
        return nullptr;
    }
    auto fresh = std::make_shared<GlShare>();
    if (!fresh->Start(why))
        return nullptr;
    share = fresh;
    qAddPostRoutine(DropShare);
    return share;
}

bool GlShare::Start(QString* why)
{
    QSurfaceFormat format;
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    context_.setFormat(format);
    if (!context_.create()) {
        if (why)
            *why = QStringLiteral("no OpenGL context can be made");
        return false;
    }
    surface_.setFormat(context_.format());
    surface_.create();
    if (!surface_.isValid() || !MakeCurrent()) {
        if (why)
            *why = QStringLiteral("the OpenGL context cannot be used");
        return false;
    }
    QOpenGLFunctions& gl = Gl();
    if (!program_.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) ||
        !program_.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader)) {
        if (why)
            *why = QStringLiteral("shaders: ") + program_.log();
        return false;
    }
    program_.bindAttributeLocation("aPos", 0);
    program_.bindAttributeLocation("aColour", 1);
    program_.bindAttributeLocation("aTex", 2);
    if (!program_.link()) {
        if (why)
            *why = QStringLiteral("shaders: ") + program_.log();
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
    const QSurfaceFormat made = context_.format();
    readFramebuffer_ = made.majorVersion() >= 3 || context_.hasExtension("GL_EXT_framebuffer_blit") ||
                       context_.hasExtension("GL_ARB_framebuffer_object");
    if (!context_.isOpenGLES() && (made.version() >= qMakePair(4, 4) || context_.hasExtension("GL_ARB_clear_texture")))
        clearTexSubImage_ = reinterpret_cast<ClearTexSubImage>(context_.getProcAddress("glClearTexSubImage"));
    return true;
}

GlShare::~GlShare()
{
    if (MakeCurrent()) {
        pages_.clear();
        Gl().glDeleteBuffers(1, &buffer_);
        Gl().glDeleteTextures(1, &white_);
        program_.removeAllShaders();
        context_.doneCurrent();
    }
}

}  // namespace gldevice
