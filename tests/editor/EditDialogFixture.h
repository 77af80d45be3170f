#pragma once
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <memory>
#include "EditorHome.h"
#include "common/ini/clsIniRw.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "editor/core/ImageBrowse.h"
#include "editor/core/IndexCheck.h"
#include "editor/edit/AnnularPage.h"
#include "editor/edit/BackPage.h"
#include "editor/edit/BugPage.h"
#include "editor/edit/CaptionPage.h"
#include "editor/edit/ColourSwatch.h"
#include "editor/edit/FontPage.h"
#include "editor/edit/FramePage.h"
#include "editor/edit/GeneralPage.h"
#include "editor/edit/HubPage.h"
#include "editor/edit/IconPage.h"
#include "editor/edit/NeedlePage.h"
#include "editor/edit/PositionSliders.h"
#include "editor/edit/ScalePage.h"
#include "editor/edit/TicPage.h"
#include "editor/edit/frmEdit.h"
#include "editor/window/frmTest.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/RecordingDevice.h"

// The edit dialog over a fresh fixture folder, drawn through a recording
// device, with scripted dialogs.

inline constexpr int kHubTab = 7;

class EditDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        ProgramPaths::SetProgramFolder(home.Path());
        QDir().mkpath(home.File("txt"));
        Log::SetPath(home.File("txt/mervale.log"));
        UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<RecordingDevice>(size); });
        // The hub page first.
        home.Folder().Write("Control.cfg", home.Folder().Read("Control.cfg").replace("Tab, 3 ", "Tab, 7 "));
        ImageBrowse::LastImageFolder().clear();
    }
    void TearDown() override
    {
        frmEdit::CloseCurrent();
        window.reset();
        QApplication::processEvents();
        UserTridomo::SetDeviceFactory({});
    }
    frmTest& Open()
    {
        window = std::make_unique<frmTest>(
            home.Path(), [this] { ++ends; }, [] { return 0U; });
        frmEdit::Attach(*window);
        window->Start();
        return *window;
    }
    HubPage& Hubs() const
    {
        frmEdit* dialog = frmEdit::Current();
        EXPECT_NE(dialog, nullptr);
        return *dialog->hubPage;
    }
    // The dialog of the last load on another tab.
    frmEdit& ShowTab(int tab)
    {
        frmEdit* dialog = frmEdit::Current();
        EXPECT_NE(dialog, nullptr);
        dialog->SSTab1->setCurrentIndex(tab);
        return *dialog;
    }
    QByteArray GaugeFile() const { return home.Folder().Read("Cockpits/Jet/gauges1/Dial.ini"); }
    QString Key(const QString& section, const QString& key) const
    {
        return clsIniRw().ReadKey(section, key, home.File("Cockpits/Jet/gauges1/Dial.ini")).ToText();
    }

    EditorHome home;
    ScopedScriptedDialogs dialogs;
    std::unique_ptr<frmTest> window;
    int ends = 0;
};
