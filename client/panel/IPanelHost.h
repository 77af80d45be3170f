#pragma once
#include <QString>
#include "client/state/AutopilotBoxes.h"
#include "common/log/Log.h"

class KeyTable;

// What the panel window needs of the window that owns it: the panel's display
// name, the tick's work, the short end of the program when the user closes
// the panel, the status bar and the FMS master's files. The main window
// implements it; tests may give their own.
class IPanelHost {
public:
    virtual ~IPanelHost() = default;
    // Every call has a body of its own (most do nothing, or answer "none"),
    // so a host gives only what it serves; the main window gives them all.
    // The panel's display name, as the build reads it from the panel file.
    virtual void SetPanelName(const QString& name) { (void)name; }
    virtual QString PanelName() const { return {}; }
    // One panel tick, at the client's tick interval while the tick runs.
    virtual void PanelTick() {}
    // The user closed the panel window: the program ends the short way.
    virtual void QuitDirectly() {}
    // A text in one panel of the main window's status bar; what the second
    // panel says goes to the log too.
    virtual void SetStatusText(int panel, const QString& text)
    {
        if (panel == 2)
            WriteLog(text);
    }
    // A one-line file in the FMS master's shared folder; failures are ignored.
    virtual void WriteMasterFile(const QString& fileName, const QString& value) { (void)fileName, (void)value; }
    // The master's folder answers: the FMS may read its files now. False
    // leaves the FMS's set-up out of this build (the host builds the panel
    // again once the folder answers).
    virtual bool MasterShareAnswers() { return true; }
    // The master's folder has not answered yet and the host has said so: a
    // panel built meanwhile has no master, and needs no box to tell it.
    virtual bool MasterShareSilent() const { return false; }
    // The "&Show gauge names" menu tick.
    virtual bool ShowGaugeNames() const { return false; }
    // The conversion menu: tick item `item` (0 .. 6), clear the others.
    virtual void SetConversionMenuChecks(int item) { (void)item; }
    // The FMS type menu: tick item `item` (0 .. 3), or none for -1.
    virtual void CheckFmsType(int item) { (void)item; }

    // ---- The sub-panel list, for the panel's local commands ----------------
    // The selected entry (-1 for none) and the number of entries.
    virtual int SubPanelIndex() const { return -1; }
    virtual int SubPanelCount() const { return 0; }
    // Selects an entry, which loads that sub-panel.
    virtual void SelectSubPanel(int index) { (void)index; }
    // Loads the selected sub-panel again.
    virtual void ReloadPanel() {}
    // The key assignments that the panel's key lookup reads; none: no key
    // has a row.
    virtual const KeyTable* KeyAssignments() const { return nullptr; }
    // ---- What the panel tick asks of the main window -----------------------
    // The server link is up: the displays report their failures only then.
    virtual bool LinkConnected() const { return false; }
    // Panel lights on (night) and off (day colours again).
    virtual void SetNight() {}
    virtual void SetDay() {}
    // The flap detent table from the flap increment or the cockpit's file.
    virtual void DoFlaps() {}
    virtual void ReCalcFlightplanAndperfdata() {}
    // Remote sub-panel switching by the axis value (SelectSubPanel picks by
    // entry); the panel calls these from outside its own tick, since the
    // switch rebuilds the panel window.
    virtual void SelectSubpanelByAxis(int value) { (void)value; }
    // The "AP" frame shows the autopilot of the newest record.
    virtual void ShowAutopilot(const AutopilotBoxes& boxes) { (void)boxes; }

    // ---- What the gauge set-up asks of the main window ----------------------
    // The repaint timer that redraws the panel while no record arrives; the
    // set-up stops it while it is open.
    virtual void SetRepaintTimer(bool on) { (void)on; }
    // The "Enable panel" box: a reloaded gauge is drawn at once only then.
    virtual bool PanelEnabled() const { return true; }
};
