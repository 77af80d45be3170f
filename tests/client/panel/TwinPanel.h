#pragma once
// The small twin cockpit of tests/fixtures/panel, copied to a temporary
// program folder and built into a panel window; its gauges folder's files
// are read back by name.
#include <gtest/gtest.h>
#include <QDirIterator>
#include <QFile>
#include "PanelTestHost.h"
#include "TestSupport.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "common/ini/IniDocument.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/RecordingDevice.h"

class TwinPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        Presets().Fill();
        UserTridomo::SetDeviceFactory([](QSize size) { return std::make_unique<RecordingDevice>(size); });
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
        panel = std::make_unique<frmPanel>(&host);
        panel->InitPanel();
        host.status.clear();
    }
    void TearDown() override { UserTridomo::SetDeviceFactory({}); }
    QString File(const QString& name) const { return home.File("Cockpits/Twin/gauges1/" + name); }
    QByteArray Read(const QString& name) const
    {
        QFile f(File(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The [Panel] value of a 3D gauge's definition file.
    double PanelKey(const QString& file, const QString& key) const
    {
        IniDocument doc;
        doc.Parse(Read(file));
        return doc.Get(QStringLiteral("Panel"), key).toDouble();
    }

    ScopedScriptedDialogs dialogs;
    TempFolder home;
    PanelTestHost host;
    std::unique_ptr<frmPanel> panel;
};
