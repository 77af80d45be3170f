// The editor's test view drawn for real on OpenGL and compared with the
// pictures in tests/fixtures/editor/golden. Without an OpenGL context every
// test skips. KX_UPDATE_GOLDEN=1 writes the pictures anew.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <cstdlib>
#include <memory>
#include "EditorHome.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "editor/core/Stagger.h"
#include "editor/edit/NeedlePage.h"
#include "editor/edit/frmEdit.h"
#include "editor/window/frmTest.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/gl/GlDevice.h"

namespace {

class TestViewGolden : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        if (!GlDevice::Available(&why))
            KX_SKIP_WITHOUT_GL(why.toStdString());
        QLocale::setDefault(QLocale::c());
        ProgramPaths::SetProgramFolder(home.Path());
        QDir().mkpath(home.File("txt"));
        Log::SetPath(home.File("txt/mervale.log"));
        // A small square gauge keeps the pictures small.
        QByteArray dial = home.Folder().Read("Cockpits/Jet/gauges1/Dial.ini");
        dial.replace("Height=600", "Height=160").replace("Width=400", "Width=160");
        dial.replace("RelativeResolution=2", "RelativeResolution=1");
        // The first needle follows its test value at once.
        dial.replace("NeedleSmoothing=True", "NeedleSmoothing=False");
        home.Folder().Write("Cockpits/Jet/gauges1/Dial.ini", dial);
    }
    void TearDown() override
    {
        frmEdit::CloseCurrent();
        window.reset();
        QApplication::processEvents();
    }
    frmTest& Open()
    {
        window = std::make_unique<frmTest>(
            home.Path(), [] {}, [] { return 0U; });
        frmEdit::Attach(*window);
        window->Start();
        return *window;
    }
    void Check(const QString& name)
    {
        window->rungauge(0);
        // The view as the window shows it: the frame over the control's size.
        const QImage frame = window->UC3D->grab().toImage();
        ASSERT_FALSE(frame.isNull());
        const QString path = FixturePath("editor/golden/" + name + ".png");
        if (qEnvironmentVariableIsSet("KX_UPDATE_GOLDEN")) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            ASSERT_TRUE(frame.save(path, "PNG"));
            return;
        }
        const QImage golden(path);
        ASSERT_FALSE(golden.isNull()) << "no picture " << path.toStdString();
        ASSERT_EQ(golden.size(), frame.size());
        const auto [mean, outliers] = CompareImages(frame, golden);
        // Software OpenGL and font rasterising differ a little between
        // versions; a misplaced element shows far more.
        EXPECT_LT(mean, 2.0) << name.toStdString();
        EXPECT_LT(outliers, 0.01) << name.toStdString();
        if (mean >= 2.0 || outliers >= 0.01)
            frame.save(QDir::temp().filePath(name + "-actual.png"), "PNG");
    }

    EditorHome home;
    ScopedScriptedDialogs dialogs;
    std::unique_ptr<frmTest> window;
};

}  // namespace

TEST_F(TestViewGolden, NeedleAtATestValue)
{
    Open();
    frmEdit::Current()->SSTab1->setCurrentIndex(4);
    NeedlePage& page = *frmEdit::Current()->needlePage;
    page.cmdMinus->click();  // needle 0, on the scale from 40 to 400
    page.sldNeedle->setValue(250);
    Check(QStringLiteral("needle250"));
}

TEST_F(TestViewGolden, ScalesAndCaptionsStaggered)
{
    frmTest& w = Open();
    StaggerRequest request;
    request.scales = true;
    request.captions = true;
    request.dx = 3;
    request.dy = -2;
    w.StaggerAndSave(request);
    Check(QStringLiteral("stagger"));
}

TEST_F(TestViewGolden, Small)
{
    frmTest& w = Open();
    w.Command4_Click();
    Check(QStringLiteral("small"));
}
