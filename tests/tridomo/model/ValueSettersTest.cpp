#include <gtest/gtest.h>

#include "TridomoTestSupport.h"
#include "tridomo/model/TridomoModel.h"

namespace {

// A model whose scale 1 maps a range of 100 onto 270 degrees, as after a
// build, with one element of each moving kind on it.
class OnScale : public ::testing::Test {
protected:
    OnScale()
    {
        m.SetScales(3);
        m.ScaleEntries()[1].ScaleRange = 100;
        m.ScaleEntries()[1].ScaleSpan = 270;
        m.SetNeedles(2);
        m.SetNeedleScaleID(1);
        m.SetBugs(1);
        m.SetBugScaleID(1);
        m.Settics(1);
        m.SetTicScaleID(1);
        m.SetAnnulars(1);
        m.SetAnnularScaleID(1);
    }
    TridomoModel m;
};

constexpr double kDegree = 0.0174532930056254;

}  // namespace

TEST_F(OnScale, ValuesMapOntoTheScaleWithoutItsMinimum)
{
    m.SetNeedleValue(50);
    EXPECT_DOUBLE_EQ(m.NeedleValue(), 2.356194555759429);
    m.SetBugValue(50);
    EXPECT_DOUBLE_EQ(m.BugValue(), 135);
    m.SetBugValue(-5);
    EXPECT_DOUBLE_EQ(m.BugValue(), -13.5);  // bugs have no stop
    m.SetTicValue(100);
    EXPECT_DOUBLE_EQ(m.TicValue(), 270);
    m.SetAnnularValue(50);
    EXPECT_DOUBLE_EQ(m.AnnularValue(), 2.356194555759429);
    m.SetNeedleValue(150);  // no upper limit
    EXPECT_DOUBLE_EQ(m.NeedleValue(), 405 * kDegree);
}

TEST_F(OnScale, EveryValueSetterSelectsItsScale)
{
    for (auto set : {&TridomoModel::SetNeedleValue, &TridomoModel::SetBugValue, &TridomoModel::SetTicValue,
                     &TridomoModel::SetAnnularValue}) {
        m.SetScaleID(0);
        (m.*set)(10);
        EXPECT_EQ(m.ScaleID(), 1);
    }
}

TEST_F(OnScale, TheNeedleStopIsALowerLimit)
{
    m.SetNeedleDigital(true);
    m.SetNeedleValue(-5);
    EXPECT_EQ(m.NeedleValue(), 0);
    EXPECT_EQ(m.DigitalElements().Slot(0)->Caption(), "-5");  // the value as the host passed it
    m.SetNeedleValue(std::nan(""));
    EXPECT_EQ(m.NeedleValue(), 0);
    m.SetNeedleStopValue(-10);
    m.SetNeedleValue(-5);
    EXPECT_DOUBLE_EQ(m.NeedleValue(), -0.2356194555759429);
    m.SetNeedleDigital(false);
    m.SetNeedleValue(7);
    EXPECT_EQ(m.DigitalElements().Slot(0)->Caption(), "-5");
}

TEST_F(OnScale, SmoothingMovesATenthOfTheWay)
{
    m.SetNeedleSmoothing(true);
    // A needle's first smoothed value is where it starts: a gauge built
    // anew shows its value at once instead of travelling there from 0.
    m.SetNeedleValue(100);
    EXPECT_EQ(m.NeedleSmoothAngles()[0], 270.0f);
    const float expected[] = {243.0f, 218.6999969482422f, 196.8300018310547f};
    for (float entry : expected) {
        m.SetNeedleValue(0);
        EXPECT_EQ(m.NeedleSmoothAngles()[0], entry);
    }
    m.SetNeedleSmoothing(false);
    m.SetNeedleValue(0);
    m.SetNeedleSmoothing(true);
    m.SetNeedleValue(0);  // smoothing starts again from its own entry
    EXPECT_FLOAT_EQ(m.NeedleSmoothAngles()[0], 196.83f * 0.9f);

    m.SetNeedleID(1);
    m.SetNeedleScaleID(1);
    m.SetNeedleSmoothing(true);
    m.SetNeedleValue(100);
    m.SetNeedleValue(0);
    const float first = m.NeedleSmoothAngles()[0];
    m.SetNeedles(1);
    m.SetNeedles(2);
    EXPECT_EQ(m.NeedleSmoothAngles()[1], 0);  // a dropped entry comes back new
    EXPECT_EQ(m.NeedleSmoothAngles()[0], first);
    m.SetNeedleID(1);
    m.SetNeedleScaleID(1);
    m.SetNeedleSmoothing(true);
    m.SetNeedleValue(50);
    EXPECT_EQ(m.NeedleSmoothAngles()[1], 135.0f);
}

TEST_F(OnScale, TheFirstSmoothedSetShowsItsValue)
{
    m.SetNeedleSmoothing(true);
    m.SetNeedleValue(100);
    EXPECT_DOUBLE_EQ(m.NeedleValue(), 270 * kDegree);
    // A value that is not a number shows the stop, smoothed or not.
    m.SetNeedleID(1);
    m.SetNeedleScaleID(1);
    m.SetNeedleSmoothing(true);
    m.SetNeedleValue(std::nan(""));
    EXPECT_EQ(m.NeedleValue(), 0);
}

// What the value mapping raises before any scale exists, and that a failed
// set leaves the element and the smoothing entry as they were.
TEST(ValueMapping, ErrorsBeforeAnyScale)
{
    struct Case {
        const char* what;
        void (TridomoModel::*set)(double);
    };
    const Case cases[] = {{"needle", &TridomoModel::SetNeedleValue},
                          {"bug", &TridomoModel::SetBugValue},
                          {"tic", &TridomoModel::SetTicValue},
                          {"annular", &TridomoModel::SetAnnularValue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TridomoModel m;
        ExpectError(ErrDivisionByZero, [&] { (m.*c.set)(5); });
        ExpectError(ErrOverflow, [&] { (m.*c.set)(0); });
        EXPECT_EQ(m.NeedleValue(), 0);
        EXPECT_EQ(m.BugValue(), 0);
        EXPECT_EQ(m.TicValue(), 0);
        EXPECT_EQ(m.AnnularValue(), 0);
    }
    TridomoModel m;
    m.SetScales(1);
    m.SetNeedleScaleID(4);
    ExpectError(ErrSubscript, [&] { m.SetNeedleValue(5); });
    EXPECT_EQ(m.ScaleID(), 4);  // the selector moved before the failure
    m.SetNeedleScaleID(0);
    m.SetNeedleSmoothing(true);  // Needles never set: no smoothing entry
    ExpectError(ErrSubscript, [&] { m.SetNeedleValue(5); });
    EXPECT_EQ(m.NeedleValue(), 0);
}

TEST(ValueMapping, ScalesWithoutARingTurnByTheValueInDegrees)
{
    TridomoModel m;
    m.SetScales(1);
    m.SetTicValue(45);
    EXPECT_DOUBLE_EQ(m.TicValue(), 45);
    m.SetNeedleValue(30);
    EXPECT_DOUBLE_EQ(m.NeedleValue(), 30 * kDegree);
    m.SetBugOrthoValue(90);
    EXPECT_DOUBLE_EQ(m.BugOrthoValue(), 1.5707963705062862);
}

TEST(ValueMapping, AfterBuildingTheRingTheScaleCounts)
{
    TridomoModel m;
    m.SetScales(1);
    m.SetScaleStopAngle(4.71238898);
    m.SetScaleMaxValue(300);
    m.Settics(1);
    m.UpdateRingScale(0);
    m.SetTicValue(100);
    EXPECT_NEAR(m.TicValue(), 90, 1e-4);
    m.SetScaleMinValue(100);  // the minimum is not subtracted
    m.SetScaleMaxValue(200);
    m.SetScaleStopAngle(1.57079633);
    m.UpdateRingScale(0);
    m.SetTicValue(100);
    EXPECT_NEAR(m.TicValue(), 90, 1e-4);
}

TEST(DoSensitivity, PassesTheValueThroughTheNeedlesCurve)
{
    TridomoModel m;
    m.SetScales(1);
    m.SetNeedles(2);
    m.Settics(1);
    m.SetNeedleScalar(2);
    // The straight curve a gauge file gives a needle on a scale of 300.
    m.SetNeedleM1(1);
    m.SetNeedleX2(100);
    m.SetNeedleM2(1);
    m.SetNeedleX3(150);
    m.SetNeedleM3(1);
    m.SetNeedleX4(225);
    m.SetNeedleM4(1);
    m.DoSensitivity(0, 1, 60);
    EXPECT_EQ(m.NeedleID(), 1);
    EXPECT_DOUBLE_EQ(m.NeedleValue(), 120 * kDegree);
    m.SetNeedleID(0);
    m.SetNeedleM2(0.5f);  // flatter beyond 100
    m.DoSensitivity(1, 0, 100);
    EXPECT_EQ(m.TicID(), 0);
    EXPECT_NEAR(m.TicValue(), 100 + 25 + 50, 1e-9);
    m.SetNeedleID(0);
    m.DoSensitivity(7, 0, 10);  // other indicators set nothing
    EXPECT_EQ(m.NeedleID(), 0);
}
