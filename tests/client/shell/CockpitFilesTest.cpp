// The main window's entries for the cockpit files windows.
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include "ClientFolder.h"
#include "client/setupwindows/frmCopyGauge.h"
#include "client/setupwindows/frmSave.h"

namespace {

class CockpitFiles : public ClientFolder {
protected:
    QAction* FileEntry(frmMainClient* w, const QString& text)
    {
        for (QAction* menu : w->menuBar()->actions())
            if (menu->text() == "&File")
                for (QAction* a : menu->menu()->actions())
                    if (a->text() == text)
                        return a;
        return nullptr;
    }
    template <class Window>
    Window* Shown()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<Window*>(top); w && w->isVisible())
                return w;
        return nullptr;
    }
};

TEST_F(CockpitFiles, ThePickerAndTheImportOpenModally)
{
    frmMainClient* w = Start();
    w->Command4_Click();
    ASSERT_FALSE(dialogs->modalWindows.empty());
    EXPECT_EQ(dialogs->modalWindows.back(), "Panel picker - current panel: Default");
    EXPECT_EQ(w->cboDir->currentText(), "Default");
    QAction* import = FileEntry(w, "&Import 6.x panels...");
    ASSERT_NE(import, nullptr);
    import->trigger();
    EXPECT_EQ(dialogs->modalWindows.back(), "Browse to your OLD Vantrel folder...");
}

TEST_F(CockpitFiles, TemplateSaveAndGaugeCopyOpenBesideTheMainWindow)
{
    frmMainClient* w = Start();
    QAction* save = FileEntry(w, "&Save as Template...");
    ASSERT_NE(save, nullptr);
    save->trigger();
    frmSave* saver = Shown<frmSave>();
    ASSERT_NE(saver, nullptr);
    saver->cmdOK_Click();
    EXPECT_TRUE(home.Exists("templates/Template1/panel1.ini"));

    w->Panel_Click(5);
    frmCopyGauge* copier = Shown<frmCopyGauge>();
    ASSERT_NE(copier, nullptr);
    EXPECT_GT(copier->cboGauge->count(), 10);
    EXPECT_EQ(copier->cboGaugePath->itemText(copier->cboGauge->findText(w->Panel()->Control("Asi")->toolTip())), "Asi");
    copier->close();
}

}  // namespace
