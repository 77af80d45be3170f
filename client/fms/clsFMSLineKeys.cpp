#include "client/fms/FmsText.h"
#include "client/fms/clsFMS.h"
#include "client/planning/Navigate.h"
#include "client/planning/PlanningContext.h"
#include "client/planning/clsAcft.h"
#include "common/classic/Conversions.h"
#include "common/helpers/modMainHelpers.h"

// The line-select keys: delete, copy, enter or follow a link on the pressed
// line, hand the press to the page's line rules, then carry out the action
// word the rules return.

using FmsText::BoxPrompt;

namespace {

QString Underscored(QString text)
{
    text.replace(QLatin1Char(' '), QLatin1Char('_'));
    return text;
}

bool HasArrow(const QString& t) { return t.contains(QLatin1Char('<')) || t.contains(QLatin1Char('>')); }

}  // namespace

void clsFMS::Cdu_Lsk(int row)
{
    Guarded([&] { LineKey(true, row); });
}

void clsFMS::Cdu_Rsk(int row)
{
    Guarded([&] { LineKey(false, row); });
}

void clsFMS::LineKey(bool isLeft, int row)
{
    IsLeftKey = isLeft;
    if (!CduActive)
        return;
    clsCDU& page = *CduActive;
    if (row >= 1 && row <= 5)
        page.LastKeyHit = static_cast<int16_t>(row);
    if (page.name.isEmpty()) {
        Redraw();
        return;
    }
    const QString text = isLeft ? page.LSK(row) : page.RSK(row);
    const QString word = Underscored(text);
    const bool isLink = isLeft ? word.startsWith(QLatin1Char('<')) : word.endsWith(QLatin1Char('>'));
    QString action, value;

    if (deletePending_) {
        if (HasArrow(text) || !DeleteLine(IsLeftKey, row)) {
            isError_ = true;
            MsgInvalidDelete();
        } else {
            page.ErrorEntry = sp_[1];
            sp_[1].clear();
        }
        deletePending_ = false;
    } else if (!isLink) {
        if (sp_[1].isEmpty()) {
            if (!FmsText::HasBoxPair(word)) {
                sp_[1] = word;
                CopiedLineRow = row;
            }
            ApplyLineSelect(IsLeftKey, row, action, value);
        } else if (!isError_) {
            const bool readOnly = isLeft ? page.LSKRo(row) : page.RSKRo(row);
            if (!readOnly) {
                OverwrittenLineText = text;
                EnteredLineRow = row;
                if (!FmsText::IsPlaceholder(word) && word == sp_[1])
                    return;
                const bool listPage = page.name == QLatin1String("Legs") || page.name == QLatin1String("Rte");
                LineHadEntry =
                    listPage && !text.contains(QLatin1String("---")) && (isLeft || !FmsText::HasBoxPair(text));
                if (isLeft)
                    page.SetLSK(row, sp_[1]);
                else
                    page.SetRSK(row, sp_[1]);
                page.ErrorEntry = sp_[1];
                sp_[1].clear();
            }
            ApplyLineEntry(IsLeftKey, row, action, value);
        }
    } else if (word == QLatin1String("<") || word == QLatin1String(">")) {
        int isImpl = 0;
        CduPage(QStringLiteral("<") + page.CEN(row), isImpl);
    } else {
        int isImpl = 0;
        CduPage(word, isImpl);
        ApplyLineEntry(IsLeftKey, row, action, value);
    }

    if (!action.isEmpty()) {
        if (isLeft)
            LeftKeyAction(row, action, value);
        else
            RightKeyAction(row, action, value);
    }
    Redraw();
}

bool clsFMS::SetTableForIdent(const QString& text)
{
    if (text.size() <= 3)
        NavTableName = QStringLiteral("Navaids");
    else if (text.size() == 4)
        NavTableName = QStringLiteral("Airports");
    else if (text.size() == 5)
        NavTableName = QStringLiteral("Fixes");
    else {
        // No identifier is longer than five characters: nothing to look up.
        isError_ = true;
        MsgNotInDatabase();
        return false;
    }
    return true;
}

NavRecordset clsFMS::OpenIdentRecords(const QString& text, int& count)
{
    NavRecordset rows = OpenNavRecords(text, count);
    // Four letters name an airport first; the AIRAC data also has fixes of
    // four letters, which a waypoint entry must find as well.
    if (count == 0 && NavTableName == QLatin1String("Airports")) {
        rows.Close();
        NavTableName = QStringLiteral("Fixes");
        rows = OpenNavRecords(text, count);
        if (count == 0)
            NavTableName = QStringLiteral("Airports");
    }
    return rows;
}

void clsFMS::LeftKeyAction(int row, const QString& action, const QString& text)
{
    if (action == QLatin1String("SelectFromLegs")) {
        SelectFromLegs(row, text);
    } else if (action == QLatin1String("SelectFromLegsExisting")) {
        clsCDU& legs = Page(QStringLiteral("Legs"));
        CduActive = &legs;
        if (LineHadEntry && DiscontinuityCount == 0)
            EnterWaypoint(IsLeftKey, row, text, legs.NameList(1), legs.LatList(1), legs.LonList(1), legs.TypeList(1));
        ExtendRtePage();
    } else if (action == QLatin1String("Airway")) {
        AirwayEntry(row, text);
    } else if (action == QLatin1String("<DEP")) {
        int isImpl = 0;
        ShowDepPage(isImpl);
    } else if (action == QLatin1String("Perf")) {
        // The fuel reserve is typed in thousands of pounds; the aircraft keeps kilograms.
        if (row == 4 && IsNumericText(text))
            TripAcft().SetFuelReserve(static_cast<float>(CDbl(text) * 453.0));
    } else if (action == QLatin1String("Takeoff")) {
        if (row == 1) {
            const clsAcft& acft = TripAcft();
            bool valid = IsNumericText(text);
            if (valid) {
                const double flap = CDbl(text);
                valid =
                    flap == acft.TakeoffFlapPos1() || flap == acft.TakeoffFlapPos2() || flap == acft.TakeoffFlapPos3();
            }
            if (!valid) {
                if (CduActive)
                    CduActive->SetLSK(1, BoxPrompt(2));
                MsgInvalidEntry();
                isError_ = true;
            } else {
                Trip().ToFlap = CInt(text);
                ExecuteModification();
            }
        }
        sp_[1].clear();
    }
}

void clsFMS::SelectFromLegs(int row, const QString& text)
{
    if (text.startsWith(QLatin1String("RW")) && text.size() >= 4 && IsRunwayNumber(text.mid(2)))
        return;
    if (text.contains(QLatin1Char('+')) || text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('-')))
        return;
    if (!SetTableForIdent(text))
        return;
    int count = 0;
    NavRecordset rows = OpenIdentRecords(text, count);
    const bool isFix = NavTableName == QLatin1String("Fixes");
    clsCDU& legs = Page(QStringLiteral("Legs"));
    if (count >= 2) {
        FillSelectPage(rows, count, isFix, QStringLiteral("Legs"));
    } else if (count == 0) {
        CduActive = &legs;
        isError_ = true;
        MsgNotInDatabase();
        legs.SetLSK(row, QStringLiteral("-----"));
    } else {
        CduActive = &legs;
        if (LineHadEntry && DiscontinuityCount == 0) {
            QString name = rows.Value(QStringLiteral("Name")).toString();
            if (name.isEmpty())
                name = text;
            const QString type = isFix ? QStringLiteral("INT") : rows.Value(QStringLiteral("Type")).toString();
            EnterWaypoint(IsLeftKey, row, text, name, rows.Value(QStringLiteral("Lat")).toFloat(),
                          rows.Value(QStringLiteral("Lon")).toFloat(), type);
        }
        ExtendRtePage();
    }
    rows.Close();
}

void clsFMS::AirwayEntry(int row, const QString& text)
{
    clsCDU& rte = Page(QStringLiteral("Rte"));
    auto fail = [&] {
        isError_ = true;
        MsgInvalidEntry();
        rte.SetLSK(row, QStringLiteral("-----"));
        ExtendRtePage();
    };
    NavTableName = QStringLiteral("Routes");
    int count = 0;
    OpenNavRecords(text, count);
    if (count == 0)
        return fail();
    const int page = rte.PAGE().toInt();
    const QString start = row > 1 ? rte.RSK(row - 1) : rte.RSKAll((page - 2) * 6 + 5);
    OpenAirwayRecords(text, start, count);
    if (count == 0)
        return fail();
    const QString to = rte.RSK(row);
    if (!to.contains(QLatin1String("---"))) {
        OpenAirwayRecords(text, to, count);
        if (count == 0)
            return fail();
    }
    SetRouteEntryAtKey(text, to);
    if (to.contains(QLatin1String("--")))
        rte.SetRSK(row, BoxPrompt(5));
    ExtendRtePage();
    Redraw();
}

void clsFMS::RightKeyAction(int row, const QString& action, const QString& text)
{
    if (action == QLatin1String("SelectFromRte")) {
        SelectFromRte(row, text);
    } else if (action == QLatin1String("SelectFromRteExisting")) {
        clsCDU& rte = Page(QStringLiteral("Rte"));
        CduActive = &rte;
        if (LineHadEntry && DiscontinuityCount == 0)
            EnterWaypoint(IsLeftKey, row, text, rte.NameList(1), rte.LatList(1), rte.LonList(1), rte.TypeList(1));
        ExtendRtePage();
    } else if (action == QLatin1String("Int_Crs")) {
        IntCrs(row);
    } else if (action == QLatin1String("ARR>")) {
        ArrOtherAirport(row, text);
    } else if (action == QLatin1String("Arr")) {
        if (!text.isEmpty())
            ArrChoice(text);
    } else if (action == QLatin1String("SelectRwy")) {
        RebuildRteFirstSubPage();
    } else if (action == QLatin1String("Perf")) {
        auto invalid = [&] {
            isError_ = true;
            MsgInvalidEntry();
            if (CduActive)
                CduActive->SetRSK(row, BoxPrompt(5));
        };
        if (row == 1) {
            int32_t level = 0;
            QString shown;
            if (!FmsText::ParseCruiseLevel(text, level, shown))
                return invalid();
            TripAcft().SetCruiseFL(level);
            if (!shown.isEmpty())
                Page(QStringLiteral("Perf")).SetRSK(row, shown);
        } else if (row == 4) {
            if (!IsNumericText(text))
                return invalid();
            Trip().TransAltitude = CLng(text);
        }
    } else if (action == QLatin1String("Takeoff")) {
        if (row >= 1 && row <= 3) {
            if (IsNumericText(text)) {
                clsAcft& acft = TripAcft();
                const int16_t v = CInt(text);
                if (row == 1)
                    acft.SetVelocity1(v);
                else if (row == 2)
                    acft.SetVelocityR(v);
                else
                    acft.SetVelocity2(v);
            }
            if (CduActive)
                CduActive->SetRSK(row, text + QStringLiteral("KT"));
            ExecuteModification();
        }
        sp_[1].clear();
    }
}

void clsFMS::SelectFromRte(int row, const QString& text)
{
    if (!SetTableForIdent(text))
        return;
    int count = 0;
    NavRecordset rows = OpenIdentRecords(text, count);
    const bool isFix = NavTableName == QLatin1String("Fixes");
    clsCDU& rte = Page(QStringLiteral("Rte"));
    if (count >= 2) {
        FillSelectPage(rows, count, isFix, QStringLiteral("Rte"));
        rows.Close();
        return;
    }
    if (count == 0) {
        CduActive = &rte;
        isError_ = true;
        MsgNotInDatabase();
        rte.SetRSK(row, QStringLiteral("-----"));
        rte.SetRSKlblAll(3, QString());
        rte.SetRSKAll(3, QString());
        rte.SetRSKAll(6, QString());
        rte.SetRSKAll(5, QStringLiteral("REVERSE>"));
        rte.UpdateChildren(6, 0, false);
        rte.SetPAGE(QStringLiteral("2"));
        rows.Close();
        return;
    }
    CduActive = &rte;
    const QString type = isFix ? QStringLiteral("INT") : rows.Value(QStringLiteral("Type")).toString();
    QString name = rows.Value(QStringLiteral("Name")).toString();
    if (name.isEmpty())
        name = text;
    const float lat = rows.Value(QStringLiteral("Lat")).toFloat();
    const float lon = rows.Value(QStringLiteral("Lon")).toFloat();
    if (!LineHadEntry) {
        const QString via = rte.LSK(row);
        if (via.contains(QLatin1String("---")) || via == QLatin1String("DIRECT")) {
            SetRouteEntry(text, via, lat, lon, type, name, 1);
            ActivateRoute(false);
        } else {
            int airwayCount = 0;
            NavRecordset airway = OpenAirwayRecords(via, text, airwayCount);
            if (airwayCount == 0) {
                isError_ = true;
                MsgInvalidEntry();
                rte.SetRSK(row, BoxPrompt(5));
            } else {
                SetRouteEntry(text, via, airway.Value(QStringLiteral("Lat")).toFloat(),
                              airway.Value(QStringLiteral("Lon")).toFloat(), type, name, 0);
                ActivateRoute(false);
            }
        }
    } else if (DiscontinuityCount == 0) {
        EnterWaypoint(IsLeftKey, row, text, name, lat, lon, type);
    }
    if (!rte.RSKAll(7).contains(QLatin1String("---"))) {
        rte.SetLSKAll(7, QStringLiteral("DIRECT"));
        if (RouteList.size() > 1)
            RouteList[1].Via = QStringLiteral("DIRECT");
    }
    if (!RouteActivated)
        SetRteActivatePrompt();
    ExtendRtePage();
    rows.Close();
}

void clsFMS::IntCrs(int row)
{
    clsCDU& legs = Page(QStringLiteral("Legs"));
    const QString text = legs.RSK(row);
    if (IsNumericText(text) && DirectToPending) {
        legs.SetLSKlblAll(1, text);
        Navigate::Position from;
        if (!RouteLegs.empty())
            from = {RouteLegs[0].Lat, RouteLegs[0].Lon};
        Navigate::Position centre;
        if (services_.planning)
            centre = {static_cast<float>(services_.planning->MapLat()),
                      static_cast<float>(services_.planning->MapLon())};
        const auto point = Navigate::IntersectBearing(text, from, centre);
        const Navigate::Position p = point.value_or(from);
        InsertLeg(1, QStringLiteral("INTCR"), QStringLiteral("intercept"), p.Lat, p.Lon, QStringLiteral("CUS"), false);
        RebuildRouteFromLegs();
        ActivateRoute(false);
        UpdatePageState(legs);
        legs.TITLE = legs.State + QStringLiteral(" RTE LEGS");
        clsCDU& rte = Page(QStringLiteral("Rte"));
        UpdatePageState(rte);
        rte.TITLE = rte.State + QStringLiteral(" RTE");
    } else {
        legs.SetRSK(row, legs.LSKlblAll(1));
    }
}

void clsFMS::ArrOtherAirport(int row, const QString& text)
{
    NavTableName = QStringLiteral("Airports");
    int count = 0;
    OpenNavRecords(text, count);
    if (count == 0) {
        isError_ = true;
        MsgNotInDatabase();
        return;
    }
    clsCDU& arr = Page(QStringLiteral("Arr"));
    QString runway;
    if (row != 1 && arr.CEN(1) == QLatin1String("<SEL>"))
        runway = arr.RSK(1);
    NavRecordset rows = OpenRunwayRecords(text, modMain::TextAfter(runway, QLatin1Char(' ')), count);
    if (count == 0) {
        isError_ = true;
        MsgNotInDatabase();
        return;
    }
    Page(QStringLiteral("Rte")).SetRSKAll(1, text);
    BuildArrDepLists(text, rows);
    if (!runway.isEmpty())
        arr.SetCEN(1, QStringLiteral("<SEL>"));
}

void clsFMS::ArrChoice(const QString& text)
{
    const QString airport = CduActive ? CduActive->TITLE.left(4) : QString();
    int count = 0;
    NavRecordset rows = OpenRunwayRecords(airport, modMain::TextAfter(text, QLatin1Char(' ')), count);
    clsTrip& trip = Trip();
    FmsAirports::CopyAirport(trip.Des(), trip.ALT());
    // Without the runway the destination keeps its runway: a half-copied row helps nobody.
    if (count > 0)
        FmsAirports::CopyRunwayRecord(trip.Des(), rows);
    trip.Des().IsDisc = 1;
    trip.Des().IsMod = 1;
    ClearExecPending();
    BuildArrDepLists(airport, rows);
    if (RouteList.size() > 1 && RouteList.back().ID.startsWith(QLatin1String("RX-")))
        RouteList.pop_back();
    ActivateRoute(false);
    RebuildRteFirstSubPage();
    AppSelection = 1;
    MarkArrSelections();
}

void clsFMS::RebuildRteFirstSubPage()
{
    clsCDU& rte = Page(QStringLiteral("Rte"));
    rte.AddPage(-(rte.PAGES() - 1));
    rte.SetPAGE(QStringLiteral("1"));
    BuildRoutePages();
    UpdatePageState(rte);
    rte.TITLE = rte.State + QStringLiteral(" RTE");
    clsCDU& legs = Page(QStringLiteral("Legs"));
    UpdatePageState(legs);
    legs.TITLE = legs.State + QStringLiteral(" RTE LEGS");
}
