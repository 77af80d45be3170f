#include <QLineEdit>
#include <QPushButton>

#include "GuidanceTestSupport.h"
#include "ServerWindowFixture.h"
#include "server/shell/frmTestMCP.h"

namespace {

using McpPanel = GuidanceTest;

TEST_F(McpPanel, ButtonsPressTheMcpCodesAndLightTheirModes)
{
    frmTestMCP form(RunObjects());
    EXPECT_EQ(form.windowTitle(), "Form1");
    EXPECT_TRUE(frmTestMCP::Lit(form.Command1(16))) << "APDISCON lit while the master is off";
    Ap().apMaster(1);
    form.Command1(12)->click();  // CMD_L
    EXPECT_EQ(Ap().apCmdLeft(), 1);
    EXPECT_TRUE(frmTestMCP::Lit(form.Command1(12)));
    EXPECT_FALSE(frmTestMCP::Lit(form.Command1(16)));
    form.Command1(9)->click();  // HDGSEL
    form.Command1(0)->click();  // AT
    EXPECT_TRUE(frmTestMCP::Lit(form.Command1(9)));
    EXPECT_TRUE(frmTestMCP::Lit(form.Command1(0)));
    EXPECT_EQ(G().RollEngagedMode(), "HDG_SEL");

    // INTV sends nothing but refreshes the lamps.
    Ap().apAltitudeHold(1);
    sim->TakeWrites();
    form.Command1(18)->click();
    EXPECT_TRUE(frmTestMCP::Lit(form.Command1(10)));
    EXPECT_TRUE(sim->TakeWrites().empty());

    form.Command2->click();
    EXPECT_EQ(Ap().apToGa(), 1);
}

TEST_F(McpPanel, ChangeoverSwapsTheSpeedBoxAndBoxesSetTheWindows)
{
    frmTestMCP form(RunObjects());
    Ap().apMcpAirSpeed(250);
    S().CurrentMach = 0.78f;
    form.Command1(3)->click();  // CO
    EXPECT_EQ(At().apChangeover(), 1);
    EXPECT_EQ(form.Text1(McpTestPanel::Speed)->text(), "0.78");
    form.Command1(3)->click();
    EXPECT_EQ(form.Text1(McpTestPanel::Speed)->text(), "250");

    McpTestPanel panel(RunObjects());
    panel.Apply(McpTestPanel::Heading, "123.6");
    EXPECT_EQ(Ap().apHeading(), 124);
    panel.Apply(McpTestPanel::Altitude, "abc");
    EXPECT_EQ(Ap().apMcpAltitude(), 0) << "not a number: nothing";
    panel.Apply(McpTestPanel::Altitude, "8000");
    panel.Apply(McpTestPanel::VertSpeed, "-1200");
    panel.Apply(McpTestPanel::BankLimit, "25");
    panel.Apply(McpTestPanel::Course, "271");
    EXPECT_EQ(sim->image.U16(0x0C4E), 271);
    At().apChangeover(1);
    panel.Apply(McpTestPanel::Speed, "0.785");
    EXPECT_FLOAT_EQ(Ap().ApMachNumber(), 0.785f);

    // The dispatch's V/S takes the current vertical speed and refreshes the panel.
    S().CurrentVerticalSpeed = 700;
    modMain::DispatchCommandReply(RunObjects(), "p P 175 0 ");
    EXPECT_EQ(form.Text1(McpTestPanel::VertSpeed)->text(), "700");
    EXPECT_EQ(form.Text1(McpTestPanel::Altitude)->text(), "8000");
    EXPECT_EQ(form.Text1(McpTestPanel::Heading)->text(), "124");
    EXPECT_EQ(form.Text1(McpTestPanel::BankLimit)->text(), "25");
    EXPECT_EQ(form.Text1(McpTestPanel::Speed)->text(), "0.785");
    EXPECT_TRUE(frmTestMCP::Lit(form.Command1(11)));
}

}  // namespace

namespace {

using TestMcpButton = ServerWindowFixture;

// The hidden button starts the guidance and shows the panel beside the window.
TEST_F(TestMcpButton, StartsTheGuidanceAndShowsThePanel)
{
    OpenLink();
    frmMainClient* main = Window();
    EXPECT_FALSE(main->Command2->isVisible());
    main->Command2_Click();
    ASSERT_NE(main->TestMcp(), nullptr);
    EXPECT_TRUE(main->TestMcp()->isVisible());
    EXPECT_EQ(XAutoP().apMaster(), 1);
    EXPECT_EQ(Afds().AutopilotMode(), "FD");
    EXPECT_FALSE(frmTestMCP::Lit(main->TestMcp()->Command1(16))) << "the master is on";
    main->Command2_Click();  // again: the same panel
    EXPECT_EQ(main->findChildren<frmTestMCP*>().size(), 1);
}

}  // namespace
