#include "CommandItems.h"
#include "DispatchTestSupport.h"
#include "server/simlink/clsAutoP.h"

using namespace Commands;

namespace {

using ToggleDispatch = DispatchTest;

CycleState& S() { return Cycle(); }

TEST_F(ToggleDispatch, SwitchesWriteAndKeepTheirState)
{
    const DispatchCase cases[] = {
        {"airspeed hold on takes the present airspeed",
         [] { S().CurrentIndicatedAirspeed = 250; },
         Item::Switch(ToggleCode::SimApAirspeedHold, "1"),
         {"WRITE 07DC 01", "WRITE 07E2 FA 00"},
         [] { EXPECT_EQ(S().SimApValues[SimApSlot::AirspeedHold], 1); }},
        {"airspeed hold 2 only switches",
         [] { S().CurrentIndicatedAirspeed = 250; },
         Item::Switch(ToggleCode::SimApAirspeedHold, "2"),
         {"WRITE 07DC 02"}},
        {"gear down",
         {},
         Item::Switch(ToggleCode::GearLever, "1"),
         {"WRITE 0BE8 FF 3F"},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::GearLever], 16383); }},
        {"gear 0.5 is up",
         [] { S().ControlValues[ControlSlot::GearLever] = 16383; },
         Item::Switch(ToggleCode::GearLever, "0.5"),
         {"WRITE 0BE8 00 00"},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::GearLever], 0); }},
        {"reverse thrust on", {}, Item::Switch(ToggleCode::Reversers, "1"), {"WRITE 088C 00 F0", "WRITE 0924 00 F0"}},
        {"reverse thrust off returns to idle",
         {},
         Item::Switch(ToggleCode::Reversers, "0"),
         {"WRITE 088C 00 00", "WRITE 0924 00 00"}},
        {"crossfeed",
         {},
         Item::Switch(ToggleCode::CrossfeedLeft, "1") + Item::Switch(ToggleCode::CrossfeedLeft, "0") +
             Item::Switch(ToggleCode::CrossfeedRight, "1") + Item::Switch(ToggleCode::CrossfeedRight, "0"),
         {"WRITE 0AF8 0E", "WRITE 0AF8 01", "WRITE 0AF8 0F", "WRITE 0AF8 01"}},
        {"carburettor heat of all four engines on a twin",
         {},
         Item::Switch(ToggleCode::CarbHeatAll, "1"),
         {"WRITE 08B2 01", "WRITE 094A 01", "WRITE 09E2 01", "WRITE 0A7A 01", "WRITE 0888 02"},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::CarbHeat], 1); }},
        {"carburettor heat beyond a byte",
         [] { S().ControlValues[ControlSlot::CarbHeat] = 5; },
         Item::Switch(ToggleCode::CarbHeat1, "256"),
         {},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::CarbHeat], 5); },
         "SetToggleValues Overflow"},
        {"carburettor heat -1", {}, Item::Switch(ToggleCode::CarbHeat4, "-1"), {}, {}, "SetToggleValues Overflow"},
        {"magnetos doubled",
         {},
         Item::Switch(ToggleCode::Magnetos2Doubled, "1"),
         {"WRITE 092A 02", "WRITE 0888 02"},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::Magneto], 2); }},
        {"yaw damper kept first",
         {},
         Item::Switch(ToggleCode::SimYawDamper, "1"),
         {"WRITE 0808 01"},
         [] { EXPECT_EQ(S().SimApValues[SimApSlot::YawDamper], 1); }},
        {"second DME selector",
         {},
         Item::Switch(ToggleCode::SecondDmeSelector, "1"),
         {"WRITE 0378 02"},
         [] { EXPECT_EQ(S().RadioValues[RadioSlot::SecondDmeSelector], 1); }},
    };
    RunAll(cases);
}

TEST_F(ToggleDispatch, EngineStartSavesTheMagnetosOnlyWhenSwitchedOn)
{
    const DispatchCase cases[] = {
        {"start switch off",
         [] { S().EngineStateTable[1].MagnetoSwitch = 3; },
         Item::Switch(ToggleCode::StartEngine1, "0"),
         {"WRITE 0888 01"},
         [] {
             EXPECT_EQ(S().SavedMagnetoPositions[1], 0);
             EXPECT_EQ(S().ControlValues[ControlSlot::Magneto], 4);
         }},
        {"start engine 2",
         [] { S().EngineStateTable[2].MagnetoSwitch = 3; },
         Item::Switch(ToggleCode::StartEngine2, "1"),
         {"WRITE 092A 04", "WRITE 0888 02"},
         [] { EXPECT_EQ(S().SavedMagnetoPositions[2], 3); }},
        {"starters of all engines",
         {},
         Item::Switch(ToggleCode::StartersAll, "0"),
         {"WRITE 0892 04", "WRITE 092A 04", "WRITE 0888 02"}},
    };
    RunAll(cases);
}

TEST_F(ToggleDispatch, RelayedStatesPanelSwapAndCodesWithoutEffect)
{
    const DispatchCase cases[] = {
        {"panel swap is the value plus 2",
         {},
         Item::Switch(ToggleCode::PanelSwap, "1"),
         {},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::PanelSwap], 3); }},
        {"switch states",
         {},
         Item::Switch(ToggleCode::SwitchState6, "1") + Item::Switch(ToggleCode::SwitchState14, "1") +
             Item::Switch(ToggleCode::SwitchState11, "3"),
         {},
         [] {
             EXPECT_EQ(S().SwitchState[6], 1);
             EXPECT_EQ(S().SwitchState[14], 1);
             EXPECT_EQ(S().SwitchState[11], 3);
         }},
        {"switch state beyond 16 bits",
         {},
         Item::Switch(ToggleCode::SwitchState7, "40000"),
         {},
         [] { EXPECT_EQ(S().SwitchState[7], 0); },
         "SetToggleValues Overflow"},
        {"own autothrottle arm",
         {},
         Item::Switch(ToggleCode::OwnAutothrottleArm, "1"),
         {},
         [this] { EXPECT_EQ(calls, QStringList({"apAutoThrottle(1)"})); }},
        {"panel lights are kept only",
         {},
         Item::Switch(ToggleCode::PanelLights, "1"),
         {},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::PanelLights], 1); }},
        {"no such codes",
         {},
         Item::Switch(22, "1") + Item::Switch(23, "1") + Item::Switch(24, "1") + Item::Switch(25, "1") +
             Item::Switch(26, "1") + Item::Switch(28, "1") + Item::Switch(60, "1") + Item::Switch(66, "1") +
             Item::Switch(78, "1") + Item::Switch(79, "1") + Item::Switch(84, "1") + Item::Switch(998, "1") +
             Item::Switch(1000, "1") + Item::Switch(-3, "1"),
         {},
         [this] { EXPECT_TRUE(calls.isEmpty()); }},
    };
    RunAll(cases);
}

TEST_F(ToggleDispatch, CduExecLampOnlyWhileLampWritingIsOn)
{
    NewAutoP(true);
    AutoP().Offset_EXEC(0x66C2);
    Send(Item::Switch(ToggleCode::CduExecLamp, "1"));
    EXPECT_EQ(Writes(), QStringList({"WRITE 66C2 01"}));
    NewAutoP(false);
    AutoP().Offset_EXEC(0x66C2);
    Send(Item::Switch(ToggleCode::CduExecLamp, "1"));
    EXPECT_TRUE(Writes().isEmpty());
}

}  // namespace
