// The editor end to end on a copy of the fixture folder, drawn on OpenGL
// (skips without it): the state restored at start, a needle added, every
// page edited and applied, Save, Exit and a restart on the same page.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <memory>
#include "EditorHome.h"
#include "common/ini/clsIniRw.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "editor/edit/AnnularPage.h"
#include "editor/edit/BackPage.h"
#include "editor/edit/BugPage.h"
#include "editor/edit/CaptionPage.h"
#include "editor/edit/FontPage.h"
#include "editor/edit/FramePage.h"
#include "editor/edit/GeneralPage.h"
#include "editor/edit/HubPage.h"
#include "editor/edit/IconPage.h"
#include "editor/edit/NeedlePage.h"
#include "editor/edit/PictureFields.h"
#include "editor/edit/ScalePage.h"
#include "editor/edit/TicPage.h"
#include "editor/edit/frmEdit.h"
#include "editor/window/frmTest.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/gl/GlDevice.h"

namespace {

class EditorEndToEnd : public ::testing::Test {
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
    }
    void TearDown() override
    {
        frmEdit::CloseCurrent();
        window.reset();
        QApplication::processEvents();
    }
    frmTest& Open()
    {
        frmEdit::CloseCurrent();
        window = std::make_unique<frmTest>(
            home.Path(), [] {}, [] { return 0U; });
        frmEdit::Attach(*window);
        window->Start();
        return *window;
    }
    frmEdit& Tab(int tab)
    {
        frmEdit* dialog = frmEdit::Current();
        EXPECT_NE(dialog, nullptr);
        dialog->SSTab1->setCurrentIndex(tab);
        return *dialog;
    }
    QString Key(const QString& section, const QString& key) const
    {
        return clsIniRw().ReadKey(section, key, home.File("Cockpits/Jet/gauges1/Dial.ini")).ToText();
    }

    EditorHome home;
    ScopedScriptedDialogs dialogs;
    std::unique_ptr<frmTest> window;
};

}  // namespace

TEST_F(EditorEndToEnd, EditEveryPageSaveExitAndStartAgain)
{
    frmTest& w = Open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Boeing -  - Airspeed"));
    EXPECT_EQ(w.cboDir->currentText(), QStringLiteral("Jet"));
    EXPECT_EQ(w.cboGauges->currentText(), QStringLiteral("Dial"));
    EXPECT_EQ(frmEdit::Current()->SSTab1->currentIndex(), 3);
    EXPECT_TRUE(w.RenderLoopActive());

    // A needle, after OK to the question, with its defaults in the file.
    Tab(4).needlePage->txtCount->setText("3");
    EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("Add Needle?"));
    EXPECT_EQ(Key("Meta", "Needles"), QStringLiteral("3"));
    EXPECT_EQ(Key("Needle2", "NeedleLength"), QStringLiteral("15.3"));
    EXPECT_EQ(Key("Needle2", "NeedleColor"), QStringLiteral("16777215"));

    // One field on every page, each applied; the pages that do not save
    // keep their change in the control until Save.
    struct Edit {
        int tab;
        std::function<void(frmEdit&)> change;
    };
    const Edit edits[] = {
        {0, [](frmEdit& d) { d.captionPage->txtCaption[1]->setText("MACH"); }},
        {1, [](frmEdit& d) { d.scalePage->txtScale[1]->setText("450"); }},
        {2, [](frmEdit& d) { d.ticPage->txtTic[0]->setText("9.5"); }},
        {3, [](frmEdit& d) { d.annularPage->txtAnnular[1]->setText("19"); }},
        {4, [](frmEdit& d) { d.needlePage->txtNeedle[0]->setText("14"); }},
        {5, [](frmEdit& d) { d.bugPage->txtBug[1]->setText("5.5"); }},
        {6, [](frmEdit& d) { d.iconPage->txtIcon[0]->setText("11"); }},
        {7, [](frmEdit& d) { d.hubPage->txtHubRadius->setText("3.5"); }},
        {8, [](frmEdit& d) { d.fontPage->txtFont[6]->setText("48"); }},
        {9, [](frmEdit& d) { d.framePage->frame->scaleBox->setText("1.5"); }},
        {10, [](frmEdit& d) { d.backPage->txtMaskDrawOrder->setText("2"); }},
        {11, [](frmEdit& d) { d.generalPage->txtQuadsize->setText("2.5"); }},
    };
    for (const Edit& e : edits) {
        frmEdit& dialog = Tab(e.tab);
        e.change(dialog);
        dialog.Page(e.tab)->cmdApply->click();
    }
    w.cmdSave_Click();
    EXPECT_EQ(Key("Caption1", "Caption"), QStringLiteral("MACH"));
    EXPECT_EQ(Key("Scale0", "ScaleMaxValue"), QStringLiteral("450"));
    EXPECT_EQ(Key("Tic1", "TicInnerRadius"), QStringLiteral("9.5"));
    EXPECT_EQ(Key("Annular0", "AnnularOuterRadius"), QStringLiteral("19"));
    EXPECT_EQ(Key("Needle1", "NeedleLength"), QStringLiteral("14"));
    EXPECT_EQ(Key("Bug0", "BugWidth"), QStringLiteral("5.5"));
    EXPECT_EQ(Key("Icon0", "IconHeight"), QStringLiteral("11"));
    EXPECT_EQ(Key("Hub0", "HubRadius"), QStringLiteral("3.5"));
    EXPECT_EQ(Key("Font1", "FontResolution"), QStringLiteral("48"));
    EXPECT_EQ(Key("Frame", "FramePicScale"), QStringLiteral("1.5"));
    EXPECT_EQ(Key("Meta", "MaskDrawOrder"), QStringLiteral("2"));
    EXPECT_EQ(Key("Meta", "QuadSize"), QStringLiteral("2.5"));
    for (const MessageRequest& m : dialogs->messages)
        EXPECT_NE(m.text, QStringLiteral("Parameter value outside boundaries"));

    // Exit on the bug page; a new start opens it again.
    Tab(5);
    w.Command1_Click();
    const QStringList lines = QString::fromLatin1(home.Folder().Read("Control.cfg")).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 14);
    EXPECT_EQ(lines.value(4), QStringLiteral("Tab, 5 "));
    frmTest& again = Open();
    EXPECT_EQ(again.cboGauges->currentText(), QStringLiteral("Dial"));
    EXPECT_EQ(frmEdit::Current()->SSTab1->currentIndex(), 5);
}

// Started on the Global page with a small gauge: the size boxes show the
// gauge file's size on every platform (on a real X display the page used to
// be filled before the gauge was loaded, with the start-up 512), and Apply
// then Save keep it.
TEST_F(EditorEndToEnd, TheGlobalPageKeepsTheGaugesSizeThroughApplyAndSave)
{
    QByteArray cfg = home.Folder().Read("Control.cfg");
    cfg.replace("Tab, 3 ", "Tab, 11 ");
    home.Folder().Write("Control.cfg", cfg);
    const QString dial = home.File("Cockpits/Jet/gauges1/Dial.ini");
    clsIniRw().WriteKey(QStringLiteral("Panel"), QStringLiteral("Height"), Variant::FromText("115"), dial);
    clsIniRw().WriteKey(QStringLiteral("Panel"), QStringLiteral("Width"), Variant::FromText("115"), dial);
    frmTest& w = Open();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    frmEdit* dialog = frmEdit::Current();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->SSTab1->currentIndex(), 11);
    EXPECT_EQ(dialog->generalPage->txtHeight->text(), QStringLiteral("115"));
    EXPECT_EQ(dialog->generalPage->txtWidth->text(), QStringLiteral("115"));
    dialog->generalPage->cmdApply->click();
    w.cmdSave_Click();
    EXPECT_EQ(Key("Panel", "Height"), QStringLiteral("115"));
    EXPECT_EQ(Key("Panel", "Width"), QStringLiteral("115"));
}
