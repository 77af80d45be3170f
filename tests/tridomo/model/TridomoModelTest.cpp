#include <gtest/gtest.h>

#include "TridomoTestSupport.h"
#include "tridomo/model/TridomoModel.h"

TEST(TridomoModel, ANewInstanceReachesElementZeroOfEveryKind)
{
    TridomoModel m;
    EXPECT_EQ(m.Annulars(), 0);
    EXPECT_EQ(m.AnnularID(), 0);
    EXPECT_FALSE(m.AnnularOn());
    // Reading does not make an element; the empty slot reads as a fresh one.
    EXPECT_EQ(m.AnnularElements().Slot(0), nullptr);
    m.SetAnnularOn(true);
    ASSERT_NE(m.AnnularElements().Slot(0), nullptr);
    EXPECT_TRUE(m.AnnularOn());
    EXPECT_EQ(m.PictureWidthFactor(), 1.0f);
    EXPECT_EQ(m.PictureHeightFactor(), 1.0f);
    EXPECT_TRUE(m.NeedleSmoothAngles().empty());
    EXPECT_FALSE(m.FontBold());
    ExpectError(ErrSubscript, [&] {
        m.SetFontID(1);
        m.FontBold();
    });
}

TEST(TridomoModel, CountsResizeOnlyUpwardsOfZero)
{
    TridomoModel m;
    m.SetCaptions(3);
    for (int16_t i = 0; i < 3; ++i) {
        m.SetCaptionID(i);
        m.SetCaption(QString::number(i));
    }
    m.SetCaptions(0);
    m.SetCaptionID(2);
    EXPECT_EQ(m.Caption(), "2");  // the array kept its slots

    m.SetCaptions(1);
    m.SetCaptions(3);
    EXPECT_EQ(m.CaptionElements().Slot(2), nullptr);  // released and empty again
    EXPECT_EQ(m.Caption(), "");

    m.SetNeedles(2);
    m.SetNeedleID(5);                                     // any selector is accepted ...
    ExpectError(ErrSubscript, [&] { m.NeedleValue(); });  // ... and checked on use
    EXPECT_EQ(m.NeedleID(), 5);

    m.SetNeedles(4);
    EXPECT_EQ(m.DigitalElements().Size(), 4);
    EXPECT_EQ(m.NeedleSmoothAngles().size(), 4u);
    EXPECT_EQ(m.DigitalCount(), 4);
    m.SetNeedles(0);
    EXPECT_EQ(m.DigitalElements().Size(), 4);
    EXPECT_EQ(m.DigitalCount(), 0);

    m.SetFonts(3);
    m.SetFonts(0);
    m.SetFontID(2);
    EXPECT_NO_THROW(m.FontBold());
}

TEST(TridomoModel, GeneralProperties)
{
    TridomoModel m;
    struct Ratio {
        float ratio;
        float width;
        float height;
    };
    for (const Ratio r : {Ratio{1.0f, 1, 1}, Ratio{0.5f, 1, 2}, Ratio{2.0f, 1, 1}}) {
        m.SetAspectRatio(r.ratio);
        EXPECT_EQ(m.PictureWidthFactor(), r.width);
        EXPECT_EQ(m.PictureHeightFactor(), r.height);
    }
    ExpectError(ErrDivisionByZero, [&] { m.SetAspectRatio(0); });
    ExpectError(ErrOverflow, [&] { m.SetAspectRatio(1e-39f); });
    EXPECT_EQ(m.PictureHeightFactor(), 1.0f);

    m.SetRenderBlank(1);
    EXPECT_EQ(m.RenderBlank(), 0);  // the gauge does not allow blanking
    m.SetBlackGaugeEnabled(-1);
    m.SetRenderBlank(-1);
    EXPECT_EQ(m.RenderBlank(), 1);
    m.SetBlackGaugeEnabled(0);
    EXPECT_EQ(m.RenderBlank(), 1);
    m.SetBlackGaugeEnabled(-1);
    ExpectError(ErrOverflow, [&] { m.SetRenderBlank(-32768); });
    EXPECT_EQ(m.RenderBlank(), 1);

    m.SetCockpitPath("Cockpits\\A\\gauges1");
    EXPECT_EQ(m.CockpitPath(), "\\Cockpits\\A\\gauges1\\");
    EXPECT_EQ(m.MapSize(), 20.0f);
    EXPECT_EQ(m.MapYOffset(), 0.0f);
    m.SetScales(2);
    m.SetScaleID(0);
    m.SetScaleOriginY(3.5f);
    m.SetScaleID(1);
    EXPECT_EQ(m.MapYOffset(), 3.5f);
    m.SetDirectionX(-1);
    EXPECT_EQ(m.DirectionX(), -1);
    m.SetQuadSize(2.5f);
    EXPECT_EQ(m.QuadSizeY(), 2.5f);

    m.SetGaugeName("ASI");
    m.SetControlID(2);
    EXPECT_EQ(m.GaugeNameText(), "3 ASI");
    m.SetControlID(-1);
    EXPECT_EQ(m.GaugeNameText(), "ASI");

    ExpectError(ErrOverflow, [&] { m.SetGaugeBorderStyle(40000); });
    ExpectError(ErrInvalidPropertyValue, [&] { m.SetGaugeBorderStyle(2); });
    m.SetGaugeBorderStyle(1);
    EXPECT_EQ(m.GaugeBorderStyle(), 1);
}

TEST(TridomoModel, FaceAndFrameKeepTheirPrecision)
{
    TridomoModel m;
    m.SetBackPicValue(90);
    EXPECT_DOUBLE_EQ(m.BackPicValue(), 1.5707963705062862);
    m.SetMaskpicValue(-45);
    EXPECT_DOUBLE_EQ(m.MaskpicValue(), -0.7853981852531431);
    m.SetBackPicScale(0.1);
    EXPECT_DOUBLE_EQ(m.BackPicScale(), 0.10000000149011612);
    m.SetInflateLinScale(1.3f);
    EXPECT_EQ(m.InflateLinScale(), 1.3f);
    m.SetMaskColor(255);
    EXPECT_EQ(static_cast<uint32_t>(m.MaskColorA()), 0xFFFF0000u);
    EXPECT_FALSE(m.HasBackImage());
}

TEST(TridomoModel, ScalesAreParallelArraysAddressedByScaleID)
{
    TridomoModel m;
    EXPECT_EQ(m.ScaleMaxValue(), 0);  // scale 0 before any Scales let
    m.SetScales(3);
    m.SetScaleID(1);
    m.SetScaleMaxValue(250);
    m.SetScaleOriginX(12.5f);
    m.SetScaleClipMin(30);
    EXPECT_FLOAT_EQ(m.ScaleClipMin(), 21.715729f);
    EXPECT_EQ(m.ScaleClipMinRaw(), 30);
    EXPECT_EQ(m.ScaleOriginX(), 12.5f);
    m.ScaleEntries()[1].ScaleSpan = 270;

    m.SetScales(2);
    EXPECT_EQ(m.ScaleMaxValue(), 250);
    EXPECT_EQ(m.ScaleEntries()[1].ScaleSpan, 360);  // reset by every Scales let
    m.SetScaleID(2);
    ExpectError(ErrSubscript, [&] { m.ScaleMaxValue(); });
    ExpectError(ErrSubscript, [&] { m.SetScaleON(true); });
    m.SetScales(0);
    EXPECT_EQ(m.ScaleEntries().size(), 2u);
}

TEST(TridomoModel, BuildingARingComputesItsScaleMapping)
{
    struct Case {
        double start;
        double stop;
        double min;
        double max;
        float span;
        float range;
    };
    const Case cases[] = {
        {0, 4.71238898, 0, 300, 270, 300},
        {3.14159265, 0, 0, 100, 179.99998f, 100},  // the arc wraps through 0
        {0, 3.14159265, 100, 200, 180, 100},
    };
    for (const Case& c : cases) {
        TridomoModel m;
        m.SetScales(1);
        m.SetScaleStartAngle(c.start);
        m.SetScaleStopAngle(c.stop);
        m.SetScaleMinValue(c.min);
        m.SetScaleMaxValue(c.max);
        m.Settics(1);
        m.UpdateRingScale(0);
        const ScaleEntry& s = m.ScaleEntries()[0];
        EXPECT_FLOAT_EQ(s.ScaleSpan, c.span);
        EXPECT_FLOAT_EQ(s.ScaleRange, c.range);
        const double minimumArc = c.min / c.range * c.span * 0.0174532930056254;
        EXPECT_FLOAT_EQ(s.ScaleZeroArc, static_cast<float>(c.start - minimumArc));
        EXPECT_FLOAT_EQ(s.ScaleEndArc, static_cast<float>(c.stop - minimumArc));
    }
}

TEST(TridomoModel, FontSizeIsKeptRelativeToQuadSize)
{
    TridomoModel m;
    ExpectError(ErrDivisionByZero, [&] { m.SetFontSize(16); });
    EXPECT_EQ(m.FontSize(), 0);
    m.SetQuadSize(2);
    m.SetFontSize(16);
    EXPECT_EQ(m.FontSize(), 16);
    m.SetQuadSize(4);
    EXPECT_EQ(m.FontSize(), 32);
    EXPECT_EQ(m.FontTable()[0].FontSize, 16);
}

TEST(TridomoModel, CaptionsShareOneDrawOrder)
{
    TridomoModel m;
    m.SetCaptionDrawOrder(2);
    m.SetCaptions(2);
    m.SetCaptionID(1);
    EXPECT_EQ(m.CaptionDrawOrder(), 2);
    m.SetCaptionBackColor(-1);
    EXPECT_EQ(static_cast<uint32_t>(m.CaptionBackColorA()), 0x00FFFFFFu);
    m.SetCaptionBackColor(-2);
    EXPECT_EQ(m.CaptionBackColorA(), 0);
    m.SetCaption("Hello");
    EXPECT_EQ(m.CaptionLength(), 5);
    m.SetCaptionLength(99);
    EXPECT_EQ(m.Caption(), "Hello");
    // Reading the text back leaves the pending rebuild in place.
    EXPECT_TRUE(m.CaptionFlag());
}

TEST(TridomoModel, TicRingsCopyIntoTheirLabelElements)
{
    TridomoModel m;
    m.Settics(2);
    m.SetTicID(1);
    m.SetTicLabelRadius(13);
    m.SetTicStartValue(10);
    m.SetTicNormal(1);
    m.SetTicScaleID(1);
    m.CopyTicToLabel(1);
    EXPECT_EQ(m.TicID(), 1);
    const clsShapes3D* label = m.TicLabelElements().Slot(1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->TicInnerRadius, 13);
    EXPECT_EQ(label->TicOuterRadius, 13);
    EXPECT_EQ(label->TicScaleID, 1);
    EXPECT_TRUE(label->TicLabelRotated);
    EXPECT_DOUBLE_EQ(label->TicStartValue(), m.TicStartValue() * 0.0174532930056254);
}

TEST(TridomoModel, PrepareScalesCopiesScalesAndReadouts)
{
    TridomoModel m;
    m.SetScales(1);
    m.SetScaleStopAngle(4.71238898);
    m.SetScaleMaxValue(300);
    m.SetScaleDirection(-1);
    m.Settics(1);
    m.SetTicFloatOffset(0.25);
    m.SetNeedles(1);
    m.SetNeedleDigital(true);
    m.SetNeedleDigitalColor(255);
    m.SetNeedleDigitalX(4);
    m.SetBugs(1);
    m.PrepareScales();
    const clsShapes3D& needle = *m.NeedleElements().Slot(0);
    EXPECT_FLOAT_EQ(static_cast<float>(needle.MyScaleStop), 4.71238898f);
    EXPECT_EQ(needle.MyScaleDirection, -1);
    EXPECT_EQ(m.BugElements().Slot(0)->MyTicOffset, 0.25);
    const clsShapes3D& readout = *m.DigitalElements().Slot(0);
    EXPECT_EQ(readout.CaptionColor(), 255);
    EXPECT_EQ(readout.CaptionX, 4);
    m.SetNeedleValue(100);  // 100 of 300 over 270 degrees: 90
    EXPECT_NEAR(m.NeedleElements().Slot(0)->NeedleVar(), 4.71238898 - 90 * 0.0174532930056254, 1e-6);
}

TEST(TridomoModel, FormatTicLabelAppliesFactorAndDecimals)
{
    RegionalGuard region('.', ',');
    TridomoModel m;
    m.SetTicFactor(0.1f);
    m.SetTicDecimals(1);
    EXPECT_EQ(m.FormatTicLabel("N"), "N");
    EXPECT_EQ(m.FormatTicLabel("125"), "12.5");
    EXPECT_EQ(m.FormatTicLabel("0"), "0");
    EXPECT_EQ(m.FormatTicLabel("-125"), "-12.5");
}
