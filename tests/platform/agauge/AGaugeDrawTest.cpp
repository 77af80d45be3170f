#include <gtest/gtest.h>
#include <QImage>
#include <cstdlib>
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
        g.SetScaleID(2);
        g.SetScaleStartAngle(c.angle);
        g.SetScaleOriginX(c.originX);
        g.SetScalePosition(c.position);
        g.SetTicID(5);
        g.SetTicInnerRadius(-1);
        g.SetTicOuterRadius(-0.53);
        g.SetTicWidth(0.35);
        g.SetTicScaleID(2);
        g.SetTicStyle(2);
        g.SetTicColor(kGreen);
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
