// Text textures and label texts, and the element layout operations.
#include <gtest/gtest.h>

#include <cmath>

#include "common/classic/RuntimeError.h"
#include "support/TestSupport.h"
#include "tridomo/model/modPublic.h"
#include "tridomo/render/ShapeLayout.h"
#include "tridomo/render/TextTextures.h"

using namespace ShapeLayout;

TEST(TextTextures, WidthDoublesUntilTheTextFits)
{
    struct Case {
        int a, w, h;
        QString align;
        int width;
        float ratio;
        int left;
    };
    const Case cases[] = {
        {32, 100, 20, "C", 256, 8, 78},  // q 0.2, needs 160: 64, 128, 256
        {32, 100, 20, "R", 256, 8, 156},
        {32, 100, 20, "L", 256, 8, 0},
        {32, 0, 20, "C", 64, 2, 32},    // no text: 2a wide
        {32, 64, 32, "C", 64, 2, 0},    // needs exactly 2a
        {32, 66, 32, "C", 128, 4, 31},  // needs 2a + 2: doubles
        {64, 100000, 10, "C", kMaxTextTextureWidth, 128, (kMaxTextTextureWidth - 100000) / 2},
    };
    for (const Case& c : cases) {
        const TextTextureLayout t = TextTextureSize(c.a, c.w, c.h, true, c.align, c.a, 0);
        EXPECT_EQ(t.width, c.width) << c.w;
        EXPECT_EQ(t.height, c.a);
        EXPECT_FLOAT_EQ(t.widthRatio, c.ratio) << c.w;
        EXPECT_EQ(t.rect.left(), c.left) << c.w << " " << c.align.toStdString();
    }
    // The text starts (0.6 a - z) / 1.5 below the top: 32 high, 22 point: -2.
    EXPECT_EQ(TextTextureSize(32, 100, 20, true, "C", 32, 22).rect.top(), -2);
    EXPECT_EQ(TextTextureSize(64, 100, 20, true, "C", 64, 30.8f).rect.top(), 5);
    // Unmeasured: a square of a wide, twice as high.
    const TextTextureLayout plain = TextTextureSize(16, 0, 0, false, "C", 16, 0);
    EXPECT_EQ(plain.width, 16);
    EXPECT_EQ(plain.height, 32);
    EXPECT_FLOAT_EQ(plain.widthRatio, 1);
}

TEST(TextTextures, RealTextIsMeasuredAndDrawn)
{
    const QFont font = TextTextureFont("Arial", 30.8f, true, false);
    EXPECT_EQ(font.pixelSize(), 41);
    const QSize wide = MeasureText(font, "AIRSPEED");
    const QSize narrow = MeasureText(font, "A");
    EXPECT_GT(wide.width(), 4 * narrow.width());
    EXPECT_EQ(MeasureText(font, "A\nB").height(), 2 * narrow.height());
    const TextTextureLayout layout = TextTextureSize(64, wide.width(), wide.height(), true, "C", 64, 30.8f);
    const QImage image = DrawTextTexture(layout, font, "AIRSPEED", 0xFFFFFFFFu, 0x00FFFFFFu);
    EXPECT_EQ(image.size(), QSize(layout.width, 64));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);  // the back colour is transparent
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += qAlpha(image.pixel(x, y)) > 128;
    EXPECT_GT(lit, 200);
    const QImage translucent = DrawTextTexture(layout, font, "", 0xFFFFFFFFu, 0x33FFFFFFu);
    EXPECT_EQ(qAlpha(translucent.pixel(3, 3)), 0x33);
}

TEST(TextTextures, EntryBoxAndDegreeMarkOfCduTexts)
{
    const QString cdu = QString(2, QChar(1)) + QStringLiteral("N52") + QChar(248) + QStringLiteral("30");
    EXPECT_EQ(GaugeGlyphs(cdu), QStringLiteral("\u25A1\u25A1N52\u00B030"));
    EXPECT_EQ(GaugeGlyphs(QStringLiteral("FL350")), QStringLiteral("FL350"));
    // The box is drawn, not left out: it takes room like any other character.
    const QFont font = TextTextureFont(QStringLiteral("Arial"), 20, false, false);
    EXPECT_GT(MeasureText(font, QString(5, QChar(1))).width(), MeasureText(font, QStringLiteral("A")).width());
}

TEST(TicLabelText, FactorDecimalsAndPadding)
{
    RegionalGuard regional('.', ',');
    struct Case {
        QString text;
        float factor;
        int16_t decimals;
        QString shown;
    };
    const Case cases[] = {
        {"40", 1, 0, "40"},    {"-5", 1, 0, "-5"}, {"N", 1, 0, "N"},         {"-N", 1, 0, "N"},
        {"-", 1, 0, ""},       {"", 1, 0, ""},     {"100", 0.01f, 0, "001"}, {"5", 1, 1, "5.0"},
        {"0", 0.5f, 0, "000"}, {"0", 1, 0, "0"},   {"125", 0.1f, 1, "12.5"}, {"36", 10, 0, "360"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTicLabel(c.text, c.factor, c.decimals), c.shown) << c.text.toStdString();
    RegionalGuard comma(',', '.');
    EXPECT_EQ(FormatTicLabel("5", 1, 1), "5,0");
}

TEST(ReadoutText, RoundedToTheNeedlesDecimals)
{
    RegionalGuard regional('.', ',');
    struct Case {
        QString value;
        int16_t decimals;
        QString shown;
    };
    const Case cases[] = {
        {"123.456", 1, "123.5"}, {"0.25", 2, ".25"},  {"-0.5", 1, "-.5"}, {"0.25", 0, "0"},
        {"2.5", 0, "3"},         {"1250", 0, "1250"}, {"", 1, ""},        {"7", 2, "7.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadoutText(c.value, c.decimals), c.shown) << c.value.toStdString();
    RegionalGuard comma(',', '.');
    EXPECT_EQ(ReadoutText("0,25", 2), ",25");
}

TEST(RoundDecimals, HalvesUpForReadoutsAndLabels)
{
    EXPECT_FLOAT_EQ(modPublic::RoundDecimals(2.5f, 0), 3);
    EXPECT_NEAR(modPublic::RoundDecimals(0.125f, 2), 0.13f, 1e-6);
    EXPECT_FLOAT_EQ(modPublic::RoundDecimals(39.999996f, 0), 40);  // a tic start kept as an angle
}

TEST(NonLinValue, BrokenLineAndSecondDegreeCurve)
{
    clsShapes3D e;
    e.TicX2 = 10;
    e.TicX3 = 20;
    e.TicX4 = 30;
    e.TicM1 = 2;
    e.TicM2 = 1;
    e.TicM3 = 0.5f;
    e.TicM4 = 0.25f;
    const float line[][2] = {{5, 10}, {15, 25}, {25, 32.5f}, {-25, -32.5f}, {40, 37.5f}, {10, 20}, {20, 30}};
    for (const auto& c : line)
        EXPECT_FLOAT_EQ(e.NonLinValue(c[0]), c[1]) << c[0];
    e.TicX3 = 0;
    e.TicM1 = 0.01f;
    e.TicM2 = 1;
    e.TicM3 = 2;
    EXPECT_FLOAT_EQ(e.NonLinValue(10), 13);
    EXPECT_FLOAT_EQ(e.NonLinValue(-10), -7);
}

namespace {

clsShapes3D Template(float left, float top, float right, float bottom)
{
    clsShapes3D e;
    DefineTemplateQuad(e, left, top, right, bottom, 0xFFFFFFFFu);
    return e;
}

// The angle a corner was turned by, from the template corner.
float TurnOf(const GaugeVertex& from, const GaugeVertex& to)
{
    return static_cast<float>(std::atan2(from.y, from.x) - std::atan2(to.y, to.x));
}

}  // namespace

TEST(Layout, RepeatTicsOrderMultiplierAndMove)
{
    clsShapes3D e = Template(-0.5f, 1, 0.5f, -1);
    for (GaugeVertex& v : e.VertexArray())
        v.y += 10;
    const GaugeVertex corner = e.VertexArray()[0];
    RepeatTics(e, 5, 0.5f, 1, 0, 0, true);
    EXPECT_EQ(e.TicCnt, 5);
    ASSERT_EQ(e.VertexArray().size(), 20u);
    const float reversed[] = {2.0f, 1.5f, 1.0f, 0.5f};
    for (size_t q = 1; q <= 4; ++q)
        EXPECT_NEAR(TurnOf(corner, e.VertexArray()[q * 4]), reversed[q - 1], 1e-5) << q;
    EXPECT_EQ(e.VertexArray()[4].tu, 0);
    EXPECT_EQ(e.VertexArray()[5].tu, 1);

    clsShapes3D skip = Template(-0.5f, 11, 0.5f, 9);
    RepeatTics(skip, 5, 0.1f, 2, 0, 0, false);
    EXPECT_NEAR(TurnOf(corner, skip.VertexArray()[4]), 0.2f, 1e-5);
    EXPECT_NEAR(TurnOf(corner, skip.VertexArray()[8]), 0.6f, 1e-5);
    EXPECT_EQ(skip.VertexArray()[12], GaugeVertex{});  // quads after the last copy stay zero

    clsShapes3D one = Template(-1, 1, 1, -1);
    RepeatTics(one, 1, 0.3f, 1, 3, 4, false);
    EXPECT_EQ(one.TicCnt, 1);
    EXPECT_FLOAT_EQ(one.VertexArray()[0].x, 2);
    EXPECT_FLOAT_EQ(one.VertexArray()[0].y, 5);
    EXPECT_THROW(RepeatTics(one, 0, 0.3f, 1, 0, 0, false), RuntimeError);
}

TEST(Layout, FlatBandEndsAreTrimmed)
{
    clsShapes3D band = Template(-0.66f, 1, 0.66f, -1);
    band.AnnularInnerRadius = 9;
    band.AnnularOuterRadius = 11;
    SetStartAnnular(band, 0, 3);
    EXPECT_EQ(band.TextureIndex, 3);
    const GaugeVertex first = band.VertexArray()[0];
    EXPECT_NEAR(first.y, 11, 1e-6);  // moved out to the band's middle
    const float s = 0.1f;
    RepeatAnnulars(band, 4, s, 1, 0, 0, false);
    EXPECT_NEAR(TurnOf(first, band.VertexArray()[0]), 0.75f * s, 1e-5);
    EXPECT_NEAR(TurnOf(first, band.VertexArray()[12]), 3 * s - 0.6f * s, 1e-5);
    EXPECT_NEAR(TurnOf(first, band.VertexArray()[4]), s, 1e-5);  // the middle ones are not trimmed
}

TEST(Layout, UprightAndTurnedLabels)
{
    clsShapes3D label = Template(-2, 1, 2, -1);
    label.TicLabelRadius = 8;
    label.TicInnerRadius = label.TicOuterRadius = 8;
    SetStartLabel(label, 3.14159265f / 2, 0);
    const auto& v = label.VertexArray();
    EXPECT_NEAR((v[0].x + v[3].x) / 2, 8, 1e-5);  // centred at (8, 0), not turned
    EXPECT_NEAR((v[0].y + v[3].y) / 2, 0, 1e-5);
    EXPECT_NEAR(v[1].x - v[0].x, 4, 1e-5);

    clsShapes3D turned = Template(-2, 1, 2, -1);
    turned.TicLabelRadius = 8;
    turned.TicInnerRadius = turned.TicOuterRadius = 8;
    turned.TicLabelRotated = true;
    SetStartLabel(turned, 3.14159265f / 2, 0);
    EXPECT_NEAR(turned.VertexArray()[1].x - turned.VertexArray()[0].x, 0, 1e-5);  // follows the arc
    RepeatLabels(label, 3, 3.14159265f / 2, 3.14159265f / 2, 1, 0, 0, false);
    const auto& w = label.VertexArray();
    EXPECT_NEAR((w[4].x + w[7].x) / 2, 0, 1e-5);  // the next one at the bottom
    EXPECT_NEAR((w[4].y + w[7].y) / 2, -8, 1e-5);
}

TEST(Layout, NeedleStoodOutOfThePlane)
{
    clsShapes3D needle = Template(-0.5f, 10, 0.5f, 0);
    needle.NeedleNormal = 1;
    needle.NeedleBase = 2;
    needle.LinScale = 1;
    SetStartNeedle(needle, 4, 3);
    const GaugeVertex tip = needle.VertexArray()[0];
    EXPECT_NEAR(tip.y, 23, 1e-4);  // 20 x LinScale + lift
    EXPECT_NEAR(tip.z, 6, 1e-4);   // turned up by 10, then twice the base toward the viewer
    clsShapes3D flat = Template(-0.5f, 10, 0.5f, 0);
    SetStartNeedle(flat, 4, 3);
    EXPECT_EQ(flat.VertexArray()[0].y, 10);  // in the plane: only the slot
    EXPECT_EQ(flat.TextureIndex, 4);
}
