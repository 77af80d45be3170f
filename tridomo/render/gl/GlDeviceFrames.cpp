#include "tridomo/render/gl/GlDeviceImpl.h"

#include <algorithm>

using namespace gldevice;

GlDevice::Impl::~Impl()
{
    if (holding)
        share->Unhold(this);
    share->Unputoff(this);
    share->Unshows(this);
    share->Release(kept);
    share->Release(shownRegion);
}

void GlDevice::Impl::Keep()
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

void GlDevice::Impl::TakeKeep()
{
    Keep();
    keptLength = keepStill ? wanted : 0;
    wanted = 0;
}

std::vector<QRect> GlDevice::Impl::Differing() const
{
    // Apart, the places of a heading's digits and of a rose's figures
    // leave the still captions between them out of the part drawn again.
    Dirt bounds;
    std::vector<QRect> covers;
    const QSize side = region.rect.size();
    auto touches = [&bounds](const QRect& r) {
        return std::any_of(bounds.Rects().begin(), bounds.Rects().end(),
                           [&r](const QRect& b) { return b.intersects(r); });
    };
    const size_t n = std::max(now.commands.size(), last.commands.size());
    for (size_t i = n; i-- > 0;) {
        const bool inNow = i < now.commands.size(), inLast = i < last.commands.size();
        if (i < matched || (inNow && inLast && now.Same(i, last))) {
            const QRect& cover = now.commands[i].cover;
            if (!cover.isEmpty() && !touches(cover))
                covers.push_back(cover);
            continue;
        }
        if (inNow)
            bounds.Add(CachedReach(now.commands[i], now.vertices.data() + now.commands[i].first, side));
        if (inLast)
            bounds.Add(CachedReach(last.commands[i], last.vertices.data() + last.commands[i].first, side));
    }
    std::vector<QRect> parts;
    for (QRect r : bounds.Rects()) {
        for (const QRect& cover : covers)
            r = Outside(r, cover);
        if (!r.isEmpty())
            parts.push_back(r);
    }
    return parts;
}

bool GlDevice::Impl::InClip(const QRect& reach) const
{
    return !clipping || std::any_of(clip.begin(), clip.end(), [&reach](const QRect& p) { return p.intersects(reach); });
}

void GlDevice::Impl::DrawHeld()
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
        for (const QRect& p : clip) {
            unshown.Add(p);
            redrawn += static_cast<int64_t>(p.width()) * p.height();
        }
    }
    if (fromKept) {
        if (clipping) {
            Copy(kept, region, &clip);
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
            QRect limit = c.clear ? QRect(QPoint(0, 0), side) : CachedReach(c, now.vertices.data() + c.first, side);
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
            if (!limit->isEmpty() && InClip(*limit))
                Execute(c, vertices, &*limit);
        } else if (InClip(CachedReach(c, vertices, side))) {
            Execute(c, vertices);
        }
        if (i < matched && i + 1 == wanted)
            TakeKeep();
    }
    clipping = false;
    clip.clear();
    if (ended)
        FinishFrame();
}

void GlDevice::Impl::DrawPutOff(uint64_t going)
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

void GlDevice::Impl::Add(const FrameCommand& command, const GaugeVertex* vertices)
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

void GlDevice::Impl::Flush()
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

void GlDevice::Impl::BeginFrame(uint32_t argb)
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

void GlDevice::Impl::EndFrame()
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

void GlDevice::Impl::FinishFrame()
{
    // The kept picture stands for last's first commands only while this
    // frame began with all of them.
    if (matched < keptLength)
        keptLength = 0;
    wanted = matched >= kKeepAtLeast && matched > keptLength ? matched : 0;
    std::swap(now, last);
    lastDrawn = true;
}
