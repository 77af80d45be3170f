#include "GuidanceTestSupport.h"
#include "common/classic/RuntimeError.h"
#include "server/guidance/ApConfigFile.h"

namespace {

// ---- Engagement and modes --------------------------------------------------------

using AutopilotModes = GuidanceTest;

// Each row starts from a fresh autopilot with the start texts; the texts are
// in the record's order (AT, roll, pitch, roll armed, pitch armed, CWS roll,
// CWS pitch, autopilot).
TEST_F(AutopilotModes, SettersAnnunciateAndExcludeAsTheMcpDoes)
{
    const struct {
        const char* what;
        std::function<void(GuidanceTest&)> act;
        const char* texts;
        std::function<void(GuidanceTest&)> check;
    } cases[] = {
        {"HDG SEL with no channel is armed silently", [](GuidanceTest& t) { t.Ap().apHeadingHold(1); },
         "_ _ _ _ _ _ _ FD", [](GuidanceTest& t) { EXPECT_EQ(t.Lamp(17), 1); }},
        {"engaging CMD A afterwards engages HDG SEL",
         [](GuidanceTest& t) {
             t.Ap().apHeadingHold(1);
             t.Engage();
         },
         "_ HDG_SEL _ _ _ _ CWS_P CMD",
         [](GuidanceTest& t) {
             EXPECT_EQ(t.Ap().ApEngaged(), 1);
             EXPECT_EQ(t.Ap().apCwsRollMode(), 0);
             EXPECT_EQ(t.Ap().apCwsPitchMode(), 1);
             EXPECT_EQ(t.Lamp(4), 1);
             EXPECT_EQ(t.Lamp(11), 1);
         }},
        {"TO/GA without LNAV selects HDG SEL even unengaged", [](GuidanceTest& t) { t.Ap().apToGa(1); },
         "N1 HDG_SEL _ _ _ _ _ FD",
         [](GuidanceTest& t) {
             EXPECT_EQ(t.Ap().apHeadingHold(), 1);
             EXPECT_EQ(t.Lamp(10), 1);
         }},
        {"APP with neither HDG SEL nor LNAV arms both flags only", [](GuidanceTest& t) { t.Ap().apApproachHold(1); },
         "_ _ _ _ _ _ _ FD",
         [](GuidanceTest& t) {
             EXPECT_EQ(t.Ap().apLocalizerHold(), 1);
             EXPECT_EQ(t.Ap().apGlideslopeHold(), 1);
             EXPECT_EQ(t.Lamp(19), 1);
         }},
        {"APP over HDG SEL doubles the roll gain and arms the localizer and the glideslope",
         [](GuidanceTest& t) {
             t.Ap().apRollControlFactor(0.4f);
             t.Ap().apHeadingHold(1);
             t.Ap().apApproachHold(1);
         },
         "_ _ _ VOR/LOC G/S _ _ FD",
         [](GuidanceTest& t) {
             EXPECT_FLOAT_EQ(t.Ap().RollControlFactor(), 0.8f);
             EXPECT_EQ(t.G().PitchLawTick(), 1);
         }},
        {"APP under CMD: HDG SEL and ALT HOLD fly on until each capture is annunciated",
         [](GuidanceTest& t) {
             t.Engage();
             t.Ap().apHeadingHold(1);
             t.Ap().apAltitudeHold(1);
             t.Ap().apApproachHold(1);
             EXPECT_EQ(t.G().RollEngagedMode(), "HDG_SEL");
             EXPECT_EQ(t.G().PitchEngagedMode(), "ALT_HOLD");
             EXPECT_EQ(t.Ap().apAltitudeHold(), 1) << "the altitude held while the glideslope is armed";
             t.Ap().apLocalizerCapture(1);
             EXPECT_EQ(t.G().RollEngagedMode(), "VOR/LOC");
             EXPECT_EQ(t.G().RollArmedMode(), "_");
             EXPECT_EQ(t.G().PitchArmedMode(), "G/S");
             t.Ap().CaptureGlideslope();
         },
         "_ VOR/LOC G/S _ _ _ _ CMD",
         [](GuidanceTest& t) {
             EXPECT_EQ(t.Ap().apAltitudeHold(), 0);
             EXPECT_EQ(t.Ap().apGlideslopeHold(), 1);
             EXPECT_EQ(t.Ap().apGsCapture(), 1);
             EXPECT_EQ(t.Lamp(16), 0);
             EXPECT_EQ(t.Lamp(19), 1);
         }},
        {"ALT HOLD unengaged reads ARM, engaged ALT_HOLD",
         [](GuidanceTest& t) {
             t.Ap().apAltitudeHold(1);
             EXPECT_EQ(t.G().PitchEngagedMode(), "ARM");
             t.Engage();
         },
         "_ _ ALT_HOLD _ _ CWS_R _ CMD", [](GuidanceTest& t) { EXPECT_EQ(t.Lamp(16), 1); }},
        {"a pitch mode ends TO/GA and the autothrottle text returns",
         [](GuidanceTest& t) {
             t.At().apAutoThrottle(1);
             t.Ap().apToGa(1);
             t.Ap().apVSpeedHold(1);
         },
         "ARM HDG_SEL V/S _ _ _ _ FD",
         [](GuidanceTest& t) {
             EXPECT_EQ(t.Ap().apToGa(), 0);
             EXPECT_EQ(t.Lamp(10), 0);
             EXPECT_EQ(t.Lamp(21), 1);
         }},
        {"LVL CHG takes the MCP altitude as target",
         [](GuidanceTest& t) {
             t.Ap().apAltitudeHold(1);
             t.Ap().apMcpAltitude(9000);  // held altitude stays while ALT HOLD
             EXPECT_EQ(t.Ap().apAltitude(), 0);
             t.Ap().apLevelChange(1);
         },
         "_ _ MCP_SPD _ _ _ _ FD",
         [](GuidanceTest& t) {
             EXPECT_EQ(t.Ap().apAltitude(), 9000);
             EXPECT_EQ(t.Ap().apAltitudeHold(), 0);
             EXPECT_EQ(t.Lamp(1), 1);
         }},
        {"CWS A clears every mode and flies both axes by wheel",
         [](GuidanceTest& t) {
             t.Ap().apHeadingHold(1);
             t.Ap().apAltitudeHold(1);
             t.Ap().apCwsLeft(1);
         },
         "_ _ _ _ _ _ _ CWS",
         [](GuidanceTest& t) {
             EXPECT_EQ(t.Ap().apHeadingHold(), 0);
             EXPECT_EQ(t.Ap().apAltitudeHold(), 0);
             EXPECT_EQ(t.Ap().apCwsRollMode(), 1);
             EXPECT_EQ(t.Ap().apCwsPitchMode(), 1);
             EXPECT_EQ(t.Lamp(6), 1);
         }},
        {"VOR/LOC engaged clears HDG SEL and the capture",
         [](GuidanceTest& t) {
             t.Engage();
             t.Ap().apHeadingHold(1);
             t.Ap().apLocalizerCapture(1);
             t.Ap().apNav1Hold(1);
         },
         "_ VOR/LOC _ _ _ _ CWS_P CMD",
         [](GuidanceTest& t) {
             EXPECT_EQ(t.Ap().apHeadingHold(), 0);
             EXPECT_EQ(t.Ap().apLocalizerCapture(), 0);
             EXPECT_EQ(t.Lamp(18), 1);
         }},
        {"the wing leveller is not kept", [](GuidanceTest& t) { t.Ap().apWingLeveller(1); }, "_ _ _ _ _ _ _ FD",
         [](GuidanceTest& t) { EXPECT_EQ(t.Ap().apWingLeveller(), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewGuidance();
        Cycle() = CycleState{};
        for (int i = 1; i <= 22; ++i)
            sim->image.SetU8(static_cast<uint32_t>(kLampBase + i), 0);
        StartTexts();
        c.act(*this);
        EXPECT_EQ(Texts(), c.texts);
        c.check(*this);
    }
}

// The AP button taking the master off drops an engaged CMD channel.
TEST_F(AutopilotModes, MasterOffDisconnectsCmd)
{
    Engage();
    modMain::DispatchCommandReply(RunObjects(), "p P 162 0 ");
    EXPECT_EQ(Ap().apMaster(), 0);
    EXPECT_EQ(Ap().apCmdLeft(), 0);
    EXPECT_EQ(Ap().ApEngaged(), 0);
    EXPECT_EQ(G().AutopilotMode(), "FD");
    EXPECT_EQ(Lamp(4), 0);
    EXPECT_EQ(Lamp(11), 0);
}

// ---- Windows and targets --------------------------------------------------------------

using AutopilotWindows = GuidanceTest;

TEST_F(AutopilotWindows, VerticalSpeedWindowIsClampedAndCutToHundredths)
{
    const struct {
        float in, kept;
    } cases[] = {{6000, 6000},         {7500, 6000},        {-7900, -8000},
                 {-7899.5f, -7899.5f}, {512.349f, 512.34f}, {-512.345f, -512.35f}};
    for (const auto& c : cases) {
        Ap().apVertSpeed(c.in);
        EXPECT_FLOAT_EQ(Ap().apVertSpeed(), c.kept) << c.in;
    }
}

TEST_F(AutopilotWindows, WindowsWriteTheSimulatorOnlyWhenTheyDiffer)
{
    Ap().apMcpAltitude(5000);
    sim->TakeWrites();
    S().SimApVertSpeed = 1200;
    Ap().apVertSpeed(1200);  // what the simulator has: no write, target kept
    EXPECT_TRUE(sim->TakeWrites().empty());
    Ap().apAltitude(7000);
    Ap().apVertSpeed(1500);  // differs: written, and the target is the MCP altitude again
    EXPECT_EQ(sim->TakeWrites().size(), 1u);
    EXPECT_EQ(Ap().apAltitude(), 5000);
    Ap().apHeading(120);
    Ap().apHeading(120);  // unchanged: nothing
    EXPECT_EQ(sim->TakeWrites().size(), 1u);
}

// Until set, the MCP altitude reads 0 like the target (not minus the offset).
TEST_F(AutopilotWindows, AltitudesReadZeroUntilSetAndAltHoldKeepsTheTarget)
{
    EXPECT_EQ(Ap().apMcpAltitude(), 0);
    EXPECT_EQ(Ap().apAltitude(), 0);
    Ap().apVertSpeed(800);
    EXPECT_EQ(Ap().apAltitude(), 0);
    Ap().apMcpAltitude(3000);
    EXPECT_EQ(Ap().apAltitude(), 3000);
    Ap().apAltitudeHold(1);
    Ap().apMcpAltitude(4000);
    EXPECT_EQ(Ap().apMcpAltitude(), 4000);
    EXPECT_EQ(Ap().apAltitude(), 3000);
}

TEST_F(AutopilotWindows, BankLimitTurnRateAndBank)
{
    Ap().apBankLimit(29.5f);
    EXPECT_EQ(Ap().apBankLimit(), 30);
    Ap().apBankLimit(30.5f);
    EXPECT_EQ(Ap().apBankLimit(), 30);
    Ap().apBank(40);
    EXPECT_EQ(Ap().apBank(), 30);
    Ap().apBank(-40);
    EXPECT_EQ(Ap().apBank(), -40);
    S().TrueAirspeed = 250;
    Ap().apTurnRate(0);
    EXPECT_EQ(Ap().apBank(), 5);
    Ap().apTurnRate(3);  // atan(250 x 3 / 374.714) = 63.4 degrees
    EXPECT_EQ(Ap().apBank(), 30);
    Ap().apTurnRate(1);  // 33.7 degrees, above the limit
    EXPECT_EQ(Ap().apBank(), 30);
    Ap().apBankLimit(35);
    Ap().apTurnRate(1);
    EXPECT_NEAR(Ap().apBank(), 33.71f, 0.01f);
    EXPECT_THROW(Ap().apBankLimit(40000), RuntimeError);
}

// The simulator's heading and course fields cannot hold values past 360.
TEST_F(AutopilotWindows, HeadingAndCourseWrapIntoTheCircle)
{
    modMain::DispatchCommandReply(RunObjects(), "p A 82 359 ");
    modMain::DispatchCommandReply(RunObjects(), "p P 200 0 ");
    EXPECT_EQ(Ap().apHeading(), 0);
    modMain::DispatchCommandReply(RunObjects(), "p P 201 0 ");
    EXPECT_EQ(Ap().apHeading(), 359);
    EXPECT_EQ(sim->image.U16(0x07CC), 65354);  // 359 x 182.044, rounded
    modMain::DispatchCommandReply(RunObjects(), "p P 205 0 ");
    EXPECT_EQ(Ap().apCourse(), 350);
}

TEST_F(AutopilotWindows, SpeedTargetGoesToTheAutothrottleAndClearsMach)
{
    Ap().ApMachNumber(0.78f);
    EXPECT_FLOAT_EQ(At().ApMachNumber(), 0.78f);
    Ap().apAirSpeed(250);
    EXPECT_EQ(At().apAirSpeed(), 250);
    EXPECT_EQ(Ap().ApMachNumber(), 0);
    EXPECT_EQ(At().ApMachNumber(), 0);
}

// ---- Autothrottle -----------------------------------------------------------------------

using AutothrottleModes = GuidanceTest;

TEST_F(AutothrottleModes, ModesExcludeEachOtherAndAnnounce)
{
    At().apRetard(0);
    EXPECT_EQ(G().ATEngagedMode(), "ARM") << "even unarmed";
    At().apRpmHold(1);
    At().apThrottleHold(1);
    EXPECT_EQ(G().ATEngagedMode(), "_");
    EXPECT_EQ(At().apRpmHold(), 0);
    At().apAutoThrottle(1);
    At().apAirspeedHoldByRpm(1);
    EXPECT_EQ(G().ATEngagedMode(), "MCP_SPD");
    EXPECT_EQ(Lamp(14), 1);
    At().apRetard(1);
    EXPECT_EQ(G().ATEngagedMode(), "RETARD");
    EXPECT_EQ(At().apAirspeedHoldByRpm(), 0);
    S().CurrentMach = 0.74f;
    At().apChangeover(0);
    EXPECT_FLOAT_EQ(Ap().ApMachNumber(), 0.74f);
    EXPECT_FLOAT_EQ(At().ApMachNumber(), 0.74f);
    EXPECT_EQ(Lamp(8), 0);
    S().EngineStateTable[1].Throttle = 50;
    At().apRpmHold(1);
    EXPECT_EQ(G().ATEngagedMode(), "N1");
    EXPECT_NEAR(At().N1Command(), 67.2f, 0.05f);
}

TEST_F(AutothrottleModes, ArmingReannouncesTheSpeedModeFmcWithVnav)
{
    At().apAirspeedHoldByRpm(1);
    EXPECT_EQ(G().ATEngagedMode(), "_");
    At().apAutoThrottle(1);
    EXPECT_EQ(G().ATEngagedMode(), "MCP_SPD");
    EXPECT_EQ(Lamp(9), 1);
}

// A pitch mode engaged while the autothrottle flies its speed leaves the
// speed mode's text: the cockpit read ARM while the throttle moved (CMD A
// pressed again engages ALT HOLD again, which ends TO/GA). TO/GA's own end
// takes its N1 off and shows the thrust mode still flown: a go-around's
// level change held its N1 for 18 s under "ARM".
TEST_F(AutothrottleModes, APitchModeEngagedLeavesTheSpeedModeShown)
{
    At().apAutoThrottle(1);
    At().apAirspeedHoldByRpm(1);
    Ap().apAltitudeHold(1);
    EXPECT_EQ(G().ATEngagedMode(), "MCP_SPD") << "ALT HOLD";
    Ap().apCmdLeft(1);
    Ap().ApEngaged(1);
    EXPECT_EQ(G().ATEngagedMode(), "MCP_SPD") << "CMD A";
    Ap().apToGa(1);
    EXPECT_EQ(G().ATEngagedMode(), "N1");
    Ap().apToGa(0);
    EXPECT_EQ(G().ATEngagedMode(), "MCP_SPD") << "TO/GA's end, the speed still flown";
    Ap().apToGa(1);
    At().apRpmHold(1);
    Ap().apToGa(0);
    EXPECT_EQ(G().ATEngagedMode(), "N1") << "TO/GA's end, its N1 still held";
    Ap().apToGa(1);
    At().apRpmHold(0);
    Ap().apToGa(0);
    EXPECT_EQ(G().ATEngagedMode(), "ARM") << "TO/GA's end, no thrust mode";
}

// The N1 law eases its command toward the target and moves all throttles;
// retard reaches idle rather than stopping at its last positive throttle.
TEST_F(AutothrottleModes, N1LawFollowsItsExampleAndClamps)
{
    S().EngineStateTable[1].Throttle = 50;
    At().apRpmHold(1);  // seeds the command with 67.2
    S().EngineStateTable[1].N1Rpm = 84;
    S().EngineStateTable[1].Throttle = 70;
    At().apRpm(90);
    const float command = At().N1Command() + (90 - At().N1Command()) * 0.1f;
    At().HoldRpm(0.5f);
    EXPECT_FLOAT_EQ(At().N1Command(), command);
    const double e = command - 84;
    EXPECT_NEAR(Throttle(1), std::fabs(e) <= 0.5 ? 70 + e / 9 - 0.5 : 70 + e * 0.1, 0.01);
    EXPECT_NEAR(Throttle(2), Throttle(1), 1e-9);
    S().EngineStateTable[1].Throttle = 0.5f;
    S().EngineStateTable[1].N1Rpm = 80;
    At().apRpm(0);
    At().HoldRpm(0);
    EXPECT_EQ(Throttle(1), 0);
}

// An engine that answers its throttle at once (a knot a second for ten
// percent here) moves the throttle near the target by a step's share of
// what brings the trend to the error's ninth, reached in 3 s; elsewhere,
// and on a jet's engine, the law is the same.
TEST_F(AutothrottleModes, SpeedLawBandsAndIdleBase)
{
    const struct {
        float throttle, target, ias, trend, factor, answer = 0;
        double expected;
    } cases[] = {
        {60, 250, 240, 0.2f, 0.5f, 0, 65},                             // small trend: d x factor
        {10, 250, 240, 0, 0.5f, 0, 25},                                // idle counts as 20
        {60, 250, 240, 2, 0.5f, 0, 60 + (10.0 / 9 - 2) * 0.5 * 42.5},  // trend covers the error
        {60, 250, 230, 1.5f, 0.5f, 0, 60 + 20 * 0.5 / 1.5},
        {95, 300, 200, 0, 1, 0, 100},  // clamped to full travel
        {20, 100, 300, 0, 1, 0, 0},    // and to idle
        {70, 100, 99, 0.3f, 0.15f, 0.1f, 70 + (1.0 / 9 - 0.3) / 0.1 * 0.4 / 3},
        {70, 100, 101, 0.3f, 0.15f, 0.1f, 70 + (-1.0 / 9 - 0.3) / 0.1 * 0.4 / 3},
        {70, 100, 90, 0.2f, 0.15f, 0.1f, 70 + 10 * 0.15},  // far off: the jet's law
    };
    for (const auto& c : cases) {
        S().EngineStateTable[1].Throttle = c.throttle;
        S().EngineStateTable[1].N1Rpm = 71;
        At().apThrottleControlFactor(c.factor);
        At().apThrottleAnswer(c.answer);
        At().apAirSpeed(c.target);
        At().HoldAirspeedByRpm(c.trend, c.ias);
        EXPECT_NEAR(Throttle(1), c.expected, 0.01) << c.throttle << " " << c.ias;
        EXPECT_EQ(S().EngineStateTable[1].N1Target, 71);
    }
}

// The speed law says when it has no more thrust to take off: at idle, or
// with the lever held above the move down the speed asks of it (moved from
// the 20 % base, or kept at the share slow engines keep spooled); not while
// it gives what it asks.
TEST_F(AutothrottleModes, SpeedLawSaysWhenThereIsNoThrustLeftToTakeOff)
{
    const struct {
        const char* what;
        float throttle, ias, spool;
        bool fromIdle, atLeast;
    } cases[] = {
        {"slow, above the base", 60, 240, 0, false, false},
        {"fast, above the base, throttle coming down", 60, 255, 0, false, false},
        {"fast beyond all thrust", 20, 300, 0, false, true},
        {"fast, below the base, moved from 20", 15, 255, 0, false, true},
        {"fast, begun at idle, moved from the lever", 15, 252, 0, true, false},
        {"fast, begun at idle, held at a slow engine's share", 10, 255, 8, true, true},
    };
    for (const auto& c : cases) {
        S().EngineStateTable[1].Throttle = c.fromIdle ? 5.0f : 60.0f;
        At().apAirspeedHoldByRpm(0);
        At().apAirspeedHoldByRpm(1);
        S().EngineStateTable[1].Throttle = c.throttle;
        S().EngineStateTable[1].N1Rpm = 71;
        At().apThrottleControlFactor(0.5f);
        At().apThrottleAnswer(0);
        At().apSpoolTime(c.spool);
        At().apAirSpeed(250);
        At().HoldAirspeedByRpm(0, c.ias);
        EXPECT_EQ(At().ThrustAtItsLeast(), c.atLeast) << c.what << ": throttle " << Throttle(1);
    }
}

// ---- Guidance properties, N1 targets and conversions -------------------------------------

using GuidanceState = GuidanceTest;

TEST_F(GuidanceState, PropertiesKeepTheirUnits)
{
    G().ActiveFpIndex(4);
    EXPECT_EQ(G().ActiveFpIndex(), 5);
    G().CruiseAlt(350);
    G().MaxCruiseAlt(410);
    EXPECT_EQ(G().CruiseAlt(), 35000);
    EXPECT_EQ(G().MaxCruiseAlt(), 41000);
    G().TakeoffN1(88.5f);
    EXPECT_EQ(G().TakeoffN1(), 88);
    G().TakeoffN1(89.5f);
    EXPECT_EQ(G().TakeoffN1(), 90);
    EXPECT_THROW(G().CruiseAlt(3e8), RuntimeError);
    EXPECT_EQ(G().CruiseAlt(), 35000);
    G().ClimbN1(92.5f);
    G().N1SwitchStatus(2);
    EXPECT_EQ(S().EngineStateTable[1].N1Target, 0);
    G().N1SwitchStatus(3);
    EXPECT_EQ(S().EngineStateTable[1].N1Target, 92.5f);
    EXPECT_EQ(S().EngineStateTable[2].N1Target, 92.5f);
}

TEST_F(GuidanceState, NavigationNeedsAnExecutedRoute)
{
    G().VNAV(1);
    G().LNAV(1);
    EXPECT_EQ(G().VNAV(), 0);
    EXPECT_EQ(G().LNAV(), 0);
    EXPECT_EQ(Texts(), "_ _ _ _ _ _ _ FD");
    EXPECT_EQ(Lamp(2), 0);
}

TEST_F(GuidanceState, N1TargetsBySelection)
{
    const struct {
        int16_t status;
        void (FlightGuidance::*set)();
        float rpm, n1Engine1, n1Engine2;
    } cases[] = {
        {3, &FlightGuidance::SetEngineN1TargetClimb, 92.5f, 92.5f, 92.5f},
        {3, &FlightGuidance::SetEngineN1TargetDescent, 0, 0, 0},
        {3, &FlightGuidance::SetEngineN1TargetTakeoff, 93, 93, 93},
        {1, &FlightGuidance::SetEngineN1TargetClimb, 88, 80, 88},
        {2, &FlightGuidance::SetEngineN1TargetDescent, 80, 80, 88},
        {0, &FlightGuidance::SetEngineN1TargetClimb, 55, 80, 88},
    };
    for (const auto& c : cases) {
        G().ClimbN1(92.5f);
        G().TakeoffN1(93);
        At().apRpm(55);
        G().N1SwitchStatus(0);
        S().EngineStateTable[1].N1Target = 80;
        S().EngineStateTable[2].N1Target = 88;
        G().N1SwitchStatus(c.status);
        (G().*c.set)();
        EXPECT_EQ(At().apRpm(), c.rpm) << c.status;
        EXPECT_EQ(S().EngineStateTable[1].N1Target, c.n1Engine1) << c.status;
        EXPECT_EQ(S().EngineStateTable[2].N1Target, c.n1Engine2) << c.status;
    }
}

TEST_F(GuidanceState, Conversions)
{
    EXPECT_NEAR(FlightGuidance::GetN1Target(0), 23.03, 0.01);
    EXPECT_NEAR(FlightGuidance::GetN1Target(50), 67.2, 0.05);
    EXPECT_NEAR(FlightGuidance::GetN1Target(100), 101.4, 0.05);
    EXPECT_NEAR(FlightGuidance::DensityRatio(0), 1.011, 0.001);
    S().CurrentAltitude = 0;
    S().OutsideAirTemp = 15;
    EXPECT_FLOAT_EQ(G().CalcCurrentMach(250), 0.38f);
    G().N1ToThrottle(0.01f, 0.5f, -20);
    EXPECT_NEAR(G().CalcThrottleFromN1(80), 84, 0.01);
    G().ResetRelay(4);
    EXPECT_EQ(G().PitchLawTick(), 4);
}

}  // namespace

namespace {

// ---- The aircraft file's tuning ------------------------------------------------------------

TEST(ApConfigFile, KeysReadRoundAndRefuse)
{
    const ApConfigFile only = ApConfigFile::Parse("[ApConfig]\r\nMaxTrackOffset=2.5\r\n");
    for (int k = 0; k < ApConfigFile::KeyCount; ++k) {
        const auto key = static_cast<ApConfigFile::Key>(k);
        EXPECT_EQ(only.Value(key).has_value(), key == ApConfigFile::MaxTrackOffset)
            << ApConfigFile::Name(key).toStdString();
    }
    EXPECT_DOUBLE_EQ(*only.Value(ApConfigFile::MaxTrackOffset), 2.5);
    EXPECT_TRUE(only.Errors().isEmpty());

    const struct {
        const char* line;
        ApConfigFile::Key key;
        double value;  // NAN: refused
    } cases[] = {
        {"BankLimitLowAltitude=12.5", ApConfigFile::BankLimitLowAltitude, 12},
        {"BankLimitLowAltitude=13.5", ApConfigFile::BankLimitLowAltitude, 14},
        {"BankLimitHighAltitude=95", ApConfigFile::BankLimitHighAltitude, NAN},
        {"PitchSensitivity=0", ApConfigFile::PitchSensitivity, NAN},
        {"MaxBankCourseDeviation=-3", ApConfigFile::MaxBankCourseDeviation, NAN},
        {"MaxTrackOffset=1e400", ApConfigFile::MaxTrackOffset, NAN},
        {"RollControlFactor=fast", ApConfigFile::RollControlFactor, NAN},
        {"ClimbPitchFactor=-0.5", ApConfigFile::ClimbPitchFactor, NAN},
        {"N1ToThr1=1.6\r\nN1ToThr2=-38", ApConfigFile::N1ToThr2, -38},
        {"PitchRateDamping=14", ApConfigFile::PitchRateDamping, 14},
        {"PitchRateDamping=-1", ApConfigFile::PitchRateDamping, NAN},
        {"RollTime=8", ApConfigFile::RollTime, 8},
        {"RollTime=0", ApConfigFile::RollTime, 0},
        {"RollTime=-2", ApConfigFile::RollTime, NAN},
        {"ClimbN1=90", ApConfigFile::ClimbN1, 90},
        {"ClimbN1=0", ApConfigFile::ClimbN1, NAN},
        {"ThrottleRate=3", ApConfigFile::ThrottleRate, 3},
        {"ThrottleRate=0", ApConfigFile::ThrottleRate, 0},
        {"ThrottleRate=-3", ApConfigFile::ThrottleRate, NAN},
        {"PitchFineTrim=0", ApConfigFile::PitchFineTrim, 0},
        {"PitchFineTrim=-1", ApConfigFile::PitchFineTrim, NAN},
        {"RollTrimIntegral=0.15", ApConfigFile::RollTrimIntegral, 0.15f},
        {"RollTrimIntegral=-0.1", ApConfigFile::RollTrimIntegral, NAN},
        {"TurnRadiusFromBank=1", ApConfigFile::TurnRadiusFromBank, 1},
        {"TurnRadiusFromBank=-1", ApConfigFile::TurnRadiusFromBank, NAN},
        {"PitchFineIntegral=0.3", ApConfigFile::PitchFineIntegral, 0.3f},
        {"PitchFineIntegral=-0.3", ApConfigFile::PitchFineIntegral, NAN},
        {"LevelOffTime=30", ApConfigFile::LevelOffTime, 30},
        {"LevelOffTime=-30", ApConfigFile::LevelOffTime, NAN},
        {"SpeedTrim=28", ApConfigFile::SpeedTrim, 28},
        {"SpeedTrim=-28", ApConfigFile::SpeedTrim, NAN},
        {"SpeedPitchLead=2", ApConfigFile::SpeedPitchLead, 2},
        {"SpeedPitchLead=-2", ApConfigFile::SpeedPitchLead, NAN},
        {"SpeedTrimBand=2", ApConfigFile::SpeedTrimBand, 2},
        {"SpeedTrimBand=-2", ApConfigFile::SpeedTrimBand, NAN},
        {"ThrustTrim=4", ApConfigFile::ThrustTrim, 4},
        {"ThrustTrim=-4", ApConfigFile::ThrustTrim, -4},
        {"ThrottleAnswer=0.12", ApConfigFile::ThrottleAnswer, 0.12f},
        {"ThrottleAnswer=-0.12", ApConfigFile::ThrottleAnswer, NAN},
        {"CaptureRange=0", ApConfigFile::CaptureRange, 0},
        {"CaptureRange=-1000", ApConfigFile::CaptureRange, NAN},
        {"CreepTrim=0.5", ApConfigFile::CreepTrim, 0.5f},
        {"CreepTrim=-0.5", ApConfigFile::CreepTrim, NAN},
        {"BankTrim=8000", ApConfigFile::BankTrim, 8000},
        {"BankTrim=-8000", ApConfigFile::BankTrim, NAN},
        {"LnavTurnRate=1.4", ApConfigFile::LnavTurnRate, 1.4f},
        {"LnavTurnRate=-1.4", ApConfigFile::LnavTurnRate, NAN},
        {"AltHoldFineTrim=0", ApConfigFile::AltHoldFineTrim, 0},
        {"AltHoldFineTrim=-1", ApConfigFile::AltHoldFineTrim, NAN},
    };
    for (const auto& c : cases) {
        const ApConfigFile f = ApConfigFile::Parse(QByteArray("[ApConfig]\r\n") + c.line + "\r\n");
        if (std::isnan(c.value)) {
            EXPECT_FALSE(f.Value(c.key).has_value()) << c.line;
            EXPECT_EQ(f.Errors().size(), 1) << c.line;
        } else {
            ASSERT_TRUE(f.Value(c.key).has_value()) << c.line;
            EXPECT_DOUBLE_EQ(*f.Value(c.key), c.value) << c.line;
        }
    }
}

// Every key against the values that parse but that no law flies: a gain
// below 0 steers away from its target, 1e30 and 3e38 swing everything end to
// end, -3e38 dives. Each key's sample value is taken, each probe refused or
// taken as the row says ("y" taken, "-" refused, in the order of `probes`),
// a refusal names the key, the value and the range, and the value before is
// kept (nothing set).
TEST(ApConfigFile, EveryKeyIsHeldToTheRangeItsLawFlies)
{
    const char* const probes[] = {"-1", "0", "0.5", "1e30", "3e38", "-3e38", "1e39"};
    const struct {
        ApConfigFile::Key key;
        const char* sample;
        const char* taken;  // one of "y-" per probe
    } rows[] = {
        {ApConfigFile::TurningRangeVor, "5", "--y----"},
        {ApConfigFile::TurningRangeWpt, "3", "--y----"},
        {ApConfigFile::RollControlFactor, "0.4", "--y----"},
        {ApConfigFile::PitchControlfactor, "16", "--y----"},
        {ApConfigFile::ClimbPitchFactor, "0.026", "-------"},
        {ApConfigFile::PitchSensitivity, "440", "--y----"},
        {ApConfigFile::VspeedSensitivity, "150", "--y----"},
        {ApConfigFile::ThrottleControlFactor, "0.15", "--y----"},
        {ApConfigFile::MaxBankCourseDeviation, "5", "--y----"},
        {ApConfigFile::BankLimitLowAltitude, "8", "-------"},
        {ApConfigFile::BankLimitHighAltitude, "30", "-------"},
        {ApConfigFile::MaxTrackOffset, "2", "--y----"},
        {ApConfigFile::N1ToThr0, "0", "-y-----"},
        {ApConfigFile::N1ToThr1, "1.4285714", "-------"},
        {ApConfigFile::N1ToThr2, "-42.857143", "-------"},
        {ApConfigFile::PitchRateDamping, "14", "-yy----"},
        {ApConfigFile::RollTime, "8", "-yy----"},
        {ApConfigFile::ClimbN1, "90", "--y----"},
        {ApConfigFile::ThrottleRate, "1.5", "-yy----"},
        {ApConfigFile::PitchFineTrim, "0", "-yy----"},
        {ApConfigFile::RollTrimIntegral, "0.1", "-yy----"},
        {ApConfigFile::TurnRadiusFromBank, "1", "-yy----"},
        {ApConfigFile::PitchFineIntegral, "0.3", "-yy----"},
        {ApConfigFile::LevelOffTime, "20", "-yy----"},
        {ApConfigFile::SpeedTrim, "40", "-yy----"},
        {ApConfigFile::SpeedPitchLead, "2", "-yy----"},
        {ApConfigFile::SpeedTrimBand, "2", "-yy----"},
        {ApConfigFile::ThrustTrim, "-15", "yyy----"},
        {ApConfigFile::ThrottleAnswer, "0.12", "-yy----"},
        {ApConfigFile::CaptureRange, "300", "-yy----"},
        {ApConfigFile::CreepTrim, "0.5", "-yy----"},
        {ApConfigFile::BankTrim, "6060", "-yy----"},
        {ApConfigFile::LnavTurnRate, "1.4", "-yy----"},
        {ApConfigFile::AltHoldFineTrim, "0", "-yy----"},
        {ApConfigFile::SpoolTime, "8", "-yy----"},
    };
    ASSERT_EQ(std::size(rows), static_cast<size_t>(ApConfigFile::KeyCount));
    // The N1-to-throttle curve's other terms are the 737-JSB's, so that each
    // term is judged inside a curve an engine has.
    const char* const curve[] = {"N1ToThr0=0", "N1ToThr1=1.4285714", "N1ToThr2=-42.857143"};
    for (const auto& row : rows) {
        const QString name = ApConfigFile::Name(row.key);
        QByteArray base = "[ApConfig]\r\n";
        for (const char* term : curve)
            if (!QByteArray(term).startsWith(name.toLatin1() + '='))
                base += QByteArray(term) + "\r\n";
        const auto parse = [&](const QByteArray& value) {
            return ApConfigFile::Parse(base + name.toLatin1() + '=' + value + "\r\n");
        };
        const ApConfigFile sample = parse(row.sample);
        ASSERT_TRUE(sample.Value(row.key).has_value()) << name.toStdString() << '=' << row.sample;
        EXPECT_TRUE(sample.Errors().isEmpty()) << sample.Errors().join('|').toStdString();
        for (size_t p = 0; p < std::size(probes); ++p) {
            const ApConfigFile f = parse(probes[p]);
            const std::string what = name.toStdString() + '=' + probes[p];
            if (row.taken[p] == 'y') {
                ASSERT_TRUE(f.Value(row.key).has_value()) << what;
                EXPECT_DOUBLE_EQ(*f.Value(row.key), QByteArray(probes[p]).toDouble()) << what;
                EXPECT_TRUE(f.Errors().isEmpty()) << what;
                continue;
            }
            EXPECT_FALSE(f.Value(row.key).has_value()) << what;
            ASSERT_EQ(f.Errors().size(), 1) << what;
            EXPECT_TRUE(f.Errors().front().contains(name + '=' + probes[p])) << f.Errors().front().toStdString();
        }
    }
}

// The throttle curve's terms are judged together: one that bends the curve
// refuses all three, so no curve mixed from the file and the defaults flies.
TEST(ApConfigFile, AThrottleCurveThatDoesNotRiseRefusesItsThreeTerms)
{
    const struct {
        const char* lines;
        bool taken;
    } cases[] = {
        {"N1ToThr0=0\r\nN1ToThr1=1.4285714\r\nN1ToThr2=-42.857143", true},
        {"N1ToThr0=-0.0025\r\nN1ToThr1=1.6\r\nN1ToThr2=-38", true},
        {"N1ToThr0=-0.01\r\nN1ToThr1=1.6\r\nN1ToThr2=-38", false},  // falls from N1 80 on
        {"N1ToThr1=1.4285714\r\nN1ToThr2=-1", false},               // 28 % at N1 20
        {"N1ToThr1=1\r\nN1ToThr2=-42.857143", false},               // 57 % at N1 100
        {"N1ToThr1=1.4285714", false},
    };
    for (const auto& c : cases) {
        const ApConfigFile f = ApConfigFile::Parse(QByteArray("[ApConfig]\r\n") + c.lines + "\r\n");
        for (auto key : {ApConfigFile::N1ToThr0, ApConfigFile::N1ToThr1, ApConfigFile::N1ToThr2}) {
            if (!c.taken) {
                EXPECT_FALSE(f.Value(key).has_value()) << c.lines;
            }
        }
        EXPECT_EQ(f.Value(ApConfigFile::N1ToThr1).has_value(), c.taken) << c.lines;
        EXPECT_EQ(f.Errors().size(), c.taken ? 0 : 1) << c.lines;
    }
}

}  // namespace
