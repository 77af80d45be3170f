#pragma once
#include <cstdint>
#include "common/classic/Variant.h"

// Sizes of the hosted gauge in the editor's window. The window is laid out
// in twips, 15 to a pixel; every conversion to a whole number rounds to the
// nearest, a half to the even neighbour.
namespace GaugeSizing {

constexpr float kTwipsPerPixel = 15.0F;
constexpr float kMaxHeightTwips = 7680.0F;
constexpr float kMaxWidthTwips = 9600.0F;
constexpr float kSmallTwips = 2175.0F;
constexpr float kDefaultTwips = 7680.0F;
constexpr int kSliderGapTwips = 140;
// The test view shows a small gauge larger, its longer side at least this.
constexpr float kViewTwips = 7200.0F;

int RoundEven(double value);

struct Sizes {
    float heightTwips = 0;
    float widthTwips = 0;
    float aspectRatio = 1;
    int16_t renderHeight = 0;  // the render area: a square of the larger side
    int16_t renderWidth = 0;
    int16_t controlHeight = 0;
    int16_t controlWidth = 0;
};

// From the gauge file's [Panel] Height and Width (pixels, as the ini reader
// gives them). A side that is not a positive number is taken as 512 pixels,
// so a missing or broken file still gets a control and no division by 0.
Sizes FromPanel(const Variant& heightPixels, const Variant& widthPixels);

// How much larger than its saved size the test view shows a gauge: a small
// gauge grows until its longer side reaches kViewTwips, neither side past
// the caps; 1 for a gauge that is large enough (or has no size).
float ViewZoom(float heightTwips, float widthTwips);

// The control's pixel size as the gauge file keeps it: the outer twips / 15.
int16_t PixelsOf(float twips);

struct SliderPlaces {
    int xTop, xWidth;    // SliderX under the control
    int yLeft, yHeight;  // SliderY right of it
};
SliderPlaces PlaceSliders(float controlHeightTwips, float controlWidthTwips);

}  // namespace GaugeSizing
