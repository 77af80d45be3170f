// The mouse on the panel's gauges and labels: moves that save at once,
// locking, the busy marker, control arrays and label drops.
#include <QLabel>
#include <QTest>
#include "TwinPanel.h"
#include "client/panel/ISetupWindows.h"
#include "client/panel/LabelSettings.h"
#include "client/panel/PanelMouse.h"
#include "client/panel/RadioSettings.h"

namespace {

// The set-up windows as a list of what was asked of them.
class RecordingSetups : public ISetupWindows {
public:
    explicit RecordingSetups(QStringList& asked) : asked_(asked) {}
    void ShowGaugeSetup(frmPanel&, QWidget* gauge) override { asked_ << "Instrument setup: " + gauge->objectName(); }
    void ShowLabelSetup(frmPanel&, QLabel* label) override { asked_ << "Label: " + label->objectName(); }

private:
    QStringList& asked_;
};

class PanelMouseTest : public TwinPanel {
protected:
    void SetUp() override
    {
        TwinPanel::SetUp();
        previous = SetSetupWindows(std::make_unique<RecordingSetups>(asked));
    }
    void TearDown() override
    {
        SetSetupWindows(std::move(previous));
        TwinPanel::TearDown();
    }
    QStringList asked;
    std::unique_ptr<ISetupWindows> previous;
};

QLabel* EnabledLabel(frmPanel& panel)
{
    for (QWidget* w : panel.Collection(PanelCollection::VB))
        if (w->isEnabled())
            return qobject_cast<QLabel*>(w);
    return nullptr;
}

TEST_F(PanelMouseTest, ALeftDragMovesAGaugeAndSavesItUnlessLocked)
{
    panel->show();
    QWidget* radio = panel->Control("NavCom", 2);
    ASSERT_NE(radio, nullptr);
    const QPoint start = radio->pos();
    QTest::mousePress(radio, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseMove(radio, QPoint(25, 15));
    QTest::mouseRelease(radio, Qt::LeftButton, Qt::NoModifier, QPoint(25, 15));
    EXPECT_EQ(radio->pos(), start + QPoint(20, 10));
    EXPECT_EQ(*RadioSettings::Parse(Read("NavCom3.cfg"), 2).Left, start.x() + 20);
    EXPECT_EQ(panel->cntgauge, nullptr);  // a move edits nothing

    // A 3D gauge: its control place follows, and so does its file.
    auto* asi = panel->Gauge3D("Asi");
    ASSERT_NE(asi, nullptr);
    QTest::mousePress(asi, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::mouseRelease(asi, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));  // a click saves in place
    EXPECT_EQ(PanelKey("Asi.ini", "Left"), asi->x());
    QTest::mousePress(asi, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::mouseMove(asi, QPoint(-98, 2));  // past the left edge: not clamped
    QTest::mouseRelease(asi, Qt::LeftButton, Qt::NoModifier, QPoint(-98, 2));
    EXPECT_EQ(asi->ControlLeft(), asi->x());
    EXPECT_EQ(PanelKey("Asi.ini", "Left"), asi->x());

    Globals().LockControls = 1;
    const QPoint locked = radio->pos();
    QTest::mousePress(radio, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    QTest::mouseMove(radio, QPoint(45, 45));
    QTest::mouseRelease(radio, Qt::LeftButton, Qt::ShiftModifier, QPoint(45, 45));
    EXPECT_EQ(radio->pos(), locked);
    EXPECT_TRUE(host.status.isEmpty()) << host.status.join("; ").toStdString();
}

TEST_F(PanelMouseTest, SetUpsOpenByRightButtonOrDoubleClickWhileThePanelIsIdle)
{
    panel->show();
    QWidget* second = panel->Control("EngInd", 1);
    QLabel* label = EnabledLabel(*panel);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(label, nullptr);
    Globals().LockControls = 1;  // locking never closes the set-ups

    QTest::mouseClick(second, Qt::RightButton);
    EXPECT_EQ(panel->cntgauge, second);  // the element pressed, not element 0
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_EQ(panel->cntgauge, label);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], "Instrument setup: EngInd");
    EXPECT_EQ(asked[1], "Label: " + label->objectName());

    // Busy (records arriving): the gauge and a label's double-click open
    // nothing, the label's right button still does.
    panel->SetTag("1");
    QTest::mouseDClick(second, Qt::LeftButton);
    QTest::mouseClick(panel->Control("NavCom", 2), Qt::RightButton);
    EXPECT_EQ(panel->cntgauge, panel->Control("NavCom", 2));
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_EQ(asked.size(), 2);
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_EQ(asked.size(), 3);
    // The middle button does nothing.
    panel->cntgauge = nullptr;
    QTest::mouseClick(second, Qt::MiddleButton);
    EXPECT_EQ(panel->cntgauge, nullptr);
}

TEST_F(PanelMouseTest, ALabelDroppedOnFreeAreaMovesAndIsSavedOverAGaugeItStays)
{
    panel->show();
    QLabel* label = EnabledLabel(*panel);
    ASSERT_NE(label, nullptr);
    const QString file = label->objectName() + QString::number(label->property("index").toInt() + 1) + ".cfg";
    QWidget* radio = panel->Control("NavCom", 2);
    const QPoint before = label->pos();
    const QByteArray saved = Read(file);

    EXPECT_FALSE(panel->Mouse().DropLabel(label, radio->geometry().center()));
    EXPECT_EQ(label->pos(), before);
    EXPECT_EQ(Read(file), saved);

    // Free area: the label lands with its corner on the pointer.
    QPoint free(panel->width() - 3, panel->height() - 3);
    while (panel->childAt(free) && free.x() > 0)
        free -= QPoint(7, 0);
    ASSERT_EQ(panel->childAt(free), nullptr);
    EXPECT_TRUE(panel->Mouse().DropLabel(label, free));
    EXPECT_EQ(label->pos(), free);
    const LabelSettings s = LabelSettings::Parse(Read(file));
    EXPECT_EQ(*s.Left, free.x());
    EXPECT_EQ(*s.Top, free.y());
}

}  // namespace
