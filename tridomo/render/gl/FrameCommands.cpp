#include "tridomo/render/gl/FrameCommands.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gldevice {

void FrameCommands::Reset()
{
    commands.clear();
    vertices.clear();
}

bool FrameCommands::Same(size_t i, const FrameCommands& other) const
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
    // Wholly off the buffer by more than a pixel, it covers no pixel's
    // middle: a heading tape's figures beyond its window.
    auto beyond = [](double ndc0, double ndc1, double side) {
        return (ndc1 + 1) / 2 * side < -1 || (ndc0 + 1) / 2 * side > side + 1;
    };
    if (beyond(x0, x1, w) || beyond(y0, y1, h))
        return {};
    auto at = [](double ndc, double side) { return std::clamp((ndc + 1) / 2 * side, -1.0, side + 1); };
    const int left = static_cast<int>(std::floor(at(x0, w))) - 2;
    const int right = static_cast<int>(std::ceil(at(x1, w))) + 2;
    const int bottom = static_cast<int>(std::floor(at(y0, h))) - 2;
    const int top = static_cast<int>(std::ceil(at(y1, h))) + 2;
    return QRect(QPoint(left, bottom), QPoint(right - 1, top - 1)) & all;
}

QRect Reach(const FrameCommand& c, const GaugeVertex* vertices, QSize size)
{
    const QRect touched = Touched(c, vertices, size);
    return c.bounded ? touched & c.within : touched;
}

const QRect& CachedReach(const FrameCommand& c, const GaugeVertex* vertices, QSize size)
{
    if (c.reachSize != size || !size.isValid()) {
        c.reach = Reach(c, vertices, size);
        c.reachSize = size;
    }
    return c.reach;
}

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

}  // namespace gldevice
