#include <gtest/gtest.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>
#include "platform/agauge/AGauge.h"
#include "platform/agauge/AGaugePainter.h"

namespace {
constexpr OleColor kGreen = 0x00FF00, kRed = 0x0000FF, kBlack = 0;

QImage Shot(AGauge& g) { return g.grab().toImage().convertToFormat(QImage::Format_RGB32); }

QRgb Rgb(OleColor c) { return AGaugePainter::ToQColor(c).rgb() | 0xFF000000u; }

int CountColour(const QImage& img, const QRect& area, OleColor c)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((img.pixel(x, y) | 0xFF000000u) == Rgb(c))
                ++n;
    return n;
}

// Text is antialiased: count pixels that are mostly the colour.
int CountNear(const QImage& img, const QRect& area, OleColor c)
{
    const QColor want = AGaugePainter::ToQColor(c);
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor got(img.pixel(x, y));
            if (std::abs(got.red() - want.red()) < 100 && std::abs(got.green() - want.green()) < 100 &&
                std::abs(got.blue() - want.blue()) < 100)
                ++n;
        }
    return n;
}

QPoint At(const AGauge& g, double x, double y) { return AGaugePainter(QRectF(g.rect())).ToPixels(x, y).toPoint(); }

// A bare gauge: black back, no frame, every designed element parked.
void Bare(AGauge& g, int w, int h)
{
    g.SetWidth(w);
    g.SetHeight(h);
    g.SetFrameStyle(0);
    g.SetBackColor(kBlack);
}
}  // namespace

TEST(AGaugeDraw, TapeBarRunsAlongTheVerticalAxisFromInnerToOuter)
{
    AGauge g("tpN1");
    Bare(g, 50, 150);  // one unit = 15 px, the tape spans y -5..5
    g.SetTicID(2);
    g.SetTicInnerRadius(-4);
    g.SetTicOuterRadius(1);
    g.SetTicWidth(0.6);
    g.SetTicColor(kGreen);
    const QImage img = Shot(g);
    EXPECT_EQ(img.pixel(At(g, 0, -3.5)) | 0xFF000000u, Rgb(kGreen));
    EXPECT_EQ(img.pixel(At(g, 0, 0.5)) | 0xFF000000u, Rgb(kGreen));
    EXPECT_EQ(img.pixel(At(g, 0, 1.5)) | 0xFF000000u, Rgb(kBlack));
    EXPECT_EQ(img.pixel(At(g, 1.0, 0)) | 0xFF000000u, Rgb(kBlack));  // 0.6 wide: not at x 1
}

TEST(AGaugeDraw, MarksLimitLinesAndParkedTics)
{
    struct Case {
        const char* what;
        double inner, outer, width;
        int startValue;
        int expectRed;  // red pixels seen: 0 none, 1 some
    };
    const std::vector<Case> cases = {
        {"zero-length tic is a mark across the axis", 0.3, 0.3, 1.3, 0, 1},
        {"limit line shown with start value 0", 0.3, 0.37, 1.3, 0, 1},
        {"limit line hidden with start value 1", 0.3, 0.37, 1.3, 1, 0},
        {"parked at -99", -99, -99, 1.3, 0, 0},
        {"no width", 0.3, 0.37, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AGauge g("tpEPR");
        Bare(g, 50, 150);
        g.SetTicID(4);
        g.SetTicInnerRadius(c.inner);
        g.SetTicOuterRadius(c.outer);
        g.SetTicWidth(c.width);
        g.SetTicColor(kRed);
        g.SetTicStartValue(c.startValue);
        const QImage img = Shot(g);
        const int red = CountColour(img, img.rect(), kRed);
        EXPECT_EQ(red > 0 ? 1 : 0, c.expectRed);
        if (c.expectRed && c.inner == c.outer) {
            // Across the axis: a horizontal line about 1.3 units (19 px) long.
            EXPECT_GE(red, 15);
            EXPECT_LE(red, 25);
        }
    }
}

namespace {

// A green pointer tic on scale 2, turned to `angle` about an origin
// `originX` across and `position` up.
void GreenPointer(IAGauge& g, double angle, double originX, double position)
{
    g.SetScaleID(2);
    g.SetScaleStartAngle(angle);
    g.SetScaleOriginX(originX);
    g.SetScalePosition(position);
    g.SetTicID(5);
    g.SetTicInnerRadius(-1);
    g.SetTicOuterRadius(-0.53);
    g.SetTicWidth(0.35);
    g.SetTicScaleID(2);
    g.SetTicStyle(2);
    g.SetTicColor(kGreen);
}

}  // namespace

TEST(AGaugeDraw, DialPointerFollowsScaleAngleOriginAndPosition)
{
    struct Case {
        double angle, originX, position;
        bool rightOfCentre;
    };
    const std::vector<Case> cases = {{90, 1.5, 0, true}, {270, -1.55, 0, false}, {90, 1.5, 1.2, true}};
    for (const Case& c : cases) {
        AGauge g("tpOilT");
        Bare(g, 97, 137);
        GreenPointer(g, c.angle, c.originX, c.position);
        const QImage img = Shot(g);
        const QPoint base = At(g, c.rightOfCentre ? 0.6 : -0.6, c.position);
        EXPECT_EQ(img.pixel(base) | 0xFF000000u, Rgb(kGreen)) << c.angle << " " << c.position;
        const QPoint other = At(g, c.rightOfCentre ? -0.6 : 0.6, c.position);
        EXPECT_EQ(img.pixel(other) | 0xFF000000u, Rgb(kBlack));
    }
}

TEST(AGaugeDraw, DigitLinesFollowBrightnessAndCaptionsShow)
{
    AGauge g("NavCom", 0);
    Bare(g, 300, 145);
    g.SetTicID(0);
    g.SetTicColor(kBlack);
    g.SetCaptions(0);
    const QRect left(0, 0, 150, 145);
    g.SetNeedleID(0);
    g.SetNeedleValue(118.35);
    g.SetNeedleDigitalColor(kGreen);
    g.SetNeedleID(1);
    g.SetNeedleDigitalBrightness(0);
    EXPECT_GT(CountNear(Shot(g), left, kGreen), 20);
    g.SetNeedleID(0);
    g.SetNeedleDigitalBrightness(0);
    EXPECT_EQ(CountNear(Shot(g), g.rect(), kGreen), 0);

    g.SetCaptions(1);
    g.SetCaptionID(0);
    g.SetCaption("ACTIVE");
    g.SetCaptionColor(kRed);
    g.SetCaptionX(-2.5);
    g.SetCaptionY(1.5);
    const QImage img = Shot(g);
    EXPECT_GT(CountNear(img, left, kRed), 10);
    EXPECT_EQ(CountNear(img, QRect(150, 0, 150, 145), kRed), 0);
}

TEST(AGaugeDraw, FrameStylesBorderOutlineAndBevel)
{
    AGauge g("GenAnn");
    g.SetWidth(100);
    g.SetHeight(100);
    g.SetBackColor(kBlack);
    g.SetFrameColor(kRed);
    g.SetBorderWidth(4);
    g.SetFrameStyle(1);
    QImage img = Shot(g);
    EXPECT_EQ(img.pixel(1, 1) | 0xFF000000u, Rgb(kRed));
    EXPECT_EQ(img.pixel(50, 50) | 0xFF000000u, Rgb(kBlack));

    g.SetFrameStyle(2);
    img = Shot(g);
    EXPECT_NE(img.pixel(1, 1) | 0xFF000000u, Rgb(kRed));  // a circle leaves the corners
    EXPECT_EQ(img.pixel(50, 1) | 0xFF000000u, Rgb(kRed));

    g.SetFrameStyle(0);
    g.SetOutline(true);
    g.SetOutlineColor(kGreen);
    img = Shot(g);
    EXPECT_EQ(img.pixel(0, 50) | 0xFF000000u, Rgb(kGreen));
    EXPECT_EQ(img.pixel(3, 50) | 0xFF000000u, Rgb(kBlack));

    g.SetOutline(false);
    g.SetBevelOuter(1);
    g.SetBevelWidth(2);
    img = Shot(g);
    EXPECT_GT(qGray(img.pixel(0, 50)), qGray(img.pixel(99, 50)));  // raised: light left, dark right
}

TEST(AGaugeDraw, BackPictureFillsTheFrame)
{
    AGauge g("GenAnn");
    g.SetWidth(60);
    g.SetHeight(60);
    g.SetBorderWidth(0);
    g.SetCaptions(0);
    QImage pic(4, 4, QImage::Format_RGB32);
    pic.fill(QColor(0, 0, 255));
    g.SetBackPicture(pic);
    const QImage img = Shot(g);
    EXPECT_EQ(img.pixel(30, 30) | 0xFF000000u, qRgb(0, 0, 255));
}

// A live value written every tick: once what the gauge shows has come to
// it, a value that only wanders in its last digits (or is written again as
// it was) moves nothing a pixel shows, and the gauge is not painted again.
// One that really moves is painted every tick, and a value that holds still
// shows the picture the gauge paints when it comes to that value from afar.
TEST(AGaugeDraw, AFigureThatShowsNoMoveIsNotPaintedAgain)
{
    // Each writes its element whole, as a display pass does every tick.
    const auto bar = [](IAGauge& g, double v) {  // a bar tape's length, 15 px a unit
        g.SetTicID(2);
        g.SetTicInnerRadius(-4);
        g.SetTicWidth(0.6);
        g.SetTicColor(kGreen);
        g.SetTicOuterRadius(v);
    };
    const auto pointer = [](IAGauge& g, double position, double turn) {  // 13.7 px a unit
        GreenPointer(g, 90, 1.5, position);
        g.SetTicFloatOffset(turn);
        g.SetCaptionID(0);
        g.SetCaption("60");
        g.SetCaptionColor(kGreen);
        g.SetCaptionX(0);
        g.SetCaptionY(position);
    };
    const auto tape = [&](IAGauge& g, double v) { pointer(g, v, 0); };  // the pointer and its figure ride up
    const auto turn = [&](IAGauge& g, double v) { pointer(g, 0, v); };  // in degrees
    const auto readout = [](IAGauge& g, double v) {  // a readout's figure, rounded as the display does
        g.SetCaptionID(0);
        g.SetCaption(static_cast<float>(std::round(v)));
        g.SetCaptionColor(kGreen);
        g.SetCaptionX(0);
        g.SetCaptionY(0);
    };
    const auto digits = [](IAGauge& g, double v) {  // a radio's digit line, two decimals
        g.SetNeedleID(0);
        g.SetNeedleDigitalColor(kGreen);
        g.SetNeedleDigitalBrightness(255);
        g.SetNeedleDigitalDecimals(2);
        g.SetNeedleValue(v);
    };
    const struct {
        const char* name;
        const char* gauge;
        int w, h;
        std::function<void(IAGauge&, double)> set;
        double start, perTick, wander;
        bool moving;
    } cases[] = {
        {"a bar written again as it was", "tpN1", 50, 150, bar, 1, 0, 0, false},
        {"a bar that wanders in its last digits", "tpN1", 50, 150, bar, 1, 0, 0.002, false},
        {"a bar that grows two pixels a tick", "tpN1", 50, 150, bar, -3, 0.13, 0, true},
        {"a bar that shrinks and wanders", "tpN1", 50, 150, bar, 3, -0.13, 0.002, true},
        {"a dial tape that wanders", "tpOilP", 97, 137, tape, 0.5, 0, 0.002, false},
        {"a dial tape that rises two pixels a tick", "tpOilP", 97, 137, tape, -1.5, 0.15, 0, true},
        {"a readout whose value rounds to the same figure", "dgN1", 60, 30, readout, 85.1, 0, 0.2, false},
        {"a readout that counts up", "dgN1", 60, 30, readout, 85, 1, 0, true},
        {"a digit line whose hidden decimals wander", "NavCom", 105, 51, digits, 118.35, 0, 0.001, false},
        {"a digit line that steps", "NavCom", 105, 51, digits, 118.35, 0.05, 0, true},
        {"a pointer that wanders by a thousandth of a degree", "tpOilP", 97, 137, turn, 40, 0, 0.001, false},
        {"a pointer that turns three degrees a tick", "tpOilP", 97, 137, turn, 0, 3, 0, true},
    };
    constexpr int kTicks = 30;
    struct Paints : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            n += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The gauge on a window beside a probe: one painting of the window
        // paints every part of it that waits, so once the probe is painted
        // the gauge has been too if it asked to be.
        QWidget window;
        window.resize(c.w + 10, c.h);
        AGauge g(c.gauge, 0, &window);
        g.SetWidth(c.w);
        g.SetHeight(c.h);
        g.SetVisible(true);
        QWidget probe(&window);
        probe.setGeometry(c.w + 2, 0, 4, 4);
        Paints paints, probed;
        g.installEventFilter(&paints);
        probe.installEventFilter(&probed);
        window.show();
        const auto painted = [&] {
            probe.update();
            const int before = probed.n;
            QDeadlineTimer bound(10000);
            while (probed.n == before && !bound.hasExpired())
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            return probed.n > before;
        };
        double value = c.start;
        c.set(g, value);
        ASSERT_TRUE(painted());
        ASSERT_GT(paints.n, 0) << "a shown gauge is painted";
        for (int tick = 0; tick < kTicks; ++tick) {
            value += c.perTick;
            const int before = paints.n;
            c.set(g, value + (tick % 2 ? c.wander : -c.wander));
            ASSERT_TRUE(painted());
            if (c.moving) {
                EXPECT_EQ(paints.n, before + 1) << "tick " << tick << ": what moves is painted every tick";
            } else {
                EXPECT_EQ(paints.n, before) << "tick " << tick << ": a figure that shows no move is not painted";
            }
        }
        if (c.moving)
            continue;
        const auto show = [&](double v) {
            c.set(g, v);
            return Shot(g);
        };
        const QImage still = show(value);
        show(value + 1);
        EXPECT_EQ(show(value), still) << "the picture come to from afar";
    }
}

// A pass that writes many gauges asks the window thread's loop once to weigh
// them all, not once per gauge; each that moved is painted, and a gauge
// gone before the weighing is passed over.
TEST(AGaugeDraw, APassesGaugesAreWeighedInOneCall)
{
    struct Calls : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            n += e->type() == QEvent::MetaCall ? 1 : 0;
            return false;
        }
    } calls;
    QWidget window;
    window.resize(400, 60);
    std::vector<std::unique_ptr<AGauge>> gauges;
    for (int k = 0; k < 6; ++k) {
        gauges.push_back(std::make_unique<AGauge>(QStringLiteral("dgN1"), 0, &window));
        AGauge& g = *gauges.back();
        g.SetLeft(k * 60);
        g.SetWidth(60);
        g.SetHeight(30);
        g.SetVisible(true);
    }
    window.show();
    const auto write = [&](int value) {
        for (const auto& g : gauges) {
            g->SetCaptionID(0);
            g->SetCaption(static_cast<float>(value));
            g->SetCaptionColor(kGreen);
        }
    };
    write(10);
    QApplication::processEvents();
    const QImage before = Shot(*gauges.front());
    qApp->installEventFilter(&calls);
    write(20);
    gauges.back().reset();  // gone before the weighing
    QApplication::processEvents();
    qApp->removeEventFilter(&calls);
    EXPECT_EQ(calls.n, 1);
    EXPECT_NE(Shot(*gauges.front()), before) << "the new figure shows";
}
