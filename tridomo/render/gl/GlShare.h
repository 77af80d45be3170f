#pragma once
#include <QHash>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QRect>
#include <QSize>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "tridomo/render/D3DXMath.h"
#include "tridomo/render/GaugeDevice.h"
#include "tridomo/render/gl/HeldFrame.h"

namespace gldevice {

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
    // Fills a rectangle of a texture with one colour (RGBA bytes), where
    // OpenGL can (4.4, or its clear-texture extension). False where it
    // cannot.
    bool FillTexture(GLuint texture, const QRect& r, const unsigned char rgba[4])
    {
        if (!clearTexSubImage_)
            return false;
        clearTexSubImage_(texture, 0, r.x(), r.y(), 0, r.width(), r.height(), 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return true;
    }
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
    using ClearTexSubImage = void(QOPENGLF_APIENTRYP)(GLuint, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei,
                                                      GLenum, GLenum, const void*);
    ClearTexSubImage clearTexSubImage_ = nullptr;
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

}  // namespace gldevice
