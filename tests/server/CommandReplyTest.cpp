#include "CommandItems.h"
#include "DispatchTestSupport.h"
#include "server/simlink/LocalSocketTransport.h"

using namespace Commands;

namespace {

using CommandReply = DispatchTest;

TEST_F(CommandReply, ItemsOfOneReplyReachTheirDispatchersInOrder)
{
    RegionalGuard comma(QLatin1Char(','), QLatin1Char('.'));
    Cycle().CurrentMach = 0.5f;
    modMain::DispatchCommandReply(RunObjects(), "p3T 12 1 A 5 1013,25 E 48 1 P 999 0 ");
    // Mach hold on with the present Mach, then the altimeter.
    EXPECT_EQ(Writes(), QStringList({"WRITE 07E4 01", "WRITE 07E8 EE 7F", "WRITE 0330 54 3F"}));
    EXPECT_EQ(Cycle().AsiPressureValue, 1);
    EXPECT_EQ(Cycle().ControlValues[ControlSlot::PanelSwap], 1);

    // A joystick reply without items, and a kind letter that is no kind.
    modMain::DispatchCommandReply(RunObjects(), "p3");
    modMain::DispatchCommandReply(RunObjects(), "p3e 999 7 ");
    EXPECT_TRUE(Writes().isEmpty());
    EXPECT_EQ(Cycle().ControlValues[ControlSlot::PanelSwap], 7);
}

TEST_F(CommandReply, OneFailingItemDoesNotStopTheNext)
{
    Send(Item::Switch(ToggleCode::CarbHeat1, "300") + Item::Analog(AnalogCode::AltimeterSetting, "1013"));
    EXPECT_EQ(Writes(), QStringList({"WRITE 0330 50 3F"}));
    EXPECT_EQ(Status(), "SetToggleValues Overflow");
}

// A second set of central objects: the items it is handed change its own
// autopilot and leave the run's alone.
TEST_F(CommandReply, ItemsWorkOnTheObjectsTheyAreHanded)
{
    QStringList ownCalls;
    ServerObjects own;
    own.SetGuidanceFactory([&ownCalls] {
        return GuidanceObjects{std::make_unique<RecordingXAutoP>(ownCalls), std::make_unique<RecordingXAutoT>(ownCalls),
                               std::make_unique<RecordingAfds>(ownCalls)};
    });
    auto& ownAp = dynamic_cast<RecordingXAutoP&>(own.XAutoP());
    ownAp.master = 1;
    auto& runAp = dynamic_cast<RecordingXAutoP&>(XAutoP());
    runAp.master = 1;

    modMain::DispatchCommandReply(own, "p " + Item::Push(ButtonCode::McpCmdA));
    EXPECT_EQ(ownAp.cmdLeft, 1);
    EXPECT_TRUE(ownCalls.contains("apCmdLeft(1)"));
    EXPECT_EQ(runAp.cmdLeft, 0);
    EXPECT_TRUE(calls.isEmpty());

    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Push(ButtonCode::McpCmdA));
    EXPECT_EQ(runAp.cmdLeft, 1);
    EXPECT_EQ(ownAp.cmdLeft, 1);
}

// The own autopilot copies the MCP windows into the simulator's autopilot
// when they differ from what the simulator reported.
TEST_F(CommandReply, OwnAutopilotCopiesWindowsThatDiffer)
{
    SetGuidanceFactory({});
    NewGuidance();
    Cycle().SimApHeading = 90;
    Send(Item::Analog(AnalogCode::McpHeading, "90") + Item::Analog(AnalogCode::McpHeading, "91") +
         Item::Analog(AnalogCode::McpVerticalSpeed, "7000") + Item::Analog(AnalogCode::McpBankLimit, "25.5"));
    EXPECT_EQ(Writes(), QStringList({"WRITE 07CC B6 40", "WRITE 07F2 70 17"}));
    EXPECT_EQ(XAutoP().apVertSpeed(), 6000);
    EXPECT_EQ(XAutoP().apBankLimit(), 26);
}

// The whole road on the stand-in simulator: its log shows each write and key.
using CommandReplyOnStandin = ServerTest;

TEST_F(CommandReplyOnStandin, WritesAndKeysArriveInOrder)
{
    StandinProcess standin;
    ASSERT_TRUE(standin.Started());
    FSUIPC().SetTransport(std::make_unique<LocalSocketTransport>(standin.Socket()));
    ASSERT_TRUE(FSUIPC().Open());
    standin.NewLogLines();
    RegionalGuard dot(QLatin1Char('.'), QLatin1Char(','));
    modMain::DispatchCommandReply(RunObjects(), "p " + Item::Push(2065) + Item::Push(ButtonCode::GearDown));
    EXPECT_EQ(standin.NewLogLines(), QStringList({"KEY 2065", "WRITE 0BE8 FF 3F"}));
}

}  // namespace
