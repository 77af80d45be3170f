#include "CommandItems.h"
#include "FmsFixture.h"

using namespace Commands;

// Function keys, the scratchpad, page words and the page change by phase.

TEST_F(FmsTest, ScratchpadTyping)
{
    fms->Initialise(true);
    Type(QStringLiteral("ABCDEFGHIJKLMNOPQ"));
    EXPECT_EQ(fms->Sp(1), "ABCDEFGHIJKLMNOP");  // the seventeenth is dropped
    EXPECT_EQ(Caption(2), "ABCDEFGHIJKLMNOP");

    fms->TypeSpecificCduCommands(130);  // DEL
    EXPECT_EQ(fms->Sp(1), "DELETE");
    EXPECT_TRUE(fms->DeletePending());
    Type(QStringLiteral("A"));
    EXPECT_EQ(fms->Sp(1), "A");
    EXPECT_FALSE(fms->DeletePending());

    fms->TypeSpecificCduCommands(130);
    fms->TypeSpecificCduCommands(129);  // CLR
    EXPECT_EQ(fms->Sp(1), "DELET");
    EXPECT_FALSE(fms->DeletePending());
}

TEST_F(FmsTest, ClearTakesTheMessageThenTheErrorThenACharacter)
{
    fms->Initialise(true);
    Type(QStringLiteral("AB"));
    fms->SetSp(2, QStringLiteral("INVALID ENTRY"));
    fms->SetIsError(true);
    fms->SetSp(3, QStringLiteral("VERIFY TAKEOFF SPEEDS"));
    fms->SetIsMess(true);
    fms->TypeSpecificCduCommands(129);
    EXPECT_FALSE(fms->IsMess());
    EXPECT_TRUE(fms->IsError());
    EXPECT_EQ(Caption(2), "INVALID ENTRY");
    fms->TypeSpecificCduCommands(129);
    EXPECT_FALSE(fms->IsError());
    EXPECT_EQ(fms->Sp(1), "AB");
    fms->TypeSpecificCduCommands(129);
    EXPECT_EQ(fms->Sp(1), "A");
    EXPECT_EQ(Caption(2), "A");
}

// A message the server put in the scratchpad has been read once the pilot
// types: it goes, and the letters show as they are typed.
TEST_F(FmsTest, TypingAfterAServerMessageShowsTheEntry)
{
    fms->Initialise(true);
    fms->SetSp(3, QStringLiteral("NOT ON INTERCEPT HEADING"));
    fms->SetIsMess(true);
    Type(QStringLiteral("EH"));
    EXPECT_FALSE(fms->IsMess());
    EXPECT_EQ(fms->Sp(1), "EH");
    EXPECT_EQ(Caption(2), "EH");
    fms->TypeSpecificCduCommands(129);  // CLR takes the last letter, not a message
    EXPECT_EQ(Caption(2), "E");
}

TEST_F(FmsTest, PrevAndNextWrapAroundTheSubPages)
{
    fms->Initialise(true);
    for (int i = 1; i <= 11; ++i)
        fms->SetFlightplanFiles(i, QStringLiteral("PLAN%1").arg(i));
    Show(QStringLiteral("FLT_PLNS"));  // CInt(12 / 6) = 2 more sub-pages
    clsCDU& page = Active();
    ASSERT_EQ(page.PAGES(), 3);
    fms->TypeSpecificCduCommands(126);
    EXPECT_EQ(page.PAGE(), "3");
    EXPECT_EQ(Caption(1), "3/3");
    fms->TypeSpecificCduCommands(127);
    EXPECT_EQ(page.PAGE(), "1");
    fms->TypeSpecificCduCommands(127);
    EXPECT_EQ(Caption(1), "2/3");
    EXPECT_EQ(Caption(5), "PLAN7");

    Show(QStringLiteral("IDENT"));
    fms->TypeSpecificCduCommands(127);
    EXPECT_EQ(Active().PAGE(), "1");
}

TEST_F(FmsTest, NextPageOnTheLegsPageMovesThePlanModeMarker)
{
    fms->Initialise(true);
    fms->TypeSpecificCduCommands(120);
    clsCDU& legs = Active();
    legs.AddPage(1);
    legs.SetPAGE(QStringLiteral("1"));
    fms->StepMarkerText = QStringLiteral("<CTR>");
    fms->StepIndex = 1;
    legs.SetCEN(1, QStringLiteral("<CTR>"));
    fms->TypeSpecificCduCommands(127);
    EXPECT_EQ(fms->StepIndex, 6);
    EXPECT_EQ(legs.CENAll(1), "");
    EXPECT_EQ(legs.CENAll(7), "<CTR>");
    EXPECT_EQ(panel.masterFiles, QStringList{"STEP=6"});

    // In the other modes the STEP file is not written.
    fms->StepMarkerText.clear();
    fms->TypeSpecificCduCommands(127);
    EXPECT_EQ(panel.masterFiles.size(), 1);
}

TEST_F(FmsTest, ProbeIsAPureLookup)
{
    fms->Initialise(true);
    Show(QStringLiteral("ROUTE"));
    clsCDU& rte = Active();
    rte.SetLSK(1, QStringLiteral("EHAM"));
    rte.SetRSK(1, QStringLiteral("EGLL"));
    const size_t entries = fms->RouteList.size();
    struct Case {
        const char* word;
        int after;
    } cases[] = {{"<INDEX", 0},  {"N1_LIMIT>", 0},  {"HOLD", -1}, {"CDU_MENU", -1}, {"SAVE", -1},
                 {"<ERASE", -1}, {"ACTIVATE>", -1}, {"FMC", -1},  {"TO-1", -1}};
    for (const Case& c : cases) {
        int isImpl = -1;
        fms->CduPage(QLatin1String(c.word), isImpl);
        EXPECT_EQ(isImpl, c.after) << c.word;
    }
    // Nothing was shown, saved, erased or chosen.
    EXPECT_EQ(fms->CduActiveName(), "Rte");
    EXPECT_EQ(fms->CountFlightplanFiles(), 0);
    EXPECT_EQ(fms->RouteList.size(), entries);
    EXPECT_FALSE(fms->RouteActivated);
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_EQ(fms->DerateTakeoff(), 1);
}

TEST_F(FmsTest, PageWordsAndWordsWithoutPages)
{
    fms->Initialise(true);
    struct Case {
        const char* word;
        const char* page;
    } cases[] = {{"<INDEX", "Init_Ref"},    {"<PERF", "Perf"},        {"PERF_INIT>", "Perf"}, {"POS_INIT>", "Pos"},
                 {"<APPROACH", "Approach"}, {"NAV_DATA>", "NavData"}, {"<DEPARR", "Deparr"},  {"<IDENT", "Ident"},
                 {"Cdu_MENU", "Menu"},      {"<TAKEOFF", "Takeoff"},  {"CRZ", "Crz"},         {"DES", "Des"},
                 {"ROUTE>", "Rte"},         {"RTE_DATA>", "Rte"},     {"LEGS", "Legs"},       {"N1_LIMIT>", "N1Limit"},
                 {"FLT_PLNS>", "FltPlns"}};
    for (const Case& c : cases) {
        Show(QLatin1String(c.word));
        EXPECT_EQ(fms->CduActiveName(), QLatin1String(c.page)) << c.word;
    }
    // No page behind these: the page on screen stays.
    for (const char* word : {"<INIT_REF", "HOLD", "CDU_MENU", "<ACARS", "FIX"}) {
        Show(QLatin1String(word));
        EXPECT_EQ(fms->CduActiveName(), "FltPlns") << word;
    }
}

TEST_F(FmsTest, FunctionKeysShowTheirPages)
{
    fms->Initialise(true);
    const std::pair<int, const char*> keys[] = {{114, "Init_Ref"}, {115, "Rte"},  {116, "Clb"},     {117, "Crz"},
                                                {118, "Des"},      {119, "Menu"}, {120, "Legs"},    {121, "Deparr"},
                                                {122, "Hold"},     {123, "Prog"}, {124, "N1Limit"}, {125, "Fix"}};
    for (const auto& [code, page] : keys) {
        fms->TypeSpecificCduCommands(code);
        EXPECT_EQ(fms->CduActiveName(), QLatin1String(page)) << code;
    }
    for (int code : {500, 131, 139, 999})
        fms->TypeSpecificCduCommands(code);
    EXPECT_EQ(fms->CduActiveName(), "Fix");
    // The ready-to-fly situation: the stored trip "temp", activated and executed.
    ASSERT_TRUE(QFile::copy(share.context.share + QStringLiteral("plan/Default.trp"),
                            share.context.share + QStringLiteral("plan/temp.trp")));
    fms->TypeSpecificCduCommands(140);
    EXPECT_EQ(fms->PhaseOfFlightEnum(), clsFMS::TAKEOFF);
    EXPECT_TRUE(fms->IsExecuted());
    EXPECT_TRUE(fms->RouteActivated);
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_EQ(commands.mid(commands.size() - 2),
              QStringList({Item::Push(ButtonCode::FmsExecute), Item::Switch(ToggleCode::CduExecLamp, "0")}));
    EXPECT_TRUE(QFile::exists(share.context.share + QStringLiteral("EXEC")));
}

TEST_F(FmsTest, ExecOnlyWithAnActivatedModifiedRouteWithoutDiscontinuity)
{
    fms->Initialise(true);
    fms->RouteActivated = true;
    fms->ModificationPending = true;
    fms->DiscontinuityCount = 1;
    fms->TypeSpecificCduCommands(128);
    EXPECT_FALSE(fms->IsExecuted());
    EXPECT_TRUE(commands.isEmpty());
    fms->RouteActivated = false;
    fms->DiscontinuityCount = 0;
    fms->TypeSpecificCduCommands(128);
    EXPECT_FALSE(fms->IsExecuted());
    fms->RouteActivated = true;
    fms->ModificationPending = false;
    fms->TypeSpecificCduCommands(128);
    EXPECT_FALSE(fms->IsExecuted());
    EXPECT_TRUE(commands.isEmpty());
    fms->ModificationPending = true;
    // Nothing entered: nothing published, and the pilot is told.
    fms->TypeSpecificCduCommands(128);
    EXPECT_FALSE(fms->IsExecuted());
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_TRUE(fms->IsError());
    EXPECT_EQ(fms->Sp(2), "NO ROUTE");
    fms->TypeSpecificCduCommands(129);
    fms->RouteList.resize(2);
    fms->RouteList[1].ID = QStringLiteral("A");
    fms->TypeSpecificCduCommands(128);
    EXPECT_TRUE(fms->IsExecuted());
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_EQ(commands.mid(commands.size() - 2),
              QStringList({Item::Push(ButtonCode::FmsExecute), Item::Switch(ToggleCode::CduExecLamp, "0")}));
}

// EXEC's lamp is lit only while there is something to execute: ACTIVATE of
// an empty route leaves it dark, and EXEC refused with "NO ROUTE" puts out
// a lamp that a route since emptied had lit, without asking the server for
// a plan.
TEST_F(FmsTest, ExecLampOnlyWithSomethingToExecute)
{
    fms->Initialise(true);
    fms->ActivateRoute(true);
    EXPECT_FALSE(commands.contains(Item::Switch(ToggleCode::CduExecLamp, "1"))) << commands.join('|').toStdString();
    fms->SetExecPending();
    EXPECT_FALSE(commands.contains(Item::Switch(ToggleCode::CduExecLamp, "1"))) << commands.join('|').toStdString();

    fms->RouteList.resize(2);
    fms->RouteList[1].ID = QStringLiteral("A");
    commands.clear();
    fms->SetExecPending();
    EXPECT_TRUE(fms->ModificationPending);
    EXPECT_EQ(commands, QStringList({Item::Switch(ToggleCode::CduExecLamp, "1")}));
    fms->RouteActivated = true;
    fms->RouteList[1].ID.clear();
    commands.clear();
    fms->TypeSpecificCduCommands(128);
    EXPECT_EQ(fms->Sp(2), "NO ROUTE");
    EXPECT_EQ(commands, QStringList({Item::Switch(ToggleCode::CduExecLamp, "0")}));
    commands.clear();
    fms->TypeSpecificCduCommands(128);  // the lamp is out already
    EXPECT_TRUE(commands.isEmpty()) << commands.join('|').toStdString();
}

TEST_F(FmsTest, ThePageFollowsThePhaseOnceForEachChange)
{
    fms->Initialise(true);
    fms->SetPhaseOfFlightEnum(clsFMS::CLIMB);
    fms->SetCduPageForFlightPhase();
    EXPECT_EQ(fms->CduActiveName(), "Clb");
    fms->SetPhaseOfFlightEnum(clsFMS::CRUISE);
    fms->SetCduPageForFlightPhase();
    EXPECT_EQ(fms->CduActiveName(), "Crz");
    fms->TypeSpecificCduCommands(119);
    fms->SetCduPageForFlightPhase();  // still cruise: the MENU stays
    EXPECT_EQ(fms->CduActiveName(), "Menu");
    fms->SetPhaseOfFlightEnum(clsFMS::COMPLETE);
    fms->SetCduPageForFlightPhase();
    EXPECT_EQ(fms->CduActiveName(), "Menu");
    EXPECT_EQ(fms->OldFlightPhase, clsFMS::COMPLETE);
    const std::pair<int, const char*> phases[] = {{clsFMS::TAKEOFF, "Takeoff"},
                                                  {clsFMS::PREDESCENT, "Crz"},
                                                  {clsFMS::DESCENT, "Des"},
                                                  {clsFMS::APPROACH, "Approach"}};
    for (const auto& [phase, page] : phases) {
        fms->SetPhaseOfFlightEnum(phase);
        fms->SetCduPageForFlightPhase();
        EXPECT_EQ(fms->CduActiveName(), QLatin1String(page));
    }
}
