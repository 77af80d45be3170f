#pragma once
#include <QString>

// What the local commands and the CDU keyboard need of the panel window and
// of the window that owns it. The panel implements it.
class ICommandPanel {
public:
    virtual ~ICommandPanel() = default;

    // The ND gauge's definition texts; empty when the panel has no ND.
    virtual QString NdCodeBase() const = 0;
    virtual QString NdDispType() const = 0;
    virtual QString NdMode() const = 0;
    // Selects the ND caption that the overlay labels go to.
    virtual void SetNdCaptionId(int id) = 0;
    // Re-initialises the ND for the mode (its code as text).
    virtual void SwitchMode(const QString& mode) = 0;
    // Steps the waypoint shown in PLAN mode.
    virtual void CycleWaypoints(int step) = 0;
    // The ND rebuilds its map on the next tick.
    virtual void RequestMapUpdate() = 0;

    // The main window's sub-panel list: the selected entry (-1 for none),
    // the number of entries; selecting an entry loads that sub-panel.
    virtual int SubPanelIndex() const = 0;
    virtual int SubPanelCount() const = 0;
    virtual void SelectSubPanel(int index) = 0;
    virtual void ReloadPanel() = 0;

    // True while a CDU page is on the screen.
    virtual bool CduPageUp() = 0;
    // A CDU function key (114 .. 140, 500).
    virtual void TypeSpecificCduCommands(int code) = 0;
    // Left and right line-select keys 1 .. 6.
    virtual void CduLsk(int key) = 0;
    virtual void CduRsk(int key) = 0;
    // One character into the scratchpad.
    virtual void TypeScratchpad(int character) = 0;

    // A text in one panel of the main window's status bar.
    virtual void SetStatusText(int panel, const QString& text) = 0;
};
