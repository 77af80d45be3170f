#include "tridomo/render/GaugeRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <tuple>

#include "common/classic/RuntimeError.h"
#include "tridomo/model/modPublic.h"
#include "tridomo/render/GaugeGeometry.h"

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

// A box in world units: left, bottom, right, top.
using Box = std::array<float, 4>;

// The box round an element's vertices as the world transform places them.
Box WorldBox(std::span<const GaugeVertex> vertices, const D3DXMATRIX& world)
{
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (const GaugeVertex& v : vertices) {
        const D3DXVECTOR3 p = D3DXVec3TransformCoord({v.x, v.y, v.z}, world);
        b = {std::min(b[0], p.x), std::min(b[1], p.y), std::max(b[2], p.x), std::max(b[3], p.y)};
    }
    return b;
}

bool Overlaps(const Box& a, const Box& b) { return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3]; }

// How far the map keeps off a text: a quarter of a unit, about three pixels
// of a 540-pixel display.
constexpr float kTextMargin = 0.25f;

// The gauge's texts that are shown: the map prints over none of them (an
// airliner's data fields, range figures and heading box stand clear of it).
std::vector<Box> TextBoxes(TridomoModel& m)
{
    std::vector<Box> boxes;
    for (int16_t i = 0; i < m.Captions(); ++i) {
        const clsShapes3D& c = m.CaptionElements().Let(i);
        if (!c.CaptionOn || c.Caption().trimmed().isEmpty() || c.VertexArray().empty())
            continue;
        // Captions are drawn untransformed.
        Box b = WorldBox(c.VertexArray(), D3DXMatrixIdentity());
        boxes.push_back({b[0] - kTextMargin, b[1] - kTextMargin, b[2] + kTextMargin, b[3] + kTextMargin});
    }
    return boxes;
}

// The parts of 0 .. 1 along the segment from a to b that lie outside every
// box grown by `grow`.
std::vector<std::pair<float, float>> PartsClear(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float grow,
                                                const std::vector<Box>& boxes)
{
    std::vector<std::pair<float, float>> parts{{0.0f, 1.0f}};
    const float dx = b.x - a.x, dy = b.y - a.y;
    for (const Box& box : boxes) {
        // Liang-Barsky: where the segment runs inside the grown box.
        float t0 = 0, t1 = 1;
        bool inside = true;
        const float p[4] = {-dx, dx, -dy, dy};
        const float q[4] = {a.x - (box[0] - grow), (box[2] + grow) - a.x, a.y - (box[1] - grow), (box[3] + grow) - a.y};
        for (int k = 0; k < 4 && inside; ++k) {
            if (p[k] == 0) {
                inside = q[k] >= 0;
            } else {
                const float r = q[k] / p[k];
                if (p[k] < 0)
                    t0 = std::max(t0, r);
                else
                    t1 = std::min(t1, r);
                inside = t0 < t1;
            }
        }
        if (!inside)
            continue;
        std::vector<std::pair<float, float>> kept;
        for (const auto& [from, to] : parts) {
            if (t1 <= from || t0 >= to) {
                kept.emplace_back(from, to);
                continue;
            }
            if (t0 > from)
                kept.emplace_back(from, t0);
            if (t1 < to)
                kept.emplace_back(t1, to);
        }
        parts = std::move(kept);
    }
    return parts;
}

// Where the map may stand: inside a circle (its compass rose) when `on`.
struct MapArea {
    bool on = false;
    float x = 0, y = 0, radius = 0;
    // Whether the box lies inside, whole or (`middle`) with its middle.
    bool Holds(const Box& b, bool middle) const
    {
        if (!on)
            return true;
        if (middle)
            return std::hypot((b[0] + b[2]) / 2 - x, (b[1] + b[3]) / 2 - y) <= radius;
        for (const float px : {b[0], b[2]})
            for (const float py : {b[1], b[3]})
                if (std::hypot(px - x, py - y) > radius)
                    return false;
        return true;
    }
};

// The parts kept of the segment from a to b inside the area shrunk by
// `shrink`.
std::vector<std::pair<float, float>> PartsInside(std::vector<std::pair<float, float>> parts, const D3DXVECTOR3& a,
                                                 const D3DXVECTOR3& b, float shrink, const MapArea& area)
{
    if (!area.on)
        return parts;
    // |a + t (b - a) - centre| = radius.
    const double dx = b.x - a.x, dy = b.y - a.y, ex = a.x - area.x, ey = a.y - area.y;
    const double r = std::max(0.0, static_cast<double>(area.radius) - shrink);
    const double qa = dx * dx + dy * dy, qb = 2 * (dx * ex + dy * ey), qc = ex * ex + ey * ey - r * r;
    float from = 0, to = 0;
    if (qa <= 0) {
        if (qc > 0)
            return {};
        return parts;
    }
    const double disc = qb * qb - 4 * qa * qc;
    if (disc <= 0)
        return {};
    const double root = std::sqrt(disc);
    from = static_cast<float>((-qb - root) / (2 * qa));
    to = static_cast<float>((-qb + root) / (2 * qa));
    std::vector<std::pair<float, float>> kept;
    for (const auto& [p0, p1] : parts) {
        const float k0 = std::max(p0, from), k1 = std::min(p1, to);
        if (k0 < k1)
            kept.emplace_back(k0, k1);
    }
    return kept;
}

GaugeVertex Between(const GaugeVertex& a, const GaugeVertex& b, float t)
{
    GaugeVertex v = a;
    v.x = a.x + (b.x - a.x) * t;
    v.y = a.y + (b.y - a.y) * t;
    v.z = a.z + (b.z - a.z) * t;
    v.tu = a.tu + (b.tu - a.tu) * t;
    v.tv = a.tv + (b.tv - a.tv) * t;
    return v;
}

template <typename T>
const T* At(const std::vector<T>& table, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= table.size())
        return nullptr;
    return &table[static_cast<size_t>(index)];
}

}  // namespace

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
    figureBoxes_.clear();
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

void GaugeRenderer::DrawLineClear(const clsShapes3D& line, const std::vector<TextureRef>& table,
                                  const std::vector<Box>& boxes, const std::array<float, 3>& circle)
{
    const MapArea area{circle[2] > 0, circle[0], circle[1], circle[2]};
    const auto& v = line.VertexArray();
    if (v.size() < 4)
        return;
    // The quad's ends: its corners 0 and 1 at the start, 2 and 3 at the end.
    const auto world = [this](const GaugeVertex& p) { return D3DXVec3TransformCoord({p.x, p.y, p.z}, world_); };
    const D3DXVECTOR3 a0 = world(v[0]), a1 = world(v[1]), b0 = world(v[2]), b1 = world(v[3]);
    const D3DXVECTOR3 a{(a0.x + a1.x) / 2, (a0.y + a1.y) / 2, 0}, b{(b0.x + b1.x) / 2, (b0.y + b1.y) / 2, 0};
    const float half = std::hypot(a0.x - a1.x, a0.y - a1.y) / 2;
    const std::vector<std::pair<float, float>> parts = PartsInside(PartsClear(a, b, half, boxes), a, b, half, area);
    if (parts.size() == 1 && parts[0].first == 0 && parts[0].second == 1) {
        DrawTexturedShapes(line, table);
        return;
    }
    const TextureRef* t = At(table, line.TextureIndex);
    device_->SetTexture(t ? t->get() : nullptr);
    for (const auto& [from, to] : parts) {
        const GaugeVertex piece[4] = {Between(v[0], v[2], from), Between(v[1], v[3], from), Between(v[0], v[2], to),
                                      Between(v[1], v[3], to)};
        device_->DrawTriangleStrip(piece, 2);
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
                    std::optional<clsShapes3D> upright;
                    if (ring.TicNormal() == 0 && !labels.TicLabelRotated && moved != 0)
                        upright = UprightOnTurn(labels, moved);
                    const clsShapes3D& drawn = upright ? *upright : labels;
                    // Where the compass rose's figures stand, for the map's
                    // names to keep clear of.
                    if (ring.TicNormal() == 0 && ring.TicScaleID == 0) {
                        const auto& v = drawn.VertexArray();
                        for (size_t first = 0; first + 4 <= v.size(); first += 4)
                            figureBoxes_.push_back(WorldBox(std::span(v).subspan(first, 4), world_));
                    }
                    DrawTexturedShapes(drawn, tables_.ElementTextures);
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
    // The map keeps clear of the gauge's texts: a name or symbol that would
    // touch one is not drawn, a line is cut where it would cross one. So it
    // does at the edge of its area.
    const std::vector<Box> texts =
        m_.MapLabels() > 0 || m_.Symbols() > 0 || m_.Lines() > 0 ? TextBoxes(m_) : std::vector<Box>();
    // The map stays inside its compass rose: ring 0 of scale 0, shown flat
    // on the face (a heading-up display's); a display whose ring 0 is off
    // (the plan's) shows its map out to its edges.
    MapArea area;
    if (m_.tics() > 0) {
        const clsShapes3D& ring = m_.TicElements().Let(0);
        if (ring.TicON && ring.TicScaleID == 0 && ring.TicNormal() == 0 && s0.ScaleON && ring.TicOuterRadius > 0) {
            Transform3D(0, 0, 0, r0, x00, y00, 0, r0 * x00, r0 * y00, 0);
            const D3DXVECTOR3 middle = D3DXVec3TransformCoord(
                {static_cast<float>(s0.LaidOriginX), static_cast<float>(s0.LaidOriginY), 0}, world_);
            area = {true, middle.x, middle.y, static_cast<float>(r0 * ring.TicOuterRadius)};
        }
    }
    // A name stands inside the rose whole; a symbol, as on an airliner's
    // ND, up to the rose with its middle.
    // A name keeps clear of the rose's figures too.
    const auto clear = [&texts, &area, this](const clsShapes3D& e, bool symbol) {
        const Box b = WorldBox(e.VertexArray(), world_);
        const auto on = [&b](const Box& t) { return Overlaps(b, t); };
        return area.Holds(b, symbol) && std::none_of(texts.begin(), texts.end(), on) &&
               (symbol || std::none_of(figureBoxes_.begin(), figureBoxes_.end(), on));
    };
    for (int16_t i = 0; i < m_.MapLabels(); ++i) {
        const clsShapes3D& l = m_.MapLabelElements().Let(i);
        if (!l.MapLabelOn)
            continue;
        Transform3D(0, 0, 0, r0, l.MapLabelDX + x00, l.MapLabelDY + y00, 0, r0 * x00, r0 * y00, 0);
        if (!clear(l, false))
            continue;
        dev.Annotate("MapLabel", i);
        DrawTexturedShapes(l, tables_.MapLabelTextures);
    }
    for (int16_t i = 0; i < m_.Symbols(); ++i) {
        const clsShapes3D& sym = m_.SymbolElements().Let(i);
        if (!sym.SymbolOn)
            continue;
        Transform3D(0, 0, 0, r0, sym.SymbolDX + x00, sym.SymbolDY + y00, 0, r0 * x00, r0 * y00, 0);
        const float px = static_cast<float>(2 * static_cast<double>(r0 * x00) + sym.QuadD3DX);
        const float py = static_cast<float>(2 * static_cast<double>(r0 * y00) + sym.QuadD3DY);
        TransLate3DRaw(-px, -py, 0);
        Transform3DZRaw(-sym.SymbolValue());
        TransLate3DRaw(px, py, 0);
        if (!clear(sym, true))
            continue;
        dev.Annotate("Symbol", i);
        DrawTexturedShapes(sym, tables_.SymbolTextures);
    }
    const float lineTurn = m_.Lines() > 0 ? m_.LineElements().Get(0).LineValue() : 0.0f;
    for (int16_t i = 0; i < m_.Lines(); ++i) {
        const clsShapes3D& l = m_.LineElements().Let(i);
        if (!l.LineOn)
            continue;
        dev.Annotate("Line", i);
        Transform3D(0, 0, lineTurn, r0, l.LineDX + x00, l.LineDY + y00, 0, r0 * x00, r0 * y00, 0);
        DrawLineClear(l, tables_.LineTextures, texts, {area.x, area.y, area.on ? area.radius : 0.0f});
    }
}
