#include <QFile>
#include <QSqlQuery>
#include <algorithm>

#include "client/fms/FmsPlainRoute.h"
#include "client/fms/FmsText.h"
#include "client/fms/IFmsPanel.h"
#include "client/fms/clsFMS.h"
#include "client/planning/PlanningContext.h"
#include "client/planning/clsAcft.h"
#include "client/planning/clsCfg.h"
#include "client/state/ClientGlobals.h"
#include "common/commands/CommandCodes.h"
#include "common/fmsfiles/FmsLineFile.h"
#include "common/helpers/modClientHelpers.h"
#include "common/helpers/modMainHelpers.h"
#include "common/link/CommandItem.h"
#include "common/log/Log.h"

// The route's life: activation, the pending modification and the EXEC
// light, EXEC, ERASE, REVERSE, clearing, STEP and the one-key reload of a
// ready-to-fly situation. Page titles carry the state: "ACT RTE", "MOD RTE".

namespace {

QString Title(const clsCDU& page, const QString& suffix) { return page.State + suffix; }

}  // namespace

void clsFMS::UpdatePageState(clsCDU& page)
{
    if (RouteActivated) {
        if (page.State.isEmpty()) {
            page.State = QStringLiteral("ACT");
        } else if (page.State == QLatin1String("ACT")) {
            page.State = QStringLiteral("MOD");
            if (page.name == QLatin1String("Rte") || page.name == QLatin1String("Legs"))
                page.SetLSK(6, QStringLiteral("<ERASE"));
        } else if (page.State == QLatin1String("MOD")) {
            page.State = QStringLiteral("ACT");
            page.SetLSK(6, QStringLiteral("<INDEX"));
        }
    }
    page.UpdateChildren(6, 0, true);
}

void clsFMS::SetExecPending()
{
    if (DiscontinuityCount != 0)
        return;
    ModificationPending = true;
    // A route without one entry has nothing to execute (EXEC only says
    // "NO ROUTE"): the lamp stays dark until the route has an entry.
    if (IsRouteComplete())
        SetExecLight(1);
}

void clsFMS::ClearExecPending()
{
    ModificationPending = false;
    SetExecLight(0);
}

void clsFMS::SetExecLight(int value)
{
    // Light off goes right behind push 218, in order through the command
    // queue, so the server reloads the plan exactly when the light goes out.
    // Only the master's plan is published, so only the master asks for it.
    QStringList items;
    if (value > 0)
        items << QStringLiteral("T %1 1 ").arg(Commands::ToggleCode::CduExecLamp);
    else if (Panel().IsMaster())
        items << Link::ButtonItem(Commands::ButtonCode::FmsExecute)
              << QStringLiteral("T %1 0 ").arg(Commands::ToggleCode::CduExecLamp);
    else
        items << QStringLiteral("T %1 0 ").arg(Commands::ToggleCode::CduExecLamp);
    QueueExecLight(items);
}

void clsFMS::QueueExecLight(const QStringList& items)
{
    for (const QString& item : items) {
        if (item.startsWith(QLatin1String("T 67 ")))
            execLampLit_ = item == QLatin1String("T 67 1 ");
        if (services_.queueCommand)
            services_.queueCommand(item);
        else
            Globals().PendingPanelCommand.Push(item);
    }
}

void clsFMS::CalcFlightPlan(bool activated)
{
    if (services_.calcFlightPlan)
        services_.calcFlightPlan(activated);
    else
        FmsPlainRoute::Build(Trip(), TripWaypointList(), RouteLegs);
}

void clsFMS::ActivateRoute(bool isActivate)
{
    if (isError_)
        return;
    CduSave = CduActive;
    clsCDU& rte = Page(QStringLiteral("Rte"));
    const QString kept = rte.PAGE();
    rte.SetPAGE(QStringLiteral("1"));
    clsTrip& trip = Trip();
    int count = 0;
    const QString origin = rte.LSK(1);
    const QString runway = rte.LSK(3).contains(QLatin1String("--")) ? QString() : rte.LSK(3);
    NavRecordset dep = OpenRunwayRecords(origin, runway, count);
    // An airport without any runway record keeps what it had.
    if (count > 0)
        FmsAirports::CopyRunwayRecord(trip.dep(), dep);
    const QString destination = rte.RSK(1);
    NavRecordset des;
    if (trip.Des().RwNr != QLatin1String("0"))
        des = OpenRunwayRecords(destination, modMain::TextAfter(trip.Des().RwNr, QLatin1Char(' ')), count);
    if (trip.Des().RwNr == QLatin1String("0") || count == 0)
        des = OpenRunwayRecords(destination, QString(), count);
    if (count > 0)
        FmsAirports::CopyRunwayRecord(trip.Des(), des);
    PublishRoute();
    rte.SetLSK(5, QStringLiteral("<SAVE"));
    rte.SetRSK(6, QString());
    rte.UpdateChildren(6, 0, IsLeftKey);
    if (CduActive == &rte)
        rte.WriteToGauge();
    if (isActivate) {
        RouteActivated = true;
        if (IsRouteComplete())
            SetExecLight(1);
    }
    CalcFlightPlan(RouteActivated);
    ProfileLegs = RouteLegs;
    int isImpl = 0;
    ShowRtePage(isImpl);
    rte.SetPAGE(QStringLiteral("1"));
    isImpl = 0;
    ShowLegsPage(isImpl);
    rte.SetPAGE(kept);
    UpdateTempDb();
    UpdateRwyObjects();
    CduActive = CduSave;
}

void clsFMS::ExecuteModification()
{
    RouteBack();
    clsCDU& legs = Page(QStringLiteral("Legs"));
    const QString rule = QStringLiteral("-------------");
    if (DirectToPending) {
        DirectToPending = false;
        legs.SetRSKAll(6, QStringLiteral("STEP>"));
        legs.SetRSKRo(6, true);
        legs.SetLSKlblAll(6, rule);
        legs.SetCENlblAll(6, rule);
        legs.SetRSKlblAll(6, rule);
    }
    for (TripWaypoint& e : RouteList)
        e.IsMod = 0;
    for (TripWaypoint& e : TripWaypointList())
        e.IsMod = 0;
    isExecuted_ = true;
    const QString onScreen = CduActiveName();
    if (onScreen == QLatin1String("Perf"))
        CduActive->SetRSK(6, QStringLiteral("N1 LIMIT>"));
    ActivateRoute(false);
    ExecutedLegs = RouteLegs;
    ExecutedRouteList = RouteList;
    ExecutedTripWaypointList = TripWaypointList();
    // Files first, then the flags, then the server: a reader told to read
    // always finds whole files. On a non-master all three stay with this PC.
    if (!WriteExecFiles())
        return;
    SetStatusFlags();
    // The RTE and LEGS pages show the executed route whichever page EXEC
    // was pressed on: a page left showing the modification would have the
    // pilot erase what is already flying.
    {
        for (const auto& [name, suffix] : {std::pair{QStringLiteral("Rte"), QStringLiteral(" RTE")},
                                           std::pair{QStringLiteral("Legs"), QStringLiteral(" RTE LEGS")}}) {
            clsCDU& page = Page(name);
            if (!page.Initialised)
                continue;
            const QString kept = page.PAGE();
            page.SetPAGE(QStringLiteral("1"));
            if (name == QLatin1String("Rte"))
                page.SetRSK(6, QStringLiteral("PERF INIT>"));
            page.SetTitleColumn(QStringLiteral("L"));
            page.TITLE = QStringLiteral("ACT") + suffix;
            page.UpdateChildren(6, 0, IsLeftKey);
            page.SetPAGE(kept);
            page.State = QStringLiteral("ACT");
            page.SetLSK(6, QStringLiteral("<INDEX"));
            const QString sub = page.PAGE();
            page.SetPAGE(QStringLiteral("1"));
            page.UpdateChildren(6, 0, true);
            page.SetPAGE(sub);
            if (CduActive == &page)
                page.WriteToGauge();
        }
    }
    if (onScreen == QLatin1String("Perf")) {
        clsCDU& perf = *CduActive;
        const QString kept = perf.PAGE();
        perf.SetPAGE(QStringLiteral("1"));
        perf.SetTitleColumn(QStringLiteral("L"));
        perf.TITLE = QStringLiteral("ACT PERF INIT");
        perf.UpdateChildren(6, 0, IsLeftKey);
        perf.SetPAGE(kept);
        perf.State = QStringLiteral("ACT");
    }
    Redraw();
    SetExecLight(0);
}

void clsFMS::EraseModification()
{
    DirectToPending = false;
    clsCDU& legs = Page(QStringLiteral("Legs"));
    const QString rule = QStringLiteral("-------------");
    legs.SetRSKAll(6, QStringLiteral("STEP>"));
    legs.SetLSKlblAll(6, rule);
    legs.SetCENlblAll(6, rule);
    legs.SetRSKlblAll(6, rule);
    legs.SetRSKAll(5, QString());
    legs.SetRSKlblAll(5, QString());
    legs.SetCENlblAll(5, QString());

    RouteLegs = ExecutedLegs;
    for (RouteRecord& leg : RouteLegs) {
        leg.IsDisc = 0;
        leg.IsMod = 0;
    }
    if (RouteLegs.empty())
        RouteLegs.resize(1);
    // The route starts at the departure runway until a waypoint is passed;
    // a passed waypoint stays where it lies.
    if (!fromPointPassed_) {
        RouteLegs[0].Lat = Trip().dep().rwlat;
        RouteLegs[0].Lon = Trip().dep().rwlon;
    }
    RouteList = ExecutedRouteList;
    for (TripWaypoint& e : RouteList)
        e.IsDisc = 0;
    TripWaypointList() = ExecutedTripWaypointList;

    const QString keptLegs = legs.PAGE();
    legs.AddPage(-(legs.PAGES() - 1));
    BuildLegsPages();
    legs.SetPAGE(keptLegs);
    UpdatePageState(legs);
    legs.TITLE = Title(legs, QStringLiteral(" RTE LEGS"));
    legs.SetLSK(6, QStringLiteral("<INDEX"));
    ProtectLinkLines(legs);

    clsCDU& rte = Page(QStringLiteral("Rte"));
    rte.AddPage(-(rte.PAGES() - 1));
    BuildRoutePages();
    UpdatePageState(rte);
    rte.TITLE = Title(rte, QStringLiteral(" RTE"));
    rte.SetLSK(6, QStringLiteral("<INDEX"));
    ProtectLinkLines(rte);
    ExecuteModification();
}

void clsFMS::ReverseRoute()
{
    clsTrip& trip = Trip();
    const QString icao = trip.dep().AptIcao;
    const QString rwy = trip.dep().RwNr;
    trip.dep().AptIcao = trip.Des().AptIcao;
    trip.dep().RwNr = trip.Des().RwNr;
    // Reversed from a copy: the executed copy stays what ERASE restores.
    const std::vector<TripWaypoint> old = RouteList;
    clsCDU& rte = Page(QStringLiteral("Rte"));
    rte.SetPAGE(QStringLiteral("1"));
    rte.SetLSK(3, QStringLiteral("-----"));
    ClearRoute();
    trip.Des().AptIcao = icao;
    trip.Des().RwNr = rwy;
    rte.TITLE = QStringLiteral("RTE");
    rte.SetLSK(1, trip.dep().AptIcao);
    rte.SetLSK(2, QStringLiteral("-----"));
    rte.SetLSK(3, QStringLiteral("-----"));
    rte.SetRSK(1, trip.Des().AptIcao);
    rte.SetLSK(5, QString());
    rte.SetRSK(5, QString());
    rte.SetRSK(6, QString());
    const int n = static_cast<int>(old.size()) - 1;
    RouteList.assign(static_cast<size_t>(std::max(n, 0)) + 1, TripWaypoint{});
    for (int k = 1; k <= n; ++k)
        RouteList[static_cast<size_t>(k)] = old[static_cast<size_t>(n - k + 1)];
    for (int k = n; k >= 1; --k)
        RouteList[static_cast<size_t>(k)].Via = RouteList[static_cast<size_t>(k - 1)].Via;
    if (n >= 1)
        RouteList[1].Via = QStringLiteral("DIRECT");
}

void clsFMS::ClearRoute()
{
    clsCDU& legs = Page(QStringLiteral("Legs"));
    legs.Initialised = false;
    int isImpl = 0;
    ShowLegsPage(isImpl);
    clsCDU& rte = Page(QStringLiteral("Rte"));
    CduActive = &rte;
    rte.AddPage(-(rte.PAGES() - 1));
    RouteList.assign(1, TripWaypoint{});
    RouteLegs.assign(1, RouteRecord{});
    fromPointPassed_ = false;
    Trip().Des().Class_Initialize();
    if (services_.tempDb.isOpen() && QSqlQuery(services_.tempDb).exec(QStringLiteral("DELETE FROM Waypoints")) &&
        services_.publishTempDb)
        services_.publishTempDb();
    RouteActivated = false;
}

void clsFMS::SetRteActivatePrompt()
{
    RouteActivated = false;
    clsCDU& rte = Page(QStringLiteral("Rte"));
    const QString kept = rte.PAGE();
    rte.SetPAGE(QStringLiteral("1"));
    rte.SetRSKlbl(3, QStringLiteral("ACTIVE LINK"));
    rte.SetRSK(3, QStringLiteral("NO CONN"));
    rte.SetRSK(5, QStringLiteral("REVERSE>"));
    if (IsRouteComplete()) {
        rte.SetRSK(6, QStringLiteral("ACTIVATE>"));
        if (services_.cfg)
            Trip().LoadAircraft(services_.cfg->AircraftFile());
        Trip().name = rte.LSK(2);
    } else {
        rte.SetRSK(6, QString());
    }
    rte.UpdateChildren(6, 0, false);
    rte.SetPAGE(kept);
}

void clsFMS::LoadRouteFromPlan()
{
    clsTrip& trip = Trip();
    clsCDU& rte = Page(QStringLiteral("Rte"));
    if (!rte.Initialised) {
        int isImpl = 0;
        ShowRtePage(isImpl);
    }
    rte.SetPAGE(QStringLiteral("1"));
    rte.SetLSK(2, trip.name);
    NavTableName = QStringLiteral("Airports");
    int count = 0;
    OpenNavRecords(trip.dep().AptIcao, count);
    rte.SetLSK(1, count > 0 ? trip.dep().AptIcao : QStringLiteral("---"));
    NavRecordset dep = OpenRunwayRecords(rte.LSK(1), trip.dep().RwNr, count);
    if (count > 0)
        FmsAirports::CopyRunwayRecord(trip.dep(), dep);
    rte.SetLSK(3, count > 0 ? trip.dep().RwNr : QStringLiteral("---"));
    rte.SetLSKlbl(3, QStringLiteral("RUNWAY"));
    OpenNavRecords(trip.Des().AptIcao, count);
    rte.SetRSK(1, count > 0 ? trip.Des().AptIcao : QStringLiteral("---"));
    rte.AddPage(-(rte.PAGES() - 1));
    BuildRoutePages();
    rte.SetPAGE(QStringLiteral("1"));
    NavRecordset des = OpenRunwayRecords(rte.RSKAll(1), trip.Des().RwNr, count);
    BuildArrDepLists(rte.RSKAll(1), des);
    Page(QStringLiteral("Arr")).SetCENAll(1, QStringLiteral("<SEL>"));
    int isImpl = 0;
    ShowRtePage(isImpl);
    Page(QStringLiteral("Perf")).Initialised = false;
    Page(QStringLiteral("N1Limit")).Initialised = false;
    Page(QStringLiteral("Takeoff")).Initialised = false;
    ActivateRoute(false);
    SetRteActivatePrompt();
    if (services_.cfg) {
        services_.cfg->CfgTrip = trip.name;
        services_.cfg->WriteCfgSection(Panel().FMCShare() + QStringLiteral("plan.cfg"), QStringLiteral("Flight"));
    }
}

void clsFMS::Cdu_STEP()
{
    if (CduActiveName() != QLatin1String("Legs") || !CduActive->Initialised)
        return;
    clsCDU& legs = *CduActive;
    ++StepIndex;
    legs.AddPage(-(legs.PAGES() - 1));
    BuildLegsPages();
    legs.SetRSKAll(6, QStringLiteral("STEP>"));
    legs.UpdateChildren(6, 0, false);
    Redraw();
    Panel().WriteMasterFile(QStringLiteral("STEP"), QString::number(StepIndex));
}

void clsFMS::Cdu_Reload_Sit()
{
    phaseOfFlight_ = TAKEOFF;
    int isImpl = 0;
    ShowRtePage(isImpl);
    clsTrip& trip = Trip();
    if (!trip.Init(QStringLiteral("temp")))
        return;
    LoadRouteFromPlan();
    ActivateRoute(true);
    clsAcft& acft = TripAcft();
    const auto weight = [](float kilograms) { return FmsText::OneDecimal(kilograms / 453.0f); };
    isImpl = 0;
    ShowPerfInitPage(isImpl);
    clsCDU& perf = Page(QStringLiteral("Perf"));
    perf.SetLSK(1, weight(acft.TakeoffWeight()));
    perf.SetCENCol(1, QStringLiteral("RR"));
    perf.SetCEN(1, QStringLiteral("FL") + QString::number(acft.MaxCruiseFL()) + QStringLiteral(" /"));
    perf.SetRSK(1, QStringLiteral("FL") + QString::number(acft.CruiseFL()));
    // The aircraft's weights are kilograms, the record's fuel on board pounds.
    perf.SetLSK(2,
                weight(acft.TripFuel()) + QStringLiteral("/") + FmsText::OneDecimal(Panel().FuelOnBoard() / 1000.0f));
    perf.SetLSK(3, weight(acft.ZeroFuelWeight()));
    perf.SetLSK(4, weight(acft.FuelReserve()));
    perf.SetRSK(4, QString::number(trip.TransAltitude));
    perf.SetLSK(5, QStringLiteral("000"));
    perf.WriteToGauge();
    isImpl = 0;
    ShowN1LimitPage(isImpl);
    const int climb = DerateClimb();
    switch (DerateTakeoff()) {
        case DerateRating::Derate1:
            SelectDerateTO1();
            break;
        case DerateRating::Derate2:
            SelectDerateTO2();
            break;
        default:
            SelectDerateTO();
            break;
    }
    switch (climb) {
        case DerateRating::Derate1:
            SelectDerateCLB1();
            break;
        case DerateRating::Derate2:
            SelectDerateCLB2();
            break;
        default:
            SelectDerateCLB();
            break;
    }
    isImpl = 0;
    ShowTakeoffPage(isImpl);
    clsCDU& to = Page(QStringLiteral("Takeoff"));
    to.SetLSK(1, QString::number(trip.ToFlap));
    to.SetLSKlbl(2, TakeoffRatingText());
    to.SetLSK(2, FmsText::N1Pair(modClient::RoundToDecimals(TakeoffN1Limit(), 1)));
    to.SetLSK(3, QStringLiteral("22.5%"));
    to.SetCENCol(3, QStringLiteral("L"));
    to.SetCEN(3, QStringLiteral(" 5.25"));
    for (int row = 2; row <= 5; ++row)
        to.SetLSKRo(row, true);
    for (int row = 4; row <= 5; ++row)
        to.SetRSKRo(row, true);
    to.SetRSK(1, QString::number(acft.Velocity1()));
    to.SetRSK(2, QString::number(acft.VelocityR()));
    to.SetRSK(3, QString::number(acft.Velocity2()));
    to.SetCENlblCol(4, QStringLiteral("C"));
    to.SetCENlbl(4, QStringLiteral("PRE-FLT COMPLETE"));
    to.SetLSKlbl(4, QStringLiteral("--------"));
    to.SetRSKlbl(4, QStringLiteral("--------"));
    ExecuteModification();
    // Only an ident goes into ACTIVE; the scratchpad may hold any text.
    if (!sp_[1].isEmpty()) {
        const auto ident = FmsLineFile::ParseIdent(sp_[1]);
        if (ident && !services_.programFolder.isEmpty()) {
            QString error;
            FmsLineFile::Write(services_.programFolder + QStringLiteral("FMS/ACTIVE"), *ident, error);
        }
        sp_[1].clear();
    }
    if (services_.recalc)
        services_.recalc();
}
