#pragma once
// A panel host for tests: keeps what the panel says in the second status
// panel (blank texts aside), the master files it writes and the FMS type it
// ticks; the server link is down unless a test puts it up.
#include <QStringList>
#include "client/panel/IPanelHost.h"
#include "client/state/ClientGlobals.h"
#include "common/paths/ProgramPaths.h"

// The client's globals fresh and on `cockpit`, its first panel and gauges,
// with `programFolder` the program's folder (which holds Cockpits/<cockpit>).
inline void UseCockpit(const QString& programFolder, const QString& cockpit)
{
    ProgramPaths::SetProgramFolder(programFolder);
    Globals() = ClientGlobals{};
    Globals().CockpitName = cockpit;
    Globals().CockpitDir = programFolder + "/Cockpits/" + cockpit + "/";
    Globals().PanelFileName = "panel1";
    Globals().GaugesFolder = "gauges1";
}

class PanelTestHost : public IPanelHost {
public:
    void SetPanelName(const QString& name) override { name_ = name; }
    QString PanelName() const override { return name_; }
    void PanelTick() override {}
    void QuitDirectly() override {}
    void SetStatusText(int panel, const QString& text) override
    {
        if (panel == 2 && !text.isEmpty())
            status << text;
    }
    void WriteMasterFile(const QString& file, const QString& value) override { master << file + "=" + value; }
    void CheckFmsType(int item) override { fmsType = item; }
    QStringList status, master;
    int fmsType = -2;
    // The repaint timer as the gauge set-up leaves it.
    void SetRepaintTimer(bool on) override { repaint = on; }
    bool repaint = true;
    // The server link as the main window would have it.
    bool LinkConnected() const override { return connected; }
    bool connected = false;

private:
    QString name_;
};
