#include <gtest/gtest.h>

#include "TridomoTestSupport.h"
#include "tridomo/model/clsShapes3D.h"
#include "tridomo/model/modPublic.h"

TEST(clsShapes3D, AFreshElementReadsZero)
{
    const clsShapes3D e;
    EXPECT_EQ(e.Vertices(), 0);
    EXPECT_EQ(e.VertexArray().size(), 1u);  // one zeroed record all the same
    EXPECT_EQ(e.TicLabels(), 0);
    EXPECT_TRUE(e.ClassType.isEmpty());
    EXPECT_EQ(e.AnnularColor(), 0);
    EXPECT_EQ(e.AnnularColorA(), 0);
    EXPECT_EQ(e.SymbolColorA(), 0);
    EXPECT_FALSE(e.CaptionFlag);
}

TEST(clsShapes3D, AnglesAreKeptInRadiansWithTheDegreeFactor)
{
    clsShapes3D e;
    e.SetNeedleValue(90);
    EXPECT_DOUBLE_EQ(e.NeedleValue(), 1.5707963705062862);
    e.SetBugValue(90);
    EXPECT_DOUBLE_EQ(e.BugValue(), 90);  // bugs and tic rings read back in degrees
    EXPECT_DOUBLE_EQ(e.BugRadians(), 90 * modPublic::kDegreeFactor);
    e.SetIconValue(90);
    EXPECT_DOUBLE_EQ(e.IconValue(), 1.5707963705062866);  // single precision
    e.SetLineCourse(90);
    EXPECT_DOUBLE_EQ(e.LineCourse(), 1.5707963705062862);
    e.SetLineValue(90);
    EXPECT_DOUBLE_EQ(e.LineValue(), 1.5707963705062866);

    e.MyScaleStart = 0.5;
    e.SetNeedleValue(10);
    EXPECT_DOUBLE_EQ(e.NeedleVar(), 0.674532930056254);
    e.MyScaleDirection = -1;
    e.MyScaleStop = 4.0;
    EXPECT_DOUBLE_EQ(e.NeedleVar(), 3.825467069943746);

    e.TicFloatOffset = 0.1;
    e.SetTicValue(30);
    EXPECT_DOUBLE_EQ(e.TicValue(), 30);
    EXPECT_DOUBLE_EQ(e.TicVar(), 0.1 + 30 * modPublic::kDegreeFactor);

    e.SetSymbolVar(0.5);
    e.SetSymbolValue(10);
    EXPECT_FLOAT_EQ(e.SymbolValue(), static_cast<float>(10 * modPublic::kDegreeFactor + 0.5));
    e.SetSymbolVar(1.0);  // only later SymbolValue lets add it
    EXPECT_FLOAT_EQ(e.SymbolValue(), static_cast<float>(10 * modPublic::kDegreeFactor + 0.5));
}

TEST(clsShapes3D, OpacityTakesEffectAtTheNextColourLet)
{
    clsShapes3D e;
    e.SetSymbolColor(0x0000FF);
    EXPECT_EQ(static_cast<uint32_t>(e.SymbolColorA()), 0x00FF0000u);  // opacity still 0
    e.IconOpacity = 128;
    e.SetIconColor(0xFFFFFF);
    e.IconOpacity = 255;
    EXPECT_EQ(static_cast<uint32_t>(e.IconColorA()) >> 24, 128u);
    e.SetIconColor(0xFFFFFF);
    EXPECT_EQ(static_cast<uint32_t>(e.IconColorA()) >> 24, 255u);
    e.TicOpacity = 128;
    e.SetTicColor(255);
    EXPECT_EQ(static_cast<uint32_t>(e.TicColorA()), 0x80FF0000u);

    e.LineOpacity = 40000;  // beyond 16 bits: refused, nothing changes
    ExpectError(ErrOverflow, [&] { e.SetLineColor(255); });
    EXPECT_EQ(e.LineColor(), 0);
}

TEST(clsShapes3D, LetsRaiseDirtyFlagsAndGettersLeaveThem)
{
    clsShapes3D e;
    e.SetAnnularColor(0);  // a black band read into a fresh element is opaque black
    EXPECT_EQ(static_cast<uint32_t>(e.AnnularColorA()), 0xFF000000u);
    EXPECT_FALSE(e.AnnularFlag);  // but unchanged, so nothing to rebuild
    e.SetAnnularStopValue(0);
    EXPECT_FALSE(e.AnnularFlag);
    e.SetAnnularStopValue(5);
    EXPECT_TRUE(e.AnnularFlag);
    (void)e.AnnularColor();
    (void)e.AnnularColorA();
    (void)e.AnnularStopValue();
    EXPECT_TRUE(e.AnnularFlag);

    e.SetCaption("ABC");
    e.CaptionFlag = false;
    e.SetCaption("ABC");
    EXPECT_FALSE(e.CaptionFlag);
    e.SetCaption("abc");
    EXPECT_TRUE(e.CaptionFlag);
    EXPECT_EQ(e.CaptionLength, 3);
    (void)e.Caption();
    EXPECT_TRUE(e.CaptionFlag);

    e.SetMapLabel("");
    e.MapLabelFlag = false;
    e.SetMapLabel("");
    EXPECT_TRUE(e.MapLabelFlag);  // raised even for the same text

    e.SetIconX(1);
    (void)e.IconX();
    (void)e.IconColorA();
    EXPECT_TRUE(e.IconFlag);
    e.SetLineX1(1);
    (void)e.LineX1();
    (void)e.LineCourse();
    EXPECT_TRUE(e.LineFlag);
}

TEST(clsShapes3D, CaptionBeyond16BitsIsStoredThenOverflows)
{
    clsShapes3D e;
    e.SetCaption("short");
    e.CaptionFlag = false;
    const QString huge(40000, QLatin1Char('x'));
    ExpectError(ErrOverflow, [&] { e.SetCaption(huge); });
    EXPECT_EQ(e.Caption(), huge);
    EXPECT_EQ(e.CaptionLength, 5);
    EXPECT_FALSE(e.CaptionFlag);
}

TEST(clsShapes3D, LabelTablesAreSizedByCountTimesRepeat)
{
    clsShapes3D e;
    e.TicLabelRepeat = 1;
    e.SetTicLabels(2);
    e.SetLabelValue(Variant::FromInteger(0), "kept?");
    e.TicLabelRepeat = 2;
    e.SetTicLabels(3);
    EXPECT_EQ(e.TicLabels(), 6);
    EXPECT_EQ(e.LabelValue(Variant::FromInteger(0)), "");  // made anew
    e.SetLabelValue(Variant::FromInteger(5), "last");
    EXPECT_EQ(e.LabelValue(Variant::FromDouble(4.6)), "last");  // 4.6 is entry 5
    e.SetLabelValue(Variant::FromText("1"), "one");
    EXPECT_EQ(e.LabelValue(Variant::FromInteger(1)), "one");
    e.SetLabelID(Variant::FromInteger(2), 7);
    EXPECT_EQ(e.LabelID(Variant::FromInteger(2)), 7);
    ExpectError(ErrSubscript, [&] { e.LabelValue(Variant::FromInteger(6)); });
    ExpectError(ErrSubscript, [&] { e.SetLabelID(Variant::FromInteger(-1), 1); });
    ExpectError(ErrTypeMismatch, [&] { e.LabelValue(Variant::FromText("x")); });

    e.SetTicLabels(0);
    e.SetTicLabels(-1);
    EXPECT_EQ(e.TicLabels(), 6);
    EXPECT_EQ(e.LabelValue(Variant::FromInteger(5)), "last");

    e.TicLabelRepeat = 300;
    ExpectError(ErrOverflow, [&] { e.SetTicLabels(200); });
    EXPECT_EQ(e.TicLabels(), 6);
    e.TicLabelRepeat = 0;  // never set: no label can be addressed
    e.SetTicLabels(4);
    EXPECT_EQ(e.TicLabels(), 0);
}

TEST(clsShapes3D, TicNormalAboveZeroTurnsTheLabels)
{
    clsShapes3D e;
    e.SetTicNormal(2);
    EXPECT_TRUE(e.TicLabelRotated);
    e.SetTicNormal(0);
    EXPECT_TRUE(e.TicLabelRotated);
}

TEST(clsShapes3D, NonLinearLayoutFollowsTheCurve)
{
    clsShapes3D e;
    e.TicM1 = 2;
    e.TicX2 = 10;
    e.TicM2 = 1;
    e.TicX3 = 20;
    e.TicM3 = 0.5f;
    e.TicX4 = 40;
    e.TicM4 = 0.25f;
    EXPECT_FLOAT_EQ(e.NonLinValue(5), 10);
    EXPECT_FLOAT_EQ(e.NonLinValue(15), 25);
    EXPECT_FLOAT_EQ(e.NonLinValue(30), 35);
    EXPECT_FLOAT_EQ(e.NonLinValue(60), 45);
    EXPECT_FLOAT_EQ(e.NonLinValue(-15), -25);
    e.TicX3 = 0;  // second degree: M1 v^2 + M2 v + M3, whatever the sign
    EXPECT_FLOAT_EQ(e.NonLinValue(-2), 2 * 4 - 2 + 0.5f);
    EXPECT_FLOAT_EQ(e.NonLinValue(0), 0.5f);  // continuous: no jump at 0
    EXPECT_NEAR(e.NonLinValue(0.001f), e.NonLinValue(0), 0.01f);
}

TEST(clsShapes3D, VertexArrayIsSizedAndChecked)
{
    clsShapes3D e;
    e.SetVertices(4);
    EXPECT_EQ(e.VertexArray().size(), 4u);
    e.DefineVertex(3, 1, 2, 3, 0xFF00FF00, 0, 0.5f, 1);
    EXPECT_EQ(e.VertexArray()[3], (GaugeVertex{1, 2, 3, 0xFF00FF00, 0, 0.5f, 1}));
    ExpectError(ErrSubscript, [&] { e.DefineVertex(4, 0, 0, 0, 0, 0, 0, 0); });
}
