#include "tools/mkgauges/SampleGauges.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <vector>

#include <cmath>
#include "client/display/PfdAttitude.h"
#include "common/classic/Regional.h"
#include "common/classic/Variant.h"
#include "tools/mkgauges/GaugeBuilder.h"
#include "tools/mkgauges/PfdLayout.h"
#include "tridomo/model/TridomoModel.h"

namespace {

using namespace GaugeBuilder;

constexpr double kFullTurn = 6.28318530717959;
constexpr int32_t kTapeGrey = 0x3A3A3A;
// A text's figures stand this far above the place it is given (units of
// the gauge, at the PFD's font): the boxes' figures and the tapes'
// numerals are set this much lower, so they stand in the middle.
constexpr double kTextRise = 0.45;
// The length of the vertical speed's marks.
constexpr double kVsMark = 0.3;

// The bank pointer's picture, beside the PFD's mask.
const QString kBankPointerFile = QStringLiteral("bankpointer.png");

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
    for (int i = 27; i <= 31; ++i)
        Tic(m, {3, 0, 0, 1, 0, 0, 0.1, kWhite, false, false});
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
    // altitude) on a ring that never turns, at the altitude tape's left
    // edge; the selected heading on the card's rim.
    const double speedBug = radius(kSpeedWindow.right), altitudeBug = radius(kAltitudeWindow.left);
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
        m.SetBugLength(b == 2 ? 0.8 : 0.7);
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
        {"HDG 000", -16, -18.8, kMagenta},     // 18 heading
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

// The attitude indicator: sky and ground that the display turns by the bank
// and moves by the pitch (as on the PFD), a pitch ladder with them, a bank
// scale on the rim and the bank pointer (needle 0) against it. Tics 0 to
// 19 and needles 1 and 2 are what the display writes besides; kept off.
void Hori(TridomoModel& m)
{
    Start(m, QStringLiteral("Hori"), QStringLiteral("Generic"), {125, 5, 115});
    m.SetFontSize(11);
    Scale(m, 0, -90, 90, -1.5707963267949, 1.5707963267949);
    Scale(m, 5, -90, 90, -1.5707963267949, 1.5707963267949);
    Annular(m, 5, -90, 90, 0, 15, kSky);
    // The ground's ends put its edges 0.3 degrees under the horizon either
    // side (its wedges are 2.52 degrees either side of their middles at
    // this radius), so the horizon stands straight.
    Annular(m, 5, 91.02, 269.82, 0, 15, kGround);
    for (int i = 0; i < 20; ++i)
        Tic(m, {0, 0, 0, 1, 0, 0, 0.1, kWhite, false, false});
    for (int i = 0; i < PfdAttitude::kRungs; ++i) {
        const int scale = PfdAttitude::kFirstRungScale + i;
        Scale(m, scale, 0, 360, 1.5707963267949, 1.5707963267949 + kFullTurn);
        const bool tens = static_cast<int>(std::fabs(PfdAttitude::RungPitch(i))) % 10 == 0;
        Tic(m, {scale, 0, 180, 180, 1, tens ? 4 : 2.5, 0.3, kWhite, false, false});  // off until placed
    }
    Scale(m, 7, -30, 30, -0.523598775598299, 0.523598775598299);
    Tic(m, {7, -30, 30, 10, 15.5, 17, 0.5, kWhite});
    Scale(m, 8, -60, 60, -1.0471975511966, 1.0471975511966);
    Tic(m, {8, -60, 60, 30, 15.5, 18.5, 0.7, kWhite});
    Needle(m, 0, 2.5, 1.5, kAmber);  // bank pointer inside the scale
    m.SetNeedleBase(12.8);
    m.SetNeedleStopValue(-90);
    Needle(m, 0, 10, 0.4, kMagenta, false);  // flight director, roll
    Needle(m, 0, 10, 0.4, kMagenta, false);  // flight director, pitch
    // The little aircraft: its wings either side of the middle, fixed.
    Scale(m, 6, 0, 360, 1.5707963267949, 1.5707963267949 + kFullTurn);
    Tic(m, {6, 0, 180, 180, 2.5, 7.5, 0.8, kAmber});
    Caption(m, QStringLiteral("ATT"), 0, -12);
    Hub(m);
}

// The ND's course pointer, in units along the course from the aircraft:
// the deviation scale and bar across the course at `deviation` (on the
// full rose at the aircraft; on the expanded rose, whose aircraft stands at
// the display's bottom edge, above it, clear of the texts at the bottom),
// the arrow beyond them out to inside the rose's figures (their boxes stand
// up to 11 units from the middle of the full rose, 16 of the expanded one),
// the tail behind the aircraft from `tailFrom` to `tailTo`.
struct NdCourse {
    double deviation, from, to, tailFrom, tailTo;
};
NdCourse NdCourseLayout(bool expanded)
{
    return expanded ? NdCourse{6, 11.5, 15.6, 0, 3} : NdCourse{0, 6.5, 10.6, 6.5, 10.6};
}
constexpr double kNdArrowWidth = 1.4, kNdArrowHead = 1.6, kNdLineWidth = 0.3;
// The deviation bar's length, and its dots: the bar stands on the second
// dot at full scale (5.73 units off the course).
constexpr double kNdBarLength = 9, kNdDot = 5.73 / 2, kNdDotSize = 0.7;
constexpr double kNdDotsWidth = 2 * (2 * kNdDot + kNdDotSize);
const QString kNdCourseFile = QStringLiteral("course.png"), kNdDotsFile = QStringLiteral("dots.png"),
              kNdToFromFile = QStringLiteral("tofrom.png");

// The approach displays' glideslope scale beside the rose, right of it, on
// the display's middle height: its pointer (a diamond) turns about a pivot
// far beyond the display's right edge, so it moves up and down the scale,
// up for a glideslope above; four dots (those of the deviation scale) stand
// on its way, the outer at full scale (127 of the record's deviation).
constexpr double kNdGsX = 18.4, kNdGsPivot = 100, kNdGsPointer = 1.2, kNdGsFull = 127;
const QString kNdGsFile = QStringLiteral("glideslope.png");

// The full rose's bearing pointers (NAV 2 and ADF): each a head along the
// bearing and a tail on the other side, from just outside the rose's
// figures and outer range labels (whose boxes end 15.8 units from the
// middle) out across its marks to beyond them, clear of the texts in the
// corners and at the bottom.
constexpr double kNdBearingFrom = 15.9, kNdBearingHead = 2.9, kNdBearingTail = 2.4, kNdBearingWidth = 1.8;
// NAV 2's pointer is a double line with an open head, the ADF's a single
// line with a solid head.
const QString kNdNav2HeadFile = QStringLiteral("nav2head.png"), kNdNav2TailFile = QStringLiteral("nav2tail.png"),
              kNdAdfHeadFile = QStringLiteral("adfhead.png"), kNdAdfTailFile = QStringLiteral("adftail.png");

struct NdMode {
    const char* file;
    const char* dispType;
    const char* mode;
};

const NdMode kNdModes[] = {
    {"ND1", "EXP", "APP"},  {"ND2", "EXP", "VOR"},  {"ND3", "EXP", "MAP"}, {"ND4", "CENT", "APP"},
    {"ND5", "CENT", "VOR"}, {"ND6", "CENT", "MAP"}, {"ND7", "1", "PLAN"},
};

// The navigation display in one mode: compass rose, bearing pointers,
// course and glide slope, captions 0 .. 33 and the map.
void Nd(TridomoModel& m, const NdMode& mode)
{
    // The map symbols come from the family's picture folder, which only the
    // generic set has; the code base still makes it a Boeing ND.
    Start(m, QStringLiteral("ND"), QStringLiteral("Generic"), {5, 400, 270}, QStringLiteral("Boeing"));
    m.SetFrameShape(QStringLiteral("Rect"));
    m.SetMode(QLatin1String(mode.mode));
    m.SetDispType(QLatin1String(mode.dispType));
    m.SetHasNavMap(true);
    m.SetNavLabelOffsetY(-6);
    const bool expanded = QLatin1String(mode.dispType) == QLatin1String("EXP");
    const bool plan = QLatin1String(mode.mode) == QLatin1String("PLAN");
    const double radius = expanded ? 22 : 17;
    Scale(m, 0, 0, 360, 0, kFullTurn);
    m.SetScaleOriginY(expanded ? -10 : 0);
    // Scale 1: the glideslope scale, its pivot far right of the display (a
    // scale's origin counts twice), the needle pointing left from it; the
    // outer dots kNdDot * 2 above and below the display's middle.
    const double gsArc = std::asin(2 * kNdDot / kNdGsPivot);
    Scale(m, 1, -kNdGsFull, kNdGsFull, 0.75 * kFullTurn - gsArc, 0.75 * kFullTurn + gsArc);
    m.SetScaleOriginX((kNdGsX + kNdGsPivot) / 2);
    // The captions in a layer of their own, over the expanded rose's mask.
    m.SetScaleDrawOrder(1);
    m.SetCaptionDrawOrder(1);
    if (expanded) {
        // The expanded rose is an arc: its centre lies low, so its lower
        // numerals would pass under the texts at the bottom corners; the
        // mask picture (NdArcMask) hides the rose below them.
        m.SetMaskPicture(QStringLiteral("mask.png"));
        m.SetMaskColor(kWhite);
        m.SetMaskDrawOrder(0);
    }

    Tic(m, {0, 0, 355, 5, radius - 1, radius, 0.3, kWhite, false, !plan});   // 0 rose
    Tic(m, {0, 0, 350, 10, radius - 2, radius, 0.3, kWhite, false, !plan});  // 1 rose, tens
    Tic(m, {0, 0, 330, 30, radius - 2, radius, 0.5, kWhite, true, !plan});   // 2 rose numerals
    Labels(m, {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"});
    // The glideslope needle turns from the zero its scale's ring sets: a
    // ring kept off.
    Tic(m, {1, -kNdGsFull, kNdGsFull, kNdGsFull, 0, 0, 0.1, kWhite, false, false});  // 3

    Needle(m, 0, 1, 0.1, kWhite, false);                        // 0
    Needle(m, 0, 1, 0.1, kWhite, false);                        // 1
    Needle(m, 0, radius, 0.3, kWhite, !plan);                   // 2 drift
    Needle(m, 0, 3, 1, kWhite);                                 // 3 aircraft symbol
    Needle(m, 0, 1, 0.1, kWhite, false);                        // 4
    Needle(m, 1, kNdGsPointer, kNdGsPointer, kMagenta, false);  // 5 glide slope
    m.SetNeedleBase(kNdGsPivot - kNdGsPointer / 2);
    m.SetNeedleStopValue(-kNdGsFull);  // a glideslope above reads below 0
    if (QLatin1String(mode.mode) == QLatin1String("APP")) {
        m.SetNeedleImage(kNdGsFile);
        m.SetHasNeedleImage(true);
    }
    Needle(m, 0, 3, 0.5, kWhite, !plan);  // 6 wind arrow

    // 0, 1 NAV 2's bearing head and tail, 2, 3 the ADF's, which the full
    // rose's map and VOR displays show.
    const bool bearings = !expanded && !plan && QLatin1String(mode.mode) != QLatin1String("APP");
    for (const auto& [colour, head, tail] :
         {std::tuple{kGreen, kNdNav2HeadFile, kNdNav2TailFile}, std::tuple{kCyan, kNdAdfHeadFile, kNdAdfTailFile}}) {
        for (const bool isHead : {true, false}) {
            Bug(m, 0, 0, kNdBearingFrom, colour, false);
            m.SetBugLength(isHead ? kNdBearingHead : kNdBearingTail);
            m.SetBugWidth(kNdBearingWidth);
            if (bearings) {
                m.SetBugImage(isHead ? head : tail);
                m.SetHasBugImage(true);
            }
        }
    }
    // The course pointer across the rose, along the selected course: its
    // arrow (bug 4) and its tail (bug 6) from the deviation scale out to
    // inside the rose's figures, the deviation scale's dots across it (bug
    // 5), the deviation bar beside it (bug 7).
    // The pictures lie beside the VOR and approach displays' files, which
    // show the pointer (and the centred VOR display its to/from arrow).
    const QLatin1String shown(mode.mode);
    const bool pointer = shown == QLatin1String("VOR") || shown == QLatin1String("APP");
    const auto picture = [&m](bool with, const QString& file) {
        if (with) {
            m.SetBugImage(file);
            m.SetHasBugImage(true);
        }
    };
    const NdCourse course = NdCourseLayout(expanded);
    Bug(m, 0, 0, course.from, kMagenta, false);  // 4 course pointer
    m.SetBugLength(course.to - course.from);
    m.SetBugWidth(kNdArrowWidth);
    picture(pointer, kNdCourseFile);
    Bug(m, 0, 0, course.deviation - 0.5, kWhite, false);  // 5 the deviation scale's dots
    m.SetBugLength(1);
    m.SetBugWidth(kNdDotsWidth);
    picture(pointer, kNdDotsFile);
    Bug(m, 0, 0, course.tailFrom, kMagenta, false);  // 6 course tail
    m.SetBugLength(course.tailTo - course.tailFrom);
    m.SetBugWidth(kNdLineWidth);
    // 7 deviation bar: turned out of the dial (motion mode 3) about a pivot
    // 20 units before it, so that the deviation (up to 10 degrees) moves it
    // sideways and the course turns it; it stands 20 units nearer the eye
    // than the dial, where it shows 5/3 as large, on a scale of its own
    // whose origin puts its pivot on the rose's middle.
    constexpr double kNearer = 50.0 / (50.0 - 20.0);
    const double middle = 2 * (expanded ? -10 : 0);  // a scale's origin counts twice
    Scale(m, 2, 0, 360, 0, kFullTurn);
    m.SetScaleOriginY(middle / kNearer / 2);
    const double barLength = kNdBarLength / kNearer;
    Bug(m, 2, 0, m.ScaleOriginY() + barLength / 2 - course.deviation / kNearer, kMagenta, false);
    m.SetBugLength(barLength);
    m.SetBugWidth(kNdLineWidth / kNearer);
    m.SetBugNormal(3);
    Bug(m, 0, 0, 2, kWhite, false);  // 8 to/from arrow
    m.SetBugLength(1.2);
    m.SetBugWidth(1.2);
    picture(pointer && !expanded && shown == QLatin1String("VOR"), kNdToFromFile);
    Bug(m, 0, 0, radius, kMagenta, !plan);  // 9 selected heading
    // 10 the glideslope scale's dots, across the needle's way where it
    // points from its pivot, in the approach displays.
    const bool approach = shown == QLatin1String("APP");
    Bug(m, 1, 3, kNdGsPivot - 0.5, kWhite, approach);
    m.SetBugLength(1);
    m.SetBugWidth(kNdDotsWidth);
    picture(approach, kNdDotsFile);

    // The texts at the sides stand against the display's edges: those on
    // the left start at kLeft, those on the right end at kRight, so that a
    // longer text grows inwards and none is cut by the frame.
    constexpr double kLeft = -19.5, kRight = 19.5;
    const struct {
        const char* text;
        char align;  // 'L' x is the left end, 'R' x is the right end, 'C' the centre
        double x, y;
        int32_t colour;
    } captions[] = {
        // "GS 000 TAS 000", a space after each word and between the two,
        // clear of the full rose's "HDG" beside them.
        {"GS", 'L', kLeft, -20, kWhite},
        {"000", 'L', -16.75, -20, kWhite},  // 0, 1
        {"TAS", 'L', -13.15, -20, kWhite},
        {"000", 'L', -9.6, -20, kWhite},          // 2, 3
        {"000\xb0/00", 'L', kLeft, -17, kWhite},  // 4
        {"", 'R', kRight, -20, kMagenta},
        {"", 'R', 15.4, -17, kWhite},  // 5, 6
        {"", 'R', kRight, -17, kWhite},
        {"", 'R', 14.4, -14, kWhite},    // 7, 8
        {"", 'R', kRight, -14, kWhite},  // 9
        {"", 'R', kRight, 10, kCyan},
        {"", 'R', kRight, 12, kCyan},  // 10, 11
        {"", 'R', kRight, 14, kCyan},  // 12
        {"", 'C', 0, 0, kWhite},
        {"", 'C', 0, 0, kWhite},  // 13, 14
        {"", 'C', 0, 0, kWhite},  // 15
        {"VOR 1", 'L', kLeft, 15.6, kGreen},
        {"", 'L', kLeft, 17.4, kGreen},  // 16, 17
        {"DME", 'L', kLeft, 19.2, kGreen},
        {"", 'L', -15.4, 19.2, kGreen},  // 18, 19
        {"", 'C', 0, 0, kWhite},         // 20
        {"VOR 2", 'R', kRight, 15.6, kGreen},
        {"", 'R', kRight, 17.4, kGreen},  // 21, 22
        {"DME", 'R', 14.4, 19.2, kGreen},
        {"", 'R', kRight, 19.2, kGreen},  // 23, 24
        {"HDG", 'C', -4.5, -20, kGreen},
        {"000", 'C', 0, -20, kWhite},    // 25, 26
        {"MAG", 'C', 4.5, -20, kGreen},  // 27
        {"2.5", 'C', -8, 0, kWhite},
        {"2.5", 'C', 8, 0, kWhite},  // 28, 29
        {"", 'C', 0, 10, kWhite},
        {"", 'C', 0, 0, kWhite},  // 30, 31
        {"5", 'C', -10, 10, kWhite},
        {"5", 'C', 10, 10, kWhite},  // 32, 33: between the rose's figures and its marks
    };
    for (const auto& c : captions) {
        // The expanded rose's centre, where the track line starts, lies
        // at the bottom: its heading readout stands at the top instead,
        // above the arc, clear of the line.
        // Its half-range labels stand on the half-range ring, not on the
        // rose's marks.
        const int index = m.Captions();
        const bool headingReadout = index >= 25 && index <= 27, halfRange = index == 28 || index == 29;
        // On the full rose it stands in the bottom row, a little right of
        // the middle, a space clear of the true airspeed.
        const double y = !expanded ? c.y : headingReadout ? 19.2 : halfRange ? -12.5 : c.y;
        const double x = halfRange && expanded ? c.x * 0.9 : headingReadout && !expanded ? c.x + 0.5 : c.x;
        Caption(m, QString::fromLatin1(c.text), x, y, c.colour);
        m.SetCaptionAlign(QString(QLatin1Char(c.align)));
        if (c.align == 'R')
            m.SetCaptionXRight(QString::number(c.x));
    }

    // The plan display places the aircraft symbol on icon 2, where the
    // aircraft is relative to the plan point, turned to its heading.
    if (plan) {
        Icon(m, 0, 0, false);  // 0
        Icon(m, 0, 0, false);  // 1
        Icon(m, 0, 0, true);   // 2 aircraft symbol
        m.SetIconHeight(2);
        m.SetIconWidth(1.5);
    }
}

// The CDU: the 40 captions the FMS pages write. 0 title, 1 page number, 2
// scratchpad, 3 the SAVED text, then for rows 1..6 the left label and text
// (4 + 2(r-1), 5 + 2(r-1)), the centre label and text (16.., 17..) and the
// right label and text (28.., 29..). Labels use font 0, large texts font 1.
void Cdu(TridomoModel& m)
{
    Start(m, QStringLiteral("CDU"), QStringLiteral("Boeing"), {500, 675, 260});
    m.SetFrameShape(QStringLiteral("Rect"));
    m.SetFontSize(6);
    m.AddFont(kOne);
    m.SetFontID(1);
    m.SetFont(QStringLiteral("Arial"));
    m.SetFontname(QStringLiteral("Arial"));
    m.SetFontSize(8);
    m.SetFontResolution(64);
    m.SetFontID(0);
    Scale(m, 0, 0, 1, 0, 0);
    auto caption = [&](double x, double y, const char* align, int font) {
        Caption(m, QString(), x, y, kWhite, font);
        m.SetCaptionAlign(QLatin1String(align));
    };
    // y grows upwards: the title at the top, the scratchpad at the bottom.
    const double top = 19, step = 5.4;
    caption(0, top, "C", 1);                     // 0 title
    caption(16, top, "C", 0);                    // 1 page number
    caption(-19, top - 7 * step + 0.5, "L", 1);  // 2 scratchpad
    caption(0, top - 6 * step - 2.2, "C", 0);    // 3 SAVED
    for (int r = 1; r <= 6; ++r) {               // 4 .. 15 left
        caption(-19, top - r * step + 2.4, "L", 0);
        caption(-19, top - r * step, "L", 1);
    }
    for (int r = 1; r <= 6; ++r) {  // 16 .. 27 centre
        caption(0, top - r * step + 2.4, "C", 0);
        caption(0, top - r * step, "C", 1);
    }
    for (int r = 1; r <= 6; ++r) {  // 28 .. 39 right
        caption(19.5, top - r * step + 2.4, "R", 0);
        m.SetCaptionXRight(QStringLiteral("19.5"));
        caption(19.5, top - r * step, "R", 1);
        m.SetCaptionXRight(QStringLiteral("19.5"));
    }
    m.SetCaptionID(0);
    m.SetCaption(QStringLiteral("VANTREL FMS"));
    m.SetCaptionLength(11);
}

// What the live displays write beyond the dial's own elements: a binding
// for needle 0 and hidden elements up to the indexes they address.
struct DialExtras {
    const char* parameter = "";  // record field of needle 0
    double scalar = 0;           // needle 0's factor
    double labelFactor = 1;      // numerals = scale value x this
    int needles = 0, captions = 0, tics = 0, icons = 0, bugs = 0, scales = 0;
    int shownNeedles = 0;  // of the added needles, how many are shown
    double firstNeedleLength = 15;
};

struct DialLayout {
    const char* name;
    Place place;
    double min, max, start, stop;  // scale
    double minor, major;           // tic steps
    int needles;
    const char* caption;
    std::vector<std::pair<double, double>> amber;  // bands
    DialExtras extras = {};
};

void Dial(TridomoModel& m, const DialLayout& d)
{
    Start(m, QLatin1String(d.name), QStringLiteral("Generic"), d.place);
    m.SetFontSize(11);
    Scale(m, 0, d.min, d.max, d.start, d.stop);
    Tic(m, {0, d.min, d.max, d.minor, 17, 18.5, 0.3, kWhite});
    // On a face of a full turn the last figure would stand on the first.
    const bool fullTurn = std::fabs(d.stop - d.start) >= kFullTurn - 1e-6;
    Tic(m, {0, d.min, fullTurn ? d.max - d.major : d.max, d.major, 16, 18.5, 0.6, kWhite, true});
    for (const auto& [from, to] : d.amber)
        Annular(m, 0, from, to, 18.5, 19.5, kAmber);
    const DialExtras& x = d.extras;
    m.SetTicFactor(x.labelFactor);
    for (int i = 0; i < d.needles; ++i)
        Needle(m, 0, i == 0 ? x.firstNeedleLength : 11, i == 0 ? 1 : 1.4, i == 0 ? kWhite : kGreen);
    // The needles the displays write beyond the dial's own: the first
    // `shownNeedles` of them drawn as the long white hand.
    for (int i = d.needles; i < x.needles; ++i)
        Needle(m, 0, 15, 1, kWhite, i - d.needles < x.shownNeedles);
    m.SetNeedleID(0);
    m.SetNeedleScalar(x.scalar);
    m.SetNeedleParameter(QLatin1String(x.parameter));
    // A needle stops at its stop value: on a scale below zero (a descent)
    // it stops at the scale's bottom.
    if (d.min < 0)
        m.SetNeedleStopValue(d.min);
    Caption(m, QLatin1String(d.caption), 0, 7, kWhite);
    for (int i = 1; i < x.captions; ++i) {
        Caption(m, QString(), 0, 0, kWhite);
        m.SetCaptionOn(false);
    }
    for (int i = 2; i < x.tics; ++i)
        Tic(m, {0, 0, 0, 1, 0, 0, 0.1, kWhite, false, false});
    for (int i = 0; i < x.icons; ++i) {
        Icon(m, 0, 0, false);
        m.SetIconHeight(0);
        m.SetIconWidth(0);
    }
    for (int i = 0; i < x.bugs; ++i)
        Bug(m, 0, 1, 18.5, kMagenta, false);
    for (int i = 1; i < x.scales; ++i)
        Scale(m, i, d.min, d.max, d.start, d.stop);
    Hub(m);
    TextsOverNeedles(m);
}

// The VOR indicator as a light aircraft has it, in the code base whose
// display turns the card (tics 0 and 1) by the selected course, writes the
// TO, FROM or OFF flag into caption 0 and "GS" into caption 2: the course
// set reads under the index at the top. The course deviation needle
// (needle 1) hangs from a pivot far above the face, so it stands upright and
// moves sideways, right for a course to the right; the glideslope needle
// (needle 2) lies across the face from a pivot far to the left, up for a
// glideslope above.
void Vor(TridomoModel& m)
{
    Start(m, QStringLiteral("Vor1"), QStringLiteral("Generic"), {280, 265, 135}, QStringLiteral("Legacy"));
    m.SetFontSize(11);
    Scale(m, 0, 0, 360, 0, kFullTurn);
    Tic(m, {0, 0, 360, 5, 17, 18.5, 0.3, kWhite});
    Tic(m, {0, 0, 330, 30, 16, 18.5, 0.6, kWhite, true});  // 360 would stand on 0
    m.SetTicLabelRotated(true);                            // figures printed on the card turn with it
    // The index: fixed on a scale of its own.
    Scale(m, 1, 0, 360, 0, kFullTurn);
    Tic(m, {1, 0, 0, 1, 18.6, 20, 1.4, kAmber});
    constexpr double kHalf = 1.5707963267949, kDown = 3.14159265358979;
    // A scale's origin counts twice: the pivots stand 30 off the middle.
    Scale(m, 2, -90, 90, kDown - kHalf, kDown + kHalf);
    m.SetScaleOriginY(15);
    Scale(m, 3, -90, 90, 0, 2 * kHalf);
    m.SetScaleOriginX(-15);
    // A needle turns from the zero its scale's ring sets: rings kept off.
    Tic(m, {2, -90, 90, 90, 0, 0, 0.1, kWhite, false, false});
    Tic(m, {3, -90, 90, 90, 0, 0, 0.1, kWhite, false, false});
    // The dots: five each way on the needles' own arcs, full scale 20
    // degrees about each far pivot, the dots' scales starting at the first.
    constexpr double kFullScale = 20 * kDown / 180;
    Scale(m, 4, -20, 20, kDown - kFullScale, kDown + kFullScale);
    m.SetScaleOriginY(15);
    Scale(m, 5, -20, 20, kHalf - kFullScale, kHalf + kFullScale);
    m.SetScaleOriginX(-15);
    Tic(m, {4, -20, 20, 4, 29.5, 30.5, 0.9, kWhite});
    Tic(m, {5, -20, 20, 4, 29.5, 30.5, 0.9, kWhite});
    Needle(m, 0, 1, 0.1, kWhite, false);  // 0: no card pointer
    Needle(m, 2, 20, 0.6, kWhite);        // 1 course deviation
    m.SetNeedleBase(20);
    // The display's 18 a full scale (36 over 254 a unit of 127): 20 degrees.
    m.SetNeedleScalar(-20.0 / 18);
    m.SetNeedleStopValue(-90);      // a needle stops at its stop value: both ways
    m.SetNeedleValue(0);            // centred until the first record
    Needle(m, 3, 20, 0.6, kWhite);  // 2 glideslope
    m.SetNeedleBase(20);
    m.SetNeedleScalar(-1);  // the display's 20 a full scale: 20 degrees
    m.SetNeedleStopValue(-90);
    m.SetNeedleValue(0);
    Caption(m, QString(), -6, 5.5, kWhite);  // 0 TO, FROM or OFF
    m.SetCaptionLength(4);
    Caption(m, QStringLiteral("VOR"), 6, 5.5, kWhite);
    Caption(m, QString(), 7.5, -5.5, kRed);  // 2 GS flag
    m.SetCaptionLength(2);
    for (int i = 0; i < 2; ++i) {
        Icon(m, 0, 0, false);
        m.SetIconHeight(0);
        m.SetIconWidth(0);
    }
    // The flags and the name lie under the needles, as a real VOR head's
    // flag does: a needle passing the GS flag shows whole.
    TextsUnderNeedles(m);
}

// The ADF indicator: the card on tics 0 to 2, turned by the card heading
// (the heading itself in RMI mode), the ADF pointer (bug 0) across the
// face on the bearing of the station, and the VOR 2 pointer of an RMI
// (bug 1), hidden.
void Adf(TridomoModel& m)
{
    Start(m, QStringLiteral("AdfInd"), QStringLiteral("Generic"), {280, 405, 135});
    m.SetFontSize(11);
    Scale(m, 0, 0, 360, 0, kFullTurn);
    Tic(m, {0, 0, 360, 5, 17, 18.5, 0.3, kWhite});
    Tic(m, {0, 0, 330, 30, 16, 18.5, 0.6, kWhite, true});  // 360 would stand on 0
    m.SetTicLabelRotated(true);                            // figures printed on the card turn with it
    Tic(m, {0, 0, 0, 1, 0, 0, 0.1, kWhite, false, false});
    Scale(m, 1, 0, 360, 0, kFullTurn);
    Tic(m, {1, 0, 0, 1, 18.6, 20, 1.4, kAmber});  // the index
    Bug(m, 0, 0, -8, kYellow);                    // 0 ADF pointer
    m.SetBugLength(23);
    m.SetBugWidth(1.2);
    Bug(m, 0, 0, -8, kGreen, false);  // 1 VOR 2 pointer
    m.SetBugLength(23);
    m.SetBugWidth(0.8);
    Caption(m, QStringLiteral("RMI"), 0, 6, kWhite);
    Hub(m);
    TextsOverNeedles(m);
}

const double kArc = 5.235987756;  // 300 degrees

const std::vector<DialLayout>& Dials()
{
    static const std::vector<DialLayout> dials = {
        // Ten-thousands, thousands and hundreds of feet on one turn of 0 to 10.
        {"Alti",
         {245, 5, 115},
         0,
         10,
         0,
         kFullTurn,
         0.2,
         1,
         2,
         "ALT",
         {},
         {.scalar = 1, .labelFactor = 100, .needles = 5, .icons = 1, .shownNeedles = 1, .firstNeedleLength = 7}},
        {"Verti",
         {365, 5, 115},
         -6,
         6,
         -2.6179938779915,
         2.6179938779915,
         0.5,
         1,
         1,
         "VS",
         {},
         {.scalar = 0.001, .captions = 2, .tics = 3, .bugs = 1, .scales = 3}},
        {"AltAsi", {485, 5, 115}, 40, 400, 0, kArc, 10, 50, 2, "STBY", {}, {.captions = 5, .tics = 10, .icons = 9}},
        // Hands on a twelve-hour face; minutes and seconds times 0.2.
        {"Clock1", {605, 5, 115}, 0, 12, 0, kFullTurn, 0.2, 1, 2, "UTC", {}, {.needles = 3, .captions = 11}},
        // Tank contents in percent of the scale's full tank.
        {"Fuel1",
         {280, 900, 105},
         0,
         20,
         -2.3561944901923,
         2.3561944901923,
         1,
         5,
         1,
         "FUEL L",
         {{0, 2}},
         {.parameter = "40", .scalar = 1, .needles = 2, .scales = 2}},
        {"Fuel2",
         {390, 900, 105},
         0,
         20,
         -2.3561944901923,
         2.3561944901923,
         1,
         5,
         1,
         "FUEL R",
         {{0, 2}},
         {.parameter = "41", .scalar = 1, .needles = 2, .scales = 2}},
    };
    return dials;
}

using Builder = std::function<void(TridomoModel&)>;

std::vector<std::pair<QString, Builder>> Files()
{
    std::vector<std::pair<QString, Builder>> files;
    files.emplace_back(QStringLiteral("PFD"), Pfd);
    for (const NdMode& mode : kNdModes)
        files.emplace_back(QLatin1String(mode.file), [&mode](TridomoModel& m) { Nd(m, mode); });
    files.emplace_back(QStringLiteral("CDU"), Cdu);
    files.emplace_back(QStringLiteral("Hori"), Hori);
    for (const DialLayout& d : Dials())
        files.emplace_back(QLatin1String(d.name), [&d](TridomoModel& m) {
            Dial(m, d);
            // A jet's vertical speed indicator: the first thousand feet a
            // minute over half the scale, the next over a quarter, then to
            // six thousand.
            if (QLatin1String(d.name) == QLatin1String("Verti"))
                SampleGauges::VerticalSpeedFace(m, {{1, 3, 0.1}, {2, 1.5, 0.5}, {6, 1.5, 1}}, {0, 0.5, 1, 2, 4, 6});
            // The altimeter's setting window below the hub, in inches of
            // mercury as the display writes it.
            // The window and the face's name are printed on the face, under
            // the hands: a hand standing over the window shows whole.
            if (QLatin1String(d.name) == QLatin1String("Alti")) {
                Caption(m, QStringLiteral("29.92"), 0, -7.5, kWhite);
                m.SetCaptionBackColor(0x303030);
                TextsUnderNeedles(m);
            }
            // A clock's face reads the hours, 12 at the top.
            if (QLatin1String(d.name) == QLatin1String("Clock1")) {
                m.SetTicID(1);
                m.SetTicFactor(1);
                Labels(m, {"12", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
            }
        });
    files.emplace_back(QStringLiteral("Vor1"), Vor);
    files.emplace_back(QStringLiteral("AdfInd"), Adf);
    return files;
}

// A square picture of `side` pixels, transparent, that `draw` paints white:
// antialiased, with no pen and a white brush to start with.
QImage WhitePicture(int side, const std::function<void(QPainter&)>& draw)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    draw(p);
    p.end();
    return image;
}

}  // namespace

void SampleGauges::VerticalSpeedFace(TridomoModel& m, const std::vector<VsSegment>& segments,
                                     const std::vector<double>& labelled)
{
    // Where a vertical speed (thousands, 0 or more) stands on the scale.
    const auto at = [&segments](double v) {
        double from = 0, units = 0;
        for (const VsSegment& s : segments) {
            if (v <= s.to)
                return units + (v - from) / (s.to - from) * s.units;
            units += s.units;
            from = s.to;
        }
        return units;
    };
    const double end = at(segments.back().to);
    m.SetScaleID(0);
    m.SetScaleMinValue(-end);
    m.SetScaleMaxValue(end);
    // The needle's curve: a slope per segment, flat past the last.
    float slope[4] = {0, 0, 0, 0}, knee[4] = {0, 0, 0, 0};
    double from = 0;
    for (std::size_t i = 0; i < segments.size() && i < 3; ++i) {
        slope[i] = static_cast<float>(segments[i].units / (segments[i].to - from));
        knee[i + 1] = static_cast<float>(segments[i].to);
        from = segments[i].to;
    }
    for (std::size_t i = segments.size() + 1; i < 4; ++i)
        knee[i] = knee[i - 1] + 1000;
    m.SetNeedleID(0);
    m.SetNeedleHasSens(true);
    m.SetNeedleM1(slope[0]);
    m.SetNeedleX2(knee[1]);
    m.SetNeedleM2(slope[1]);
    m.SetNeedleX3(knee[2]);
    m.SetNeedleM3(slope[2]);
    m.SetNeedleX4(knee[3]);
    m.SetNeedleM4(slope[3]);
    m.SetNeedleStopValue(-end);
    // Rings of marks, one a segment and side (the first across level
    // flight), then one a labelled pair. A ring's marks start at its
    // scale's start and count from whole values, so each ring has a scale
    // of its own (after the dial's three) from 0 to its number of steps, on
    // the face's angles from where the ring starts to where it stops.
    const double startAngle = m.ScaleStartAngle(), perUnit = (m.ScaleStopAngle() - startAngle) / (2 * end);
    const auto angle = [&](double units) { return startAngle + (units + end) * perUnit; };
    constexpr int kFirstScale = 3;
    int k = 0;
    const auto ring = [&](double a, double b, double step, bool label) {
        const int steps = std::max(1, static_cast<int>(std::lround((b - a) / step)));
        const int id = kFirstScale + k;
        Scale(m, id, 0, steps, angle(a), angle(a) + steps * step * perUnit);
        SetTic(m, k++, {id, 0, a == b ? 0.0 : steps, 1, label ? 16.0 : 17.0, 18.5, label ? 0.6 : 0.3, kWhite, label});
    };
    from = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const VsSegment& s = segments[i];
        const double a = at(from), b = at(s.to), step = s.minor / (s.to - from) * s.units;
        if (i == 0) {
            ring(-b, b, step, false);
        } else {
            ring(a + step, b, step, false);
            ring(-b, -a - step, step, false);
        }
        from = s.to;
    }
    for (double v : labelled) {
        const double u = at(v);
        ring(-u, u, u > 0 ? 2 * u : 1, true);
        const QString text = QString::number(v);
        Labels(m, u > 0 ? QStringList{text, text} : QStringList{text});
        m.SetTicDecimals(v == std::floor(v) ? 0 : 1);
    }
    // A ring of no marks on scale 0, which gives the scale its angles for
    // the needle; the dial's rings left over show nothing either.
    SetTic(m, k++, {0, -end, end, 2 * end, 0, 0, 0.1, kWhite, false, false});
    for (; k < m.tics(); ++k)
        SetTic(m, k, {0, 0, 0, 1, 0, 0, 0.1, kWhite, false, false});
}

QStringList SampleGauges::FileNames()
{
    QStringList names;
    for (const auto& [name, build] : Files())
        names << name;
    return names;
}

bool SampleGauges::WriteAll(const QString& folder, QString* error)
{
    if (!QDir().mkpath(folder)) {
        *error = folder + ": cannot make the folder";
        return false;
    }
    // The files are the same on every machine: numbers with a point.
    const Regional saved = Regional::Current();
    Regional::Current() = Regional{};
    const auto restore = qScopeGuard([&saved] { Regional::Current() = saved; });
    for (const auto& [name, build] : Files()) {
        TridomoModel m;
        Root(m, folder);
        build(m);
        if (!m.WriteIniFile(name, true)) {
            *error = name + ".ini: cannot write it";
            return false;
        }
    }
    return true;
}

QImage SampleGauges::NdArcMask()
{
    constexpr int kSide = 640;
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Below 12.5 units under the middle (the gauge's edges at 20.75).
    p.fillRect(QRectF(0, (20.75 + 12.5) / 41.5 * kSide, kSide, kSide), Qt::black);
    p.end();
    return image;
}

QImage SampleGauges::BankPointer()
{
    constexpr int kSide = 128;
    return WhitePicture(kSide, [](QPainter& p) {
        QPolygonF triangle;
        triangle << QPointF(kSide / 2.0, 0) << QPointF(kSide, kSide) << QPointF(0, kSide);
        p.drawPolygon(triangle);
    });
}

QImage SampleGauges::NdCourseArrow(bool expanded)
{
    constexpr int kSide = 256;
    const NdCourse course = NdCourseLayout(expanded);
    const double length = course.to - course.from;
    // The picture's top is the arrow's tip; x across its width.
    const double head = kNdArrowHead / length * kSide, shaft = kNdLineWidth / kNdArrowWidth * kSide;
    return WhitePicture(kSide, [&](QPainter& p) {
        QPolygonF arrow;
        arrow << QPointF(kSide / 2.0, 0) << QPointF(kSide, head) << QPointF(0, head);
        p.drawPolygon(arrow);
        p.drawRect(QRectF((kSide - shaft) / 2, head - 1, shaft, kSide - head + 1));
    });
}

QImage SampleGauges::NdGlideslopePointer()
{
    constexpr int kSide = 256;
    return WhitePicture(kSide, [](QPainter& p) {
        QPolygonF diamond;
        diamond << QPointF(kSide / 2.0, 0) << QPointF(kSide, kSide / 2.0) << QPointF(kSide / 2.0, kSide)
                << QPointF(0, kSide / 2.0);
        p.drawPolygon(diamond);
    });
}

QImage SampleGauges::NdDeviationDots()
{
    constexpr int kSide = 256;
    // Across the picture's width the quad's, along its height one unit.
    const double perUnit = kSide / kNdDotsWidth, rx = kNdDotSize / 2 * perUnit, ry = kNdDotSize / 2 * kSide;
    return WhitePicture(kSide, [&](QPainter& p) {
        for (int k : {-2, -1, 1, 2})
            p.drawEllipse(QPointF(kSide / 2.0 + k * kNdDot * perUnit, kSide / 2.0), rx, ry);
    });
}

QImage SampleGauges::NdBearingPointer(bool nav2, bool head)
{
    constexpr int kSide = 256;
    const double length = head ? kNdBearingHead : kNdBearingTail;
    // The picture's top is the pointer's outer end; x across its width.
    const double perUnitX = kSide / kNdBearingWidth, perUnitY = kSide / length;
    const double line = 0.28 * perUnitX, gap = 0.5 * perUnitX, headLength = 1.3 * perUnitY;
    const double mid = kSide / 2.0;
    const double shaftTop = head ? headLength * 0.75 : 0;
    return WhitePicture(kSide, [&](QPainter& p) {
        if (nav2) {
            p.drawRect(QRectF(mid - gap / 2 - line, shaftTop, line, kSide - shaftTop));
            p.drawRect(QRectF(mid + gap / 2, shaftTop, line, kSide - shaftTop));
        } else {
            p.drawRect(QRectF(mid - line / 2, shaftTop, line, kSide - shaftTop));
        }
        if (!head)
            return;
        QPolygonF arrow;
        arrow << QPointF(mid, 0) << QPointF(kSide, headLength) << QPointF(0, headLength);
        if (nav2) {
            // An open head: the outline of the arrow.
            QPen pen(Qt::white, line);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            const double in = line / 2;
            QPolygonF outline;
            outline << QPointF(mid, in * 2) << QPointF(kSide - in * 2, headLength - in)
                    << QPointF(in * 2, headLength - in);
            p.drawPolygon(outline);
        } else {
            p.drawPolygon(arrow);
        }
    });
}

bool SampleGauges::WritePictures(const QString& gbmp, QString* error)
{
    struct Picture {
        QString folder, file;
        QImage image;
    };
    std::vector<Picture> pictures = {{QStringLiteral("Boeing/PFD_A_LCD"), QStringLiteral("mask.png"), PfdMask()},
                                     {QStringLiteral("Boeing/PFD_A_LCD"), kBankPointerFile, BankPointer()}};
    for (const NdMode& mode : kNdModes) {
        const QString folder =
            QStringLiteral("Generic/ND_%1_%2").arg(QLatin1String(mode.mode), QLatin1String(mode.dispType));
        const bool expanded = QLatin1String(mode.dispType) == QLatin1String("EXP");
        if (expanded)
            pictures.push_back({folder, QStringLiteral("mask.png"), NdArcMask()});
        // The course pointer's pictures in the displays that show it.
        const QLatin1String shown(mode.mode);
        if (shown == QLatin1String("VOR") || shown == QLatin1String("APP")) {
            pictures.push_back({folder, kNdCourseFile, NdCourseArrow(expanded)});
            pictures.push_back({folder, kNdDotsFile, NdDeviationDots()});
            if (!expanded && shown == QLatin1String("VOR"))
                pictures.push_back({folder, kNdToFromFile, BankPointer()});
            if (shown == QLatin1String("APP"))
                pictures.push_back({folder, kNdGsFile, NdGlideslopePointer()});
        }
        // The bearing pointers' pictures in the full rose's map and VOR
        // displays.
        if (!expanded && (shown == QLatin1String("VOR") || shown == QLatin1String("MAP")))
            for (const bool nav2 : {true, false})
                for (const bool head : {true, false})
                    pictures.push_back(
                        {folder,
                         nav2 ? (head ? kNdNav2HeadFile : kNdNav2TailFile) : (head ? kNdAdfHeadFile : kNdAdfTailFile),
                         NdBearingPointer(nav2, head)});
    }
    for (const Picture& picture : pictures) {
        const QString path = QDir(gbmp).filePath(picture.folder);
        if (!QDir().mkpath(path) || !picture.image.save(QDir(path).filePath(picture.file), "PNG")) {
            *error = path + "/" + picture.file + ": cannot write it";
            return false;
        }
    }
    return true;
}

QImage SampleGauges::PfdMask()
{
    using namespace PfdLayout;
    constexpr int kSide = 640;  // the renderer's size for a mask picture
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    const auto px = [](double x) { return (x + kHalf) / (2 * kHalf) * kSide; };
    const auto py = [](double y) { return (kHalf - y) / (2 * kHalf) * kSide; };
    const auto rect = [&](const Box& b) {
        return QRectF(QPointF(px(b.left), py(b.top)), QPointF(px(b.right), py(b.bottom)));
    };
    const double unit = kSide / (2 * kHalf);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The windows: clear, so the attitude, tapes and card show through.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(rect(kAttitudeWindow), 1.5 * unit, 1.5 * unit);
    p.drawRect(rect(kSpeedWindow));
    p.drawRect(rect(kAltitudeWindow));
    {
        QPainterPath card;
        card.addEllipse(QPointF(px(0), py(kRoseCentreY)), (kRoseRadius + 0.3) * unit, (kRoseRadius + 0.3) * unit);
        QPainterPath window;
        window.addRect(rect(kRoseWindow));
        p.drawPath(card.intersected(window));
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QPen border(Qt::white, 0.22 * unit);
    // The speed box with its pointer at the tape's marks, and the units'
    // window beside it; the altitude box pointing at the altitude marks.
    QPainterPath speed;
    speed.addRect(rect(kSpeedBox));
    speed.addRect(rect(kSpeedUnits));
    QPolygonF notch;
    notch << QPointF(px(kSpeedBox.right), py(0.6)) << QPointF(px(kSpeedBox.right + 0.6), py(0))
          << QPointF(px(kSpeedBox.right), py(-0.6));
    speed.addPolygon(notch);
    speed = speed.simplified();
    QPainterPath altitude;
    altitude.addRect(rect(kAltitudeBox));
    QPolygonF altitudeNotch;
    altitudeNotch << QPointF(px(kAltitudeBox.left), py(0.6)) << QPointF(px(kAltitudeBox.left - 0.6), py(0))
                  << QPointF(px(kAltitudeBox.left), py(-0.6));
    altitude.addPolygon(altitudeNotch);
    altitude = altitude.simplified();
    for (const QPainterPath* box : {&speed, &altitude}) {
        p.setPen(border);
        p.setBrush(Qt::black);
        p.drawPath(*box);
    }
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.drawRect(rect(kSpeedUnits).adjusted(0.11 * unit, 0.11 * unit, -0.11 * unit, -0.11 * unit));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The aircraft: a wing either side of the middle and a square in it.
    const QColor amber(255, 162, 64);
    p.setPen(QPen(Qt::black, 0.12 * unit));
    p.setBrush(amber);
    for (int side : {-1, 1}) {
        QPolygonF wing;
        wing << QPointF(px(side * 1.6), py(0.35)) << QPointF(px(side * 6.2), py(0.35))
             << QPointF(px(side * 6.2), py(-0.35)) << QPointF(px(side * 2.3), py(-0.35))
             << QPointF(px(side * 2.3), py(-1.5)) << QPointF(px(side * 1.6), py(-1.5));
        p.drawPolygon(wing);
    }
    p.drawRect(QRectF(QPointF(px(-0.4), py(0.4)), QPointF(px(0.4), py(-0.4))));
    // The heading index over the card and the vertical speed's marks.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double index = kRoseCentreY + kRoseRadius + 0.05;
    QPolygonF pointer;
    pointer << QPointF(px(-0.5), py(index + 0.9)) << QPointF(px(0.5), py(index + 0.9)) << QPointF(px(0), py(index));
    p.drawPolygon(pointer);
    // The vertical speed's marks where the needle's tip stands at level
    // flight and at 500, 1,000, 1,500, 2,000, 4,000 and 6,000 ft a minute
    // either way, each along the needle.
    p.setPen(QPen(Qt::white, 0.15 * unit));
    for (double fpm :
         {0.0, 500.0, 1000.0, 1500.0, 2000.0, 4000.0, 6000.0, -500.0, -1000.0, -1500.0, -2000.0, -4000.0, -6000.0}) {
        const double a = VsAngle(fpm), x = VsTipX(fpm), y = VsTipY(fpm);
        p.drawLine(QPointF(px(x), py(y)), QPointF(px(x + kVsMark * std::cos(a)), py(y - kVsMark * std::sin(a))));
    }
    p.end();
    return image;
}
