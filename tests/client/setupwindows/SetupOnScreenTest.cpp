// "Instrument setup" on a real panel drawn on OpenGL (run under xvfb-run):
// a dial resized and saved is what a rebuilt panel shows; a Cancel puts
// back its file and its picture; a double-click on the panel opens the
// window and leaves the panel idle when it closes.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include "PanelTestHost.h"
#include "TestSupport.h"
#include "client/panel/frmPanel.h"
#include "client/setupwindows/IAdvancedDesigners.h"
#include "client/setupwindows/SetupWindows.h"
#include "client/setupwindows/frmLocate.h"
#include "client/state/ClientGlobals.h"
#include "common/paths/ProgramPaths.h"
#include "platform/app/GaugeFonts.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/gl/GlDevice.h"

namespace {

class SetupOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        if (!GlDevice::Available(&why))
            KX_SKIP_WITHOUT_GL(why.toStdString());
        Presets().Fill();
        const QString from = FixturePath("panel/Cockpits");
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = home.File("Cockpits/" + QDir(from).relativeFilePath(file));
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(file, target);
        }
        ProgramPaths::SetProgramFolder(home.Path());
        Globals() = ClientGlobals{};
        Globals().CockpitName = "Twin";
        Globals().CockpitDir = home.File("Cockpits/Twin/");
        Globals().PanelFileName = "panel1";
        Globals().GaugesFolder = "gauges1";
        panel = Build(host);
        host.status.clear();  // the test cockpit's own faults, told at the build
    }
    static std::unique_ptr<frmPanel> Build(PanelTestHost& h)
    {
        auto p = std::make_unique<frmPanel>(&h);
        p->resize(1024, 768);
        p->InitPanel();
        p->show();
        QApplication::processEvents();
        return p;
    }
    QByteArray Read(const QString& name) const { return home.Read("Cockpits/Twin/gauges1/" + name); }
    static QImage Picture(UserTridomo* g)
    {
        g->Render();
        return g->FrameImage();
    }

    ScopedScriptedDialogs dialogs;
    TempFolder home;
    PanelTestHost host;
    std::unique_ptr<frmPanel> panel;
    NoDesigners none;
};

TEST_F(SetupOnScreen, AResizedDialSavedIsWhatARebuiltPanelShows)
{
    UserTridomo* asi = panel->Gauge3D("Asi");
    ASSERT_NE(asi, nullptr);
    const QSize before = asi->size();
    panel->cntgauge = asi;
    {
        frmLocate window(*panel, none);
        window.sldGaugeSize->setValue(before.width() + 40);
        window.sldLeft->setValue(asi->x() + 12);
        window.cmdExit->click();
    }
    EXPECT_EQ(asi->width(), before.width() + 40);
    EXPECT_EQ(panel->Tag(), "0");
    const QImage saved = Picture(asi);

    PanelTestHost otherHost;
    std::unique_ptr<frmPanel> rebuilt = Build(otherHost);
    EXPECT_TRUE(host.status.isEmpty()) << host.status.join("; ").toStdString();
    UserTridomo* again = rebuilt->Gauge3D("Asi");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->geometry(), asi->geometry());
    EXPECT_EQ(Picture(again).size(), saved.size());
}

TEST_F(SetupOnScreen, CancelPutsBackTheFileAndThePicture)
{
    UserTridomo* asi = panel->Gauge3D("Asi");
    ASSERT_NE(asi, nullptr);
    const QByteArray file = Read("Asi.ini");
    const QRect place = asi->geometry();
    const QImage picture = Picture(asi);
    panel->cntgauge = asi;
    {
        frmLocate window(*panel, none);
        window.sldGaugeSize->setValue(place.width() + 60);
        window.sldFrameSize->setValue(window.sldFrameSize->value() + 30);
        window.sldTop->setValue(place.y() + 20);
        EXPECT_NE(asi->geometry(), place);
        window.cmdCancel->click();
    }
    EXPECT_EQ(Read("Asi.ini"), file);
    EXPECT_EQ(asi->geometry(), place);
    const QImage after = Picture(asi);
    int differ = 0;
    if (after.size() == picture.size())
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                differ += after.pixel(x, y) != picture.pixel(x, y);
    EXPECT_EQ(after.size(), picture.size());
    // The same drawing on a new device: at most a few edge pixels of the
    // smoothing differ.
    EXPECT_LE(differ, after.width() * after.height() / 1000);
}

TEST_F(SetupOnScreen, ADoubleClickOnTheRealPanelOpensInstrumentSetup)
{
    auto previous = SetSetupWindows(std::make_unique<DesignerSetupWindows>(nullptr));
    UserTridomo* asi = panel->Gauge3D("Asi");
    ASSERT_NE(asi, nullptr);
    QTest::mouseDClick(asi, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(dialogs->modalWindows.size(), 1u);
    EXPECT_EQ(dialogs->modalWindows[0], "Instrument setup");
    EXPECT_EQ(panel->cntgauge, asi);
    EXPECT_EQ(panel->Tag(), "0");
    SetSetupWindows(std::move(previous));
}

}  // namespace

int main(int argc, char** argv)
{
    PinGaugeFonts();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
