// What the panel tick shows in the main window: the "AP" frame; the
// repaint timer.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <algorithm>
#include "ClientFolder.h"
#include "client/plannerwindow/PanelPlanningLink.h"
#include "client/planning/clsApt.h"
#include "client/shell/frmMainClient.h"
#include "client/state/AutopilotBoxes.h"
#include "client/state/ClientGlobals.h"
#include "client/state/RecordBuilder.h"

TEST_F(ClientFolder, TheApFrameShowsTheRecordsAutopilot)
{
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    PanelState s;
    s.Ap.ApMaster = 1;
    s.Ap.ApHoldAlt = 1;
    s.Ap.ApToga = 1;
    s.ApAltitude = 12000;
    s.ApCourse = 123;
    w->ShowAutopilot(AutopilotBoxes::From(s, "CLIMB"));
    const auto box = [w](const char* caption) {
        auto* b = w->fraAP->findChild<QCheckBox*>(QStringLiteral("chk") + caption);
        return b && b->isChecked();
    };
    EXPECT_TRUE(box("ApConn"));
    EXPECT_TRUE(box("Alt"));
    EXPECT_TRUE(box("TOGA"));
    EXPECT_FALSE(box("HdgSel"));
    EXPECT_FALSE(box("ApCnt"));
    EXPECT_EQ(w->fraAP->findChild<QLineEdit*>("txtMcpAlt")->text(), "12000");
    EXPECT_EQ(w->fraAP->findChild<QLineEdit*>("txtMcpCrs")->text(), "123");
    EXPECT_EQ(w->fraAP->findChild<QLineEdit*>("txtPhase")->text(), "CLIMB");
    s.Ap.ApHoldAlt = 0;
    w->ShowAutopilot(AutopilotBoxes::From(s, "CLIMB"));
    EXPECT_FALSE(box("Alt"));
}

// The "AP" frame only shows the autopilot (its boxes take no clicks), yet
// a pilot reads it: each box's caption and each window's figure is drawn as
// dark as the window's other texts, not in the faint grey of a control that
// is switched off.
TEST_F(ClientFolder, TheApFramesCaptionsAndFiguresReadAsTheWindowsOtherTexts)
{
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    PanelState s;
    s.ApAltitude = 12000;
    w->ShowAutopilot(AutopilotBoxes::From(s, "CLIMB"));
    w->show();
    const auto darkest = [](QWidget* widget) {
        const QImage image = widget->grab().toImage();
        int least = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                least = std::min(least, qGray(image.pixel(x, y)));
        return least;
    };
    const int text = qGray(w->palette().color(QPalette::Active, QPalette::WindowText).rgb());
    for (const char* name : {"chkAlt", "chkLNAV", "txtMcpAlt", "txtPhase"}) {
        auto* widget = w->fraAP->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_LE(darkest(widget), text + 40) << name;
    }
}

TEST_F(ClientFolder, TheRepaintTimerDrawsThePanelOnlyWhileItIsEnabled)
{
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Panel() && w->Panel()->Built());
    int passes = 0;
    w->Panel()->DisplayNav = [&passes] { ++passes; };
    w->chkPanel->setChecked(false);
    w->tmrShow_Timer();
    EXPECT_EQ(passes, 0);
    w->chkPanel->setChecked(true);
    w->tmrShow_Timer();
    EXPECT_EQ(passes, 1);
}

// The FMS and the planner stamp each new airport record with the altimeter
// setting the panel decoded last.
TEST_F(ClientFolder, ANewAirportRecordCarriesTheRecordsAltimeterSetting)
{
    frmMainClient* w = Start();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Panel() && w->Panel()->Built());
    const QString sent = RecordBuilder(2).Set(Link::RecordField::AltitudeSet, 1003).Text();
    w->Panel()->StartPanel(sent);
    EXPECT_FLOAT_EQ(w->Panel()->CurrentBaro(), 1003);
    EXPECT_FLOAT_EQ(w->PlanningLink().CurrentBaro(), 1003);
    const clsApt apt(&w->PlanningLink());
    EXPECT_EQ(apt.AptBaro(), 1003);
}
