#include "client/fms/FmsText.h"
#include "client/fms/IFmsPanel.h"
#include "client/fms/clsFMS.h"
#include "client/planning/clsAcft.h"
#include "common/classic/Conversions.h"

// What an entry or a selection on a line means on each page, the
// completeness tests of the pre-flight pages and the pre-flight status rule.

using FmsText::BoxPrompt;
using FmsText::kBox;
using FmsText::OneDecimal;

namespace {

// The key code of the letter G; the panel's key table decides what it does.
constexpr int kKeyG = 'G';

}  // namespace

// ---- Entries -----------------------------------------------------------------------

void clsFMS::ApplyLineEntry(bool isLeft, int& row, QString& action, QString& value)
{
    if (!CduActive)
        return;
    clsCDU& page = *CduActive;
    const QString& name = page.name;
    const QString pressed = isLeft ? page.LSK(row) : page.RSK(row);

    if (name == QLatin1String("Pos")) {
        const QString airport = page.LSK(2);
        if (!airport.contains(QLatin1String("--")) && !airport.isEmpty()) {
            int count = 0;
            NavRecordset rows = OpenRunwayRecords(airport, QString(), count);
            if (count > 0) {
                page.SetCENCol(1, QStringLiteral("C"));
                page.SetCEN(1, FormatLatLon(rows.Value(QStringLiteral("Lat")).toFloat(), QStringLiteral("Lat")));
                page.SetRSK(1, FormatLatLon(rows.Value(QStringLiteral("Lon")).toFloat(), QStringLiteral("Lon")));
            } else {
                page.SetLSK(2, QStringLiteral("----"));
                isError_ = true;
                MsgNotInDatabase();
            }
        }
    } else if (name == QLatin1String("Rte")) {
        if (page.PAGE() == QLatin1String("1")) {
            if (row == 5)
                EntryRteSaveRow();
            else
                EntryRteAirports(isLeft, row);
        } else {
            EntryRte(isLeft, row, action, value);
        }
    } else if (name == QLatin1String("Legs")) {
        EntryLegs(isLeft, row, action, value);
    } else if (name == QLatin1String("Perf")) {
        action = QStringLiteral("Perf");
        value = pressed;
        const bool complete = IsPerfInitComplete();
        if (complete && !isExecuted_)
            SetExecPending();
        if (complete && isExecuted_) {
            if (page.RSK(6) == QLatin1String("N1 LIMIT>")) {
                UpdatePageState(page);
                page.TITLE = page.State + QStringLiteral(" PERF INIT");
            }
            page.SetRSK(6, QStringLiteral("N1 LIMIT>"));
        } else {
            page.SetRSK(6, QString());
        }
        isExecuted_ = false;
        page.WriteToGauge();
    } else if (name == QLatin1String("N1Limit")) {
        page.SetRSK(6, IsN1LimitComplete() ? QStringLiteral("TAKEOFF>") : QString());
    } else if (name == QLatin1String("Takeoff")) {
        action = QStringLiteral("Takeoff");
        value = pressed;
        page.SetCEN(4, QString());
        page.SetCENlbl(4, QString());
        page.SetLSKlbl(4, QString());
        page.SetRSKlbl(4, QString());
        for (int r = 1; r <= 3; ++r)
            page.SetRSK(r, QString());
        PreflightStatusRule();
    } else if (name == QLatin1String("Clb") || name == QLatin1String("Crz")) {
        if (row == 1 && isLeft)
            EntryCruiseLevel();
    } else if (name == QLatin1String("Deparr")) {
        action = pressed;
        value = page.CEN(row);
    } else if (name == QLatin1String("Arr")) {
        if (page.RSKlbl(row) == QLatin1String("RWY EXT") && IsNumericText(page.RSK(3))) {
            Trip().FAFdx = CInt(page.RSK(3));
            AddRunwayExtension();
            ActivateRoute(false);
            value = page.RSK(3);
            action = QStringLiteral("SelectRwy");
        }
        sp_[1].clear();
    }
}

void clsFMS::EntryCruiseLevel()
{
    clsCDU& page = *CduActive;
    int32_t level = 0;
    QString shown;
    if (FmsText::ParseCruiseLevel(page.LSK(1), level, shown)) {
        TripAcft().SetCruiseFL(level);
        if (!shown.isEmpty())
            page.SetLSK(1, shown);
    } else {
        isError_ = true;
        MsgInvalidEntry();
        page.SetRSK(1, BoxPrompt(5));
    }
}

void clsFMS::EntryRteSaveRow()
{
    clsCDU& page = *CduActive;
    clsTrip& trip = Trip();
    int count = 0;
    NavRecordset rows = OpenRunwayRecords(page.LSK(1), trip.dep().RwNr, count);
    if (count > 0)
        FmsAirports::CopyRunwayRecord(trip.dep(), rows);
    page.SetLSK(3, trip.dep().RwNr);
    page.SetLSKlbl(3, QStringLiteral("RUNWAY"));
    auto& list = TripWaypointList();
    list.assign(RouteList.begin(), RouteList.end());
    if (!list.empty())
        list[0] = TripWaypoint{};
    trip.NumOfWaypts = static_cast<int16_t>(std::max<size_t>(RouteList.size(), 1) - 1);
    page.AddPage(-(page.PAGES() - 1));
    BuildRoutePages();
    page.SetPAGE(QStringLiteral("1"));
    const QString destination = page.RSKAll(1);
    NavRecordset des = OpenRunwayRecords(destination, trip.Des().RwNr, count);
    if (count > 0) {
        FmsAirports::CopyRunwayRecord(trip.Des(), des);
        BuildArrDepLists(destination, des);
    }
    Page(QStringLiteral("Arr")).SetCEN(1, QStringLiteral("<SEL>"));
    int isImpl = 0;
    ShowRtePage(isImpl);
    Page(QStringLiteral("Perf")).Initialised = false;
    Page(QStringLiteral("N1Limit")).Initialised = false;
    Page(QStringLiteral("Takeoff")).Initialised = false;
    SetRteActivatePrompt();
}

void clsFMS::EntryRteAirports(bool isLeft, int row)
{
    Q_UNUSED(row);
    clsCDU& page = *CduActive;
    clsTrip& trip = Trip();
    const QString airport = isLeft ? page.LSK(1) : page.RSK(1);
    if (!airport.contains(kBox) && airport != trip.dep().AptIcao) {
        NavTableName = QStringLiteral("Airports");
        int count = 0;
        NavRecordset rows = OpenNavRecords(airport, count);
        // The plan starts and ends on a runway: an airport the database
        // holds no runway of is refused like an unknown one, rather than
        // left to keep the position of the airport entered before it.
        if (count > 0) {
            int runways = 0;
            OpenRunwayRecords(rows.Value(QStringLiteral("Id")).toString().trimmed(), QString(), runways);
            if (runways == 0)
                count = 0;
        }
        if (count == 0) {
            if (isLeft)
                page.SetLSK(1, BoxPrompt(4));
            else
                page.SetRSK(1, BoxPrompt(4));
            page.SetLSKlbl(3, QString());
            isError_ = true;
            MsgNotInDatabase();
            return;
        }
        const QString id = rows.Value(QStringLiteral("Id")).toString().trimmed();
        if (isLeft) {
            trip.dep().AptIcao = id;
            if (RouteActivated) {
                page.SetLSK(3, QStringLiteral("-----"));
                ClearRoute();
                page.TITLE = QStringLiteral("RTE");
            }
            page.SetLSK(2, QStringLiteral("-----"));
            page.SetLSK(3, QStringLiteral("-----"));
            page.SetRSK(1, BoxPrompt(4));
            page.SetLSK(5, QString());
            page.SetRSK(5, QString());
            page.SetRSK(6, QString());
        } else {
            trip.Des().AptIcao = id;
        }
        page.SetLSKlbl(3, QStringLiteral("RUNWAY"));
    }
    const QString runway = page.LSK(3);
    if (!runway.contains(QLatin1String("--")) && !runway.isEmpty() && runway != trip.dep().RwNr) {
        int count = 0;
        NavRecordset rows = OpenRunwayRecords(page.LSK(1), runway, count);
        if (count > 0) {
            FmsAirports::CopyRunwayRecord(trip.dep(), rows);
            trip.dep().RwNr = runway;
        } else {
            page.SetLSK(3, QStringLiteral("---"));
            isError_ = true;
            MsgNotInDatabase();
        }
    }
    const QString company = page.LSK(2);
    if (!company.contains(QLatin1String("--")) && company != trip.name) {
        bool known = false;
        for (int i = 0; i <= CountFlightplanFiles() && !known; ++i)
            known = FlightplanFiles(i) == company && !company.isEmpty();
        if (!known) {
            page.SetLSK(2, QStringLiteral("---"));
            isError_ = true;
            MsgNotInDatabase();
            return;
        }
        RouteActivated = false;
        trip.Init(company);
        RefreshListPage();
        LoadRouteFromPlan();
    }
    if (!page.RSK(1).contains(kBox) && !page.LSK(1).contains(kBox)) {
        page.SetRSKAll(5, QStringLiteral("REVERSE>"));
        if (page.PAGES() == 1) {
            page.AddPage(1);
            page.SetPAGE(QStringLiteral("1"));
        }
    }
}

void clsFMS::EntryRte(bool isLeft, int row, QString& action, QString& value)
{
    clsCDU& page = *CduActive;
    const int sub = page.PAGE().toInt();
    const int k = (sub - 2) * 5 + row;
    if (row > 1) {
        const QString above = isLeft ? page.LSK(row - 1) : page.RSK(row - 1);
        if (above.contains(QLatin1String("---")) || above.isEmpty()) {
            page.SetLSK(row, QString());
            page.SetRSK(row, QString());
        }
    }
    const QString pressed = isLeft ? page.LSK(row) : page.RSK(row);
    if (row < 1 || row > 5 || pressed == QLatin1String("-----"))
        return;
    auto& trips = TripWaypointList();
    auto validTrip = [&](int i) { return i >= 0 && i < static_cast<int>(trips.size()); };
    auto validLeg = [&](int i) { return i >= 0 && i < static_cast<int>(RouteLegs.size()); };
    if (OverwrittenLineText == BoxPrompt(5) && RouteActivated) {
        if (!page.RSK(row).startsWith(QLatin1String("RW"))) {
            const int j = FindRouteEntry(page.RSK(page.LastKeyHit), k);
            const int d = FindPrevRouteDisc(j);
            if (validTrip(d))
                trips[static_cast<size_t>(d)].IsDisc = 0;
            if (j < 1 || d < 0) {
                // No entry or no discontinuity before it: nothing to close.
            } else if (j == d + 1) {
                const int leg = FindPrevLegDisc(FindLegForRouteEntry(d));
                if (validLeg(leg))
                    RouteLegs[static_cast<size_t>(leg)].IsDisc = false;
            } else {
                RemoveTripEntries(j, d + 1);
                if (validTrip(d + 1))
                    trips[static_cast<size_t>(d + 1)].Via = QStringLiteral("DIRECT");
            }
        } else {
            Trip().Des().IsDisc = 0;
            for (size_t i = 1; i < RouteLegs.size(); ++i) {
                if (RouteLegs[i].Type.trimmed() == QLatin1String("RWY"))
                    RouteLegs[i].IsDisc = false;
            }
        }
        const QString kept = page.PAGE();
        page.AddPage(-(page.PAGES() - 1));
        BuildRoutePages();
        page.SetPAGE(kept);
        RebuildTempWaypoints(16711935);
        UpdateRwyObjects();
        return;
    }
    bool existing = false;
    const int i = CopiedLineRow;
    if (RouteList.size() > 1 && i >= 1) {
        const TripWaypoint* source = nullptr;
        if (i < static_cast<int>(RouteList.size()))
            source = &RouteList[static_cast<size_t>(i)];
        else if (i < static_cast<int>(ExecutedRouteList.size()))
            source = &ExecutedRouteList[static_cast<size_t>(i)];
        if (source) {
            existing = source->ID == page.RSK(row) && RouteActivated;
            page.SetLatList(1, source->Lat);
            page.SetLonList(1, source->Lon);
            page.SetTypeList(1, source->Type);
            page.SetNameList(1, source->Name);
        }
    }
    CopiedLineRow = 0;
    if (existing) {
        action = QStringLiteral("SelectFromRteExisting");
        value = page.RSK(row);
    } else if (isLeft) {
        if (page.LSK(row) != QLatin1String("DIRECT")) {
            action = QStringLiteral("Airway");
            value = page.LSK(row);
        }
    } else {
        action = QStringLiteral("SelectFromRte");
        value = page.RSK(row);
    }
}

void clsFMS::EntryLegs(bool isLeft, int row, QString& action, QString& value)
{
    clsCDU& page = *CduActive;
    const QString entry = page.LSK(row);
    auto validLeg = [&](int i) { return i >= 0 && i < static_cast<int>(RouteLegs.size()); };
    if (!entry.contains(QLatin1String("---")) && !entry.isEmpty() && row < 6) {
        if (OverwrittenLineText != BoxPrompt(5)) {
            const int i = CopiedLineRow;
            if (validLeg(i) && entry == RouteLegs[static_cast<size_t>(i)].Ident.trimmed()) {
                const RouteRecord& leg = RouteLegs[static_cast<size_t>(i)];
                page.SetLatList(1, leg.Lat);
                page.SetLonList(1, leg.Lon);
                page.SetTypeList(1, leg.Type);
                page.SetNameList(1, leg.Name);
                if (isLeft) {
                    action = QStringLiteral("SelectFromLegsExisting");
                    value = entry;
                }
            } else if (isLeft) {
                action = QStringLiteral("SelectFromLegs");
                value = entry;
            }
            return;
        }
        if (!entry.startsWith(QLatin1String("RW"))) {
            const int k = (page.PAGE().toInt() - 1) * 5 + page.LastKeyHit;
            const int i = FindLegFrom(page.LSK(page.LastKeyHit), k);
            const int d = FindPrevLegDisc(i);
            if (validLeg(d))
                RouteLegs[static_cast<size_t>(d)].IsDisc = false;
            if (i < 1 || d < 0) {
                // No leg or no discontinuity before it: nothing to close.
            } else if (i == d + 1) {
                const int j = FindRouteEntryForLeg(i);
                const int disc = FindPrevRouteDisc(j);
                if (j > 0 && disc >= 0 && disc < static_cast<int>(RouteList.size()))
                    RouteList[static_cast<size_t>(disc)].IsDisc = 0;
            } else {
                RemoveLegs(i, d + 1);
                if (validLeg(d + 1))
                    RouteLegs[static_cast<size_t>(d + 1)].Via = QStringLiteral("DIRECT");
                RebuildRouteFromLegs();
            }
        } else {
            Trip().Des().IsDisc = 0;
            const int i = FindLeg(entry.mid(2));
            if (validLeg(i)) {
                const int d = FindPrevLegDisc(i);
                if (d + 1 < i) {
                    TruncateRouteAt(RouteLegs[static_cast<size_t>(i - 1)].Ident);
                    ActivateRoute(false);
                } else if (validLeg(d)) {
                    RouteLegs[static_cast<size_t>(d)].IsDisc = false;
                }
            }
        }
        ClearExecPending();
        const QString kept = page.PAGE();
        int isImpl = 0;
        ShowLegsPage(isImpl);
        Page(QStringLiteral("Legs")).SetPAGE(kept);
        UpdateTempDb();
        UpdateRwyObjects();
        return;
    }
    if (row == 6 && DirectToPending) {
        action = QStringLiteral("Int_Crs");
        value = page.RSK(6);
    }
}

// ---- Selections ----------------------------------------------------------------------

void clsFMS::ApplyLineSelect(bool isLeft, int& row, QString& action, QString& value)
{
    if (!CduActive)
        return;
    clsCDU& page = *CduActive;
    const QString& name = page.name;
    if (name == QLatin1String("Rte")) {
        CopiedLineRow += (page.PAGE().toInt() - 2) * 5;
    } else if (name == QLatin1String("Legs")) {
        CopiedLineRow += (page.PAGE().toInt() - 1) * 5;
    } else if (name == QLatin1String("Perf")) {
        SelectPerfInit(isLeft, row);
    } else if (name == QLatin1String("Takeoff")) {
        SelectTakeoff(isLeft, row);
    } else if (name == QLatin1String("Arr")) {
        SelectArr(row, action, value);
    } else if (name == QLatin1String("Select")) {
        SelectCandidate(isLeft, row);
    } else {
        CopiedLineRow = 0;
    }
}

void clsFMS::SelectPerfInit(bool isLeft, int row)
{
    clsCDU& page = *CduActive;
    CopiedLineRow = 0;
    const QString line = isLeft ? page.LSK(row) : page.RSK(row);
    if (line.contains(QLatin1String("--")) || FmsText::HasBoxPair(line) || line == QLatin1String("0")) {
        const clsAcft& acft = TripAcft();
        // Aircraft weights are kilograms, shown in thousands of pounds; the
        // record's fuel on board is pounds.
        if (isLeft) {
            switch (row) {
                case 1:
                    page.SetLSK(1, OneDecimal(acft.TakeoffWeight() / 453.0f));
                    break;
                case 2:
                    page.SetLSK(2, OneDecimal(acft.TripFuel() / 453.0f) + QLatin1Char('/') +
                                       OneDecimal(Panel().FuelOnBoard() / 1000.0f));
                    break;
                case 3:
                    page.SetLSK(3, OneDecimal(acft.ZeroFuelWeight() / 453.0f));
                    break;
                case 4:
                    page.SetLSK(4, OneDecimal(acft.FuelReserve() / 453.0f));
                    break;
                case 5:
                    page.SetLSK(5, QStringLiteral("000"));
                    break;
                default:
                    break;
            }
        } else if (row == 1) {
            page.SetRSK(1, QStringLiteral("FL") + QString::number(acft.CruiseFL()));
            page.SetCEN(1, QStringLiteral("FL") + QString::number(acft.MaxCruiseFL()) + QStringLiteral(" /"));
            page.SetCENCol(1, QStringLiteral("RR"));
        } else if (row == 4) {
            page.SetRSK(4, QString::number(Trip().TransAltitude));
        }
        sp_[1].clear();
    }
    if (IsPerfInitComplete()) {
        if (!isExecuted_)
            SetExecPending();
        if (page.RSK(6) == QLatin1String("N1 LIMIT>")) {
            UpdatePageState(page);
            page.TITLE = page.State + QStringLiteral(" PERF INIT");
        }
    } else {
        page.SetRSK(6, QString());
    }
    // The cockpit's key table decides what G does; no keystroke leaves the program.
    Panel().PressKey(kKeyG);
}

void clsFMS::SelectTakeoff(bool isLeft, int row)
{
    clsCDU& page = *CduActive;
    CopiedLineRow = 0;
    const clsAcft& acft = TripAcft();
    if (isLeft && row == 1)
        page.SetLSK(1, QString::number(Trip().ToFlap));
    else if (!isLeft && row == 1)
        page.SetRSK(1, QString::number(acft.Velocity1()) + QStringLiteral("KT"));
    else if (!isLeft && row == 2)
        page.SetRSK(2, QString::number(acft.VelocityR()) + QStringLiteral("KT"));
    else if (!isLeft && row == 3)
        page.SetRSK(3, QString::number(acft.Velocity2()) + QStringLiteral("KT"));
    sp_[1].clear();
    page.SetCEN(4, QString());
    page.SetCENlbl(4, QString());
    page.SetLSKlbl(4, QString());
    page.SetRSKlbl(4, QString());
    PreflightStatusRule();
}

void clsFMS::SelectArr(int row, QString& action, QString& value)
{
    clsCDU& page = *CduActive;
    CopiedLineRow = 0;
    if (page.RSKlbl(row) != QLatin1String("RWY EXT") && !sp_[1].isEmpty()) {
        if (page.CEN(row) != QLatin1String("<SEL>")) {
            value = page.RSK(row);
            action = QStringLiteral("Arr");
        } else {
            page.SetCEN(row, QString());
            value = page.TITLE.left(4);
            action = QStringLiteral("ARR>");
        }
    }
}

void clsFMS::SelectCandidate(bool isLeft, int row)
{
    clsCDU& select = *CduActive;
    CopiedLineRow = 0;
    const QString c = select.LSKlbl(row).trimmed();
    if (select.ParentName == QLatin1String("Rte"))
        CduActive = &Page(QStringLiteral("Rte"));
    else if (select.ParentName == QLatin1String("Legs"))
        CduActive = &Page(QStringLiteral("Legs"));
    clsCDU& rte = Page(QStringLiteral("Rte"));
    const int keyRow = rte.LastKeyHit;
    const float lat = select.LatList(row), lon = select.LonList(row);
    const QString type = select.TypeList(row), name = select.NameList(row);
    if (!LineHadEntry) {
        const QString via = rte.LSK(keyRow);
        if (via.contains(QLatin1String("---")) || via == QLatin1String("DIRECT")) {
            SetRouteEntry(c, via, lat, lon, type, name, 1);
            ActivateRoute(false);
        } else {
            int count = 0;
            OpenAirwayRecords(via, c, count);
            if (count == 0) {
                isError_ = true;
                MsgInvalidEntry();
                rte.SetRSK(keyRow, BoxPrompt(5));
            } else {
                SetRouteEntry(c, via, lat, lon, type, name, 0);
                ActivateRoute(false);
            }
        }
    } else if (DiscontinuityCount == 0) {
        EnterWaypoint(isLeft, keyRow, c, name, lat, lon, type);
    }
    ExtendRtePage();
    if (isError_)
        return;
    sp_[1].clear();
}

// ---- Completeness and the pre-flight rule ---------------------------------------

bool clsFMS::IsPerfInitComplete()
{
    clsCDU& page = Page(QStringLiteral("Perf"));
    for (int r = 1; r <= 5; ++r) {
        if (FmsText::HasBoxPair(page.LSK(r)) || page.LSK(r).isEmpty())
            return false;
    }
    for (int r = 1; r <= 4; ++r) {
        if (FmsText::HasBoxPair(page.RSK(r)))
            return false;
    }
    return true;
}

bool clsFMS::IsTakeoffComplete()
{
    clsCDU& page = Page(QStringLiteral("Takeoff"));
    for (int r = 1; r <= 3; ++r) {
        if (page.RSK(r).contains(QLatin1String("--")) || page.RSK(r).isEmpty())
            return false;
    }
    return !FmsText::HasBoxPair(page.LSK(1)) && !page.LSK(1).isEmpty();
}

bool clsFMS::IsRouteComplete()
{
    Page(QStringLiteral("Rte"));
    return RouteList.size() > 1 && !RouteList[1].ID.isEmpty();
}

void clsFMS::PreflightStatusRule()
{
    clsCDU& page = Page(QStringLiteral("Takeoff"));
    auto T = [&] { return IsTakeoffComplete() && RouteActivated; };
    if (T() && IsPerfInitComplete() && IsN1LimitComplete()) {
        page.SetCENCol(4, QStringLiteral("C"));
        page.SetCENlbl(4, QStringLiteral("PRE-FLT COMPLETE"));
        page.SetLSKlbl(4, QStringLiteral("--------"));
        page.SetRSKlbl(4, QStringLiteral("--------"));
        Trip().Save(QStringLiteral("temp"));
        return;
    }
    if (T() && IsPerfInitComplete())
        page.SetLSK(6, QStringLiteral("<N1 LIMIT"));
    else if (T() && IsN1LimitComplete())
        page.SetLSK(6, QStringLiteral("<PERF INIT"));
    else
        page.SetLSK(6, RouteActivated ? QStringLiteral("<PERF INIT") : QStringLiteral("<DEPARR"));
}
