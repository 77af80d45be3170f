#include "tridomo/render/ShapeLayout.h"

#include <cmath>
#include <functional>

#include "common/classic/RuntimeError.h"

namespace ShapeLayout {

namespace {

constexpr float kQuarterTurn = 1.5707963267949f;

struct SinCos {
    float s;
    float c;
};

SinCos Turn(float angle)
{
    return {static_cast<float>(std::sin(static_cast<double>(angle))),
            static_cast<float>(std::cos(static_cast<double>(angle)))};
}

std::vector<GaugeVertex>& Table(clsShapes3D& e) { return e.VertexArray(); }

void RequireQuad(clsShapes3D& e)
{
    if (Table(e).size() < 4)
        throw RuntimeError(ErrSubscript);
}

// The corner takes the position of the result and keeps its colour and
// texture coordinates; specular becomes 0.
void TakePosition(GaugeVertex& corner, const GaugeVertex& moved)
{
    corner.x = moved.x;
    corner.y = moved.y;
    corner.z = moved.z;
    corner.specular = 0;
}

void TurnCornersZ(clsShapes3D& e, float angle)
{
    for (size_t k = 0; k < 4; ++k)
        TakePosition(Table(e)[k], RotateVertexZ(Table(e)[k], angle));
}

void TurnCornersX(clsShapes3D& e, float angle)
{
    for (size_t k = 0; k < 4; ++k)
        TakePosition(Table(e)[k], RotateVertexX(Table(e)[k], angle));
}

void MoveCorners(clsShapes3D& e, float dx, float dy, float dz)
{
    for (size_t k = 0; k < 4; ++k) {
        GaugeVertex& v = Table(e)[k];
        const GaugeVertex moved = TranslateVertex(v, dx, dy);
        v.x = moved.x;
        v.y = moved.y;
        v.z -= dz;
    }
}

void Begin(clsShapes3D& e, int16_t slot)
{
    e.TicCnt = 1;
    e.TextureIndex = slot;
}

// The common frame of the Repeat operations: the table grows to count
// quads, copy i of the sequence goes to quad i + 1, each corner made from
// the template's corner k by `make`.
void Repeat(clsShapes3D& e, int16_t count, int16_t multiplier, float tx, float ty, bool reverse,
            const std::function<GaugeVertex(const GaugeVertex&, int j)>& make,
            const std::function<void()>& beforeMove = {})
{
    if (count < 1 || multiplier < 1)
        throw RuntimeError(ErrSubscript);
    RequireQuad(e);
    e.TicCnt = count;
    std::vector<GaugeVertex>& table = Table(e);
    table.resize(static_cast<size_t>(count) * 4);
    const GaugeVertex templ[4] = {table[0], table[1], table[2], table[3]};
    size_t quad = 1;
    auto copy = [&](int j) {
        for (size_t k = 0; k < 4; ++k) {
            GaugeVertex corner = templ[k];
            TakePosition(corner, make(templ[k], j));
            table[quad * 4 + k] = corner;
        }
        ++quad;
    };
    if (!reverse) {
        for (int j = 1; j <= count - 1; j += multiplier)
            copy(j);
    } else {
        for (int j = count - 1; j >= 1; j -= multiplier)
            copy(j);
    }
    if (beforeMove)
        beforeMove();
    if (tx != 0 || ty != 0) {
        for (GaugeVertex& v : table) {
            const GaugeVertex moved = TranslateVertex(v, tx, ty);
            v.x = moved.x;
            v.y = moved.y;
        }
    }
}

float CurvedAngle(const clsShapes3D& e, float step, float delta, float start, int j)
{
    const float u = e.NonLinValue(start + delta * static_cast<float>(j));
    return step * (u - start) / delta;
}

GaugeVertex UprightCopy(const GaugeVertex& corner, const GaugeVertex templ[4], double radius, double t)
{
    const float cx = (templ[0].x + templ[3].x) / 2;
    const float cy = (templ[3].y + templ[0].y) / 2;
    const float dx = static_cast<float>(radius * std::sin(t)) - cx;
    const float dy = static_cast<float>(radius * std::cos(t)) - cy;
    return TranslateVertex(corner, dx, dy);
}

}  // namespace

void DefineQUAD(clsShapes3D& e, int32_t index, float x, float y, float z, uint32_t colour, float tu, float tv)
{
    e.DefineVertex(index, x, y, z, colour, 0, tu, tv);
}

void DefineTemplateQuad(clsShapes3D& e, float left, float top, float right, float bottom, uint32_t colour)
{
    e.SetVertices(4);
    DefineQUAD(e, 0, left, top, 0, colour, 0, 0);
    DefineQUAD(e, 1, right, top, 0, colour, 1, 0);
    DefineQUAD(e, 2, left, bottom, 0, colour, 0, 1);
    DefineQUAD(e, 3, right, bottom, 0, colour, 1, 1);
}

GaugeVertex RotateVertexZ(const GaugeVertex& v, float angle)
{
    const SinCos t = Turn(angle);
    GaugeVertex r;
    r.x = t.c * v.x + t.s * v.y;
    r.y = -t.s * v.x + t.c * v.y;
    r.z = v.z;
    return r;
}

GaugeVertex RotateVertexX(const GaugeVertex& v, float angle)
{
    const SinCos t = Turn(angle);
    GaugeVertex r;
    r.x = v.x;
    r.y = t.c * v.y + t.s * v.z;
    r.z = t.c * v.z - t.s * v.y;
    return r;
}

GaugeVertex TranslateVertex(const GaugeVertex& v, float dx, float dy)
{
    GaugeVertex r;
    r.x = v.x + dx;
    r.y = v.y + dy;
    r.z = v.z;
    return r;
}

void SetStartTic(clsShapes3D& e, float angle, int16_t slot)
{
    Begin(e, slot);
    RequireQuad(e);
    float r;
    if (e.TicNormal() != 0) {
        TurnCornersX(e, -kQuarterTurn);
        r = static_cast<float>(static_cast<double>(e.LinScale) * e.TicLabelRadius);
    } else {
        r = static_cast<float>((e.TicOuterRadius + e.TicInnerRadius) / 2);
    }
    MoveCorners(e, 0, r, e.TicOffset);
    TurnCornersZ(e, angle);
}

void SetStartLabel(clsShapes3D& e, float angle, int16_t slot)
{
    Begin(e, slot);
    RequireQuad(e);
    float r;
    if (e.TicNormal() != 0) {
        if (!e.TicLabelXtraRotated && e.TicNormal() > 1)
            TurnCornersZ(e, kQuarterTurn);
        TurnCornersX(e, -kQuarterTurn);
        r = static_cast<float>(static_cast<double>(e.LinScale) * e.TicLabelRadius);
    } else {
        if (e.TicLabelXtraRotated)
            TurnCornersZ(e, -kQuarterTurn);
        r = static_cast<float>((e.TicOuterRadius + e.TicInnerRadius) / 2);
    }
    MoveCorners(e, 0, r, e.TicLabelOffset);
    if (e.TicLabelRotated) {
        TurnCornersZ(e, angle);
    } else {
        const double radius = e.TicLabelRadius;
        const double a = angle;
        MoveCorners(e, static_cast<float>(radius * std::sin(a)), static_cast<float>(radius * (std::cos(a) - 1)), 0);
    }
}

void SetStartAnnular(clsShapes3D& e, float angle, int16_t slot)
{
    Begin(e, slot);
    RequireQuad(e);
    float r;
    if (e.AnnularNormal != 0) {
        TurnCornersX(e, -kQuarterTurn);
        r = e.LinScale * 20;
    } else {
        r = static_cast<float>((e.AnnularOuterRadius + e.AnnularInnerRadius) / 2);
    }
    MoveCorners(e, 0, r, e.AnnularOffset);
    TurnCornersZ(e, angle);
}

namespace {

void StartUpright(clsShapes3D& e, int16_t slot, float dy, int16_t normal, double base)
{
    Begin(e, slot);
    RequireQuad(e);
    if (normal == 0)
        return;
    TurnCornersX(e, -kQuarterTurn);
    const float b = static_cast<float>(base);
    MoveCorners(e, 0, e.LinScale * 20, b);
    MoveCorners(e, 0, dy, b);
}

}  // namespace

void SetStartNeedle(clsShapes3D& e, int16_t slot, float dy) { StartUpright(e, slot, dy, e.NeedleNormal, e.NeedleBase); }

void SetStartBug(clsShapes3D& e, int16_t slot, float dy) { StartUpright(e, slot, dy, e.BugNormal, e.BugBase); }

void SetStartFlat(clsShapes3D& e, int16_t slot) { Begin(e, slot); }

void RepeatTics(clsShapes3D& e, int16_t count, float step, int16_t multiplier, float tx, float ty, bool reverse)
{
    const float s = static_cast<float>(multiplier) * step;
    Repeat(e, count, multiplier, tx, ty, reverse,
           [&](const GaugeVertex& c, int j) { return RotateVertexZ(c, static_cast<float>(j) * s); });
}

void RepeatTicsNonlin(clsShapes3D& e, int16_t count, float step, float delta, float start, int16_t multiplier, float tx,
                      float ty, bool reverse)
{
    const float s = static_cast<float>(multiplier) * step;
    Repeat(e, count, multiplier, tx, ty, reverse,
           [&](const GaugeVertex& c, int j) { return RotateVertexZ(c, CurvedAngle(e, s, delta, start, j)); });
}

void RepeatLabels(clsShapes3D& e, int16_t count, float startAngle, float step, int16_t multiplier, float tx, float ty,
                  bool reverse)
{
    const float s = static_cast<float>(multiplier) * step;
    if (e.TicLabelRotated) {
        Repeat(e, count, multiplier, tx, ty, reverse,
               [&](const GaugeVertex& c, int j) { return RotateVertexZ(c, static_cast<float>(j) * s); });
        return;
    }
    RequireQuad(e);
    const GaugeVertex templ[4] = {Table(e)[0], Table(e)[1], Table(e)[2], Table(e)[3]};
    Repeat(e, count, multiplier, tx, ty, reverse, [&](const GaugeVertex& c, int j) {
        const float t = startAngle + static_cast<float>(j) * s;
        return UprightCopy(c, templ, e.TicLabelRadius, t);
    });
}

void RepeatLabelsNonlin(clsShapes3D& e, int16_t count, float startAngle, float step, float delta, float start,
                        int16_t multiplier, float tx, float ty, bool reverse)
{
    const float s = static_cast<float>(multiplier) * step;
    if (e.TicLabelRotated) {
        Repeat(e, count, multiplier, tx, ty, reverse,
               [&](const GaugeVertex& c, int j) { return RotateVertexZ(c, CurvedAngle(e, s, delta, start, j)); });
        return;
    }
    RequireQuad(e);
    const GaugeVertex templ[4] = {Table(e)[0], Table(e)[1], Table(e)[2], Table(e)[3]};
    Repeat(e, count, multiplier, tx, ty, reverse, [&](const GaugeVertex& c, int j) {
        const float t = startAngle + CurvedAngle(e, s, delta, start, j);
        return UprightCopy(c, templ, e.TicLabelRadius, t);
    });
}

void RepeatAnnulars(clsShapes3D& e, int16_t count, float step, int16_t multiplier, float tx, float ty, bool reverse)
{
    const float s = static_cast<float>(multiplier) * step;
    Repeat(
        e, count, multiplier, tx, ty, reverse,
        [&](const GaugeVertex& c, int j) { return RotateVertexZ(c, static_cast<float>(j) * s); },
        [&] {
            if (e.AnnularNormal != 0 || e.TicCnt <= 1)
                return;
            std::vector<GaugeVertex>& table = Table(e);
            auto trim = [&](size_t first, float angle) {
                for (size_t k = first; k < first + 4; ++k) {
                    const GaugeVertex turned = RotateVertexZ(table[k], angle);
                    table[k].x = turned.x;
                    table[k].y = turned.y;
                }
            };
            trim(0, 0.6f * s + 0.15f * s);
            trim(table.size() - 4, -0.6f * s);
        });
}

}  // namespace ShapeLayout
