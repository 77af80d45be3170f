#include "tridomo/render/GaugeRenderer.h"

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "tridomo/render/GaugeGeometry.h"
#include "tridomo/render/ShapeLayout.h"
#include "tridomo/render/TextTextures.h"

using namespace ShapeLayout;

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// A tic narrower than this is drawn with the family's tic picture.
constexpr double kTicPictureWidth = 0.8500000000000001;
constexpr double kTurn = 6.28318530717958;

// The angles of a scale: span (plus a turn when the stop lies before the
// start), value range and the angle of the value 0, in single precision.
struct ScaleAngles {
    float span;
    float range;
    float zero;
};

ScaleAngles AnglesOf(const ScaleEntry& s)
{
    float span = CSng(s.ScaleStopAngle - s.ScaleStartAngle);
    if (span < 0)
        span = CSng(static_cast<double>(span) + kTurn);
    const double range = s.ScaleMaxValue - s.ScaleMinValue;
    if (range == 0)
        throw RuntimeError(ErrDivisionByZero);
    const double from = s.ScaleDirection == 0 ? s.ScaleStartAngle : s.ScaleStopAngle;
    return {span, CSng(range), CSng(from - static_cast<double>(span) * s.ScaleMinValue / range)};
}

}  // namespace

// ---- InitScale ---------------------------------------------------------------------

void GaugeRenderer::InitScale()
{
    // The old textures stay alive until the run ends, so that the device's
    // cache hands the same pictures back instead of reading them again.
    const TextureTables previous = tables_;
    lastWidthRatio_ = 0;
    ringsShown_.clear();
    bugsShown_.clear();
    tables_.PictureTextures.assign(3, nullptr);
    int slot = 0;

    BuildPicture(m_.BackElement(), static_cast<double>(CSng(m_.BackPicScale())) * 20.75, m_.HasBackImage(),
                 m_.BackPicture(), 0, kOpaqueWhite);
    BuildPicture(m_.MaskElement(), static_cast<double>(CSng(m_.MaskPicScale())) * 20.75, m_.HasMaskImage(),
                 m_.MaskPicture(), 1, Argb(m_.MaskColorA()));
    BuildPicture(m_.FrameElement(), static_cast<double>(CSng(m_.FramePicScale())) * 42.5, m_.HasFrameImage(),
                 m_.FramePicture(), 2, Argb(m_.FrameColorA()));

    auto reserve = [&](int count) { tables_.ElementTextures.resize(static_cast<size_t>(std::max(slot + count, 0))); };
    if (m_.tics() >= 1) {
        tables_.TicTextures.assign(static_cast<size_t>(m_.tics()) + 1, nullptr);
        for (int16_t i = 0; i < m_.tics(); ++i)
            BuildTicRing(i, slot, Build::First);
    }
    if (m_.Annulars() > 0) {
        reserve(m_.Annulars());
        for (int16_t i = 0; i < m_.Annulars(); ++i)
            BuildAnnular(i, slot++);
    }
    if (m_.Needles() > 0) {
        reserve(m_.Needles());
        for (int16_t i = 0; i < m_.Needles(); ++i)
            BuildNeedle(i, slot++);
    }
    if (m_.Bugs() > 0) {
        reserve(m_.Bugs());
        for (int16_t i = 0; i < m_.Bugs(); ++i)
            BuildBug(i, slot++);
    }
    if (m_.Hubs() > 0) {
        reserve(m_.Hubs());
        for (int16_t i = 0; i < m_.Hubs(); ++i)
            BuildHub(i, slot++);
    }
    if (m_.Captions() > 0) {
        reserve(m_.Captions());
        for (int16_t i = 0; i < m_.Captions(); ++i)
            BuildCaption(i, slot++);
    }
    if (m_.Needles() >= 1) {
        reserve(m_.Needles());
        for (int16_t i = 0; i < m_.Needles(); ++i)
            if (m_.NeedleElements().Get(i).NeedleDigital)
                BuildReadout(i, slot++, Build::First);
    }
    for (int16_t i = 0; i < m_.MapLabels(); ++i)
        if (m_.MapLabelElements().Get(i).MapLabelOn)
            BuildMapLabel(i);
    if (m_.Icons() > 0) {
        reserve(m_.Icons());
        for (int16_t i = 0; i < m_.Icons(); ++i)
            BuildIcon(i, slot++);
    }
    for (int16_t i = 0; i < m_.Symbols(); ++i)
        if (m_.SymbolElements().Get(i).SymbolOn)
            BuildSymbol(i);
    for (int16_t i = 0; i < m_.Lines(); ++i)
        BuildLine(i);
}

void GaugeRenderer::BuildPicture(std::optional<clsShapes3D>& element, double half, bool has, const QString& file,
                                 int entry, uint32_t colour)
{
    if (!element)
        element.emplace();
    clsShapes3D& e = *element;
    e.SetVertices(4);
    if (!has)
        return;
    tables_.PictureTextures[static_cast<size_t>(entry)] = Picture(file, 640, TextureFilter::Smooth);
    const float h = static_cast<float>(half);
    DefineTemplateQuad(e, -h, h, h, -h, colour);
}

void GaugeRenderer::BuildTicRing(int16_t i, int& slot, Build build)
{
    clsShapes3D& ring = m_.TicElements().Let(i);
    const ScaleEntry& scale = Scale(ring.TicScaleID);
    const uint32_t colour = Argb(ring.TicColorA());
    const GaugeGeometry::TicCounts counts =
        GaugeGeometry::CountTics(ring.TicStartValue(), ring.TicStopValue(), ring.TicDelta, ring.TicLabels());

    clsShapes3D& label = m_.TicLabelElements().Let(i);
    const int base = build == Build::First ? slot : label.TextureIndex;
    if (build == Build::First)
        tables_.ElementTextures.resize(static_cast<size_t>(base + counts.labels));
    else if (static_cast<size_t>(base + counts.labels) > tables_.ElementTextures.size())
        tables_.ElementTextures.resize(static_cast<size_t>(base + counts.labels));

    m_.UpdateRingScale(i);
    const ScaleAngles angles = AnglesOf(scale);
    const float step = std::fabs(angles.span * CSng(ring.TicDelta) / angles.range);

    const std::vector<QString> texts = GaugeGeometry::TicLabelTexts(ring, counts, scale.ScaleDirection);
    for (int n = 0; n < counts.labels; ++n) {
        // Labels of a reversed scale are made from the high end down.
        const int k = scale.ScaleDirection == 0 ? n : counts.labels - 1 - n;
        if (ring.TicLabel)
            TextStep(ring.TicFontID, texts[static_cast<size_t>(k)], Argb(ring.TicLabelColorA()),
                     Argb(ring.TicLabelBackColorA()), tables_.ElementTextures, base + k, QStringLiteral("C"));
        else
            tables_.ElementTextures[static_cast<size_t>(base + k)] = nullptr;
    }
    if (build == Build::First)
        slot += counts.labels;

    const float w = m_.QuadSize() * lastWidthRatio_;
    const float h = m_.QuadSize();
    label.SetVertices(4);
    const bool invert = label.TicLabelInvert;
    DefineQUAD(label, 0, -w, h, 0, kOpaqueWhite, invert ? 1 : 0, invert ? 1 : 0);
    DefineQUAD(label, 1, w, h, 0, kOpaqueWhite, invert ? 0 : 1, invert ? 1 : 0);
    DefineQUAD(label, 2, -w, -h, 0, kOpaqueWhite, invert ? 1 : 0, invert ? 0 : 1);
    DefineQUAD(label, 3, w, -h, 0, kOpaqueWhite, invert ? 0 : 1, invert ? 0 : 1);
    const float start = CSng(scale.ScaleStartAngle);
    const float ox = static_cast<float>(scale.LaidOriginX);
    const float oy = static_cast<float>(scale.LaidOriginY);
    SetStartLabel(label, start, static_cast<int16_t>(base));

    // One rule for the first build and every rebuild: with non-linear tics
    // every ring follows the curve of needle 0.
    const bool curved = m_.DrawNonlinTics();
    if (curved) {
        const clsShapes3D& needle = m_.NeedleElements().Let(0);
        for (clsShapes3D* e : {&ring, &label}) {
            e->TicM1 = needle.NeedleM1;
            e->TicM2 = needle.NeedleM2;
            e->TicM3 = needle.NeedleM3;
            e->TicM4 = needle.NeedleM4;
            e->TicX2 = needle.NeedleX2;
            e->TicX3 = needle.NeedleX3;
            e->TicX4 = needle.NeedleX4;
        }
    }
    const float delta = CSng(ring.TicDelta);
    if (curved)
        RepeatLabelsNonlin(label, counts.labels, start, step, delta, counts.start, 1, ox, oy, false);
    else
        RepeatLabels(label, counts.labels, start, step, 1, ox, oy, false);

    if (static_cast<size_t>(i) >= tables_.TicTextures.size())
        tables_.TicTextures.resize(static_cast<size_t>(i) + 1);
    tables_.TicTextures[static_cast<size_t>(i)] = ring.TicWidth < kTicPictureWidth ? SharedPicture("tic.png") : nullptr;

    const float halfWidth = static_cast<float>(ring.TicWidth / 2);
    const float halfDepth = static_cast<float>((ring.TicOuterRadius - ring.TicInnerRadius) / 2);
    DefineTemplateQuad(ring, -halfWidth, halfDepth, halfWidth, -halfDepth, colour);
    SetStartTic(ring, start, i);
    if (curved)
        RepeatTicsNonlin(ring, counts.tics, step, delta, counts.start, 1, ox, oy, false);
    else
        RepeatTics(ring, counts.tics, step, 1, ox, oy, false);
    ring.TicFlag = false;
}

void GaugeRenderer::BuildAnnular(int16_t i, int slot)
{
    clsShapes3D& band = m_.AnnularElements().Let(i);
    Put(tables_.ElementTextures, slot, band.AnnularInnerRadius > 0.5 ? SharedPicture("ann.png") : nullptr);
    const ScaleEntry& scale = Scale(band.AnnularScaleID);
    const ScaleAngles a = AnglesOf(scale);
    const double startValue = band.AnnularStartValue;
    const double stopValue = band.AnnularStopValue();
    float a0, a1;
    if (scale.ScaleDirection == 0) {
        a0 =
            CSng(static_cast<double>(a.zero) + static_cast<double>(a.span) * startValue / static_cast<double>(a.range));
        a1 = CSng(static_cast<double>(a.zero) + static_cast<double>(a.span) * stopValue / static_cast<double>(a.range));
    } else {
        a0 = CSng(static_cast<double>(a.zero) - static_cast<double>(a.span) * stopValue / static_cast<double>(a.range));
        a1 =
            CSng(static_cast<double>(a.zero) - static_cast<double>(a.span) * startValue / static_cast<double>(a.range));
    }
    const int16_t segments = GaugeGeometry::BandSegmentCount(std::fabs(a1 - a0));
    const float t = segments > 1 ? 0.66f : 0.2f;
    const float w = static_cast<float>((band.AnnularOuterRadius - band.AnnularInnerRadius) / 2);
    const uint32_t colour = Argb(band.AnnularColorA());
    if (band.AnnularInnerRadius >= 0.01) {
        DefineTemplateQuad(band, -t, w, t, -w, colour);
    } else {
        // A band that reaches the centre: wedges with their points inward.
        band.SetVertices(4);
        DefineQUAD(band, 0, -t, w, 0, colour, 0, 0);
        DefineQUAD(band, 1, t, w, 0, colour, 1, 0);
        DefineQUAD(band, 2, 0, -w, 0, colour, 0, 1);
        DefineQUAD(band, 3, 0, -w, 0, colour, 1, 1);
    }
    SetStartAnnular(band, a0, static_cast<int16_t>(slot));
    RepeatAnnulars(band, segments, GaugeGeometry::BandSegmentStep(), 1, static_cast<float>(scale.LaidOriginX),
                   static_cast<float>(scale.LaidOriginY), scale.ScaleDirection != 0);
    band.AnnularFlag = false;
}

void GaugeRenderer::BuildNeedle(int16_t i, int slot)
{
    clsShapes3D& n = m_.NeedleElements().Let(i);
    Put(tables_.ElementTextures, slot, n.HasNeedleImage ? Picture(n.NeedleImage, 512, TextureFilter::Smooth) : nullptr);
    const ScaleEntry& s = Scale(n.NeedleScaleID);
    n.MyScaleStart = s.ScaleZeroArc;
    n.MyScaleStop = s.ScaleEndArc;
    n.MyScaleDirection = s.ScaleDirection;
    const double ox = static_cast<float>(s.LaidOriginX);
    const double oy = static_cast<float>(s.LaidOriginY);
    DefineTemplateQuad(
        n, static_cast<float>(ox - n.NeedleWidth / 2), static_cast<float>(oy + n.NeedleBase + n.NeedleLength),
        static_cast<float>(ox + n.NeedleWidth / 2), static_cast<float>(oy + n.NeedleBase), Argb(n.NeedleColorA()));
    SetStartNeedle(n, static_cast<int16_t>(slot), static_cast<float>(oy));
}

void GaugeRenderer::BuildBug(int16_t i, int slot)
{
    clsShapes3D& b = m_.BugElements().Let(i);
    Put(tables_.ElementTextures, slot, b.HasBugImage ? Picture(b.BugImage, 256, TextureFilter::Smooth) : nullptr);
    const ScaleEntry& s = Scale(b.BugScaleID);
    b.MyScaleStart = s.ScaleZeroArc;
    b.MyScaleStop = s.ScaleEndArc;
    b.MyScaleDirection = s.ScaleDirection;
    b.MyTicOffset = m_.TicElements().Let(b.BugTicID).TicFloatOffset;
    const double ox = static_cast<float>(s.LaidOriginX);
    const double oy = static_cast<float>(s.LaidOriginY);
    DefineTemplateQuad(b, static_cast<float>(ox - b.BugWidth / 2), static_cast<float>(oy + b.BugBase + b.BugLength),
                       static_cast<float>(ox + b.BugWidth / 2), static_cast<float>(oy + b.BugBase),
                       Argb(b.BugColorA()));
    SetStartBug(b, static_cast<int16_t>(slot), static_cast<float>(oy));
}

void GaugeRenderer::BuildHub(int16_t i, int slot)
{
    clsShapes3D& h = m_.HubElements().Let(i);
    Put(tables_.ElementTextures, slot, h.HasHubImage ? Picture(h.HubImage, 96, TextureFilter::Point) : nullptr);
    const ScaleEntry& s = Scale(h.HubScaleID);
    const double ox = static_cast<float>(s.LaidOriginX);
    const double oy = static_cast<float>(s.LaidOriginY);
    const double r = h.HubRadius;
    DefineTemplateQuad(h, static_cast<float>(ox - r / 2), static_cast<float>(oy + r / 2),
                       static_cast<float>(ox + r / 2), static_cast<float>(oy - r / 2), Argb(h.HubColorA()));
    SetStartFlat(h, static_cast<int16_t>(slot));
}

void GaugeRenderer::BuildCaption(int16_t i, int slot)
{
    clsShapes3D& c = m_.CaptionElements().Let(i);
    const float w = TextStep(c.CaptionFontID, c.Caption(), Argb(c.CaptionColorA()), Argb(c.CaptionBackColorA()),
                             tables_.ElementTextures, slot, c.CaptionAlign);
    const float q = m_.QuadSize();
    const GaugeGeometry::Edges edges =
        GaugeGeometry::CaptionEdges(c.Caption(), c.CaptionAlign, c.CaptionX, c.CaptionXRight, q, w);
    const float y = static_cast<float>(c.CaptionY);
    DefineTemplateQuad(c, edges.left, y + q, edges.right, y - q, Argb(c.CaptionColorA()));
    SetStartFlat(c, static_cast<int16_t>(slot));
    c.CaptionFlag = false;
}

void GaugeRenderer::BuildReadout(int16_t i, int slot, Build build)
{
    const clsShapes3D& needle = m_.NeedleElements().Let(i);
    clsShapes3D& d = m_.DigitalElements().Let(i);
    if (build == Build::First) {
        d.SetCaptionColor(needle.NeedleDigitalColor());
        d.SetCaptionBackColor(needle.NeedleDigitalBackColor());
        d.CaptionFontID = needle.NeedleDigitalFontID;
        d.CaptionX = needle.NeedleDigitalX;
        d.CaptionY = needle.NeedleDigitalY;
    }
    const QString text = ReadoutText(d.Caption(), needle.NeedleDigitalDecimals);
    const float w = TextStep(needle.NeedleDigitalFontID, text, Argb(d.CaptionColorA()), Argb(d.CaptionBackColorA()),
                             tables_.ElementTextures, slot, QStringLiteral("C"));
    const float q = m_.QuadSize();
    const float b = 2 * q * w;
    const float left = static_cast<float>(d.CaptionX) - b / 2;
    const float y = static_cast<float>(d.CaptionY);
    DefineTemplateQuad(d, left, y + q, left + b, y - q, Argb(d.CaptionColorA()));
    SetStartFlat(d, static_cast<int16_t>(slot));
    d.CaptionFlag = false;
}

void GaugeRenderer::BuildMapLabel(int16_t i)
{
    clsShapes3D& l = m_.MapLabelElements().Let(i);
    const float w = TextStep(l.MapLabelFontID, l.MapLabel(), Argb(l.MapLabelColorA()), Argb(l.MapLabelBackColorA()),
                             tables_.MapLabelTextures, i, QStringLiteral("C"));
    const ScaleEntry& s0 = Scale(0);
    const float cx = static_cast<float>(s0.LaidOriginX + l.QuadD3DX);
    const float cy = static_cast<float>(s0.LaidOriginY + l.QuadD3DY);
    const float q = m_.QuadSize();
    DefineTemplateQuad(l, cx - w * q, cy + q, cx + w * q, cy - q, Argb(l.MapLabelColorA()));
    SetStartFlat(l, i);
    l.MapLabelFlag = false;
}

void GaugeRenderer::BuildIcon(int16_t i, int slot)
{
    clsShapes3D& c = m_.IconElements().Let(i);
    Put(tables_.ElementTextures, slot, c.HasIconImage ? Picture(c.IconImage, 256, TextureFilter::Smooth) : nullptr);
    const double x = c.IconX(), y = c.IconY();
    DefineTemplateQuad(c, static_cast<float>(x - c.IconWidth / 2), static_cast<float>(y + c.IconHeight / 2),
                       static_cast<float>(x + c.IconWidth / 2), static_cast<float>(y - c.IconHeight / 2),
                       Argb(c.IconColorA()));
    SetStartFlat(c, static_cast<int16_t>(slot));
    c.IconFlag = false;
}

void GaugeRenderer::BuildSymbol(int16_t i)
{
    clsShapes3D& s = m_.SymbolElements().Let(i);
    Put(tables_.SymbolTextures, i, s.HasSymbolImage ? Picture(s.SymbolImage, 96, TextureFilter::Smooth) : nullptr);
    const ScaleEntry& s0 = Scale(0);
    const double cx = s.QuadD3DX + static_cast<double>(static_cast<float>(s0.LaidOriginX));
    const double cy = s.QuadD3DY + static_cast<double>(static_cast<float>(s0.LaidOriginY));
    DefineTemplateQuad(s, static_cast<float>(cx - s.SymbolWidth / 2), static_cast<float>(cy + s.SymbolHeight / 2),
                       static_cast<float>(cx + s.SymbolWidth / 2), static_cast<float>(cy - s.SymbolHeight / 2),
                       Argb(s.SymbolColorA()));
    SetStartFlat(s, i);
    s.SymbolFlag = false;
}

void GaugeRenderer::BuildLine(int16_t i)
{
    clsShapes3D& l = m_.LineElements().Let(i);
    Put(tables_.LineTextures, i, l.HasLineImage ? Picture(l.LineImage, 96, TextureFilter::Smooth) : nullptr);
    const ScaleEntry& s0 = Scale(0);
    const auto corners = GaugeGeometry::LineCorners(l.LineX1(), l.LineY1(), l.LineX2(), l.LineY2(), l.LineCourse(),
                                                    l.LineWidth, static_cast<float>(s0.LaidOriginX),
                                                    static_cast<float>(s0.LaidOriginY), Argb(l.LineColorA()));
    l.SetVertices(4);
    for (int k = 0; k < 4; ++k) {
        const GaugeVertex& v = corners[static_cast<size_t>(k)];
        l.DefineVertex(k, v.x, v.y, v.z, v.diffuse, 0, v.tu, v.tv);
    }
    SetStartFlat(l, i);
    l.LineFlag = false;
}
