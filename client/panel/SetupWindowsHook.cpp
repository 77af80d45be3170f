#include "client/panel/ISetupWindows.h"

namespace {

class NoSetupWindows : public ISetupWindows {
public:
    void ShowGaugeSetup(frmPanel&, QWidget*) override {}
    void ShowLabelSetup(frmPanel&, QLabel*) override {}
};

std::unique_ptr<ISetupWindows>& Installed()
{
    static std::unique_ptr<ISetupWindows> windows = std::make_unique<NoSetupWindows>();
    return windows;
}

}  // namespace

ISetupWindows& SetupWindows() { return *Installed(); }

std::unique_ptr<ISetupWindows> SetSetupWindows(std::unique_ptr<ISetupWindows> windows)
{
    if (!windows)
        windows = std::make_unique<NoSetupWindows>();
    Installed().swap(windows);
    return windows;
}
