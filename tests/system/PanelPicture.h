#pragma once
// Reading the C172P panel's pictures: the dials' places, needles along rays
// from a dial's centre, a turning card's marks and the figure at its top,
// the attitude indicator's horizon.
#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>
#include "FlightGearSupport.h"

namespace PanelPicture {

using SystemTest::Difference;

// Reading the C172P panel's picture as a pilot reads it. Places are those of
// the sample's panel1 (1024 x 768), scaled to the picture; each dial's
// needle is found along rays from its centre, clockwise from the top.
struct Dial {
    const char* name;
    QRect place;  // in the panel's 1024 x 768
};

inline constexpr double kPi = 3.14159265358979323846;

inline QRect Scaled(const QImage& image, const QRect& r)
{
    const double sx = image.width() / 1024.0, sy = image.height() / 768.0;
    return QRect(int(r.x() * sx), int(r.y() * sy), int(r.width() * sx), int(r.height() * sy));
}

// The angle (degrees clockwise from the top) of the ray from the dial's
// centre whose stretch from `from` to `to` (parts of the half width) holds
// the most pixels that `is` takes for the needle; NaN when no ray holds half
// of its points.
inline double NeedleAngle(const QImage& image, const QRect& dial, double from, double to,
                          const std::function<bool(const QColor&)>& is, double lowest = 0, double highest = 360)
{
    const double cx = dial.x() + dial.width() / 2.0, cy = dial.y() + dial.height() / 2.0, r = dial.width() / 2.0;
    constexpr int kPoints = 24;
    std::vector<int> counts(720, 0);
    for (int step = 0; step < 720; ++step) {
        if (step / 2.0 < lowest || step / 2.0 > highest)
            continue;
        const double a = step * kPi / 360;
        for (int k = 0; k < kPoints; ++k) {
            const double d = r * (from + (to - from) * k / (kPoints - 1));
            const int x = int(std::lround(cx + d * std::sin(a))), y = int(std::lround(cy - d * std::cos(a)));
            if (image.rect().contains(x, y) && is(image.pixelColor(x, y)))
                ++counts[size_t(step)];
        }
    }
    const int best = int(std::max_element(counts.begin(), counts.end()) - counts.begin());
    if (counts[size_t(best)] < kPoints / 2)
        return std::nan("");
    // The middle of the run of best rays (a needle is wider than one ray).
    double sx = 0, sy = 0;
    for (int step = 0; step < 720; ++step)
        if (counts[size_t(step)] >= counts[size_t(best)] - 1 && Difference(step / 2.0, best / 2.0) < 6) {
            sx += std::sin(step * kPi / 360);
            sy += std::cos(step * kPi / 360);
        }
    return std::fmod(std::atan2(sx, sy) * 180 / kPi + 360, 360);
}

inline bool White(const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }
inline bool Yellow(const QColor& c) { return c.red() > 180 && c.green() > 180 && c.blue() < 100; }
inline bool Green(const QColor& c) { return c.green() > 160 && c.red() < 120 && c.blue() < 120; }
inline bool Light(const QColor& c) { return c.red() > 120 && c.green() > 120 && c.blue() > 120; }

// How many light pixels lie along the ray at `a` degrees (clockwise from
// the top) between `from` and `to` parts of the dial's half width.
inline int RayCount(const QImage& image, const QRect& dial, double a, double from, double to)
{
    const double cx = dial.x() + dial.width() / 2.0, cy = dial.y() + dial.height() / 2.0, r = dial.width() / 2.0;
    const int points = std::max(2, int((to - from) * r * 2));
    int n = 0;
    for (int k = 0; k < points; ++k) {
        const double d = r * (from + (to - from) * k / (points - 1));
        const int x = int(std::lround(cx + d * std::sin(a * kPi / 180)));
        const int y = int(std::lround(cy - d * std::cos(a * kPi / 180)));
        if (image.rect().contains(x, y) && Light(image.pixelColor(x, y)))
            ++n;
    }
    return n;
}

// Where (degrees clockwise from the top, 0 to 30) a turning card's long
// marks stand, one every 30 degrees between `from` and `to` of the half
// width, where the short ones do not reach.
inline double LongMarks(const QImage& image, const QRect& dial, double from, double to)
{
    std::vector<double> folded(60, 0);  // half degrees
    for (int step = 0; step < 720; ++step)
        folded[size_t(step % 60)] += RayCount(image, dial, step / 2.0, from, to);
    const int best = int(std::max_element(folded.begin(), folded.end()) - folded.begin());
    // The middle of the marks' run, on a circle of 30 degrees.
    double sx = 0, sy = 0;
    for (int o = -4; o <= 4; ++o) {
        const double w = folded[size_t((best + o + 60) % 60)], a = (best + o) / 2.0 * 12 * kPi / 180;
        sx += w * std::sin(a);
        sy += w * std::cos(a);
    }
    return std::fmod(std::atan2(sx, sy) * 180 / kPi / 12 + 30, 30);
}

// The value at the top of a card with twelve labels every 30 degrees at
// its long marks, increasing clockwise, the labels between labelFrom and
// labelTo of the half width: which label stands at which mark is told by
// the ink each leaves in its 30 degrees of that ring, `chars` from the
// label of 0 on. The ink of a label is the same whether its figures lie
// along the card, turn with it or stand upright. NaN when no turn of the
// card fits them clearly better than the next.
inline double CardTop(const QImage& image, const QRect& dial, double markFrom, double markTo, double labelFrom,
                      double labelTo, const std::vector<int>& chars)
{
    const double offset = LongMarks(image, dial, markFrom, markTo);
    std::vector<double> ink(12);
    const double cx = dial.x() + dial.width() / 2.0, cy = dial.y() + dial.height() / 2.0, r = dial.width() / 2.0;
    for (int y = dial.top(); y <= dial.bottom(); ++y)
        for (int x = dial.left(); x <= dial.right(); ++x) {
            const double dx = x + 0.5 - cx, dy = cy - (y + 0.5), d = std::hypot(dx, dy) / r;
            if (d < labelFrom || d > labelTo || !image.rect().contains(x, y) || !Light(image.pixelColor(x, y)))
                continue;
            // Clockwise from the top, from the first long mark.
            const double a = std::fmod(std::atan2(dx, dy) * 180 / kPi - offset + 720 + 15, 360);
            ink[size_t(std::clamp(int(a / 30), 0, 11))] += 1;
        }
    double mean = 0;
    for (int c : chars)
        mean += c / 12.0;
    int shift = -1;
    double score = 0, second = 0;
    for (int s = 0; s < 12; ++s) {
        double v = 0;
        for (int k = 0; k < 12; ++k)
            v += ink[size_t((k + s) % 12)] * (chars[size_t(k)] - mean);
        if (v > score) {
            second = score;
            score = v;
            shift = s;
        } else if (v > second) {
            second = v;
        }
    }
    if (shift < 0 || !(score > 1.5 * second))
        return std::nan("");
    return std::fmod(720 - (offset + 30 * shift), 360);
}

// Where the sky meets the ground in column x of the attitude indicator,
// searched from the top of its middle band; -1 when there is none.
inline int HorizonRow(const QImage& image, const QRect& dial, int x)
{
    const auto sky = [&](int y) {
        const QColor c = image.pixelColor(x, y);
        return c.blue() > 150 && c.red() < 60;
    };
    const auto ground = [&](int y) {
        const QColor c = image.pixelColor(x, y);
        return c.red() > 100 && c.green() < 120 && c.blue() < 60;
    };
    for (int y = dial.top() + dial.height() / 5; y < dial.bottom() - dial.height() / 5; ++y)
        if (ground(y))
            for (int above = 1; above <= 4; ++above)
                if (sky(y - above))
                    return y;
    return -1;
}

// The pixels between the attitude indicator's long rungs, 10 degrees of
// pitch apart, along the ladder's own axis (across the horizon, which stands
// `tilt` degrees right end up) a little right of the aircraft's middle,
// where the long rungs reach and the short ones do not; NaN without two
// rungs. The axis turns with the bank: in a 30 degree bank the rungs, drawn
// on the sky's side of the horizon only, stand left of a plain column and
// never cross it.
inline double LadderStep(const QImage& image, const QRect& dial, double tilt = 0)
{
    const double t = tilt * kPi / 180;
    // Along the rungs (right), and across them (up).
    const double ux = std::cos(t), uy = -std::sin(t), nx = -std::sin(t), ny = -std::cos(t);
    const double cx = dial.x() + dial.width() / 2.0 + dial.width() * 8 / 100.0 * ux;
    const double cy = dial.y() + dial.height() / 2.0 + dial.width() * 8 / 100.0 * uy;
    std::vector<double> rungs;
    int from = std::numeric_limits<int>::min();
    const int reach = dial.height() * 3 / 8;
    for (int along = -reach; along <= reach; ++along) {
        // A rung crossed aslant lies on the pixels about the point, not
        // always on the nearest: any of them white is the rung.
        const double x = cx - along * nx, y = cy - along * ny;
        bool white = false;
        for (const int px : {int(std::floor(x)), int(std::ceil(x))})
            for (const int py : {int(std::floor(y)), int(std::ceil(y))})
                white = white || (image.rect().contains(px, py) && White(image.pixelColor(px, py)));
        if (white && from == std::numeric_limits<int>::min()) {
            from = along;
        } else if (!white && from != std::numeric_limits<int>::min()) {
            rungs.push_back((from + along - 1) / 2.0);
            from = std::numeric_limits<int>::min();
        }
    }
    std::vector<double> gaps;
    for (std::size_t k = 1; k < rungs.size(); ++k)
        if (rungs[k] - rungs[k - 1] >= dial.height() * 0.04)
            gaps.push_back(rungs[k] - rungs[k - 1]);
    if (gaps.empty())
        return std::nan("");
    // The smallest gap: a rung hidden behind the aircraft makes one twice as wide.
    return *std::min_element(gaps.begin(), gaps.end());
}

}  // namespace PanelPicture
