#pragma once
#include <cstdint>

// A colour of the gauge model in its two forms: the Windows colour the
// gauge files and the control's colour properties hold (0x00BBGGRR; -1 for
// white, other negative values for black), and the ARGB the renderer draws
// with. The alpha is the element's opacity at the time the colour is set:
// a later opacity change takes effect with the next colour set.
class GaugeColour {
public:
    GaugeColour() = default;
    GaugeColour(int32_t colour, int16_t alpha);

    int32_t Colour() const { return colour_; }
    int32_t Argb() const { return argb_; }

    bool operator==(const GaugeColour&) const = default;

private:
    int32_t colour_ = 0;
    int32_t argb_ = 0;
};
