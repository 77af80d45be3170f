#include "tridomo/render/gl/GlDeviceImpl.h"

#include <algorithm>
#include <cmath>

#include "common/classic/RuntimeError.h"
#include "tridomo/render/gl/HalveRow.h"
#include "tridomo/render/gl/PictureQuad.h"

using namespace gldevice;

void GlDevice::Impl::Current()
{
    if (!share->MakeCurrent())
        throw RuntimeError(ErrDeviceIo, QStringLiteral("the OpenGL context was lost"));
}

void GlDevice::Impl::Bind()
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
    gl.glScissor(r.x(), r.y(), r.width(), r.height());
}

const D3DXMATRIX& GlDevice::Impl::Combined()
{
    if (combinedStale) {
        combined = D3DXMatrixMultiply(D3DXMatrixMultiply(world, view), projection);
        combinedStale = false;
    }
    return combined;
}

bool GlDevice::Impl::AddPicture(const GaugeVertex* quad, const PictureParts& parts)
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

bool GlDevice::Impl::AddWithin(const GaugeVertex* quad, const PictureParts& parts)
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

void GlDevice::Impl::AddCover(const GaugeVertex* quad, const PictureParts& parts, const D3DXMATRIX& matrix)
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

void GlDevice::Impl::Execute(const FrameCommand& c, const GaugeVertex* vertices, const QRect* only)
{
    // A clear changes all of the buffer; a frame drawn within its clip
    // only what lies inside (told once, before it is drawn).
    if (c.clear && !clipping)
        unshownAll = true;
    else if (!unshownAll && !clipping)
        unshown.Add(CachedReach(c, vertices, region.rect.size()));
    Bind();
    QOpenGLFunctions& gl = share->Gl();
    const QRect& r = region.rect;
    const QRect all(QPoint(0, 0), r.size());
    // The scissors it is drawn within: one for each part of the clip it
    // reaches, none overlapping another, so each pixel is drawn once.
    QRect bound = (only ? *only : all) & (c.bounded ? c.within : all);
    if (clipping && !c.clear)
        bound &= CachedReach(c, vertices, r.size());
    const bool narrowed = only || c.bounded || clipping;
    scissors.clear();
    qint64 pixels = 0;
    if (clipping) {
        for (const QRect& part : clip) {
            const QRect p = part & bound;
            if (!p.isEmpty()) {
                scissors.push_back(p);
                pixels += static_cast<qint64>(p.width()) * p.height();
            }
        }
    } else if (!bound.isEmpty()) {
        scissors.push_back(bound);
        pixels = static_cast<qint64>(bound.width()) * bound.height();
    }
    if (scissors.empty())
        return;
    auto scissor = [&](const QRect& p) {
        if (narrowed)
            gl.glScissor(r.x() + p.x(), r.y() + p.y(), p.width(), p.height());
    };
    if (c.clear) {
        const uint32_t argb = c.argb;
        const float a = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
        // The buffer holds premultiplied colour, as blending leaves it.
        const float rgba[4] = {static_cast<float>((argb >> 16) & 0xFF) / 255.0f * a,
                               static_cast<float>((argb >> 8) & 0xFF) / 255.0f * a,
                               static_cast<float>(argb & 0xFF) / 255.0f * a, a};
        // The same bytes as a clear writes, filled straight into the page:
        // a clear within a scissor that leaves some of the page is a quad
        // drawn through the whole pipeline on a software OpenGL. A fill
        // has the page's drawing so far finished first, so only a large
        // clear is filled: many small ones would cut a tick's drawing into
        // many scenes, each waking the drawing threads: only the clears of
        // the large buffers (the ND's and the PFD's), and of those the
        // parts of one clear one after the other, only the first waiting.
        if (fillClears && static_cast<qint64>(r.width()) * r.height() >= kFillAtLeast && pixels >= kFillPartsAtLeast) {
            unsigned char bytes[4];
            for (int i = 0; i < 4; ++i)
                bytes[i] = static_cast<unsigned char>(std::nearbyint(std::clamp(rgba[i], 0.0f, 1.0f) * 255.0f));
            const GLuint page = share->Page(region.page)->texture();
            if (share->FillTexture(page, scissors.front().translated(r.topLeft()), bytes)) {
                for (size_t i = 1; i < scissors.size(); ++i)
                    share->FillTexture(page, scissors[i].translated(r.topLeft()), bytes);
                return;
            }
        }
        gl.glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        for (const QRect& p : scissors) {
            scissor(p);
            gl.glClear(GL_COLOR_BUFFER_BIT);
        }
        return;
    }
    share->UseDrawState();
    share->UseMatrix(c.matrix);
    share->UseTexture(c.texture ? c.texture : share->White());
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(c.count * sizeof(GaugeVertex)), vertices, GL_STREAM_DRAW);
    for (const QRect& p : scissors) {
        scissor(p);
        gl.glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(c.count));
    }
}

void GlDevice::Impl::Copy(const GlShare::Region& from, const GlShare::Region& to, const std::vector<QRect>* parts)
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

void GlDevice::Impl::BindToRead(int pageIndex)
{
    Current();
    QOpenGLFramebufferObject* page = share->Page(pageIndex);
    if (!share->BindForReading(page)) {
        page->bind();
        share->SetBound(page);
    }
}

void GlDevice::Impl::Read(const GlShare::Region& from, QImage& into, bool forScreen)
{
    BindToRead(from.page);
    const QRect& r = from.rect;
    QOpenGLFunctions& gl = share->Gl();
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // A fresh image of this size is fresh pages for the system to hand out.
    const bool words = forScreen && !share->IsEs();
    const QImage::Format format = words ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGBA8888_Premultiplied;
    if (into.size() != r.size() || into.format() != format || !into.isDetached())
        into = QImage(r.size(), format);
    readBack += static_cast<int64_t>(r.width()) * r.height();
    // Drawn upside down: the rows come back top down.
    gl.glReadPixels(r.x(), r.y(), r.width(), r.height(), words ? GL_BGRA : GL_RGBA,
                    words ? GL_UNSIGNED_INT_8_8_8_8_REV : GL_UNSIGNED_BYTE, into.bits());
}

void GlDevice::Impl::DrawShown()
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

void GlDevice::Impl::Halve()
{
    const QSize to = region.rect.size() / 2;
    const bool words = !share->IsEs();
    const QImage::Format format = words ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGBA8888_Premultiplied;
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
        readBack += static_cast<int64_t>(w) * h;
        gl.glReadPixels(region.rect.x() + p.x() * 2, region.rect.y() + p.y() * 2, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                        halving.data());
        // RGBA bytes in; the screen's words (B G R A in memory) out
        // where OpenGL reads them so.
        for (int y = 0; y < p.height(); ++y) {
            const uint8_t* top = halving.data() + static_cast<size_t>(y) * 2 * static_cast<size_t>(w) * 4;
            HalveRow(top, top + static_cast<size_t>(w) * 4, into + (p.y() + y) * line + p.x() * 4, p.width(), words);
        }
    }
    unshown.Clear();
    unshownAll = false;
    shownPending = false;
    shownRead = true;
}
