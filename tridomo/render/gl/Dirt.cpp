#include "tridomo/render/gl/Dirt.h"

namespace gldevice {

void Dirt::Add(QRect r)
{
    if (r.isEmpty())
        return;
    for (size_t i = 0; i < rects_.size();) {
        if (rects_[i].adjusted(-kNear, -kNear, kNear, kNear).intersects(r)) {
            r = r.united(rects_[i]);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    rects_.push_back(r);
    if (rects_.size() > kMost) {
        QRect bounds;
        for (const QRect& d : rects_)
            bounds = bounds.united(d);
        rects_.assign(1, bounds);
    }
}

}  // namespace gldevice
