#include "tridomo/render/gl/PictureParts.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace gldevice {

PictureParts PictureParts::Of(const QImage& rgba)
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

PictureParts PictureParts::Bounds(const QImage& rgba)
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

}  // namespace gldevice
