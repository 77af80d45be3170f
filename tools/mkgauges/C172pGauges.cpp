#include "tools/mkgauges/C172pGauges.h"
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <vector>
#include "common/classic/Regional.h"
#include "common/classic/Variant.h"
#include "tools/mkgauges/GaugeBuilder.h"
#include "tools/mkgauges/SampleGauges.h"
#include "tridomo/model/TridomoModel.h"

namespace {

using namespace GaugeBuilder;

constexpr double kPi = 3.14159265358979;

// The panel: the six flight instruments in two rows of three, the VOR and
// ADF indicators and the clock below them, the tachometer, manifold
// pressure and fuel flow in a column beside them, the small engine dials and
// the tanks in a row at the bottom; the radios and the autopilot box (2D
// boxes of the cockpit folder) take the right-hand column.
constexpr int kSix = 150, kSmall = 120;
constexpr Place kAsi{10, 10, kSix}, kHori{10, 170, kSix}, kAlti{10, 330, kSix};
constexpr Place kTurnc{170, 10, kSix}, kDirInd{170, 170, kSix}, kVerti{170, 330, kSix};
constexpr Place kClock{330, 10, kSix}, kVor{330, 170, kSix}, kAdf{330, 330, kSix};
constexpr Place kRpm{10, 490, kSix}, kManifold{170, 490, kSix}, kFlow{330, 490, kSix};
constexpr Place kEgt{490, 10, kSmall}, kOilT{490, 135, kSmall}, kOilP{490, 260, kSmall}, kFuelL{490, 385, kSmall},
    kFuelR{490, 510, kSmall};

// The C172P's dials: the Generic family, texts at 11 points.
void Start(TridomoModel& m, const QString& name, Place p)
{
    GaugeBuilder::Start(m, name, QStringLiteral("Generic"), p);
    m.SetFontSize(11);
}

// A white ring of marks from the rim inwards.
void Marks(TridomoModel& m, int scale, double start, double stop, double delta, double inner, double width, bool label,
           double factor = 1)
{
    Tic(m, {scale, start, stop, delta, inner, 18.5, width, kWhite, label, true, factor});
}

// A white needle on the record field `parameter`, times `scalar`.
void DrivenNeedle(TridomoModel& m, int scale, double length, double width, const QString& parameter, double scalar)
{
    Needle(m, scale, length, width, kWhite);
    m.SetNeedleParameter(parameter);
    m.SetNeedleScalar(scalar);
    m.SetNeedleValue(0);
}

// A coloured band on the rim of scale 0.
void Band(TridomoModel& m, double start, double stop, int32_t colour, bool on = true)
{
    Annular(m, 0, start, stop, 18.5, 19.5, colour, on);
}

struct Range {
    double from, to;
    int32_t colour;
};

// An engine dial as the engine displays drive it: needle 0 on the record
// field `parameter` of engine 1 (the displays add 34 per engine), times
// `scalar`; annular 1 and 2 mean what the display of that kind reads from
// them (the tachometer's full RPM, the EGT's red limit); annular 4 is the
// moving band of the glass dials, kept off on these round ones.
struct EngineDial {
    const char* name;
    Place place;
    double min, max, minor, major, labelFactor;
    const char* caption;
    const char* unit;
    const char* parameter;
    double scalar;
    std::vector<Range> bands;  // annulars 0 .. 3
};

constexpr double kArcStart = -2.35619449019234, kArcStop = 2.35619449019234;  // 270 degrees

void Engine(TridomoModel& m, const EngineDial& d)
{
    Start(m, QLatin1String(d.name), d.place);
    // The small dials keep their texts readable at 120 pixels.
    m.SetFontSize(d.place.side < kSix ? 14 : 12);
    Scale(m, 0, d.min, d.max, kArcStart, kArcStop);
    Marks(m, 0, d.min, d.max, d.minor, 17, 0.3, false);
    Marks(m, 0, d.min, d.max, d.major, 16, 0.6, true, d.labelFactor);
    for (const Range& b : d.bands)
        Band(m, b.from, b.to, b.colour, b.colour != 0);
    while (m.Annulars() < 5)
        Band(m, d.min, d.min, kWhite, false);
    DrivenNeedle(m, 0, 15, 1, QLatin1String(d.parameter), d.scalar);
    // A needle read from the file rests on its stop too: the file keeps the
    // angle of the scale's first figure, in degrees from the scale's 0.
    m.SetNeedleStopValue(d.min);
    m.SetNeedleValue(d.min / (d.max - d.min) * (kArcStop - kArcStart) * 180 / kPi);
    Caption(m, QLatin1String(d.caption), 0, 7);
    Caption(m, QLatin1String(d.unit), 0, -9);
    Hub(m);
    TextsOverNeedles(m);
}

const std::vector<EngineDial>& EngineDials()
{
    static const std::vector<EngineDial> dials = {
        // Field 46 in percent of full RPM; the display multiplies by annular
        // 1's stop over 100, so the green arc ends at full RPM, 2700.
        {"RpmIn1", kRpm, 0, 3500, 100, 500, 0.01, "RPM", "x100", "46", 1, {{2700, 2750, kRed}, {2100, 2700, kGreen}}},
        {"ManPress1", kManifold, 10, 35, 1, 5, 1, "MAN PRESS", "IN HG", "48", 1, {{15, 25, kGreen}}},
        // Fuel flow in pounds an hour turned into US gallons by the display
        // when caption 1 reads "USG/Hr".
        {"FFlow1", kFlow, 0, 20, 1, 5, 1, "FUEL FLOW", "USG/Hr", "52", 1, {{4, 12, kGreen}}},
        // EGT in hundreds of degrees Celsius; annular 2's start is the limit.
        {"Egtemp1",
         kEgt,
         3,
         10,
         0.5,
         1,
         1,
         "EGT",
         "x100 C",
         "51",
         1,
         {{5, 8.5, kGreen}, {8.5, 9, kYellow}, {9, 10, kRed}}},
        {"OilTemp1", kOilT, 0, 150, 10, 50, 1, "OIL T", "C", "50", 1, {{38, 118, kGreen}, {118, 121, kRed}}},
        {"OilPress1",
         kOilP,
         0,
         120,
         10,
         30,
         1,
         "OIL P",
         "PSI",
         "49",
         1,
         {{60, 90, kGreen}, {20, 60, kYellow}, {115, 118, kRed}}},
    };
    return dials;
}

// The turn coordinator: needle 0 is the little aircraft's wings, a bar
// across the hub banked by six times the turn rate either way (a
// standard-rate turn, 3 degrees a second, puts its tips on the marks 18
// below or above level), needle 1 the ball, a short block in the tube
// below the hub; the display gives it the ball's deflection, -18 at the
// tube's right end to 18 at its left (the record counts the ball positive
// to the left), right of the bottom the scale's low side. The renderer
// turns a needle from the angle its scale's tic ring sets and draws a
// ring's marks from the scale's start angle, so each scale a needle uses
// has a ring and each ring's scale starts at its first mark.
void Turnc(TridomoModel& m)
{
    Start(m, QStringLiteral("Turnc"), kTurnc);
    const double degree = kPi / 180;
    // The ball's travel: 24 degrees either side of the bottom; its tube
    // reaches 6 degrees further, the ball's half width.
    constexpr double kTravel = 24, kBallRange = 18;
    constexpr double kPerUnit = kTravel / kBallRange;
    Scale(m, 0, -36, 36, 54 * degree, 126 * degree);   // right wing: left turn above, level, right turn below
    Scale(m, 1, -36, 36, 234 * degree, 306 * degree);  // left wing: its marks
    Scale(m, 2, -kBallRange, kBallRange, (180 - kTravel) * degree, (180 + kTravel) * degree);  // ball
    // The two wires the ball stands between in a coordinated turn.
    constexpr double kWire = 6.5 / kPerUnit;
    Scale(m, 3, -kWire, kWire, (180 - 6.5) * degree, (180 + 6.5) * degree);
    // The needle's scales keep their rings, off; the face's marks are level
    // and a standard-rate turn each way (the wing tip down), on scales of
    // their own that start at the first mark.
    Tic(m, {0, -36, 36, 36, 15, 18.5, 0.8, kWhite, false, false});
    Tic(m, {1, -36, 36, 36, 15, 18.5, 0.8, kWhite, false, false});
    Tic(m, {2, -kBallRange, kBallRange, 2 * kBallRange, 12.5, 16.5, 0.3, kGrey, false, true, 1});
    Tic(m, {3, -kWire, kWire, 2 * kWire, 12, 17, 0.4, 0x909090, false, true, 1});
    Scale(m, 4, 0, 18, 90 * degree, 108 * degree);    // right wing: level, right turn
    Scale(m, 5, -18, 0, 252 * degree, 270 * degree);  // left wing: left turn, level
    Marks(m, 4, 0, 18, 18, 15, 0.8, false);
    Marks(m, 5, -18, 0, 18, 15, 0.8, false);
    const double tube = kBallRange + 6 / kPerUnit;
    Annular(m, 2, -tube, tube, 12.5, 16.5, kGrey, true);
    // A needle stops at its stop value: a left turn and the ball's right
    // side lie below 0.
    DrivenNeedle(m, 0, 28, 1.4, QString(), 1);
    m.SetNeedleBase(-14);
    m.SetNeedleStopValue(-36);
    DrivenNeedle(m, 2, 3, 3, QString(), 1);
    m.SetNeedleBase(13);
    m.SetNeedleStopValue(-kBallRange);
    // The letters under the standard-rate marks.
    Caption(m, QStringLiteral("L"), -12, -5.5);
    Caption(m, QStringLiteral("R"), 12, -5.5);
    Caption(m, QStringLiteral("TURN"), 0, 9);
    Hub(m);
    TextsOverNeedles(m);
}

// Dials the twin-jet panel has too, moved to their place here and, where a
// light aircraft reads other figures, rescaled.
struct Borrowed {
    const char* name;
    bool fromDefault;  // the Default cockpit's hand-made dial, else the program-made one
    Place place;
    std::function<void(TridomoModel&)> change;
};

void Asi(TridomoModel& m)
{
    // 40 to 200 knots: white flap arc, green normal, yellow caution arc and the
    // red never-exceed line of a light single.
    m.SetScaleID(0);
    m.SetScaleMinValue(40);
    m.SetScaleMaxValue(200);
    m.SetScaleStartAngle(0.35);
    m.SetScaleStopAngle(5.93);
    for (int16_t t = 0; t < m.tics(); ++t) {
        m.SetTicID(t);
        m.SetTicStartValue(40);
        m.SetTicStopValue(200);
        m.SetTicDelta(t == 0 ? 5 : 20);
    }
    // The needles rest on the 40 kt stop, read from the file as from the
    // record: the file keeps the angle of 40 in degrees from the scale's 0.
    const double restAngle = 40.0 / 160 * (5.93 - 0.35) * 180 / kPi;
    for (int16_t n = 0; n < m.Needles(); ++n) {
        m.SetNeedleID(n);
        m.SetNeedleStopValue(40);
        m.SetNeedleValue(restAngle);
    }
    const Range bands[] = {{129, 163, kYellow}, {48, 129, kGreen}};
    for (int16_t a = 0; a < 2 && a < m.Annulars(); ++a) {
        m.SetAnnularID(a);
        m.SetAnnularStartValue(bands[a].from);
        m.SetAnnularStopValue(bands[a].to);
        m.SetAnnularColor(bands[a].colour);
    }
    m.AddAnnular(kOne);
    m.SetAnnularOn(true);
    m.SetAnnularScaleID(0);
    m.SetAnnularStartValue(163);
    m.SetAnnularStopValue(165);
    m.SetAnnularInnerRadius(15.5);
    m.SetAnnularOuterRadius(18);
    m.SetAnnularColor(kRed);
}

// The heading indicator's lubber line: a fixed index at the top, on a
// scale of its own that the card's turning leaves alone.
void DirInd(TridomoModel& m)
{
    const int scale = m.Scales();
    Scale(m, scale, 0, 360, 0, 2 * kPi);
    Tic(m, {scale, 0, 0, 1, 15.8, 20.5, 1, kAmber});
}

void Verti(TridomoModel& m)
{
    // Thousands of feet a minute, 2000 either way, marks every hundred and
    // figures every five hundred; the needle stops at the scale's ends.
    SampleGauges::VerticalSpeedFace(m, {{2, 2, 0.1}}, {0, 0.5, 1, 1.5, 2});
}

// The c172p's tanks hold 21.5 US gallons each, the face's figures run to
// 20: the record carries the tank's share of its capacity, which the
// display lays over the face's scale, so the needle takes the tank's
// capacity over the face's last figure and reads gallons.
void Tank(TridomoModel& m)
{
    constexpr double kCapacity = 21.5;
    m.SetNeedleID(0);
    m.SetScaleID(m.NeedleScaleID());
    m.SetNeedleScalar(kCapacity / m.ScaleMaxValue());
}

void Rename(TridomoModel& m, const QString& caption)
{
    m.SetCaptionID(0);
    m.SetCaption(caption);
    m.SetCaptionLength(static_cast<int16_t>(caption.size()));
}

const std::vector<Borrowed>& BorrowedDials()
{
    static const std::vector<Borrowed> dials = {
        {"Asi", true, kAsi, Asi},
        {"Hori", false, kHori, {}},
        {"Alti", false, kAlti, {}},
        {"DirInd", true, kDirInd, DirInd},
        {"Verti", false, kVerti, Verti},
        {"Clock1", false, kClock, {}},
        {"Vor1", false, kVor, {}},
        {"AdfInd", false, kAdf, [](TridomoModel& m) { Rename(m, QStringLiteral("ADF")); }},
        {"Fuel1", false, kFuelL, Tank},
        {"Fuel2", false, kFuelR, Tank},
    };
    return dials;
}

}  // namespace

QStringList C172pGauges::FileNames()
{
    QStringList names;
    for (const Borrowed& b : BorrowedDials())
        names << QLatin1String(b.name);
    names << QStringLiteral("Turnc");
    for (const EngineDial& d : EngineDials())
        names << QLatin1String(d.name);
    return names;
}

bool C172pGauges::WriteAll(const QString& defaultGauges, const QString& folder, QString* error)
{
    QTemporaryDir made;
    const QString programMade = made.filePath(QStringLiteral("gauges1"));
    if (!made.isValid() || !SampleGauges::WriteAll(programMade, error))
        return false;
    if (!QDir().mkpath(folder)) {
        *error = folder + ": cannot make the folder";
        return false;
    }
    const Regional saved = Regional::Current();
    Regional::Current() = Regional{};
    const auto restore = qScopeGuard([&saved] { Regional::Current() = saved; });
    auto write = [&](TridomoModel& m, const QString& name) {
        Root(m, folder);
        if (!m.WriteIniFile(name, true)) {
            *error = name + ".ini: cannot write it";
            return false;
        }
        return true;
    };
    for (const Borrowed& b : BorrowedDials()) {
        TridomoModel m;
        const QString name = QLatin1String(b.name);
        Root(m, b.fromDefault ? defaultGauges : programMade);
        if (!m.ReadIniFile(name)) {
            *error = name + ".ini: cannot read it";
            return false;
        }
        SetPlace(m, b.place);
        if (b.change)
            b.change(m);
        if (!write(m, name))
            return false;
    }
    {
        TridomoModel m;
        Turnc(m);
        if (!write(m, QStringLiteral("Turnc")))
            return false;
    }
    for (const EngineDial& d : EngineDials()) {
        TridomoModel m;
        Engine(m, d);
        if (!write(m, QLatin1String(d.name)))
            return false;
    }
    return true;
}
