#pragma once
#include <memory>

class QLabel;
class QWidget;
class frmPanel;

// The set-up windows the panel's mouse opens: "Instrument setup" for a
// gauge and the label placement dialog for a label. They live above the
// panel; the program installs them at start, and until then (or in a test
// of the panel alone) a set-up request opens nothing.
class ISetupWindows {
public:
    virtual ~ISetupWindows() = default;
    // Shows the set-up of `gauge` (already the panel's cntgauge) modally.
    virtual void ShowGaugeSetup(frmPanel& panel, QWidget* gauge) = 0;
    virtual void ShowLabelSetup(frmPanel& panel, QLabel* label) = 0;
};

ISetupWindows& SetupWindows();
// Installs the set-up windows and returns the ones installed before.
std::unique_ptr<ISetupWindows> SetSetupWindows(std::unique_ptr<ISetupWindows> windows);
