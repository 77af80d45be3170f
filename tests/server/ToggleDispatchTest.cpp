#include "DispatchTestSupport.h"
#include "server/simlink/clsAutoP.h"

namespace {

using ToggleDispatch = DispatchTest;

CycleState& S() { return Cycle(); }

TEST_F(ToggleDispatch, SwitchesWriteAndKeepTheirState)
{
    const DispatchCase cases[] = {
        {"airspeed hold on takes the present airspeed",
         [] { S().CurrentIndicatedAirspeed = 250; },
         "T 5 1",
         {"WRITE 07DC 01", "WRITE 07E2 FA 00"},
         [] { EXPECT_EQ(S().SimApValues[SimApSlot::AirspeedHold], 1); }},
        {"airspeed hold 2 only switches", [] { S().CurrentIndicatedAirspeed = 250; }, "T 5 2", {"WRITE 07DC 02"}},
        {"gear down",
         {},
         "T 27 1",
         {"WRITE 0BE8 FF 3F"},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::GearLever], 16383); }},
        {"gear 0.5 is up",
         [] { S().ControlValues[ControlSlot::GearLever] = 16383; },
         "T 27 0.5",
         {"WRITE 0BE8 00 00"},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::GearLever], 0); }},
        {"reverse thrust on", {}, "T 49 1", {"WRITE 088C 00 F0", "WRITE 0924 00 F0"}},
        {"reverse thrust off returns to idle", {}, "T 49 0", {"WRITE 088C 00 00", "WRITE 0924 00 00"}},
        {"crossfeed",
         {},
         "T 64 1 T 64 0 T 65 1 T 65 0",
         {"WRITE 0AF8 0E", "WRITE 0AF8 01", "WRITE 0AF8 0F", "WRITE 0AF8 01"}},
        {"carburettor heat of all four engines on a twin",
         {},
         "T 4 1",
         {"WRITE 08B2 01", "WRITE 094A 01", "WRITE 09E2 01", "WRITE 0A7A 01", "WRITE 0888 02"},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::CarbHeat], 1); }},
        {"carburettor heat beyond a byte",
         [] { S().ControlValues[ControlSlot::CarbHeat] = 5; },
         "T 0 256",
         {},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::CarbHeat], 5); },
         "SetToggleValues Overflow"},
        {"carburettor heat -1", {}, "T 3 -1", {}, {}, "SetToggleValues Overflow"},
        {"magnetos doubled",
         {},
         "T 37 1",
         {"WRITE 092A 02", "WRITE 0888 02"},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::Magneto], 2); }},
        {"yaw damper kept first",
         {},
         "T 54 1",
         {"WRITE 0808 01"},
         [] { EXPECT_EQ(S().SimApValues[SimApSlot::YawDamper], 1); }},
        {"second DME selector",
         {},
         "T 29 1",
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
         "T 56 0",
         {"WRITE 0888 01"},
         [] {
             EXPECT_EQ(S().SavedMagnetoPositions[1], 0);
             EXPECT_EQ(S().ControlValues[ControlSlot::Magneto], 4);
         }},
        {"start engine 2",
         [] { S().EngineStateTable[2].MagnetoSwitch = 3; },
         "T 57 1",
         {"WRITE 092A 04", "WRITE 0888 02"},
         [] { EXPECT_EQ(S().SavedMagnetoPositions[2], 3); }},
        {"starters of all engines", {}, "T 55 0", {"WRITE 0892 04", "WRITE 092A 04", "WRITE 0888 02"}},
    };
    RunAll(cases);
}

TEST_F(ToggleDispatch, RelayedStatesPanelSwapAndCodesWithoutEffect)
{
    const DispatchCase cases[] = {
        {"panel swap is the value plus 2",
         {},
         "T 999 1",
         {},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::PanelSwap], 3); }},
        {"switch states",
         {},
         "T 69 1 T 71 1 T 77 3",
         {},
         [] {
             EXPECT_EQ(S().SwitchState[6], 1);
             EXPECT_EQ(S().SwitchState[14], 1);
             EXPECT_EQ(S().SwitchState[11], 3);
         }},
        {"switch state beyond 16 bits",
         {},
         "T 70 40000",
         {},
         [] { EXPECT_EQ(S().SwitchState[7], 0); },
         "SetToggleValues Overflow"},
        {"own autothrottle arm", {}, "T 68 1", {}, [this] { EXPECT_EQ(calls, QStringList({"apAutoThrottle(1)"})); }},
        {"panel lights are kept only",
         {},
         "T 61 1",
         {},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::PanelLights], 1); }},
        {"no such codes",
         {},
         "T 22 1 T 23 1 T 24 1 T 25 1 T 26 1 T 28 1 T 60 1 T 66 1 T 78 1 T 79 1 T 84 1 T 998 1 T 1000 1 T -3 1",
         {},
         [this] { EXPECT_TRUE(calls.isEmpty()); }},
    };
    RunAll(cases);
}

TEST_F(ToggleDispatch, CduExecLampOnlyWhileLampWritingIsOn)
{
    NewAutoP(true);
    AutoP().Offset_EXEC(0x66C2);
    Send("T 67 1");
    EXPECT_EQ(Writes(), QStringList({"WRITE 66C2 01"}));
    NewAutoP(false);
    AutoP().Offset_EXEC(0x66C2);
    Send("T 67 1");
    EXPECT_TRUE(Writes().isEmpty());
}

}  // namespace
