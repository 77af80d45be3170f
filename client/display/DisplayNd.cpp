// The navigation display outside its moving map: speeds and wind, heading,
// drift, range, bearing and course pointers, the two pointer text blocks;
// and the CDU screen drawn on the same pass.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include "client/display/DisplaySupport.h"
#include "client/display/GlassDisplays.h"
#include "common/classic/Format.h"
#include "common/helpers/modClientHelpers.h"
#include "common/helpers/modMainHelpers.h"
#include "tridomo/model/TridomoModel.h"

using namespace DisplaySupport;

namespace {

void Caption(TridomoModel& d, int n, const QString& text)
{
    d.SetCaptionID(static_cast<int16_t>(n));
    d.SetCaption(text);
}

void Bug(TridomoModel& d, int n, bool on, double value)
{
    d.SetBugID(static_cast<int16_t>(n));
    d.SetBugOn(on);
    if (on)
        d.SetBugValue(value);
}

// The half side of the display in gauge units at the gauges' standard
// view (as the renderer lays a gauge's back and mask pictures).
constexpr double kDisplayHalf = 20.75;

// How far off the heading (degrees, up to 180) bug `n`, riding on the rose
// of scale 0, stays whole inside the display: the expanded rose's centre
// lies low, so its arc runs out of the display's sides, where a pilot sees
// the selected heading pinned at the edge of the arc.
double WholeInside(TridomoModel& d, int n)
{
    d.SetBugID(static_cast<int16_t>(n));
    const double inner = d.BugBase(), outer = d.BugBase() + d.BugLength(), half = d.BugWidth() / 2;
    d.SetScaleID(0);
    const double originY = 2.0 * d.ScaleOriginY(), edge = kDisplayHalf - 0.25;
    for (double a = 0.5; a <= 180; a += 0.5) {
        const double r = a * 3.14159265358979 / 180, c = std::cos(r), s = std::sin(r);
        for (const double radius : {inner, outer})
            for (const double side : {-half, half}) {
                const double x = radius * s + side * c, y = originY + radius * c - side * s;
                if (std::fabs(x) > edge || std::fabs(y) > edge)
                    return a - 0.5;
            }
    }
    return 180;
}

void BugOff(TridomoModel& d, int n)
{
    d.SetBugID(static_cast<int16_t>(n));
    d.SetBugOn(false);
}

// Whole miles from 100 NM on, tenths below.
// A receiver without a DME station gives a distance of 0: dashes, where
// "00.0" would read "over the station".
QString DmeText(double distance)
{
    if (!(distance > 0))
        return QStringLiteral("---");
    return distance >= 100 ? Format(distance, QStringLiteral("000")) : Format(distance, QStringLiteral("00.0 "));
}

bool IsPlanOrMap(const TridomoModel& nd)
{
    return nd.Mode() == QLatin1String("PLAN") || nd.Mode() == QLatin1String("MAP");
}

void AdfBlock(TridomoModel& nd, const QString& ident)
{
    Caption(nd, 5, FormatText(ident, QStringLiteral("000")));
    Caption(nd, 6, QString());
    Caption(nd, 7, QStringLiteral("Z"));
    Caption(nd, 8, QString());
    Caption(nd, 9, QStringLiteral("NM"));
}

// The course pointer as lines in units about the rose's middle, along the
// course (`along`, towards the arrow) and across it (`right`): the arrow
// (bug 4), the tail behind (bug 6), the deviation scale's dots across the
// course (bug 5) and the deviation bar beside it, as long as the dots'
// scale is wide less its outer dots, off by the deviation (127 the outer
// dot).
struct CourseLine {
    double along0, along1, right0, right1, halfWidth;
};

std::vector<CourseLine> CoursePointerLines(TridomoModel& nd, double needle)
{
    const auto bug = [&nd](int n) {
        nd.SetBugID(static_cast<int16_t>(n));
        return std::array<double, 3>{nd.BugBase(), nd.BugLength(), nd.BugWidth()};
    };
    const auto [arrowBase, arrowLength, arrowWidth] = bug(4);
    const auto [dotsBase, dotsLength, dotsWidth] = bug(5);
    const auto [tailBase, tailLength, tailWidth] = bug(6);
    const double dots = dotsBase + dotsLength / 2, dot = dotsWidth / 2 / (2 + 0.7 / 5.73 * 2);
    const double bar = std::clamp(needle / 127.0, -1.0, 1.0) * 2 * dot, barHalf = dotsWidth * 0.35;
    return {{arrowBase, arrowBase + arrowLength, 0, 0, arrowWidth / 2},
            {-tailBase - tailLength, -tailBase, 0, 0, tailWidth / 2},
            {dots, dots, -dotsWidth / 2, dotsWidth / 2, dotsLength / 2},
            {dots - barHalf, dots + barHalf, bar, bar, 0.3}};
}

double DistanceToLine(double along, double right, const CourseLine& l)
{
    const double da = l.along1 - l.along0, dr = l.right1 - l.right0, n = da * da + dr * dr;
    const double t = n > 0 ? std::clamp(((along - l.along0) * da + (right - l.right0) * dr) / n, 0.0, 1.0) : 0.0;
    return std::hypot(along - l.along0 - t * da, right - l.right0 - t * dr) - l.halfWidth;
}

// The half-range labels (captions 28, 29) stand clear of the course pointer:
// where the pointer (its arrow, tail, dots or deviation bar) would run
// through one, the label moves round the rose's middle along its ring to the
// nearest place clear of it, up to kLabelSwing degrees from where the gauge
// file lays it; with none clear it is not shown (the other label, on the
// other side, reads the same range). `course` is the course off the heading
// in degrees; with no pointer shown each label stands where it is laid.
constexpr double kLabelSwing = 18;

void HalfRangeLabelsClear(GlassMemory& memory, TridomoModel& nd, bool pointer, double course, double needle)
{
    nd.SetScaleID(0);
    const double pivotX = 2.0 * nd.ScaleOriginX(), pivotY = 2.0 * nd.ScaleOriginY();
    const std::vector<CourseLine> lines = pointer ? CoursePointerLines(nd, needle) : std::vector<CourseLine>();
    const double c = course * 3.14159265358979 / 180, sinC = std::sin(c), cosC = std::cos(c);
    for (int k = 0; k < 2; ++k) {
        GlassMemory::LabelPlace& place = memory.HalfRangeLabels[k];
        nd.SetCaptionID(static_cast<int16_t>(28 + k));
        // A position the display did not put there is the gauge file's.
        if (!place.known || nd.CaptionX() != place.shownX || nd.CaptionY() != place.shownY) {
            place.laidX = nd.CaptionX();
            place.laidY = nd.CaptionY();
            place.known = true;
            place.hidden = false;
        }
        // The label's reach: half its box's diagonal and a margin.
        const double width = 0.8 * std::max<qsizetype>(nd.Caption().trimmed().size(), 1),
                     reach = std::hypot(width, 1.2) / 2 + 0.3;
        const double x0 = place.laidX - pivotX, y0 = place.laidY - pivotY;
        bool found = false;
        double x = place.laidX, y = place.laidY;
        for (int step = 0; step <= 2 * kLabelSwing && !found; ++step) {
            const double turn = (step % 2 ? 1 : -1) * ((step + 1) / 2) * 3.14159265358979 / 180;
            const double rx = x0 * std::cos(turn) + y0 * std::sin(turn),
                         ry = -x0 * std::sin(turn) + y0 * std::cos(turn);
            const double along = rx * sinC + ry * cosC, right = rx * cosC - ry * sinC;
            if (std::all_of(lines.begin(), lines.end(),
                            [&](const CourseLine& l) { return DistanceToLine(along, right, l) > reach; })) {
                found = true;
                x = pivotX + rx;
                y = pivotY + ry;
            }
        }
        // Only a label this display hid is shown again.
        if (found == place.hidden)
            nd.SetCaptionOn(found);
        place.hidden = !found;
        if (found && (x != nd.CaptionX() || y != nd.CaptionY())) {
            nd.SetCaptionX(x);
            nd.SetCaptionY(y);
            nd.SetCaptionFlag(true);
        }
        place.shownX = nd.CaptionX();
        place.shownY = nd.CaptionY();
    }
}

}  // namespace

namespace Instruments {

float DriftAngle(float windDirection, float windSpeed, float heading, float trueAirspeed)
{
    // Standing or all but: no track to speak of, the track line lies along
    // the heading (a drift of the wind's direction would point it at the
    // wind).
    if (trueAirspeed <= 5)
        return 0;
    const double x = std::sin((windDirection - heading) * 0.0174532930056254) * windSpeed / trueAirspeed;
    const Variant r = modMain::ArcSin(Variant::FromDouble(x));
    const double radians = r.kind() == Variant::Kind::Empty ? 0 : r.ToDouble();
    // A wind from the right sets the track left of the heading, whatever
    // the wind's direction.
    return static_cast<float>(-radians * 57.295777918682);
}

QString EtaText(float dxToActive, int currentGs, int currentTas, float gmt, int seconds)
{
    if (currentTas < 1 || currentGs < 1)
        return QStringLiteral("000.0");
    // The record's time is hours plus minutes / 100.
    const double gmtHours = std::floor(gmt);
    const double now = gmtHours + (gmt - gmtHours) * 100.0 / 60.0 + seconds / 3600.0;
    double t = std::fmod(static_cast<double>(dxToActive) / currentGs + now, 24.0);
    if (t < 0)
        t += 24;
    const double tenths = std::floor(t * 600.0 + 1e-6);
    const double h = std::floor(tenths / 600.0);
    const double m = std::floor((tenths - h * 600.0) / 10.0);
    const double tenth = tenths - h * 600.0 - m * 10.0;
    const QString text =
        Format(h, QStringLiteral("00")) + Format(m, QStringLiteral("00")) + "." + Format(tenth, QStringLiteral("0"));
    return text.leftJustified(6, QLatin1Char(' '), true);
}

void WorkOutDrift(GlassContext& g, const TridomoModel& nd)
{
    if (nd.Mode() == QLatin1String("PLAN"))
        return;
    const PanelState& s = g.State;
    // On the ground the wheels hold the track to the heading, whatever the
    // wind.
    g.Memory.DriftAngle =
        s.OnGround != 0 ? 0.0f : DriftAngle(s.WindDirection, s.WindSpeed, s.HeadingSmooth, s.CurrentTAS);
}

namespace {

// The positions of the EFIS VOR/ADF selectors (NavSwitchLeft and
// NavSwitchRight as the server holds them); any other shows the ADF.
enum VorAdfPosition : int { kVorAdfShowsVor = 0, kVorAdfOff = 1 };

}  // namespace

void SetVorAdfDisplay1(GlassContext& g, TridomoModel& nd)
{
    const PanelState& s = g.State;
    const NavReceiver& nav1 = s.NavReceivers[1];
    switch (s.VorAdfSelector1) {
        case kVorAdfShowsVor:
            Caption(nd, 16, QStringLiteral("VOR 1"));
            Caption(nd, 17, FormatText(s.Nav1Ident, QStringLiteral("####")));
            Caption(nd, 18, QStringLiteral("DME"));
            Caption(nd, 19, DmeText(nav1.DmeDistance));
            if (!IsPlanOrMap(nd)) {
                Caption(nd, 5, FormatText(s.Nav1Ident, QStringLiteral("0000")));
                Caption(nd, 6, QStringLiteral("CRS"));
                Caption(nd, 7, Format(nav1.Obs, QStringLiteral("000")));
                Caption(nd, 8, QStringLiteral("DME"));
                Caption(nd, 9, DmeText(nav1.DmeDistance));
            } else {
                if (g.In.HasActiveLeg)
                    Caption(nd, 5, g.In.ActiveLegIdent);
                Caption(nd, 6,
                        EtaText(g.In.DxToActiveWaypoint, s.CurrentGS, s.CurrentTAS, g.In.GMT, s.LocalTimeSeconds));
                Caption(nd, 7, QStringLiteral("Z"));
                Caption(nd, 8, DmeText(g.In.DxToActiveWaypoint));
                Caption(nd, 9, QStringLiteral("NM"));
            }
            break;
        case kVorAdfOff:
            for (int n : {16, 17, 18, 19})
                Caption(nd, n, QString());
            break;
        default:
            Caption(nd, 16, QStringLiteral("ADF 1"));
            Caption(nd, 17, FormatText(s.AdfIdent, QStringLiteral("000")));
            Caption(nd, 18, QString());
            Caption(nd, 19, QString());
            AdfBlock(nd, s.AdfIdent);
            break;
    }
}

void SetVorAdfDisplay2(GlassContext& g, TridomoModel& nd)
{
    const PanelState& s = g.State;
    switch (s.VorAdfSelector2) {
        case kVorAdfShowsVor:
            Caption(nd, 21, QStringLiteral("VOR 2"));
            Caption(nd, 22, FormatText(s.Nav2Ident, QStringLiteral("####")));
            Caption(nd, 23, QStringLiteral("DME"));
            Caption(nd, 24, DmeText(s.NavReceivers[2].DmeDistance));
            break;
        case kVorAdfOff:
            for (int n : {21, 22, 23, 24})
                Caption(nd, n, QString());
            break;
        default:
            Caption(nd, 21, QStringLiteral("ADF 2"));
            Caption(nd, 22, FormatText(s.Code205, QStringLiteral("000")));
            Caption(nd, 23, QString());
            Caption(nd, 24, QString());
            AdfBlock(nd, s.Code205);
            break;
    }
}

void DisplayND(GlassContext& g, TridomoModel& nd)
{
    const PanelState& s = g.State;
    const NavReceiver& nav1 = s.NavReceivers[1];
    const NavReceiver& nav2 = s.NavReceivers[2];
    // 1. and 2. Filter labels, speeds and wind.
    Caption(nd, 10, g.In.NdAirportLabel);
    Caption(nd, 11, g.In.NdWaypointLabel);
    Caption(nd, 12, g.In.NdStationLabel);
    for (int n : {13, 14, 15})
        Caption(nd, n, QString());
    nd.SetNeedleID(3);
    nd.SetNeedleValue(0);
    Caption(nd, 1, Format(s.CurrentGS, QStringLiteral("000")));
    Caption(nd, 3, Format(s.CurrentTAS, QStringLiteral("000")));
    Caption(nd, 4,
            Format(s.WindDirection, QStringLiteral("000")) + QChar(0x00B0) + "/" +
                Format(s.WindSpeed, QStringLiteral("00")));
    // 3. The two bearing pointer blocks; the second may overwrite the first's
    // information block.
    SetVorAdfDisplay1(g, nd);
    SetVorAdfDisplay2(g, nd);
    // 4. Heading and range.
    Caption(nd, 20, QString());
    Caption(nd, 25, QStringLiteral("HDG"));
    // The heading in three figures, north as 360.
    const double heading = modClient::RoundToDecimals(s.HeadingSmooth, 0);
    Caption(nd, 26, Format(heading < 0.5 ? 360 : heading, QStringLiteral("000")));
    Caption(nd, 27, QStringLiteral("MAG"));
    // The range rings' labels, the inner at half the range, the outer at
    // the range, in every mode.
    // A record without a range (0) labels no ring: "0" would read as a
    // map of no extent.
    const bool ranged = s.NdRange > 0;
    const QString half = ranged ? DoubleText(s.NdRange / 2.0) : QString();
    const QString full = ranged ? QString::number(s.NdRange) : QString();
    Caption(nd, 28, half);
    Caption(nd, 29, half);
    Caption(nd, 32, full);
    Caption(nd, 33, full);
    const bool plan = nd.Mode() == QLatin1String("PLAN");
    if (!plan) {
        // 6. Drift, selected heading, wind arrow and compass rose.
        WorkOutDrift(g, nd);
        nd.SetNeedleID(2);
        nd.SetNeedleValue(g.Memory.DriftAngle);
        // The selected heading, pinned at the edge where the rose runs out
        // of the display.
        const double pin = WholeInside(nd, 9);
        const double off = std::remainder(s.ApHeading - s.HeadingSmooth, 360.0);
        Bug(nd, 9, true, s.HeadingSmooth + std::clamp(off, -pin, pin));
        nd.SetNeedleID(6);
        nd.SetNeedleValue(s.WindDirection - s.HeadingSmooth - 180.0);
        for (int n : {0, 1, 2}) {
            nd.SetTicID(static_cast<int16_t>(n));
            nd.SetTicValue(-s.HeadingSmooth);
        }
    }
    const QString& mode = nd.Mode();
    const bool vor = mode == QLatin1String("VOR"), app = mode == QLatin1String("APP"),
               map = mode == QLatin1String("MAP");
    // 7. Bearing pointers in the centred map and VOR displays.
    // Each only while its receiver has a station: NAV 2 while its to/from
    // flag is set, the ADF while the record carries the station's ident
    // (the simulator gives it only while the ADF receives one); without, a
    // pointer would show a bearing to no station.
    if ((map || vor) && nd.DispType() == QLatin1String("CENT")) {
        const bool signal = nav2.ToFrom != 0;
        Bug(nd, 0, signal, nav2.Radial + 180.0);
        Bug(nd, 1, signal, nav2.Radial);
        const bool adf = !s.AdfIdent.trimmed().isEmpty();
        Bug(nd, 2, adf, s.HeadingSmooth + s.AdfBearing);
        Bug(nd, 3, adf, s.HeadingSmooth + s.AdfBearing + 180.0);
    }
    // 8. Course pointer and deviation in the VOR and approach displays.
    if (vor || app) {
        if (nav1.ToFrom != 0) {
            Bug(nd, 4, true, nav1.Obs);
            Bug(nd, 5, true, nav1.Obs);
            Bug(nd, 6, true, nav1.Obs + 180.0);
            nd.SetBugID(7);
            nd.SetBugOn(true);
            nd.SetBugOrthoValue(nav1.Obs + 90.0);
            nd.SetBugValue(nav1.Needle / 12.7 + 270);
            if (app) {
                // The glideslope pointer only while a glideslope is received:
                // a pointer in the middle would read as on the glideslope.
                nd.SetNeedleID(5);
                nd.SetNeedleOn(nav1.GsActive >= 1);
                nd.SetNeedleValue(-nav1.GsNeedle);
            } else if (nd.DispType() == QLatin1String("CENT")) {
                Bug(nd, 8, true, nav1.ToFrom == 1 ? nav1.Obs : nav1.Obs + 180.0);
            } else if (nd.DispType() == QLatin1String("EXP")) {
                Caption(nd, 30, nav1.ToFrom == 1 ? QStringLiteral("TO") : QStringLiteral("FROM"));
            }
        } else {
            for (int n : {4, 5, 6, 7, 8})
                BugOff(nd, n);
            nd.SetNeedleID(5);
            nd.SetNeedleOn(false);
            Caption(nd, 30, QString());
        }
    }
    // The range labels clear of the course pointer.
    HalfRangeLabelsClear(g.Memory, nd, (vor || app) && nav1.ToFrom != 0,
                         std::remainder(nav1.Obs - s.HeadingSmooth, 360.0), nav1.Needle);
    // 9. The map keeps its failures to itself: the picture is drawn anyway.
    // Called in every mode: a mode without a map still takes the FMS
    // master's plan.
    if (g.In.UpdateNdMap) {
        try {
            g.In.UpdateNdMap(nd);
        } catch (const std::exception& e) {
            g.Base.ReportOnce(QStringLiteral("Kordex data Error: UpdateNdMap: ") + Description(e));
        }
    }
    g.Base.Gauges.Render(nd);
}

void DisplayCDU(GlassContext& g, TridomoModel& cdu)
{
    try {
        g.Base.Gauges.Render(cdu);
    } catch (const std::exception& e) {
        // Told once per text: a gauge file without an element fails the
        // same way on every pass.
        g.Base.ReportOnce(QStringLiteral("DisplayCDU Error: ") + Description(e));
    }
}

}  // namespace Instruments
