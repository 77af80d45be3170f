#include "CommandItems.h"
#include "DispatchTestSupport.h"

using namespace Commands;

namespace {

using AnalogDispatch = DispatchTest;

CycleState& S() { return Cycle(); }

TEST_F(AnalogDispatch, RadioCodesSetDigitsMegahertzAndFractions)
{
    const DispatchCase cases[] = {
        {"hundreds digit below 2 counts as 2",
         [] { S().RadioValues[RadioSlot::Adf1] = 350; },
         Item::Analog(AnalogCode::Adf1Hundreds, "0"),
         {"WRITE 034C 50 02", "WRITE 0356 00 00"},
         [] { EXPECT_EQ(S().RadioValues[RadioSlot::Adf1], 250); }},
        {"tenths added to a whole frequency",
         [] { S().RadioValues[RadioSlot::Adf1] = 350; },
         Item::Analog(AnalogCode::Adf1Tenths, "5"),
         {"WRITE 034C 50 03", "WRITE 0356 05 00"}},
        {"tenths replaced",
         [] { S().RadioValues[RadioSlot::Adf1] = 350.5f; },
         Item::Analog(AnalogCode::Adf1Tenths, "7"),
         {"WRITE 034C 50 03", "WRITE 0356 07 00"}},
        {"tens digit of a four-digit frequency",
         [] { S().RadioValues[RadioSlot::Adf1] = 1020; },
         Item::Analog(AnalogCode::Adf1Tens, "7"),
         {"WRITE 034C 70 00", "WRITE 0356 00 01"}},
        {"a digit that is not one",
         [] { S().RadioValues[RadioSlot::Adf1] = 350; },
         Item::Analog(AnalogCode::Adf1Units, "-4"),
         {},
         [] { EXPECT_EQ(S().RadioValues[RadioSlot::Adf1], 350); },
         "SetAnalogValues ADF1 digit -4 refused: it holds 0 to 9.999"},
        {"ADF fraction keeps the whole kHz",
         [] { S().RadioValues[RadioSlot::Adf1] = 350.7f; },
         Item::Analog(AnalogCode::Adf1Fraction, "0.2"),
         {"WRITE 034C 50 03", "WRITE 0356 02 00"}},
        {"COM1 fraction",
         [] { S().RadioValues[RadioSlot::Com1] = 118.7f; },
         Item::Analog(AnalogCode::Com1Fraction, "0.25"),
         {"WRITE 034E 25 18"}},
        {"COM1 channel fraction keeps the MHz",
         [] { S().RadioValues[RadioSlot::Com1] = 118.7f; },
         Item::Analog(AnalogCode::Com1FractionRounded, "0.25"),
         {"WRITE 034E 25 18"}},
        {"COM1 MHz keeps the fraction",
         [] { S().RadioValues[RadioSlot::Com1] = 118.25f; },
         Item::Analog(AnalogCode::Com1MHz, "121"),
         {"WRITE 034E 25 21"}},
        {"COM1 standby MHz is also the kept standby",
         [] { S().RadioValues[RadioSlot::Com1Standby] = 119.5f; },
         Item::Analog(AnalogCode::Com1StandbyMHz, "122"),
         {"WRITE 311A 50 22"},
         [] { EXPECT_FLOAT_EQ(S().StandbyValues[StandbySlot::Com1], 122.5f); }},
        {"NAV1 frequency 0 is no frequency", {}, Item::Analog(AnalogCode::Nav1Frequency, "0"), {}},
        {"NAV2 frequency is written as given",
         {},
         Item::Analog(AnalogCode::Nav2Frequency, "110.5"),
         {"WRITE 0352 50 10"}},
        {"NAV2 0 does not fit the radio",
         {},
         Item::Analog(AnalogCode::Nav2Frequency, "0"),
         {},
         [] { EXPECT_EQ(S().RadioValues[RadioSlot::Nav2], 0); },
         "SetAnalogValues NAV2 0 refused: it holds 100 to 199.995"},
        {"ADF card is kept only",
         {},
         Item::Analog(AnalogCode::AdfCard, "123"),
         {},
         [] { EXPECT_EQ(S().RadioValues[RadioSlot::AdfCard], 123); }},
        {"transponder", {}, Item::Analog(AnalogCode::TransponderCode, "7700"), {"WRITE 0354 00 77"}},
    };
    RunAll(cases);
}

TEST_F(AnalogDispatch, ControlsLeversAndEngines)
{
    const DispatchCase cases[] = {
        {"flap lever between detents",
         [] { S().ControlValues[ControlSlot::FlapLever] = 5; },
         Item::Analog(AnalogCode::FlapLever, "-1"),
         {},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::FlapLever], 5); }},
        {"flap lever -0.5 rounds to 0",
         {},
         Item::Analog(AnalogCode::FlapLever, "-0.5"),
         {"WRITE 0BDC 00 00"},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::FlapLever], -0.5f); }},
        {"flap lever -2", {}, Item::Analog(AnalogCode::FlapLever, "-2"), {"WRITE 0BDC FE FF"}},
        {"mixture 100 goes out as 99",
         {},
         Item::Analog(AnalogCode::MixtureAll, "100"),
         {"WRITE 0890 5B 3F", "WRITE 0928 5B 3F"}},
        {"mixture 99.5 unchanged",
         {},
         Item::Analog(AnalogCode::MixtureAll, "99.5"),
         {"WRITE 0890 AD 3F", "WRITE 0928 AD 3F"}},
        {"magnetos of engine 1, then the selector",
         {},
         Item::Analog(AnalogCode::Magnetos1, "3"),
         {"WRITE 0892 03", "WRITE 0888 01"},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::Magneto], 3); }},
        {"magnetos of all engines",
         {},
         Item::Analog(AnalogCode::MagnetosAllToo, "2"),
         {"WRITE 0892 02", "WRITE 092A 02", "WRITE 0888 02"}},
        {"aileron goes out as its 16-bit form", {}, Item::Analog(AnalogCode::Aileron, "-1000"), {"WRITE 0BB6 18 FC"}},
        {"both toe brakes get half each",
         {},
         Item::Analog(AnalogCode::ToeBrakes, "2000"),
         {"WRITE 0BC4 E8 03", "WRITE 0BC6 E8 03"}},
        {"altimeter by any other kind letter", {}, "X 5 1013", {"WRITE 0330 50 3F"}},
        {"simulator autopilot altitude is kept too",
         {},
         Item::Analog(AnalogCode::SimApAltitudeToo, "10000"),
         {"WRITE 07D4 FA FF E7 0B"},
         [] { EXPECT_EQ(S().SimApValues[SimApSlot::Altitude], 10000); }},
    };
    RunAll(cases);
}

TEST_F(AnalogDispatch, ThrottlesYieldToTheOwnAutothrottleOnlyWhileItHolds)
{
    const struct {
        int16_t armed, speedHold, rpmHold;
        bool written;
    } rows[] = {
        {0, 1, 1, true},   // not armed: always obeyed
        {1, 1, 0, false},  // holding a speed
        {1, 0, 1, false},  // holding N1
        {1, 0, 0, true},   // armed, nothing held
        {-1, 0, 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.armed << r.speedHold << r.rpmHold);
        Fresh();
        At().armed = r.armed;
        At().speedHold = r.speedHold;
        At().rpmHold = r.rpmHold;
        Send(Item::Analog(AnalogCode::ThrottlesAll, "50") + Item::Analog(AnalogCode::Throttle3Too, "50"));
        EXPECT_EQ(Writes(), r.written ? QStringList({"WRITE 088C 00 20", "WRITE 0924 00 20", "WRITE 09BC 00 20"})
                                      : QStringList());
    }
}

TEST_F(AnalogDispatch, ElevatorTrimStaysWithTheSimulatorWhileItHoldsPitch)
{
    Ap().engaged = 1;
    DispatchKept().GlideslopeHoldWord = 1;
    Send(Item::Analog(AnalogCode::ElevatorTrim, "-1000"));
    EXPECT_TRUE(Writes().isEmpty());
    DispatchKept().GlideslopeHoldWord = 0;
    Send(Item::Analog(AnalogCode::ElevatorTrim, "-1000"));
    EXPECT_EQ(Writes(), QStringList({"WRITE 0BC0 18 FC"}));
}

TEST_F(AnalogDispatch, OwnAutopilotTargetsAndGuidance)
{
    const DispatchCase cases[] = {
        {"course, then VOR1 takes the course read back",
         {},
         Item::Analog(AnalogCode::McpCourse, "123"),
         {"WRITE 0C4E 7B 00"},
         [this] { EXPECT_EQ(calls, QStringList({"apCourse(123)"})); }},
        {"VOR2 from the own course",
         [this] { Ap().course = 91; },
         Item::Analog(AnalogCode::Vor2CourseFromMcp, "0"),
         {"WRITE 0C5E 5B 00"}},
        {"speed window shows Mach",
         [this] { At().changeover = 1; },
         Item::Analog(AnalogCode::McpSpeed, "0.8"),
         {},
         [this] { EXPECT_EQ(calls, QStringList({"ApMachNumber(0.8)"})); }},
        {"speed window shows knots",
         {},
         Item::Analog(AnalogCode::McpSpeed, "250"),
         {},
         [this] { EXPECT_EQ(calls, QStringList({"apMcpAirSpeed(250)"})); }},
        {"minimums rounded",
         {},
         Item::Analog(AnalogCode::DecisionMinimums, "200.5"),
         {},
         [this] { EXPECT_EQ(calls, QStringList({"Minimums(200)"})); }},
        {"minimums beyond 16 bits",
         [this] { Guidance().minimums = 300; },
         Item::Analog(AnalogCode::DecisionMinimums, "40000"),
         {},
         [this] { EXPECT_EQ(Guidance().minimums, 300); },
         "SetAnalogValues minimums 40000 refused: it holds -32768 to 32767"},
        {"N1 target, automatic selector",
         [this] { Guidance().n1Switch = 3; },
         Item::Analog(AnalogCode::N1Target, "92"),
         {},
         [] { EXPECT_EQ(S().EngineStateTable[1].N1Target + S().EngineStateTable[2].N1Target, 0); }},
        {"N1 target, both engines",
         [this] { Guidance().n1Switch = 4; },
         Item::Analog(AnalogCode::N1Target, "92"),
         {},
         [] {
             EXPECT_EQ(S().EngineStateTable[1].N1Target, 92);
             EXPECT_EQ(S().EngineStateTable[2].N1Target, 92);
         }},
        {"N1 target, selector 1 is engine 2",
         [this] { Guidance().n1Switch = 1; },
         Item::Analog(AnalogCode::N1Target, "92"),
         {},
         [] {
             EXPECT_EQ(S().EngineStateTable[1].N1Target, 0);
             EXPECT_EQ(S().EngineStateTable[2].N1Target, 92);
         }},
    };
    RunAll(cases);
}

TEST_F(AnalogDispatch, ValuesTheServerRelaysAndCodesWithoutEffect)
{
    const DispatchCase cases[] = {
        {"panel swap",
         {},
         Item::Analog(AnalogCode::PanelSwap, "3"),
         {},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::PanelSwap], 3); }},
        {"ND mode and range",
         {},
         Item::Analog(AnalogCode::NdMode, "2") + Item::Analog(AnalogCode::NdRange, "40"),
         {},
         [] {
             EXPECT_EQ(S().SwitchState[5], 2);
             EXPECT_EQ(S().SwitchState[3], 40);
         }},
        {"switch state beyond 16 bits",
         [] { S().SwitchState[1] = 7; },
         Item::Analog(AnalogCode::NavSwitchLeft, "40000"),
         {},
         [] { EXPECT_EQ(S().SwitchState[1], 7); },
         "SetAnalogValues left NAV switch 40000 refused: it holds -32768 to 32767"},
        {"ASI pressure unrounded",
         {},
         Item::Analog(AnalogCode::AsiPressure, "29.92"),
         {},
         [] { EXPECT_FLOAT_EQ(S().AsiPressureValue, 29.92f); }},
        {"field 155",
         {},
         Item::Analog(AnalogCode::ControlValue21, "-7.5"),
         {},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::ControlValue21], -7.5f); }},
        {"no such codes",
         {},
         Item::Analog(61, "1") + Item::Analog(75, "1") + Item::Analog(77, "1") + Item::Analog(86, "1") +
             Item::Analog(91, "1") + Item::Analog(92, "1") + Item::Analog(93, "1") + Item::Analog(108, "1") +
             Item::Analog(998, "1") + Item::Analog(1000, "1") + Item::Analog(-1, "1"),
         {},
         [this] { EXPECT_TRUE(calls.isEmpty()); }},
    };
    RunAll(cases);
}

TEST_F(AnalogDispatch, DualFuelSelectorsWhileEnabled)
{
    const DispatchCase cases[] = {
        {"not enabled",
         {},
         Item::Analog(AnalogCode::LeftFuelSelector, "2"),
         {},
         [] { EXPECT_EQ(Connection().FuelSelectorPositions[1], 0); }},
        {"left to left aux",
         [] { DispatchKept().DualFuelSelectorsEnabled = true; },
         Item::Analog(AnalogCode::LeftFuelSelector, "2"),
         {},
         [this] {
             EXPECT_EQ(Connection().FuelSelectorPositions[1], 2);
             EXPECT_EQ(status->fuelLeft, "Left Aux");
             EXPECT_EQ(status->fuelRight, "Right Main");
         }},
        {"an unknown position is kept, the text stays",
         [] { DispatchKept().DualFuelSelectorsEnabled = true; },
         Item::Analog(AnalogCode::RightFuelSelector, "1") + Item::Analog(AnalogCode::RightFuelSelector, "7"),
         {},
         [this] {
             EXPECT_EQ(Connection().FuelSelectorPositions[2], 7);
             EXPECT_EQ(status->fuelRight, "off");
         }},
    };
    RunAll(cases);
}

TEST_F(AnalogDispatch, EachDualFuelSelectorPositionShowsItsName)
{
    const struct {
        const char* position;
        const char* text;
    } rows[] = {{"1", "off"},       {"2", "Left Aux"}, {"3", "Left Main"}, {"4", "Right Main"},
                {"5", "Right Aux"}, {"6", "Disabled"}, {"0", "Disabled"},  {"-1", "Disabled"}};
    Fresh();
    DispatchKept().DualFuelSelectorsEnabled = true;
    for (const auto& r : rows) {
        Send(Item::Analog(AnalogCode::LeftFuelSelector, r.position));
        EXPECT_EQ(status->fuelLeft, r.text) << r.position;
    }
}

// What each analog item's field can hold: both ends are taken, a value just
// beyond either end and the values a hostile client sends (1e20, 3e38,
// -3e38, 1e10) are refused before anything is written, kept or set.
TEST_F(AnalogDispatch, EveryItemIsHeldToWhatItsFieldCanHold)
{
    const struct {
        int16_t code;
        const char *low, *high;
        QStringList beyond;
    } rows[] = {
        {AnalogCode::AdfCard, "-360", "360", {"-361", "361"}},
        {AnalogCode::Adf1Hundreds, "0", "9.999", {"-1", "10"}},
        {AnalogCode::Adf1Tens, "0", "9.999", {"-1", "10"}},
        {AnalogCode::Adf1Units, "0", "9.999", {"-1", "10"}},
        {AnalogCode::Adf1Tenths, "0", "9.999", {"-1", "10"}},
        {AnalogCode::AltimeterSetting, "800", "1100", {"799", "1101"}},
        {AnalogCode::SimApAltitude, "0", "50000", {"-1", "50001"}},
        {AnalogCode::SimApAltitudeToo, "0", "50000", {"-1", "50001"}},
        {AnalogCode::SimApHeading, "0", "360", {"-1", "361"}},
        {AnalogCode::SimApMach, "0", "1", {"-0.01", "1.01"}},
        {AnalogCode::SimApAirspeed, "0", "999", {"-1", "1000"}},
        {AnalogCode::SimApVerticalSpeed, "-9999", "9999", {"-10000", "10000"}},
        {AnalogCode::SimApVerticalSpeedToo, "-9999", "9999", {"-10000", "10000"}},
        {AnalogCode::Aileron, "-16383", "16383", {"-16384", "16384"}},
        {AnalogCode::Elevator, "-16383", "16383", {"-16384", "16384"}},
        {AnalogCode::ElevatorTrim, "-16383", "16383", {"-16384", "16384"}},
        {AnalogCode::Rudder, "-16383", "16383", {"-16384", "16384"}},
        {AnalogCode::ToeBrakes, "0", "32766", {"-1", "32767"}},
        {AnalogCode::LeftToeBrake, "0", "32766", {"-1", "32767"}},
        {AnalogCode::RightToeBrake, "0", "32766", {"-1", "32767"}},
        {AnalogCode::Com1MHz, "100", "199", {"99", "200"}},
        {AnalogCode::Com1Fraction, "0", "0.99", {"-0.01", "1"}},
        {AnalogCode::FlapLever, "-16383", "16383", {"-16384", "16384"}},
        {AnalogCode::TankSelector, "0", "255", {"-1", "256"}},
        {AnalogCode::MagnetosAll, "0", "4", {"-1", "5"}},
        {AnalogCode::Magnetos1, "0", "4", {"-1", "5"}},
        {AnalogCode::Magnetos2, "0", "4", {"-1", "5"}},
        {AnalogCode::Magnetos3, "0", "4", {"-1", "5"}},
        {AnalogCode::Magnetos4, "0", "4", {"-1", "5"}},
        {AnalogCode::MagnetosAllToo, "0", "4", {"-1", "5"}},
        {AnalogCode::Magnetos1Too, "0", "4", {"-1", "5"}},
        {AnalogCode::Magnetos2Too, "0", "4", {"-1", "5"}},
        {AnalogCode::Magnetos3Too, "0", "4", {"-1", "5"}},
        {AnalogCode::Magnetos4Too, "0", "4", {"-1", "5"}},
        {AnalogCode::MixtureAll, "0", "100", {"-1", "101"}},
        {AnalogCode::Mixture1, "0", "100", {"-1", "101"}},
        {AnalogCode::Mixture2, "0", "100", {"-1", "101"}},
        {AnalogCode::Mixture3, "0", "100", {"-1", "101"}},
        {AnalogCode::Mixture4, "0", "100", {"-1", "101"}},
        {AnalogCode::Nav1MHz, "100", "199", {"99", "200"}},
        {AnalogCode::Nav1Fraction, "0", "0.99", {"-0.01", "1"}},
        {AnalogCode::Nav2MHz, "100", "199", {"99", "200"}},
        {AnalogCode::Nav2Fraction, "0", "0.99", {"-0.01", "1"}},
        {AnalogCode::PropellerAll, "-100", "100", {"-101", "101"}},
        {AnalogCode::Propeller1, "-100", "100", {"-101", "101"}},
        {AnalogCode::Propeller2, "-100", "100", {"-101", "101"}},
        {AnalogCode::Propeller3, "-100", "100", {"-101", "101"}},
        {AnalogCode::Propeller4, "-100", "100", {"-101", "101"}},
        {AnalogCode::Spoilers, "0", "16383", {"-1", "16384"}},
        {AnalogCode::ThrottlesAll, "-100", "100", {"-101", "101"}},
        {AnalogCode::Throttle1, "-100", "100", {"-101", "101"}},
        {AnalogCode::Throttle2, "-100", "100", {"-101", "101"}},
        {AnalogCode::Throttle3, "-100", "100", {"-101", "101"}},
        {AnalogCode::Throttle4, "-100", "100", {"-101", "101"}},
        {AnalogCode::ThrottlesAllToo, "-100", "100", {"-101", "101"}},
        {AnalogCode::Throttle1Too, "-100", "100", {"-101", "101"}},
        {AnalogCode::Throttle2Too, "-100", "100", {"-101", "101"}},
        {AnalogCode::Throttle3Too, "-100", "100", {"-101", "101"}},
        {AnalogCode::Throttle4Too, "-100", "100", {"-101", "101"}},
        {AnalogCode::Vor1Course, "0", "360", {"-1", "361"}},
        {AnalogCode::Vor2Course, "0", "360", {"-1", "361"}},
        {AnalogCode::LeftFuelSelector, "-32768", "32767", {"-32769", "32768"}},
        {AnalogCode::RightFuelSelector, "-32768", "32767", {"-32769", "32768"}},
        {AnalogCode::Com2MHz, "100", "199", {"99", "200"}},
        {AnalogCode::Com2Fraction, "0", "0.99", {"-0.01", "1"}},
        {AnalogCode::Com1StandbyMHz, "100", "199", {"99", "200"}},
        {AnalogCode::Com1StandbyFraction, "0", "0.99", {"-0.01", "1"}},
        {AnalogCode::Com2StandbyMHz, "100", "199", {"99", "200"}},
        {AnalogCode::Com2StandbyFraction, "0", "0.99", {"-0.01", "1"}},
        {AnalogCode::Nav1StandbyMHz, "100", "199", {"99", "200"}},
        {AnalogCode::Nav1StandbyFraction, "0", "0.99", {"-0.01", "1"}},
        {AnalogCode::Nav2StandbyMHz, "100", "199", {"99", "200"}},
        {AnalogCode::Nav2StandbyFraction, "0", "0.99", {"-0.01", "1"}},
        {AnalogCode::Nav1Frequency, "100", "199", {"99", "200"}},
        {AnalogCode::Nav2Frequency, "100", "199", {"99", "200"}},
        {AnalogCode::McpTurnRate, "0", "30", {"-1", "31"}},
        {AnalogCode::McpBankLimit, "0", "90", {"-1", "91"}},
        {AnalogCode::McpCourse, "0", "360", {"-1", "361"}},
        {AnalogCode::McpAltitude, "0", "50000", {"-1", "50001"}},
        {AnalogCode::McpHeading, "0", "360", {"-1", "361"}},
        {AnalogCode::McpMach, "0", "1", {"-0.01", "1.01"}},
        {AnalogCode::McpSpeed, "0", "999", {"-1", "1000"}},
        {AnalogCode::McpVerticalSpeed, "-9999", "9999", {"-10000", "10000"}},
        {AnalogCode::AileronTrim, "-90", "90", {"-91", "91"}},
        {AnalogCode::RudderTrim, "-90", "90", {"-91", "91"}},
        {AnalogCode::DecisionMinimums, "-32768", "32767", {"-32769", "32768"}},
        {AnalogCode::ControlValue21, "-3e38", "3e38", {}},
        {AnalogCode::McpTurnRangeVor, "0", "100", {"-1", "101"}},
        {AnalogCode::N1Target, "0", "120", {"-1", "121"}},
        {AnalogCode::TransponderCode, "0", "7777", {"-1", "7778"}},
        {AnalogCode::Adf1Fraction, "0", "0.9", {"-0.01", "1"}},
        {AnalogCode::Adf2Fraction, "0", "0.9", {"-0.01", "1"}},
        {AnalogCode::Com1FractionRounded, "0", "0.99", {"-0.01", "1"}},
        {AnalogCode::Com2FractionRounded, "0", "0.99", {"-0.01", "1"}},
        {AnalogCode::NdMode, "-32768", "32767", {"-32769", "32768"}},
        {AnalogCode::NdRange, "-32768", "32767", {"-32769", "32768"}},
        {AnalogCode::NavSwitchLeft, "-32768", "32767", {"-32769", "32768"}},
        {AnalogCode::NavSwitchRight, "-32768", "32767", {"-32769", "32768"}},
        {AnalogCode::EfisSelector, "-32768", "32767", {"-32769", "32768"}},
        {AnalogCode::AsiPressure, "-3e38", "3e38", {}},
        {AnalogCode::PanelSwap, "-32768", "32767", {"-32769", "32768"}},
    };
    const QStringList hostile = {"99999999999999999999", "3e38", "-3e38", "1e10"};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "code " << r.code);
        for (const char* end : {r.low, r.high}) {
            Fresh();
            Ap().engaged = 1;
            DispatchKept().DualFuelSelectorsEnabled = true;
            Send(Item::Analog(r.code, end));
            EXPECT_FALSE(Status().contains("refused")) << end << ": " << Status().toStdString();
        }
        QStringList refused = r.beyond;
        const bool finiteFloat = r.beyond.isEmpty();
        if (!finiteFloat)
            refused << hostile;
        // NAV1 0 and below is "no frequency": nothing done, nothing said.
        if (r.code == AnalogCode::Nav1Frequency)
            refused.removeIf([](const QString& v) { return v.startsWith('-'); });
        for (const QString& value : refused) {
            Fresh();
            Ap().engaged = 1;
            DispatchKept().DualFuelSelectorsEnabled = true;
            const CycleState before = Cycle();
            Send(Item::Analog(r.code, value));
            EXPECT_TRUE(Writes().isEmpty()) << value.toStdString();
            EXPECT_TRUE(calls.isEmpty()) << value.toStdString();
            EXPECT_TRUE(Status().startsWith("SetAnalogValues ") && Status().contains(" refused: it holds "))
                << value.toStdString() << ": " << Status().toStdString();
            EXPECT_EQ(Cycle().RadioValues, before.RadioValues);
            EXPECT_EQ(Cycle().ControlValues, before.ControlValues);
            EXPECT_EQ(Cycle().SimApValues, before.SimApValues);
            EXPECT_EQ(Cycle().SwitchState, before.SwitchState);
        }
    }
}

// The issue's own item: the MCP altitude of 1e20 ft is refused, said once for
// the kind however many datagrams bring it, and a good value still serves.
TEST_F(AnalogDispatch, AnOutOfRangeKindIsToldOnceAndGoodItemsStillServe)
{
    Ap().mcpAltitude = 12000;
    auto told = [this](const char* field) {
        int n = 0;
        for (const QString& line : LogLines())
            n += line.contains(QLatin1String(field)) ? 1 : 0;
        return n;
    };
    for (int i = 0; i < 5; ++i)
        Send(Item::Analog(AnalogCode::McpAltitude, "99999999999999999999"));
    EXPECT_EQ(Ap().mcpAltitude, 12000);
    EXPECT_EQ(Status(), "SetAnalogValues MCP altitude 1E+20 refused: it holds 0 to 50000");
    EXPECT_EQ(told("MCP altitude"), 1);
    Send(Item::Analog(AnalogCode::McpAltitude, "35000") + Item::Analog(AnalogCode::McpHeading, "400"));
    EXPECT_EQ(Ap().mcpAltitude, 35000);
    EXPECT_EQ(told("MCP heading"), 1);
}

}  // namespace
