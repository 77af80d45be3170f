#include "tools/mkgauges/SampleGauges.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <functional>
#include <vector>

#include <cmath>
#include "client/display/PfdAttitude.h"
#include "common/classic/Regional.h"
#include "common/classic/Variant.h"
#include "tools/mkgauges/GaugeBuilder.h"
#include "tridomo/model/TridomoModel.h"

namespace {

using namespace GaugeBuilder;

constexpr double kFullTurn = 6.28318530717959;

// The primary flight display: every element the display pass writes, at the
// index it writes it. Scale 0 attitude, 1 speed tape, 2 altitude tape,
// 3 heading arc, 4 vertical speed.
void Pfd(TridomoModel& m)
{
    Start(m, QStringLiteral("PFD"), QStringLiteral("Boeing"), {5, 125, 270});
    m.SetFrameShape(QStringLiteral("Rect"));
    // The display turns the tapes by their value in degrees (a knot, a
    // hundred feet, a degree of heading to a degree of turn), so each tape
    // is a drum seen from the front, turning about its axis: the speed
    // drum stands at the left, the altitude drum at the right, the heading
    // drum lies across the bottom; the value read faces the viewer, level
    // with the aircraft symbol (the drum's front is at its start angle).
    // A scale's origin counts twice on a drum, hence the halved places.
    constexpr double kDrum = 10;                                 // drum radius
    const auto drum = [&m](int ring, double labelRadius = 10) {  // kDrum
        m.SetTicID(static_cast<int16_t>(ring));
        m.SetTicNormal(2);
        m.SetTicLabelRadius(labelRadius);
    };
    Scale(m, 0, -90, 90, -1.5707963267949, 1.5707963267949);
    Scale(m, 1, 0, 360, -1.5707963267949, 4.71238898038469);
    m.SetScaleOriginX(-6.5);
    Scale(m, 2, 0, 360, -1.5707963267949, 4.71238898038469);
    m.SetScaleOriginX(6.5);
    Scale(m, 3, 0, 360, 0, kFullTurn);
    m.SetScaleOriginY(-7.5);
    // Vertical speed: a needle pointing left from the display's right edge
    // (the origin counts twice), up for a climb.
    Scale(m, 4, -7, 7, -1.5707963267949 - 0.8, -1.5707963267949 + 0.8);
    m.SetScaleOriginX(10);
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
    m.SetFontID(0);

    // Sky above, ground below the horizon at level flight.
    Annular(m, 5, -90, 90, 0, 12, kSky);
    Annular(m, 5, 90, 270, 0, 12, kGround);
    // Tics 0 .. 11: the display's pitch marks, kept off (the rungs above
    // show the pitch).
    for (int i = 0; i < 12; ++i) {
        const double pitch = (i / 2 + 1) * 5.0 * (i % 2 == 0 ? 1 : -1);
        Tic(m, {0, pitch, pitch, 5, 3, 6, 0.3, kWhite, false, false});
    }
    // Tics 12 .. 16 stay free for the editor.
    for (int i = 12; i <= 16; ++i)
        Tic(m, {0, 0, 0, 1, 0, 0, 0.1, kWhite, false, false});
    Tic(m, {0, -20, 20, 2.5, 1, 2, 0.2, kWhite, false, false});  // 17 fine ladder, off
    Tic(m, {1, 0, 355, 5, 0, 1, 0.3, kWhite});                   // 18 speed tape
    drum(18);
    Tic(m, {1, 0, 340, 20, 0, 1, 0.3, kWhite, true});  // 19 speed numerals
    drum(19);
    m.SetTicLabelOffset(2.5);  // beside the marks, towards the display's middle
    // Tics 20 .. 23 carry the altitude numerals in bands of 2000 ft: four
    // rows of five labels each, rewritten as the aircraft climbs.
    QStringList bands;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j)
            bands << QStringLiteral("%1").arg(2 * i, 2, 10, QLatin1Char('0'));
    Tic(m, {2, 0, 359, 1, 0, 1, 0.3, kWhite, false, false});  // 20 altitude, low
    Labels(m, bands);
    drum(20, 12);
    Tic(m, {2, 0, 359, 1, 0, 1, 0.3, kWhite, false});  // 21 altitude
    Labels(m, bands);
    drum(21, 12);
    Tic(m, {2, 0, 355, 5, 0, 1, 0.3, kWhite, true, false});  // 22 altitude numerals, low
    Labels(m, bands);
    drum(22, 12);
    Tic(m, {2, 0, 355, 5, 0, 1, 0.3, kWhite, true});  // 23 altitude numerals
    Labels(m, bands);
    drum(23, 12);
    m.SetTicLabelOffset(-2.5);
    Tic(m, {2, 0, 350, 10, 0, 1, 0.5, kWhite});  // 24 altitude thousands
    drum(24, 12);
    Tic(m, {3, 0, 355, 5, 0, 1, 0.3, kWhite});  // 25 heading
    m.SetTicNormal(1);
    m.SetTicLabelRadius(kDrum);
    Tic(m, {3, 0, 330, 30, 0, 1, 0.5, kWhite, true});  // 26 heading numerals
    m.SetTicNormal(1);
    m.SetTicLabelRadius(kDrum);
    for (int i = 27; i <= 31; ++i)
        Tic(m, {3, 0, 0, 1, 0, 0, 0.1, kWhite, false, false});
    Tic(m, {1, 0, 400, 1, 0, 1, 0.2, kWhite, false, false});  // 32 speed drum
    Tic(m, {2, 0, 500, 1, 0, 1, 0.2, kWhite, false, false});  // 33 altitude drum, tens
    Tic(m, {2, 0, 500, 1, 0, 1, 0.2, kWhite, false, false});  // 34 altitude drum, hundreds
    for (int i = 35; i <= 39; ++i)
        Tic(m, {1, 0, 0, 1, 0, 0, 0.1, kWhite, false, false});
    Tic(m, {1, 0, 150, 2, 0, 1, 0.4, kRed});  // 40 low speed
    drum(40, kDrum - 0.4);
    Tic(m, {1, 0, 150, 2, 0, 1, 0.4, kAmber});  // 41 low speed, amber
    drum(41, kDrum - 0.4);
    Tic(m, {1, 0, 150, 2, 0, 1, 0.4, kRed});  // 42 high speed
    drum(42, kDrum - 0.4);
    Tic(m, {1, 0, 150, 2, 0, 1, 0.4, kRed});  // 43 barber pole
    drum(43, kDrum - 0.4);
    Tic(m, {2, 0, 5, 1, 0, 1, 0.6, kAmber});  // 44 approach band
    drum(44, kDrum - 0.4);
    Tic(m, {2, 0, 0, 1, 0, 2, 0.8, kAmber, false, false});  // 45 runway elevation
    drum(45, kDrum - 0.4);
    const double r = kDrum;

    // The bank scale above the attitude: every 10 degrees to 30, then 45
    // and 60 (a ring's marks start at its scale's start angle, so each ring
    // has a scale of its own).
    Scale(m, 7, -30, 30, -0.523598775598299, 0.523598775598299);
    Tic(m, {7, -30, 30, 10, 13.1, 13.9, 0.3, kWhite});
    Scale(m, 8, -60, 60, -1.0471975511966, 1.0471975511966);
    Tic(m, {8, -60, 60, 15, 13.1, 14.6, 0.4, kWhite});
    // The pitch ladder's rungs, each a ring's two marks at 3 and 9 o'clock on
    // a scale of its own, which the display moves with the horizon; the
    // tens twice as wide.
    for (int i = 0; i < PfdAttitude::kRungs; ++i) {
        const int scale = PfdAttitude::kFirstRungScale + i;
        Scale(m, scale, 0, 360, 1.5707963267949, 1.5707963267949 + kFullTurn);
        const bool tens = static_cast<int>(std::fabs(PfdAttitude::RungPitch(i))) % 10 == 0;
        Tic(m, {scale, 0, 180, 180, 0.6, tens ? 2.6 : 1.6, 0.15, kWhite});
    }
    Needle(m, 0, 1.5, 1, kWhite);  // 0 bank pointer, a short mark above the horizon
    m.SetNeedleBase(11.5);
    Needle(m, 0, 0.8, 1.6, kWhite);  // 1 ball: the slip brick under the bank pointer
    m.SetNeedleBase(10.4);
    Needle(m, 4, 2.5, 0.4, kWhite);  // 2 vertical speed, right of the altitude tape
    for (int i = 3; i <= 7; ++i)
        Needle(m, 0, 1, 0.1, kWhite, false);
    Needle(m, 0, 10, 0.4, kMagenta, false);  // 8 flight director, roll
    Needle(m, 0, 10, 0.4, kMagenta, false);  // 9 flight director, pitch
    Needle(m, 0, 1, 0.1, kWhite, false);     // 10
    Needle(m, 0, 2, 1, kMagenta, false);     // 11 glide slope
    Needle(m, 0, 1, 0.1, kWhite, false);     // 12
    Needle(m, 0, 2, 1, kMagenta, false);     // 13 localizer
    Needle(m, 3, 10, 0.3, kWhite, false);    // 14 drift

    Bug(m, 1, 18, r, kMagenta);       // 0 selected speed
    Bug(m, 2, 21, r, kMagenta);       // 1 selected altitude
    Bug(m, 3, 25, 19, kMagenta);      // 2 selected heading
    Bug(m, 1, 18, r, kGreen, false);  // 3
    for (int i = 4; i <= 11; ++i)     // 4 .. 11 V-speeds and flap speeds
        Bug(m, 1, 18, r, kGreen, false);
    Bug(m, 2, 21, r, kGreen, false);  // 12 minimums
    Bug(m, 2, 21, r, kAmber, false);  // 13 runway elevation
    Bug(m, 2, 21, r, kAmber, false);  // 14 runway elevation + 500 ft
    Bug(m, 1, 18, r, kGreen, false);  // 15 flaps 2
    Bug(m, 1, 18, r, kGreen, false);  // 16 flaps 10
    // The bugs ride on the drums of their tapes.
    for (int b = 0; b <= 16; ++b) {
        m.SetBugID(static_cast<int16_t>(b));
        m.SetBugNormal(b == 2 ? 1 : 2);
    }

    // Captions 0 .. 29: readouts and annunciations, each where a PFD keeps it.
    const struct {
        const char* text;
        double x, y;
        int32_t colour;
    } captions[] = {
        {"250", -16, -19, kMagenta},     // 0 selected speed
        {"10", 14, -19, kMagenta},       // 1 selected altitude, thousands
        {"000", 18, -19, kMagenta},      // 2 selected altitude
        {"00", -16, 0, kWhite},          // 3 speed drum (tens)
        {"0", 14, 0, kWhite},            // 4 altitude drum (thousands)
        {"000", -16, 16, kWhite},        // 5 ground speed or Mach
        {"", 0, 0, kWhite},              // 6
        {"1013", 16, 16, kCyan},         // 7 barometric setting
        {"0", 20, 8, kWhite},            // 8 vertical speed
        {"", -10, -17, kGreen},          // 9 autothrottle mode
        {"", 0, -17, kGreen},            // 10 roll mode
        {"", 10, -17, kGreen},           // 11 pitch mode
        {"", -14, 12, kWhite},           // 12 NAV1 ident
        {"", -14, 14, kWhite},           // 13 NAV1 distance
        {"", 0, -13, kGreen},            // 14 autopilot mode
        {"", 8, 10, kWhite},             // 15 "RADIO"
        {"", 8, 12, kWhite},             // 16 radio height
        {"CRS 000", -10, 19, kMagenta},  // 17 course
        {"HDG 000", 0, 19, kMagenta},    // 18 heading
        {"BARO", 16, 14, kCyan},         // 19
        {"0", 16, -13, kWhite},          // 20 altitude
        {"000", -6, 17, kMagenta},       // 21 selected heading
        {"H", 4, 17, kGreen},            // 22
        {"MAG", 8, 17, kGreen},          // 23
        {"", 0, 0, kWhite},              // 24
        {"", 0, 0, kWhite},              // 25
        {"", -10, -15, kWhite},          // 26 roll mode, control wheel steering
        {"", 10, -15, kWhite},           // 27 pitch mode, control wheel steering
        {"", 0, -15, kWhite},            // 28 roll mode armed
        {"", 10, -15, kWhite},           // 29 pitch mode armed
    };
    for (const auto& c : captions)
        Caption(m, QLatin1String(c.text), c.x, c.y, c.colour);
    // The speed's tens and the altitude's thousands are the drums' own
    // digits; the drums above show the whole value.
    for (int c : {3, 4}) {
        m.SetCaptionID(static_cast<int16_t>(c));
        m.SetCaptionOn(false);
    }

    Icon(m, 0, 0, false);     // 0
    Icon(m, 12, -10, false);  // 1 marker beacon
    Icon(m, 0, 0, false);     // 2
    Icon(m, -14, 6, true);    // 3 "NO V SPD" until speeds are loaded (no picture: no size)
    m.SetIconHeight(0);
    m.SetIconWidth(0);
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
    Annular(m, 5, 90, 270, 0, 15, kGround);
    for (int i = 0; i < 20; ++i)
        Tic(m, {0, 0, 0, 1, 0, 0, 0.1, kWhite, false, false});
    for (int i = 0; i < PfdAttitude::kRungs; ++i) {
        const int scale = PfdAttitude::kFirstRungScale + i;
        Scale(m, scale, 0, 360, 1.5707963267949, 1.5707963267949 + kFullTurn);
        const bool tens = static_cast<int>(std::fabs(PfdAttitude::RungPitch(i))) % 10 == 0;
        Tic(m, {scale, 0, 180, 180, 1, tens ? 4 : 2.5, 0.3, kWhite});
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
    Scale(m, 1, -2.5, 2.5, -0.3, 0.3);

    Tic(m, {0, 0, 355, 5, radius - 1, radius, 0.3, kWhite, false, !plan});   // 0 rose
    Tic(m, {0, 0, 350, 10, radius - 2, radius, 0.3, kWhite, false, !plan});  // 1 rose, tens
    Tic(m, {0, 0, 330, 30, radius - 2, radius, 0.5, kWhite, true, !plan});   // 2 rose numerals
    Labels(m, {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"});

    Needle(m, 0, 1, 0.1, kWhite, false);       // 0
    Needle(m, 0, 1, 0.1, kWhite, false);       // 1
    Needle(m, 0, radius, 0.3, kWhite, !plan);  // 2 drift
    Needle(m, 0, 3, 1, kWhite);                // 3 aircraft symbol
    Needle(m, 0, 1, 0.1, kWhite, false);       // 4
    Needle(m, 1, 2, 1, kMagenta, false);       // 5 glide slope
    Needle(m, 0, 3, 0.5, kWhite, !plan);       // 6 wind arrow

    Bug(m, 0, 0, radius - 4, kGreen, false);    // 0 NAV2 bearing head
    Bug(m, 0, 0, radius - 4, kGreen, false);    // 1 NAV2 bearing tail
    Bug(m, 0, 0, radius - 4, kCyan, false);     // 2 ADF bearing head
    Bug(m, 0, 0, radius - 4, kCyan, false);     // 3 ADF bearing tail
    Bug(m, 0, 0, radius - 2, kMagenta, false);  // 4 course
    Bug(m, 0, 0, radius - 6, kMagenta, false);  // 5 course line
    Bug(m, 0, 0, radius - 6, kMagenta, false);  // 6 course tail
    Bug(m, 0, 0, 4, kMagenta, false);           // 7 deviation
    Bug(m, 0, 0, 6, kWhite, false);             // 8 to/from arrow
    Bug(m, 0, 0, radius, kMagenta, !plan);      // 9 selected heading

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
        {"GS", 'L', kLeft, -20, kWhite},
        {"000", 'L', -16.6, -20, kWhite},  // 0, 1
        {"TAS", 'L', -12.8, -20, kWhite},
        {"000", 'L', -9.8, -20, kWhite},          // 2, 3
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
        {"VOR 1", 'L', kLeft, 16, kGreen},
        {"", 'L', kLeft, 18, kGreen},  // 16, 17
        {"DME", 'L', kLeft, 20, kGreen},
        {"", 'L', -15.4, 20, kGreen},  // 18, 19
        {"", 'C', 0, 0, kWhite},       // 20
        {"VOR 2", 'R', kRight, 16, kGreen},
        {"", 'R', kRight, 18, kGreen},  // 21, 22
        {"DME", 'R', 14.4, 20, kGreen},
        {"", 'R', kRight, 20, kGreen},  // 23, 24
        {"HDG", 'C', -4.5, -20, kGreen},
        {"000", 'C', 0, -20, kWhite},    // 25, 26
        {"MAG", 'C', 4.5, -20, kGreen},  // 27
        {"2.5", 'C', -8, 0, kWhite},
        {"2.5", 'C', 8, 0, kWhite},  // 28, 29
        {"", 'C', 0, 10, kWhite},
        {"", 'C', 0, 0, kWhite},  // 30, 31
        {"5", 'C', -8, 8, kWhite},
        {"5", 'C', 8, 8, kWhite},  // 32, 33
    };
    for (const auto& c : captions) {
        Caption(m, QString::fromLatin1(c.text), c.x, c.y, c.colour);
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
    Tic(m, {0, d.min, d.max, d.major, 16, 18.5, 0.6, kWhite, true});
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
    Tic(m, {0, 0, 360, 30, 16, 18.5, 0.6, kWhite, true});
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
    Needle(m, 0, 1, 0.1, kWhite, false);  // 0: no card pointer
    Needle(m, 2, 20, 0.6, kWhite);        // 1 course deviation
    m.SetNeedleBase(20);
    m.SetNeedleScalar(-0.5);        // full scale 9 degrees about the far pivot
    m.SetNeedleStopValue(-90);      // a needle stops at its stop value: both ways
    m.SetNeedleValue(0);            // centred until the first record
    Needle(m, 3, 20, 0.6, kWhite);  // 2 glideslope
    m.SetNeedleBase(20);
    m.SetNeedleScalar(-0.5);
    m.SetNeedleStopValue(-90);
    m.SetNeedleValue(0);
    Caption(m, QString(), -6, 5.5, kWhite);  // 0 TO, FROM or OFF
    m.SetCaptionLength(4);
    Caption(m, QStringLiteral("VOR"), 6, 5.5, kWhite);
    Caption(m, QString(), 7.5, -5.5, kWhite);  // 2 GS flag
    m.SetCaptionLength(2);
    for (int i = 0; i < 2; ++i) {
        Icon(m, 0, 0, false);
        m.SetIconHeight(0);
        m.SetIconWidth(0);
    }
    TextsOverNeedles(m);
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
    Tic(m, {0, 0, 360, 30, 16, 18.5, 0.6, kWhite, true});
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
        {"Clock1",
         {605, 5, 115},
         0,
         12,
         0,
         kFullTurn,
         0.2,
         1,
         2,
         "UTC",
         {},
         {.labelFactor = 5, .needles = 3, .captions = 11}},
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
        files.emplace_back(QLatin1String(d.name), [&d](TridomoModel& m) { Dial(m, d); });
    files.emplace_back(QStringLiteral("Vor1"), Vor);
    files.emplace_back(QStringLiteral("AdfInd"), Adf);
    return files;
}

}  // namespace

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
