#pragma once
#include <optional>

// Swaps a radio gauge's active and standby frequencies on the panel; the new
// active frequency, or nothing when the panel has no such gauge.
class StickRadios {
public:
    virtual ~StickRadios() = default;
    virtual std::optional<float> Swap(int gaugeIndex) = 0;

    // The gauge a stick's radio transfer code swaps (0 Comm 1, 1 Nav1,
    // 2 Nav2, 3 ADF, 4 transponder), or nothing for other codes.
    static std::optional<int> Gauge(int code);
    // The value of a stick's push item: the new active frequency for a radio
    // transfer the panel could make, otherwise the latch.
    static float ButtonValue(StickRadios* radios, int code, int latch);
};
