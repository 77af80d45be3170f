// The hardware drivers' calls reach the panel the main window shows.
#include "client/panel/IPanelHost.h"
#include "client/panel/frmPanel.h"
#include "client/shell/PanelCommandsLink.h"
#include "client/state/ClientGlobals.h"
#include <gtest/gtest.h>

namespace {

class QuietHost : public IPanelHost {
public:
    void SetPanelName(const QString&) override {}
    QString PanelName() const override { return {}; }
    void PanelTick() override {}
    void QuitDirectly() override {}
};

TEST(PanelCommandsLink, CallsGoToTheShownPanelAndNothingWithoutOne)
{
    Globals() = ClientGlobals{};
    frmPanel* shown = nullptr;
    PanelCommandsLink link([&shown] { return shown; });
    link.ExecuteGlobalCodes(12);
    EXPECT_EQ(link.GetParams("Get_MCP_COM"), 0);
    EXPECT_TRUE(Globals().PendingPanelCommand.IsEmpty());

    QuietHost host;
    frmPanel panel(&host);
    shown = &panel;
    Globals().McpComPort = 4;
    link.ExecuteGlobalCodes(12);
    link.ExecuteGlobalSwitchCodes(3, 1);
    link.ExecuteAnalogCodes(85, 2);
    link.ExecuteLocalCodes(86);
    EXPECT_EQ(link.GetParams("Get_MCP_COM"), 4);
    EXPECT_EQ(Globals().PendingPanelCommand.TakeReply(), "p P 12 0 T 3 1 A 85 2 T 72 1 ");
}

}  // namespace
