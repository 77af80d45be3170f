#pragma once
#include <algorithm>
#include <cmath>

// Where the sample PFD keeps its tapes, boxes and windows, in gauge units
// (x to the right, y up, the gauge's edges at +-kHalf). The generator lays
// the gauge and its mask picture out by these figures; the picture tests
// look for the readouts where they say.
namespace PfdLayout {

inline constexpr double kHalf = 20.75;

struct Box {
    double left, bottom, right, top;
};

// The speed and altitude tapes are arcs of rings so large that the part in
// their window is a straight column: each ring's centre lies kTapeCentre to
// the right of the gauge's middle, and the ring turns by the value about it.
inline constexpr double kTapeCentre = 400;

// Speed: 0.2 units a knot, marks every 10 kt, numerals every 20 kt; the
// window shows 60 kt either side of the pointer box.
inline constexpr double kSpeedPerKnot = 0.2;
inline constexpr Box kSpeedWindow = {-19.7, -12, -12.2, 12};
inline constexpr Box kSpeedBox = {-19.4, -1.25, -13.6, 1.25};
// The units of the speed roll in a window of their own at the box's right.
inline constexpr Box kSpeedUnits = {-15.5, -2.1, -13.6, 2.1};
inline constexpr double kSpeedUnitStep = 1.5;  // units of the gauge a knot, in that window

// Altitude: 2.4 units a hundred feet (500 ft either side of the box), marks
// every 100 ft, numerals every 200 ft.
inline constexpr double kAltitudePerHundred = 2.4;
inline constexpr Box kAltitudeWindow = {12.2, -12, 18.6, 12};
inline constexpr Box kAltitudeBox = {12.6, -1.25, 18.9, 1.25};

// Vertical speed, right of the altitude tape: a needle whose pivot lies
// kVsRadius to the right of its tip at level flight (outside the gauge,
// so that only its end shows), turned by kVsTurn radians at the scale's
// end, kVsStop on the display's square-root scale (6,000 ft a minute either
// way; figures 1, 2 and 6 thousand beside the marks).
inline constexpr double kVsTipX = 18.9;
inline constexpr double kVsRadius = 200;
inline constexpr double kVsTurn = 0.05503;
inline constexpr double kVsStop = 13.94274005;  // 0.18 x the square root of 6,000
inline constexpr double kVsFullScale = 6000;    // feet a minute
// The angle the display turns the needle to for a vertical speed.
inline double VsAngle(double fpm)
{
    const double z = std::min(kVsStop, 0.18 * std::sqrt(std::fabs(fpm)));
    return (fpm < 0 ? -z : z) / kVsStop * kVsTurn;
}
// Where the needle's tip stands for a vertical speed (up for a climb).
inline double VsTipX(double fpm) { return kVsTipX + kVsRadius * (1 - std::cos(VsAngle(fpm))); }
inline double VsTipY(double fpm) { return kVsRadius * std::sin(VsAngle(fpm)); }

// The attitude's window; the horizon turns about the gauge's middle.
inline constexpr Box kAttitudeWindow = {-11, -10.8, 11, 10.8};

// The heading: a compass card turning about a centre below the gauge.
inline constexpr double kRoseCentreY = -28;
inline constexpr double kRoseRadius = 14.4;
inline constexpr Box kRoseWindow = {-11.5, -kHalf, 11.5, -13.2};

}  // namespace PfdLayout
