#include <cmath>
#include <cstdlib>

#include "client/display/PfdAttitude.h"
#include "tools/mkgauges/PfdLayout.h"
#include "tools/mkgauges/SampleGaugeParts.h"
#include "tridomo/model/TridomoModel.h"

namespace {

constexpr int32_t kTapeGrey = 0x3A3A3A;
// A text's figures stand this far above the place it is given (units of
// the gauge, at the PFD's font): the boxes' figures and the tapes'
// numerals are set this much lower, so they stand in the middle.
constexpr double kTextRise = 0.45;

}  // namespace

namespace SampleGaugeParts {

// The primary flight display: every element the display pass writes, at the
// index it writes it, laid out as a pilot reads a PFD: the attitude in the
// middle, the speed tape at its left and the altitude tape at its right,
// each moving under a fixed box with the value in it, the heading card
// below. Scale 0 bank pointer, 1 speed tape, 2 altitude tape (a hundred feet
// a unit), 3 heading card, 4 vertical speed, 5 horizon, 6 the speed's
// units, 7 and 8 bank scale, then the pitch rungs (PfdAttitude), then the
// altitude markers (feet) and the altitude tape in tens of feet (for the
// numerals round 0 ft).
// The mask picture (PfdMask) covers all but the windows and carries the
// boxes, the aircraft symbol and the fixed pointers.
void Pfd(TridomoModel& m)
{
    using namespace PfdLayout;
    Start(m, QStringLiteral("PFD"), QStringLiteral("Boeing"), {5, 125, 270});
    m.SetFrameShape(QStringLiteral("Rect"));
    constexpr double kWest = -1.5707963267949;
    // A tape: a ring about (kTapeCentre, 0) whose value 0 stands at its west
    // point, level with the box, higher values above; `column` is where
    // `step` units of the gauge make one unit of value. The origin counts
    // twice, hence the halved centre.
    const auto tape = [&m](int id, double max, double column, double step) {
        const double perUnit = step / (kTapeCentre - column);
        Scale(m, id, 0, max, kWest, kWest + max * perUnit);
        m.SetScaleOriginX(kTapeCentre / 2);
        return perUnit;
    };
    const auto radius = [](double x) { return kTapeCentre - x; };
    const double speedPerKnot = tape(1, 400, -14, kSpeedPerKnot);
    const double altitudePerUnit = tape(2, 450, 15, kAltitudePerHundred);
    const double unitsColumn = (kSpeedUnits.left + kSpeedUnits.right) / 2;
    const double unitsPerKnot = tape(6, 400, unitsColumn, kSpeedUnitStep);
    constexpr int kMarkers = PfdAttitude::kFirstRungScale + PfdAttitude::kRungs, kTens = kMarkers + 1;
    tape(kMarkers, 45000, 15, kAltitudePerHundred / 100);  // the altitude markers, in feet
    tape(kTens, 4500, 15, kAltitudePerHundred / 10);       // the altitude tape in tens of feet
    Scale(m, 0, -90, 90, -1.5707963267949, 1.5707963267949);
    Scale(m, 3, 0, 360, 0, kFullTurn);
    m.SetScaleOriginY(kRoseCentreY / 2);
    // Vertical speed: a needle from a pivot far right of the display, up
    // for a climb, its end in the strip right of the altitude tape.
    Scale(m, 4, -kVsStop, kVsStop, kWest - kVsTurn, kWest + kVsTurn);
    m.SetScaleOriginX((kVsTipX + kVsRadius) / 2);
    // The horizon: the display turns it by the bank about the attitude's
    // centre and moves it by the pitch, through this scale's origin
    // (degrees of turn as on scale 0).
    Scale(m, 5, -90, 90, -1.5707963267949, 1.5707963267949);
    m.AddFont(kOne);
    m.SetFont(QStringLiteral("Arial"));
    m.SetFontname(QStringLiteral("Arial"));
    m.SetFontSize(12);
    m.SetFontBold(true);
    m.SetFontResolution(64);
    m.AddFont(kOne);  // 2: the pitch ladder's numerals
    m.SetFont(QStringLiteral("Arial"));
    m.SetFontname(QStringLiteral("Arial"));
    m.SetFontSize(8);
    m.SetFontResolution(64);
    m.AddFont(kOne);  // 3: the vertical speed's figures, as large as the ladder's
    m.SetFont(QStringLiteral("Arial"));
    m.SetFontname(QStringLiteral("Arial"));
    m.SetFontSize(8);
    m.SetFontResolution(64);
    m.SetFontID(0);

    // Sky above, ground below the horizon at level flight, large enough to
    // fill the attitude's window at any pitch the ladder shows. The ground,
    // drawn second, makes the horizon: a band's wedges (2.4 degrees apart,
    // its first turned in by three quarters of that and its last back by
    // six tenths, each 1.575 degrees either side of its middle at this
    // radius) put both its edges on the horizon within a tenth of a degree
    // from these ends; the ends of before leant the horizon up by 2 to 4
    // degrees towards each side.
    Annular(m, 5, -93, 93, 0, 24, kSky);
    Annular(m, 5, 89.775, 270.975, 0, 24, kGround);
    // Tics 0 .. 11: the display's pitch marks, kept off (the rungs show the
    // pitch).
    for (int i = 0; i < 12; ++i) {
        const double pitch = (i / 2 + 1) * 5.0 * (i % 2 == 0 ? 1 : -1);
        Tic(m, {0, pitch, pitch, 5, 3, 6, 0.3, kWhite, false, false});
    }
    // Tics 12 .. 16, which the display never moves: the grey backs of the
    // tapes and of the heading card, made of blank labels on a grey ground
    // (labels are drawn before every ring's marks and after the horizon),
    // turned by their offset to stand across their windows.
    const auto back = [&m](int scale, double from, double to, double delta, double at, double offset) {
        Tic(m, {scale, from, to, delta, at, at, 0.1, kTapeGrey, true});
        Labels(m, QStringList(static_cast<int>((to - from) / delta) + 1, QStringLiteral("    ")));
        m.SetTicLabelRadius(at);
        m.SetTicLabelBackColor(kTapeGrey);
        m.SetTicFloatOffset(offset);
    };
    const double speedMiddle = (kSpeedWindow.left + kSpeedWindow.right) / 2;
    const double altitudeMiddle = (kAltitudeWindow.left + kAltitudeWindow.right) / 2;
    back(1, 0, 140, 10, radius(speedMiddle), -70 * speedPerKnot);     // 12 speed tape
    back(2, 0, 14, 1, radius(altitudeMiddle), -7 * altitudePerUnit);  // 13 altitude tape
    back(3, 0, 140, 20, 12.4, -70 * 3.14159265358979 / 180);          // 14 heading card
    back(3, 0, 140, 20, 8.8, -70 * 3.14159265358979 / 180);           // 15 heading card, inner
    Tic(m, {0, 0, 0, 1, 0, 0, 0.1, kWhite, false, false});            // 16 free
    Tic(m, {0, -20, 20, 2.5, 1, 2, 0.2, kWhite, false, false});       // 17 fine ladder, off
    // The speed tape: marks every 10 kt at its right edge, numerals every
    // 20 kt, each upright where it passes the box (a ring's labels turn with
    // it; the extra turn and the inverted picture set them upright at the
    // west point).
    const auto upright = [&m] {
        m.SetTicLabelRotated(true);
        m.SetTicLabelXtraRotated(true);
        m.SetTicLabelInvert(true);
    };
    Tic(m, {1, 0, 400, 10, radius(-12.8), radius(-13.6), 0.15, kWhite});        // 18 speed tape
    Tic(m, {1, 0, 400, 20, radius(-12.8), radius(-14.0), 0.15, kWhite, true});  // 19 speed numerals
    m.SetTicLabelRadius(radius(-17.3));
    upright();
    m.SetTicFloatOffset(-kTextRise / kSpeedPerKnot * speedPerKnot);
    // Tics 20 .. 23: the display switches 20 and 21 (and 22 and 23) at
    // 1000 ft; 20 and 21 are the same marks, every 100 ft at the tape's
    // left edge from 2000 ft below sea level (a ring's marks start at its
    // scale's start angle: the offset moves them down). 22 and 23 carry the
    // display's band numerals, unshown.
    QStringList bands;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j)
            bands << QStringLiteral("%1").arg(2 * i, 2, 10, QLatin1Char('0'));
    // The panel's set-up writes four of the band numerals of 20 and 21 too.
    constexpr double kBelowSea = 20;  // hundreds of feet
    for (bool on : {false, true}) {   // 20 altitude below 1000 ft, 21 from 1000 ft up
        Tic(m, {2, -kBelowSea, 450, 1, radius(13.0), radius(12.2), 0.15, kWhite, on, false});
        Labels(m, bands);
        m.SetTicFloatOffset(-kBelowSea * altitudePerUnit);
    }
    // 22: marks the display shows below 1000 ft, the same as 20's.
    const double rise = -kTextRise / kAltitudePerHundred * altitudePerUnit;
    Tic(m, {2, 0, 8, 2, radius(13.0), radius(12.2), 0.15, kWhite, false, false});  // 22
    Tic(m, {2, 0, 355, 5, radius(12.2), radius(12.2), 0.1, kWhite, false});        // 23
    Labels(m, bands);
    // 24: the numerals of four and five figures, every 200 ft from 2000 ft
    // below sea level (those between on a ring of their own, 33), without
    // marks (the numerals' offset would set them beside 20's).
    Tic(m, {2, -kBelowSea, 450, 2, radius(12.2), radius(12.2), 0.1, kWhite, true});  // 24
    QStringList numerals;
    for (int v = -static_cast<int>(kBelowSea); v <= 450; v += 2)
        numerals << (std::abs(v) >= 10 ? QString::number(v * 100) : QString());
    Labels(m, numerals);
    m.SetTicLabelRadius(radius(15.9));
    upright();
    m.SetTicFloatOffset(-kBelowSea * altitudePerUnit + rise);
    // The heading card: marks every 5 degrees, numerals every 30 (tens of
    // degrees), turning with the card.
    Tic(m, {3, 0, 355, 5, kRoseRadius - 0.6, kRoseRadius, 0.15, kWhite});                   // 25 heading
    Tic(m, {3, 0, 330, 30, kRoseRadius - 1.1, kRoseRadius, 0.2, kWhite, true, true, 0.1});  // 26 numerals
    m.SetTicLabelRadius(kRoseRadius - 2.3);
    m.SetTicLabelRotated(true);
    for (int i = 27; i <= 30; ++i)
        Tic(m, {3, 0, 0, 1, 0, 0, 0.1, kWhite, false, false});
    // 31: the ring of the altitude markers, never shown and never turned; a
    // scale takes its measure from its rings, so without one of its own the
    // markers would stand a degree off the box for every foot.
    Tic(m, {kMarkers, 0, 0, 1, 0, 0, 0.1, kWhite, false, false});
    // 32: the speed's units, rolling in their window at the box's right.
    Tic(m, {6, 0, 400, 1, radius(unitsColumn), radius(unitsColumn), 0.1, kWhite, true});
    QStringList digits;
    for (int v = 0; v <= 400; ++v)
        digits << QString::number(v % 10);
    Labels(m, digits);
    m.SetTicLabelRadius(radius(unitsColumn));
    upright();
    m.SetTicFloatOffset(-kTextRise / kSpeedUnitStep * unitsPerKnot);
    // 33: the numerals from 800 ft below sea level to 800 ft, every 200 ft,
    // on the tape of tens of feet, which the display moves at every
    // altitude (a ring's labels share the size of its last one, so the
    // three-figure ones have a ring of their own; 24 carries those from
    // 1000 ft up).
    constexpr double kLowNumerals = 80;  // tens of feet
    Tic(m, {kTens, -kLowNumerals, kLowNumerals, 20, radius(12.2), radius(12.2), 0.1, kWhite, true, true, 10});
    m.SetTicLabelRadius(radius(15.9));
    upright();
    m.SetTicFloatOffset(-kLowNumerals / 10 * altitudePerUnit + rise);
    Tic(m, {2, 0, 0, 1, 0, 0, 0.1, kWhite, false, false});  // 34 altitude drum, hundreds (unused)
    // 35, 36: grey curtains over the units' column above and below their
    // window (drawn after every label), so only the units by the box show.
    const double gap = (kSpeedUnits.top - kSpeedUnits.bottom) / 2 / kSpeedUnitStep;  // knots
    for (int side : {1, -1}) {
        Tic(m, {6, 0, 12, 0.25, radius(kSpeedUnits.right), radius(kSpeedUnits.left), 0.9, kTapeGrey});
        m.SetTicFloatOffset(side > 0 ? gap * unitsPerKnot : -(gap + 12) * unitsPerKnot);
    }
    // 37: a ring of no marks on the vertical speed's scale, which gives the
    // scale its angles for the needle; 38, 39 free.
    Tic(m, {4, -kVsStop, kVsStop, kVsStop, 0, 0, 0.1, kWhite});
    for (int i = 38; i <= 39; ++i)
        Tic(m, {1, 0, 0, 1, 0, 0, 0.1, kWhite, false, false});
    // The speed bands along the tape's right edge.
    const double bandIn = radius(kSpeedWindow.right), bandOut = radius(-12.8);
    Tic(m, {1, 0, 150, 2, bandIn, bandOut, 0.45, kRed});    // 40 low speed
    Tic(m, {1, 0, 150, 2, bandIn, bandOut, 0.45, kAmber});  // 41 low speed, amber
    Tic(m, {1, 0, 150, 2, bandIn, bandIn, 0.45, kRed});     // 42 high speed, no marks (43 shows it where known)
    Tic(m, {1, 0, 150, 2, bandIn, bandOut, 0.45, kRed});    // 43 barber pole
    // 44, which the set-up shows and the display never moves, has no marks:
    // fixed beside the altitude tape it would tell nothing.
    Tic(m, {2, 0, 5, 0.25, radius(12.2), radius(12.2), 0.7, kAmber});             // 44 approach band
    Tic(m, {2, 0, 0, 1, radius(14.5), radius(12.2), 0.3, kAmber, false, false});  // 45 runway elevation

    // The bank scale above the attitude: every 10 degrees to 30, then 45
    // and 60 (a ring's marks start at its scale's start angle, so each ring
    // has a scale of its own), drawn over the mask.
    Scale(m, 7, -30, 30, -0.523598775598299, 0.523598775598299);
    m.SetScaleDrawOrder(1);
    Tic(m, {7, -30, 30, 10, 13.1, 13.9, 0.3, kWhite});
    Scale(m, 8, -60, 60, -1.0471975511966, 1.0471975511966);
    m.SetScaleDrawOrder(1);
    Tic(m, {8, -60, 60, 15, 13.1, 13.9, 0.4, kWhite});
    // The pitch ladder's rungs, each a ring's two marks at 3 and 9 o'clock on
    // a scale of its own, which the display moves with the horizon; the
    // tens twice as wide, with their degrees at both ends.
    for (int i = 0; i < PfdAttitude::kRungs; ++i) {
        const int scale = PfdAttitude::kFirstRungScale + i;
        Scale(m, scale, 0, 360, 1.5707963267949, 1.5707963267949 + kFullTurn);
        const int pitch = static_cast<int>(std::fabs(PfdAttitude::RungPitch(i)));
        const bool tens = pitch % 10 == 0;
        // Off until the display places it (unplaced, every rung would
        // stand on the aircraft).
        Tic(m, {scale, 0, 180, 180, 0.6, tens ? 2.6 : 1.6, 0.15, kWhite, tens, false});
        if (tens) {
            Labels(m, {QString::number(pitch), QString::number(pitch)});
            m.SetTicLabelRadius(3.7);
            m.SetTicFontID(2);
        }
    }
    // The needles' stops lie at their scales' ends: a bank to the left and
    // a descent have values below 0.
    Needle(m, 0, 1.1, 1, kWhite);  // 0 bank pointer under the bank scale, a triangle
    m.SetNeedleBase(11.9);
    m.SetNeedleImage(kBankPointerFile);
    m.SetHasNeedleImage(true);
    m.SetNeedleStopValue(-90);
    Needle(m, 0, 0.6, 1.6, kWhite);  // 1 ball: the slip brick under the bank pointer
    m.SetNeedleBase(11.1);
    m.SetNeedleStopValue(-90);
    Needle(m, 4, 5, 0.3, kWhite);  // 2 vertical speed: its last 5 units, which the display sets
    m.SetNeedleBase(kVsRadius - 5);
    m.SetNeedleStopValue(-kVsStop);
    for (int i = 3; i <= 7; ++i)
        Needle(m, 0, 1, 0.1, kWhite, false);
    for (int i : {8, 9, 10, 11, 12, 13}) {
        // 8, 9 flight director roll and pitch; 11 glide slope, 13 localizer.
        const bool shown = i != 10 && i != 12;
        Needle(m, 0, i <= 9 ? 10 : (shown ? 2 : 1), i <= 9 ? 0.4 : (shown ? 1 : 0.1), shown ? kMagenta : kWhite, false);
        m.SetNeedleStopValue(-90);
    }
    Needle(m, 3, 10, 0.3, kWhite, false);  // 14 drift

    // The speed markers ride on the speed tape's marks, at its right edge;
    // the altitude markers (the display gives them as feet from the shown
    // altitude) on a ring that never turns, inside the altitude tape's left
    // edge (a marker reaches out from its base, away from the ring's centre);
    // the selected heading on the card's rim.
    constexpr double kMarkerLength = 0.7;
    const double speedBug = radius(kSpeedWindow.right);
    const double altitudeBug = radius(kAltitudeWindow.left + kMarkerLength);
    Bug(m, 1, 18, speedBug, kMagenta);            // 0 selected speed
    Bug(m, kMarkers, 31, altitudeBug, kMagenta);  // 1 selected altitude
    Bug(m, 3, 25, kRoseRadius, kMagenta);         // 2 selected heading
    Bug(m, 1, 18, speedBug, kGreen, false);       // 3
    for (int i = 4; i <= 11; ++i)                 // 4 .. 11 V-speeds and flap speeds
        Bug(m, 1, 18, speedBug, kGreen, false);
    Bug(m, kMarkers, 31, altitudeBug, kGreen, false);  // 12 minimums
    Bug(m, kMarkers, 31, altitudeBug, kAmber, false);  // 13 runway elevation
    Bug(m, kMarkers, 31, altitudeBug, kAmber, false);  // 14 runway elevation + 500 ft
    Bug(m, 1, 18, speedBug, kGreen, false);            // 15 flaps 2
    Bug(m, 1, 18, speedBug, kGreen, false);            // 16 flaps 10
    for (int b = 0; b <= 16; ++b) {
        m.SetBugID(static_cast<int16_t>(b));
        m.SetBugLength(b == 2 ? 0.8 : kMarkerLength);
        m.SetBugWidth(b == 0 || b == 1 || b == 2 ? 1.2 : 0.3);
    }

    // Captions 0 .. 29: readouts and annunciations, each where a PFD keeps
    // it, none over another, drawn over the mask.
    const double speedX = (kSpeedBox.left + kSpeedUnits.left) / 2;
    const double altitudeX = (kAltitudeBox.left + kAltitudeBox.right) / 2;
    const struct {
        const char* text;
        double x, y;
        int32_t colour;
    } captions[] = {
        {"250", -16, 13.6, kMagenta},          // 0 selected speed
        {"10", 13.7, 13.6, kMagenta},          // 1 selected altitude, thousands
        {"000", 16.4, 13.6, kMagenta},         // 2 selected altitude
        {"00", speedX, -kTextRise, kWhite},    // 3 speed (tens), in the box
        {"0", 14, 0, kWhite},                  // 4 altitude drum (thousands), off
        {"000", -16, -13.6, kWhite},           // 5 ground speed or Mach
        {"", 0, 0, kWhite},                    // 6
        {"1013", 15.4, -13.6, kCyan},          // 7 barometric setting
        {"0", 17.6, -18.8, kWhite},            // 8 vertical speed
        {"", -10, 18.8, kGreen},               // 9 autothrottle mode
        {"", 0, 18.8, kGreen},                 // 10 roll mode
        {"", 10, 18.8, kGreen},                // 11 pitch mode
        {"", -9.2, 12.7, kWhite},              // 12 NAV1 ident, above the attitude, clear of the ladder
        {"", -9.2, 11.4, kWhite},              // 13 NAV1 distance
        {"", 0, 15.6, kGreen},                 // 14 autopilot mode
        {"", -2.6, -11.9, kWhite},             // 15 "RADIO", under the attitude, clear of the ladder
        {"", 2.8, -11.9, kWhite},              // 16 radio height
        {"CRS 000", -16, -17.2, kMagenta},     // 17 course
        {"HDG 000", -16, -18.8, kWhite},       // 18 heading (the aircraft's: no target's magenta)
        {"BARO", 15.4, -15.2, kCyan},          // 19
        {"0", altitudeX, -kTextRise, kWhite},  // 20 altitude, in the box
        {"000", -8.6, -14.2, kMagenta},        // 21 selected heading
        {"H", -6.2, -14.2, kMagenta},          // 22
        {"MAG", 7.8, -14.2, kGreen},           // 23
        {"", 0, 0, kWhite},                    // 24
        {"", 0, 0, kWhite},                    // 25
        {"", -10, 17.1, kWhite},               // 26 roll mode, control wheel steering
        {"", 10, 15.6, kWhite},                // 27 pitch mode, control wheel steering
        {"", 0, 17.1, kWhite},                 // 28 roll mode armed
        {"", 10, 17.1, kWhite},                // 29 pitch mode armed
    };
    for (const auto& c : captions)
        Caption(m, QLatin1String(c.text), c.x, c.y, c.colour);
    // 30 .. 35: the vertical speed's scale in thousands of feet a minute
    // (font 3), climbs above, descents below: 1, 2 and 6 beside their marks.
    for (int side : {1, -1})
        for (double fpm : {1000.0, 2000.0, 6000.0}) {
            constexpr double kWidth = 0.67;  // of one figure
            Caption(m, QString::number(fpm / 1000), VsTipX(fpm) + kVsMark + 0.3 + kWidth / 2,
                    side * VsTipY(fpm) - kTextRise, kWhite, 3);
        }
    // The speed's tens stand against its rolling units, without a leading zero.
    m.SetCaptionID(3);
    m.SetCaptionAlign(QStringLiteral("R"));
    m.SetCaptionXRight(QString::number(kSpeedUnits.left - 0.25));
    // The altitude's thousands are in the whole altitude of caption 20.
    m.SetCaptionID(4);
    m.SetCaptionOn(false);
    m.SetCaptionDrawOrder(1);

    Icon(m, 0, 0, false);    // 0
    Icon(m, 8.5, 8, false);  // 1 marker beacon
    Icon(m, 0, 0, false);    // 2
    Icon(m, -14, 6, true);   // 3 "NO V SPD" until speeds are loaded (no picture: no size)
    m.SetIconHeight(0);
    m.SetIconWidth(0);
    m.SetIconDrawOrder(1);

    m.SetMaskPicture(QStringLiteral("mask.png"));
    m.SetMaskColor(kWhite);
    m.SetMaskDrawOrder(0);
}

}  // namespace SampleGaugeParts
