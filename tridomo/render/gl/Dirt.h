#pragma once
#include <QRect>
#include <cstddef>
#include <vector>

namespace gldevice {

// A few rectangles that hold every pixel some draws touched, in a
// gauge's buffer from its bottom-left corner. Rectangles near each other
// become one, and many become their bounds: each is a draw of its own.
class Dirt {
public:
    void Add(QRect r);
    void Clear() { rects_.clear(); }
    const std::vector<QRect>& Rects() const { return rects_; }

private:
    static constexpr int kNear = 16;
    static constexpr size_t kMost = 6;
    std::vector<QRect> rects_;
};

}  // namespace gldevice
