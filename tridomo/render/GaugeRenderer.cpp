#include "tridomo/render/GaugeRenderer.h"

#include <QSet>
#include <cmath>
#include <tuple>

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "tridomo/model/modPublic.h"
#include "tridomo/render/GaugeGeometry.h"
#include "tridomo/render/ShapeLayout.h"
#include "tridomo/render/TextTextures.h"

using namespace ShapeLayout;

namespace {

constexpr float kQuarterTurn = 1.5707963267949f;

// The turns about x and y that a scale's mode gives its elements before its
// value turns them (mode 3 takes its x turn from the second value; a mode
// other than 1-3 gives none).
void ModeTurns(int16_t mode, double second, float* rx, float* ry)
{
    switch (mode) {
        case 1:
            *rx = -kQuarterTurn;
            break;
        case 2:
            *ry = -kQuarterTurn;
            break;
        case 3:
            *rx = static_cast<float>(second);
            *ry = -kQuarterTurn;
            break;
        default:
            break;
    }
}
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// A tic narrower than this is drawn with the family's tic picture.
constexpr double kTicPictureWidth = 0.8500000000000001;
constexpr double kTurn = 6.28318530717958;
// A move of a ring's points below this, in pixels of the gauge's buffer,
// shows nothing on the screen (a sixteenth of a screen pixel at twice the
// screen's resolution).
constexpr float kUnseenMove = 0.125f;

// Upright labels of a ring that turns by `turn` in its own plane: each quad
// turned back about its own centre, so that the ring's turn carries the
// figures round the ring and leaves them standing upright (a card's figures
// at 090 and 180 read as they do at 000).
clsShapes3D UprightOnTurn(const clsShapes3D& labels, double turn)
{
    clsShapes3D upright = labels;
    std::vector<GaugeVertex>& v = upright.VertexArray();
    const float c = static_cast<float>(std::cos(turn)), s = static_cast<float>(std::sin(turn));
    for (size_t first = 0; first + 4 <= v.size(); first += 4) {
        float cx = 0, cy = 0;
        for (size_t k = first; k < first + 4; ++k) {
            cx += v[k].x / 4;
            cy += v[k].y / 4;
        }
        for (size_t k = first; k < first + 4; ++k) {
            const float dx = v[k].x - cx, dy = v[k].y - cy;
            v[k].x = cx + dx * c - dy * s;
            v[k].y = cy + dx * s + dy * c;
        }
    }
    return upright;
}

uint32_t Argb(int32_t colour) { return static_cast<uint32_t>(colour); }

// A picture that cannot be read is drawn without it: one line in the log
// per file and run of the program, not one per frame.
void LogUnreadable(const QString& path, const QString& why)
{
    static QSet<QString> logged;
    if (logged.contains(path))
        return;
    logged.insert(path);
    WriteLog(QStringLiteral("Tridomo: %1 cannot be read, drawn without it (%2)").arg(path, why));
}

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

template <typename T>
const T* At(const std::vector<T>& table, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= table.size())
        return nullptr;
    return &table[static_cast<size_t>(index)];
}

}  // namespace

GaugeRenderer::GaugeRenderer(TridomoModel& model) : m_(model) {}

void GaugeRenderer::SetDevice(std::unique_ptr<GaugeDevice> device)
{
    DropTextures();
    textsMade_.clear();
    recentTexts_.clear();
    localPaths_.clear();
    device_ = std::move(device);
    if (!device_)
        return;
    const D3DXVECTOR3 eye =
        GaugeGeometry::CameraEye(m_.CameraPositionX(), m_.CameraPositionY(), m_.CameraDistanceFactor());
    const D3DXVECTOR3 up{static_cast<float>(m_.DirectionX()), static_cast<float>(m_.DirectionY()), 0};
    view_ = D3DXMatrixLookAtLH(eye, {0, 0, 0}, up);
    device_->SetTransform(TransformKind::View, view_);
    standardProjection_ = GaugeGeometry::StandardProjection(m_.GaugeFieldOfView());
    device_->SetTransform(TransformKind::Projection, standardProjection_);
}

void GaugeRenderer::DropTextures()
{
    tables_ = TextureTables();
    ringsShown_.clear();
    bugsShown_.clear();
}

// ---- Helpers ---------------------------------------------------------------------

const ScaleEntry& GaugeRenderer::Scale(int16_t id)
{
    m_.SetScaleID(id);
    const std::vector<ScaleEntry>& scales = m_.ScaleEntries();
    if (id < 0 || static_cast<size_t>(id) >= scales.size())
        throw RuntimeError(ErrSubscript);
    return scales[static_cast<size_t>(id)];
}

TextureRef GaugeRenderer::Picture(const QString& storedPath, int side, TextureFilter filter)
{
    if (!device_)
        return nullptr;
    const auto known = localPaths_.constFind(storedPath);
    const bool found = known != localPaths_.constEnd();
    const QString local = found ? *known : ProgramPaths::ToLocalPath(storedPath);
    try {
        TextureRef picture = device_->ImageTexture(local, QSize(side, side), filter);
        if (!found && picture)
            localPaths_.insert(storedPath, local);
        return picture;
    } catch (const RuntimeError& e) {
        if (found) {
            // Gone from where it was found: looked for again.
            localPaths_.remove(storedPath);
            return Picture(storedPath, side, filter);
        }
        LogUnreadable(local, e.Description());
        return nullptr;
    }
}

TextureRef GaugeRenderer::SharedPicture(const char* file)
{
    // The tic and band pictures are shared by the whole family.
    const QString path =
        m_.VantrelPath() + QStringLiteral("\\GBmp\\") + m_.Family() + QLatin1Char('\\') + QLatin1String(file);
    return Picture(path, 8, TextureFilter::Smooth);
}

void GaugeRenderer::Put(std::vector<TextureRef>& table, int slot, TextureRef texture)
{
    if (slot < 0)
        throw RuntimeError(ErrSubscript);
    if (static_cast<size_t>(slot) >= table.size())
        table.resize(static_cast<size_t>(slot) + 1);
    table[static_cast<size_t>(slot)] = std::move(texture);
}

float GaugeRenderer::TextStep(int16_t font, const QString& text, uint32_t colour, uint32_t back,
                              std::vector<TextureRef>& table, int slot, const QString& align)
{
    m_.SetFontID(font);
    SetTextSize(m_.FontResolution());
    const TextSizeRecord& size = SharedTextSize();
    const float z = CSng(static_cast<double>(m_.FontSize()) * size.TextScale);
    const QFont qfont = TextTextureFont(m_.Fontname(), z, m_.FontBold(), m_.FontItalic());
    const QSize measured = MeasureText(qfont, text);
    const TextTextureLayout layout =
        TextTextureSize(size.TextResolution, measured.width(), measured.height(), true, align, size.TextResolution, z);
    if (device_) {
        const uint32_t clear = m_.GaugeTransparent() ? 0x33FFFFFFu : back;
        const QString from = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                                 .arg(qfont.toString(), QString::number(colour), QString::number(clear))
                                 .arg(layout.width)
                                 .arg(layout.height)
                                 .arg(layout.rect.x())
                                 .arg(layout.rect.y())
                                 .arg(layout.rect.width())
                                 .arg(layout.rect.height()) +
                             QLatin1Char('|') + text;
        TextMade* made = slot >= 0 ? &textsMade_[{&table, slot}] : nullptr;
        const bool same = made && static_cast<size_t>(slot) < table.size() && table[static_cast<size_t>(slot)] &&
                          made->from == from && made->texture.lock() == table[static_cast<size_t>(slot)];
        if (!same) {
            TextureRef texture;
            if (const TextureRef* recent = recentTexts_.object(from)) {
                texture = *recent;
            } else {
                texture = device_->CreateTexture(DrawTextTexture(layout, qfont, text, colour, clear),
                                                 QStringLiteral("text:") + text);
                recentTexts_.insert(from, new TextureRef(texture));
            }
            if (made)
                *made = {texture, from};
            Put(table, slot, std::move(texture));
        }
    } else if (slot >= 0 && static_cast<size_t>(slot) >= table.size()) {
        table.resize(static_cast<size_t>(slot) + 1);
    }
    lastWidthRatio_ = layout.widthRatio;
    return layout.widthRatio;
}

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
    const float ox = static_cast<float>(scale.ScaleOriginX);
    const float oy = static_cast<float>(scale.ScaleOriginY);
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
    RepeatAnnulars(band, segments, GaugeGeometry::BandSegmentStep(), 1, static_cast<float>(scale.ScaleOriginX),
                   static_cast<float>(scale.ScaleOriginY), scale.ScaleDirection != 0);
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
    const double ox = static_cast<float>(s.ScaleOriginX);
    const double oy = static_cast<float>(s.ScaleOriginY);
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
    const double ox = static_cast<float>(s.ScaleOriginX);
    const double oy = static_cast<float>(s.ScaleOriginY);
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
    const double ox = static_cast<float>(s.ScaleOriginX);
    const double oy = static_cast<float>(s.ScaleOriginY);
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
    const float cx = static_cast<float>(s0.ScaleOriginX + l.QuadD3DX);
    const float cy = static_cast<float>(s0.ScaleOriginY + l.QuadD3DY);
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
    const double cx = s.QuadD3DX + static_cast<double>(static_cast<float>(s0.ScaleOriginX));
    const double cy = s.QuadD3DY + static_cast<double>(static_cast<float>(s0.ScaleOriginY));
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
                                                    l.LineWidth, static_cast<float>(s0.ScaleOriginX),
                                                    static_cast<float>(s0.ScaleOriginY), Argb(l.LineColorA()));
    l.SetVertices(4);
    for (int k = 0; k < 4; ++k) {
        const GaugeVertex& v = corners[static_cast<size_t>(k)];
        l.DefineVertex(k, v.x, v.y, v.z, v.diffuse, 0, v.tu, v.tv);
    }
    SetStartFlat(l, i);
    l.LineFlag = false;
}

// ---- Render ------------------------------------------------------------------------

void GaugeRenderer::Render()
{
    if (!device_)
        throw RuntimeError(ErrObjectNotSet);
    for (int16_t i = 0; i < m_.Annulars(); ++i) {
        clsShapes3D& band = m_.AnnularElements().Let(i);
        if (band.AnnularFlag)
            BuildAnnular(i, band.TextureIndex);
    }
    for (int16_t i = 0; i < m_.tics(); ++i) {
        if (!m_.TicElements().Let(i).TicFlag)
            continue;
        m_.CopyTicToLabel(i);
        int unused = 0;
        BuildTicRing(i, unused, Build::Again);
    }
    for (int16_t i = 0; i < m_.Captions(); ++i) {
        clsShapes3D& c = m_.CaptionElements().Let(i);
        if (c.CaptionFlag)
            BuildCaption(i, c.TextureIndex);
    }
    for (int16_t i = 0; i < m_.Needles(); ++i) {
        clsShapes3D& d = m_.DigitalElements().Let(i);
        if (d.CaptionFlag)
            BuildReadout(i, d.TextureIndex, Build::Again);
    }
    for (int16_t i = 0; i < m_.MapLabels(); ++i) {
        const clsShapes3D& l = m_.MapLabelElements().Let(i);
        if (l.MapLabelOn && l.MapLabelFlag)
            BuildMapLabel(i);
    }
    for (int16_t i = 0; i < m_.Icons(); ++i) {
        clsShapes3D& c = m_.IconElements().Let(i);
        if (c.IconFlag)
            BuildIcon(i, c.TextureIndex);
    }
    for (int16_t i = 0; i < m_.Symbols(); ++i) {
        const clsShapes3D& s = m_.SymbolElements().Let(i);
        if (s.SymbolOn && s.SymbolFlag)
            BuildSymbol(i);
    }
    for (int16_t i = 0; i < m_.Lines(); ++i)
        if (m_.LineElements().Let(i).LineFlag)
            BuildLine(i);

    ChooseRingTurns();
    device_->Clear(Argb(m_.BackColorA()));
    device_->BeginScene();
    try {
        if (m_.RenderBlank() == 0)
            for (int16_t d = 0; d < m_.Scales(); ++d)
                DrawGauge(d);
        ringTurnsChosen_ = false;
    } catch (...) {
        ringTurnsChosen_ = false;
        // A failing layer still ends the scene, so the next call can begin one.
        device_->SetTexture(nullptr);
        device_->SetTransform(TransformKind::Projection, standardProjection_);
        device_->EndScene();
        device_->Present();
        throw;
    }
    device_->EndScene();
    device_->Present();
}

// ---- Rings that show no move -------------------------------------------------------

float GaugeRenderer::MoveInPixels(int16_t mode, const ScaleEntry& s, const Shown& shown, double turn, double ortho,
                                  const std::vector<const clsShapes3D*>& elements, const Offset& by)
{
    const auto placed = [&](double ownValue, double ownSecond) {
        const double value = by.turn + ownValue, second = by.ortho + by.orthoSign * ownSecond;
        // As Place turns it.
        float rx = 0, ry = 0;
        ModeTurns(mode, second, &rx, &ry);
        const float r = s.ScaleRelSize;
        const float x0 = static_cast<float>(s.ScaleOriginX), y0 = static_cast<float>(s.ScaleOriginY);
        const D3DXQUATERNION q = D3DXQuaternionRotationYawPitchRoll(ry, rx, -static_cast<float>(value));
        return D3DXMatrixMultiply(
            D3DXMatrixMultiply(D3DXMatrixAffineTransformation(r, {r * x0, r * y0, 0}, q, {x0, y0, 0}), view_),
            standardProjection_);
    };
    const D3DXMATRIX before = placed(shown.turn, shown.ortho), after = placed(turn, ortho);
    const QSize buffer = device_->BackBufferSize();
    const float halfW = static_cast<float>(buffer.width()) / 2, halfH = static_cast<float>(buffer.height()) / 2;
    float most = 0;
    for (const clsShapes3D* e : elements) {
        for (const GaugeVertex& v : e->VertexArray()) {
            const D3DXVECTOR3 a = D3DXVec3TransformCoord({v.x, v.y, v.z}, before);
            const D3DXVECTOR3 b = D3DXVec3TransformCoord({v.x, v.y, v.z}, after);
            const float dx = (a.x - b.x) * halfW, dy = (a.y - b.y) * halfH;
            most = std::max(most, std::sqrt(dx * dx + dy * dy));
            if (!(most < kUnseenMove))
                return most;
        }
    }
    return most;
}

std::pair<double, double> GaugeRenderer::Hold(Shown& shown, int16_t mode, int16_t scaleId, double turn, double ortho,
                                              const std::vector<const clsShapes3D*>& elements, const Offset& by)
{
    const bool still = turn == shown.lastTurn && ortho == shown.lastOrtho;
    const bool unseen = shown.drawn && shown.normal == mode && !still &&
                        MoveInPixels(mode, Scale(scaleId), shown, turn, ortho, elements, by) < kUnseenMove;
    if (!unseen) {
        shown.turn = turn;
        shown.ortho = ortho;
    }
    shown.drawn = true;
    shown.normal = mode;
    shown.lastTurn = turn;
    shown.lastOrtho = ortho;
    return {shown.turn, shown.ortho};
}

void GaugeRenderer::ChooseRingTurns()
{
    // The scale the host selected stays selected.
    const int16_t selected = m_.ScaleID();
    ringsShown_.resize(static_cast<size_t>(std::max<int16_t>(m_.tics(), 0)));
    for (int16_t i = 0; i < m_.tics(); ++i) {
        const clsShapes3D& ring = m_.TicElements().Let(i);
        Hold(ringsShown_[static_cast<size_t>(i)], ring.TicNormal(), ring.TicScaleID, ring.TicVar(), ring.TicOrthoVar(),
             {&ring, &m_.TicLabelElements().Let(i)}, Offset{0, 0, 1});
    }
    m_.SetScaleID(selected);
    ringTurnsChosen_ = true;
}

double GaugeRenderer::RingTurn(int16_t i) const
{
    if (ringTurnsChosen_ && i >= 0 && static_cast<size_t>(i) < ringsShown_.size())
        return ringsShown_[static_cast<size_t>(i)].turn;
    return m_.TicElements().Let(i).TicVar();
}

double GaugeRenderer::RingOrthoTurn(int16_t i) const
{
    if (ringTurnsChosen_ && i >= 0 && static_cast<size_t>(i) < ringsShown_.size())
        return ringsShown_[static_cast<size_t>(i)].ortho;
    return m_.TicElements().Let(i).TicOrthoVar();
}

// ---- Drawing ----------------------------------------------------------------------

void GaugeRenderer::Transform3D(float Rx, float Ry, float Rz, float Sc, float Tx, float Ty, float Tz, float Cx,
                                float Cy, float Cz)
{
    if (!device_)
        throw RuntimeError(ErrObjectNotSet);
    const D3DXQUATERNION q = D3DXQuaternionRotationYawPitchRoll(Ry, Rx, -Rz);
    world_ = D3DXMatrixAffineTransformation(Sc, {Cx, Cy, Cz}, q, {Tx, Ty, Tz});
    device_->SetTransform(TransformKind::World, world_);
}

void GaugeRenderer::Transform3DZRaw(float RA)
{
    if (!device_)
        throw RuntimeError(ErrObjectNotSet);
    world_ = D3DXMatrixMultiply(world_, D3DXMatrixRotationZ(RA));
    device_->SetTransform(TransformKind::World, world_);
}

void GaugeRenderer::TransLate3DRaw(float X, float y, float z)
{
    if (!device_)
        throw RuntimeError(ErrObjectNotSet);
    world_ = D3DXMatrixMultiply(world_, D3DXMatrixTranslation(X, y, z));
    device_->SetTransform(TransformKind::World, world_);
}

void GaugeRenderer::Place(int16_t mode, double value, double second, const ScaleEntry& scale)
{
    float rx = 0, ry = 0;
    ModeTurns(mode, second, &rx, &ry);
    const float r = scale.ScaleRelSize;
    const float x0 = static_cast<float>(scale.ScaleOriginX);
    const float y0 = static_cast<float>(scale.ScaleOriginY);
    Transform3D(rx, ry, static_cast<float>(value), r, x0, y0, 0, r * x0, r * y0, 0);
}

void GaugeRenderer::ClipTo(const ScaleEntry& scale)
{
    const GaugeGeometry::ClipPlanes p = GaugeGeometry::ClipPlanesOf(scale.ScaleClipMin, scale.ScaleClipMax);
    const float fovy = static_cast<float>(static_cast<double>(m_.GaugeFieldOfView()) * modPublic::kDegreeFactor);
    device_->SetTransform(TransformKind::Projection, D3DXMatrixPerspectiveFovLH(fovy, 1.0f, p.nearPlane, p.farPlane));
}

void GaugeRenderer::Unclip() { device_->SetTransform(TransformKind::Projection, standardProjection_); }

void GaugeRenderer::SetTexture(const TextureRef& texture) { device_->SetTexture(texture.get()); }

void GaugeRenderer::DrawShape(const clsShapes3D& e)
{
    const auto& v = e.VertexArray();
    if (v.size() >= 4)
        device_->DrawTriangleStrip(v.data(), 2);
}

void GaugeRenderer::DrawShapes(const clsShapes3D& e)
{
    const auto& v = e.VertexArray();
    for (int i = 0; i < e.TicCnt; ++i) {
        const size_t first = static_cast<size_t>(i) * 4;
        if (first + 4 > v.size())
            break;
        device_->DrawTriangleStrip(&v[first], 2);
    }
}

void GaugeRenderer::DrawTexturedShapes(const clsShapes3D& e, const std::vector<TextureRef>& table)
{
    const auto& v = e.VertexArray();
    for (int c = 0; c < e.TicCnt; ++c) {
        const size_t first = static_cast<size_t>(c) * 4;
        if (first + 4 > v.size())
            break;
        const TextureRef* t = At(table, e.TextureIndex + c);
        device_->SetTexture(t ? t->get() : nullptr);
        device_->DrawTriangleStrip(&v[first], 2);
        device_->SetTexture(nullptr);
    }
}

void GaugeRenderer::DrawSingleTexturedShapes(const clsShapes3D& e, const std::vector<TextureRef>& table)
{
    const auto& v = e.VertexArray();
    const TextureRef* t = At(table, e.TextureIndex);
    device_->SetTexture(t ? t->get() : nullptr);
    for (int i = 0; i < e.TicCnt; ++i) {
        const size_t first = static_cast<size_t>(i) * 4;
        if (first + 4 > v.size())
            break;
        device_->DrawTriangleStrip(&v[first], 2);
    }
    device_->SetTexture(nullptr);
}

void GaugeRenderer::DrawGauge(int16_t DrawID)
{
    if (!device_)
        throw RuntimeError(ErrObjectNotSet);
    GaugeDevice& dev = *device_;
    auto inLayer = [&](int16_t scaleID, bool on) -> const ScaleEntry* {
        const ScaleEntry& s = Scale(scaleID);
        return on && s.ScaleDrawOrder == DrawID && s.ScaleON ? &s : nullptr;
    };
    Transform3D(0, 0, 0, 1, 0, 0, 0, 0, 0, 0);

    // A picture is shown only through its texture: without one there is
    // nothing to show (an unreadable file draws nothing, not a white square).
    auto picture = [&](const std::optional<clsShapes3D>& e, int entry, double turn, const char* kind) {
        const TextureRef& t = tables_.PictureTextures[static_cast<size_t>(entry)];
        if (!e || !t)
            return;
        dev.Annotate(kind, 0);
        SetTexture(t);
        Transform3D(0, 0, static_cast<float>(turn), 1, 0, 0, 0, 0, 0, 0);
        DrawShape(*e);
    };
    if (DrawID == 0 && m_.HasBackImage())
        picture(m_.BackElement(), 0, m_.BackPicValue(), "Back");

    for (int16_t i = 0; i < m_.Annulars(); ++i) {
        const clsShapes3D& band = m_.AnnularElements().Let(i);
        const ScaleEntry* s = inLayer(band.AnnularScaleID, band.AnnularOn);
        if (!s)
            continue;
        dev.Annotate("Annular", i);
        if (s->ScaleClipAnnular)
            ClipTo(*s);
        Place(band.AnnularNormal, band.AnnularVar(), band.AnnularOrthoVar(), *s);
        if (band.AnnularInnerRadius > 0.5) {
            DrawSingleTexturedShapes(band, tables_.ElementTextures);
        } else {
            // Untextured: nothing of an earlier picture may show through.
            dev.SetTexture(nullptr);
            DrawShapes(band);
        }
        if (s->ScaleClipAnnular)
            Unclip();
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (int16_t i = 0; i < m_.tics(); ++i) {
            const clsShapes3D& ring = m_.TicElements().Let(i);
            const ScaleEntry* s = inLayer(ring.TicScaleID, ring.TicON);
            if (!s)
                continue;
            if (s->ScaleClipTic)
                ClipTo(*s);
            Place(ring.TicNormal(), RingTurn(i), RingOrthoTurn(i), *s);
            if (pass == 0) {
                if (ring.TicLabel) {
                    dev.Annotate("TicLabel", i);
                    // Upright labels stay upright as the ring's value turns
                    // it; the ring's fixed offset turns them with it, as laid.
                    const clsShapes3D& labels = m_.TicLabelElements().Let(i);
                    const double moved = RingTurn(i) - ring.TicFloatOffset;
                    if (ring.TicNormal() == 0 && !labels.TicLabelRotated && moved != 0)
                        DrawTexturedShapes(UprightOnTurn(labels, moved), tables_.ElementTextures);
                    else
                        DrawTexturedShapes(labels, tables_.ElementTextures);
                }
            } else {
                dev.Annotate("Tic", i);
                DrawSingleTexturedShapes(ring, tables_.TicTextures);
            }
            if (s->ScaleClipTic)
                Unclip();
        }
    }

    Transform3D(0, 0, 0, 1, 0, 0, 0, 0, 0, 0);
    if (DrawID == m_.CaptionDrawOrder()) {
        for (int16_t i = 0; i < m_.Captions(); ++i) {
            const clsShapes3D& c = m_.CaptionElements().Let(i);
            if (!c.CaptionOn)
                continue;
            dev.Annotate("Caption", i);
            DrawTexturedShapes(c, tables_.ElementTextures);
        }
    }
    if (DrawID == m_.IconDrawOrder()) {
        for (int16_t i = 0; i < m_.Icons(); ++i) {
            const clsShapes3D& c = m_.IconElements().Let(i);
            if (!c.IconOn)
                continue;
            dev.Annotate("Icon", i);
            Transform3D(0, 0, c.IconValue(), 1, 0, 0, 0, static_cast<float>(c.IconX()), static_cast<float>(c.IconY()),
                        0);
            DrawTexturedShapes(c, tables_.ElementTextures);
        }
    }
    if (DrawID == m_.MaskDrawOrder() && m_.HasMaskImage())
        picture(m_.MaskElement(), 1, m_.MaskpicValue(), "Mask");
    if (DrawID == m_.Scales() - 1 && m_.HasFrameImage())
        picture(m_.FrameElement(), 2, 0, "Frame");

    for (int16_t i = 0; i < m_.Bugs(); ++i) {
        const clsShapes3D& b = m_.BugElements().Let(i);
        const ScaleEntry* s = inLayer(b.BugScaleID, b.BugOn);
        if (!s)
            continue;
        dev.Annotate("Bug", i);
        const double a = RingTurn(b.BugTicID);
        // A bug rides on its ring: held on its own values, placed on the
        // ring as the ring is drawn.
        const Offset on = b.BugNormal == 3 ? Offset{0, -a, -1} : Offset{a, 0, 1};
        double own = b.BugVar(), ownOrtho = b.BugOrthoVar();
        if (ringTurnsChosen_) {
            if (static_cast<size_t>(i) >= bugsShown_.size())
                bugsShown_.resize(static_cast<size_t>(i) + 1);
            std::tie(own, ownOrtho) =
                Hold(bugsShown_[static_cast<size_t>(i)], b.BugNormal, b.BugScaleID, own, ownOrtho, {&b}, on);
        }
        const double turn = on.turn + own, ortho = on.ortho + on.orthoSign * ownOrtho;
        Place(b.BugNormal, turn, ortho, *s);
        DrawTexturedShapes(b, tables_.ElementTextures);
    }
    for (int16_t i = 0; i < m_.Needles(); ++i) {
        const clsShapes3D& n = m_.NeedleElements().Let(i);
        if (!inLayer(n.NeedleScaleID, n.NeedleDigital))
            continue;
        dev.Annotate("Readout", i);
        Transform3D(0, 0, 0, 1, 0, 0, 0, 0, 0, 0);
        DrawTexturedShapes(m_.DigitalElements().Let(i), tables_.ElementTextures);
    }
    for (int16_t i = 0; i < m_.Needles(); ++i) {
        const clsShapes3D& n = m_.NeedleElements().Let(i);
        const ScaleEntry* s = inLayer(n.NeedleScaleID, n.NeedleOn);
        if (!s)
            continue;
        dev.Annotate("Needle", i);
        Place(n.NeedleNormal, n.NeedleVar(), n.NeedleOrthoVar(), *s);
        DrawTexturedShapes(n, tables_.ElementTextures);
    }
    for (int16_t i = 0; i < m_.Hubs(); ++i) {
        const clsShapes3D& h = m_.HubElements().Let(i);
        const ScaleEntry* s = inLayer(h.HubScaleID, h.HubOn);
        if (!s)
            continue;
        dev.Annotate("Hub", i);
        Transform3D(0, 0, 0, s->ScaleRelSize, static_cast<float>(s->ScaleOriginX), static_cast<float>(s->ScaleOriginY),
                    0, 0, 0, 0);
        DrawTexturedShapes(h, tables_.ElementTextures);
    }

    if (DrawID != m_.SymbolDrawOrder())
        return;
    // Every map element is scaled, shifted and turned on scale 0, whatever
    // scale the loops above looked at last.
    const ScaleEntry& s0 = Scale(0);
    const float r0 = s0.ScaleRelSize;
    const float x00 = static_cast<float>(s0.ScaleOriginX);
    const float y00 = static_cast<float>(s0.ScaleOriginY);
    for (int16_t i = 0; i < m_.MapLabels(); ++i) {
        const clsShapes3D& l = m_.MapLabelElements().Let(i);
        if (!l.MapLabelOn)
            continue;
        dev.Annotate("MapLabel", i);
        Transform3D(0, 0, 0, r0, l.MapLabelDX + x00, l.MapLabelDY + y00, 0, r0 * x00, r0 * y00, 0);
        DrawTexturedShapes(l, tables_.MapLabelTextures);
    }
    for (int16_t i = 0; i < m_.Symbols(); ++i) {
        const clsShapes3D& sym = m_.SymbolElements().Let(i);
        if (!sym.SymbolOn)
            continue;
        dev.Annotate("Symbol", i);
        Transform3D(0, 0, 0, r0, sym.SymbolDX + x00, sym.SymbolDY + y00, 0, r0 * x00, r0 * y00, 0);
        const float px = static_cast<float>(2 * static_cast<double>(r0 * x00) + sym.QuadD3DX);
        const float py = static_cast<float>(2 * static_cast<double>(r0 * y00) + sym.QuadD3DY);
        TransLate3DRaw(-px, -py, 0);
        Transform3DZRaw(-sym.SymbolValue());
        TransLate3DRaw(px, py, 0);
        DrawTexturedShapes(sym, tables_.SymbolTextures);
    }
    const float lineTurn = m_.Lines() > 0 ? m_.LineElements().Get(0).LineValue() : 0.0f;
    for (int16_t i = 0; i < m_.Lines(); ++i) {
        const clsShapes3D& l = m_.LineElements().Let(i);
        if (!l.LineOn)
            continue;
        dev.Annotate("Line", i);
        Transform3D(0, 0, lineTurn, r0, l.LineDX + x00, l.LineDY + y00, 0, r0 * x00, r0 * y00, 0);
        DrawTexturedShapes(l, tables_.LineTextures);
    }
}

// ---- Map tables -----------------------------------------------------------------------

void GaugeRenderer::ResetSymbolTextures(int n)
{
    tables_.SymbolTextures.assign(static_cast<size_t>(std::max(n, 0)), nullptr);
}

void GaugeRenderer::ResetLineTextures(int n)
{
    tables_.LineTextures.assign(static_cast<size_t>(std::max(n, 0)), nullptr);
}

void GaugeRenderer::ResizeMapLabelTextures(int n)
{
    tables_.MapLabelTextures.resize(static_cast<size_t>(std::max(n, 0)));
}
