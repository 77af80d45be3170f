#include "tools/mkgauges/SampleGauges.h"

#include <cmath>

#include "client/display/PfdAttitude.h"
#include "tools/mkgauges/SampleGaugeParts.h"
#include "tridomo/model/TridomoModel.h"

namespace {

const double kArc = 5.235987756;  // 300 degrees

}  // namespace

namespace SampleGaugeParts {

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

}  // namespace SampleGaugeParts

using namespace GaugeBuilder;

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
