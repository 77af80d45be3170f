// The engine tape style presets on the display-free gauge (values and the
// marks the saver reads back) and on the real widget (the picture).
#include <gtest/gtest.h>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include "client/panel/EnginePresets.h"
#include "platform/agauge/AGauge.h"
#include "platform/agauge/AGaugePainter.h"
#include "platform/agauge/FakeAGauge.h"

namespace {
using Preset = EnginePresets::Preset;

constexpr OleColor kGauge = 0x203040;  // the panel's gauge colour in these tests
constexpr OleColor kWhite = 0xFFFFFF, kGreen = 0x00FF00, kAmber = 0x0080FF;

EnginePresets Presets(OleColor gauge = kGauge)
{
    return EnginePresets([gauge] { return gauge; });
}

struct PresetCase {
    Preset preset;
    const char* kind;  // a tape kind the preset serves
    const char* family;
    bool tape;  // EPR and N1 group
    bool f100;
    int width, height;  // height 0: the designed height stays
    int lastScale;      // oil and vibration: the scale left selected
};

// clang-format off
const std::vector<PresetCase> kPresets = {
    {Preset::Set747EPRType,   "tpEPR",  "747",  true,  false, 49, 0,   0},
    {Preset::Set747N1Type,    "tpN1",   "747",  true,  false, 49, 145, 0},
    {Preset::SetF100EPRType,  "tpEPR",  "F100", true,  true,  65, 0,   0},
    {Preset::SetF100N1Type,   "tpEGT",  "F100", true,  true,  55, 185, 0},
    {Preset::Set747OilTType,  "tpOilT", "747",  false, false, 97, 137, 2},
    {Preset::Set737OilTType,  "tpOilT", "737",  false, false, 97, 137, 2},
    {Preset::SetF100OilTType, "tpOilT", "F100", false, true,  57, 177, 3},
    {Preset::Set747OilPType,  "tpVib",  "747",  false, false, 97, 137, 2},
    {Preset::Set737OilPType,  "tpOilP", "737",  false, false, 97, 137, 2},
    {Preset::SetF100OilPType, "tpOilP", "F100", false, true,  57, 177, 3},
    {Preset::Set737OilQType,  "tpOilQ", "737",  false, false, 97, 137, 2},
    {Preset::SetF100OilQ,     "tpOilQ", "F100", false, true,  57, 177, 3},
    {Preset::Set737VibType,   "tpVib",  "737",  false, false, 97, 137, 2},
    {Preset::SetF100VibType,  "tpVib",  "F100", false, true,  57, 177, 4},
};
// clang-format on

// Everything a preset can write, in one comparable list.
std::vector<QString> Snapshot(const IAGauge& g)
{
    std::vector<QString> out{QString::number(g.Width()), QString::number(g.Height())};
    for (const AGaugeTic& t : g.TicElements())
        out.push_back(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                          .arg(t.InnerRadius, 0, 'g', 17)
                          .arg(t.OuterRadius, 0, 'g', 17)
                          .arg(t.Width)
                          .arg(t.Color)
                          .arg(t.FloatOffset)
                          .arg(t.ScaleID)
                          .arg(t.Style));
    for (const AGaugeCaption& c : g.CaptionElements())
        out.push_back(QStringLiteral("%1 %2 %3 %4 %5").arg(c.Text).arg(c.Color).arg(c.X).arg(c.Y).arg(c.FontID));
    for (const AGaugeScale& s : g.ScaleElements())
        out.push_back(QStringLiteral("%1 %2 %3").arg(s.OriginX).arg(s.StartAngle).arg(s.StopAngle));
    return out;
}
}  // namespace

// What the gauge saver reads back to write the style items: the family word,
// tic 6's float offset, caption 0's X and the selected scale's origin.
TEST(EnginePresets, EveryPresetLeavesTheMarksItsStyleIsReadBackBy)
{
    const EnginePresets presets = Presets();
    for (const PresetCase& p : kPresets) {
        for (const std::int16_t rType : {std::int16_t(0), std::int16_t(1), std::int16_t(2), std::int16_t(-1)}) {
            SCOPED_TRACE(QStringLiteral("%1 %2 rType %3").arg(p.kind, p.family).arg(rType).toStdString());
            FakeAGauge g(p.kind);
            const int designedHeight = g.Height();
            presets.Apply(p.preset, g, rType);
            const bool mirrored = rType == 1;

            EXPECT_EQ(g.Width(), p.width);
            EXPECT_EQ(g.Height(), p.height != 0 ? p.height : designedHeight);
            g.SetCaptionID(1);
            EXPECT_EQ(g.Caption(), QString::fromUtf8(p.family));
            if (p.tape) {
                g.SetTicID(6);
                EXPECT_EQ(g.TicFloatOffset(), p.f100 ? 90 : 0);
                g.SetCaptionID(0);
                EXPECT_EQ(g.CaptionX() > 0, p.f100 && mirrored);
                EXPECT_EQ(g.ZOrderCalls(), 0);
            } else {
                EXPECT_EQ(g.ScaleID(), p.lastScale);
                EXPECT_EQ(g.ScaleOriginX() < 0, mirrored);
                EXPECT_EQ(g.ZOrderCalls(), mirrored ? 1 : 0);
                // Every origin the layout branch wrote has the layout's sign.
                for (int s : {0, 2, 3, 4}) {
                    if (s > p.lastScale)
                        continue;
                    g.SetScaleID(s);
                    EXPECT_EQ(g.ScaleOriginX() < 0, mirrored) << "scale " << s;
                }
                g.SetScaleID(2);
                EXPECT_EQ(g.ScaleStartAngle(), mirrored ? 270 : 90);
                EXPECT_EQ(g.ScaleStopAngle(), mirrored ? 270 : 90);
            }
        }
    }
}

// Tic 0's inner radius and tic 18's outer radius bound the scale on which the
// callers place the amber and red lines.
TEST(EnginePresets, TapeScaleEndsAndTheF100EndFromTheStartJustWritten)
{
    struct Case {
        Preset preset;
        double start, end;
    };
    const Case cases[] = {
        {Preset::Set747EPRType, -4.8, 2.41},
        {Preset::Set747N1Type, -3.47, 2.08},
        {Preset::SetF100EPRType, -3.76, 2.99864},
        {Preset::SetF100N1Type, -4.1, 3.30096},
    };
    const EnginePresets presets = Presets();
    for (const Case& c : cases) {
        for (const std::int16_t rType : {std::int16_t(0), std::int16_t(1)}) {
            FakeAGauge g("tpN1");
            // A start left by an earlier style must not leak into the end.
            g.SetTicID(0);
            g.SetTicInnerRadius(-1.0);
            presets.Apply(c.preset, g, rType);
            g.SetTicID(0);
            EXPECT_NEAR(g.TicInnerRadius(), c.start, 1e-9);
            g.SetTicID(18);
            EXPECT_NEAR(g.TicOuterRadius(), c.end, 5e-6) << int(c.preset);
        }
    }
}

TEST(EnginePresets, MirroredLayoutsExchangeLeftAndRight)
{
    const EnginePresets presets = Presets();
    struct Case {
        Preset preset;
        const char* kind;
        std::int16_t rType;
        std::vector<double> scaleX;  // scales 0.. in order
        double caption0X, caption5X, caption11X;
    };
    // clang-format off
    const Case cases[] = {
        {Preset::SetF100EPRType, "tpEPR", 0, {-0.21, 0.07, -0.55, -0.69}, -0.6,  0.8,  -1},
        {Preset::SetF100EPRType, "tpEPR", 1, {0.21, -0.07, 0.55, 0.69},   0.68, -0.8,   1},
        {Preset::SetF100N1Type,  "tpN2",  0, {0, 0.32, -0.2},             -0.4,  0.95, 0},
        {Preset::SetF100N1Type,  "tpN2",  1, {0, -0.31, 0.2},              0.3, -0.95, 0},
        {Preset::Set747EPRType,  "tpEPR", 1, {0, 1.5, 0, 0},               0,    2,    2},
        {Preset::Set747OilTType, "tpOilT", 0, {1.21, 1.25, 1.5},           0,    0,    0},
        {Preset::Set747OilTType, "tpOilT", 1, {-1.27, 1.25, -1.55},        0,    0,    0},
        {Preset::Set737OilPType, "tpOilP", 0, {1.21, 1.25, 1.6},           0,    0,    0},
        {Preset::Set737OilPType, "tpOilP", 1, {-1.27, 1.25, -1.65},        0,    0,    0},
        {Preset::SetF100VibType, "tpVib", 0, {1.13, 1.25, 1.5, 0.64, 0.18}, 0.17, 0,   0},
        {Preset::SetF100VibType, "tpVib", 1, {-1.21, 1.25, -1.55, -0.7, -0.28}, -0.15, 0, 0},
        {Preset::SetF100OilQ,    "tpOilQ", 1, {-1.21, 1.25, -1.55, -0.7, 0}, -0.15, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 rType %2").arg(c.kind).arg(c.rType).toStdString());
        FakeAGauge g(c.kind);
        presets.Apply(c.preset, g, c.rType);
        for (std::size_t s = 0; s < c.scaleX.size(); ++s) {
            g.SetScaleID(int(s));
            EXPECT_DOUBLE_EQ(g.ScaleOriginX(), c.scaleX[s]) << "scale " << s;
        }
        g.SetCaptionID(0);
        EXPECT_DOUBLE_EQ(g.CaptionX(), c.caption0X);
        if (g.Captions() > 11) {
            for (int k = 5; k <= 10; ++k) {
                g.SetCaptionID(k);
                EXPECT_DOUBLE_EQ(g.CaptionX(), c.caption5X) << "caption " << k;
            }
            g.SetCaptionID(11);
            EXPECT_DOUBLE_EQ(g.CaptionX(), c.caption11X);
            g.SetCaptionID(12);
            EXPECT_DOUBLE_EQ(g.CaptionX(), c.caption11X);
        }
    }
}

// A style carries only what its preset owns; the rest of the gauge (the
// callers' own values) stays.
TEST(EnginePresets, CellsAPresetDoesNotOwnKeepTheirValues)
{
    const EnginePresets presets = Presets();
    constexpr double kMine = 7.25;
    constexpr OleColor kMineColour = 0x123456;
    auto mark = [&](FakeAGauge& g) {
        for (int t = 0; t < g.Tics(); ++t) {
            g.SetTicID(t);
            g.SetTicInnerRadius(kMine);
            g.SetTicOuterRadius(kMine);
            g.SetTicColor(kMineColour);
        }
        g.SetScaleID(3);
        g.SetScaleOriginX(kMine);
        g.SetCaptionID(0);
        g.SetCaption("mine");
    };
    struct Case {
        Preset preset;
        const char* kind;
        int tic;
        bool innerKept, outerKept;
    };
    const Case tics[] = {
        {Preset::Set747N1Type, "tpN1", 3, true, true},     {Preset::Set747N1Type, "tpN1", 4, true, true},
        {Preset::SetF100EPRType, "tpEPR", 2, true, true},  {Preset::SetF100N1Type, "tpN1", 2, false, true},
        {Preset::Set747EPRType, "tpEPR", 18, true, false}, {Preset::Set747EPRType, "tpEPR", 3, false, false},
    };
    for (const Case& c : tics) {
        FakeAGauge g(c.kind);
        mark(g);
        presets.Apply(c.preset, g, 0);
        g.SetTicID(c.tic);
        EXPECT_EQ(g.TicInnerRadius() == kMine, c.innerKept) << int(c.preset) << " tic " << c.tic;
        EXPECT_EQ(g.TicOuterRadius() == kMine, c.outerKept) << int(c.preset) << " tic " << c.tic;
    }
    // No tape preset colours the amber and red lines; the 747 N1 tape leaves
    // scale 3 alone.
    for (Preset p : {Preset::Set747EPRType, Preset::Set747N1Type, Preset::SetF100EPRType, Preset::SetF100N1Type}) {
        FakeAGauge g("tpN1");
        mark(g);
        presets.Apply(p, g, 1);
        for (int t : {3, 4}) {
            g.SetTicID(t);
            EXPECT_EQ(g.TicColor(), kMineColour) << int(p) << " tic " << t;
        }
        g.SetScaleID(3);
        EXPECT_EQ(g.ScaleOriginX() == kMine, p == Preset::Set747N1Type || p == Preset::SetF100N1Type) << int(p);
    }
    // Caption 0's text: the F100 dials write "120", the 737 oil quantity the
    // number 0, every other preset leaves it.
    for (const PresetCase& p : kPresets) {
        FakeAGauge g(p.kind);
        mark(g);
        presets.Apply(p.preset, g, 0);
        g.SetCaptionID(0);
        const QString want = p.preset == Preset::Set737OilQType ? QStringLiteral("0")
                             : (!p.tape && p.f100)              ? QStringLiteral("120")
                                                                : QStringLiteral("mine");
        EXPECT_EQ(g.Caption(), want) << p.kind << " " << p.family;
    }
}

TEST(EnginePresets, ApplyingAPresetTwiceGivesTheGaugeOfOneRun)
{
    const EnginePresets presets = Presets();
    for (const PresetCase& p : kPresets) {
        for (const std::int16_t rType : {std::int16_t(0), std::int16_t(1)}) {
            FakeAGauge once(p.kind), twice(p.kind);
            presets.Apply(p.preset, once, rType);
            presets.Apply(p.preset, twice, rType);
            presets.Apply(p.preset, twice, rType);
            EXPECT_EQ(Snapshot(once), Snapshot(twice)) << p.kind << " " << p.family << " rType " << rType;
        }
    }
}

// Switching a mirrored dial back to the normal layout must give the normal
// picture, not a mix of both.
TEST(EnginePresets, NormalLayoutAfterMirroredEqualsNormalLayout)
{
    const EnginePresets presets = Presets();
    for (const PresetCase& p : kPresets) {
        FakeAGauge normal(p.kind), back(p.kind);
        presets.Apply(p.preset, normal, 0);
        presets.Apply(p.preset, back, 1);
        presets.Apply(p.preset, back, 0);
        EXPECT_EQ(Snapshot(normal), Snapshot(back)) << p.kind << " " << p.family;
    }
}

TEST(EnginePresets, GaugeColourIsTheOneCurrentAtEachRun)
{
    OleColor current = 0x111111;
    const EnginePresets presets([&current] { return current; });
    FakeAGauge g("tpN1");
    presets.Set747N1Type(g);
    g.SetTicID(1);
    EXPECT_EQ(g.TicColor(), 0x111111u);
    current = 0x222222;
    presets.Set747N1Type(g);
    g.SetTicID(1);
    EXPECT_EQ(g.TicColor(), 0x222222u);

    FakeAGauge f("tpOilP");
    presets.SetF100OilPType(f, 0);
    f.SetCaptionID(1);
    EXPECT_EQ(f.CaptionColor(), 0x222222u);
    f.SetCaptionID(0);
    EXPECT_EQ(f.CaptionColor(), kAmber);
}

TEST(EnginePresets, KindAndStyleChooseThePreset)
{
    struct Case {
        const char* kind;
        Preset s0, s1, s2, other;
    };
    // clang-format off
    const Case cases[] = {
        {"tpEPR",  Preset::Set747EPRType,  Preset::SetF100EPRType,  Preset::Set747EPRType,  Preset::Set747EPRType},
        {"tpN1",   Preset::Set747N1Type,   Preset::SetF100N1Type,   Preset::Set747N1Type,   Preset::Set747N1Type},
        {"tpN2",   Preset::Set747N1Type,   Preset::SetF100N1Type,   Preset::Set747N1Type,   Preset::Set747N1Type},
        {"tpEGT",  Preset::Set747N1Type,   Preset::SetF100N1Type,   Preset::Set747N1Type,   Preset::Set747N1Type},
        {"tpOilT", Preset::Set747OilTType, Preset::SetF100OilTType, Preset::Set737OilTType, Preset::None},
        {"tpOilP", Preset::Set747OilPType, Preset::SetF100OilPType, Preset::Set737OilPType, Preset::None},
        {"tpOilQ", Preset::Set737OilQType, Preset::SetF100OilQ,     Preset::Set737OilQType, Preset::None},
        {"tpVib",  Preset::Set747OilPType, Preset::SetF100VibType,  Preset::Set737VibType,  Preset::None},
        {"dgN1",   Preset::None,           Preset::None,            Preset::None,           Preset::None},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(EnginePresets::Choose(c.kind, 0), c.s0) << c.kind;
        EXPECT_EQ(EnginePresets::Choose(c.kind, 1), c.s1) << c.kind;
        EXPECT_EQ(EnginePresets::Choose(c.kind, 2), c.s2) << c.kind;
        EXPECT_EQ(EnginePresets::Choose(c.kind, 3), c.other) << c.kind;
        EXPECT_EQ(EnginePresets::Choose(c.kind, -1), c.other) << c.kind;
    }

    // The 747 look of the oil quantity reads back as "737"; a style without a
    // preset leaves the gauge as it was.
    const EnginePresets presets = Presets();
    FakeAGauge q("tpOilQ");
    EXPECT_TRUE(presets.ApplyStyle(q, 0, 0));
    q.SetCaptionID(1);
    EXPECT_EQ(q.Caption(), "737");
    FakeAGauge v("tpVib"), untouched("tpVib");
    EXPECT_FALSE(presets.ApplyStyle(v, 5, 1));
    EXPECT_EQ(Snapshot(v), Snapshot(untouched));
    EXPECT_EQ(v.ZOrderCalls(), 0);
}

// A gauge short of an element stops the preset there: the failure reaches the
// caller and what was written before stays.
TEST(EnginePresets, MissingElementStopsThePresetAndKeepsWhatWasWritten)
{
    const EnginePresets presets = Presets();
    FakeAGauge g("tpEPR");
    g.SetCaptions(8);  // captions 0..7: caption 8 is missing
    try {
        presets.Set747EPRType(g);
        FAIL() << "no failure";
    } catch (const AGaugeError& e) {
        EXPECT_STREQ(e.what(), kAGaugeBadIndex);
    }
    EXPECT_EQ(g.Width(), 49);
    g.SetCaptionID(1);
    EXPECT_EQ(g.Caption(), "747");
    g.SetCaptionID(7);
    EXPECT_EQ(g.CaptionX(), 2);  // the loop got this far
    g.SetTicID(18);
    EXPECT_EQ(g.TicOuterRadius(), 2.41);

    FakeAGauge few("tpOilT");
    few.SetCaptions(2);
    EXPECT_THROW(presets.Set737OilTType(few, 1), AGaugeError);
    few.SetScaleID(2);
    EXPECT_NE(few.ScaleOriginX(), -1.65);  // the layout branch never ran
    EXPECT_EQ(few.ZOrderCalls(), 0);
}

// ---- On the widget: the picture the coordinate rule promises. ----
namespace {
QImage Shot(AGauge& g) { return g.grab().toImage().convertToFormat(QImage::Format_RGB32); }

QRgb Rgb(OleColor c) { return AGaugePainter::ToQColor(c).rgb() | 0xFF000000u; }

// Pixels of colour c in the row or column through gauge point (x, y), within
// `span` gauge units either side along the row (horizontal) or column.
int CountAlong(const AGauge& g, const QImage& img, double x, double y, double span, bool horizontal, OleColor c)
{
    const AGaugePainter painter{QRectF(g.rect())};
    const QPoint a = painter.ToPixels(horizontal ? x - span : x, horizontal ? y : y + span).toPoint();
    const QPoint b = painter.ToPixels(horizontal ? x + span : x, horizontal ? y : y - span).toPoint();
    int n = 0;
    for (int py = std::max(0, a.y()); py <= std::min(img.height() - 1, b.y()); ++py)
        for (int px = std::max(0, a.x()); px <= std::min(img.width() - 1, b.x()); ++px)
            if ((img.pixel(px, py) | 0xFF000000u) == Rgb(c))
                ++n;
    return n;
}

void PlainBack(AGauge& g)
{
    g.SetFrameStyle(0);
    g.SetBackColor(kGauge);
}
}  // namespace

// The 747 tape is an outlined vertical box: white edges (tic 0) with the
// gauge colour inside (tic 1), from -4.8 to 2.4 along the tape.
TEST(EnginePresetsPicture, The747TapeIsAnOutlinedVerticalBox)
{
    AGauge g("tpN1");
    PlainBack(g);
    Presets().Set747EPRType(g);
    ASSERT_EQ(g.width(), 49);
    const QImage img = Shot(g);
    for (double y : {-4.0, -1.0, 2.0}) {
        EXPECT_GT(CountAlong(g, img, -0.29, y, 0.05, true, kWhite), 0) << "left edge at " << y;
        EXPECT_GT(CountAlong(g, img, 0.29, y, 0.05, true, kWhite), 0) << "right edge at " << y;
        EXPECT_EQ(CountAlong(g, img, 0.2, y, 0.0, true, kGauge), 1) << "inside at " << y;
        EXPECT_EQ(CountAlong(g, img, 0, y, 1.6, true, kWhite) <= 5, true) << "narrow at " << y;
    }
    for (double y : {-4.95, 2.9, 3.6})
        EXPECT_EQ(CountAlong(g, img, 0.29, y, 0.05, true, kWhite), 0) << "past the ends at " << y;
}

// The F100 dial: the green band (tic 2) is a vertical bar right of the
// centre in the normal layout and left of it when mirrored; the amber block
// at the band's foot sits on the scale line.
TEST(EnginePresetsPicture, TheF100DialBandChangesSidesWhenMirrored)
{
    for (const std::int16_t rType : {std::int16_t(0), std::int16_t(1)}) {
        AGauge g("tpOilT");
        PlainBack(g);
        Presets().SetF100OilTType(g, rType);
        ASSERT_EQ(g.width(), 57);
        ASSERT_EQ(g.height(), 177);
        const QImage img = Shot(g);
        const double band = rType == 1 ? -0.7 : 0.64;
        const double line = rType == 1 ? -1.21 : 1.13;
        EXPECT_GT(CountAlong(g, img, band, -1.0, 2.5, false, kGreen), 40) << "band, rType " << rType;
        EXPECT_EQ(CountAlong(g, img, -band, -1.0, 2.5, false, kGreen), 0) << "other side, rType " << rType;
        EXPECT_GT(CountAlong(g, img, line, -3.74, 0.15, false, kAmber), 0) << "foot block, rType " << rType;
    }
}

// The 747 dial's pointer (tic 5, white, narrowing) lies between the centre
// and the scale line and points at the line: to the right in the normal
// layout, to the left when mirrored.
TEST(EnginePresetsPicture, The747DialPointerFacesItsScaleLine)
{
    for (const std::int16_t rType : {std::int16_t(0), std::int16_t(1)}) {
        AGauge g("tpOilT");
        PlainBack(g);
        Presets().Set747OilTType(g, rType);
        // Keep the readout box (tic 1) out of the picture to see the pointer alone.
        g.SetTicID(1);
        g.SetTicWidth(0);
        const QImage img = Shot(g);
        const AGaugePainter painter{QRectF(g.rect())};
        const int centre = painter.ToPixels(0, 0).toPoint().x();
        const int top = painter.ToPixels(0, 0.4).toPoint().y(), bottom = painter.ToPixels(0, -0.4).toPoint().y();
        // White pixels per column, walking from the centre outwards on each side.
        auto columns = [&](int step) {
            std::vector<int> counts;
            for (int x = centre + step * 3; x >= 0 && x < img.width() && std::abs(x - centre) < 16; x += step) {
                int n = 0;
                for (int y = top; y <= bottom; ++y)
                    n += (img.pixel(x, y) | 0xFF000000u) == Rgb(kWhite) ? 1 : 0;
                counts.push_back(n);
            }
            return counts;
        };
        const std::vector<int> toward = columns(rType == 1 ? -1 : 1);
        const std::vector<int> away = columns(rType == 1 ? 1 : -1);
        EXPECT_EQ(std::count(away.begin(), away.end(), 0), std::ptrdiff_t(away.size())) << "rType " << rType;
        const auto widest = std::max_element(toward.begin(), toward.end());
        ASSERT_GE(*widest, 3) << "rType " << rType;
        // The widest column (the base) comes before the last lit one (the tip).
        const auto lastLit = std::find_if(toward.rbegin(), toward.rend(), [](int n) { return n > 0; });
        EXPECT_LT(widest - toward.begin(), toward.rend() - lastLit - 1) << "rType " << rType;
        EXPECT_LT(*lastLit, *widest) << "rType " << rType;
    }
}
