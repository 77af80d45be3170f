#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "CurveFakes.h"
#include "common/curves/CurveGraph.h"
#include "common/curves/frmXY.h"

namespace {

void Mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(frmXY, DraggingAPointAndOkWriteTheStickCurve)
{
    FakeStickCurve stick;
    frmXY w;
    w.SetStickTable([&](int id) -> IStickCurve* { return id == 2 ? &stick : nullptr; });
    w.InitForStick(2, 16384);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sensitivity"));
    EXPECT_TRUE(w.optMode[0]->isChecked());
    EXPECT_EQ(w.txtX->text(), QStringLiteral("0"));
    w.show();

    CurveGraph* g = w.Pic1;
    const QPointF from = g->ToPixels(w.Model().Position(3));
    const QPointF to = g->ToPixels({w.Model().Column(66), w.Model().Row(80)});
    Mouse(g, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(g, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Mouse(g, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_NEAR(w.txtY->text().toFloat(), 80, 1);
    w.cmdOK->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_NEAR(stick.Y1 + 33 * stick.M1 + 33 * stick.M2, w.Model().Point(3).y(), 1e-3);
    EXPECT_GT(stick.M2, 1.3f);
}

TEST(frmXY, CancelWritesNothingWhateverModeWasChosen)
{
    FakeNeedle needle;
    needle.values = {1, 1, 1, 1, 100, 0, 300};  // a parabola
    frmXY w;
    w.InitForGauge(&needle);
    EXPECT_TRUE(w.optMode[1]->isChecked());
    EXPECT_EQ(needle.writes, 0);
    w.optMode[0]->click();
    EXPECT_EQ(w.Model().N(), 5);
    w.cmdCancel->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(needle.writes, 0);
    EXPECT_FALSE(needle.hasSens);

    // Choosing the parabola by hand on a linear needle and cancelling
    // leaves the needle as it was.
    FakeNeedle linear;
    linear.values = {1, 1, 1, 1, 100, 150, 225};
    w.InitForGauge(&linear);
    EXPECT_TRUE(w.optMode[0]->isChecked());
    w.optMode[1]->click();
    EXPECT_EQ(w.Model().N(), 3);
    w.cmdCancel->click();
    EXPECT_EQ(linear.writes, 0);
    EXPECT_FLOAT_EQ(linear.values.X3, 150);
    EXPECT_FLOAT_EQ(linear.values.M3, 1);

    // Typed text changes nothing.
    EXPECT_TRUE(w.txtX->isReadOnly());
}

TEST(frmXY, TheServersDefaultWritesTheLinearCurve)
{
    FakeStickCurve stick;
    stick.X3 = 0;
    frmXY w(CurveEditorModel::Variant::Server);
    w.SetStickTable([&](int) -> IStickCurve* { return &stick; });
    w.InitForStick(0, 0);
    EXPECT_TRUE(w.optMode[1]->isChecked());
    w.cmdDefault->click();
    EXPECT_TRUE(w.optMode[0]->isChecked());
    EXPECT_FLOAT_EQ(stick.X3, 66);
}
