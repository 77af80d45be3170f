#include <cmath>
#include <tuple>

#include "tools/mkgauges/SampleGaugeParts.h"
#include "tridomo/model/TridomoModel.h"

namespace SampleGaugeParts {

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
    const bool expanded = QLatin1String(mode.dispType) == QLatin1String("EXP");
    const bool plan = QLatin1String(mode.mode) == QLatin1String("PLAN");
    // The map and plan displays show the FMS map; the VOR and approach
    // displays, as an airliner's, only the radio course against the rose.
    m.SetHasNavMap(plan || QLatin1String(mode.mode) == QLatin1String("MAP"));
    m.SetNavLabelOffsetY(-6);
    // The rose stands at the selected range from the aircraft: the map's
    // factors put it there (the plan's, 2.745, at 20 / 1.3725 units).
    const double radius = expanded ? 22 : plan ? 20 / (2.745 / 2) : 17;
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
    // Scale 3: the wind arrow's, a full turn about its middle, over the
    // mask with the captions (scale 2 is the deviation bar's, below).
    Scale(m, 3, 0, 360, 0, kFullTurn);
    m.SetScaleOriginX(kNdWindX / 2);
    m.SetScaleOriginY(kNdWindY / 2);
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

    // The plan's rose stands north up (the display turns it only outside
    // the plan), its range ring marked with the four points.
    Tic(m, {0, 0, 355, 5, radius - 1, radius, 0.3, kWhite, false, !plan});  // 0 rose
    Tic(m, {0, 0, 350, 10, radius - 2, radius, 0.3, kWhite, false});        // 1 rose, tens
    Tic(m, {0, 0, 330, 30, radius - 2, radius, 0.5, kWhite, true});         // 2 rose numerals
    if (plan)
        Labels(m, {"N", "", "", "E", "", "", "S", "", "", "W", "", ""});
    else
        Labels(m, {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"});
    // The glideslope needle turns from the zero its scale's ring sets: a
    // ring kept off.
    Tic(m, {1, -kNdGsFull, kNdGsFull, kNdGsFull, 0, 0, 0.1, kWhite, false, false});  // 3

    Needle(m, 0, 1, 0.1, kWhite, false);       // 0
    Needle(m, 0, 1, 0.1, kWhite, false);       // 1
    Needle(m, 0, radius, 0.3, kWhite, !plan);  // 2 drift
    // 3 aircraft symbol: the heading-up displays' triangle (the plan
    // display's symbol is icon 2).
    Needle(m, 0, plan ? 3 : kNdAircraftLength, plan ? 1 : kNdAircraftWidth, kWhite);
    if (!plan) {
        m.SetNeedleImage(kNdAircraftFile);
        m.SetHasNeedleImage(true);
    }
    Needle(m, 0, 1, 0.1, kWhite, false);                        // 4
    Needle(m, 1, kNdGsPointer, kNdGsPointer, kMagenta, false);  // 5 glide slope
    m.SetNeedleBase(kNdGsPivot - kNdGsPointer / 2);
    m.SetNeedleStopValue(-kNdGsFull);  // a glideslope above reads below 0
    if (QLatin1String(mode.mode) == QLatin1String("APP")) {
        m.SetNeedleImage(kNdGsFile);
        m.SetHasNeedleImage(true);
    }
    // 6 wind arrow, on scale 3 beside the wind's figures.
    Needle(m, 3, kNdWindLength, kNdWindWidth, kWhite, !plan);
    m.SetNeedleBase(-kNdWindLength / 2);
    if (!plan) {
        m.SetNeedleImage(kNdWindFile);
        m.SetHasNeedleImage(true);
    }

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
        {"5", 'C', 10, 10, kWhite},  // 32, 33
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
        // The plan's range figures stand just outside its ring, 45 degrees
        // either side of north; its half-range figures halfway out.
        const bool planRange = plan && (index == 32 || index == 33);
        double y = !expanded ? c.y : headingReadout ? 19.2 : halfRange ? -12.5 : c.y;
        double x = halfRange && expanded ? c.x * 0.9 : headingReadout && !expanded ? c.x + 0.5 : c.x;
        // On the expanded rose the range figures stand just outside the arc
        // (the range) and the half-range figures on the half-range ring, 40
        // degrees either side of the heading, clear of the arc's figures.
        const double side = c.x < 0 ? -1 : 1, across = std::sin(40 * kFullTurn / 360),
                     up = std::cos(40 * kFullTurn / 360);
        if (expanded && (index == 32 || index == 33)) {
            x = side * (radius + 1.3) * across;
            y = -20 + (radius + 1.3) * up;
        } else if (expanded && halfRange) {
            x = side * radius / 2 * across;
            y = -20 + radius / 2 * up;
        } else if (!plan && (index == 32 || index == 33)) {
            // On the full rose the range figures stand outside the ring, 45
            // degrees either side of the heading, where no rose figure comes
            // (those turn inside the marks): a range figure among them would
            // read as one number with its neighbour ("10 33").
            x = side * (radius + 2.5) * std::sqrt(0.5);
            y = (radius + 2.5) * std::sqrt(0.5);
        } else if (planRange) {
            x = (c.x < 0 ? -1 : 1) * (radius + 1.5) * std::sqrt(0.5);
            y = (radius + 1.5) * std::sqrt(0.5);
        } else if (plan && halfRange) {
            x = (c.x < 0 ? -1 : 1) * radius / 2 * std::sqrt(0.5);
            y = radius / 2 * std::sqrt(0.5);
        }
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

}  // namespace SampleGaugeParts
