#pragma once

class QWidget;
class frmPanel;

// What the windows above the panel ask of the owner of the panel's life
// (PanelOwner): the set-up windows and the shell never call the panel's
// Init* steps themselves. A panel made without an owner (a test of the
// panel alone) answers these itself, through its host.
class IPanelOwner {
public:
    virtual ~IPanelOwner() = default;
    // The repaint timer, held while a set-up window is open and let go when
    // it closes.
    virtual void HoldRepaint(bool held) = 0;
    // A gauge or label of `panel` read back from its file and set up as the
    // build set it up (the set-up's Cancel): a 3D gauge placed and built
    // anew with its other engines' copies, a 2D box or label from its file;
    // a 3D gauge is drawn at once while the panel is enabled.
    virtual void ReadBack(frmPanel& panel, QWidget* gauge) = 0;
};
