#include "platform/agauge/AGaugeDesign.h"
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace AGaugeDesign {
namespace {
constexpr OleColor kWhite = 0xFFFFFF, kGrey = 0x808080, kDarkGrey = 0x303030, kDigits = 0x00C0FF, kLampOff = 0x608080;
constexpr double kParked = -99;

// clang-format off
const std::vector<Row> kRows = {
    // kind        idx form           tics capt scal need hubs font lamps  w    h   tag                              legends
    {"dgHP",      -1, Form::Readout,   2,   4,   1,   0,   0,   2,   0,    60,  30, "",                              ""},
    {"dgHQ",      -1, Form::Readout,   2,   4,   1,   0,   0,   2,   0,    60,  30, "",                              ""},
    {"dgOQ",      -1, Form::Readout,   2,   4,   1,   0,   0,   2,   0,    60,  30, "",                              ""},
    {"dgN1",      -1, Form::Readout,   2,   4,   1,   0,   0,   2,   0,    60,  30, "",                              ""},
    {"dgN2",      -1, Form::Readout,   2,   4,   1,   0,   0,   2,   0,    60,  30, "",                              ""},
    {"dgEGT",     -1, Form::Readout,   2,   4,   1,   0,   0,   2,   0,    60,  30, "",                              ""},
    {"dgFF",      -1, Form::Readout,   2,   4,   1,   0,   0,   2,   0,    60,  30, "",                              ""},
    {"dgOilP",    -1, Form::Readout,   2,   4,   1,   0,   0,   2,   0,    60,  30, "",                              ""},
    {"dgOilT",    -1, Form::Readout,   2,   4,   1,   0,   0,   2,   0,    60,  30, "",                              ""},
    {"dgVib",     -1, Form::Readout,   2,   4,   1,   0,   0,   2,   0,    60,  30, "",                              ""},
    {"dgFU",      -1, Form::Readout,   2,   4,   1,   0,   0,   2,   0,    60,  30, "",                              ""},
    {"dgFT",      -1, Form::Readout,   2,   4,   1,   0,   0,   2,   0,    60,  30, "",                              ""},
    {"tpEPR",     -1, Form::Tape,     19,  13,   4,   0,   0,   2,   0,    49, 145, "",                              ""},
    {"tpN1",      -1, Form::Tape,     19,  13,   4,   0,   0,   2,   0,    49, 145, "",                              ""},
    {"tpN2",      -1, Form::Tape,     19,  13,   4,   0,   0,   2,   0,    49, 145, "",                              ""},
    {"tpEGT",     -1, Form::Tape,     19,  13,   4,   0,   0,   2,   0,    49, 145, "",                              ""},
    {"tpOilP",    -1, Form::Dial,     16,   4,   5,   0,   0,   2,   0,    97, 137, "",                              ""},
    {"tpOilT",    -1, Form::Dial,     16,   4,   5,   0,   0,   2,   0,    97, 137, "",                              ""},
    {"tpOilQ",    -1, Form::Dial,     16,   4,   5,   0,   0,   2,   0,    97, 137, "",                              ""},
    {"tpVib",     -1, Form::Dial,     16,   4,   5,   0,   0,   2,   0,    97, 137, "",                              ""},
    {"EngInd",    -1, Form::Lamps,     3,   3,   1,   0,   0,   2,   3,   180,  40, "",                              "Starter|Anti-Ice|Tank Sel"},
    {"EngAnn",    -1, Form::Lamps,     3,   3,   1,   0,   0,   2,   3,   180,  40, "",                              "START VALVE|LOW OIL|FUEL VALVE"},
    {"NavCom",     0, Form::Radio,     1,   7,   2,   2,   2,   2,   0,   105,  51, "Comm Radio 1",                  "ACTIVE|STBY|||||COMM 1"},
    {"NavCom",     1, Form::Radio,     1,   7,   2,   2,   2,   2,   0,   105,  51, "Nav1 radio",                    "ACTIVE|STBY|||||NAV 1"},
    {"NavCom",     2, Form::Radio,     1,   7,   2,   2,   2,   2,   0,   105,  51, "Nav1 radio",                    "ACTIVE|STBY|||||NAV 2"},
    {"NavCom",     3, Form::Radio,     1,   7,   2,   2,   2,   2,   0,   105,  51, "Automatic Direction Finder",    "ACTIVE|STBY|||||ADF"},
    {"NavCom",     4, Form::Radio,     1,   7,   2,   2,   2,   2,   0,   105,  51, "Transponder",                   "CODE||||||XPDR"},
    {"NavCom",     5, Form::Radio,     3,   7,   3,   3,   2,   2,   0,   105,  51, "Jet frequency display",         "COM|NAV|ADF||||FREQ"},
    {"NavCom",     6, Form::Radio,     3,   7,   3,   3,   2,   2,   0,   105,  51, "Distance measuring Equipment",  "NM|KT|MIN|DME 1|DME 2||DME"},
    {"NavCom",     7, Form::Markers,   5,   7,   2,   2,   3,   2,   3,   105,  51, "Markers",                       "IM|OM|MM||||MKR"},
    {"NavCom",     8, Form::Radio,     1,   7,   2,   2,   2,   2,   0,   105,  51, "Comm Radio 2",                  "ACTIVE|STBY|||||COMM 2"},
    {"AutoP",     -1, Form::Lamps,    10,  21,   1,   0,   0,   2,  10,   545,  64, "",                              "CMD|HDG|ALT HLD|SPD|MACH|NAV|LOC|B/C|A/T|CWS|COURSE|HEADING|ALTITUDE|VERT SPEED|IAS/MACH"},
    {"TrimInd",   -1, Form::Box,      10,   2,   2,   1,   0,   2,   0,    60, 145, "",                              "TRIM"},
    {"Cntls",     -1, Form::Lamps,    18,  18,   3,   0,   0,   2,  18,   545, 100, "",                              ""},
    {"ApGa",      -1, Form::Lamps,     8,  14,   1,   2,   0,   2,   8,   400,  90, "",                              "AP|HDG|NAV|APR|REV|ALT|||||||ALT|FPM"},
    {"FlapLin",   -1, Form::Box,       4,   6,   1,   1,   0,   2,   0,    60, 145, "",                              "FLAPS|0|10|20|30"},
    {"GearInd",   -1, Form::Box,       2,   2,   1,   0,   0,   2,   0,    80,  40, "",                              "|GEAR"},
    {"ModeInd",   -1, Form::Box,       2,   1,   1,   0,   0,   2,   0,   270,  28, "",                              ""},
    {"GenAnn",    -1, Form::Box,       0,   8,   1,   0,   0,   2,   0,   210, 115, "",                              ""},
};
// clang-format on

const Row kPlainBox = {"", -1, Form::Box, 0, 0, 1, 0, 0, 1, 0, 100, 50, "", ""};

void ParkAll(AGaugeModel& g)
{
    for (int t = 0; t < g.Tics(); ++t) {
        g.SetTicID(t);
        g.SetTicInnerRadius(kParked);
        g.SetTicOuterRadius(kParked);
    }
    for (int c = 0; c < g.Captions(); ++c) {
        g.SetCaptionID(c);
        g.SetCaptionY(kParked);
    }
}

// No knobs on the face.
void ParkHubs(AGaugeModel& g)
{
    for (int h = 0; h < g.Hubs(); ++h) {
        g.SetHubID(h);
        g.SetHubX(kParked);
        g.SetHubY(kParked);
        g.SetHubRadius(0);
    }
}

void Lamp(AGaugeModel& g, int k, double x, double y, double w, double h, int scale = 0)
{
    // A lamp is a bar along a horizontal scale axis (the scale stands at the
    // lamp's height): inner..outer gives its width, TicWidth its height.
    g.SetTicID(k);
    g.SetTicScaleID(scale);
    g.SetTicInnerRadius(x - w / 2);
    g.SetTicOuterRadius(x + w / 2);
    g.SetTicWidth(h);
    g.SetTicColor(kLampOff);
    if (k < g.Captions()) {
        g.SetCaptionID(k);
        g.SetCaptionX(x);
        g.SetCaptionY(y);
    }
}

void LayOut(const Row& row, AGaugeModel& g)
{
    const double halfW = 5.0 * std::min(1.0, double(row.width) / std::max(row.width, row.height));
    const double halfH = 5.0 * std::min(1.0, double(row.height) / std::max(row.width, row.height));
    switch (row.form) {
        case Form::Readout:
            g.SetScaleID(0);
            g.SetScaleStartAngle(90);
            g.SetTicID(0);
            g.SetTicInnerRadius(-(halfW - 0.2));
            g.SetTicOuterRadius(halfW - 0.2);
            g.SetTicWidth(2 * halfH - 0.4);
            g.SetTicID(1);
            g.SetTicInnerRadius(-(halfW - 0.5));
            g.SetTicOuterRadius(halfW - 0.5);
            g.SetTicWidth(2 * halfH - 1.0);
            g.SetTicColor(0);
            g.SetCaptionID(0);
            g.SetCaptionY(0);
            g.SetCaption(0);
            break;
        case Form::Tape:
        case Form::Dial:
            // The style presets lay these out; until then only the family word.
            g.SetCaptionID(1);
            g.SetCaption("747");
            if (row.form == Form::Tape && g.Tics() > 18) {
                // Tic 18 only marks where the scale ends (its outer radius);
                // drawn, it would run from its parked start to that end.
                g.SetTicID(18);
                g.SetTicWidth(0);
            }
            if (row.form == Form::Dial) {
                g.SetScaleID(1);
                g.SetScaleOriginX(1.25);
                g.SetScaleStartAngle(90);
                // Tic 1 is the box round the readout: drawn as a frame, so the
                // readout (caption 0, white like the box) shows inside it.
                g.SetTicID(1);
                g.SetTicStyle(1);
            }
            break;
        case Form::Radio:
        case Form::Markers: {
            g.SetScaleID(0);
            g.SetScaleStartAngle(90);
            g.SetTicID(0);
            g.SetTicInnerRadius(-4.8);
            g.SetTicOuterRadius(4.8);
            g.SetTicWidth(1.4);
            g.SetTicColor(kDarkGrey);
            const int n = g.Needles();
            for (int i = 0; i < n; ++i) {
                g.SetNeedleID(i);
                g.SetNeedleDigitalX(n == 3 ? (i - 1) * 3.2 : (i == 0 ? -2.5 : 2.5));
                g.SetNeedleDigitalY(0);
                g.SetNeedleDigitalColor(kDigits);
                g.SetNeedleDigitalDecimals(row.form == Form::Radio && row.index <= 2 ? 2 : (row.index == 8 ? 2 : 0));
                g.SetNeedleFontID(1);
            }
            // Three rows inside the box: the legends over the digit band, the
            // brand (caption 6) and, on the three-line boxes, captions 3 to 5
            // below it, the brand in the middle and 3 and 4 at the sides.
            const double legendY = std::min(1.6, halfH - 0.8), bottomY = -std::min(1.65, halfH - 0.75);
            for (int c = 0; c < std::min(6, g.Captions()); ++c) {
                g.SetCaptionID(c);
                if (c < 3 || n == 2) {
                    g.SetCaptionX(n == 3 ? (c % 3 - 1) * 3.2 : (c % 2 == 0 ? -2.5 : 2.5));
                    g.SetCaptionY(c < 2 || n == 3 ? legendY : kParked);
                } else {
                    // Between the knob and the brand.
                    g.SetCaptionX(c == 3 ? -2.85 : 2.85);
                    g.SetCaptionY(c < 5 ? bottomY : kParked);
                }
            }
            if (row.index == 4 && n == 2) {
                // A transponder has one line, its code, in the middle.
                g.SetNeedleID(0);
                g.SetNeedleDigitalX(0);
                g.SetNeedleID(1);
                g.SetNeedleDigitalX(kParked);
                g.SetCaptionID(0);
                g.SetCaptionX(0);
            }
            if (g.Captions() > 6) {
                g.SetCaptionID(6);
                g.SetCaptionX(0);
                g.SetCaptionY(bottomY);
            }
            if (row.index == 5 && n == 3) {
                // The jet frequency display: a row per radio, COM 1, NAV 1
                // and ADF from the top, each legend left of its frequency,
                // the frequencies in one dark window, the brand at the
                // right. A display has no knobs.
                const double rowY[3] = {1.55, 0, -1.55};
                for (int i = 0; i < n; ++i) {
                    g.SetNeedleID(i);
                    g.SetNeedleDigitalX(-0.4);
                    g.SetNeedleDigitalY(rowY[i]);
                    // Megahertz to the radios' channels; the ADF in kHz.
                    g.SetNeedleDigitalDecimals(i < 2 ? 2 : 0);
                    g.SetCaptionID(i);
                    g.SetCaptionX(-3.85);
                    g.SetCaptionY(rowY[i]);
                }
                g.SetTicID(0);
                g.SetTicInnerRadius(-2.7);
                g.SetTicOuterRadius(1.9);
                g.SetTicWidth(4.4);
                if (g.Captions() > 6) {
                    g.SetCaptionID(6);
                    g.SetCaptionX(3.5);
                    g.SetCaptionY(0);
                }
                ParkHubs(g);
            } else if (row.form == Form::Markers) {
                // The lamps as a marker panel sets them, outer (blue),
                // middle (amber), inner (white) from the left; the display
                // lights tic 0 for the inner marker, 1 outer, 2 middle. Each
                // legend stands inside its lamp on the lamps' row (scale 0)
                // across the middle, the brand at their right: low enough
                // for the flat marker boxes too.
                const double step = 2.2, middle = -1.5;
                const double lampX[3] = {middle + step, middle - step, middle};
                g.SetScaleID(0);
                g.SetScaleOriginY(0);
                for (int k = 0; k < std::min(row.lamps, 3); ++k)
                    Lamp(g, k, lampX[k], 0, step - 0.4, 1.3);
                if (g.Captions() > 6) {
                    g.SetCaptionID(6);
                    g.SetCaptionX(middle + 2 * step + 0.5);
                    g.SetCaptionY(0);
                }
                // The lamps are the whole panel: no knobs.
                ParkHubs(g);
                for (int i = 0; i < n; ++i) {
                    g.SetNeedleID(i);
                    g.SetNeedleDigitalBrightness(0);
                }
                g.SetTicID(0);
                g.SetTicColor(kLampOff);
            } else {
                for (int h = 0; h < g.Hubs(); ++h) {
                    g.SetHubID(h);
                    g.SetHubX(h == 0 ? -4.6 : 4.6);
                    g.SetHubY(bottomY);
                    g.SetHubRadius(0.2);
                }
            }
            break;
        }
        case Form::Lamps: {
            // The lamps lie along a horizontal axis, as Lamp() expects, in rows
            // of at most six (the control lights bar: three rows of six) so that
            // each legend has the room of its lamp. The autopilot panel keeps
            // its ten lamps in one row over five columns, each a legend
            // (captions 10 to 14) over its target window (captions 15 to 19;
            // 20, the Mach, shares the last column with the airspeed).
            g.SetScaleID(0);
            g.SetScaleStartAngle(90);
            const bool autopilot = QLatin1String(row.kind) == QLatin1String("AutoP");
            const int perRow = row.lamps > 10 ? 6 : row.lamps;
            const int rows = (row.lamps + perRow - 1) / perRow;
            const double step = 2 * halfW / perRow;
            if (rows == 1 && !autopilot) {
                // One row across the middle, the legends and digits below it.
                for (int k = 0; k < row.lamps; ++k)
                    Lamp(g, k, -halfW + step * (k + 0.5), halfH > 1.5 ? halfH * 0.4 : 0, step * 0.85, halfH * 0.6);
            } else {
                const double lampsHeight = autopilot ? halfH : 2 * halfH;
                const double rowStep = lampsHeight / rows;
                // One horizontal scale per row of lamps, at the row's height.
                for (int r = 0; r < std::min(rows, g.Scales()); ++r) {
                    g.SetScaleID(r);
                    g.SetScaleStartAngle(90);
                    g.SetScaleOriginY(halfH - rowStep * (r + 0.5));
                }
                for (int k = 0; k < row.lamps; ++k)
                    Lamp(g, k, -halfW + step * (k % perRow + 0.5), halfH - rowStep * (k / perRow + 0.5), step * 0.9,
                         rowStep * 0.6, std::min(k / perRow, g.Scales() - 1));
            }
            const double column = 2 * halfW / 5;
            for (int c = row.lamps; c < g.Captions(); ++c) {
                g.SetCaptionID(c);
                const int slot = c - row.lamps;
                if (!autopilot) {
                    // The light-aircraft autopilot's legends of its two digit
                    // lines (captions 12 and 13) stand outside them, in the
                    // row below the lamps; its mode annunciations (captions 8
                    // to 11, "HDG", "NAV") in the row above, clear of them.
                    const bool digitLegend = row.needles == 2 && slot >= 4 && slot < 6;
                    const bool annunciation = row.needles == 2 && slot < 4;
                    g.SetCaptionX(digitLegend ? (slot == 4 ? -4.2 : 4.2) : -halfW + 1 + slot * 1.5);
                    g.SetCaptionY(annunciation ? halfH * 0.5 : -halfH * 0.5);
                } else if (slot < 5) {
                    g.SetCaptionX(-halfW + column * (slot + 0.5));
                    g.SetCaptionY(-halfH * 0.24);
                    g.SetCaptionFontID(1 < g.Fonts() ? 1 : 0);
                } else {
                    const int window = slot - 5;
                    const double x = -halfW + column * (std::min(window, 4) + 0.5);
                    g.SetCaptionX(window < 4 ? x : x + (window == 4 ? -column * 0.2 : column * 0.25));
                    g.SetCaptionY(-halfH * 0.68);
                }
            }
            for (int i = 0; i < g.Needles(); ++i) {
                g.SetNeedleID(i);
                g.SetNeedleDigitalX(i == 0 ? -2 : 2);
                g.SetNeedleDigitalY(-halfH * 0.5);
                g.SetNeedleDigitalColor(kDigits);
            }
            break;
        }
        case Form::Box: {
            // One row per caption, spread over the box's height.
            const double rowStep = g.Captions() > 0 ? 2 * halfH / g.Captions() : 0;
            for (int c = 0; c < g.Captions(); ++c) {
                g.SetCaptionID(c);
                g.SetCaptionX(0);
                g.SetCaptionY(halfH - rowStep * (c + 0.5));
            }
            break;
        }
    }
}
}  // namespace

const std::vector<Row>& Rows() { return kRows; }

const Row& Find(const QString& kind, int index)
{
    for (const Row& r : kRows)
        if (kind == QLatin1String(r.kind) && (r.index < 0 || r.index == index))
            return r;
    return kPlainBox;
}

void Apply(const Row& row, int index, AGaugeModel& g)
{
    (void)index;
    g.SetElementCounts(row.tics, row.captions, row.scales, row.needles, row.hubs, row.fonts);
    ParkAll(g);
    const QStringList legends = QString::fromUtf8(row.legends).split(u'|');
    for (int c = 0; c < std::min(int(legends.size()), g.Captions()); ++c) {
        g.SetCaptionID(c);
        g.SetCaption(legends[c]);
    }
    for (int c = 0; c < g.Captions(); ++c) {
        g.SetCaptionID(c);
        g.SetCaptionColor(kWhite);
    }
    for (int h = 0; h < g.Hubs(); ++h) {
        g.SetHubID(h);
        g.SetHubColor(kGrey);
    }
    g.SetFontID(1 < g.Fonts() ? 1 : 0);
    g.SetFontSize(12);
    g.SetFontBold(true);
    g.SetFontID(0);
    g.SetFontSize(7);
    LayOut(row, g);
    g.SetTicID(0);
    g.SetCaptionID(0);
    g.SetScaleID(0);
    g.SetNeedleID(0);
    g.SetHubID(0);
    g.SetFontID(0);
}

}  // namespace AGaugeDesign
