#pragma once
#include <QString>

// What the panel window needs of the window that owns it: the panel's display
// name, the tick's work and the short end of the program when the user closes
// the panel. The main window implements it; tests may give their own.
class IPanelHost {
public:
    virtual ~IPanelHost() = default;
    virtual void SetPanelName(const QString& name) = 0;
    virtual QString PanelName() const = 0;
    // One panel tick, at the client's tick interval while the tick runs.
    virtual void PanelTick() = 0;
    // The user closed the panel window: the program ends the short way.
    virtual void QuitDirectly() = 0;
};
