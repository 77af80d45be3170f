#include "editor/core/GaugeSizing.h"
#include <algorithm>
#include <cfenv>
#include <cmath>

namespace GaugeSizing {

int RoundEven(double value)
{
    // The default rounding mode is to nearest, ties to even.
    return static_cast<int>(std::nearbyint(value));
}

namespace {

float SideTwips(const Variant& pixels, float cap)
{
    const double value = pixels.IsNumber() ? pixels.ToDouble() : 0.0;
    const bool numeric = std::isfinite(value) && value > 0;
    const float twips = numeric ? static_cast<float>(value) * kTwipsPerPixel : 512.0F * kTwipsPerPixel;
    return std::min(twips, cap);
}

}  // namespace

Sizes FromPanel(const Variant& heightPixels, const Variant& widthPixels)
{
    Sizes s;
    s.heightTwips = SideTwips(heightPixels, kMaxHeightTwips);
    s.widthTwips = SideTwips(widthPixels, kMaxWidthTwips);
    s.aspectRatio = s.heightTwips / s.widthTwips;
    const float larger = s.widthTwips > s.heightTwips ? s.widthTwips : s.heightTwips;
    s.renderHeight = s.renderWidth = static_cast<int16_t>(RoundEven(larger / kTwipsPerPixel));
    s.controlHeight = PixelsOf(s.heightTwips);
    s.controlWidth = PixelsOf(s.widthTwips);
    return s;
}

float ViewZoom(float heightTwips, float widthTwips)
{
    const float larger = heightTwips > widthTwips ? heightTwips : widthTwips;
    if (heightTwips <= 0 || widthTwips <= 0 || larger >= kViewTwips)
        return 1.0F;
    float zoom = kViewTwips / larger;
    if (heightTwips * zoom > kMaxHeightTwips)
        zoom = kMaxHeightTwips / heightTwips;
    if (widthTwips * zoom > kMaxWidthTwips)
        zoom = kMaxWidthTwips / widthTwips;
    return zoom < 1.0F ? 1.0F : zoom;
}

int16_t PixelsOf(float twips) { return static_cast<int16_t>(RoundEven(twips / kTwipsPerPixel)); }

SliderPlaces PlaceSliders(float controlHeightTwips, float controlWidthTwips)
{
    return {RoundEven(controlHeightTwips) + kSliderGapTwips, RoundEven(controlWidthTwips),
            RoundEven(controlWidthTwips) + kSliderGapTwips, RoundEven(controlHeightTwips)};
}

}  // namespace GaugeSizing
