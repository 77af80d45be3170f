#pragma once
#include <QString>
#include <cstdint>
#include <functional>

// The frames figure: the largest number of frames counted in any window of
// at least a second since the start; it never goes down. The clock is the
// system's millisecond tick count, injectable for tests.
class FrameCounter {
public:
    using Clock = std::function<uint32_t()>;
    explicit FrameCounter(Clock clock);
    // One rendered frame; gives the figure to show.
    int16_t Frame();
    int16_t Figure() const { return figure_; }

    static Clock SystemClock();

private:
    Clock clock_;
    uint32_t windowStart_ = 0;
    uint32_t count_ = 0;
    int16_t figure_ = 0;
};
