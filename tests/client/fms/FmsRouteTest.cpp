#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "CommandItems.h"
#include "FmsFixture.h"
#include "client/display/NdShareReader.h"
#include "client/planning/Navigate.h"
#include "common/fmsfiles/ExecFile.h"
#include "common/fmsfiles/FmsLineFile.h"

using namespace Commands;

// The route and its legs: editing, the RTE and LEGS pages, the vertical
// profile, the route states with EXEC, ERASE and REVERSE, the exchange files
// and tables, and sequencing.

namespace {

RouteRecord L(const QString& ident, const QString& via = QStringLiteral("DIRECT"), float lat = 50, float lon = 4,
              const QString& type = QStringLiteral("INT"))
{
    RouteRecord r;
    r.SetIdent(ident);
    r.Name = ident;
    r.Via = via;
    r.Lat = lat;
    r.Lon = lon;
    r.Type = type;
    return r;
}

TripWaypoint E(const QString& id, const QString& via = QStringLiteral("DIRECT"), float lat = 50, float lon = 4)
{
    TripWaypoint w;
    w.ID = id;
    w.Name = id;
    w.Via = via;
    w.Type = QStringLiteral("CUS");
    w.Lat = lat;
    w.Lon = lon;
    return w;
}

QStringList Ids(const std::vector<TripWaypoint>& list)
{
    QStringList out;
    for (size_t i = 1; i < list.size(); ++i)
        out << list[i].ID + QLatin1Char('/') + list[i].Via;
    return out;
}

QStringList Idents(const std::vector<RouteRecord>& legs)
{
    QStringList out;
    for (const RouteRecord& r : legs)
        out << r.Ident.trimmed();
    return out;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class FmsRouteTest : public FmsTest {
protected:
    void SetUp() override
    {
        FmsTest::SetUp();
        fms->Initialise(true);
        trip->dep().AptIcao = QStringLiteral("EBBR");
        trip->dep().RwNr = QStringLiteral("25R");
        trip->dep().rwlat = 50.9f;
        trip->dep().rwlon = 4.5f;
        trip->Des().AptIcao = QStringLiteral("EBOS");
        trip->Des().RwNr = QStringLiteral("08");
        trip->Des().rwlat = 51.2f;
        trip->Des().rwlon = 2.86f;
        trip->TransAltitude = 18000;
        RouteLegs().assign(1, RouteRecord{});
        TripWaypointList().assign(1, TripWaypoint{});
    }
    // A route of user points A, B, C ... published into the trip.
    void Route(const QStringList& ids)
    {
        fms->RouteList.assign(1, TripWaypoint{});
        float lat = 50.1f;
        for (const QString& id : ids)
            fms->RouteList.push_back(E(id, QStringLiteral("DIRECT"), lat += 0.1f, 4));
        fms->PublishRoute();
    }
    // Legs FROM, the entries, the destination, the empty end.
    void LegsFromRoute()
    {
        RouteLegs().assign(1, RouteRecord{});
        fms->CalcFlightPlan(true);
    }
    clsCDU& Rte() { return fms->Page(QStringLiteral("Rte")); }
    clsCDU& Legs() { return fms->Page(QStringLiteral("Legs")); }
    QString Share() { return share.context.share; }
};

// ---- Editing ------------------------------------------------------------------

TEST_F(FmsRouteTest, AirwayRunsGiveOneEntryPerAirway)
{
    struct Case {
        std::vector<RouteRecord> legs;
        QStringList entries;
    } cases[] = {
        // A fix flown through on an airway is no entry of its own.
        {{L("FROM"), L("ABCDE"), L("BRAVO", "UA1"), L("CHARL", "UA1"), L("ALPHA"), L("DEST"), RouteRecord{}},
         {"ABCDE/DIRECT", "CHARL/UA1", "ALPHA/DIRECT"}},
        // Two airways one after the other.
        {{L("FROM"), L("ALPHA"), L("BRAVO", "Z9"), L("CHARL", "UA1"), L("DEST"), RouteRecord{}},
         {"ALPHA/DIRECT", "BRAVO/Z9", "CHARL/UA1"}},
        // A first leg already on an airway still gives its own entry.
        {{L("FROM"), L("BRAVO", "UA1"), L("CHARL", "UA1"), L("DEST"), RouteRecord{}}, {"BRAVO/UA1", "CHARL/UA1"}},
        // The predecessor is not on the airway: direct, without a discontinuity.
        {{L("FROM"), L("ABCDE"), L("BRAVO", "Z9"), L("DEST"), RouteRecord{}}, {"ABCDE/DIRECT", "BRAVO/DIRECT"}},
        // The fix is not on the airway: direct with a discontinuity.
        {{L("FROM"), L("BRAVO"), L("ABCDE", "Z9"), L("DEST"), RouteRecord{}}, {"BRAVO/DIRECT", "ABCDE/DIRECT"}},
    };
    for (const Case& c : cases) {
        RouteLegs() = c.legs;
        fms->RebuildRouteFromLegs();
        EXPECT_EQ(Ids(fms->RouteList), c.entries) << Ids(fms->RouteList).join(' ').toStdString();
    }
    EXPECT_NE(RouteLegs()[2].IsDisc, 0);  // the last case
}

TEST_F(FmsRouteTest, DeletesOnTheRteAndLegsPages)
{
    // The last entry: it goes and the destination follows a discontinuity.
    Route({"A", "B", "C"});
    int isImpl = 0;
    fms->ShowRtePage(isImpl);
    Rte().AddPage(1);
    Rte().SetPAGE(QStringLiteral("2"));
    EXPECT_FALSE(fms->DeleteLine(true, 3));  // a left key deletes nothing
    EXPECT_TRUE(fms->DeleteLine(false, 3));
    EXPECT_EQ(Ids(fms->RouteList), QStringList({"A/DIRECT", "B/DIRECT"}));
    EXPECT_NE(trip->Des().IsDisc, 0);
    EXPECT_EQ(trip->NumOfWaypts, 2);
    // An inner entry: the one before is flagged, the next reached direct.
    Route({"A", "B", "C"});
    fms->RouteList[3].Via = QStringLiteral("UA1");
    fms->RemoveRouteEntry(2);
    EXPECT_EQ(Ids(fms->RouteList), QStringList({"A/DIRECT", "C/DIRECT"}));
    EXPECT_NE(fms->RouteList[1].IsDisc, 0);
    EXPECT_NE(fms->RouteList[1].IsMod, 0);

    // LEGS: line 1 is the active leg and stays; line 2 goes.
    Route({"A", "B", "C"});
    LegsFromRoute();
    fms->ShowLegsPage(isImpl);
    EXPECT_FALSE(fms->DeleteLine(true, 1));
    EXPECT_TRUE(fms->DeleteLine(true, 2));
    EXPECT_EQ(Idents(RouteLegs()), QStringList({"25R", "A", "C", "08", ""}));
    EXPECT_NE(RouteLegs()[1].IsDisc, 0);
    EXPECT_EQ(Ids(fms->RouteList), QStringList({"A/DIRECT", "C/DIRECT"}));
}

TEST_F(FmsRouteTest, StoredPlansAreDeletedOnlyByTheirListedName)
{
    const QString plans = Share() + QStringLiteral("plan/");
    ASSERT_TRUE(QFile::copy(plans + QStringLiteral("Default.trp"), plans + QStringLiteral("EBBREBOS001.trp")));
    fms->SetFlightplanFiles(1, QStringLiteral("EBBREBOS001"));
    int isImpl = 0;
    fms->ShowFltPlnsPage(isImpl);
    clsCDU& page = Active();
    // Typed text naming another file is not a stored plan.
    page.SetLSK(2, QStringLiteral("Default"));
    EXPECT_TRUE(fms->DeleteLine(true, 2));
    EXPECT_TRUE(QFile::exists(plans + QStringLiteral("Default.trp")));
    page.SetLSK(2, QStringLiteral("../plan.cfg"));
    fms->DeleteLine(true, 2);
    EXPECT_TRUE(QFile::exists(Share() + QStringLiteral("plan.cfg")));
    page.SetLSK(1, QStringLiteral("EBBREBOS001"));
    EXPECT_TRUE(fms->DeleteLine(true, 1));
    EXPECT_FALSE(QFile::exists(plans + QStringLiteral("EBBREBOS001.trp")));
    EXPECT_EQ(page.LSK(1), "");
}

TEST_F(FmsRouteTest, WaypointEntriesAndDirectTo)
{
    // A new waypoint on the RTE page: inserted direct, a discontinuity after it.
    Route({"A", "B", "C"});
    int isImpl = 0;
    fms->ShowRtePage(isImpl);
    Rte().AddPage(1);
    Rte().SetPAGE(QStringLiteral("2"));
    Rte().SetRSK(2, QStringLiteral("OSE"));
    fms->EnterWaypoint(false, 2, QStringLiteral("OSE"), QStringLiteral("OSTEND"), 51.2f, 2.87f,
                       QStringLiteral("VOR-DME"));
    EXPECT_EQ(Ids(fms->RouteList).mid(0, 3), QStringList({"A/DIRECT", "OSE/DIRECT", "B/DIRECT"}));
    EXPECT_NE(fms->RouteList[2].IsDisc, 0);

    // An entry that is already a later entry and a leg: the entries between go.
    Route({"A", "B", "C", "D"});
    LegsFromRoute();
    const TripWaypoint c = fms->RouteList[3];
    Rte().SetPAGE(QStringLiteral("2"));
    Rte().SetRSK(1, QStringLiteral("C"));
    fms->CduActive = &Rte();
    fms->EnterWaypoint(false, 1, QStringLiteral("C"), c.Name, c.Lat, c.Lon, c.Type);
    EXPECT_EQ(Ids(fms->RouteList), QStringList({"C/DIRECT", "D/DIRECT"}));

    // Direct to a later leg from LEGS line 1: the intercept course waits for EXEC.
    Route({"A", "B", "C"});
    LegsFromRoute();
    fms->ShowLegsPage(isImpl);
    clsCDU& legs = Legs();
    legs.LastKeyHit = 1;
    legs.SetLSKlbl(3, QStringLiteral("123") + FmsText::kDegree);
    legs.SetLSK(1, QStringLiteral("C"));
    const RouteRecord target = RouteLegs()[3];
    fms->EnterWaypoint(true, 1, QStringLiteral("C"), target.Name, target.Lat, target.Lon, target.Type);
    EXPECT_TRUE(fms->DirectToPending);
    EXPECT_FLOAT_EQ(fms->InterceptCourse, 123);
    EXPECT_EQ(Idents(RouteLegs()).mid(0, 3), QStringList({"25R", "C", "08"}));
    // Onto a later line: no intercept course.
    fms->DirectToPending = false;
    Route({"A", "B", "C"});
    LegsFromRoute();
    legs.LastKeyHit = 2;
    legs.SetLSK(2, QStringLiteral("C"));
    fms->EnterWaypoint(true, 2, QStringLiteral("C"), target.Name, RouteLegs()[3].Lat, RouteLegs()[3].Lon, target.Type);
    EXPECT_FALSE(fms->DirectToPending);
    EXPECT_EQ(Idents(RouteLegs()).mid(0, 4), QStringList({"25R", "A", "C", "08"}));
}

TEST_F(FmsRouteTest, EntryIndexesAndSearches)
{
    int isImpl = 0;
    fms->ShowRtePage(isImpl);
    clsCDU& rte = Rte();
    rte.AddPage(2);
    const struct {
        int page, row, entry;
    } keys[] = {{2, 1, 1}, {3, 5, 10}, {2, 6, 5}};
    for (const auto& k : keys) {
        fms->RouteList.assign(1, TripWaypoint{});
        rte.SetPAGE(QString::number(k.page));
        rte.LastKeyHit = static_cast<int16_t>(k.row);
        fms->SetRouteEntryAtKey(QStringLiteral("UA1"), QStringLiteral("X"));
        ASSERT_EQ(static_cast<int>(fms->RouteList.size()), k.entry + 1) << k.page << "/" << k.row;
        EXPECT_EQ(fms->RouteList[static_cast<size_t>(k.entry)].Via, "UA1");
    }
    Route({"A", "B", "C"});
    fms->RouteList[2].IsDisc = -1;
    EXPECT_EQ(fms->FindPrevRouteDisc(2), 2);  // the entry itself counts
    EXPECT_EQ(fms->FindPrevRouteDisc(1), -1);
    EXPECT_EQ(fms->FindRouteEntry(QStringLiteral("C"), 2), 3);  // the last entry too
    EXPECT_EQ(fms->FindRouteEntry(QStringLiteral("A"), 2), 0);
    LegsFromRoute();
    RouteLegs()[2].IsDisc = -1;
    EXPECT_EQ(fms->FindPrevLegDisc(2), -1);  // from the leg before
    EXPECT_EQ(fms->FindPrevLegDisc(3), 2);
    EXPECT_EQ(fms->FindLeg(QStringLiteral("B")), 2);
    EXPECT_EQ(fms->FindLeg(QStringLiteral("X")), -1);
    EXPECT_EQ(fms->FindLegFrom(QStringLiteral("08"), 1), 0);  // the destination is not searched
    EXPECT_EQ(fms->FindLegForRouteEntry(3), 3);
}

TEST_F(FmsRouteTest, RunwayExtensionPoint)
{
    trip->Des().RwLgt = 10000;
    trip->Des().RwAzim = 90;
    trip->Des().rwlat = 51;
    trip->Des().rwlon = 3;
    trip->FAFdx = 5;
    Route({"A"});
    fms->AddRunwayExtension();
    trip->Des().RwNr = QStringLiteral("26");
    fms->AddRunwayExtension();  // moved, not added
    ASSERT_EQ(fms->RouteList.size(), 3u);
    const TripWaypoint& rx = fms->RouteList[2];
    EXPECT_EQ(rx.ID, "RX-26");
    EXPECT_EQ(rx.Name, "RWY EXT");
    EXPECT_EQ(rx.Type, "CUS");
    EXPECT_NE(fms->RouteList[1].IsDisc, 0);
    // 5 + 10000 x 0.305 / 3704 NM west of the threshold, on the reciprocal.
    const double nm = (3 - rx.Lon) * 60 * std::cos(51 * 3.14159265358979 / 180);
    EXPECT_NEAR(nm, 5.8234, 0.001);
    EXPECT_NEAR(rx.Lat, 51, 1e-4);
    EXPECT_EQ(TripWaypointList().size(), 3u);
}

// ---- Pages --------------------------------------------------------------------

TEST_F(FmsRouteTest, RteListPlacement)
{
    struct Case {
        int entries;
        int disc;  // entry flagged with a discontinuity, 0 none
        bool runway;
        int pages;
        QString line10, line11, line13, line14;
    } cases[] = {
        {3, 0, false, 2, "-----", "", "", ""},       {5, 0, false, 2, "E4", "E5", "", ""},
        {6, 0, false, 3, "E4", "E5", "E6", "-----"}, {4, 0, true, 2, "E4", "RW08", "", ""},
        {3, 2, false, 2, "E3", "-----", "", ""},
    };
    for (const Case& c : cases) {
        QStringList ids;
        for (int i = 1; i <= c.entries; ++i)
            ids << QStringLiteral("E%1").arg(i);
        Route(ids);
        if (c.disc)
            TripWaypointList()[static_cast<size_t>(c.disc)].IsDisc = -1;
        fms->RouteActivated = c.runway;
        trip->Des().RwNr = c.runway ? QStringLiteral("08") : QStringLiteral("0");
        int isImpl = 0;
        fms->ShowRtePage(isImpl);
        fms->ShowRtePage(isImpl);  // the first showing only loads the layout
        clsCDU& rte = Rte();
        EXPECT_EQ(rte.PAGES(), c.pages) << c.entries;
        EXPECT_EQ(rte.RSKAll(7), "E1");
        EXPECT_EQ(rte.RSKAll(10), c.line10) << c.entries;
        EXPECT_EQ(rte.RSKAll(11), c.line11) << c.entries;
        EXPECT_EQ(rte.RSKAll(13), c.line13) << c.entries;
        EXPECT_EQ(rte.RSKAll(14), c.line14) << c.entries;
        if (c.runway) {
            EXPECT_EQ(rte.LSKAll(11), "DIRECT");
        }
        if (c.disc) {
            EXPECT_EQ(rte.RSKAll(9), Box(5));
            EXPECT_EQ(rte.LSKAll(9), "");
            EXPECT_EQ(rte.CENlblAll(10), "--ROUTE DISCONTINUITY--");
            EXPECT_EQ(fms->DiscontinuityCount, 1);
            EXPECT_FALSE(fms->ModificationPending);
            EXPECT_NE(rte.RSKlblAll(3), "ACTIVE LINK");  // no activation offered
        }
        Rte().Initialised = false;
    }
}

TEST_F(FmsRouteTest, ArrivalListsAndMarks)
{
    const auto runways = [](int n, int ils) {
        QVector<QVector<QVariant>> rows;
        for (int i = 1; i <= n; ++i)
            rows.append({QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), i <= ils ? 110.1 : 0.0});
        return NavRecordset::FromRows({QStringLiteral("rwy"), QStringLiteral("Freq")}, rows);
    };
    NavRecordset four = runways(4, 2);
    fms->BuildArrDepLists(QStringLiteral("EBBR"), four);
    clsCDU& arr = fms->Page(QStringLiteral("Arr"));
    EXPECT_EQ(arr.RSKlblAll(1), "APPROACHES");
    EXPECT_EQ(arr.RSKAll(1), "ILS 01");
    EXPECT_EQ(arr.RSKAll(2), "ILS 02");
    EXPECT_EQ(arr.RSKAll(3), "03");
    EXPECT_EQ(arr.RSKlblAll(3), "RUNWAYS");
    EXPECT_EQ(arr.PAGES(), 2);
    EXPECT_EQ(arr.TITLE, "EBBR ARRIVALS");
    EXPECT_EQ(arr.LSKAll(1), "-NONE-");
    for (const auto& [n, pages] : {std::pair{3, 1}, std::pair{8, 2}, std::pair{13, 3}}) {
        NavRecordset rows = runways(n, 0);
        fms->BuildArrDepLists(QStringLiteral("EBOS"), rows);
        EXPECT_EQ(fms->Page(QStringLiteral("Arr")).PAGES(), pages) << n;
    }
    fms->CduActive = &fms->Page(QStringLiteral("Arr"));
    fms->StarSelection = 2;
    fms->AppSelection = 2;
    fms->MarkArrSelections();
    EXPECT_EQ(fms->CduActive->CEN(2), "<SEL>    <SEL>");
}

TEST_F(FmsRouteTest, SelectListOfCandidates)
{
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < 7; ++i)
        rows.append({QStringLiteral("ABC"), QStringLiteral("VOR"), 50.5 + i, 4.25, "", "112.1"});
    NavRecordset set = NavRecordset::FromRows({QStringLiteral("id"), QStringLiteral("Type"), QStringLiteral("Lat"),
                                               QStringLiteral("Lon"), QStringLiteral("name"), QStringLiteral("Freq")},
                                              rows);
    fms->FillSelectPage(set, 7, false, QStringLiteral("Legs"));
    clsCDU& select = Active();
    EXPECT_EQ(select.name, "Select");
    EXPECT_EQ(select.PAGES(), 2);
    EXPECT_EQ(select.ParentName, "Legs");
    EXPECT_EQ(select.CENlblAll(7), "VOR");
    EXPECT_EQ(select.LSKAll(7), "112.1");
    select.SetPAGE(QStringLiteral("2"));
    EXPECT_EQ(select.NameList(1), "ABC");  // a nameless candidate goes by its ident
    EXPECT_FLOAT_EQ(select.LatList(1), 56.5f);
}

TEST_F(FmsRouteTest, LegsColoursCountsAndLines)
{
    // Activated, nothing executed: legs calculated but not executed.
    RouteLegs() = {L("25R", "", 50.9f, 4.5f, "RWY"), L("A"), L("B"), RouteRecord{}};
    fms->RouteActivated = true;
    fms->BuildLegsPages();
    EXPECT_EQ(RouteLegs()[1].Color, 0xFFFF00);
    EXPECT_NE(RouteLegs()[1].IsMod, 0);
    EXPECT_EQ(fms->ModifiedLegCount, 0);
    fms->BuildLegsPages();  // now they count as modified
    EXPECT_EQ(fms->ModifiedLegCount, 2);

    // A discontinuity after leg 2: the THEN line, and the destination still shown.
    RouteLegs() = {L("25R", "", 50.9f, 4.5f, "RWY"), L("A"), L("B"), L("C"), L("08", "", 51, 3, "RWY"), RouteRecord{}};
    RouteLegs()[2].IsDisc = -1;
    fms->ModificationPending = false;
    commands.clear();
    Legs().Initialised = false;
    int isImpl = 0;
    fms->ShowLegsPage(isImpl);
    clsCDU& legs = Legs();
    EXPECT_EQ(legs.LSKAll(1), "A");
    EXPECT_EQ(legs.LSKAll(2), "B");
    EXPECT_EQ(legs.LSKlblAll(3), "THEN");
    EXPECT_EQ(legs.LSKAll(3), Box(5));
    EXPECT_EQ(legs.RSKAll(3), "");  // a THEN line predicts nothing
    EXPECT_EQ(legs.LSKAll(4), "C");
    EXPECT_EQ(legs.LSKlblAll(4), "");
    EXPECT_EQ(legs.CENlblAll(4), "--ROUTE DISCONTINUITY--");
    EXPECT_EQ(legs.LSKAll(5), "RW08");
    EXPECT_EQ(fms->DiscontinuityCount, 1);
    EXPECT_EQ(RouteLegs()[3].Color, 0xFF00FF);
    EXPECT_EQ(RouteLegs()[3].IsMod, 0);
    EXPECT_EQ(RouteLegs()[4].Color, 0xFFFFFF);
    EXPECT_FALSE(fms->ModificationPending);
    EXPECT_TRUE(commands.isEmpty());

    // Seven positions: the second sub-page; STEP 7 opens it, beyond the end resets.
    RouteLegs().assign(1, L("25R", "", 50.9f, 4.5f, "RWY"));
    for (const char* id : {"A", "B", "C", "D", "E", "F", "G"})
        RouteLegs().push_back(L(QLatin1String(id)));
    RouteLegs().push_back(RouteRecord{});
    fms->StepIndex = 7;
    fms->StepMarkerText = QStringLiteral("<CTR>");
    legs.AddPage(-(legs.PAGES() - 1));
    fms->BuildLegsPages();
    EXPECT_EQ(legs.PAGES(), 2);
    EXPECT_EQ(legs.LSKAll(7), "F");
    EXPECT_EQ(legs.LSKAll(8), "G");
    EXPECT_EQ(legs.PAGE(), "2");
    EXPECT_EQ(legs.CENAll(8), "<CTR>");
    fms->StepIndex = 9;
    legs.AddPage(-(legs.PAGES() - 1));
    fms->BuildLegsPages();
    EXPECT_EQ(fms->StepIndex, 0);
    EXPECT_EQ(legs.PAGE(), "1");

    // Not activated: the altitude for user points and runways only.
    fms->RouteActivated = false;
    RouteLegs() = {L("25R", "", 50.9f, 4.5f, "RWY"), L("U1", "", 50, 4, "CUS"), L("OSE", "", 51, 3, "VOR"),
                   L("U2", "", 50, 4, "CUS"),        L("27", "", 51, 3, "RWY"), RouteRecord{}};
    RouteLegs()[1].Alt = 5000;
    RouteLegs()[3].Alt = 35000;
    legs.AddPage(-(legs.PAGES() - 1));
    fms->BuildLegsPages();
    EXPECT_EQ(legs.RSKAll(1), "-- / 5000");
    EXPECT_EQ(legs.RSKAll(2), "-- / --");
    EXPECT_EQ(legs.RSKAll(3), "-- / FL350");
}

// The route builder's figures for a route near KSFO with a top of climb on
// the leg to FEVRI and the end of descent a mile before the destination's
// runway, on its line (course 130): once the LEGS page has removed the
// profile points, FEVRI and the runway are reached from the points before
// them, on the page and in the records EXEC hands to the server's LNAV.
TEST_F(FmsRouteTest, ThePointAfterARemovedProfilePointIsReachedFromThePointBeforeIt)
{
    RouteLegs() = {L("KSFO", "", 37.621090f, -122.375298f, "RWY"),
                   L("VIKYU", "", 37.708248f, -122.599701f),
                   L("T/C", "", 37.737f, -122.583f, "PRF"),
                   L("FEVRI", "", 37.787312f, -122.553902f),
                   L("E/D", "", 37.721044f, -122.24354f, "PRF"),
                   L("11", "", 37.710331f, -122.227402f, "RWY"),
                   RouteRecord{}};
    // As the builder left them: each leg's figures over the points then in
    // the route; FEVRI's leg shortened by the top of climb before it.
    for (const auto& [a, b] : {std::pair{0, 1}, {1, 3}, {3, 4}, {4, 5}})
        Navigate::SetLegFigures(RouteLegs()[a], RouteLegs()[b]);
    RouteLegs()[3].DxInt = 3;
    ASSERT_NEAR(RouteLegs()[5].CrsIn, 130, 1);
    ASSERT_EQ(RouteLegs()[5].DxInt, 1);
    fms->RouteActivated = true;
    Legs().Initialised = false;
    int isImpl = 0;
    fms->ShowLegsPage(isImpl);
    ASSERT_EQ(Idents(RouteLegs()), QStringList({"KSFO", "VIKYU", "FEVRI", "11", ""}));
    // Course and length of each leg, on a flat earth (near enough here).
    const auto leg = [](const RouteRecord& a, const RouteRecord& b) {
        const double east = (b.Lon - a.Lon) * 60 * std::cos(b.Lat * M_PI / 180), north = (b.Lat - a.Lat) * 60;
        return std::pair{std::fmod(std::atan2(east, north) * 180 / M_PI + 360, 360), std::hypot(east, north)};
    };
    for (size_t i = 1; i < 4; ++i) {
        const RouteRecord &a = RouteLegs()[i - 1], &b = RouteLegs()[i];
        const auto [course, length] = leg(a, b);
        EXPECT_NEAR(b.CrsIn, course, 1) << b.TrimmedIdent().toStdString();
        EXPECT_NEAR(a.CrsOut, course, 1) << b.TrimmedIdent().toStdString();
        EXPECT_NEAR(a.TT, course, 1) << b.TrimmedIdent().toStdString();
        EXPECT_NEAR(b.DxInt, length, 0.6) << b.TrimmedIdent().toStdString();
    }
    // The leg FEVRI to the runway's great circle: its vertex's latitude
    // through the runway's longitude gives the runway's latitude.
    const RouteRecord &f = RouteLegs()[2], &rw = RouteLegs()[3];
    EXPECT_NEAR(std::atan(std::cos(f.VertexLon - rw.Lon * M_PI / 180) * std::tan(f.VertexLat)) * 180 / M_PI, rw.Lat,
                0.001);
    EXPECT_EQ(Legs().LSKAll(3), "RW11");
    EXPECT_EQ(Legs().CENlblAll(3), "16 NM");
    EXPECT_EQ(Legs().CENlblAll(2), "5 NM");
}

TEST_F(FmsRouteTest, PredictionsWithTheProfile)
{
    RouteLegs() = {L("25R", "", 50.9f, 4.5f, "RWY"), L("A"), L("B"), L("C"), L("08", "", 51, 3, "RWY"), RouteRecord{}};
    RouteLegs()[1].Alt = 5000;
    RouteLegs()[2].Alt = 35000;
    RouteLegs()[3].Alt = 9000;
    fms->ProfileLegs = {RouteLegs()[0],
                        RouteLegs()[1],
                        L("T/C", "", 0, 0, "PRF"),
                        RouteLegs()[2],
                        L("T/D", "", 0, 0, "PRF"),
                        RouteLegs()[3],
                        RouteLegs()[4],
                        RouteRecord{}};
    EXPECT_FALSE(fms->IndexBeyondTC(QStringLiteral("A    ")));  // before the T/C
    EXPECT_FALSE(fms->IndexBeyondTC(QStringLiteral("T/C  ")));  // the T/C itself
    EXPECT_TRUE(fms->IndexBeyondTC(QStringLiteral("B    ")));
    EXPECT_TRUE(fms->IndexBeyondTC(QStringLiteral("X    ")));  // not in the profile
    EXPECT_TRUE(fms->IndexBeyondTC(QStringLiteral("A")));      // unpadded matches nothing
    EXPECT_FALSE(fms->IndexBeyondTD(QStringLiteral("B    ")));
    EXPECT_TRUE(fms->IndexBeyondTD(QStringLiteral("C    ")));
    float tc = -1, td = -1;
    fms->FindProfileTopPoints(tc, td);
    EXPECT_EQ(tc, -1);  // nothing before the first EXEC
    fms->SetIsExecuted(true);
    fms->ProfileLegs[2].DxAc = 40;
    fms->FindProfileTopPoints(tc, td);
    EXPECT_EQ(tc, 40);
    EXPECT_EQ(td, 0);

    // Removing the pseudo points keeps the order of the rest.
    RouteLegs() = fms->ProfileLegs;
    fms->RemoveProfilePoints();
    EXPECT_EQ(Idents(RouteLegs()), QStringList({"25R", "A", "B", "C", "08", ""}));
    const auto before = Idents(RouteLegs());
    fms->RemoveProfilePoints();
    EXPECT_EQ(Idents(RouteLegs()), before);

    EXPECT_EQ(fms->FormatAltitude(9000), "9000");
    EXPECT_EQ(fms->FormatAltitude(18000), "FL180");
    EXPECT_EQ(fms->FormatAltitude(35099), "FL350");
    trip->TransAltitude = 4000;
    EXPECT_EQ(fms->FormatAltitude(4500), "FL45");
    trip->TransAltitude = 18000;
}

TEST_F(FmsRouteTest, PredictedSpeedsByPhase)
{
    // The pre-flight pages complete: predictions are ready.
    int isImpl = 0;
    fms->ShowPerfInitPage(isImpl);
    clsCDU& perf = Active();
    for (int r = 1; r <= 5; ++r)
        perf.SetLSK(r, QStringLiteral("1"));
    for (int r = 1; r <= 4; ++r)
        perf.SetRSK(r, QStringLiteral("1"));
    fms->ShowTakeoffPage(isImpl);
    clsCDU& to = Active();
    to.SetLSK(1, QStringLiteral("5"));
    for (int r = 1; r <= 3; ++r)
        to.SetRSK(r, QStringLiteral("140"));
    clsAcft& acft = trip->Acft();
    acft.ClimbIasLowSegment = 250;
    acft.ClimbIasHighSegment = 290;
    acft.ClimbMach = 0.99f;
    acft.CruiseMach = 0.78f;
    acft.DescentIasLowSegment = 240;
    acft.DescentIasHighSegment = 280;
    acft.DescentMach = 0.99f;
    RouteLegs() = {L("25R", "", 50.9f, 4.5f, "RWY"), L("A"), L("B"), L("C"), L("08", "", 51, 3, "RWY"), RouteRecord{}};
    RouteLegs()[1].Alt = 5000;
    RouteLegs()[2].Alt = 35000;
    RouteLegs()[3].Alt = 9000;
    fms->ProfileLegs = {RouteLegs()[0],
                        RouteLegs()[1],
                        L("T/C", "", 0, 0, "PRF"),
                        RouteLegs()[2],
                        L("T/D", "", 0, 0, "PRF"),
                        RouteLegs()[3],
                        RouteLegs()[4],
                        RouteRecord{}};
    fms->RouteActivated = true;
    fms->ShowLegsPage(isImpl);
    clsCDU& legs = Legs();
    EXPECT_EQ(legs.RSKAll(1), "250 / 5000");
    // In cruise a Mach number: that of the initial cruise IAS, none computed yet.
    EXPECT_EQ(legs.RSKAll(2), "0 / FL350");
    EXPECT_EQ(legs.RSKAll(3), "240 / 9000");
}

// ---- States, EXEC and the exchange files --------------------------------------

TEST_F(FmsRouteTest, PageStateSteps)
{
    clsCDU& rte = Rte();
    int isImpl = 0;
    fms->ShowRtePage(isImpl);
    fms->UpdatePageState(rte);
    EXPECT_EQ(rte.State, "");  // no route activated
    fms->RouteActivated = true;
    fms->UpdatePageState(rte);
    EXPECT_EQ(rte.State, "ACT");
    fms->UpdatePageState(rte);
    EXPECT_EQ(rte.State, "MOD");
    EXPECT_EQ(rte.LSK(6), "<ERASE");
    fms->UpdatePageState(rte);
    EXPECT_EQ(rte.State, "ACT");
    EXPECT_EQ(rte.LSK(6), "<INDEX");
}

TEST_F(FmsRouteTest, ActivateExecEraseAndReverse)
{
    int isImpl = 0;
    fms->ShowRtePage(isImpl);
    clsCDU& rte = Rte();
    rte.SetLSK(1, QStringLiteral("EBBR"));
    rte.SetLSK(3, QStringLiteral("25R"));
    rte.SetRSK(1, QStringLiteral("EBOS"));
    Route({"A", "B", "C"});
    fms->RouteList[2].Via = QStringLiteral("UA1");
    fms->RouteList[3].Via = QStringLiteral("Z9");
    fms->PublishRoute();
    // Another cockpit PC announced itself after the set-up.
    QString error;
    ASSERT_TRUE(FmsLineFile::Write(Share() + QStringLiteral("ND_COPILOT"), FmsLineFile::NumberLine(0), error));

    fms->ActivateRoute(true);
    EXPECT_TRUE(fms->RouteActivated);
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_EQ(commands.first(), Item::Switch(ToggleCode::CduExecLamp, "1"));
    EXPECT_EQ(rte.LSKAll(5), "<SAVE");
    EXPECT_EQ(Idents(RouteLegs()), QStringList({"25R", "A", "B", "C", "08", ""}));
    EXPECT_EQ(trip->dep().RwNr, "25R");

    fms->ShowRtePage(isImpl);
    commands.clear();
    fms->ExecuteModification();
    EXPECT_TRUE(fms->IsExecuted());
    EXPECT_EQ(commands, QStringList({Item::Push(ButtonCode::FmsExecute), Item::Switch(ToggleCode::CduExecLamp, "0")}));
    EXPECT_EQ(rte.TITLE, "ACT RTE");
    // The LEGS page the pilot turns to next shows the executed route too.
    fms->TypeSpecificCduCommands(120);
    EXPECT_EQ(Legs().TITLE, "ACT RTE LEGS");
    EXPECT_EQ(Legs().LSKAll(6), "<INDEX");
    fms->TypeSpecificCduCommands(115);
    EXPECT_EQ(rte.TITLE, "ACT RTE");
    EXPECT_EQ(FmsLineFile::ReadFirstItem(Share() + QStringLiteral("ND_COPILOT")), "1");
    std::vector<RouteRecord> exec;
    ExecFile::Error parseError;
    ASSERT_TRUE(ExecFile::Parse(ReadAll(Share() + QStringLiteral("EXEC")), exec, parseError));
    EXPECT_EQ(exec.size(), RouteLegs().size());
    for (const RouteRecord& r : RouteLegs())
        EXPECT_EQ(r.Color, 0xFF00FF);
    ASSERT_TRUE(ExecFile::Parse(ReadAll(Share() + QStringLiteral("PROF")), exec, parseError));

    // An edit, then ERASE: the executed route comes back and is executed again.
    fms->RemoveRouteEntry(2);
    fms->PublishRoute();
    fms->EraseModification();
    EXPECT_EQ(Ids(fms->RouteList), QStringList({"A/DIRECT", "B/UA1", "C/Z9"}));
    EXPECT_EQ(RouteLegs()[0].Lat, trip->dep().rwlat);

    // REVERSE: the airports change places and the vias go with the direction.
    fms->ReverseRoute();
    EXPECT_EQ(Ids(fms->RouteList), QStringList({"C/DIRECT", "B/Z9", "A/UA1"}));
    EXPECT_EQ(trip->dep().AptIcao, "EBOS");
    EXPECT_EQ(trip->Des().AptIcao, "EBBR");
    EXPECT_FALSE(fms->RouteActivated);
    // The executed copy is still the route before the reversal.
    EXPECT_EQ(Ids(fms->ExecutedRouteList), QStringList({"A/DIRECT", "B/UA1", "C/Z9"}));
}

TEST_F(FmsRouteTest, ExecOnPerfInitAndEraseAfterADirectTo)
{
    int isImpl = 0;
    fms->ShowRtePage(isImpl);
    Rte().SetLSK(1, QStringLiteral("EBBR"));
    Rte().SetRSK(1, QStringLiteral("EBOS"));
    Route({"A", "B", "C"});
    fms->ActivateRoute(true);
    fms->ShowLegsPage(isImpl);
    fms->ShowPerfInitPage(isImpl);
    fms->ExecuteModification();
    clsCDU& perf = fms->Page(QStringLiteral("Perf"));
    EXPECT_EQ(perf.TITLE, "ACT PERF INIT");
    EXPECT_EQ(perf.RSKAll(6), "N1 LIMIT>");
    EXPECT_EQ(perf.State, "ACT");
    // The route pages show the executed route as well.
    EXPECT_EQ(Rte().TITLE, "ACT RTE");
    EXPECT_EQ(Legs().TITLE, "ACT RTE LEGS");

    // A direct-to, then ERASE: the executed legs come back and run again.
    const QStringList executed = Idents(RouteLegs());
    fms->ShowLegsPage(isImpl);
    clsCDU& legs = Legs();
    legs.LastKeyHit = 1;
    legs.SetLSK(1, QStringLiteral("C"));
    const RouteRecord c = RouteLegs()[3];
    fms->EnterWaypoint(true, 1, QStringLiteral("C"), c.Name, c.Lat, c.Lon, c.Type);
    ASSERT_TRUE(fms->DirectToPending);
    commands.clear();
    QString error;  // the ND in PLAN mode, so the rebuilt page offers STEP
    ASSERT_TRUE(FmsLineFile::Write(Share() + QStringLiteral("NDMODE"), FmsLineFile::NumberLine(7), error));
    fms->EraseModification();
    EXPECT_FALSE(fms->DirectToPending);
    EXPECT_EQ(legs.RSKAll(6), "STEP>");
    EXPECT_EQ(Idents(RouteLegs()), executed);
    EXPECT_EQ(commands.mid(commands.size() - 2),
              QStringList({Item::Push(ButtonCode::FmsExecute), Item::Switch(ToggleCode::CduExecLamp, "0")}));
}

TEST_F(FmsRouteTest, SituationReloadWritesOnlyAnIdentIntoActive)
{
    const QString plans = Share() + QStringLiteral("plan/");
    ASSERT_TRUE(QFile::copy(plans + QStringLiteral("Default.trp"), plans + QStringLiteral("temp.trp")));
    const QString active = Share() + QStringLiteral("ACTIVE");
    fms->SetSp(1, QStringLiteral("A B;C"));
    fms->Cdu_Reload_Sit();
    EXPECT_FALSE(QFile::exists(active));
    EXPECT_EQ(fms->Sp(1), "");
    fms->SetSp(1, QStringLiteral("OSE"));
    panel.fuelOnBoard = 12345;  // pounds
    fms->Cdu_Reload_Sit();
    EXPECT_EQ(FmsLineFile::ReadFirstItem(active), "OSE");
    EXPECT_EQ(fms->Sp(1), "");
    EXPECT_TRUE(fms->IsExecuted());
    const QString fuel = fms->Page(QStringLiteral("Perf")).LSK(2);
    EXPECT_TRUE(fuel.endsWith(QStringLiteral("/12.3"))) << fuel.toStdString();
}

TEST_F(FmsRouteTest, ExecWithTheShareGoneKeepsThePreviousFiles)
{
    Route({"A"});
    LegsFromRoute();
    fms->ProfileLegs = RouteLegs();
    ASSERT_TRUE(fms->WriteExecFiles());
    const QByteArray before = ReadAll(Share() + QStringLiteral("EXEC"));
    panel.share = Share() + QStringLiteral("gone/");
    Route({"A", "B"});
    LegsFromRoute();
    commands.clear();
    fms->RouteActivated = true;
    fms->ExecuteModification();
    EXPECT_FALSE(reports.isEmpty());
    EXPECT_TRUE(reports.last().startsWith(QStringLiteral("EXEC: EXEC and PROF not written")));
    EXPECT_FALSE(commands.contains(Item::Push(ButtonCode::FmsExecute)));  // the server is not told
    EXPECT_EQ(ReadAll(Share() + QStringLiteral("EXEC")), before);
}

// EXEC and PROF go together: when PROF cannot be replaced, EXEC keeps its
// old text too, so the server never reads a new route with an old profile.
TEST_F(FmsRouteTest, ExecAndProfAreReplacedOnlyAsAPair)
{
    Route({"A"});
    LegsFromRoute();
    fms->ProfileLegs = RouteLegs();
    ASSERT_TRUE(fms->WriteExecFiles());
    const QByteArray exec = ReadAll(Share() + QStringLiteral("EXEC"));
    ASSERT_TRUE(QFile::remove(Share() + QStringLiteral("PROF")));
    ASSERT_TRUE(QDir().mkdir(Share() + QStringLiteral("PROF")));  // nothing can take its place
    Route({"A", "B"});
    LegsFromRoute();
    fms->ProfileLegs = RouteLegs();
    EXPECT_FALSE(fms->WriteExecFiles());
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_TRUE(reports.last().contains(QStringLiteral("PROF: "))) << reports.last().toStdString();
    EXPECT_EQ(ReadAll(Share() + QStringLiteral("EXEC")), exec);

    ASSERT_TRUE(QDir(Share() + QStringLiteral("PROF")).removeRecursively());
    EXPECT_TRUE(fms->WriteExecFiles());
    EXPECT_NE(ReadAll(Share() + QStringLiteral("EXEC")), exec);
    EXPECT_EQ(ReadAll(Share() + QStringLiteral("PROF")), ReadAll(Share() + QStringLiteral("EXEC")));
}

// Only the FMS master publishes. Another cockpit's EXEC executes on its own
// CDU and leaves the master's folder, every flag file and the server alone.
TEST_F(FmsRouteTest, ANonMastersExecStaysOnItsOwnPc)
{
    int isImpl = 0;
    fms->ShowRtePage(isImpl);
    Rte().SetLSK(1, QStringLiteral("EBBR"));
    Rte().SetRSK(1, QStringLiteral("EBOS"));
    Route({"A", "B", "C"});
    QString error;
    const QStringList flags = {QStringLiteral("ND_PILOT"), QStringLiteral("ND_COPILOT")};
    for (const QString& flag : flags)
        ASSERT_TRUE(FmsLineFile::Write(Share() + flag, FmsLineFile::NumberLine(0), error));
    for (const char* name : {"EXEC", "PROF"})
        ASSERT_TRUE(ExecFile::Write(Share() + QLatin1String(name), {L("OLD")}, error));
    const QByteArray exec = ReadAll(Share() + QStringLiteral("EXEC"));
    const QByteArray prof = ReadAll(Share() + QStringLiteral("PROF"));

    panel.master = false;
    fms->ActivateRoute(true);
    fms->ShowRtePage(isImpl);
    commands.clear();
    fms->ExecuteModification();
    EXPECT_TRUE(fms->IsExecuted());
    EXPECT_EQ(Rte().TITLE, "ACT RTE");
    for (const RouteRecord& r : RouteLegs())
        EXPECT_EQ(r.Color, 0xFF00FF);
    EXPECT_EQ(commands,
              QStringList({Item::Switch(ToggleCode::CduExecLamp, "0")}));  // the light goes out; no plan for the server
    EXPECT_EQ(ReadAll(Share() + QStringLiteral("EXEC")), exec);
    EXPECT_EQ(ReadAll(Share() + QStringLiteral("PROF")), prof);
    for (const QString& flag : flags)
        EXPECT_EQ(FmsLineFile::ReadFirstItem(Share() + flag), "0") << flag.toStdString();
    EXPECT_TRUE(reports.isEmpty()) << reports.join('\n').toStdString();

    // The same EXEC on the master publishes the plan to every cockpit.
    panel.master = true;
    commands.clear();
    fms->ExecuteModification();
    EXPECT_EQ(commands, QStringList({Item::Push(ButtonCode::FmsExecute), Item::Switch(ToggleCode::CduExecLamp, "0")}));
    EXPECT_NE(ReadAll(Share() + QStringLiteral("EXEC")), exec);
    EXPECT_NE(ReadAll(Share() + QStringLiteral("PROF")), prof);
    for (const QString& flag : flags)
        EXPECT_EQ(FmsLineFile::ReadFirstItem(Share() + flag), "1") << flag.toStdString();
}

TEST_F(FmsRouteTest, TempDbPairingRunwaysAndRouteRows)
{
    QSqlQuery q(tempDb);
    const auto row = [&](const QString& id, const QString& type, int colour) {
        q.prepare(QStringLiteral("INSERT INTO Waypoints (id, Type, Color, IsMod, IsDisc) VALUES (?, ?, ?, 0, 0)"));
        q.addBindValue(id);
        q.addBindValue(type);
        q.addBindValue(colour);
        ASSERT_TRUE(q.exec());
    };
    row(QStringLiteral("25R  "), QStringLiteral("RWY"), 1);
    row(QStringLiteral("A    "), QStringLiteral("INT"), 1);
    row(QStringLiteral("T/C  "), QStringLiteral("PRF    "), 7);
    row(QStringLiteral("B    "), QStringLiteral("INT"), 1);
    row(QStringLiteral("B    "), QStringLiteral("INT"), 9);  // more rows than legs
    RouteLegs() = {L("25R", "", 50.9f, 4.5f, "RWY"), L("A"), L("B")};
    for (RouteRecord& r : RouteLegs())
        r.Color = 0xFFFFFF;
    RouteLegs()[2].IsMod = -1;
    fms->UpdateTempDb();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Color, IsMod FROM Waypoints ORDER BY rowid")));
    QList<int> colours, mods;
    while (q.next()) {
        colours << q.value(0).toInt();
        mods << q.value(1).toInt();
    }
    EXPECT_EQ(colours, QList<int>({0xFFFFFF, 0xFFFFFF, 7, 0xFFFFFF, 9}));
    EXPECT_EQ(mods, QList<int>({0, 0, 0, -1, 0}));

    // Both counts 0: the route rows stay as stored.
    Route({"A", "B"});
    fms->DiscontinuityCount = 0;
    fms->ModifiedLegCount = 0;
    fms->RebuildTempWaypoints(0xFF00FF);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Color FROM Waypoints WHERE id = 'A    '")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0xFFFFFF);
    // A discontinuity before B: B's row turns white and modified.
    fms->RouteList[1].IsDisc = 0;
    fms->DiscontinuityCount = 1;
    fms->RebuildTempWaypoints(0xFF00FF);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Color, IsMod FROM Waypoints WHERE id = 'B    ' ORDER BY rowid")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0xFFFFFF);
    EXPECT_NE(q.value(1).toInt(), 0);

    // Three runway rows, the alternate with its defaults.
    fms->UpdateRwyObjects();
    fms->UpdateRwyObjects();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT id, rwy FROM Runways ORDER BY rowid")));
    QStringList runways;
    while (q.next())
        runways << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    ASSERT_EQ(runways.size(), 3);
    EXPECT_EQ(runways[0], "EBBR 25R");
    EXPECT_EQ(runways[1], "EBOS 08");
}

TEST_F(FmsRouteTest, StepWritesTheLegsIndex)
{
    Route({"A", "B"});
    LegsFromRoute();
    int isImpl = 0;
    fms->ShowLegsPage(isImpl);
    fms->Cdu_STEP();
    fms->Cdu_STEP();
    EXPECT_EQ(panel.masterFiles, QStringList({"STEP=1", "STEP=2"}));
    // NDMODE 7: the PLAN mode's STEP prompt; any other value: RTE DATA.
    QString error;
    ASSERT_TRUE(FmsLineFile::Write(Share() + QStringLiteral("NDMODE"), FmsLineFile::NumberLine(7), error));
    fms->ShowLegsPage(isImpl);
    EXPECT_EQ(Legs().RSKAll(6), "STEP>");
    EXPECT_EQ(fms->StepIndex, 0);
    ASSERT_TRUE(FmsLineFile::Write(Share() + QStringLiteral("NDMODE"), QStringLiteral("garbage"), error));
    fms->ShowLegsPage(isImpl);
    EXPECT_EQ(Legs().RSKAll(6), "RTE DATA>");
}

// NDMODE is anyone's to plant: what holds no mode 1 to 7 is not PLAN mode
// and is logged once until its content changes; a missing file is no fault.
TEST_F(FmsRouteTest, ABadNdModeIsNoPlanModeAndLoggedOnce)
{
    Route({"A", "B"});
    LegsFromRoute();
    const QString path = Share() + QStringLiteral("NDMODE");
    const struct {
        const char* content;  // null: no file
        const char* prompt;
        int logged;
    } cases[] = {
        {nullptr, "RTE DATA>", 0},   {" 7 ", "STEP>", 0},     {"garbage", "RTE DATA>", 1},
        {"garbage", "RTE DATA>", 0}, {"8", "RTE DATA>", 1},   {"", "RTE DATA>", 1},
        {"7.5", "RTE DATA>", 1},     {" 3 ", "RTE DATA>", 0}, {"8", "RTE DATA>", 1},
    };
    const auto logLines = [&] { return share.LogText().count(QStringLiteral("NDMODE: ")); };
    for (const auto& c : cases) {
        QFile::remove(path);
        QString error;
        if (c.content) {
            ASSERT_TRUE(FmsLineFile::Write(path, QLatin1String(c.content), error));
        }
        const int before = logLines();
        int isImpl = 0;
        fms->ShowLegsPage(isImpl);
        fms->ShowLegsPage(isImpl);
        EXPECT_EQ(Legs().RSKAll(6), c.prompt) << (c.content ? c.content : "none");
        EXPECT_EQ(logLines() - before, c.logged) << (c.content ? c.content : "none");
    }
}

// ---- Sequencing ---------------------------------------------------------------

TEST_F(FmsRouteTest, SequencingCases)
{
    struct Case {
        QStringList route;
        QString active;
        bool result;
        QString from;  // the FROM point afterwards, empty: not checked
        QStringList after;
    } cases[] = {
        {{"A", "B", "C"}, "B", true, "A", {"B/DIRECT", "C/DIRECT"}},
        // Still flying to entry 1: nothing moved, nothing executed again.
        {{"A", "B", "C"}, "A", false, "", {"A/DIRECT", "B/DIRECT", "C/DIRECT"}},
        {{"A", "B", "C", "D"}, "C", true, "B", {"C/DIRECT", "D/DIRECT"}},
        {{"A", "B", "C"}, "X", false, "", {"A/DIRECT", "B/DIRECT", "C/DIRECT"}},
        {{"A"}, "X", true, "A", {}},
        {{"A"}, "A", false, "", {"A/DIRECT"}},
        {{}, "A", false, "", {}},  // no trip entries
    };
    for (const Case& c : cases) {
        Route(c.route);
        LegsFromRoute();
        fms->ProfileLegs = RouteLegs();
        EXPECT_EQ(fms->ReshuffleWpts(c.active), c.result) << c.active.toStdString();
        if (!c.from.isEmpty()) {
            EXPECT_EQ(RouteLegs()[0].Ident.trimmed(), c.from) << c.active.toStdString();
        }
        EXPECT_EQ(Ids(fms->RouteList), c.after) << c.active.toStdString();
    }
    EXPECT_TRUE(QFile::exists(Share() + QStringLiteral("EXEC")));

    // Through an airway: legs A, P1, P2, B, DEST after the FROM point.
    const auto airway = [&] {
        Route({"A", "B"});
        fms->RouteList[2].Via = QStringLiteral("UA1");
        RouteLegs() = {L("25R", "", 50.9f, 4.5f, "RWY"),
                       L("A", "DIRECT", 50.2f, 4, "CUS"),
                       L("P1", "UA1", 50.5f, 4, "CUS"),
                       L("P2", "UA1", 50.6f, 4, "CUS"),
                       L("B", "UA1", 50.3f, 4, "CUS"),
                       L("08", "DIRECT", 51, 3, "RWY"),
                       RouteRecord{}};
    };
    airway();
    EXPECT_TRUE(fms->ReshuffleWpts(QStringLiteral("P1")));
    EXPECT_EQ(Ids(fms->RouteList).mid(0, 2), QStringList({"P1   /DIRECT", "B/UA1"}));
    airway();
    EXPECT_TRUE(fms->ReshuffleWpts(QStringLiteral("P2")));
    EXPECT_EQ(Ids(fms->RouteList).mid(0, 2), QStringList({"P2   /DIRECT", "B/UA1"}));

    // The active point X is a leg ahead, but no later entry stands on the
    // legs from X on (B on none, C on the last): entry 1 becomes X and the
    // entries after it stay as they were.
    Route({"A", "B", "C"});
    fms->RouteList[2].Via = QStringLiteral("UA1");
    RouteLegs() = {L("25R", "", 50.9f, 4.5f, "RWY"), L("A", "DIRECT", 50.2f, 4, "CUS"), L("P1", "UA1", 50.5f, 4, "CUS"),
                   L("X", "UA1", 50.6f, 4, "CUS"),   L("C", "DIRECT", 50.4f, 4, "CUS"), RouteRecord{}};
    EXPECT_TRUE(fms->ReshuffleWpts(QStringLiteral("X")));
    EXPECT_EQ(Ids(fms->RouteList), QStringList({"X    /DIRECT", "B/UA1", "C/DIRECT"}));
    EXPECT_EQ(RouteLegs()[0].Ident.trimmed(), "A");
}

TEST_F(FmsRouteTest, TheServersActiveWaypointSequencesTheExecutedRoute)
{
    int isImpl = 0;
    fms->ShowRtePage(isImpl);
    Rte().SetLSK(1, QStringLiteral("EBBR"));
    Rte().SetRSK(1, QStringLiteral("EBOS"));
    Route({"A", "B", "C"});
    fms->ActivateRoute(true);
    fms->ExecuteModification();
    const QByteArray first = ReadAll(Share() + QStringLiteral("EXEC"));
    QString error;
    // The server names B (the recalculation hands it on): A is passed and
    // becomes the FROM point.
    EXPECT_TRUE(fms->ReshuffleWpts(QStringLiteral("B")));
    EXPECT_EQ(Ids(fms->RouteList), QStringList({"B/DIRECT", "C/DIRECT"}));
    std::vector<RouteRecord> exec;
    ExecFile::Error parseError;
    const QByteArray second = ReadAll(Share() + QStringLiteral("EXEC"));
    EXPECT_NE(second, first);
    ASSERT_TRUE(ExecFile::Parse(second, exec, parseError));
    EXPECT_EQ(Idents(exec), QStringList({"A", "B", "C", "08", ""}));

    // The server names B again after it read the plan, and the master's
    // recalculation hands it on every 15 s: the plan stays as it is, no flag
    // is set and the server is not told to read it again.
    ASSERT_TRUE(FmsLineFile::Write(Share() + QStringLiteral("ND_COPILOT"), FmsLineFile::NumberLine(0), error));
    commands.clear();
    for (int again = 0; again < 3; ++again)
        EXPECT_FALSE(fms->ReshuffleWpts(QStringLiteral("B")));
    EXPECT_TRUE(commands.isEmpty()) << commands.join('|').toStdString();
    EXPECT_EQ(ReadAll(Share() + QStringLiteral("EXEC")), second);
    EXPECT_EQ(NdShareReader::FlagValue(ReadAll(Share() + QStringLiteral("ND_COPILOT"))), 0);

    // Another cockpit PC sees its flag, clears it and reads the plan.
    ASSERT_TRUE(FmsLineFile::Write(Share() + QStringLiteral("ND_COPILOT"), FmsLineFile::NumberLine(1), error));
    NdShareReader::Request request;
    request.share = Share();
    request.ndFile = QStringLiteral("ND_COPILOT");
    request.flag = true;
    const NdShareReader::Result r = NdShareReader::ReadShare(request);
    EXPECT_TRUE(r.flagSeen);
    ASSERT_TRUE(r.execOk) << r.execError.toStdString();
    EXPECT_EQ(Idents(r.legs), Idents(exec));
    EXPECT_EQ(NdShareReader::FlagValue(ReadAll(Share() + QStringLiteral("ND_COPILOT"))), 0);

    // An edit, then ERASE: the passed waypoint stays the FROM point, where
    // it lies, not at the departure runway behind the aircraft.
    const RouteRecord from = RouteLegs()[0];
    fms->RemoveRouteEntry(2);
    fms->PublishRoute();
    fms->EraseModification();
    EXPECT_EQ(RouteLegs()[0].Ident.trimmed(), "A");
    EXPECT_FLOAT_EQ(RouteLegs()[0].Lat, from.Lat);
    EXPECT_FLOAT_EQ(RouteLegs()[0].Lon, from.Lon);
}

// ---- One-line files --------------------------------------------------------------

TEST(FmsLineFile, ReadersTakeOnlyWhatTheFileMayHold)
{
    EXPECT_EQ(FmsLineFile::FirstItem(" 1 \r\n"), "1");
    EXPECT_EQ(FmsLineFile::FirstItem("\"ABC\",2"), "ABC");
    EXPECT_EQ(FmsLineFile::ParseNumber(QStringLiteral(" 7 "), 1, 7), 7);
    const struct {
        const char* text;
        bool ok;
    } numbers[] = {{"3", true}, {"3.0", true}, {"3.5", false},  {"8", false},
                   {"", false}, {"x", false},  {"1e400", false}};
    for (const auto& n : numbers)
        EXPECT_EQ(FmsLineFile::ParseNumber(QLatin1String(n.text), 1, 7).has_value(), n.ok) << n.text;
    const struct {
        const char* text;
        const char* ident;
    } idents[] = {{"OSE  ", "OSE"}, {"T/C", "T/C"}, {"ABCDEF", ""}, {"", ""}, {"A B", ""}, {"../x", ""}};
    for (const auto& i : idents)
        EXPECT_EQ(FmsLineFile::ParseIdent(QLatin1String(i.text)).value_or(QString()), QLatin1String(i.ident)) << i.text;
    EXPECT_EQ(FmsLineFile::NumberLine(1), " 1 ");
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(FmsLineFile::Write(dir.filePath(QStringLiteral("STEP")), QStringLiteral(" 4 "), error));
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("STEP"))), " 4 \r\n");
    // An oversized file is no one-line file.
    QFile big(dir.filePath(QStringLiteral("ACTIVE")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(FmsLineFile::kMaxBytes + 10, 'A'));
    big.close();
    EXPECT_EQ(FmsLineFile::ReadFirstItem(big.fileName()), "");
    EXPECT_FALSE(FmsLineFile::Write(dir.filePath(QStringLiteral("gone/STEP")), QStringLiteral("1"), error));
}
