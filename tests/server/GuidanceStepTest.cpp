#include <csignal>
#include <cstdlib>
#include "GuidanceTestSupport.h"
#include "common/classic/Cp1252.h"
#include "common/classic/RuntimeError.h"
#include "common/fmsfiles/ExecFile.h"
#include "common/link/RecordField.h"
#include "common/link/RecordText.h"

namespace {

// ---- Start-up ---------------------------------------------------------------------------

using GuidanceStartUp = GuidanceTest;

TEST_F(GuidanceStartUp, StartValuesWithoutClients)
{
    modMain::InitGuidance(RunObjects());
    EXPECT_EQ(Texts(), "_ _ _ _ _ _ _ FD");
    EXPECT_EQ(Ap().apMaster(), 1);
    EXPECT_EQ(Lamp(11), 1);
    EXPECT_EQ(G().PhaseOfFlightEnum(), 1);
    EXPECT_EQ(G().N1SwitchStatus(), 3);
    EXPECT_EQ(Ap().apBankLimit(), 30);
    EXPECT_EQ(Ap().apBank(), 0) << "set before the limit was";
    EXPECT_EQ(Ap().apVertSpeed(), 1500);
    EXPECT_EQ(Ap().apTurnRate(), 1);
    EXPECT_EQ(G().TogaEndAltitude(), 0) << "no aircraft file read";
    EXPECT_FALSE(Cycle().SimDataRecord.isEmpty()) << "one data cycle on the way";
    EXPECT_EQ(sim->image.U8(0x07BC), 0) << "the simulator's autopilot off";
    EXPECT_EQ(sim->image.U8(0x0278), 1) << "auto-rudder on";
}

// The record of the set-up's data cycle already carries the start texts.
TEST_F(GuidanceStartUp, TheRecordCarriesTheStartTexts)
{
    modMain::InitGuidance(RunObjects());
    const auto fields = Link::SplitRecord(FromCp1252(Cycle().SimDataRecord));
    ASSERT_TRUE(fields.Ok());
    int blocks = 1;
    while (blocks < 4 && Link::RecordWordCount(blocks) != fields->Last())
        ++blocks;
    QStringList texts;
    for (int f = static_cast<int>(Link::RecordField::AtEngagedMode);
         f <= static_cast<int>(Link::RecordField::AutopilotMode); ++f)
        texts << fields->At(Link::RecordFieldNumber(static_cast<Link::RecordField>(f), blocks));
    EXPECT_EQ(texts.join(' '), "_ _ _ _ _ _ _ FD");
    EXPECT_EQ(fields->At(Link::RecordFieldNumber(Link::RecordField::ApFlags2, blocks)), "1") << "the master on";
    EXPECT_EQ(fields->At(Link::RecordFieldNumber(Link::RecordField::PhaseOfFlight, blocks)), "1");
}

// A 737-400 preset, then the performance row and the aircraft's tuning; the
// refused values are reported and keep the start-up's.
TEST_F(GuidanceStartUp, ServingReadsTheAircraftAndThePerformanceRow)
{
    ServeMaster();
    PutFixture("plan.cfg", "plan.cfg");
    PutFixture("temp.mdb", "db/temp.mdb");
    PutText("acft/737-400 Test/737-400 Test.acf",
            "[ApConfig]\r\nMaxTrackOffset=2.5\r\nBankLimitLowAltitude=12.5\r\nPitchSensitivity=0\r\n"
            "RollControlFactor=abc\r\nThrottleControlFactor=0.3\r\n");
    modMain::InitGuidance(RunObjects());
    EXPECT_EQ(G().ClimbN1(), 0) << "taken over by the next step";
    G().WaitForShare();
    G().AFDS();
    EXPECT_EQ(G().TakeoffN1(), 92);  // 91.5 from the row, halves to even
    EXPECT_FLOAT_EQ(G().ClimbN1(), 89.5f);
    EXPECT_EQ(G().FmcSpeed(), 280);
    EXPECT_EQ(G().CruiseAlt(), 35000);
    EXPECT_EQ(G().MaxCruiseAlt(), 37000);
    EXPECT_FLOAT_EQ(G().ClimbMach(), 0.74f);
    EXPECT_FLOAT_EQ(At().apRpm(), 89.5f);
    EXPECT_FLOAT_EQ(Ap().ApMachNumber(), 0.74f);
    EXPECT_EQ(S().EngineStateTable[1].N1Target, 89.5f);
    EXPECT_FLOAT_EQ(Ap().apMaxTrackOffset(), 2.5f);
    EXPECT_EQ(Ap().apBankLimitLowAlt(), 12);
    EXPECT_FLOAT_EQ(At().apThrottleControlFactor(), 0.3f);
    EXPECT_EQ(Ap().apPitchSensitivityFix(), 0) << "zero refused";
    EXPECT_FLOAT_EQ(Ap().RollControlFactor(), 0.4f) << "not a number: kept";
    EXPECT_EQ(G().TogaEndAltitude(), 1500);
    EXPECT_TRUE(window.StatusText(2).startsWith("ApConfig")) << window.StatusText(2).toStdString();
}

// The log names the tuning flown: the aircraft file, each key taken and
// each refused with the value flown in its place; at the start, and again
// when the file changes while the server runs (flown from then on).
TEST_F(GuidanceStartUp, TheLogNamesTheTuningFlownAtTheStartAndWhenItChanges)
{
    ServeMaster();
    PutFixture("plan.cfg", "plan.cfg");
    PutText("acft/737-400 Test/737-400 Test.acf",
            "[ApConfig]\r\nMaxTrackOffset=2.5\r\nRollControlFactor=-0.4\r\nThrottleControlFactor=1e30\r\n"
            "PitchSensitivity=440\r\n");
    modMain::InitGuidance(RunObjects());
    G().WaitForShare();
    G().AFDS();
    const auto has = [this](const QString& text) {
        for (const QString& line : LogLines())
            if (line.contains(text))
                return true;
        return false;
    };
    const QString file = "Acft\\737-400 Test\\737-400 Test.acf";
    EXPECT_TRUE(has("AFDS tuning: " + file + " read: took PitchSensitivity=440, MaxTrackOffset=2.5"));
    EXPECT_TRUE(
        has("AFDS tuning: ApConfig RollControlFactor=-0.4 refused: its law flies above 0 to 4; "
            "flown with RollControlFactor=0.4"));
    EXPECT_TRUE(
        has("AFDS tuning: ApConfig ThrottleControlFactor=1e30 refused: its law flies above 0 to 2; "
            "flown with ThrottleControlFactor=0"));
    EXPECT_FLOAT_EQ(Ap().RollControlFactor(), 0.4f);

    PutText("acft/737-400 Test/737-400 Test.acf",
            "[ApConfig]\r\nMaxTrackOffset=1.5\r\nRollControlFactor=0.3\r\nPitchSensitivity=440\r\n");
    bool changed = false;
    for (int i = 0; i < 4 * FlightGuidance::kTuningCheckSteps && !changed; ++i) {
        G().AFDS();
        G().WaitForShare();
        changed = has(" changed: took");
    }
    ASSERT_TRUE(changed) << "read again within " << 4 * FlightGuidance::kTuningCheckSteps << " steps";
    G().AFDS();
    EXPECT_TRUE(
        has("AFDS tuning: " + file + " changed: took RollControlFactor=0.3, PitchSensitivity=440, MaxTrackOffset=1.5"));
    EXPECT_FLOAT_EQ(Ap().apMaxTrackOffset(), 1.5f);
    EXPECT_FLOAT_EQ(Ap().RollControlFactor(), 0.3f);
    int reads = 0;
    for (int i = 0; i < 2 * FlightGuidance::kTuningCheckSteps; ++i) {
        G().AFDS();
        G().WaitForShare();
    }
    for (const QString& line : LogLines())
        reads += line.contains("AFDS tuning: " + file) ? 1 : 0;
    EXPECT_EQ(reads, 2) << "a file that stays the same is not told again";
}

// An aircraft file too large to be one is named as too large, not as missing.
TEST_F(GuidanceStartUp, ATooLargeAircraftFileIsNamedAsTooLarge)
{
    ServeMaster();
    PutFixture("plan.cfg", "plan.cfg");
    PutText("acft/737-400 Test/737-400 Test.acf",
            QByteArray("[ApConfig]\r\nPitchSensitivity=440\r\n") + QByteArray(15 * 1024 * 1024, ';'));
    modMain::InitGuidance(RunObjects());
    G().WaitForShare();
    G().AFDS();
    bool named = false;
    for (const QString& line : LogLines()) {
        EXPECT_FALSE(line.contains("no file")) << line.toStdString();
        named = named || line.contains("Acft\\737-400 Test\\737-400 Test.acf: File too large (more than 8 MB)");
    }
    EXPECT_TRUE(named);
}

// A plan whose aircraft has no folder leaves the pitch laws without their
// figures: said once, and the modes that need them are not engaged, while
// the roll modes fly on; no failure every step.
TEST_F(GuidanceStartUp, AnAircraftWithoutFiguresIsSaidOnceAndEngagesNoPitchMode)
{
    ServeMaster();
    PutText("plan.cfg", "[Flight]\r\nAircraft=NOFOLDER\r\n");
    modMain::InitGuidance(RunObjects());
    G().WaitForShare();
    G().AFDS();
    ASSERT_EQ(Ap().apPitchSensitivityFix(), 0);
    ShareReads::PlanRead plan;
    plan.execRead = plan.profRead = true;
    plan.exec = MakeRoute({{"DEP", 47, 8, 0}, {"ALPHA", 47, 8.6, 0}, {"BRAVO", 46.7, 8.8, 0}});
    G().TakePlan(plan);
    S().CurrentIndicatedAirspeed = 250;
    S().CurrentAltitude = 10000;
    Engage();
    modMain::DispatchCommandReply(RunObjects(), "p P 169 0 ");
    modMain::DispatchCommandReply(RunObjects(), "p P 174 0 ");
    for (const char* item : std::initializer_list<const char*>{"p P 175 0 ", "p P 167 0 ", nullptr}) {
        for (int i = 0; i < 25; ++i)
            G().AFDS();
        EXPECT_EQ(Ap().apAltitudeHold(), 0);
        EXPECT_EQ(Ap().apVSpeedHold(), 0);
        EXPECT_EQ(Ap().apLevelChange(), 0);
        EXPECT_EQ(Ap().apAltAcquire(), 0);
        EXPECT_EQ(Lamp(16), 0) << "ALT HOLD lamp";
        EXPECT_EQ(G().PitchEngagedMode(), "_");
        if (item)
            modMain::DispatchCommandReply(RunObjects(), item);
    }
    EXPECT_EQ(Ap().apMaster(), 1) << "no failure";
    EXPECT_EQ(G().LNAV(), 1) << "the roll modes fly";
    int said = 0;
    for (const QString& line : LogLines()) {
        EXPECT_FALSE(line.contains("Division by zero"));
        if (line.contains("no aircraft figures"))
            ++said;
    }
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(window.StatusText(2).contains("NOFOLDER")) << window.StatusText(2).toStdString();
}

// Every key of the aircraft's tuning reaches its own property.
TEST_F(GuidanceStartUp, EveryTuningKeyReachesItsProperty)
{
    ServeMaster();
    PutFixture("plan.cfg", "plan.cfg");
    PutFixture("temp.mdb", "db/temp.mdb");
    PutText("acft/737-400 Test/737-400 Test.acf",
            "[ApConfig]\r\nTurningRangeVor=4\r\nTurningRangeWpt=6\r\nRollControlFactor=0.7\r\n"
            "PitchControlfactor=1.5\r\nClimbPitchFactor=0.05\r\nPitchSensitivity=3.5\r\nVspeedSensitivity=4.5\r\n"
            "ThrottleControlFactor=0.3\r\nMaxBankCourseDeviation=20\r\nBankLimitLowAltitude=12\r\n"
            "BankLimitHighAltitude=25\r\nMaxTrackOffset=2.5\r\nN1ToThr0=-0.0025\r\nN1ToThr1=1.6\r\nN1ToThr2=-38\r\n"
            "PitchRateDamping=12\r\nRollTime=7.5\r\nThrustTrim=6.5\r\nCreepTrim=0.4\r\nBankTrim=8000\r\n"
            "LnavTurnRate=1.4\r\nAltHoldFineTrim=0\r\n");
    modMain::InitGuidance(RunObjects());
    G().WaitForShare();
    G().AFDS();
    EXPECT_FLOAT_EQ(Ap().apTurnRangeVor(), 4);
    EXPECT_FLOAT_EQ(Ap().apTurnRangeWpt(), 6);
    EXPECT_FLOAT_EQ(Ap().RollControlFactor(), 0.7f);
    EXPECT_FLOAT_EQ(Ap().apPitchControlfactor(), 1.5f);
    EXPECT_FLOAT_EQ(Ap().apClimbPitchFactor(), 0.05f);
    EXPECT_FLOAT_EQ(Ap().apPitchSensitivityFix(), 3.5f);
    EXPECT_FLOAT_EQ(Ap().apVspeedSensitivityFix(), 4.5f);
    EXPECT_FLOAT_EQ(At().apThrottleControlFactor(), 0.3f);
    EXPECT_FLOAT_EQ(Ap().apMaxBankCourseDeviation(), 20);
    EXPECT_EQ(Ap().apBankLimitLowAlt(), 12);
    EXPECT_EQ(Ap().apBankLimitHighAlt(), 25);
    EXPECT_FLOAT_EQ(Ap().apMaxTrackOffset(), 2.5f);
    EXPECT_NEAR(G().CalcThrottleFromN1(50), 35.75, 1e-4) << "the three curve terms in their places";
    EXPECT_FLOAT_EQ(Ap().apPitchRateDamping(), 12);
    EXPECT_FLOAT_EQ(Ap().apRollTime(), 7.5f);
    EXPECT_FLOAT_EQ(Ap().apThrustTrim(), 6.5f);
    EXPECT_FLOAT_EQ(Ap().apCreepTrim(), 0.4f);
    EXPECT_FLOAT_EQ(Ap().apBankTrim(), 8000);
    EXPECT_FLOAT_EQ(Ap().apLnavTurnRate(), 1.4f);
    EXPECT_FLOAT_EQ(Ap().apAltHoldFineTrim(), 0);
}

TEST_F(GuidanceStartUp, PresetsWithoutAPerformanceRowAndRefusedNames)
{
    ServeMaster();
    const struct {
        const char* aircraft;
        float takeoff, climb;
        bool refused;
    } cases[] = {
        {"737-400 Test", 93, 85, false}, {"737-300", 88, 75, false}, {"737-800", 0, 0, false}, {"..", 0, 0, true},
        {"../../etc", 0, 0, true},
    };
    for (const auto& c : cases) {
        NewGuidance();
        StartTexts();
        window.SetStatusText(2, "-");
        PutText("plan.cfg", QByteArray("[Flight]\r\nAircraft=") + c.aircraft + "\r\n");
        modMain::InitGuidance(RunObjects());
        G().WaitForShare();
        G().AFDS();
        EXPECT_EQ(G().TakeoffN1(), c.takeoff) << c.aircraft;
        EXPECT_EQ(G().ClimbN1(), c.climb) << c.aircraft;
        EXPECT_EQ(At().apRpm(), c.climb) << c.aircraft;
        EXPECT_EQ(window.StatusText(2).contains("not a folder name"), c.refused) << c.aircraft;
        EXPECT_EQ(G().TogaEndAltitude(), 1500) << c.aircraft;
    }
}

// An aircraft with no preset takes its climb N1 from its own file (without
// one a level change's climb would hold N1 0, idle, and dive under speed on
// pitch); a performance row still gives the flight's own.
TEST_F(GuidanceStartUp, ClimbN1FromTheAircraftFileWithoutAPreset)
{
    ServeMaster();
    const struct {
        const char* apConfig;
        bool perfRow;
        float climb;
    } cases[] = {
        {"ClimbN1=90\r\n", false, 90}, {"", false, 0}, {"ClimbN1=0\r\n", false, 0}, {"ClimbN1=90\r\n", true, 89.5f}};
    for (const auto& c : cases) {
        NewGuidance();
        StartTexts();
        PutText("plan.cfg", "[Flight]\r\nAircraft=737-JSB\r\n");
        PutText("acft/737-JSB/737-JSB.acf", QByteArray("[ApConfig]\r\nPitchSensitivity=440\r\n") + c.apConfig);
        if (c.perfRow)
            PutFixture("temp.mdb", "db/temp.mdb");
        else
            QFile::remove(MasterFolder() + "/db/temp.mdb");
        modMain::InitGuidance(RunObjects());
        G().WaitForShare();
        G().AFDS();
        EXPECT_FLOAT_EQ(G().ClimbN1(), c.climb) << c.apConfig << c.perfRow;
        EXPECT_FLOAT_EQ(At().apRpm(), c.climb) << c.apConfig << c.perfRow;
    }
}

// A server started while a route is executed (restarted, or started after
// the master's EXEC) takes it at once; with the master's share not there
// yet, as soon as it answers; a master that executed nothing leaves it
// without a route, saying nothing.
TEST_F(GuidanceStartUp, AServerStartedWhileARouteIsExecutedTakesItFromTheShare)
{
    ServeMaster();
    const std::vector<RouteRecord> route =
        MakeRoute({{"DEP", 47, 8, 0}, {"ALPHA", 47, 8.6, 0}, {"BRAVO", 46.7, 8.8, 0}}).records;
    QString error;
    ASSERT_TRUE(ExecFile::WritePair(MasterFolder() + "/EXEC", route, MasterFolder() + "/PROF", route, error));
    modMain::InitGuidance(RunObjects());
    G().WaitForShare();
    G().AFDS();
    EXPECT_EQ(G().MaxWaypointId(), 2);
    EXPECT_EQ(G().ToIndex(), 1);
    G().WaitForShare();
    EXPECT_EQ(MasterFile("ACTIVE"), "ALPHA\r\n");
    G().LNAV(1);
    EXPECT_EQ(G().LNAV(), 1);

    // The share comes later.
    NewGuidance();
    RunObjects().Host().fmcName = [] { return QStringLiteral("LATER"); };
    window.SetStatusText(2, "-");
    modMain::InitGuidance(RunObjects());
    G().WaitForShare();
    G().AFDS();
    EXPECT_EQ(G().MaxWaypointId(), 0);
    EXPECT_EQ(window.StatusText(2), "EXEC: File not found");
    ASSERT_TRUE(QDir().mkpath(home.File("net/LATER/Vantrel")));
    ASSERT_TRUE(QFile::link(MasterFolder(), home.File("net/LATER/Vantrel/FMS")));
    for (int i = 0; i <= FlightGuidance::kPlanRetrySteps && G().MaxWaypointId() == 0; ++i) {
        G().AFDS();
        G().WaitForShare();
    }
    G().AFDS();
    EXPECT_EQ(G().MaxWaypointId(), 2) << "taken once the share answers";

    // A master that executed nothing.
    NewGuidance();
    RunObjects().Host().fmcName = [] { return QStringLiteral("MASTER"); };
    QFile::remove(MasterFolder() + "/EXEC");
    QFile::remove(MasterFolder() + "/PROF");
    window.SetStatusText(2, "-");
    modMain::InitGuidance(RunObjects());
    for (int i = 0; i < 3 * FlightGuidance::kPlanRetrySteps; ++i) {
        G().AFDS();
        G().WaitForShare();
    }
    EXPECT_EQ(G().MaxWaypointId(), 0);
    EXPECT_FALSE(window.StatusText(2).contains("EXEC")) << window.StatusText(2).toStdString();
    EXPECT_EQ(LogLines().back(), "AFDS: no executed route on the FMS master yet");
}

// ---- Executed plans ---------------------------------------------------------------------

using ExecutedPlan = GuidanceTest;

TEST_F(ExecutedPlan, TheMastersExecIsReadOffTheStepAndActiveWritten)
{
    ServeMaster();
    PutFixture("EXEC_three_legs", "EXEC");
    PutFixture("PROF_three_legs", "PROF");
    modMain::DispatchCommandReply(RunObjects(), "p P 218 0 P 218 0 ");
    EXPECT_EQ(G().ExecFlightplan(), 1) << "two pushes do not cancel";
    G().AFDS();
    EXPECT_EQ(G().ExecFlightplan(), 0);
    EXPECT_EQ(G().MaxWaypointId(), 0) << "not yet: the read runs beside the step";
    G().WaitForShare();
    G().AFDS();
    EXPECT_EQ(G().MaxWaypointId(), 3);
    EXPECT_EQ(G().ExecRoute().size(), 4u);
    EXPECT_EQ(G().ProfileRoute().size(), 6u);
    EXPECT_EQ(G().ToIndex(), 1);
    EXPECT_EQ(G().ActiveWpt(), "ALPHA");
    G().WaitForShare();
    EXPECT_EQ(MasterFile("ACTIVE"), "ALPHA\r\n");
}

// A plan that does not read is reported and the route and profile flown so
// far stay together: a good EXEC is not taken without its PROF. The
// autopilot stays on.
TEST_F(ExecutedPlan, BadFilesKeepTheRoute)
{
    ServeMaster();
    Ap().apMaster(1);
    PutFixture("EXEC_three_legs", "EXEC");
    PutFixture("PROF_three_legs", "PROF");
    G().ExecFlightplan(1);
    StepAndSettle();
    ASSERT_EQ(G().MaxWaypointId(), 3);
    ASSERT_EQ(G().ProfileRoute().size(), 6u);
    const struct {
        const char* exec;
        const char* prof;
        const char* status;
        int16_t maxWaypoint;
    } cases[] = {
        {"EXEC_truncated", "PROF_three_legs", "EXEC: Input past end of file", 3},
        {"EXEC_short_record", "PROF_three_legs", "EXEC: Type mismatch", 3},
        {"EXEC_one_leg", nullptr, "PROF: File not found", 3},
        {"EXEC_one_leg", "EXEC_truncated", "PROF: Input past end of file", 3},
        {"EXEC_none", "PROF_three_legs", "", 0},
    };
    for (const auto& c : cases) {
        PutFixture(c.exec, "EXEC");
        QFile::remove(MasterFolder() + "/PROF");
        if (c.prof)
            PutFixture(c.prof, "PROF");
        window.SetStatusText(2, "-");
        G().ExecFlightplan(1);
        StepAndSettle();
        EXPECT_EQ(window.StatusText(2), *c.status ? c.status : "-") << c.exec;
        EXPECT_EQ(G().MaxWaypointId(), c.maxWaypoint) << c.exec;
        EXPECT_EQ(G().ExecRoute().size(), 4u) << c.exec;
        EXPECT_EQ(G().ExecRoute()[1].Ident, "ALPHA") << c.exec;
        EXPECT_EQ(G().ProfileRoute().size(), 6u) << c.exec;
        EXPECT_EQ(Ap().apMaster(), 1) << c.exec;
    }
    G().LNAV(1);
    EXPECT_EQ(G().LNAV(), 0) << "no route executed";
}

namespace {
std::vector<RouteRecord> PairLegs(const QString& prefix, int count)
{
    std::vector<RouteRecord> legs(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        legs[static_cast<size_t>(i)].SetIdent(prefix + QString::number(i));
        legs[static_cast<size_t>(i)].Type = QStringLiteral("INT    ");
        legs[static_cast<size_t>(i)].Lat = 50.0f + static_cast<float>(i);
        legs[static_cast<size_t>(i)].Lon = 8.0f;
    }
    return legs;
}
}  // namespace

// The master killed between its two renames leaves a new EXEC beside the
// old PROF: the guidance flies neither half and keeps the plan it had.
TEST_F(ExecutedPlan, APairCutByAKillBetweenTheRenamesIsNotFlown)
{
    ServeMaster();
    const QString exec = MasterFolder() + "/EXEC";
    const QString prof = MasterFolder() + "/PROF";
    QString error;
    ASSERT_TRUE(ExecFile::WritePair(exec, PairLegs("OLD", 3), prof, PairLegs("OLP", 4), error));
    G().ExecFlightplan(1);
    StepAndSettle();
    ASSERT_EQ(G().MaxWaypointId(), 2);
    // No share job in flight while the child is forked: a thread inside a
    // file call at the fork can leave the child waiting on its lock forever.
    G().WaitForShare();
    EXPECT_EXIT(
        {
            ExecFile::SetBetweenRenamesHook([] { ::raise(SIGKILL); });
            QString e;
            ExecFile::WritePair(exec, PairLegs("NEW", 5), prof, PairLegs("NWP", 6), e);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    QFile cut(exec);
    ASSERT_TRUE(cut.open(QIODevice::ReadOnly));
    ASSERT_TRUE(cut.readAll().contains("NEW4")) << "the kill came after the first rename";
    window.SetStatusText(2, "-");
    G().ExecFlightplan(1);
    StepAndSettle();
    EXPECT_TRUE(window.StatusText(2).startsWith("EXEC and PROF were not written together"))
        << window.StatusText(2).toStdString();
    EXPECT_EQ(G().MaxWaypointId(), 2);
    EXPECT_EQ(G().ExecRoute()[1].Ident, "OLD1 ");

    // The master's next EXEC writes a whole pair again.
    ASSERT_TRUE(ExecFile::WritePair(exec, PairLegs("NEW", 5), prof, PairLegs("NWP", 6), error));
    G().ExecFlightplan(1);
    StepAndSettle();
    EXPECT_EQ(G().MaxWaypointId(), 4);
    EXPECT_EQ(G().ProfileRoute().size(), 6u);
}

// An EXEC that is a link to another file once put that file's first line
// into the log: the link is not followed and no text of it is told.
TEST_F(ExecutedPlan, ALinkInTheMastersFolderIsNotFollowed)
{
    ServeMaster();
    PutFixture("PROF_three_legs", "PROF");
    const QString secret = MasterFolder() + "/../secret.txt";
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("3\r\nSECRET-FIRST-LINE,of another file\r\n");
    }
    QFile::remove(MasterFolder() + "/EXEC");
    ASSERT_TRUE(QFile::link(secret, MasterFolder() + "/EXEC"));
    G().ExecFlightplan(1);
    StepAndSettle();
    EXPECT_EQ(window.StatusText(2), "EXEC: File is a symbolic link, not followed");
    EXPECT_EQ(G().MaxWaypointId(), 0);
    EXPECT_FALSE(window.StatusText(2).contains("SECRET"));
}

TEST_F(ExecutedPlan, ADeadShareNeverHoldsTheStep)
{
    ServeMaster();
    RunObjects().Host().fmcName = [] { return QStringLiteral("NOBODY"); };
    G().ExecFlightplan(1);
    StepAndSettle();
    EXPECT_EQ(window.StatusText(2), "EXEC: File not found");
    EXPECT_EQ(G().MaxWaypointId(), 0);
}

// ---- The step ------------------------------------------------------------------------------

using GuidanceStep = GuidanceTest;

TEST_F(GuidanceStep, PausedOnlyCounts)
{
    Ap().apHeadingHold(1);
    S().PauseState = 1;
    S().Heading = 10;
    Ap().apHeading(90);
    sim->TakeWrites();
    const int16_t tick = G().PitchLawTick();
    G().AFDS();
    EXPECT_EQ(G().PitchLawTick(), tick + 1);
    EXPECT_TRUE(sim->TakeWrites().empty());
    EXPECT_EQ(S().FdBank, 0);
}

TEST_F(GuidanceStep, ToGaEndsNearTheGroundWithoutFlightDirector)
{
    for (const int agl : {399, 400}) {
        Ap().apToGa(1);
        S().HeightAboveGround = agl;
        G().AFDS();
        EXPECT_EQ(Ap().apToGa(), agl < 400 ? 0 : 1) << agl;
    }
    DispatchKept().FlightDirectorFlag = 1;
    S().HeightAboveGround = 10;
    S().OnGround = 1;
    Ap().apToGa(1);
    G().AFDS();
    EXPECT_EQ(G().PitchEngagedMode(), "TO/GA") << "the take-off step runs instead";
    EXPECT_EQ(S().FdPitch, 10);
}

// The failure disconnects everything, trims to neutral, reports once and
// lets the next step run.
TEST_F(GuidanceStep, AFailureDisconnectsFullyAndTheNextStepRuns)
{
    Engage();
    At().apAutoThrottle(1);
    Ap().apVSpeedHold(1);
    Ap().apPitchSensitivityFix(0);
    S().CurrentIndicatedAirspeed = 250;
    sim->image.SetF64(0x2EB0, 0.3);
    G().ResetRelay(1);  // the law runs now
    G().AFDS();
    EXPECT_EQ(window.StatusText(2), "AFDS: Division by zero");
    EXPECT_EQ(Ap().apMaster(), 0);
    EXPECT_EQ(Ap().apCmdLeft(), 0);
    EXPECT_EQ(Ap().ApEngaged(), 0);
    EXPECT_EQ(At().apAutoThrottle(), 0);
    EXPECT_EQ(AileronTrim(), 0);
    EXPECT_EQ(G().PitchLawTick(), 1) << "the failed step does not count";
    ASSERT_EQ(LogLines().back(), "AFDS: Division by zero");
    sim->TakeWrites();
    Ap().apVSpeedHold(0);
    G().AFDS();
    EXPECT_EQ(G().PitchLawTick(), 2);
}

// Without VNAV the MCP window is flown, route or not: the performance row's
// speed (149 kt, the take-off's V2 + 15, from a route executed in the air
// while the planner is still in PREFLIGHT) is no cap the cockpit shows.
TEST_F(GuidanceStep, SpeedTargetIsTheWindowWithoutVnav)
{
    ServeMaster();
    const struct {
        bool route;
        int16_t fmc;
        float mcp, target;
    } cases[] = {{true, 250, 280, 280},
                 {true, 149, 250, 250},
                 {true, 250, 240, 240},
                 {true, 0, 280, 280},
                 {false, 250, 280, 280}};
    for (const auto& c : cases) {
        NewGuidance();
        StartTexts();
        if (c.route)
            Fly(MakeRoute({{"A", 47, 8, 0}, {"B", 47.2, 8.5, 0}, {"C", 47.1, 9, 0}}));
        G().FmcSpeed(c.fmc);
        Ap().apMcpAirSpeed(c.mcp);
        G().AFDS();
        EXPECT_EQ(Ap().apAirSpeed(), c.target) << c.route << " " << c.fmc << " " << c.mcp;
    }
}

TEST_F(GuidanceStep, MachChangeoverOnceAndBack)
{
    G().ClimbMach(0.74f);
    Ap().apMcpAltitude(30000);
    Ap().apLevelChange(1);
    S().CurrentAltitude = 20000;
    S().CurrentIndicatedAirspeed = 280;
    G().AFDS();
    ASSERT_EQ(G().ClimbSelected(), 1);
    S().CurrentMach = 0.745f;
    G().AFDS();
    EXPECT_EQ(At().apMachNumberHoldByRpm(), 1);
    EXPECT_FLOAT_EQ(At().ApMachNumber(), 0.74f);
    EXPECT_EQ(Lamp(15), 1);
    S().CurrentMach = 0.73f;
    G().AFDS();
    EXPECT_EQ(At().apMachNumberHoldByRpm(), 0);
}

TEST_F(GuidanceStep, RetardEndsBelowFortyPercent)
{
    At().apAutoThrottle(1);
    for (const float n1 : {40.0f, 39.0f}) {
        At().apRetard(1);
        S().EngineStateTable[1].N1Rpm = n1;
        S().EngineStateTable[1].Throttle = 30;
        G().AFDS();
        EXPECT_EQ(At().apRetard(), n1 >= 40 ? 1 : 0) << n1;
    }
}

TEST_F(GuidanceStep, TurnRateSetOnTheMcpLasts)
{
    S().TrueAirspeed = 200;
    Ap().apBankLimit(30);
    modMain::DispatchCommandReply(RunObjects(), "p A 78 0.5 ");
    G().AFDS();
    EXPECT_EQ(Ap().apTurnRate(), 0.5f);
    EXPECT_NEAR(Ap().apBank(), std::atan(200 * 0.5 / 374.714) * 57.2958, 0.01);
}

// ---- Vertical modes ------------------------------------------------------------------------

class VerticalModes : public GuidanceTest {
protected:
    void SetUp() override
    {
        GuidanceTest::SetUp();
        Ap().apClimbPitchFactor(0.02f);
        Ap().apPitchSensitivityFix(250);
        Ap().apVspeedSensitivityFix(1);
        G().ClimbN1(92);
        G().N1SwitchStatus(3);
        S().CurrentIndicatedAirspeed = 250;
        S().CurrentAltitude = 10000;
        S().Pitch = 2;
    }
    void Select(float mcpAltitude)
    {
        Ap().apMcpAltitude(mcpAltitude);
        Ap().apLevelChange(1);
    }
};

TEST_F(VerticalModes, LevelChangeClimbsAndDescendsOnSpeed)
{
    Select(15000);
    G().AFDS();
    EXPECT_EQ(G().ClimbSelected(), 1);
    EXPECT_EQ(At().apRpmHold(), 1);
    EXPECT_FLOAT_EQ(At().apRpm(), 92);
    EXPECT_FLOAT_EQ(Ap().apPitch(), 0.02f * 250);
    EXPECT_EQ(Ap().apAirspeedHoldByPitch(), 1);
    EXPECT_EQ(G().PitchLawTick(), 5) << "4, then the step's count";
    Ap().apPitch(9);
    G().AFDS();
    EXPECT_NE(Ap().apPitch(), 0.02f * 250) << "not repeated";

    NewGuidance();
    Select(5000);
    G().AFDS();
    EXPECT_EQ(G().DescentSelected(), 1);
    EXPECT_EQ(At().apRetard(), 1);
    EXPECT_EQ(At().apRpm(), 0);
    EXPECT_FLOAT_EQ(Ap().apPitch(), -0.5f);
}

TEST_F(VerticalModes, CloseTargetsGoStraightToAcquire)
{
    for (const float target : {10800.0f, 9200.0f}) {
        NewGuidance();
        StartTexts();
        Ap().apPitchSensitivityFix(250);
        Select(target);
        G().AFDS();
        EXPECT_EQ(Ap().apLevelChange(), 0) << target;
        EXPECT_EQ(Ap().apAltAcquire(), 1) << target;
        EXPECT_FLOAT_EQ(Ap().apPitch(), target > 10000 ? -1.0f : 300 / 250.0f) << target;
    }
}

TEST_F(VerticalModes, VerticalSpeedCapturesByHalfItsRate)
{
    for (const float target : {11400.0f, 8600.0f}) {
        NewGuidance();
        Ap().apPitchSensitivityFix(250);
        Ap().apMcpAltitude(target);
        Ap().apVSpeedHold(1);
        // A steady 3000 fpm, measured and smoothed.
        S().CurrentVerticalSpeed = target > 10000 ? 3000 : -3000;
        for (int i = 0; i < 12 && Ap().apVSpeedHold() == 1; ++i) {
            S().CurrentAltitude = 10000;
            G().AFDS();
        }
        EXPECT_EQ(Ap().apAltAcquire(), 1) << target;
        EXPECT_FLOAT_EQ(Ap().apPitch(), target > 10000 ? 2 * 0.6f : 300 / 250.0f) << target;
    }
}

TEST_F(VerticalModes, AcquireHandsOverToAltitudeHold)
{
    Ap().apMcpAltitude(10900);
    Ap().apAltAcquire(1);
    S().CurrentVerticalSpeed = 1500;
    S().CurrentAltitude = 10000;
    G().AFDS();  // smoothed 750 fpm, 900 ft to go at 250 kt
    EXPECT_EQ(Ap().apAltAcquire(), 0);
    EXPECT_EQ(Ap().apAltitudeHold(), 1);
    EXPECT_EQ(At().apAirspeedHoldByRpm(), 1);
    EXPECT_EQ(G().PitchEngagedMode(), "ARM") << "no channel engaged";
}

// An altitude jump the simulator's vertical speed does not show is not taken.
TEST_F(VerticalModes, MeasuredVerticalSpeedFallsBackToTheSimulators)
{
    S().CurrentVerticalSpeed = 900;
    G().AFDS();
    S().CurrentAltitude = 10100;
    G().AFDS();
    EXPECT_EQ(G().MeasuredVerticalSpeed(), 900);
    S().CurrentAltitude = 10100 + 900 * 0.44 / 60;
    G().AFDS();
    EXPECT_NEAR(G().MeasuredVerticalSpeed(), 900, 0.1);
}

// The step counts the simulator's own seconds where it gives them: a busy
// simulator flies a third of the wall clock's time, and the vertical speed
// the step measures is the aircraft's, not a third of it. A simulator whose
// seconds stand still gives no clock, and the step runs on the steady one.
TEST_F(VerticalModes, TheStepCountsTheSimulatorsSeconds)
{
    struct Case {
        const char* what;
        double simPerTick;  // the simulator's seconds in one tick of 0.42 s
        int steps;          // steps in the 30 ticks after the first step
    };
    const Case cases[] = {
        {"at the wall clock's pace", 0.42, 30}, {"at a third of it", 0.14, 10}, {"its seconds standing still", 0, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double wall = 1000, simSeconds = 50, altitude = 10000;
        RunObjects().Host().seconds = [&wall] { return wall; };
        // 600 fpm of the simulator's time; without its clock, of the wall's.
        const double fpm = 600;
        const auto tick = [&] {
            wall += 0.42;
            simSeconds += c.simPerTick;
            altitude += fpm * (c.simPerTick > 0 ? c.simPerTick : 0.42) / 60;
            S().SimSeconds = simSeconds;
            S().CurrentAltitude = altitude;
            S().CurrentVerticalSpeed = static_cast<float>(fpm);
            G().AFDS();
        };
        tick();
        const int16_t first = G().PitchLawTick();
        for (int i = 0; i < 30; ++i)
            tick();
        EXPECT_EQ(G().PitchLawTick() - first, c.steps);
        EXPECT_NEAR(G().MeasuredVerticalSpeed(), fpm, 1);
    }
}

// A busy simulator sends a new frame only every few ticks and repeats the
// last one between: the step acts once per new frame, its rates over the
// time between the frames it saw (the simulator's own seconds where it gives
// them, however long, else the wall clock's), never on a repeated frame.
TEST_F(VerticalModes, TheStepActsOncePerNewFrame)
{
    struct Case {
        const char* what;
        int ticksPerFrame;  // ticks of 0.4 s from one new frame to the next
        bool seconds;       // the frames carry the simulator's seconds
        int steps;          // steps in the 36 ticks after the first step
    };
    const Case cases[] = {{"its seconds, frames 1.6 s apart", 4, true, 9},
                          {"its seconds, frames 2 s apart", 5, true, 7},
                          {"no seconds, frames 1.2 s apart", 3, false, 12},
                          {"no seconds, frames 0.8 s apart", 2, false, 18}};
    // One flight on: the clocks go on from case to case.
    double wall = 1000, simSeconds = 50, altitude = 10000;
    float lat = 47;
    RunObjects().Host().seconds = [&wall] { return wall; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double fpm = 600;
        int tick = 0;
        const auto next = [&] {
            wall += 0.4;
            if (++tick % c.ticksPerFrame == 0) {
                simSeconds += 0.4 * c.ticksPerFrame;
                altitude += fpm * 0.4 * c.ticksPerFrame / 60;
                lat += 0.001f;
            }
            S().SimSeconds = c.seconds ? simSeconds : 0;
            S().CurrentAltitude = altitude;
            S().Latitude = lat;
            // The simulator's own indicator reads 300 fpm off: a measurement
            // of 0 or double would not be taken for it.
            S().CurrentVerticalSpeed = 300;
            G().AFDS();
        };
        for (int i = 0; i < c.ticksPerFrame; ++i)
            next();
        const int16_t first = G().PitchLawTick();
        double lowest = 1e9, highest = -1e9;
        for (int i = 0; i < 36; ++i) {
            next();
            lowest = std::min(lowest, static_cast<double>(G().MeasuredVerticalSpeed()));
            highest = std::max(highest, static_cast<double>(G().MeasuredVerticalSpeed()));
        }
        EXPECT_EQ(G().PitchLawTick() - first, c.steps);
        EXPECT_NEAR(lowest, fpm, 1);
        EXPECT_NEAR(highest, fpm, 1);
    }
}

// A loaded simulator holds up its frames for seconds at times, its clock
// standing with them, and then flies on with its seconds caught up. No step
// acts on the held-up frame (the trims and the throttle would be added up
// against an aircraft that shows no answer); the step after it counts its
// rates over what the simulator flew meanwhile, not the timer's last tick,
// and adds up one period's share, its frame being one look at the aircraft.
TEST_F(VerticalModes, AHeldUpSimulatorIsNotSteppedOnAndTheStepAfterCountsWhatItFlew)
{
    struct Case {
        const char* what;
        int ticksHeld;  // ticks of 0.4 s with neither frame nor clock moving
    };
    const Case cases[] = {{"held up 2.4 s", 6}, {"held up 6 s", 15}};
    double wall = 1000, simSeconds = 50, altitude = 10000;
    float lat = 47;
    RunObjects().Host().seconds = [&wall] { return wall; };
    const double fpm = 600;
    const auto tick = [&](bool flies) {
        wall += 0.4;
        if (flies) {
            simSeconds += 0.4;
            altitude += fpm * 0.4 / 60;
            lat += 0.001f;
        }
        S().SimSeconds = simSeconds;
        S().CurrentAltitude = altitude;
        S().Latitude = lat;
        // The simulator's own indicator reads 300 fpm off, so that neither a
        // measurement over the wrong time nor one of 0 is taken for it.
        S().CurrentVerticalSpeed = 300;
        G().AFDS();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 5; ++i)
            tick(true);
        const int16_t before = G().PitchLawTick();
        for (int i = 0; i < c.ticksHeld; ++i)
            tick(false);
        EXPECT_EQ(G().PitchLawTick(), before) << "steps on the held-up frame";
        // It flies on: its seconds caught up with the wall clock's.
        wall += 0.4;
        simSeconds += 0.4 * (c.ticksHeld + 1);
        altitude += fpm * 0.4 * (c.ticksHeld + 1) / 60;
        lat += 0.001f;
        S().SimSeconds = simSeconds;
        S().CurrentAltitude = altitude;
        S().Latitude = lat;
        G().AFDS();
        EXPECT_EQ(G().PitchLawTick(), before + 1);
        EXPECT_FLOAT_EQ(G().StepScale(), 1);
        // Up to the longest step the simulator's clock is counted for.
        if (0.4 * (c.ticksHeld + 1) <= 3.0)
            EXPECT_NEAR(G().MeasuredVerticalSpeed(), fpm, 1);
        else
            EXPECT_NEAR(G().MeasuredVerticalSpeed(), 300, 1) << "the indicator's, not one over a clipped time";
    }
}

// ---- Control-wheel roll -------------------------------------------------------------------

TEST_F(GuidanceStep, CwsRollHoldsTheBankToEitherSide)
{
    Engage();  // no roll mode: CWS roll
    Ap().apRollControlFactor(1);
    ASSERT_EQ(Ap().apCwsRollMode(), 1);
    int32_t wheel = 0;
    for (const float bank : {10.0f, -10.0f, 350.0f}) {
        S().Bank = 0;
        G().AFDS();
        S().Bank = bank;
        G().AFDS();  // the bank of the step before is known from here
        wheel += 500;
        S().Aileron = wheel;  // the wheel moves: the bank becomes the target
        G().AFDS();
        const float held = bank > 180 ? bank - 360 : bank;
        S().Bank = held + (held > 0 ? 2 : -2);  // drifted further
        G().AFDS();
        EXPECT_NEAR(S().FdBank, held > 0 ? -2 : 2, 1e-3) << bank << ": the bar asks back to the held bank";
    }
    S().Bank = 4;
    G().AFDS();
    G().AFDS();
    EXPECT_NEAR(S().FdBank, -4, 1e-3) << "small banks are levelled";
}

// With no roll mode left at all (LNAV switched off or given up, which ends
// every roll mode, CWS too) the wings are levelled; the last aileron trim
// would hold the bank.
TEST_F(GuidanceStep, NoRollModeLevelsTheWings)
{
    Engage();
    Ap().apRollControlFactor(1);
    Ap().KillRollModes();
    ASSERT_EQ(Ap().apCwsRollMode(), 0);
    S().Bank = 20;  // to the left
    G().AFDS();
    EXPECT_NEAR(S().FdBank, -20, 1e-3);
    EXPECT_GT(AileronTrim(), 0) << "rolling right, toward level";
}

}  // namespace
