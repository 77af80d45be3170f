#include <gtest/gtest.h>

#include <QStringList>

#include "CurveFakes.h"
#include "common/curves/CurveEditorModel.h"

namespace {

QStringList Labels(const std::vector<CurveEditorModel::Tick>& ticks)
{
    QStringList out;
    for (const auto& t : ticks)
        out << t.label;
    return out;
}

CurveEditorModel LoadedStick(FakeStickCurve& stick, CurveEditorModel::Variant v = CurveEditorModel::Variant::Client)
{
    CurveEditorModel m(v);
    m.InitForStick(&stick, 0, 16384);
    return m;
}

}  // namespace

TEST(CurveEditorModel, DefaultStickCurveShowsTheDiagonalOnItsScales)
{
    FakeStickCurve stick;
    CurveEditorModel m = LoadedStick(stick);
    ASSERT_EQ(m.N(), 4);
    EXPECT_EQ(m.CurrentMode(), CurveEditorModel::Mode::Linear);
    const QPointF expected[] = {{0, 0}, {33, 33}, {66, 66}, {100, 100}};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(m.Point(i), expected[i - 1]) << i;
    const auto& g = m.Graph();
    EXPECT_EQ(Labels(g.xTicks), (QStringList{"0", "12.5", "25", "37.5", "50", "62.5", "75", "87.5", "100"}));
    EXPECT_EQ(Labels(g.yTicks),
              (QStringList{"0", "13.375", "26.75", "40.125", "53.5", "66.875", "80.25", "93.625", "107"}));
    EXPECT_FLOAT_EQ(g.xTicks[1].at - g.xTicks[0].at, 462);  // 462.5 to even
    EXPECT_FLOAT_EQ(g.yTicks[0].at - g.yTicks[1].at, 463);  // just above 462.5
    EXPECT_FLOAT_EQ(g.topLimit, 346);
    EXPECT_FLOAT_EQ(g.bottomLimit, 4050);
    EXPECT_FLOAT_EQ(g.lastTickColumn, 350 + 8 * 462);
    EXPECT_FLOAT_EQ(m.Column(0), 350);
    EXPECT_FLOAT_EQ(m.Column(100), 4050);
    EXPECT_FLOAT_EQ(m.ValueOfRow(m.Row(42)), 42);
}

TEST(CurveEditorModel, APressPicksTheFirstPointWithinItsSquare)
{
    FakeStickCurve stick;
    stick.X2 = 34;  // points 2 and 3 of a steep curve lie close
    stick.X3 = 35;
    CurveEditorModel m = LoadedStick(stick);
    const QPointF p2 = m.Position(2), p3 = m.Position(3);
    ASSERT_LT(p3.x() - p2.x(), 80);
    EXPECT_TRUE(m.Press((p2 + p3) / 2));
    EXPECT_EQ(m.Selected(), 2);
    EXPECT_FALSE(m.Press(m.Position(1) + QPointF(40, 0)));
    EXPECT_EQ(m.Selected(), 0);
    EXPECT_TRUE(m.Press(m.Position(1) + QPointF(39, -39)));
    EXPECT_EQ(m.Selected(), 1);
}

TEST(CurveEditorModel, DraggingKeepsPointsBetweenTheirNeighboursAndLimits)
{
    FakeStickCurve stick;
    CurveEditorModel m = LoadedStick(stick);
    const auto& g = m.Graph();
    ASSERT_TRUE(m.Press(m.Position(2)));
    struct Case {
        QPointF to;
        QPointF point;  // where point 2 is afterwards
    };
    const float col50 = m.Column(50), row40 = m.Row(40);
    const Case cases[] = {
        {{col50, row40}, {50, 40}},                   // accepted
        {{m.Column(66), row40}, {50, 40}},            // onto the next point's column
        {{m.Column(0), row40}, {50, 40}},             // onto the first point's column
        {{col50, g.topLimit}, {50, 40}},              // onto the top limit row
        {{col50, g.bottomLimit}, {50, 40}},           // onto the bottom limit row
        {{m.Column(20), m.Row(10.6f)}, {20, 10.6f}},  // linear keeps the unrounded values
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(m.Move(c.to));
        EXPECT_NEAR(m.Point(2).x(), c.point.x(), 1e-3) << c.to.x();
        EXPECT_NEAR(m.Point(2).y(), c.point.y(), 1e-3) << c.to.y();
    }
    EXPECT_EQ(m.TextX(), QStringLiteral("20"));
    EXPECT_EQ(m.TextY(), QStringLiteral("11"));  // shown to 0 decimals
    EXPECT_TRUE(m.Release(m.Position(2)));
    EXPECT_EQ(m.Selected(), 0);
    EXPECT_FALSE(m.Move({col50, row40}));

    // The ends move up and down only.
    ASSERT_TRUE(m.Press(m.Position(4)));
    EXPECT_TRUE(m.Move({m.Column(70), m.Row(90)}));
    EXPECT_FLOAT_EQ(m.Point(4).x(), 100);
    EXPECT_NEAR(m.Point(4).y(), 90, 1e-3);
    EXPECT_EQ(m.TextX(), QStringLiteral("100"));  // the last tick's column, 99.9 to 0 decimals
    ASSERT_TRUE(m.Press(m.Position(1)));
    EXPECT_TRUE(m.Move({m.Column(30), m.Row(5)}));
    EXPECT_FLOAT_EQ(m.Point(1).x(), 0);
    EXPECT_EQ(m.TextX(), QStringLiteral("0"));
}

TEST(CurveEditorModel, OkTurnsTheStickPointsBackIntoTheCurve)
{
    FakeStickCurve stick;
    stick.Y1 = 10;
    stick.M1 = 0.5f;
    CurveEditorModel m = LoadedStick(stick);
    m.Apply();
    EXPECT_FLOAT_EQ(stick.Y1, 10);
    EXPECT_FLOAT_EQ(stick.M1, 0.5f);
    EXPECT_FLOAT_EQ(stick.X2, 33);
    EXPECT_FLOAT_EQ(stick.M2, 1);
    EXPECT_FLOAT_EQ(stick.X3, 66);
    EXPECT_FLOAT_EQ(stick.M3, 1);

    // A parabola switched to three segments ends in two points at 100: the
    // last break point goes halfway.
    FakeStickCurve parabola;
    parabola.X3 = 0;
    parabola.M1 = 0;
    parabola.M2 = 1;
    parabola.M3 = 0;
    CurveEditorModel p = LoadedStick(parabola);
    EXPECT_EQ(p.CurrentMode(), CurveEditorModel::Mode::SecondDegree);
    EXPECT_EQ(p.N(), 3);
    p.SelectMode(CurveEditorModel::Mode::Linear);
    EXPECT_EQ(p.N(), 4);
    p.Apply();
    EXPECT_FLOAT_EQ(parabola.X3, (33 + 100) / 2.0f);
    EXPECT_FLOAT_EQ(parabola.M1, 1);
}

TEST(CurveEditorModel, OkOnAParabolaFitsThePointsAtTheEditorsDecimals)
{
    FakeStickCurve stick;
    stick.X3 = 0;
    stick.X2 = 50;
    stick.M1 = 0.01f;  // 0, 25, 100 at 0, 50, 100
    stick.M2 = 0;
    stick.M3 = 0;
    CurveEditorModel m = LoadedStick(stick);
    EXPECT_FLOAT_EQ(m.Point(2).y(), 25);
    ASSERT_TRUE(m.Press(m.Position(2)));
    m.Move({m.Column(50.4f), m.Row(30.3f)});
    EXPECT_FLOAT_EQ(m.Point(2).x(), 50);  // stored to 0 decimals in this mode
    EXPECT_FLOAT_EQ(m.Point(2).y(), 30);
    m.Apply();
    EXPECT_FLOAT_EQ(stick.X3, 0);
    // Through (0, 0), (50, 30), (100, 100): a = 0.008, b = 0.2, c = 0.
    EXPECT_NEAR(stick.M1, 0.008, 1e-6);
    EXPECT_NEAR(stick.M2, 0.2, 1e-5);
    EXPECT_NEAR(stick.M3, 0, 1e-4);

    // A needle works to two decimals, so a parabola over a 0..1 scale keeps
    // its shape: through (0, 0), (0.5, 0.3), (0.9, 0.9), a = 1, b = 0.1.
    FakeNeedle needle;
    needle.min = 0;
    needle.max = 1;
    needle.values = {0, 1, 0, 0, 0.5f, 0, 1};
    CurveEditorModel n;
    n.InitForGauge(&needle);
    ASSERT_EQ(n.CurrentMode(), CurveEditorModel::Mode::SecondDegree);
    ASSERT_TRUE(n.Press(n.Position(2)));
    n.Move({n.Column(0.5f), n.Row(0.3f)});
    n.Release({});
    EXPECT_FLOAT_EQ(n.Point(2).y(), 0.3f);
    n.Apply();
    EXPECT_FLOAT_EQ(needle.values.X3, 0);
    EXPECT_NEAR(needle.values.M1, 1, 1e-4);
    EXPECT_NEAR(needle.values.M2, 0.1, 1e-4);
    EXPECT_NEAR(needle.values.M3, 0, 1e-4);
    EXPECT_FLOAT_EQ(needle.values.X4, 1);

    // Default writes nothing for a stick parabola on the client ...
    stick.writes = 0;
    m.WriteDefaults();
    EXPECT_EQ(stick.writes, 0);
    // ... and the linear defaults on the server, which selects Linear first.
    CurveEditorModel s = LoadedStick(stick, CurveEditorModel::Variant::Server);
    s.WriteDefaults();
    EXPECT_EQ(s.CurrentMode(), CurveEditorModel::Mode::Linear);
    EXPECT_FLOAT_EQ(stick.X2, 33);
    EXPECT_FLOAT_EQ(stick.X3, 66);
    EXPECT_FLOAT_EQ(stick.M1, 1);
}

TEST(CurveEditorModel, TheServersGraphHasOneScaleAndWholeValues)
{
    FakeStickCurve stick;
    CurveEditorModel m = LoadedStick(stick, CurveEditorModel::Variant::Server);
    const auto& g = m.Graph();
    EXPECT_EQ(Labels(g.xTicks), (QStringList{"0", "25", "50", "75", "100"}));
    EXPECT_EQ(Labels(g.yTicks), (QStringList{"0", "25", "50", "75", "100"}));
    EXPECT_FLOAT_EQ(g.xScale, g.yScale);
    EXPECT_FLOAT_EQ(g.topLimit, 4400 - (4 * 925 + 350));
    ASSERT_TRUE(m.Press(m.Position(2)));
    m.Move({m.Column(40.4f), m.Row(20.6f)});
    EXPECT_FLOAT_EQ(m.Point(2).x(), 40);
    EXPECT_FLOAT_EQ(m.Point(2).y(), 21);
    m.SelectMode(CurveEditorModel::Mode::SecondDegree);
    EXPECT_EQ(m.N(), 3);
}

TEST(CurveEditorModel, NeedleCurvesLoadApplyAndDefault)
{
    FakeNeedle needle;
    needle.values = {1, 1, 1, 1, 100, 150, 225};  // the plain curve of a 0..300 scale
    CurveEditorModel m;
    m.InitForGauge(&needle);
    ASSERT_EQ(m.N(), 5);
    for (int i = 1; i <= 5; ++i)
        EXPECT_FLOAT_EQ(m.Point(i).x(), m.Point(i).y()) << i;
    EXPECT_FLOAT_EQ(m.Point(5).x(), 300);

    ASSERT_TRUE(m.Press(m.Position(1)));
    m.Move({m.Column(0), m.Row(20)});
    m.Release({});
    m.Apply();
    EXPECT_FLOAT_EQ(needle.values.M1, 1);  // Y2 / X2 whatever the first point's height
    EXPECT_TRUE(needle.hasSens);

    m.WriteDefaults();
    EXPECT_FLOAT_EQ(needle.values.X2, 150);
    EXPECT_FLOAT_EQ(needle.values.X3, 225);
    EXPECT_FLOAT_EQ(needle.values.X4, 300);

    // A last point below the scale minimum is shown at it.
    FakeNeedle low;
    low.min = 10;
    low.values = {1, 1, 1, -5, 100, 150, 225};
    CurveEditorModel l;
    l.InitForGauge(&low);
    EXPECT_FLOAT_EQ(l.Point(5).y(), 10);

    // Choosing the parabola by hand writes nothing; OK then writes the fit
    // with its marker, and a load writes nothing either.
    needle.writes = 0;
    m.SelectMode(CurveEditorModel::Mode::SecondDegree);
    EXPECT_EQ(needle.writes, 0);
    EXPECT_FLOAT_EQ(needle.values.X3, 225);
    m.Apply();
    EXPECT_EQ(needle.writes, 1);
    EXPECT_FLOAT_EQ(needle.values.X3, 0);
    EXPECT_FLOAT_EQ(needle.values.M4, 0);
    m.InitForGauge(&needle);
    EXPECT_EQ(needle.writes, 1);
    EXPECT_EQ(m.N(), 3);

    // A stick opened after a needle works in whole numbers again.
    FakeStickCurve stick;
    m.InitForStick(&stick, 1, 0);
    ASSERT_TRUE(m.Press(m.Position(2)));
    m.Move({m.Column(40), m.Row(20.4f)});
    EXPECT_EQ(m.TextY(), QStringLiteral("20"));
}

TEST(CurveEditorModel, AGraphWithoutRangeStaysFinite)
{
    FakeNeedle flat;
    flat.max = 0;
    flat.values = {1, 1, 1, 1, 0, 0, 0};
    flat.values.X3 = 0;
    CurveEditorModel m;
    m.InitForGauge(&flat);
    m.SelectMode(CurveEditorModel::Mode::Linear);  // the fifth point is still (0, 0)
    m.Refresh();
    EXPECT_TRUE(std::isfinite(m.Graph().xScale));
    EXPECT_TRUE(std::isfinite(m.Graph().yScale));
    m.Apply();
    EXPECT_TRUE(std::isfinite(flat.values.M4));
}
