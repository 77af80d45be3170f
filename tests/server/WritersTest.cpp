#include "ServerTestSupport.h"
#include "common/classic/RuntimeError.h"
#include "server/simlink/LocalSocketTransport.h"
#include "server/simlink/ServerHelpers.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsEng.h"
#include "server/simlink/clsFsOpt.h"
#include "server/simlink/clsRadio.h"
#include "server/simlink/clsSrv.h"

namespace {

// The writers against the real stand-in simulator: what each call puts at
// which offset, read back from the stand-in's own write log.
class WritersOnStandin : public ServerTest {
protected:
    static void SetUpTestSuite() { standin = new StandinProcess; }
    static void TearDownTestSuite()
    {
        delete standin;
        standin = nullptr;
    }
    void SetUp() override
    {
        ServerTest::SetUp();
        ASSERT_TRUE(standin->Started());
        FSUIPC().SetTransport(std::make_unique<LocalSocketTransport>(standin->Socket()));
        ASSERT_TRUE(FSUIPC().Open());
        Connection().SimEngineCount = 2;
        standin->NewLogLines();
    }
    static StandinProcess* standin;
};
StandinProcess* WritersOnStandin::standin = nullptr;

struct WriteCase {
    const char* call;
    std::function<void()> write;
    QStringList expected;  // the stand-in's log lines, in order; empty: nothing written
};

TEST_F(WritersOnStandin, EachValueArrivesWithItsScaleAndLayout)
{
    const WriteCase cases[] = {
        // autopilot
        {"apHeading(-10)", [] { AutoP().apHeading(-10); }, {"WRITE 07CC E4 F8"}},
        {"apHeading(360)", [] { AutoP().apHeading(360); }, {"WRITE 07CC 00 00"}},
        {"apAltitude(10000)", [] { AutoP().apAltitude(10000); }, {"WRITE 07D4 FA FF E7 0B"}},
        {"ApMachNumber(0.78)", [] { AutoP().ApMachNumber(0.78f); }, {"WRITE 07E8 92 C7"}},
        {"apVertSpeed(-1000)", [] { AutoP().apVertSpeed(-1000); }, {"WRITE 07F2 18 FC"}},
        {"apVertSpeed(1000)", [] { AutoP().apVertSpeed(1000); }, {"WRITE 07F2 E8 03"}},
        {"apAirSpeed(250.5)", [] { AutoP().apAirSpeed(250.5f); }, {"WRITE 07E2 FA 00"}},
        {"apAirSpeed(251.5)", [] { AutoP().apAirSpeed(251.5f); }, {"WRITE 07E2 FC 00"}},
        {"apMaster(1)", [] { AutoP().apMaster(1); }, {"WRITE 07BC 01"}},
        {"apRpm(2400)", [] { AutoP().apRpm(2400); }, {"WRITE 07F8 60 09 00 00"}},
        // engines
        {"Throttle(2, 50)", [] { Eng().Throttle(2, 50); }, {"WRITE 0924 00 20"}},
        {"Throttle(1, -25)", [] { Eng().Throttle(1, -25); }, {"WRITE 088C 00 F0"}},
        {"PropAdvance(1, -25)", [] { Eng().PropAdvance(1, -25); }, {"WRITE 088E 00 F0"}},
        {"SetThrottles(100)", [] { Eng().SetThrottles(100); }, {"WRITE 088C FF 3F", "WRITE 0924 FF 3F"}},
        {"SetMixtureAll(100)", [] { Eng().SetMixtureAll(100); }, {"WRITE 0890 FF 3F", "WRITE 0928 FF 3F"}},
        {"Magneto(3, 4)", [] { Eng().Magneto(3, 4); }, {"WRITE 09C2 04"}},
        // switches
        {"AltSet(1013.25)", [] { FsOpt().AltSet(1013.25f); }, {"WRITE 0330 54 3F"}},
        {"FSPaused(1.5)", [] { FsOpt().FSPaused(1.5f); }, {"WRITE 0264 02"}},
        {"FSGpsSwitch(1)", [] { FsOpt().FSGpsSwitch(1); }, {"WRITE 132C 01"}},
        // radios: each frequency in one exchange
        {"AdfFreq(1234.5)", [] { Radio().AdfFreq(1234.5f); }, {"WRITE 034C 34 02", "WRITE 0356 05 01"}},
        {"AdfFreq(350)", [] { Radio().AdfFreq(350); }, {"WRITE 034C 50 03", "WRITE 0356 00 00"}},
        {"Adf2Freq(415)", [] { Radio().Adf2Freq(415); }, {"WRITE 02D4 15 04", "WRITE 02D6 00 00"}},
        {"Comm1Freq(118.3)", [] { Radio().Comm1Freq(118.3f); }, {"WRITE 034E 30 18"}},
        {"Nav1Freq(108.95)", [] { Radio().Nav1Freq(108.95f); }, {"WRITE 0350 95 08"}},
        {"Comm2SBFreq(121.5)", [] { Radio().Comm2SBFreq(121.5f); }, {"WRITE 311C 50 21"}},
        {"XpndrCode(7700)", [] { Radio().XpndrCode(7700); }, {"WRITE 0354 00 77"}},
        {"XpndrCode(1200)", [] { Radio().XpndrCode(1200); }, {"WRITE 0354 00 12"}},
        {"Vor_Dme(0)", [] { Radio().Vor_Dme(0); }, {"WRITE 0378 01"}},
        {"Vor_Dme(1)", [] { Radio().Vor_Dme(1); }, {"WRITE 0378 02"}},
        {"Vor_1_obs(359.6)", [] { Radio().Vor_1_obs(359.6f); }, {"WRITE 0C4E 68 01"}},
        {"SwapFSRadio(4)", [] { Radio().SwapFSRadio(4); }, {"WRITE 3123 04"}},
        // flight controls and fuel
        {"CentPct(100)", [] { Srv().CentPct(100); }, {"WRITE 0B74 00 00 80 00"}},
        {"LeftMainPct(50)", [] { Srv().LeftMainPct(50); }, {"WRITE 0B7C 00 00 40 00"}},
        {"ElevatorPosition(-16383)", [] { Srv().ElevatorPosition(-16383); }, {"WRITE 0BB2 01 C0"}},
        {"ElevatorPosition(16383.4)", [] { Srv().ElevatorPosition(16383.4f); }, {}},
        {"AileronPosition(20000)", [] { Srv().AileronPosition(20000); }, {"WRITE 0BB6 20 4E"}},
        {"TrimPosition(-1000), not engaged", [] { Srv().TrimPosition(-1000); }, {}},
        {"TrimPosition(-1000), engaged",
         [] {
             XAutoP().ApEngaged(1);
             Srv().TrimPosition(-1000);
         },
         {"WRITE 0BC0 18 FC"}},
        {"AileronTrim(0), not engaged", [] { Srv().AileronTrim(0); }, {}},
        {"RudderTrim(0)", [] { Srv().RudderTrim(0); }, {"WRITE 2EC0 00 00 00 00 00 00 00 00"}},
        {"ApplyBrakes(16383)", [] { Srv().ApplyBrakes(16383); }, {"WRITE 0BC4 FF 3F", "WRITE 0BC6 FF 3F"}},
        {"Crossfeed(14), TankSelector(1)",
         [] {
             Srv().Crossfeed(14);
             Srv().TankSelector(1);
         },
         {"WRITE 0AF8 0E", "WRITE 0AF8 01"}},
        {"GearPosition(16383)", [] { Srv().GearPosition(16383); }, {"WRITE 0BE8 FF 3F"}},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.call);
        XAutoP().ApEngaged(0);
        c.write();
        EXPECT_EQ(standin->NewLogLines(), c.expected);
    }
}

TEST_F(WritersOnStandin, AValueThatDoesNotFitRaisesOverflowAndWritesNothing)
{
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"apMaster(256)", [] { AutoP().apMaster(256); }},
        {"apMaster(-1)", [] { AutoP().apMaster(-1); }},
        {"FSPaused(256)", [] { FsOpt().FSPaused(256); }},
        {"AltSet(5000)", [] { FsOpt().AltSet(5000); }},
        {"Magneto(1, 300)", [] { Eng().Magneto(1, 300); }},
        {"ApplyLeftBrake(40000)", [] { Srv().ApplyLeftBrake(40000); }},
        {"ApplyBrakes(40000)", [] { Srv().ApplyBrakes(40000); }},
        {"CentPct(-1)", [] { Srv().CentPct(-1); }},
        {"XpndrCode(16000)", [] { Radio().XpndrCode(16000); }},
        {"AdfFreq(300000)", [] { Radio().AdfFreq(300000); }},
        {"Vor_1_obs(40000)", [] { Radio().Vor_1_obs(40000); }},
    };
    for (const auto& [call, write] : cases) {
        SCOPED_TRACE(call);
        try {
            write();
            ADD_FAILURE() << "no overflow";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), ErrOverflow);
        }
        EXPECT_TRUE(standin->NewLogLines().isEmpty());
    }
}

// ---- Lamps and the MCP's engagement buttons (in-process simulator) ----------

using Lamps = ServerTest;

QStringList Written(FakeSimulator& sim)
{
    QStringList lines;
    for (const auto& w : sim.TakeWrites())
        lines << OffsetImage::LogLine(w);
    return lines;
}

TEST_F(Lamps, LightOnlyWhileWritingIsOnAndOnlyWhereAnOffsetIsSet)
{
    OpenLink();
    NewAutoP(true);
    AutoP().Offset_EXEC(0x66C2);
    AutoP().Offset_HOLDALT(0x66C1);
    const struct {
        int16_t index;
        int16_t value;
        QStringList expected;
    } cases[] = {
        {clsAutoP::LampExec, 1, {"WRITE 66C2 01"}},
        {clsAutoP::LampHoldAlt, 0, {"WRITE 66C1 00"}},
        {clsAutoP::LampLnav, 1, {}},  // no offset configured: no lamp, nothing at 0x0000
        {0, 1, {}},
        {23, 1, {}},
    };
    for (const auto& c : cases) {
        AutoP().apMcpModes(c.index, c.value);
        EXPECT_EQ(Written(*sim), c.expected) << c.index;
    }
    EXPECT_THROW(AutoP().apMcpModes(clsAutoP::LampExec, 300), RuntimeError);

    AutoP().Do_Write_Offsets(0);
    AutoP().apMcpModes(clsAutoP::LampExec, 300);  // off: not even converted
    EXPECT_TRUE(Written(*sim).isEmpty());
}

struct ApState {
    int16_t master, cmdA, cmdB, cwsA, cwsB, engaged, toGa;
    bool operator==(const ApState&) const = default;
};

ApState Read()
{
    const clsXAutoP& a = XAutoP();
    return {a.apMaster(), a.apCmdLeft(), a.apCmdRight(), a.apCwsLeft(), a.apCwsRight(), a.ApEngaged(), a.apToGa()};
}

void Set(const ApState& s)
{
    clsXAutoP& a = XAutoP();
    a.apMaster(s.master);
    a.apCmdLeft(s.cmdA);
    a.apCmdRight(s.cmdB);
    a.apCwsLeft(s.cwsA);
    a.apCwsRight(s.cwsB);
    a.ApEngaged(s.engaged);
    a.apToGa(s.toGa);
}

using EngagementButtons = ServerTest;

TEST_F(EngagementButtons, CmdAndCwsFollowTheirRules)
{
    OpenLink();
    enum Button { CmdA, CmdB, CwsA, CwsB };
    const struct {
        const char* what;
        ApState before;
        Button press;
        ApState after;
        const char* modeText;  // "" = not checked
    } cases[] = {
        {"CMD A while CMD B is engaged", {1, 0, 1, 0, 0, 1, 0}, CmdA, {1, 0, 1, 0, 0, 1, 0}, ""},
        {"CMD A with the master off", {0, 0, 0, 0, 0, 0, 0}, CmdA, {0, 0, 0, 0, 0, 0, 0}, ""},
        {"CMD A over CWS A", {1, 0, 0, 1, 0, 1, 0}, CmdA, {1, 1, 0, 0, 0, 1, 0}, "CMD"},
        {"CMD B over CWS A", {1, 0, 0, 1, 0, 1, 0}, CmdB, {1, 0, 1, 0, 0, 1, 0}, "CMD"},
        {"CMD A off with TO/GA", {1, 1, 1, 0, 0, 1, 1}, CmdA, {1, 0, 0, 0, 0, 0, 0}, "FD"},
        {"CWS B off keeps CWS A", {1, 0, 0, 1, 1, 1, 1}, CwsB, {1, 0, 0, 1, 0, 0, 0}, ""},
        {"CWS A over CMD B", {1, 0, 1, 0, 0, 1, 0}, CwsA, {1, 0, 0, 1, 0, 1, 0}, "CWS"},
        {"CWS A while CWS B is engaged", {1, 0, 0, 0, 1, 1, 0}, CwsA, {1, 0, 0, 0, 1, 1, 0}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Set(c.before);
        switch (c.press) {
            case CmdA:
                modMain::ToggleCmd(RunObjects(), 1);
                break;
            case CmdB:
                modMain::ToggleCmd(RunObjects(), 2);
                break;
            case CwsA:
                modMain::ToggleCws(RunObjects(), 1);
                break;
            case CwsB:
                modMain::ToggleCws(RunObjects(), 2);
                break;
        }
        EXPECT_EQ(Read(), c.after);
        if (*c.modeText) {
            EXPECT_EQ(Afds().AutopilotMode(), c.modeText);
        }
    }
}

TEST_F(EngagementButtons, DisconnectDropsCmdAndTheSecondSideChangesNothing)
{
    OpenLink();
    NewAutoP(true);
    AutoP().Offset_CMDL(0x66D0);
    AutoP().Offset_TOGA(0x66D1);
    Set({1, 1, 0, 0, 0, 1, 1});
    sim->TakeWrites();
    XAutoP().apMaster(0);
    modMain::ToggleCmd(RunObjects(), 1);
    modMain::ToggleCmd(RunObjects(), 2);
    EXPECT_EQ(Read(), (ApState{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Written(*sim), QStringList({"WRITE 66D0 00", "WRITE 66D1 00"}));
    modMain::ToggleCmd(RunObjects(), 3);  // not a side
    EXPECT_EQ(Read(), (ApState{0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace

namespace {

TEST(NumberHelpers, QuotientsRoundDownAndRemaindersKeepTheSign)
{
    const struct {
        int32_t value, divisor, quotient, remainder;
    } divisions[] = {{16212, 256, 63, 84}, {8388608, 65536, 128, 0}, {-5, 256, -1, -5}, {70000, 65536, 1, 4464}};
    for (const auto& d : divisions) {
        int32_t q = 0;
        int32_t r = 0;
        modMain::DivideWithRemainder(d.value, r, q, d.divisor);
        EXPECT_EQ(q, d.quotient) << d.value;
        EXPECT_EQ(r, d.remainder) << d.value;
    }
    int32_t units = 0;
    int32_t tens = 0;
    modMain::SplitTensUnits(47, units, tens);
    EXPECT_EQ(tens, 4);
    EXPECT_EQ(units, 7);
    modMain::SplitTensUnits(-5, units, tens);
    EXPECT_EQ(tens, -1);
    EXPECT_EQ(units, 5);
}

}  // namespace
