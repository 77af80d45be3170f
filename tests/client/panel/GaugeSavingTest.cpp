// Saving a built panel: one gauge or label, the whole panel with offsets or
// the zero option, and a conversion to another resolution, on the small twin
// cockpit.
#include <gtest/gtest.h>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include "TwinPanel.h"
#include "client/panel/LabelSettings.h"
#include "client/panel/RadioSettings.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "common/ini/IniDocument.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/RecordingDevice.h"

namespace {

using GaugeSaving = TwinPanel;

TEST_F(GaugeSaving, AFailedSaveIsToldAndLeavesTheOldFileWhole)
{
    QWidget* radio = panel->Control("NavCom", 2);
    ASSERT_NE(radio, nullptr);
    const QByteArray before = Read("NavCom3.cfg");
    QFile::setPermissions(File("NavCom3.cfg"), QFileDevice::ReadOwner);
    radio->move(radio->x() + 7, radio->y());
    panel->SaveGauges(radio, 1, 1);
    ASSERT_EQ(host.status.size(), 1);
    EXPECT_TRUE(host.status[0].startsWith("Save gauges: ")) << host.status[0].toStdString();
    EXPECT_EQ(Read("NavCom3.cfg"), before);

    QLabel* label = nullptr;
    for (QWidget* w : panel->Collection(PanelCollection::VB))
        if (w->isEnabled())
            label = qobject_cast<QLabel*>(w);
    ASSERT_NE(label, nullptr);
    const QString name = label->objectName() + QString::number(label->property("index").toInt() + 1) + ".cfg";
    const QByteArray labelBefore = Read(name);
    QFile::setPermissions(File(name), QFileDevice::ReadOwner);
    panel->SaveVBCont(label);
    ASSERT_EQ(host.status.size(), 2);
    EXPECT_TRUE(host.status[1].startsWith("Save VBC: ")) << host.status[1].toStdString();
    EXPECT_EQ(Read(name), labelBefore);
}

TEST_F(GaugeSaving, TheZeroOptionPutsEveryEnabledGaugeAtTheOriginInPlaceAndFile)
{
    panel->SetSaveOffsets({0, 0, true});
    panel->SaveBatch();
    panel->SetSaveOffsets({});
    int moved = 0;
    for (const PanelCollection c : {PanelCollection::Radio, PanelCollection::Dig, PanelCollection::Eng,
                                    PanelCollection::VB, PanelCollection::Acf})
        for (QWidget* w : panel->Collection(c))
            if (w->isEnabled()) {
                EXPECT_EQ(w->pos(), QPoint(0, 0)) << w->objectName().toStdString();
                ++moved;
            }
    EXPECT_GE(moved, 5);
    const RadioSettings radio = RadioSettings::Parse(Read("NavCom3.cfg"), 2);
    EXPECT_EQ(*radio.Top, 0);
    EXPECT_EQ(*radio.Left, 0);
    EXPECT_EQ(PanelKey("Asi.ini", "Top"), 0);
    EXPECT_EQ(PanelKey("Asi.ini", "Left"), 0);
}

TEST_F(GaugeSaving, AConversionScalesTwoDFilesLabelsAndThreeDPlaces)
{
    QWidget* radio = panel->Control("NavCom", 2);
    ASSERT_NE(radio, nullptr);
    radio->setGeometry(300, 200, 400, 100);
    auto* asi = panel->Gauge3D("Asi");
    ASSERT_NE(asi, nullptr);
    ASSERT_TRUE(asi->isEnabled());
    asi->move(80, 40);
    const int asiHeight = asi->height();
    panel->SourceXRes = 1024;
    panel->SourceYRes = 768;
    for (const PanelCollection c : {PanelCollection::Radio, PanelCollection::Acf, PanelCollection::VB})
        panel->convertgauges(c, 960, 1280);
    EXPECT_TRUE(host.status.isEmpty()) << host.status.join("; ").toStdString();
    const RadioSettings s = RadioSettings::Parse(Read("NavCom3.cfg"), 2);
    EXPECT_EQ(s.Error, "");
    EXPECT_EQ(*s.Top, 250);
    EXPECT_EQ(*s.Left, 375);
    EXPECT_EQ(*s.Height, 125);
    EXPECT_EQ(*s.Width, 500);
    EXPECT_EQ(PanelKey("Asi.ini", "Top"), 50);
    EXPECT_EQ(PanelKey("Asi.ini", "Left"), 100);
    EXPECT_EQ(PanelKey("Asi.ini", "Height"), std::nearbyint(asiHeight * 1.25));
    EXPECT_EQ(panel->cntgauge, panel->Collection(PanelCollection::VB).back());

    // No design size: nothing is written.
    const QByteArray before = Read("NavCom3.cfg");
    panel->SourceYRes = 0;
    panel->convertgauges(PanelCollection::Radio, 480, 640);
    EXPECT_EQ(Read("NavCom3.cfg"), before);
}

TEST_F(GaugeSaving, EachRadioKeepsItsOwnDigitSpread)
{
    QWidget* radio = panel->Control("NavCom", 2);
    ASSERT_NE(radio, nullptr);
    const int own = radio->property("radioOffset").isValid() ? radio->property("radioOffset").toInt() : 0;
    radio->setProperty("radioOffset", own + 5);  // as if another radio had been read last
    panel->SaveGauges(radio, 1, 1);
    EXPECT_EQ(RadioSettings::Parse(Read("NavCom3.cfg"), 2).RadioOffset(), own + 5);
    EXPECT_NE(panel->RadioOffset(), own + 5);
}

TEST_F(GaugeSaving, TheNdIsSavedToTheFileOfItsMode)
{
    auto* nd = panel->Gauge3D("ND");
    ASSERT_NE(nd, nullptr);
    const QString file = "ND" + nd->ModeId() + ".ini";
    nd->move(33, 44);
    panel->SetSaveOffsets({1, 2, false});
    panel->SaveGauges(nd, 1, 1);
    EXPECT_TRUE(host.status.isEmpty()) << host.status.join("; ").toStdString();
    EXPECT_EQ(PanelKey(file, "Left"), 34);
    EXPECT_EQ(PanelKey(file, "Top"), 46);
    EXPECT_EQ(nd->pos(), QPoint(34, 46));
}

}  // namespace
