#pragma once
#include <memory>
#include "client/panel/ISetupWindows.h"

class IAdvancedDesigners;

// The set-up windows of the program: "Instrument setup" (frmLocate) for a
// gauge and frmLocLbl for a label. One set-up at a time: a request while
// one is open is refused.
class DesignerSetupWindows : public ISetupWindows {
public:
    explicit DesignerSetupWindows(std::unique_ptr<IAdvancedDesigners> designers);
    ~DesignerSetupWindows() override;
    void ShowGaugeSetup(frmPanel& panel, QWidget* gauge) override;
    void ShowLabelSetup(frmPanel& panel, QLabel* label) override;

private:
    std::unique_ptr<IAdvancedDesigners> designers_;
    bool open_ = false;
};

// Installs the set-up windows for the panel's mouse, with the designers
// "Advanced" opens (none when not handed).
void InstallSetupWindows(std::unique_ptr<IAdvancedDesigners> designers = nullptr);
