#include "CommandItems.h"
#include "DispatchTestSupport.h"

using namespace Commands;

namespace {

using ButtonDispatch = DispatchTest;

CycleState& S() { return Cycle(); }

// ---- Entry, kept values and keystrokes ------------------------------------

TEST_F(ButtonDispatch, KeptValuesChangeWithoutSimulatorWrites)
{
    const auto card = [](float f) { return [f] { S().RadioValues[RadioSlot::AdfCard] = f; }; };
    const auto cardIs = [](float f) { return [f] { EXPECT_EQ(S().RadioValues[RadioSlot::AdfCard], f); }; };
    const DispatchCase cases[] = {
        {"ADF card +10 across north", card(355), Item::Push(ButtonCode::AdfCardUp10), {}, cardIs(5)},
        {"ADF card +1 across north", card(359), Item::Push(ButtonCode::AdfCardUp1), {}, cardIs(0)},
        {"ADF card -1 across north", card(0), Item::Push(ButtonCode::AdfCardDown1), {}, cardIs(359)},
        {"ADF card -10 across north", card(5), Item::Push(ButtonCode::AdfCardDown10), {}, cardIs(355)},
        {"panel swap",
         {},
         Item::Push(ButtonCode::PanelSwap),
         {},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::PanelSwap], 1); }},
        {"panel lights",
         {},
         Item::Push(ButtonCode::PanelLights),
         {},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::PanelLights], 1); }},
        {"both flight director buttons",
         {},
         Item::Push(ButtonCode::FlightDirectorLeft) + Item::Push(ButtonCode::FlightDirectorRight),
         {},
         [] { EXPECT_EQ(DispatchKept().FlightDirectorFlag, 0); }},
        {"field 155 and ASI pressure",
         {},
         Item::Push(ButtonCode::ControlValue21Up) + Item::Push(ButtonCode::ControlValue21Up) +
             Item::Push(ButtonCode::ControlValue21Down) + Item::Push(ButtonCode::AsiPressureUp),
         {},
         [] {
             EXPECT_EQ(S().ControlValues[ControlSlot::ControlValue21], 5);
             EXPECT_FLOAT_EQ(S().AsiPressureValue, 0.1f);
         }},
        {"no such codes",
         {},
         Item::Push(ButtonCode::KeystrokeBase) + Item::Push(219) + Item::Push(126) + Item::Push(173) + Item::Push(239) +
             Item::Push(998) + Item::Push(-5),
         {},
         [this] {
             EXPECT_TRUE(calls.isEmpty());
             EXPECT_TRUE(sim->keys.empty());
         }},
    };
    RunAll(cases);
}

// The keystroke text of a push code above 1000, one shift state after the
// other; Ctrl+Alt+Shift goes as Ctrl+Alt.
TEST(KeystrokeText, ModifierSignsByShiftState)
{
    const struct {
        int32_t code;
        const char* text;
    } rows[] = {{1065, "{A}"},  {2065, "+{A}"},  {3065, "^{A}"},  {4065, "^+{A}"},
                {5065, "%{A}"}, {6065, "+%{A}"}, {7065, "^%{A}"}, {8065, "^%{A}"}};
    for (const auto& r : rows)
        EXPECT_EQ(modMain::KeyCodeToSendKeys(r.code), QString::fromLatin1(r.text)) << r.code;
}

TEST_F(ButtonDispatch, KeystrokesGoToTheSimulatorOnlyWhenTheKeyTableNamesThem)
{
    Send(Item::Push(2065) + Item::Push(8065) + Item::Push(1112) + Item::Push(1300) + Item::Push(1007) +
         Item::Push(9065) + Item::Push(ButtonCode::KeystrokeBase));
    // Shift+A; Ctrl+Alt+Shift+A as Ctrl+Alt+A; F1. Key 300, a control
    // character and shift state 8 are no keys of the table.
    EXPECT_EQ(sim->keys, (std::vector<int32_t>{2065, 7065, 1112}));
    EXPECT_TRUE(Writes().isEmpty());
}

TEST_F(ButtonDispatch, AFailureMidwayKeepsTheEarlierWrites)
{
    S().CurrentIndicatedAirspeed = 3e9f;
    Send(Item::Push(ButtonCode::SimApAirspeedHold) + Item::Push(ButtonCode::SimApAirspeedUp));
    EXPECT_EQ(Writes(), QStringList({"WRITE 07DC 01", "WRITE 07E2 0A 00"}));
    EXPECT_EQ(S().SimApValues[SimApSlot::AirspeedHold], 1);
    EXPECT_EQ(Status(), "SetButtonValues Overflow");
}

// ---- Own MCP, autothrottle and guidance ----------------------------------

TEST_F(ButtonDispatch, OwnMcpModeButtons)
{
    const DispatchCase cases[] = {
        {"AP disconnect while engaged",
         [this] {
             Ap().master = 1;
             Ap().cmdLeft = 1;
             Ap().engaged = 1;
         },
         Item::Push(ButtonCode::McpApDisconnect),
         {},
         [this] {
             EXPECT_EQ(calls, QStringList({"apMaster(0)", "apCmdLeft(0)", "ApEngaged(0)"}));
         }},
        {"AP master on",
         {},
         Item::Push(ButtonCode::McpApDisconnect),
         {},
         [this] { EXPECT_EQ(calls, QStringList({"apMaster(1)"})); }},
        {"SPD drops VNAV first",
         [this] { Guidance().vnav = 1; },
         Item::Push(ButtonCode::McpSpeed),
         {},
         [this] {
             EXPECT_EQ(calls, QStringList({"VNAV(0)", "apAirspeedHoldByRpm(1)"}));
         }},
        {"LVL CHG without VNAV",
         {},
         Item::Push(ButtonCode::McpLevelChange),
         {},
         [this] { EXPECT_EQ(calls, QStringList({"apLevelChange(1)"})); }},
        {"HDG SEL drops LNAV first",
         [this] { Guidance().lnav = 1; },
         Item::Push(ButtonCode::McpHeadingSelect),
         {},
         [this] {
             EXPECT_EQ(calls, QStringList({"LNAV(0)", "apHeadingHold(1)"}));
         }},
        {"N1 sets the climb N1 first",
         {},
         Item::Push(ButtonCode::McpN1),
         {},
         [this] {
             EXPECT_EQ(calls, QStringList({"SetEngineN1TargetClimb()", "apRpmHold(1)"}));
         }},
        {"FMS execute twice before a step still reads the plan",
         [this] { Guidance().execFlightplan = 1; },
         Item::Push(ButtonCode::FmsExecute),
         {},
         [this] { EXPECT_EQ(calls, QStringList({"ExecFlightplan(1)"})); }},
        {"TO/GA", {}, Item::Push(ButtonCode::McpToGa), {}, [this] { EXPECT_EQ(calls, QStringList({"apToGa(1)"})); }},
        {"CMD C",
         {},
         Item::Push(ButtonCode::McpCmdC),
         {},
         [this] { EXPECT_EQ(calls, QStringList({"apCmdCenter(1)"})); }},
    };
    RunAll(cases);
}

TEST_F(ButtonDispatch, VorLocAndApproachFollowTheNav1Receiver)
{
    const auto nav1 = [](int16_t signal, float glideslope) {
        return [=] {
            S().NavReceiverTable[1].SignalFlag = signal;
            S().NavReceiverTable[1].GlideslopeValue = glideslope;
        };
    };
    const DispatchCase cases[] = {
        {"signal, glideslope value 0",
         nav1(1, 0),
         Item::Push(ButtonCode::McpVorLoc) + Item::Push(ButtonCode::McpVorLoc),
         {},
         [this] {
             EXPECT_EQ(calls,
                       QStringList({"apNav1Hold(0)", "apLocalizerHold(1)", "apNav1Hold(0)", "apLocalizerHold(0)"}));
         }},
        {"signal, glideslope value above 0",
         nav1(1, 357),
         Item::Push(ButtonCode::McpVorLoc),
         {},
         [this] {
             EXPECT_EQ(calls, QStringList({"apLocalizerHold(0)", "apNav1Hold(1)"}));
         }},
        {"no signal",
         nav1(0, 357),
         Item::Push(ButtonCode::McpVorLoc),
         {},
         [this] {
             EXPECT_EQ(calls, QStringList({"apLocalizerHold(0)", "apNav1Hold(0)"}));
         }},
        {"approach with a glideslope",
         nav1(1, 357),
         Item::Push(ButtonCode::McpApproach),
         {},
         [this] { EXPECT_EQ(calls, QStringList({"apApproachHold(1)"})); }},
        {"approach below 0",
         nav1(1, -1),
         Item::Push(ButtonCode::McpApproach),
         {},
         [this] { EXPECT_EQ(calls, QStringList({"apApproachHold(0)"})); }},
    };
    RunAll(cases);
}

TEST_F(ButtonDispatch, AltitudeAndVerticalSpeedHold)
{
    const DispatchCase cases[] = {
        {"far from the hold altitude: level change",
         [this] {
             S().CurrentAltitude = 10000;
             Ap().altitude = 11000;
             Guidance().measuredVerticalSpeed = 1500;
             Guidance().vnav = 1;
         },
         Item::Push(ButtonCode::McpAltitudeHold),
         {},
         [this] {
             EXPECT_EQ(calls, QStringList({"VNAV(0)", "apAltitudeHold(1)", "apAltitudeHold(0)", "apLevelChange(1)",
                                           "apAltitude(10000)"}));
         }},
        {"near the hold altitude",
         [this] {
             S().CurrentAltitude = 10000;
             Ap().altitude = 10500;
             Guidance().measuredVerticalSpeed = -1500;
         },
         Item::Push(ButtonCode::McpAltitudeHold),
         {},
         [this] {
             EXPECT_EQ(calls, QStringList({"apAltitudeHold(1)", "apAltitude(10000)"}));
         }},
        {"hold off",
         [this] { Ap().altitudeHold = 1; },
         Item::Push(ButtonCode::McpAltitudeHold),
         {},
         [this] { EXPECT_EQ(calls, QStringList({"apAltitudeHold(0)"})); }},
    };
    RunAll(cases);

    Fresh();
    int refreshed = 0;
    modMain::SetMcpDisplayRefresh([&] { ++refreshed; });
    S().CurrentVerticalSpeed = -700;
    Send(Item::Push(ButtonCode::McpVerticalSpeed));
    EXPECT_EQ(calls, QStringList({"apVSpeedHold(1)", "apVertSpeed(-700)"}));
    EXPECT_EQ(refreshed, 1);
    Send(Item::Push(ButtonCode::McpVerticalSpeed));
    EXPECT_EQ(refreshed, 1);
}

TEST_F(ButtonDispatch, OwnMcpKnobsStepTheirWindows)
{
    const DispatchCase cases[] = {
        {"heading +10 / -10",
         [this] { Ap().heading = 100; },
         Item::Push(ButtonCode::McpHeadingUpFast) + Item::Push(ButtonCode::McpHeadingDownFast) +
             Item::Push(ButtonCode::McpHeadingDownFast),
         {},
         [this] { EXPECT_EQ(Ap().heading, 90); }},
        {"course +1 sets the NAV1 course too",
         [this] { Ap().course = 359.6f; },
         Item::Push(ButtonCode::McpCourseUp),
         {},
         [this] {
             EXPECT_FLOAT_EQ(Ap().course, 360.6f);
             EXPECT_EQ(S().NavReceiverTable[1].Course, 361);
         }},
        {"speed window in Mach",
         [this] {
             At().changeover = 1;
             Ap().mach = 0.78f;
             Ap().mcpAirSpeed = 250;
         },
         Item::Push(ButtonCode::McpSpeedUp),
         {},
         [this] {
             EXPECT_FLOAT_EQ(Ap().mach, 0.79f);
             EXPECT_EQ(Ap().mcpAirSpeed, 250);
         }},
        {"speed window in knots",
         [this] { Ap().mcpAirSpeed = 250; },
         Item::Push(ButtonCode::McpSpeedUp) + Item::Push(ButtonCode::McpSpeedDownFast),
         {},
         [this] { EXPECT_EQ(Ap().mcpAirSpeed, 241); }},
        {"altitude, vertical speed, bank",
         {},
         Item::Push(ButtonCode::McpAltitudeDownFast) + Item::Push(ButtonCode::McpAltitudeUp) +
             Item::Push(ButtonCode::McpVerticalSpeedUp) + Item::Push(ButtonCode::McpVerticalSpeedDownFast) +
             Item::Push(ButtonCode::McpBankLimitUp),
         {},
         [this] {
             EXPECT_EQ(Ap().mcpAltitude, -90);
             EXPECT_EQ(Ap().vertSpeed, -50);
             EXPECT_EQ(Ap().bankLimit, 1);
         }},
        {"N1 selector stays within 0..4",
         [this] { Guidance().n1Switch = 4; },
         Item::Push(ButtonCode::N1SelectorRight),
         {},
         [this] { EXPECT_TRUE(calls.isEmpty()); }},
        {"N1 targets, automatic selector",
         [this] { Guidance().n1Switch = 3; },
         Item::Push(ButtonCode::N1TargetUp),
         {},
         [] { EXPECT_EQ(S().EngineStateTable[1].N1Target + S().EngineStateTable[2].N1Target, 0); }},
        {"N1 targets, both engines",
         [this] {
             Guidance().n1Switch = 4;
             S().EngineStateTable[1].N1Target = 90;
             S().EngineStateTable[2].N1Target = 91;
         },
         Item::Push(ButtonCode::N1TargetUp),
         {},
         [] {
             EXPECT_FLOAT_EQ(S().EngineStateTable[1].N1Target, 90.1f);
             EXPECT_FLOAT_EQ(S().EngineStateTable[2].N1Target, 91.1f);
         }},
        {"decision height down beyond 16 bits",
         [this] { Guidance().minimums = -32700; },
         Item::Push(ButtonCode::MinimumsDown),
         {},
         [this] { EXPECT_EQ(Guidance().minimums, -32700); },
         "SetButtonValues Overflow"},
        {"decision height up",
         [this] { Guidance().minimums = 200; },
         Item::Push(ButtonCode::MinimumsUp),
         {},
         [this] { EXPECT_EQ(Guidance().minimums, 300); }},
    };
    RunAll(cases);
}

// ---- Simulator autopilot --------------------------------------------------

TEST_F(ButtonDispatch, SimulatorAutopilotModesAndTargets)
{
    const auto simAp = [](size_t e, float v) { return [=] { S().SimApValues[e] = v; }; };
    const DispatchCase cases[] = {
        {"airspeed hold on takes the present airspeed",
         [] { S().CurrentIndicatedAirspeed = 250; },
         Item::Push(ButtonCode::SimApAirspeedHold),
         {"WRITE 07DC 01", "WRITE 07E2 FA 00"},
         [] { EXPECT_EQ(S().SimApValues[SimApSlot::AirspeedHold], 1); }},
        {"airspeed hold off",
         simAp(SimApSlot::AirspeedHold, 1),
         Item::Push(ButtonCode::SimApAirspeedHold),
         {"WRITE 07DC 00"}},
        {"two presses in one tick",
         {},
         Item::Push(ButtonCode::SimApMaster) + Item::Push(ButtonCode::SimApMaster),
         {"WRITE 07BC 01", "WRITE 07BC 00"}},
        {"airspeed down from 0", {}, Item::Push(ButtonCode::SimApAirspeedDown), {}},
        {"airspeed up from 0", {}, Item::Push(ButtonCode::SimApAirspeedUp), {"WRITE 07E2 0A 00"}},
        {"heading down from 0",
         {},
         Item::Push(ButtonCode::SimApHeadingDown),
         {"WRITE 07CC 4A FF"},
         [] { EXPECT_EQ(S().SimApValues[SimApSlot::Heading], 359); }},
        {"heading up from 359 shows 360",
         simAp(SimApSlot::Heading, 359),
         Item::Push(ButtonCode::SimApHeadingUp),
         {"WRITE 07CC 00 00"},
         [] { EXPECT_EQ(S().SimApValues[SimApSlot::Heading], 360); }},
        {"heading up from 360",
         simAp(SimApSlot::Heading, 360),
         Item::Push(ButtonCode::SimApHeadingUp),
         {"WRITE 07CC 00 00"},
         [] { EXPECT_EQ(S().SimApValues[SimApSlot::Heading], 0); }},
        {"Mach down goes out as 1.77 in 16 bits",
         simAp(SimApSlot::Mach, 0.78f),
         Item::Push(ButtonCode::SimApMachDown),
         {"WRITE 07E8 DF C4"},
         [] { EXPECT_FLOAT_EQ(S().SimApValues[SimApSlot::Mach], 0.77f); }},
        {"altitude",
         simAp(SimApSlot::Altitude, 10100),
         Item::Push(ButtonCode::SimApAltitudeDown),
         {"WRITE 07D4 FA FF E7 0B"}},
        {"flight director from the kept flag",
         {},
         Item::Push(ButtonCode::SimFlightDirector),
         {"WRITE 2EE0 01"},
         [] { EXPECT_EQ(DispatchKept().FlightDirectorFlag, 0); }},
    };
    RunAll(cases);
}

// ---- Radios, transponder, navigation receivers -----------------------------

TEST_F(ButtonDispatch, RadioStepsAndTheirLimits)
{
    const auto radio = [](size_t e, float v) { return [=] { S().RadioValues[e] = v; }; };
    const DispatchCase cases[] = {
        {"ADF +100 from 950",
         radio(RadioSlot::Adf1, 950),
         Item::Push(ButtonCode::Adf1Up100),
         {"WRITE 034C 00 02", "WRITE 0356 00 00"}},
        {"ADF -100 from 250",
         radio(RadioSlot::Adf1, 250),
         Item::Push(ButtonCode::Adf1Down100),
         {"WRITE 034C 00 02", "WRITE 0356 00 00"}},
        {"ADF +1 from 998.5",
         radio(RadioSlot::Adf1, 998.5f),
         Item::Push(ButtonCode::Adf1Up1),
         {"WRITE 034C 00 02", "WRITE 0356 00 00"}},
        {"ADF -0.1 from 200",
         radio(RadioSlot::Adf1, 200),
         Item::Push(ButtonCode::Adf1DownTenth),
         {"WRITE 034C 00 02", "WRITE 0356 00 00"}},
        {"COM1 -1 below the band",
         radio(RadioSlot::Com1, 118.5f),
         Item::Push(ButtonCode::Com1MHzDown),
         {"WRITE 034E 97 36"}},
        {"COM1 -1 to the bottom",
         radio(RadioSlot::Com1, 119.0f),
         Item::Push(ButtonCode::Com1MHzDown),
         {"WRITE 034E 00 18"}},
        {"COM1 -1", radio(RadioSlot::Com1, 119.1f), Item::Push(ButtonCode::Com1MHzDown), {"WRITE 034E 10 18"}},
        {"COM1 +1 from the top",
         radio(RadioSlot::Com1, 136.95f),
         Item::Push(ButtonCode::Com1MHzUp),
         {"WRITE 034E 00 18"}},
        {"COM1 channel up",
         radio(RadioSlot::Com1, 118.0f),
         Item::Push(ButtonCode::Com1FractionUp),
         {"WRITE 034E 02 18"}},
        {"COM2 fine step",
         radio(RadioSlot::Com2, 121.5f),
         Item::Push(ButtonCode::Com2FractionDown),
         {"WRITE 3118 49 21"}},
        {"NAV1 +1 from 117", radio(RadioSlot::Nav1, 117.0f), Item::Push(ButtonCode::Nav1MHzUp), {"WRITE 0350 00 08"}},
        {"NAV1 +1 to 117.95", radio(RadioSlot::Nav1, 116.95f), Item::Push(ButtonCode::Nav1MHzUp), {"WRITE 0350 95 17"}},
        {"NAV1 -1 has no limit",
         radio(RadioSlot::Nav1, 108.0f),
         Item::Push(ButtonCode::Nav1MHzDown),
         {"WRITE 0350 00 07"}},
        {"NAV2 standby -0.05",
         radio(RadioSlot::Nav2Standby, 110.0f),
         Item::Push(ButtonCode::Nav2StandbyFractionDown),
         {"WRITE 3120 95 09"}},
        {"NAV2 OBS +1",
         radio(RadioSlot::Nav2Obs, 90),
         Item::Push(ButtonCode::Vor2CourseUp1),
         {"WRITE 0C5E 5B 00"},
         [] { EXPECT_EQ(S().RadioValues[RadioSlot::Nav1Obs], 0); }},
        {"DME selector",
         {},
         Item::Push(ButtonCode::DmeSelector),
         {"WRITE 0378 02"},
         [] { EXPECT_EQ(S().RadioValues[RadioSlot::DmeSelector], 1); }},
        {"transponder tens",
         radio(RadioSlot::Transponder, 1277),
         Item::Push(ButtonCode::TransponderTens),
         {"WRITE 0354 07 12"}},
        {"transponder thousands",
         radio(RadioSlot::Transponder, 7000),
         Item::Push(ButtonCode::TransponderThousands),
         {"WRITE 0354 00 00"}},
    };
    RunAll(cases);
}

TEST_F(ButtonDispatch, OnOffButtonsPutTheFrequencyAndSquawkBack)
{
    S().RadioValues[RadioSlot::Transponder] = 4721;
    Send(Item::Push(ButtonCode::TransponderOnOff));
    EXPECT_EQ(Writes(), QStringList({"WRITE 0354 00 00"}));
    S().RadioValues[RadioSlot::Transponder] = 0;  // the next cycle reads what was written
    Send(Item::Push(ButtonCode::TransponderOnOff));
    EXPECT_EQ(Writes(), QStringList({"WRITE 0354 21 47"}));
    EXPECT_EQ(S().RadioValues[RadioSlot::Transponder], 4721);

    S().RadioValues[RadioSlot::Adf1] = 350.5f;
    Send(Item::Push(ButtonCode::Adf1OnOff) + Item::Push(ButtonCode::Adf1OnOff));
    EXPECT_EQ(Writes(), QStringList({"WRITE 034C 00 00", "WRITE 0356 00 00", "WRITE 034C 50 03", "WRITE 0356 05 00"}));

    Fresh();  // nothing kept to put back
    Send(Item::Push(ButtonCode::TransponderOnOff) + Item::Push(ButtonCode::Adf1OnOff));
    EXPECT_TRUE(Writes().isEmpty());
}

TEST_F(ButtonDispatch, SwapsExchangeActiveAndStandby)
{
    S().RadioValues[RadioSlot::Com1] = 121.5f;
    Send(Item::Push(ButtonCode::Com1Swap) + Item::Push(ButtonCode::Com2Swap) + Item::Push(ButtonCode::Nav1Swap) +
         Item::Push(ButtonCode::Nav2Swap));
    EXPECT_EQ(Writes(), QStringList({"WRITE 3123 08", "WRITE 3123 04", "WRITE 3123 02", "WRITE 3123 01"}));
    EXPECT_EQ(S().RadioValues[RadioSlot::Com1], 121.5f);

    // Without standby radios in the simulator the server's own standby takes part.
    Fresh();
    Connection().SimNumber = 2;
    S().RadioValues[RadioSlot::Com1] = 121.5f;
    S().StandbyValues[StandbySlot::Com1] = 118;
    S().RadioValues[RadioSlot::Nav1] = 110.3f;
    S().StandbyValues[StandbySlot::Nav1] = 108;
    Send(Item::Push(ButtonCode::Com1Swap) + Item::Push(ButtonCode::Nav1Swap));
    EXPECT_EQ(Writes(), QStringList({"WRITE 034E 00 18", "WRITE 0350 00 08"}));
    EXPECT_EQ(S().RadioValues[RadioSlot::Com1], 118);
    EXPECT_EQ(S().StandbyValues[StandbySlot::Com1], 121.5f);
    EXPECT_EQ(S().StandbyValues[StandbySlot::Nav1], 110.3f);
}

TEST_F(ButtonDispatch, PresetsCycleThroughTheFrequenciesSwappedAway)
{
    S().StandbyValues[StandbySlot::Com1] = 118;
    S().StandbyValues[StandbySlot::Nav2] = 109;
    for (const float f : {121.5f, 124.2f, 121.5f}) {
        S().RadioValues[RadioSlot::Com1] = f;
        Send(Item::Push(ButtonCode::Com1Swap));
    }
    EXPECT_EQ(DispatchKept().PresetLists[1], (std::vector<float>{121.5f, 124.2f}));
    const float expected[] = {121.5f, 124.2f, 121.5f};
    for (const float f : expected) {
        Send(Item::Push(ButtonCode::Com1PresetNext));
        EXPECT_EQ(S().StandbyValues[StandbySlot::Com1], f);
    }
    Send(Item::Push(ButtonCode::Nav1PresetNext));  // nothing swapped on NAV2 yet
    EXPECT_EQ(S().StandbyValues[StandbySlot::Nav2], 109);
}

// ---- Engines, electrics, lights, fuel, gear, flaps, brakes, trims ---------

TEST_F(ButtonDispatch, EngineSwitchesToggleAgainstTheKeptState)
{
    const auto magnetos = [](float selected) { return [=] { S().ControlValues[ControlSlot::Magneto] = selected; }; };
    const DispatchCase cases[] = {
        {"carburettor heat, twice in one tick",
         {},
         Item::Push(ButtonCode::CarbHeat1) + Item::Push(ButtonCode::CarbHeat1),
         {"WRITE 08B2 01", "WRITE 0888 01", "WRITE 08B2 00", "WRITE 0888 01"}},
        {"carburettor heat of all engines",
         {},
         Item::Push(ButtonCode::CarbHeatAll),
         {"WRITE 08B2 01", "WRITE 094A 01", "WRITE 09E2 01", "WRITE 0A7A 01", "WRITE 0888 04"}},
        {"mixture of engine 3 with magnetos on",
         magnetos(3),
         Item::Push(ButtonCode::Mixture3),
         {"WRITE 09C0 00 00", "WRITE 0888 03"},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::Magneto], 0); }},
        {"mixture of engine 3 with magnetos off",
         magnetos(0),
         Item::Push(ButtonCode::Mixture3),
         {"WRITE 09C0 FF 3F", "WRITE 0888 03"},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::Magneto], 100); }},
        {"magnetos off/left of all",
         magnetos(0),
         Item::Push(ButtonCode::MagnetosOffLeftAll),
         {"WRITE 0892 02", "WRITE 092A 02", "WRITE 0888 02"}},
        {"magnetos up from start",
         [] { S().EngineStateTable[1].MagnetoSwitch = 4; },
         Item::Push(ButtonCode::MagnetosUpAll),
         {"WRITE 0892 00", "WRITE 092A 00", "WRITE 0888 02"}},
        {"magnetos up from left",
         [] { S().EngineStateTable[1].MagnetoSwitch = 2; },
         Item::Push(ButtonCode::MagnetosUpAll),
         {"WRITE 0892 03", "WRITE 092A 03", "WRITE 0888 02"}},
        {"magnetos down from off", {}, Item::Push(ButtonCode::MagnetosDownAll), {}, {}, "SetButtonValues Overflow"},
        {"magnetos down, engine 2",
         [] { S().EngineStateTable[2].MagnetoSwitch = 3; },
         Item::Push(ButtonCode::Magnetos2Down),
         {"WRITE 092A 02", "WRITE 0888 02"},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::Magneto], 0); }},
        {"start engine 1",
         [] { S().EngineStateTable[1].MagnetoSwitch = 3; },
         Item::Push(ButtonCode::StartEngine1),
         {"WRITE 0892 04", "WRITE 0888 01"},
         [] {
             EXPECT_EQ(S().SavedMagnetoPositions[1], 3);
             EXPECT_EQ(S().ControlValues[ControlSlot::Magneto], 4);
         }},
    };
    RunAll(cases);
}

TEST_F(ButtonDispatch, LeversLightsAndSwitches)
{
    const DispatchCase cases[] = {
        {"flaps up one detent stops at up", {}, Item::Push(ButtonCode::FlapsUpOneDetent), {"WRITE 0BDC 00 00"}},
        {"flaps down one detent",
         [] { S().ControlValues[ControlSlot::FlapLever] = 4094.7f; },
         Item::Push(ButtonCode::FlapsDownOneDetent),
         {"WRITE 0BDC FD 17"}},
        {"flaps down one detent stops at full",
         [] { S().ControlValues[ControlSlot::FlapLever] = 16000; },
         Item::Push(ButtonCode::FlapsDownOneDetent),
         {"WRITE 0BDC FF 3F"}},
        {"flaps full",
         {},
         Item::Push(ButtonCode::FlapsFull),
         {"WRITE 0BDC FF 3F"},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::FlapLever], 16383); }},
        {"tank selector next after 5",
         [] { S().TankSelectorState = 5; },
         Item::Push(ButtonCode::TankSelectorNext),
         {"WRITE 0AF8 00"}},
        {"tank selector 4",
         {},
         Item::Push(ButtonCode::TankSelector4),
         {"WRITE 0AF8 04"},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::TankSelector], 4); }},
        {"gear toggle",
         {},
         Item::Push(ButtonCode::GearToggle) + Item::Push(ButtonCode::GearToggle),
         {"WRITE 0BE8 FF 3F", "WRITE 0BE8 00 00"}},
        {"landing lights whatever the value",
         {},
         Item::Push(ButtonCode::LandingLights, "1") + Item::Push(ButtonCode::LandingLights),
         {"WRITE 028C 01", "WRITE 028C 00"}},
        {"pause from the kept state", [] { S().PauseState = 1; }, Item::Push(ButtonCode::Pause), {"WRITE 0264 00"}},
        {"slew and prop sync take the value",
         {},
         Item::Push(ButtonCode::Slew) + Item::Push(ButtonCode::Slew, "1") + Item::Push(ButtonCode::PropSync, "1"),
         {"WRITE 05DC 00", "WRITE 05DC 01", "WRITE 2EC8 01 00"}},
        {"both brakes", {}, Item::Push(ButtonCode::Brakes), {"WRITE 0BC4 FF 3F", "WRITE 0BC6 FF 3F"}},
        {"right brake released",
         [] { S().BrakeValues[1] = 15000; },
         Item::Push(ButtonCode::RightBrake),
         {"WRITE 0BC6 00 00"}},
        {"spoilers from the kept lever",
         [] { S().ControlValues[ControlSlot::Spoilers] = 0; },
         Item::Push(ButtonCode::Spoilers),
         {"WRITE 0BD0 FF 3F"}},
        {"battery", {}, Item::Push(ButtonCode::Battery), {"WRITE 281C 01"}},
        {"altimeter -1 from the kept setting",
         [] { S().ControlValues[ControlSlot::AltimeterSetting] = 1014; },
         Item::Push(ButtonCode::AltimeterDown1),
         {"WRITE 0330 50 3F"}},
    };
    RunAll(cases);
}

TEST_F(ButtonDispatch, RudderTrimStepsOneDegreeInRadians)
{
    S().RudderTrimDegrees = 2;
    Send(Item::Push(ButtonCode::RudderTrimLeft));
    ASSERT_EQ(Writes().size(), 1);
    EXPECT_DOUBLE_EQ(sim->image.F64(0x2EC0), static_cast<double>(static_cast<float>(0.0174532930056254)));
}

}  // namespace
