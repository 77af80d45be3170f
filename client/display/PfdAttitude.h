#pragma once
#include <cmath>

class TridomoModel;

// The PFD's horizon and pitch ladder as the sample PFD lays them out and
// the display moves them: both the gauge generator and the display read
// these figures.
namespace PfdAttitude {

// Units of the gauge a degree of pitch moves the horizon.
inline constexpr double kPitchStep = 0.3;
// The pitch ladder's rungs: scales kFirstRungScale on, one a rung, at 5,
// -5, 10, -10 .. 30, -30 degrees of pitch.
inline constexpr int kFirstRungScale = 9;
inline constexpr int kRungs = 12;
inline constexpr double RungPitch(int rung) { return (rung / 2 + 1) * 5.0 * (rung % 2 == 0 ? 1 : -1); }
// A rung shows within this many degrees of the pitch: further off it would
// stand outside the attitude's window (over the heading card or the bank
// scale).
inline constexpr double kRungReach = 33;

struct Origin {
    double x, y;
};

// The renderer turns an element of a scale by its value about the scale's
// origin and then moves it by that origin once more (a scale's origin
// counts twice; its size 1). The origin that shows the element moved by
// (dx, dy) in its own frame and then turned by `degrees` (the value the
// element is given, on a scale of a degree a unit) about the gauge's centre.
inline Origin TurnedAboutCentre(double degrees, double dx, double dy)
{
    const double t = -degrees * 3.14159265358979 / 180;  // the renderer's roll
    const double c = std::cos(t), s = std::sin(t);
    // The wanted place, (dx, dy) turned; the origin o solves o (2I - R) = b.
    const double bx = dx * c - dy * s, by = dx * s + dy * c;
    const double a = 2 - c, det = a * a + s * s;
    return {(bx * a - by * s) / det, (bx * s + by * a) / det};
}

// Turns the horizon (annulars 0 and 1 on scale 5) and the rungs (the tics
// of the rung scales) of `d` by `bank` and moves them by `pitch`, both as
// the record carries them, showing the rungs within kRungReach of the
// pitch. False, with nothing written, for a gauge whose attitude is not
// laid out so.
bool Turn(TridomoModel& d, double pitch, double bank);

}  // namespace PfdAttitude
