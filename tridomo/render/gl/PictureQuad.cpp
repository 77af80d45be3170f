#include "tridomo/render/gl/PictureQuad.h"

#include <cmath>

#include "tridomo/render/gl/PictureParts.h"

namespace gldevice {

namespace {

float Mix(float a, float b, float f)
{
    // Exact at both ends, so the corners of a picture stay where they were.
    return (1 - f) * a + f * b;
}

}  // namespace

PictureQuad::PictureQuad(const GaugeVertex* q)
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

GaugeVertex PictureQuad::At(float s, float t) const
{
    GaugeVertex r = v[0];
    r.x = Mix(Mix(v[0].x, v[1].x, s), Mix(v[2].x, v[3].x, s), t);
    r.y = Mix(Mix(v[0].y, v[1].y, s), Mix(v[2].y, v[3].y, s), t);
    r.z = Mix(Mix(v[0].z, v[1].z, s), Mix(v[2].z, v[3].z, s), t);
    r.tu = Mix(Mix(v[0].tu, v[1].tu, s), Mix(v[2].tu, v[3].tu, s), t);
    r.tv = Mix(Mix(v[0].tv, v[1].tv, s), Mix(v[2].tv, v[3].tv, s), t);
    return r;
}

std::pair<int, int> PictureQuad::Steps(int c0, int c1, int along) const
{
    constexpr int n = PictureParts::kGrid;
    const GaugeVertex& end = v[along];
    const bool rising = (along == 1) == sAlongU ? end.tu > v[0].tu : end.tv > v[0].tv;
    return rising ? std::pair{c0, c1} : std::pair{n - c1, n - c0};
}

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

}  // namespace gldevice
