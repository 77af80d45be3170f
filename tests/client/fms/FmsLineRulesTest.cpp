#include "CommandItems.h"
#include "FmsFixture.h"

using namespace Commands;

// The line-select keys and the line entry and select rules, page by page.

namespace {
RouteRecord Leg(const QString& ident, const QString& name, const QString& type, float lat, float lon)
{
    RouteRecord r;
    r.SetIdent(ident);
    r.Name = name;
    r.Type = type;
    r.Lat = lat;
    r.Lon = lon;
    return r;
}
}  // namespace

TEST_F(FmsTest, DeleteOnALinkIsRefused)
{
    fms->Initialise(true);
    Show(QStringLiteral("IDENT"));
    fms->TypeSpecificCduCommands(130);
    fms->Cdu_Lsk(6);  // <INDEX
    EXPECT_TRUE(fms->IsError());
    EXPECT_EQ(fms->Sp(2), "INVALID DELETE");
    EXPECT_FALSE(fms->DeletePending());
    EXPECT_EQ(fms->CduActiveName(), "Ident");
    EXPECT_EQ(Active().LSK(6), "<INDEX");

    // A line the route editing deletes: the entry goes, kept for the page.
    fms->TypeSpecificCduCommands(129);
    Show(QStringLiteral("POS"));
    Active().SetLSK(3, QStringLiteral("TEXT"));
    Active().SetLSKRo(3, false);
    fms->TypeSpecificCduCommands(130);
    fms->Cdu_Lsk(3);
    EXPECT_EQ(Active().LSK(3), "");
    EXPECT_FALSE(fms->IsError());
    EXPECT_EQ(fms->Sp(1), "");
    EXPECT_EQ(Active().ErrorEntry, "DELETE");
}

TEST_F(FmsTest, CopyEnterAndReadOnlyLines)
{
    fms->Initialise(true);
    Show(QStringLiteral("POS"));
    clsCDU& pos = Active();
    pos.SetLSK(3, QStringLiteral("ABC DEF"));
    fms->Cdu_Lsk(3);
    EXPECT_EQ(fms->Sp(1), "ABC_DEF");
    ClearScratchpad();

    // A line of boxes is not copied.
    pos.SetLSK(3, Box(2));
    fms->Cdu_Lsk(3);
    EXPECT_EQ(fms->Sp(1), "");

    // The entry equal to the line: nothing changes, nothing is drawn.
    pos.SetLSK(2, QStringLiteral("ABC"));
    Type(QStringLiteral("ABC"));
    display.SetCaptionID(7);
    display.SetCaption(QStringLiteral("untouched"));
    fms->Cdu_Lsk(2);
    EXPECT_EQ(fms->Sp(1), "ABC");
    EXPECT_EQ(Caption(7), "untouched");

    // A read-only line keeps its text and the scratchpad its entry.
    pos.SetLSK(2, QStringLiteral("----"));
    const QString before = pos.LSK(1);
    fms->Cdu_Lsk(1);
    EXPECT_EQ(pos.LSK(1), before);
    EXPECT_EQ(fms->Sp(1), "ABC");

    // Row 6 leaves the last key row as it was.
    fms->Cdu_Lsk(4);
    EXPECT_EQ(pos.LastKeyHit, 4);
    fms->Cdu_Rsk(6);
    EXPECT_EQ(pos.LastKeyHit, 4);
}

TEST_F(FmsTest, PosReferenceAirport)
{
    fms->Initialise(true);
    Show(QStringLiteral("POS"));
    Type(QStringLiteral("EBBR"));
    fms->Cdu_Lsk(2);
    clsCDU& pos = Active();
    EXPECT_EQ(pos.CEN(1), FmsText::FormatLatLon(50.905f, QStringLiteral("Lat")));
    EXPECT_EQ(pos.RSK(1), FmsText::FormatLatLon(4.5f, QStringLiteral("Lon")));  // the ILS runway first
    EXPECT_EQ(Caption(17), pos.CEN(1));
    Type(QStringLiteral("XXXX"));
    fms->Cdu_Lsk(2);
    EXPECT_EQ(pos.LSK(2), "----");
    EXPECT_TRUE(fms->IsError());
    EXPECT_EQ(Caption(2), "NOT IN DATABASE");
}

TEST_F(FmsTest, PerfInitCruiseLevelAndTransitionAltitude)
{
    RegionalGuard point(QLatin1Char('.'), QLatin1Char(','));
    fms->Initialise(true);
    Show(QStringLiteral("PERF"));
    clsCDU& perf = Active();
    struct Case {
        const char* entry;
        int level;
        QString shown;
    } cases[] = {{"FL330", 330, "FL330"}, {"330", 330, "FL330"}, {"33000", 330, "FL330"}, {"3500", 35, "FL35"}};
    for (const Case& c : cases) {
        trip->Acft().SetCruiseFL(0);
        Type(QLatin1String(c.entry));
        fms->Cdu_Rsk(1);
        EXPECT_EQ(trip->Acft().CruiseFL(), c.level) << c.entry;
        EXPECT_EQ(perf.RSK(1), c.shown) << c.entry;
        EXPECT_FALSE(fms->IsError());
    }
    Type(QStringLiteral("ABC"));
    fms->Cdu_Rsk(1);
    EXPECT_EQ(perf.RSK(1), Box(5));
    EXPECT_EQ(fms->Sp(2), "INVALID ENTRY");
    EXPECT_TRUE(fms->IsError());
    // The next entry waits until CLR.
    ClearScratchpad();
    Type(QStringLiteral("18000"));
    fms->Cdu_Rsk(4);
    EXPECT_EQ(trip->TransAltitude, 18000);

    // The fuel reserve is typed in thousands of pounds.
    Type(QStringLiteral("5.5"));
    fms->Cdu_Lsk(4);
    EXPECT_NEAR(trip->Acft().FuelReserve(), 5.5f * 453.0f, 0.01f);
}

TEST_F(FmsTest, PerfInitProposalsAndTheKeyForThePanel)
{
    RegionalGuard point(QLatin1Char('.'), QLatin1Char(','));
    panel.fuelOnBoard = 12345;  // pounds
    fms->Initialise(true);
    Show(QStringLiteral("PERF"));
    clsCDU& perf = Active();
    EXPECT_TRUE(perf.LSK(2).endsWith(QStringLiteral("/12.3")));
    trip->Acft().SetFuelReserve(64000);  // kilograms
    fms->Cdu_Lsk(4);
    EXPECT_EQ(perf.LSK(4), "141.3");
    EXPECT_EQ(fms->Sp(1), "");
    EXPECT_EQ(panel.keysPressed, QList<int>{'G'});

    // A line with a value keeps it; the scratchpad has the copy.
    fms->Cdu_Lsk(4);
    EXPECT_EQ(perf.LSK(4), "141.3");
    EXPECT_EQ(fms->Sp(1), "141.3");
    fms->TypeSpecificCduCommands(130);
    ClearScratchpad();

    // Right row 5 has no proposal; its placeholder copy is cleared.
    perf.SetRSK(5, QStringLiteral("--"));
    fms->Cdu_Rsk(5);
    EXPECT_EQ(perf.RSK(5), "--");
    EXPECT_EQ(fms->Sp(1), "");

    // Right row 1: the cruise level and the maximum.
    trip->Acft().SetCruiseFL(350);
    fms->Cdu_Rsk(1);
    EXPECT_EQ(perf.RSK(1), "FL350");
    EXPECT_TRUE(perf.CEN(1).endsWith(QStringLiteral(" /")));
    EXPECT_EQ(perf.CENColRequestAll(1), "RR");
}

TEST_F(FmsTest, PerfInitCompletenessIsAPureTestAndTheRulesMarkThePendingModification)
{
    fms->Initialise(true);
    // A route with an entry: there is something to execute.
    fms->RouteList.resize(2);
    fms->RouteList[1].ID = QStringLiteral("A");
    Show(QStringLiteral("PERF"));
    clsCDU& perf = Active();
    for (int r = 1; r <= 4; ++r)
        perf.SetLSK(r, QStringLiteral("1"));
    perf.SetLSK(5, QString());
    for (int r = 1; r <= 4; ++r)
        perf.SetRSK(r, QStringLiteral("1"));
    EXPECT_FALSE(fms->IsPerfInitComplete());  // row 5 empty
    perf.SetLSK(5, QStringLiteral("000"));
    EXPECT_TRUE(fms->IsPerfInitComplete());
    EXPECT_FALSE(fms->ModificationPending);
    perf.SetRSK(6, QStringLiteral("N1 LIMIT>"));
    Type(QStringLiteral("350"));
    fms->Cdu_Rsk(1);
    EXPECT_TRUE(fms->ModificationPending);
    EXPECT_EQ(commands.last(), Item::Switch(ToggleCode::CduExecLamp, "1"));
    EXPECT_EQ(perf.RSK(6), "");  // complete but not executed
}

TEST_F(FmsTest, TakeoffEntriesAndThePreflightRule)
{
    fms->Initialise(true);
    trip->Acft().SetVelocity1(138);
    Show(QStringLiteral("TAKEOFF"));
    clsCDU& to = Active();
    EXPECT_EQ(to.LSK(1), Box(2));
    Type(QStringLiteral("145"));
    fms->Cdu_Rsk(2);
    EXPECT_EQ(trip->Acft().VelocityR(), 145);
    EXPECT_EQ(to.RSK(2), "145KT");
    EXPECT_TRUE(fms->IsExecuted());
    EXPECT_EQ(fms->Sp(1), "");
    EXPECT_EQ(to.LSK(6), "<DEPARR");

    // A flap setting the aircraft does not have.
    Type(QStringLiteral("3"));
    fms->Cdu_Lsk(1);
    EXPECT_EQ(to.LSK(1), Box(2));
    EXPECT_EQ(fms->Sp(2), "INVALID ENTRY");
    ClearScratchpad();
    Type(QStringLiteral("5"));
    fms->Cdu_Lsk(1);
    EXPECT_EQ(trip->ToFlap, 5);
    // Any entry clears the speeds; with the route activated PERF INIT is asked for.
    EXPECT_EQ(to.RSK(2), "");
    fms->RouteActivated = true;
    Type(QStringLiteral("5"));
    fms->Cdu_Lsk(2);  // read-only N1 line: the rule still runs
    EXPECT_EQ(to.LSK(6), "<PERF INIT");

    // Selecting left row 2 proposes nothing; right rows 1..3 the speeds.
    ClearScratchpad();
    fms->Cdu_Rsk(1);
    EXPECT_EQ(to.RSK(1), "138KT");
    fms->Cdu_Rsk(2);
    fms->Cdu_Rsk(3);
    EXPECT_TRUE(to.RSK(3).endsWith(QStringLiteral("KT")));
    fms->Cdu_Lsk(1);
    EXPECT_EQ(to.LSK(1), "5");

    // Everything complete: the status line and the trip saved as "temp".
    clsCDU& perf = fms->Page(QStringLiteral("Perf"));
    perf.CduDisplay = &display;
    for (int r = 1; r <= 5; ++r)
        perf.SetLSK(r, QStringLiteral("1"));
    fms->Cdu_Lsk(1);
    EXPECT_EQ(to.CENlbl(4), "PRE-FLT COMPLETE");
    EXPECT_EQ(to.LSKlbl(4), "--------");
    EXPECT_TRUE(QFileInfo::exists(share.context.share + QStringLiteral("plan/temp.trp")));
}

TEST_F(FmsTest, ClimbCruiseLevelEntries)
{
    fms->Initialise(true);
    fms->TypeSpecificCduCommands(116);
    clsCDU& clb = Active();
    for (const char* entry : {"FL350", "350", "35000"}) {
        Type(QLatin1String(entry));
        fms->Cdu_Lsk(1);
        EXPECT_EQ(trip->Acft().CruiseFL(), 350) << entry;
        EXPECT_EQ(clb.LSK(1), "FL350") << entry;
    }
    Type(QStringLiteral("35"));
    fms->Cdu_Lsk(1);
    EXPECT_EQ(fms->Sp(2), "INVALID ENTRY");
    EXPECT_EQ(clb.RSK(1), Box(5));
}

TEST_F(FmsTest, RouteOriginDestinationAndRunway)
{
    fms->Initialise(true);
    fms->TypeSpecificCduCommands(115);
    clsCDU& rte = Active();
    Type(QStringLiteral("XXXX"));
    fms->Cdu_Lsk(1);
    EXPECT_EQ(rte.LSK(1), Box(4));
    EXPECT_EQ(rte.LSKlbl(3), "");
    EXPECT_EQ(fms->Sp(2), "NOT IN DATABASE");
    ClearScratchpad();
    // An airport the database knows but holds no runway of: refused too, so
    // the plan cannot end at the position of the airport entered before.
    const QString destination = trip->Des().AptIcao;
    Type(QStringLiteral("EBOS"));
    fms->Cdu_Rsk(1);
    EXPECT_EQ(rte.RSK(1), Box(4));
    EXPECT_EQ(fms->Sp(2), "NOT IN DATABASE");
    EXPECT_EQ(trip->Des().AptIcao, destination);
    ClearScratchpad();

    fms->RouteActivated = true;
    Type(QStringLiteral("EBBR"));
    fms->Cdu_Lsk(1);
    EXPECT_EQ(trip->dep().AptIcao, "EBBR");
    EXPECT_FALSE(fms->RouteActivated);
    EXPECT_EQ(fms->RouteList.size(), 1u);
    EXPECT_EQ(rte.TITLE, "RTE");
    EXPECT_EQ(rte.LSK(2), "-----");
    EXPECT_EQ(rte.LSK(3), "-----");
    EXPECT_EQ(rte.RSK(1), Box(4));
    EXPECT_EQ(rte.LSKlbl(3), "RUNWAY");

    // An unknown runway: "---", and the later steps still run.
    rte.SetRSK(1, QStringLiteral("EBOS"));
    Type(QStringLiteral("09"));
    fms->Cdu_Lsk(3);
    EXPECT_EQ(rte.LSK(3), "---");
    EXPECT_EQ(fms->Sp(2), "NOT IN DATABASE");
    EXPECT_EQ(rte.RSKAll(5), "REVERSE>");
    EXPECT_EQ(rte.PAGES(), 2);
    ClearScratchpad();
    Type(QStringLiteral("25R"));
    fms->Cdu_Lsk(3);
    EXPECT_FALSE(fms->IsError());
    EXPECT_EQ(trip->dep().RwNr, "25R");
    EXPECT_EQ(trip->dep().RwLgt, 11936);

    // A company route that is not stored.
    Type(QStringLiteral("NOSUCH"));
    fms->Cdu_Lsk(2);
    EXPECT_EQ(rte.LSK(2), "---");
    EXPECT_EQ(fms->Sp(2), "NOT IN DATABASE");
}

TEST_F(FmsTest, RouteEntriesOnTheLaterSubPages)
{
    fms->Initialise(true);
    fms->TypeSpecificCduCommands(115);
    clsCDU& rte = Active();
    rte.AddPage(2);
    rte.SetPAGE(QStringLiteral("2"));
    // Below an open line the entry is wiped.
    int row = 3;
    QString action, value;
    rte.SetLSK(2, QStringLiteral("-----"));
    rte.SetLSK(3, QStringLiteral("UA1"));
    fms->ApplyLineEntry(true, row, action, value);
    EXPECT_EQ(action, "Airway");
    EXPECT_EQ(value, "");
    rte.SetRSK(2, QStringLiteral("-----"));
    rte.SetRSK(3, QStringLiteral("ABCDE"));
    action.clear();
    fms->ApplyLineEntry(false, row, action, value);
    EXPECT_EQ(action, "SelectFromRte");
    EXPECT_EQ(value, "");

    // The entry copied before, with the route activated, is an existing one.
    TripWaypoint bravo;
    bravo.ID = QStringLiteral("BRAVO");
    bravo.Lat = 51;
    fms->RouteList.push_back(bravo);
    for (bool activated : {true, false}) {
        fms->RouteActivated = activated;
        fms->CopiedLineRow = 1;
        rte.SetRSK(1, QStringLiteral("BRAVO"));
        row = 1;
        action.clear();
        fms->ApplyLineEntry(false, row, action, value);
        EXPECT_EQ(action, activated ? "SelectFromRteExisting" : "SelectFromRte");
        EXPECT_EQ(fms->CopiedLineRow, 0);
        EXPECT_FLOAT_EQ(rte.LatList(1), 51.0f);
    }
    rte.SetLSK(1, QStringLiteral("DIRECT"));
    action.clear();
    fms->ApplyLineEntry(true, row, action, value);
    EXPECT_EQ(action, "");
}

TEST_F(FmsTest, RouteIdentifierLookups)
{
    fms->Initialise(true);
    fms->TypeSpecificCduCommands(115);
    clsCDU& rte = Active();
    rte.AddPage(1);
    rte.SetPAGE(QStringLiteral("2"));
    // Two airports share the identifier: the SELECT page.
    Type(QStringLiteral("EBBR"));
    fms->Cdu_Rsk(1);
    ASSERT_EQ(fms->CduActiveName(), "Select");
    clsCDU& select = Active();
    EXPECT_EQ(select.ParentName, "Rte");
    EXPECT_EQ(select.LSKlblAll(1), "EBBR");
    EXPECT_EQ(select.LSKlblAll(2), "EBBR");
    EXPECT_TRUE(select.RSKAll(1).startsWith(QLatin1Char('E')));  // a longitude
    EXPECT_EQ(select.PAGES(), 1);
    fms->CduActive = &rte;
    // None has it.
    Type(QStringLiteral("XXXX"));
    fms->Cdu_Rsk(1);
    EXPECT_EQ(fms->Sp(2), "NOT IN DATABASE");
    EXPECT_EQ(rte.RSK(1), "-----");
    EXPECT_EQ(rte.RSKAll(5), "REVERSE>");
    EXPECT_EQ(rte.PAGE(), "2");
    EXPECT_EQ(fms->CduActiveName(), "Rte");
    ClearScratchpad();
    // One navaid: appended with its position, the route activated.
    Type(QStringLiteral("OSE"));
    fms->Cdu_Rsk(1);
    ASSERT_EQ(fms->RouteList.size(), 2u);
    EXPECT_EQ(fms->RouteList[1].ID, "OSE");
    EXPECT_FLOAT_EQ(fms->RouteList[1].Lat, 51.2f);
    EXPECT_EQ(fms->RouteList[1].Type, "VOR-DME");
    // Activated: the trip holds the entry and the legs run to it.
    EXPECT_EQ(trip->NumOfWaypts, 1);
    ASSERT_GE(fms->RouteLegs.size(), 3u);
    EXPECT_EQ(fms->RouteLegs[1].Ident, "OSE  ");
    EXPECT_EQ(rte.LSKAll(7), "DIRECT");
    // A fix of four letters, which the AIRAC import stores, is a waypoint.
    ASSERT_TRUE(QSqlQuery(navDb).exec(
        QStringLiteral("INSERT INTO Fixes (Id, Name, Lat, Lon) VALUES ('KOXY', 'KOXY', 51.1, 3.9)")));
    Type(QStringLiteral("KOXY"));
    fms->Cdu_Rsk(2);
    EXPECT_FALSE(fms->IsError()) << fms->Sp(2).toStdString();
    ASSERT_EQ(fms->RouteList.size(), 3u);
    EXPECT_EQ(fms->RouteList[2].ID, "KOXY");
    EXPECT_EQ(fms->RouteList[2].Type, "INT");
    EXPECT_FLOAT_EQ(fms->RouteList[2].Lat, 51.1f);
    // Longer than five characters: not looked up.
    Type(QStringLiteral("ABCDEFG"));
    fms->Cdu_Rsk(3);
    EXPECT_EQ(fms->Sp(2), "NOT IN DATABASE");
    EXPECT_EQ(fms->RouteList.size(), 3u);
}

TEST_F(FmsTest, AirwayStartsAtTheFixAboveEvenOnTheSubPageBefore)
{
    fms->Initialise(true);
    fms->TypeSpecificCduCommands(115);
    clsCDU& rte = Active();
    rte.AddPage(2);
    rte.SetRSKAll(11, QStringLiteral("ABCDE"));  // row 5 of sub-page 2
    rte.SetPAGE(QStringLiteral("3"));
    Type(QStringLiteral("UA1"));
    fms->Cdu_Lsk(1);
    EXPECT_FALSE(fms->IsError());
    ASSERT_EQ(fms->RouteList.size(), 7u);  // row 1 of sub-page 3 is entry 6
    EXPECT_EQ(fms->RouteList[6].Via, "UA1");
    EXPECT_EQ(rte.RSK(1), Box(5));
    // An airway that does not pass the fix above.
    rte.SetRSKAll(11, QStringLiteral("ALPHA"));
    rte.SetLSK(1, QStringLiteral("-----"));
    Type(QStringLiteral("UA1"));
    fms->Cdu_Lsk(1);
    EXPECT_EQ(fms->Sp(2), "INVALID ENTRY");
    EXPECT_EQ(rte.LSK(1), "-----");
}

TEST_F(FmsTest, SelectionBookkeepingAndCandidates)
{
    fms->Initialise(true);
    fms->TypeSpecificCduCommands(115);
    clsCDU& rte = Active();
    rte.AddPage(2);
    rte.SetPAGE(QStringLiteral("3"));
    int row = 2;
    QString action, value;
    fms->CopiedLineRow = 2;
    fms->ApplyLineSelect(false, row, action, value);
    EXPECT_EQ(fms->CopiedLineRow, 7);
    fms->TypeSpecificCduCommands(120);
    clsCDU& legs = Active();
    legs.AddPage(2);
    legs.SetPAGE(QStringLiteral("3"));
    fms->CopiedLineRow = 2;
    fms->ApplyLineSelect(true, row, action, value);
    EXPECT_EQ(fms->CopiedLineRow, 12);

    // LEGS: a right entry has no action; row 6 intercepts only after a direct-to.
    legs.SetLSK(2, QStringLiteral("OSE"));
    action.clear();
    fms->ApplyLineEntry(false, row, action, value);
    EXPECT_EQ(action, "");
    fms->ApplyLineEntry(true, row, action, value);
    EXPECT_EQ(action, "SelectFromLegs");
    row = 6;
    action.clear();
    fms->ApplyLineEntry(false, row, action, value);
    EXPECT_EQ(action, "");
    fms->DirectToPending = true;
    fms->ApplyLineEntry(false, row, action, value);
    EXPECT_EQ(action, "Int_Crs");

    // SELECT: an airway in the VIA column that lacks the candidate.
    clsCDU& select = fms->Page(QStringLiteral("Select"));
    int isImpl = 0;
    fms->ShowSelectPage(isImpl);
    select.ParentName = QStringLiteral("Rte");
    select.SetLSKlbl(1, QStringLiteral("ALPHA "));
    rte.SetPAGE(QStringLiteral("2"));
    rte.LastKeyHit = 1;
    rte.SetLSK(1, QStringLiteral("UA1"));
    fms->LineHadEntry = false;
    Type(QStringLiteral("X"));
    fms->Cdu_Lsk(1);  // an entry on the SELECT page: no rule; the copy comes with the select
    fms->TypeSpecificCduCommands(129);
    fms->CduActive = &select;
    fms->Cdu_Lsk(1);
    EXPECT_EQ(fms->Sp(2), "INVALID ENTRY");
    EXPECT_EQ(rte.RSK(1), Box(5));
    EXPECT_EQ(fms->CduActiveName(), "Rte");
}

TEST_F(FmsTest, ArrivalsPageSelections)
{
    fms->Initialise(true);
    int isImpl = 0;
    fms->ShowArrPage(isImpl);
    clsCDU& arr = Active();
    arr.TITLE = QStringLiteral("EBBR ARRIVALS");
    arr.SetCEN(2, QStringLiteral("<SEL>"));
    arr.SetRSK(2, QStringLiteral("ILS 25R"));
    int row = 2;
    QString action, value;
    fms->SetSp(1, QStringLiteral("ILS_25R"));
    fms->ApplyLineSelect(false, row, action, value);
    EXPECT_EQ(action, "ARR>");
    EXPECT_EQ(value, "EBBR");
    EXPECT_EQ(arr.CEN(2), "");
    action.clear();
    fms->ApplyLineSelect(false, row, action, value);
    EXPECT_EQ(action, "Arr");
    EXPECT_EQ(value, "ILS 25R");

    // The runway choice becomes the destination and rebuilds the route.
    fms->SetSp(1, QString());
    fms->Cdu_Rsk(2);
    EXPECT_EQ(trip->Des().RwNr, "25R");
    EXPECT_EQ(trip->Des().IsMod, 1);
    EXPECT_EQ(fms->AppSelection, 1);
    // The approach marked on the fresh list of the destination's runways.
    ASSERT_EQ(fms->CduActiveName(), "Arr");
    EXPECT_EQ(Active().TITLE, "EBBR ARRIVALS");
    EXPECT_EQ(Active().CEN(1), "<SEL>");  // no arrival chosen: the approach alone
    EXPECT_EQ(Active().RSKlblAll(1), "APPROACHES");
}

TEST_F(FmsTest, LegsIdentifierEntries)
{
    fms->Initialise(true);
    fms->TypeSpecificCduCommands(120);
    clsCDU& legs = Active();
    // A short route: the FROM point, the NDB FS, the destination runway.
    const auto route = [&] {
        fms->RouteLegs = {Leg(QStringLiteral("25R"), QStringLiteral("EBBR"), QStringLiteral("RWY"), 50.9f, 4.5f),
                          Leg(QStringLiteral("FS"), QStringLiteral("FAR"), QStringLiteral("NDB"), 50.5f, 4.5f),
                          Leg(QStringLiteral("08"), QStringLiteral("EBOS"), QStringLiteral("RWY"), 51.2f, 2.9f),
                          RouteRecord{}};
        fms->CduActive = &legs;
    };
    struct Case {
        const char* entry;
        const char* leg1;   // the ident of leg 1 afterwards
        const char* shown;  // the page on screen afterwards
        bool error;
    } cases[] = {
        {"OSE", "OSE  ", "Legs", false},      // inserted before FS
        {"ABCDE", "FS   ", "Select", false},  // two fixes: the choice first
        {"XYZ", "FS   ", "Legs", true},
        {"A+B", "FS   ", "Legs", false},
    };
    for (const Case& c : cases) {
        route();
        ClearScratchpad();
        legs.SetLSK(1, QStringLiteral("OLD"));  // a line with a leg: the entry replaces it
        Type(QLatin1String(c.entry));
        fms->Cdu_Lsk(1);
        EXPECT_EQ(fms->RouteLegs[1].Ident, QLatin1String(c.leg1)) << c.entry;
        EXPECT_EQ(fms->CduActiveName(), QLatin1String(c.shown)) << c.entry;
        EXPECT_EQ(fms->IsError(), c.error) << c.entry;
        if (c.error) {
            EXPECT_EQ(fms->Sp(2), "NOT IN DATABASE");
            EXPECT_EQ(legs.LSK(1), "-----");
        }
    }
    // An insertion without a discontinuity leaves every leg waiting for EXEC,
    // the second one too.
    route();
    for (const char* entry : {"OSE", "KOK"}) {
        ClearScratchpad();
        Type(QLatin1String(entry));
        fms->Cdu_Lsk(1);
        for (const RouteRecord& leg : fms->RouteLegs) {
            EXPECT_NE(leg.IsMod, 0) << entry << " " << leg.Ident.toStdString();
            EXPECT_EQ(leg.Color, 0xFFFFFF) << entry;
        }
    }
    // A leg copied before and entered again is the existing leg: nothing is inserted.
    route();
    ClearScratchpad();
    fms->CopiedLineRow = 1;
    legs.SetLSK(2, QStringLiteral("OLD"));
    Type(QStringLiteral("FS"));
    fms->Cdu_Lsk(2);
    EXPECT_EQ(fms->RouteLegs.size(), 4u);
    EXPECT_EQ(fms->RouteLegs[1].Ident, "FS   ");
}

TEST_F(FmsTest, InterceptCourseAfterADirectTo)
{
    fms->Initialise(true);
    fms->TypeSpecificCduCommands(120);
    clsCDU& legs = Active();
    legs.SetLSKlblAll(1, QStringLiteral("090"));
    legs.SetRSK(6, QStringLiteral("old"));
    Type(QStringLiteral("ABC"));
    fms->Cdu_Rsk(6);  // no direct-to: row 6 is the RTE DATA> link, read-only
    EXPECT_EQ(legs.RSK(6), "old");
    ClearScratchpad();
    fms->DirectToPending = true;
    legs.SetRSKRo(6, false);  // the direct-to layout opens the INT CRS line
    Type(QStringLiteral("XYZ"));
    fms->Cdu_Rsk(6);  // not numeric: the label's course comes back
    EXPECT_EQ(legs.RSK(6), "090");
    fms->RouteLegs = {Leg(QStringLiteral("PPOS"), {}, {}, 50.0f, 4.0f),
                      Leg(QStringLiteral("OSE"), QStringLiteral("OSTEND"), QStringLiteral("VOR-DME"), 51.2f, 2.87f),
                      Leg(QStringLiteral("08"), QStringLiteral("EBOS"), QStringLiteral("RWY"), 51.2f, 2.9f),
                      RouteRecord{}};
    for (RouteRecord& leg : fms->RouteLegs)
        leg.Via = QStringLiteral("DIRECT");
    fms->RouteLegs.back() = RouteRecord{};
    Type(QStringLiteral("120"));
    fms->Cdu_Rsk(6);
    ASSERT_GE(fms->RouteLegs.size(), 2u);
    EXPECT_EQ(fms->RouteLegs[1].Ident, "INTCR");
    EXPECT_EQ(fms->RouteLegs[1].Name, "intercept");
    EXPECT_EQ(fms->RouteLegs[1].Type, "CUS");
    // The intercept point leads the route now, ahead of OSE.
    ASSERT_GE(fms->RouteList.size(), 3u);
    EXPECT_EQ(fms->RouteList[1].ID, "INTCR");
    EXPECT_EQ(fms->RouteList[2].ID, "OSE");
    EXPECT_TRUE(legs.TITLE.endsWith(QStringLiteral(" RTE LEGS")));
}

TEST_F(FmsTest, ClosingADiscontinuityRebuildsTheRoutePages)
{
    fms->Initialise(true);
    fms->TypeSpecificCduCommands(115);
    clsCDU& rte = Active();
    rte.AddPage(1);
    rte.SetPAGE(QStringLiteral("2"));
    rte.SetRSK(2, QStringLiteral("BRAVO"));
    rte.SetRSK(3, Box(5));
    fms->RouteActivated = true;
    Type(QStringLiteral("CHARL"));
    fms->Cdu_Rsk(3);
    EXPECT_FALSE(fms->IsError());
    EXPECT_EQ(rte.PAGE(), "2");
    // The runways of the trip were written out.
    QSqlQuery rows(tempDb);
    ASSERT_TRUE(rows.exec(QStringLiteral("SELECT COUNT(*) FROM Runways")));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toInt(), 3);
}

TEST_F(FmsTest, RouteSaveRowCopiesTheRouteIntoTheTrip)
{
    fms->Initialise(true);
    fms->TypeSpecificCduCommands(115);
    clsCDU& rte = Active();
    rte.SetLSK(1, QStringLiteral("EBBR"));
    rte.SetRSK(1, QStringLiteral("EBOS"));
    rte.SetRSK(5, QStringLiteral("REVERSE>"));
    // REVERSE first: the airports change places, EBBR 25R becomes the origin.
    trip->dep().AptIcao = QStringLiteral("EBOS");
    trip->dep().RwNr = QStringLiteral("08");
    trip->Des().AptIcao = QStringLiteral("EBBR");
    trip->Des().RwNr = QStringLiteral("25R");
    TripWaypoint w;
    w.ID = QStringLiteral("BRAVO");
    fms->RouteList.push_back(w);
    fms->Page(QStringLiteral("Perf")).Initialised = true;
    fms->Cdu_Rsk(5);
    EXPECT_EQ(rte.LSK(1), "EBBR");
    EXPECT_EQ(rte.RSK(1), "EBOS");
    EXPECT_EQ(trip->Des().AptIcao, "EBOS");
    EXPECT_EQ(trip->NumOfWaypts, 1);
    ASSERT_GE(TripWaypointList().size(), 2u);
    EXPECT_EQ(TripWaypointList()[1].ID, "BRAVO");
    EXPECT_EQ(trip->dep().RwLgt, 11936);
    EXPECT_EQ(rte.LSK(3), "25R");
    EXPECT_EQ(rte.LSKlbl(3), "RUNWAY");
    EXPECT_EQ(fms->Page(QStringLiteral("Arr")).CEN(1), "<SEL>");
    EXPECT_FALSE(fms->Page(QStringLiteral("Perf")).Initialised);
    EXPECT_EQ(rte.RSKlbl(3), "ACTIVE LINK");
    EXPECT_EQ(fms->CduActiveName(), "Rte");
}

TEST_F(FmsTest, ADatabaseFailureIsReportedAndTheClientGoesOn)
{
    fms->Initialise(true);
    fms->TypeSpecificCduCommands(115);
    clsCDU& rte = Active();
    rte.AddPage(1);
    rte.SetPAGE(QStringLiteral("2"));
    navDb.close();
    Type(QStringLiteral("OSE"));
    fms->Cdu_Rsk(1);
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_TRUE(reports.last().startsWith(QStringLiteral("FMS: ")));
    fms->TypeSpecificCduCommands(119);
    EXPECT_EQ(fms->CduActiveName(), "Menu");
}
