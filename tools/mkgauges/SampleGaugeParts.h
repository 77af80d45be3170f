#pragma once
#include <QString>
#include <utility>
#include <vector>

#include "tools/mkgauges/GaugeBuilder.h"

class TridomoModel;

// What the builders of the sample gauges share: each file's builder, and the
// layout both the ND's builder and its pictures keep to.
namespace SampleGaugeParts {

using namespace GaugeBuilder;

constexpr double kFullTurn = 6.28318530717959;
// The length of the vertical speed's marks.
constexpr double kVsMark = 0.3;

// The bank pointer's picture, beside the PFD's mask.
const QString kBankPointerFile = QStringLiteral("bankpointer.png");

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
inline NdCourse NdCourseLayout(bool expanded)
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

// The aircraft symbol of the heading-up displays: an open triangle from the
// aircraft's place up along its heading, as an airliner's ND draws it.
constexpr double kNdAircraftLength = 2.6, kNdAircraftWidth = 2.0, kNdAircraftLine = 0.3;
const QString kNdAircraftFile = QStringLiteral("aircraft.png");

// The wind arrow beside the wind's figures (right of "000\xb0/00" in the
// bottom left corner), turning about its middle, which scale 3's origin
// sets; it points where the wind blows.
constexpr double kNdWindX = -11.4, kNdWindY = -16.75, kNdWindLength = 2.4, kNdWindWidth = 1.0;
const QString kNdWindFile = QStringLiteral("wind.png");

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

void Pfd(TridomoModel& m);
void Hori(TridomoModel& m);
void Nd(TridomoModel& m, const NdMode& mode);
void Cdu(TridomoModel& m);
void Dial(TridomoModel& m, const DialLayout& d);
void Vor(TridomoModel& m);
void Adf(TridomoModel& m);
const std::vector<DialLayout>& Dials();

}  // namespace SampleGaugeParts
