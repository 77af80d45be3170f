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
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A gauge whose frame so far is held back, standing for its kept picture
// (see GlDevice::Impl): drawn out when a texture it uses is going away.
class HeldFrame {
public:
    virtual void DrawHeld() = 0;
    // Draws what a gauge drawing later put off, when it uses the texture
    // (its serial) that is going away.
    virtual void DrawPutOff(uint64_t textureSerial) = 0;
    // Draws the presented frame smaller for the screen, when it has a size
    // there and is not drawn so yet.
    virtual void DrawShown() = 0;

protected:
    ~HeldFrame() = default;
};

// The one context of all gauges, with what every gauge shares.
class GlShare {
public:
    static std::shared_ptr<GlShare> Get(QString* why);

    bool MakeCurrent()
    {
        if (QOpenGLContext::currentContext() == &context_ && context_.surface() == &surface_)
            return true;
        return context_.makeCurrent(&surface_);
    }
    QOpenGLFunctions& Gl() { return *context_.functions(); }
    GLuint White() const { return white_; }
    int MaxTextureSize() const { return maxTexture_; }

    // The drawing state is the same for every draw of every gauge and
    // nothing else draws with this context: it is set once, and the matrix
    // and texture only when they change, so that a software OpenGL does
    // not check the whole state again for every draw.
    void UseDrawState()
    {
        if (drawState_)
            return;
        QOpenGLFunctions& gl = Gl();
        program_.bind();
        gl.glDisable(GL_DEPTH_TEST);
        gl.glEnable(GL_CULL_FACE);
        // Clockwise on the screen, counterclockwise once turned upside down.
        gl.glFrontFace(GL_CCW);
        gl.glCullFace(GL_BACK);
        gl.glEnable(GL_BLEND);
        gl.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.glActiveTexture(GL_TEXTURE0);
        gl.glUniform1i(textureUniform_, 0);
        gl.glBindBuffer(GL_ARRAY_BUFFER, buffer_);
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
        drawState_ = true;
    }
    void UseMatrix(const D3DXMATRIX& m)
    {
        if (matrixSet_ && matrix_ == m)
            return;
        Gl().glUniformMatrix4fv(matrixUniform_, 1, GL_FALSE, m.Data());
        matrix_ = m;
        matrixSet_ = true;
    }
    void UseTexture(GLuint id)
    {
        if (texture_ == id)
            return;
        Gl().glBindTexture(GL_TEXTURE_2D, id);
        texture_ = id;
    }
    // A texture bound or deleted by other means: bind the next one anew.
    void ForgetTexture() { texture_ = kNoTexture; }
    // Gauges holding their draws back; a texture going away lets them draw
    // first, while it is still there.
    void Hold(HeldFrame* frame) { held_.push_back(frame); }
    void Unhold(HeldFrame* frame) { held_.erase(std::remove(held_.begin(), held_.end(), frame), held_.end()); }
    // Gauges whose frames are shown smaller: when one is read back, all are
    // drawn smaller first in one go, so that a software OpenGL finishes
    // the gauges' drawing once rather than once per gauge.
    void Shows(HeldFrame* frame)
    {
        if (std::find(shown_.begin(), shown_.end(), frame) == shown_.end())
            shown_.push_back(frame);
    }
    void Unshows(HeldFrame* frame) { shown_.erase(std::remove(shown_.begin(), shown_.end(), frame), shown_.end()); }
    void DrawAllShown()
    {
        for (HeldFrame* frame : shown_)
            frame->DrawShown();
    }
    void TextureGoing(uint64_t serial)
    {
        const std::vector<HeldFrame*> held = std::move(held_);
        held_.clear();
        for (HeldFrame* frame : held)
            frame->DrawHeld();
        const std::vector<HeldFrame*> putOff = putOff_;
        for (HeldFrame* frame : putOff)
            frame->DrawPutOff(serial);
    }
    // Gauges drawing later, with draws not sent to OpenGL yet.
    void PutOff(HeldFrame* frame)
    {
        if (std::find(putOff_.begin(), putOff_.end(), frame) == putOff_.end())
            putOff_.push_back(frame);
    }
    void Unputoff(HeldFrame* frame)
    {
        putOff_.erase(std::remove(putOff_.begin(), putOff_.end(), frame), putOff_.end());
    }
    bool IsEs() const { return context_.isOpenGLES(); }
    QHash<QString, std::weak_ptr<GaugeTexture>>& Cache() { return cache_; }
    const QOpenGLFramebufferObject* Bound() const { return bound_; }
    void SetBound(const QOpenGLFramebufferObject* fbo)
    {
        bound_ = fbo;
        readBound_ = fbo;
    }
    // Binds the page for reading only, where OpenGL can: the page being
    // drawn stays bound for drawing, so a software OpenGL goes on drawing
    // it while a finished page is read back. False: bind it whole.
    bool BindForReading(const QOpenGLFramebufferObject* fbo)
    {
        if (!readFramebuffer_)
            return false;
        if (readBound_ != fbo) {
            Gl().glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo->handle());
            readBound_ = fbo;
        }
        return true;
    }

    // The gauges' buffers are regions of a few large drawing pages, so that
    // one panel tick is drawn as a few big scenes instead of fifty small
    // ones (a software OpenGL draws a scene with all its threads at once).
    struct Region {
        int page = -1;
        QRect rect;  // in the page, from its bottom-left corner
    };
    // Kept pictures and frames made smaller for the screen are on pages of
    // their own: a software OpenGL copying from a page that is being drawn
    // first finishes drawing it, and a page is never drawn from itself.
    enum class PageUse { Drawing, Keeping, Showing };
    Region Allocate(QSize size, PageUse use = PageUse::Drawing);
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
    const QOpenGLFramebufferObject* readBound_ = nullptr;
    bool drawState_ = false;
    bool matrixSet_ = false;
    D3DXMATRIX matrix_;
    static constexpr GLuint kNoTexture = ~0u;
    GLuint texture_ = kNoTexture;
    bool readFramebuffer_ = false;
    std::vector<HeldFrame*> held_;
    std::vector<HeldFrame*> shown_;
    std::vector<HeldFrame*> putOff_;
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
        PageUse use = PageUse::Drawing;
    };
    std::vector<DrawingPage> pages_;
};

constexpr int kPageSide = 2048;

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

std::shared_ptr<GlShare>& Shared()
{
    // Never destroyed with the other statics: the application drops it
    // (DropShare) while the platform that made the context is still there.
    static auto* share = new std::shared_ptr<GlShare>();
    return *share;
}

// The context goes with the application, before the platform that made it.
void DropShare() { Shared().reset(); }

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

// The parts of a picture that hold something, as at most four rectangles
// of a grid over the texture: the bounds of what is not wholly clear, less
// the largest wholly clear rectangle inside (the inside of a frame ring).
// A cell is clear when no texel that linear filtering can reach from inside
// it holds anything; such texels add nothing under premultiplied blending,
// so the picture drawn as these rectangles looks the same and the clear
// parts cost no pixels. A few rectangles, not every cell: a software OpenGL
// pays for every triangle as well as every pixel.
class PictureParts {
public:
    static constexpr int kGrid = 32;
    // Filtering reaches one texel past a cell; one more for rounding.
    static constexpr int kMargin = 2;
    // A software OpenGL pays for every triangle as well as every pixel.
    static constexpr size_t kMostRuns = 32;

    struct Cells {
        int u0, v0, u1, v1;  // [u0, u1) x [v0, v1), in cells
    };

    static PictureParts Of(const QImage& rgba)
    {
        PictureParts parts;
        const int w = rgba.width(), h = rgba.height();
        // Tic and band textures are a few texels: nothing to gain.
        if (w < kGrid || h < kGrid)
            return parts;
        // A text's texture is mostly clear around its letters, and drawn
        // large on a display made at twice its size: it is drawn whole
        // within the bounds of its letters on the screen (a turned text's
        // triangles cut into parts would take their texels a rounding
        // apart from the whole quad's).
        const bool small = w < 4 * kGrid || h < 4 * kGrid;
        if (small)
            return Bounds(rgba);
        // Texels that hold something, counted up to each row and column, so
        // that a cell's rectangle (with the margin) is looked up at once.
        std::vector<int> sum(static_cast<size_t>(w + 1) * static_cast<size_t>(h + 1), 0);
        auto at = [&](int x, int y) -> int& {
            return sum[static_cast<size_t>(y) * static_cast<size_t>(w + 1) + static_cast<size_t>(x)];
        };
        // And texels wholly opaque, the same way.
        std::vector<int> solid(sum.size(), 0);
        auto opaque = [&](int x, int y) -> int& {
            return solid[static_cast<size_t>(y) * static_cast<size_t>(w + 1) + static_cast<size_t>(x)];
        };
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const uint32_t*>(rgba.constScanLine(y));
            int row = 0, full = 0;
            for (int x = 0; x < w; ++x) {
                row += line[x] != 0 ? 1 : 0;
                full += line[x] >> 24 == 0xFF ? 1 : 0;
                at(x + 1, y + 1) = at(x + 1, y) + row;
                opaque(x + 1, y + 1) = opaque(x + 1, y) + full;
            }
        }
        bool clear[kGrid][kGrid];
        bool covered[kGrid][kGrid];
        int bu0 = kGrid, bv0 = kGrid, bu1 = 0, bv1 = 0;
        for (int cv = 0; cv < kGrid; ++cv) {
            const int y0 = std::max(0, cv * h / kGrid - kMargin), y1 = std::min(h, (cv + 1) * h / kGrid + kMargin);
            for (int cu = 0; cu < kGrid; ++cu) {
                const int x0 = std::max(0, cu * w / kGrid - kMargin), x1 = std::min(w, (cu + 1) * w / kGrid + kMargin);
                clear[cv][cu] = at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) == 0;
                covered[cv][cu] =
                    opaque(x1, y1) - opaque(x0, y1) - opaque(x1, y0) + opaque(x0, y0) == (x1 - x0) * (y1 - y0);
                if (!clear[cv][cu]) {
                    bu0 = std::min(bu0, cu), bv0 = std::min(bv0, cv);
                    bu1 = std::max(bu1, cu + 1), bv1 = std::max(bv1, cv + 1);
                }
            }
        }
        parts.split_ = true;
        if (bu0 >= bu1)
            return parts;  // wholly clear: nothing to draw
        // The largest rectangle of cells in [u0, u1) x [v0, v1) that are all
        // `in`: for each row, the run of such cells above each cell, and the
        // widest rectangle over those runs.
        auto largest = [](const bool(&in)[kGrid][kGrid], int u0, int v0, int u1, int v1, Cells& found) {
            int best = 0;
            int up[kGrid] = {};
            for (int cv = v0; cv < v1; ++cv) {
                for (int cu = u0; cu < u1; ++cu)
                    up[cu] = in[cv][cu] ? up[cu] + 1 : 0;
                for (int cu = u0; cu < u1; ++cu) {
                    int height = kGrid;
                    for (int end = cu; end < u1 && up[end] > 0; ++end) {
                        height = std::min(height, up[end]);
                        const int area = height * (end + 1 - cu);
                        if (area > best) {
                            best = area;
                            found = {cu, cv + 1 - height, end + 1, cv + 1};
                        }
                    }
                }
            }
            return best;
        };
        // What the picture covers whatever lies under it.
        largest(covered, bu0, bv0, bu1, bv1, parts.cover_);
        // The largest clear rectangle inside the bounds.
        Cells hole{0, 0, 0, 0};
        const int best = largest(clear, bu0, bv0, bu1, bv1, hole);
        const int bounds = (bu1 - bu0) * (bv1 - bv0);
        if (best * 8 < bounds)
            hole = {bu0, bv0, bu0, bv0};  // too small to pay for its triangles
        // Or the cells that hold something as rectangles, where that spares
        // a good part more (a frame with several windows): each row's runs,
        // a run the same as one in the row before growing that one.
        std::vector<Cells> runs, open, next;
        for (int cv = bv0; cv < bv1; ++cv) {
            next.clear();
            for (int cu = bu0; cu < bu1;) {
                if (clear[cv][cu]) {
                    ++cu;
                    continue;
                }
                const int start = cu;
                while (cu < bu1 && !clear[cv][cu])
                    ++cu;
                const auto above =
                    std::find_if(open.begin(), open.end(), [&](const Cells& c) { return c.u0 == start && c.u1 == cu; });
                if (above != open.end()) {
                    next.push_back({start, above->v0, cu, cv + 1});
                    open.erase(above);
                } else {
                    next.push_back({start, cv, cu, cv + 1});
                }
            }
            runs.insert(runs.end(), open.begin(), open.end());
            std::swap(open, next);
        }
        runs.insert(runs.end(), open.begin(), open.end());
        int runsArea = 0;
        for (const Cells& c : runs)
            runsArea += (c.u1 - c.u0) * (c.v1 - c.v0);
        const int holeArea = hole.u0 == hole.u1 ? bounds : bounds - best;
        if (runs.size() <= kMostRuns && runsArea * 8 < holeArea * 7) {
            parts.kept_ = std::move(runs);
            return parts;
        }
        if (hole.u0 == hole.u1 && bounds == kGrid * kGrid) {
            parts.split_ = false;  // the whole picture: draw it as it is
            return parts;
        }
        auto keep = [&](Cells c) {
            if (c.u0 < c.u1 && c.v0 < c.v1)
                parts.kept_.push_back(c);
        };
        if (hole.u0 == hole.u1) {
            keep({bu0, bv0, bu1, bv1});
        } else {
            keep({bu0, bv0, bu1, hole.v0});
            keep({bu0, hole.v0, hole.u0, hole.v1});
            keep({hole.u1, hole.v0, bu1, hole.v1});
            keep({bu0, hole.v1, bu1, bv1});
        }
        return parts;
    }
    // Whether the picture is drawn as the kept rectangles rather than whole.
    bool Split() const { return split_; }
    // Whether the picture is drawn whole within the screen's bounds of its
    // one kept rectangle rather than as that rectangle.
    bool Within() const { return within_; }
    const std::vector<Cells>& Kept() const { return kept_; }
    // The largest rectangle the picture covers with opaque texels only
    // (with the margin); empty when none.
    const Cells& Cover() const { return cover_; }

private:
    // The bounds of the cells that are not clear, as the grid of Of finds
    // them, from the bounds of the texels that hold something (a text's
    // texture is made anew whenever its text changes: this is quicker).
    static PictureParts Bounds(const QImage& rgba)
    {
        PictureParts parts;
        const int w = rgba.width(), h = rgba.height();
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const uint32_t*>(rgba.constScanLine(y));
            int first = 0;
            while (first < w && line[first] == 0)
                ++first;
            if (first == w)
                continue;
            int last = w - 1;
            while (line[last] == 0)
                --last;
            x0 = std::min(x0, first), x1 = std::max(x1, last);
            y0 = std::min(y0, y), y1 = y;
        }
        parts.split_ = true;
        if (x1 < 0)
            return parts;  // wholly clear: nothing to draw
        // A cell holds something when its texels, with the margin, reach
        // into the bounds.
        auto cells = [](int from, int to, int side, int& c0, int& c1) {
            c0 = 0;
            while ((c0 + 1) * side / kGrid + kMargin <= from)
                ++c0;
            c1 = kGrid;
            while (std::max(0, (c1 - 1) * side / kGrid - kMargin) > to)
                --c1;
        };
        int bu0 = 0, bu1 = 0, bv0 = 0, bv1 = 0;
        cells(x0, x1, w, bu0, bu1);
        cells(y0, y1, h, bv0, bv1);
        parts.within_ = bu1 - bu0 < kGrid || bv1 - bv0 < kGrid;
        parts.split_ = parts.within_;
        parts.kept_.push_back({bu0, bv0, bu1, bv1});
        return parts;
    }

    bool split_ = false;
    bool within_ = false;
    Cells cover_{0, 0, 0, 0};
    std::vector<Cells> kept_;
};

class GlTexture : public GaugeTexture {
public:
    GlTexture(std::weak_ptr<GlShare> share, GLuint id, QSize size, QString source, PictureParts parts)
        : share_(std::move(share)),
          id_(id),
          serial_(++lastSerial_),
          size_(size),
          source_(std::move(source)),
          parts_(std::move(parts))
    {
    }
    ~GlTexture() override
    {
        if (auto share = share_.lock(); share && share->MakeCurrent()) {
            share->TextureGoing(serial_);
            share->Gl().glDeleteTextures(1, &id_);
            // Its name may come back for another texture.
            share->ForgetTexture();
        }
    }
    QSize Size() const override { return size_; }
    QString Source() const override { return source_; }
    GLuint Id() const { return id_; }
    // Never the same for two textures, unlike the name OpenGL gives.
    uint64_t Serial() const { return serial_; }
    const PictureParts& Parts() const { return parts_; }

private:
    static inline std::atomic<uint64_t> lastSerial_{0};
    std::weak_ptr<GlShare> share_;
    GLuint id_;
    uint64_t serial_;
    QSize size_;
    QString source_;
    PictureParts parts_;
};

float Mix(float a, float b, float f)
{
    // Exact at both ends, so the corners of a picture stay where they were.
    return (1 - f) * a + f * b;
}

// The quad of a two-triangle strip as a map from texture coordinates to
// positions, when it is a parallelogram whose corners hold the texture's
// corners along its sides, in one colour (a picture); otherwise not valid.
struct PictureQuad {
    bool valid = false;
    GaugeVertex v[4];
    bool sAlongU = true;  // v0 -> v1 runs along u (else along v)

    explicit PictureQuad(const GaugeVertex* q)
    {
        for (int i = 0; i < 4; ++i)
            v[i] = q[i];
        auto unit = [](float f) { return f == 0.0f || f == 1.0f; };
        for (const GaugeVertex& c : v)
            if (!unit(c.tu) || !unit(c.tv) || c.diffuse != v[0].diffuse || c.specular != v[0].specular)
                return;
        const bool uStep1 = v[1].tu != v[0].tu, vStep1 = v[1].tv != v[0].tv;
        const bool uStep2 = v[2].tu != v[0].tu, vStep2 = v[2].tv != v[0].tv;
        if (uStep1 == vStep1 || uStep2 == vStep2 || uStep1 == uStep2)
            return;
        if (v[3].tu != (uStep1 ? v[1].tu : v[2].tu) || v[3].tv != (vStep1 ? v[1].tv : v[2].tv))
            return;
        auto close = [](float a, float b, float scale) { return std::fabs(a - b) <= 1e-4f * (1 + scale); };
        const float scale = std::fabs(v[0].x) + std::fabs(v[1].x) + std::fabs(v[2].x) + std::fabs(v[0].y) +
                            std::fabs(v[1].y) + std::fabs(v[2].y) + std::fabs(v[0].z) + std::fabs(v[1].z) +
                            std::fabs(v[2].z);
        if (!close(v[3].x, v[1].x + v[2].x - v[0].x, scale) || !close(v[3].y, v[1].y + v[2].y - v[0].y, scale) ||
            !close(v[3].z, v[1].z + v[2].z - v[0].z, scale))
            return;
        sAlongU = uStep1;
        valid = true;
    }

    // The point at s along v0 -> v1 and t along v0 -> v2.
    GaugeVertex At(float s, float t) const
    {
        GaugeVertex r = v[0];
        r.x = Mix(Mix(v[0].x, v[1].x, s), Mix(v[2].x, v[3].x, s), t);
        r.y = Mix(Mix(v[0].y, v[1].y, s), Mix(v[2].y, v[3].y, s), t);
        r.z = Mix(Mix(v[0].z, v[1].z, s), Mix(v[2].z, v[3].z, s), t);
        r.tu = Mix(Mix(v[0].tu, v[1].tu, s), Mix(v[2].tu, v[3].tu, s), t);
        r.tv = Mix(Mix(v[0].tv, v[1].tv, s), Mix(v[2].tv, v[3].tv, s), t);
        return r;
    }

    // Texture cells [c0, c1) along u (or v) as the quad's own grid steps
    // along v0 -> v1 (along == 1) or v0 -> v2 (along == 2).
    std::pair<int, int> Steps(int c0, int c1, int along) const
    {
        constexpr int n = PictureParts::kGrid;
        const GaugeVertex& end = v[along];
        const bool rising = (along == 1) == sAlongU ? end.tu > v[0].tu : end.tv > v[0].tv;
        return rising ? std::pair{c0, c1} : std::pair{n - c1, n - c0};
    }
};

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
};

struct FrameCommands {
    std::vector<FrameCommand> commands;
    std::vector<GaugeVertex> vertices;

    void Reset()
    {
        commands.clear();
        vertices.clear();
    }
    bool Same(size_t i, const FrameCommands& other) const
    {
        if (i >= commands.size() || i >= other.commands.size())
            return false;
        const FrameCommand& a = commands[i];
        const FrameCommand& b = other.commands[i];
        if (a.clear != b.clear)
            return false;
        if (a.clear)
            return a.argb == b.argb;
        return a.serial == b.serial && a.count == b.count && a.matrix == b.matrix && a.bounded == b.bounded &&
               (!a.bounded || a.within == b.within) &&
               (a.count == 0 || std::memcmp(vertices.data() + a.first, other.vertices.data() + b.first,
                                            a.count * sizeof(GaugeVertex)) == 0);
    }
};

// A few rectangles that hold every pixel some draws touched, in a
// gauge's buffer from its bottom-left corner. Rectangles near each other
// become one, and many become their bounds: each is a draw of its own.
class Dirt {
public:
    void Add(QRect r)
    {
        if (r.isEmpty())
            return;
        for (size_t i = 0; i < rects_.size();) {
            if (rects_[i].adjusted(-kNear, -kNear, kNear, kNear).intersects(r)) {
                r = r.united(rects_[i]);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                i = 0;
            } else {
                ++i;
            }
        }
        rects_.push_back(r);
        if (rects_.size() > kMost) {
            QRect bounds;
            for (const QRect& d : rects_)
                bounds = bounds.united(d);
            rects_.assign(1, bounds);
        }
    }
    void Clear() { rects_.clear(); }
    const std::vector<QRect>& Rects() const { return rects_; }

private:
    static constexpr int kNear = 16;
    static constexpr size_t kMost = 6;
    std::vector<QRect> rects_;
};

// The pixels of a buffer of `size` that a draw or clear can change: the
// bounds of the draw's corners as the vertex shader places them, two
// pixels more all round (rasterising covers only pixels whose middle is
// inside a triangle); the whole buffer for a clear, or when a corner lies
// at or behind the eye.
QRect Touched(const FrameCommand& c, const GaugeVertex* vertices, QSize size)
{
    const QRect all(QPoint(0, 0), size);
    if (c.clear)
        return all;
    if (c.count == 0)
        return {};
    const auto& m = c.matrix.m;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (size_t i = 0; i < c.count; ++i) {
        const GaugeVertex& v = vertices[i];
        const float px = v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + m[3][0];
        const float py = v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + m[3][1];
        const float pw = v.x * m[0][3] + v.y * m[1][3] + v.z * m[2][3] + m[3][3];
        if (!(pw > 1e-6f))
            return all;
        // Turned upside down as the shader turns it.
        const float nx = px / pw, ny = -py / pw;
        if (!std::isfinite(nx) || !std::isfinite(ny))
            return all;
        if (i == 0) {
            x0 = x1 = nx;
            y0 = y1 = ny;
        } else {
            x0 = std::min(x0, nx), x1 = std::max(x1, nx);
            y0 = std::min(y0, ny), y1 = std::max(y1, ny);
        }
    }
    const double w = size.width(), h = size.height();
    auto at = [](double ndc, double side) { return std::clamp((ndc + 1) / 2 * side, -1.0, side + 1); };
    const int left = static_cast<int>(std::floor(at(x0, w))) - 2;
    const int right = static_cast<int>(std::ceil(at(x1, w))) + 2;
    const int bottom = static_cast<int>(std::floor(at(y0, h))) - 2;
    const int top = static_cast<int>(std::ceil(at(y1, h))) + 2;
    return QRect(QPoint(left, bottom), QPoint(right - 1, top - 1)) & all;
}

// Whether the corners of a strip's quad lie square on the screen under the
// transform, the same distance from the eye: its edges run exactly along
// the rows and columns.
bool Square(const GaugeVertex* quad, const D3DXMATRIX& matrix)
{
    const auto& m = matrix.m;
    float x[4], y[4], w[4];
    for (int i = 0; i < 4; ++i) {
        const GaugeVertex& v = quad[i];
        x[i] = v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + m[3][0];
        y[i] = v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + m[3][1];
        w[i] = v.x * m[0][3] + v.y * m[1][3] + v.z * m[2][3] + m[3][3];
    }
    if (w[1] != w[0] || w[2] != w[0] || w[3] != w[0])
        return false;
    return (y[1] == y[0] && y[3] == y[2] && x[2] == x[0] && x[3] == x[1]) ||
           (x[1] == x[0] && x[3] == x[2] && y[2] == y[0] && y[3] == y[1]);
}

// What of `r` lies outside `cut`, where that is a rectangle; else `r`.
QRect Outside(QRect r, const QRect& cut)
{
    if (r.isEmpty() || !r.intersects(cut))
        return r;
    if (cut.left() <= r.left() && cut.right() >= r.right()) {
        if (cut.top() <= r.top())
            r.setTop(cut.bottom() + 1);
        else if (cut.bottom() >= r.bottom())
            r.setBottom(cut.top() - 1);
    } else if (cut.top() <= r.top() && cut.bottom() >= r.bottom()) {
        if (cut.left() <= r.left())
            r.setLeft(cut.right() + 1);
        else if (cut.right() >= r.right())
            r.setRight(cut.left() - 1);
    }
    return r;
}

// One row of a frame at half its size: each of `count` pixels the mean of
// the two RGBA texels of each of the rows `top` and `bottom` under it, then
// of the two rows, each mean rounded half up; written in RGBA bytes, or in
// the screen's words (B G R A in memory) with `words`.
void HalveRow(const uint8_t* top, const uint8_t* bottom, uint8_t* out, int count, bool words)
{
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time: the mean of two bytes rounded half up is what
    // the processor's byte average gives.
    const auto pairs = [](const uint8_t* from) {
        const __m128 a = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
        const __m128 b = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16)));
        return _mm_avg_epu8(_mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0))),
                            _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1))));
    };
    const __m128i redBlue = _mm_set1_epi32(0x00FF00FF);
    for (; x + 4 <= count; x += 4, top += 32, bottom += 32, out += 16) {
        __m128i mean = _mm_avg_epu8(pairs(top), pairs(bottom));
        if (words) {
            const __m128i rb = _mm_and_si128(mean, redBlue);
            mean = _mm_or_si128(_mm_andnot_si128(redBlue, mean),
                                _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), mean);
    }
#endif
    const int r = words ? 2 : 0, b = words ? 0 : 2;
    for (; x < count; ++x, top += 8, bottom += 8, out += 4) {
        uint8_t mean[4];
        for (int c = 0; c < 4; ++c) {
            const int upper = (top[c] + top[c + 4] + 1) >> 1;
            const int lower = (bottom[c] + bottom[c + 4] + 1) >> 1;
            mean[c] = static_cast<uint8_t>((upper + lower + 1) >> 1);
        }
        out[r] = mean[0];
        out[1] = mean[1];
        out[b] = mean[2];
        out[3] = mean[3];
    }
}

// The pixels a command can change: those it touches, within its bounds.
QRect Reach(const FrameCommand& c, const GaugeVertex* vertices, QSize size)
{
    const QRect touched = Touched(c, vertices, size);
    return c.bounded ? touched & c.within : touched;
}

}  // namespace

// Most of a dial is the same from frame to frame: its face, bands, tics
// and captions come first, and only the needle, readout and bug on top
// move. A frame that begins with the same draws as the last one (same
// clear, textures, transforms and corners) keeps the picture after those
// draws, the kept picture, in a region of its own; while a later frame
// begins the same way its draws are held back and the kept picture is
// copied in their place, pixel for pixel. The first draw that differs
// draws what was held back first, so the frame is always the one its draws
// make. A frame's draws are recorded until it ends; then, over the last
// frame's picture, it is drawn only within the bounds of the draws that
// differ from the last frame's: outside them both frames make the same
// pixels.
struct GlDevice::Impl final : HeldFrame {
    std::shared_ptr<GlShare> share;
    GlShare::Region region;
    QSize size;
    D3DXMATRIX world, view, projection;
    D3DXMATRIX combined;
    bool combinedStale = true;
    GLuint texture = 0;  // 0: the white texture
    uint64_t textureSerial = 0;
    const GlTexture* textureObject = nullptr;

    // Triangles waiting to be drawn with one texture and one transform.
    std::vector<GaugeVertex> batch;
    GLuint batchTexture = 0;
    uint64_t batchSerial = 0;
    D3DXMATRIX batchMatrix;
    // Every triangle of the batch is a picture drawn within its bounds,
    // all of them within batchWithin.
    bool batchBounded = true;
    QRect batchWithin;
    QRect batchCover;

    bool framePending = false;
    QImage frame;
    bool shownPending = false;  // presented since the frame was last drawn smaller
    bool shownRead = true;      // the smaller frame read back since it was drawn
    bool midFrame = false;      // cleared and not presented yet
    GlShare::Region shownRegion;
    QImage shown;
    // A frame shown at half its size is made smaller here from its changed
    // parts read back (see Halve).
    bool halveHere = true;
    std::vector<uint8_t> halving;
    std::vector<std::optional<QRect>> uncovered;  // DrawHeld's, kept for its memory

    // The frame begun by the last clear, and the last presented one.
    static constexpr size_t kKeepAtLeast = 3;  // the clear and two draws
    bool keepStill = true;
    bool inFrame = false;
    FrameCommands now, last;
    size_t matched = 0;     // the first commands of now that are last's
    bool holding = false;   // now's commands [0, matched) not drawn yet
    size_t keptLength = 0;  // last's first commands that the kept picture holds; 0: none
    size_t wanted = 0;      // keep the picture after this many commands when reached
    GlShare::Region kept;
    // The buffer holds the picture of `last` (it is not so after draws
    // outside a frame): a frame is drawn only where its draws and last's
    // differ, within `clip` (in the buffer, from its bottom-left corner)
    // while `clipping`.
    bool lastDrawn = false;
    bool clipping = false;
    QRect clip;
    // Where the buffer changed since its frame was last made smaller for
    // the screen; all of it while `unshownAll`.
    Dirt unshown;
    bool unshownAll = true;
    int64_t spared = 0;
    bool unchanged = false;  // the frame ended was the one before it
    // Drawing later: every command of now is recorded and none drawn yet
    // (putOff); the frame has ended as well (endPutOff).
    bool drawLater = false;
    bool putOff = false;
    bool endPutOff = false;

    virtual ~Impl()
    {
        if (holding)
            share->Unhold(this);
        share->Unputoff(this);
        share->Unshows(this);
        share->Release(kept);
        share->Release(shownRegion);
    }

    void Current()
    {
        if (!share->MakeCurrent())
            throw RuntimeError(ErrDeviceIo, QStringLiteral("the OpenGL context was lost"));
    }

    void Bind()
    {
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
        if (clipping)
            gl.glScissor(r.x() + clip.x(), r.y() + clip.y(), clip.width(), clip.height());
        else
            gl.glScissor(r.x(), r.y(), r.width(), r.height());
    }

    const D3DXMATRIX& Combined()
    {
        if (combinedStale) {
            combined = D3DXMatrixMultiply(D3DXMatrixMultiply(world, view), projection);
            combinedStale = false;
        }
        return combined;
    }

    // A picture's quad as the parts of it that hold something. False when
    // the quad is not a plain picture quad.
    bool AddPicture(const GaugeVertex* quad, const PictureParts& parts)
    {
        const PictureQuad q(quad);
        if (!q.valid)
            return false;
        auto at = [](int k) { return static_cast<float>(k) / static_cast<float>(PictureParts::kGrid); };
        for (const PictureParts::Cells& c : parts.Kept()) {
            const auto [s0, s1] = q.sAlongU ? q.Steps(c.u0, c.u1, 1) : q.Steps(c.v0, c.v1, 1);
            const auto [t0, t1] = q.sAlongU ? q.Steps(c.v0, c.v1, 2) : q.Steps(c.u0, c.u1, 2);
            // The same turn as the strip's two triangles (v0 v1 v2, v2 v1 v3).
            const GaugeVertex a = q.At(at(s0), at(t0)), b = q.At(at(s1), at(t0));
            const GaugeVertex c2 = q.At(at(s0), at(t1)), d = q.At(at(s1), at(t1));
            batch.insert(batch.end(), {a, b, c2, c2, b, d});
        }
        return true;
    }

    // A picture's quad drawn whole within the screen's bounds of its kept
    // rectangles; nothing when the picture is wholly clear. False when the
    // quad is not a plain picture quad.
    bool AddWithin(const GaugeVertex* quad, const PictureParts& parts)
    {
        const PictureQuad q(quad);
        if (!q.valid)
            return false;
        if (parts.Kept().empty())
            return true;
        auto at = [](int k) { return static_cast<float>(k) / static_cast<float>(PictureParts::kGrid); };
        PictureParts::Cells c = parts.Kept().front();
        for (const PictureParts::Cells& k : parts.Kept())
            c = {std::min(c.u0, k.u0), std::min(c.v0, k.v0), std::max(c.u1, k.u1), std::max(c.v1, k.v1)};
        const auto [s0, s1] = q.sAlongU ? q.Steps(c.u0, c.u1, 1) : q.Steps(c.v0, c.v1, 1);
        const auto [t0, t1] = q.sAlongU ? q.Steps(c.v0, c.v1, 2) : q.Steps(c.u0, c.u1, 2);
        const GaugeVertex corners[4] = {q.At(at(s0), at(t0)), q.At(at(s1), at(t0)), q.At(at(s0), at(t1)),
                                        q.At(at(s1), at(t1))};
        FrameCommand part;
        part.matrix = batchMatrix;
        part.count = 4;
        batchWithin |= Touched(part, corners, region.rect.size());
        batch.insert(batch.end(), {quad[0], quad[1], quad[2], quad[2], quad[1], quad[3]});
        return true;
    }

    // The pixels an opaque picture's quad, square on the screen, covers
    // whatever lies under them (those whose middles lie inside its opaque
    // cells), kept for the batch when more than its others'.
    void AddCover(const GaugeVertex* quad, const PictureParts& parts, const D3DXMATRIX& matrix)
    {
        const PictureParts::Cells& c = parts.Cover();
        if (c.u0 >= c.u1 || c.v0 >= c.v1 || quad[0].diffuse >> 24 != 0xFF || !Square(quad, matrix))
            return;
        const PictureQuad q(quad);
        if (!q.valid)
            return;
        auto at = [](int k) { return static_cast<float>(k) / static_cast<float>(PictureParts::kGrid); };
        const auto [s0, s1] = q.sAlongU ? q.Steps(c.u0, c.u1, 1) : q.Steps(c.v0, c.v1, 1);
        const auto [t0, t1] = q.sAlongU ? q.Steps(c.v0, c.v1, 2) : q.Steps(c.u0, c.u1, 2);
        const GaugeVertex corners[4] = {q.At(at(s0), at(t0)), q.At(at(s1), at(t0)), q.At(at(s0), at(t1)),
                                        q.At(at(s1), at(t1))};
        const auto& m = matrix.m;
        const double w = region.rect.width(), h = region.rect.height();
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        for (int i = 0; i < 4; ++i) {
            const GaugeVertex& v = corners[i];
            const float pw = v.x * m[0][3] + v.y * m[1][3] + v.z * m[2][3] + m[3][3];
            if (!(pw > 1e-6f))
                return;
            const double x = (v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + m[3][0]) / pw;
            const double y = -(v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + m[3][1]) / pw;
            if (!std::isfinite(x) || !std::isfinite(y))
                return;
            x0 = i ? std::min(x0, x) : x, x1 = i ? std::max(x1, x) : x;
            y0 = i ? std::min(y0, y) : y, y1 = i ? std::max(y1, y) : y;
        }
        // Pixels whose middles lie a quarter of a pixel inside: their
        // texels, with the margin, are opaque.
        const int left = static_cast<int>(std::ceil((x0 + 1) / 2 * w - 0.25));
        const int right = static_cast<int>(std::floor((x1 + 1) / 2 * w - 0.75));
        const int bottom = static_cast<int>(std::ceil((y0 + 1) / 2 * h - 0.25));
        const int top = static_cast<int>(std::floor((y1 + 1) / 2 * h - 0.75));
        const QRect cover = QRect(QPoint(left, bottom), QPoint(right, top)) & QRect(QPoint(0, 0), region.rect.size());
        if (!cover.isEmpty() && static_cast<qint64>(cover.width()) * cover.height() >
                                    static_cast<qint64>(batchCover.width()) * batchCover.height())
            batchCover = cover;
    }

    // Draws a command; within `only` as well where given (in the buffer,
    // from its bottom-left corner).
    void Execute(const FrameCommand& c, const GaugeVertex* vertices, const QRect* only = nullptr)
    {
        // A clear changes all of the buffer; a frame drawn within its clip
        // only what lies inside (told once, before it is drawn).
        if (c.clear && !clipping)
            unshownAll = true;
        else if (!unshownAll && !clipping)
            unshown.Add(Reach(c, vertices, region.rect.size()));
        Bind();
        QOpenGLFunctions& gl = share->Gl();
        const QRect& r = region.rect;
        const QRect all(QPoint(0, 0), r.size());
        if (only) {
            const QRect within = *only & (c.bounded ? c.within : all) & (clipping ? clip : all);
            if (within.isEmpty())
                return;
            gl.glScissor(r.x() + within.x(), r.y() + within.y(), within.width(), within.height());
        }
        if (c.clear) {
            const uint32_t argb = c.argb;
            const float a = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
            // The buffer holds premultiplied colour, as blending leaves it.
            gl.glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f * a,
                            static_cast<float>((argb >> 8) & 0xFF) / 255.0f * a,
                            static_cast<float>(argb & 0xFF) / 255.0f * a, a);
            gl.glClear(GL_COLOR_BUFFER_BIT);
            return;
        }
        if (c.bounded && !only) {
            const QRect within = c.within & (clipping ? clip : all);
            if (within.isEmpty())
                return;
            gl.glScissor(r.x() + within.x(), r.y() + within.y(), within.width(), within.height());
        }
        share->UseDrawState();
        share->UseMatrix(c.matrix);
        share->UseTexture(c.texture ? c.texture : share->White());
        gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(c.count * sizeof(GaugeVertex)), vertices,
                        GL_STREAM_DRAW);
        gl.glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(c.count));
    }

    // Draws one region over another as one unblended picture of the other
    // page: texel for pixel when both are the same size, else smoothly
    // (each pixel from the four texels nearest its middle).
    void Copy(const GlShare::Region& from, const GlShare::Region& to, const std::vector<QRect>* parts = nullptr)
    {
        if (parts && parts->empty())
            return;
        Current();
        QOpenGLFramebufferObject* target = share->Page(to.page);
        if (share->Bound() != target) {
            target->bind();
            share->SetBound(target);
        }
        QOpenGLFunctions& gl = share->Gl();
        const QRect& b = to.rect;
        gl.glViewport(b.x(), b.y(), b.width(), b.height());
        gl.glEnable(GL_SCISSOR_TEST);
        gl.glScissor(b.x(), b.y(), b.width(), b.height());
        const QOpenGLFramebufferObject* source = share->Page(from.page);
        const QRect& a = from.rect;
        const float w = static_cast<float>(source->width()), h = static_cast<float>(source->height());
        const float u0 = static_cast<float>(a.x()) / w, u1 = static_cast<float>(a.x() + a.width()) / w;
        const float v0 = static_cast<float>(a.y()) / h, v1 = static_cast<float>(a.y() + a.height()) / h;
        // The shader turns the picture upside down: the page's first row
        // goes to the top of the clip space, which is the buffer's first row.
        auto corner = [](float x, float y, float u, float v) {
            GaugeVertex c;
            c.x = x, c.y = y, c.z = 0.5f, c.diffuse = 0xFFFFFFFFu, c.tu = u, c.tv = v;
            return c;
        };
        const GaugeVertex quad[6] = {corner(-1, 1, u0, v0),  corner(1, 1, u1, v0), corner(-1, -1, u0, v1),
                                     corner(-1, -1, u0, v1), corner(1, 1, u1, v0), corner(1, -1, u1, v1)};
        share->UseDrawState();
        share->UseMatrix(D3DXMatrixIdentity());
        share->UseTexture(source->texture());
        const GLint filter = a.size() == b.size() ? GL_NEAREST : GL_LINEAR;
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        gl.glDisable(GL_BLEND);
        gl.glDisable(GL_CULL_FACE);
        gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(quad)), quad, GL_STREAM_DRAW);
        if (!parts) {
            gl.glDrawArrays(GL_TRIANGLES, 0, 6);
        } else {
            // The same quad within each part only: those pixels come out
            // as the whole copy gives them.
            for (const QRect& p : *parts) {
                gl.glScissor(b.x() + p.x(), b.y() + p.y(), p.width(), p.height());
                gl.glDrawArrays(GL_TRIANGLES, 0, 6);
            }
        }
        gl.glEnable(GL_CULL_FACE);
        gl.glEnable(GL_BLEND);
    }

    // The page a read back comes from, bound for reading.
    void BindToRead(int pageIndex)
    {
        Current();
        QOpenGLFramebufferObject* page = share->Page(pageIndex);
        if (!share->BindForReading(page)) {
            page->bind();
            share->SetBound(page);
        }
    }

    // Reads a region back into an image of its size, whose memory is used
    // again while nobody else holds the image. For the screen (`forScreen`)
    // in the 32-bit words a painter copies as they are, where OpenGL reads
    // them so; otherwise in RGBA bytes.
    void Read(const GlShare::Region& from, QImage& into, bool forScreen = false)
    {
        BindToRead(from.page);
        const QRect& r = from.rect;
        QOpenGLFunctions& gl = share->Gl();
        gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // A fresh image of this size is fresh pages for the system to hand out.
        const bool words = forScreen && !share->IsEs();
        const QImage::Format format =
            words ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGBA8888_Premultiplied;
        if (into.size() != r.size() || into.format() != format || !into.isDetached())
            into = QImage(r.size(), format);
        // Drawn upside down: the rows come back top down.
        gl.glReadPixels(r.x(), r.y(), r.width(), r.height(), words ? GL_BGRA : GL_RGBA,
                        words ? GL_UNSIGNED_INT_8_8_8_8_REV : GL_UNSIGNED_BYTE, into.bits());
    }

    void DrawShown() override
    {
        if (!shownPending || midFrame || putOff || shownRegion.page < 0)
            return;
        Flush();
        if (unshownAll) {
            Copy(region, shownRegion);
        } else {
            // Each pixel made smaller is smoothed from the buffer's pixels
            // around its middle: the changed parts, as far again as a
            // smaller pixel reaches, made smaller.
            const QSize from = region.rect.size(), to = shownRegion.rect.size();
            const double sx = static_cast<double>(to.width()) / from.width();
            const double sy = static_cast<double>(to.height()) / from.height();
            Dirt parts;
            for (const QRect& r : unshown.Rects()) {
                const QPoint a(static_cast<int>(std::floor(r.left() * sx)) - 2,
                               static_cast<int>(std::floor(r.top() * sy)) - 2);
                const QPoint b(static_cast<int>(std::ceil((r.right() + 1) * sx)) + 2,
                               static_cast<int>(std::ceil((r.bottom() + 1) * sy)) + 2);
                parts.Add(QRect(a, b - QPoint(1, 1)) & QRect(QPoint(0, 0), to));
            }
            Copy(region, shownRegion, &parts.Rects());
        }
        unshown.Clear();
        unshownAll = false;
        shownPending = false;
        shownRead = false;
    }

    // The frame at half its size, each pixel the smooth mean of the four
    // under it: the two of each row first, then the two rows, each mean
    // rounded half up. That is a software OpenGL's smooth copy to the
    // pixel, where a copy to half the size samples every pixel's middle
    // exactly between its texels; reading back the changed parts at the
    // full size and making them smaller here costs a fraction of that copy.
    void Halve()
    {
        const QSize to = region.rect.size() / 2;
        const bool words = !share->IsEs();
        const QImage::Format format =
            words ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGBA8888_Premultiplied;
        if (shown.size() != to || shown.format() != format) {
            shown = QImage(to, format);
            shown.fill(0xFF000000u);
            unshownAll = true;
            shownPending = true;
        }
        if (!shownPending || midFrame || putOff)
            return;
        Dirt parts;
        if (unshownAll) {
            parts.Add(QRect(QPoint(0, 0), to));
        } else {
            for (const QRect& r : unshown.Rects())
                parts.Add(QRect(QPoint(r.left() / 2, r.top() / 2), QPoint(r.right() / 2, r.bottom() / 2)) &
                          QRect(QPoint(0, 0), to));
        }
        BindToRead(region.page);
        QOpenGLFunctions& gl = share->Gl();
        gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // The rows come back top down, as the frame's (drawn upside down).
        uchar* const into = shown.bits();
        const qsizetype line = shown.bytesPerLine();
        for (const QRect& p : parts.Rects()) {
            if (p.isEmpty())
                continue;
            const int w = p.width() * 2, h = p.height() * 2;
            halving.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
            gl.glReadPixels(region.rect.x() + p.x() * 2, region.rect.y() + p.y() * 2, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                            halving.data());
            // RGBA bytes in; the screen's words (B G R A in memory) out
            // where OpenGL reads them so.
            for (int y = 0; y < p.height(); ++y) {
                const uint8_t* top = halving.data() + static_cast<size_t>(y) * 2 * static_cast<size_t>(w) * 4;
                HalveRow(top, top + static_cast<size_t>(w) * 4, into + (p.y() + y) * line + p.x() * 4, p.width(),
                         words);
            }
        }
        unshown.Clear();
        unshownAll = false;
        shownPending = false;
        shownRead = true;
    }

    void Keep()
    {
        if (kept.page < 0) {
            kept = share->Allocate(region.rect.size(), GlShare::PageUse::Keeping);
            if (kept.page < 0) {
                keepStill = false;
                return;
            }
        }
        Copy(region, kept);
    }

    // The kept picture stands for the draws up to now: kept for the next
    // frames.
    void TakeKeep()
    {
        Keep();
        keptLength = keepStill ? wanted : 0;
        wanted = 0;
    }

    // Where this frame's draws and last's differ, by their place in the
    // frame: everywhere else both make the same pixels.
    // Less what an opaque picture drawn in both covers where no draw after
    // it differs: there both make the picture's pixels.
    QRect Differing() const
    {
        QRect bounds;
        std::vector<QRect> covers;
        const QSize side = region.rect.size();
        const size_t n = std::max(now.commands.size(), last.commands.size());
        for (size_t i = n; i-- > 0;) {
            const bool inNow = i < now.commands.size(), inLast = i < last.commands.size();
            if (i < matched || (inNow && inLast && now.Same(i, last))) {
                const QRect& cover = now.commands[i].cover;
                if (!cover.isEmpty() && !cover.intersects(bounds))
                    covers.push_back(cover);
                continue;
            }
            if (inNow)
                bounds |= Reach(now.commands[i], now.vertices.data() + now.commands[i].first, side);
            if (inLast)
                bounds |= Reach(last.commands[i], last.vertices.data() + last.commands[i].first, side);
        }
        for (const QRect& cover : covers)
            bounds = Outside(bounds, cover);
        return bounds.isEmpty() ? QRect() : bounds;
    }

    // Draws what was held back: the kept picture where it stands for the
    // first of those draws, the others one by one; the frame goes on
    // without holding. A frame put off is drawn whole, and ended when it
    // had ended; a whole frame over the last one's picture is drawn only
    // where the two differ (unless a picture is kept on the way, which
    // needs the whole buffer drawn).
    void DrawHeld() override
    {
        if (!holding && !putOff)
            return;
        const size_t upto = putOff ? now.commands.size() : matched;
        const bool ended = endPutOff;
        const bool whole = putOff && ended && lastDrawn;
        if (holding) {
            holding = false;
            share->Unhold(this);
        }
        if (putOff) {
            putOff = false;
            endPutOff = false;
            share->Unputoff(this);
        }
        const bool fromKept = keptLength > 0 && matched >= keptLength;
        const size_t from = fromKept ? keptLength : 0;
        const bool keeps = wanted > from && wanted <= std::min(matched, upto);
        if (whole && !keeps) {
            clip = Differing();
            clipping = true;
            unshown.Add(clip);
        }
        if (fromKept) {
            if (clipping) {
                const std::vector<QRect> parts{clip};
                Copy(kept, region, &parts);
            } else {
                Copy(kept, region);
                unshownAll = true;
            }
            spared += static_cast<int64_t>(keptLength);
        }
        // Where an opaque picture drawn later in these draws covers what
        // lies under it, the draws before it are left out there: the
        // picture makes those pixels whatever was drawn. Not across the
        // point where a picture is kept: that holds every pixel of its draws.
        const QSize side = region.rect.size();
        uncovered.assign(upto - from, std::nullopt);
        std::vector<QRect> covers;
        for (size_t i = upto; i-- > from;) {
            if (keeps && i + 1 == wanted)
                covers.clear();
            const FrameCommand& c = now.commands[i];
            if (!covers.empty()) {
                QRect limit = c.clear ? QRect(QPoint(0, 0), side) : Reach(c, now.vertices.data() + c.first, side);
                for (const QRect& cover : covers)
                    limit = Outside(limit, cover);
                uncovered[i - from] = limit;
            }
            if (!c.cover.isEmpty())
                covers.push_back(c.cover);
        }
        for (size_t i = from; i < upto; ++i) {
            const FrameCommand& c = now.commands[i];
            const GaugeVertex* vertices = now.vertices.data() + c.first;
            // A draw wholly outside the clip changes none of its pixels.
            if (const std::optional<QRect>& limit = uncovered[i - from]) {
                if (!limit->isEmpty() && (!clipping || limit->intersects(clip)))
                    Execute(c, vertices, &*limit);
            } else if (!clipping || Reach(c, vertices, side).intersects(clip)) {
                Execute(c, vertices);
            }
            if (i < matched && i + 1 == wanted)
                TakeKeep();
        }
        clipping = false;
        if (ended)
            FinishFrame();
    }

    void DrawPutOff(uint64_t going) override
    {
        if (!putOff)
            return;
        bool uses = !batch.empty() && batchSerial == going;
        for (const FrameCommand& c : now.commands)
            uses = uses || (!c.clear && c.serial == going);
        if (!uses)
            return;
        Flush();
        DrawHeld();
    }

    void Add(const FrameCommand& command, const GaugeVertex* vertices)
    {
        if (!inFrame) {
            // Over the frame put off, as they would be over the frame drawn.
            DrawHeld();
            Execute(command, vertices);
            lastDrawn = false;
            return;
        }
        const size_t i = now.commands.size();
        FrameCommand c = command;
        c.first = now.vertices.size();
        if (c.count > 0)
            now.vertices.insert(now.vertices.end(), vertices, vertices + c.count);
        now.commands.push_back(c);
        const bool same = matched == i && now.Same(i, last);
        if (same)
            ++matched;
        if (putOff)
            return;
        // While the frame is the last one so far, nothing is drawn: the
        // whole of it may be the same, and then the gauge's buffer holds it.
        if (holding) {
            if (same)
                return;
            DrawHeld();
        }
        Execute(now.commands[i], now.vertices.data() + c.first);
        if (same && matched == wanted)
            TakeKeep();
    }

    void Flush()
    {
        if (batch.empty())
            return;
        FrameCommand c;
        c.texture = batchTexture;
        c.serial = batchSerial;
        c.matrix = batchMatrix;
        c.count = batch.size();
        c.bounded = batchBounded;
        c.within = batchWithin;
        c.cover = batchCover;
        Add(c, batch.data());
        batch.clear();
        batchBounded = true;
        batchWithin = QRect();
        batchCover = QRect();
    }

    void BeginFrame(uint32_t argb)
    {
        Flush();
        EndFrame();
        // The frame put off is drawn before the next begins.
        DrawHeld();
        inFrame = keepStill;
        midFrame = true;
        now.Reset();
        matched = 0;
        unchanged = false;
        holding = inFrame && !last.commands.empty();
        // Every frame is drawn when it has ended, as one that draws later:
        // then what differs from the last frame is known.
        putOff = inFrame;
        if (putOff)
            share->PutOff(this);
        else if (holding)
            share->Hold(this);
        FrameCommand c;
        c.clear = true;
        c.argb = argb;
        Add(c, nullptr);
    }

    void EndFrame()
    {
        // Draws after a present and before the next clear are drawn at
        // once: the next clear covers them, so they change nothing kept.
        if (!inFrame)
            return;
        inFrame = false;
        if (holding && matched == now.commands.size() && matched == last.commands.size()) {
            // Every draw was the last frame's: its picture is still in the
            // gauge's buffer, and what is kept stays as it was.
            holding = false;
            share->Unhold(this);
            if (putOff) {
                putOff = false;
                share->Unputoff(this);
            }
            unchanged = true;
            spared += static_cast<int64_t>(matched);
            std::swap(now, last);
            return;
        }
        if (putOff) {
            endPutOff = true;
            if (!drawLater)
                DrawHeld();
            return;
        }
        DrawHeld();
        FinishFrame();
    }

    void FinishFrame()
    {
        // The kept picture stands for last's first commands only while this
        // frame began with all of them.
        if (matched < keptLength)
            keptLength = 0;
        wanted = matched >= kKeepAtLeast && matched > keptLength ? matched : 0;
        std::swap(now, last);
        lastDrawn = true;
    }
};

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
