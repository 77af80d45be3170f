#include "editor/core/FrameCounter.h"
#include <QElapsedTimer>
#include <algorithm>
#include <limits>

FrameCounter::FrameCounter(Clock clock) : clock_(std::move(clock)) {}

int16_t FrameCounter::Frame()
{
    // Unsigned difference: a tick count that wraps still measures forward.
    if (clock_() - windowStart_ >= 1000U) {
        if (count_ >= static_cast<uint32_t>(figure_))
            figure_ = static_cast<int16_t>(std::min<uint32_t>(count_, std::numeric_limits<int16_t>::max()));
        count_ = 0;
        windowStart_ = clock_();
    }
    ++count_;
    return figure_;
}

FrameCounter::Clock FrameCounter::SystemClock()
{
    return [] {
        static QElapsedTimer timer = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        // Starts a second in, so the first frame opens a window as a tick
        // count since boot would.
        return static_cast<uint32_t>(timer.elapsed() + 1000);
    };
}
