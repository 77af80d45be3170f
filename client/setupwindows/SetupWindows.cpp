#include "client/setupwindows/SetupWindows.h"
#include <QLabel>
#include "client/panel/frmPanel.h"
#include "client/setupwindows/IAdvancedDesigners.h"
#include "client/setupwindows/frmLocLbl.h"
#include "client/setupwindows/frmLocate.h"
#include "platform/dialogs/Dialogs.h"

DesignerSetupWindows::DesignerSetupWindows(std::unique_ptr<IAdvancedDesigners> designers)
    : designers_(designers ? std::move(designers) : std::make_unique<NoDesigners>())
{
}

DesignerSetupWindows::~DesignerSetupWindows() = default;

void DesignerSetupWindows::ShowGaugeSetup(frmPanel& panel, QWidget* gauge)
{
    if (open_ || !gauge)
        return;
    open_ = true;
    {
        frmLocate window(panel, *designers_);
        Dialogs().ExecModal(&window);
    }
    open_ = false;
}

void DesignerSetupWindows::ShowLabelSetup(frmPanel& panel, QLabel* label)
{
    if (open_ || !label)
        return;
    open_ = true;
    {
        frmLocLbl window(panel, *label);
        Dialogs().ExecModal(&window);
    }
    open_ = false;
}

void InstallSetupWindows(std::unique_ptr<IAdvancedDesigners> designers)
{
    SetSetupWindows(std::make_unique<DesignerSetupWindows>(std::move(designers)));
}
