#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <optional>
#include "common/files/RegularFile.h"

#include "client/fms/FmsText.h"
#include "client/fms/IFmsPanel.h"
#include "client/fms/clsFMS.h"
#include "client/planning/Navigate.h"
#include "client/planning/PlanningContext.h"
#include "client/planning/clsAcft.h"
#include "common/classic/Conversions.h"
#include "common/fmsfiles/FmsLineFile.h"
#include "common/helpers/modClientHelpers.h"
#include "common/log/Log.h"

// The pages that list the route and its choices: RTE with its route
// sub-pages, SELECT, DEP and ARR; the LEGS page with its predictions; and the
// vertical profile the LEGS page reads.

namespace {

constexpr int32_t kMagenta = 0xFF00FF;
constexpr int32_t kCyan = 0xFFFF00;
constexpr int32_t kWhite = 0xFFFFFF;
const QString kDiscLabel = QStringLiteral("--ROUTE DISCONTINUITY--");

// Relative list position r (1, 2, .. 5, 7, .. 11, 13 ..) of display entry i.
int ListPosition(int i) { return i + (i - 1) / 5; }

// Whole number at or below.
int Int(double v) { return static_cast<int>(std::floor(v)); }

}  // namespace

// ---- RTE -------------------------------------------------------------------------

void clsFMS::ShowRtePage(int& isImpl)
{
    clsCDU& page = Page(QStringLiteral("Rte"));
    if (isImpl != 0) {
        isImpl = 0;
        return;
    }
    if (!page.Initialised) {
        page.CduDisplay = display_;
        page.InitCduPages(QStringLiteral("Rte"));
        page.SetLSK(1, FmsText::BoxPrompt(4));
        page.SetRSK(1, FmsText::BoxPrompt(4));
    } else {
        page.AddPage(-(page.PAGES() - 1));
        BuildRoutePages();
    }
    EndPage(page);
    ProtectLinkLines(page);
}

void clsFMS::BuildRoutePages()
{
    clsTrip& trip = Trip();
    if (trip.NumOfWaypts == 0)
        return;
    clsCDU& page = Page(QStringLiteral("Rte"));
    RouteList.assign(1, TripWaypoint{});
    ExecutedRouteList.assign(1, TripWaypoint{});
    RteHasOpenEntry = false;
    if (page.PAGES() == 1)
        page.AddPage(1);

    const auto& trips = TripWaypointList();
    const int n = static_cast<int>(trips.size()) - 1;
    DiscontinuityCount = 0;
    ModifiedLegCount = 0;
    for (int j = 1; j <= n; ++j) {
        if (trips[static_cast<size_t>(j)].IsDisc)
            ++DiscontinuityCount;
        if (trips[static_cast<size_t>(j)].IsMod)
            ++ModifiedLegCount;
    }
    if (ModifiedLegCount > 0) {
        trip.dep().IsMod = kTrue;
        ++ModifiedLegCount;
    }
    if (trip.Des().IsMod)
        ++ModifiedLegCount;
    const bool hasRunway = trip.Des().RwNr != QLatin1String("0");
    if (hasRunway) {
        if (trip.Des().IsDisc)
            ++DiscontinuityCount;
        page.AddPage(Int((n + DiscontinuityCount) / 5.0));
    } else {
        page.AddPage(Int((n + DiscontinuityCount - 1) / 5.0));
    }

    // Entries the navigation database does not hold are left out.
    int k = 1;
    for (int j = 1; j <= n; ++j) {
        const TripWaypoint& from = trips[static_cast<size_t>(j)];
        const QString type = from.Type.trimmed();
        float lat = from.Lat, lon = from.Lon;
        if (type != QLatin1String("CUS")) {
            NavTableName = type == QLatin1String("INT") ? QStringLiteral("Fixes") : QStringLiteral("Navaids");
            int count = 0;
            NavRecordset rows = FindNavRecordAt(from, from.Lat, from.Lon, count);
            if (count == 0)
                continue;
            lat = rows.Value(QStringLiteral("Lat")).toFloat();
            lon = rows.Value(QStringLiteral("Lon")).toFloat();
        }
        TripWaypoint& to = RouteEntry(k);
        to.ID = from.ID;
        to.Name = from.Name;
        to.Via = from.Via;
        to.Type = from.Type;
        to.IsDisc = from.IsDisc;
        to.IsMod = from.IsMod;
        to.Lat = lat;
        to.Lon = lon;
        ++k;
    }

    std::vector<TripWaypoint> shown;
    for (size_t i = 1; i < RouteList.size(); ++i) {
        shown.push_back(RouteList[i]);
        if (RouteList[i].IsDisc) {
            TripWaypoint box;
            box.ID = FmsText::BoxPrompt(5);
            shown.push_back(box);
        }
    }
    const int p = static_cast<int>(shown.size());
    bool afterBox = false;
    int r = 1;
    for (int i = 1; i <= p; ++i) {
        r = ListPosition(i);
        const int line = r + 6;
        const TripWaypoint& e = shown[static_cast<size_t>(i - 1)];
        page.SetRSKAll(line, e.ID);
        page.SetLSKAll(line, e.Via);
        if (e.ID != FmsText::BoxPrompt(5)) {
            page.SetCENlblColAll(line, QStringLiteral("C"));
            if (afterBox) {
                page.SetLSKlblAll(line, QString());
                page.SetCENlblAll(line, kDiscLabel);
                afterBox = false;
            } else {
                page.SetCENlblAll(line, QString());
            }
        } else {
            afterBox = true;
        }
        if (e.Via == QLatin1String("-----"))
            RteHasOpenEntry = true;
    }
    r = p > 0 ? r + 1 : 1;
    int lineCount = p;
    if (hasRunway && RouteActivated) {
        if (r % 6 == 0)
            ++r;
        if (trip.Des().IsDisc) {
            page.SetRSKAll(r + 6, FmsText::BoxPrompt(5));
            page.SetLSKAll(r + 6, QString());
            page.SetCENlblColAll(r + 6, QStringLiteral("C"));
            page.SetCENlblAll(r + 6, kDiscLabel);
            ++r;
            if (r % 6 == 0)
                ++r;
            lineCount = p + 2;
        } else {
            lineCount = p + 1;
        }
        page.SetRSKAll(r + 6, QStringLiteral("RW") + trip.Des().RwNr);
        page.SetLSKAll(r + 6, QStringLiteral("DIRECT"));
        ++r;
    }
    if (lineCount % 5 > 0) {
        if (r % 6 == 0)
            ++r;
        page.SetLSKAll(r + 6, QStringLiteral("-----"));
        page.SetRSKAll(r + 6, QStringLiteral("-----"));
    }
    if (!RouteActivated && !isError_ && DiscontinuityCount == 0 && !RteHasOpenEntry)
        SetRteActivatePrompt();
    if (DiscontinuityCount > 0)
        ModificationPending = false;
    else if (RouteActivated && !ModificationPending)
        SetExecPending();
}

// ---- SELECT, DEP, ARR ------------------------------------------------------------

void clsFMS::ShowSelectPage(int& isImpl) { ShowLayoutPage(QStringLiteral("Select"), isImpl); }

void clsFMS::ShowDepPage(int& isImpl)
{
    clsCDU& page = Page(QStringLiteral("Dep"));
    if (!BeginPage(page, isImpl, QStringLiteral("Dep")))
        return;
    for (int row : {2, 3, 4})
        page.SetLSKRo(row, true);
    for (int row : {3, 4})
        page.SetRSKRo(row, true);
    EndPage(page);
}

void clsFMS::ShowArrPage(int& isImpl)
{
    clsCDU& page = Page(QStringLiteral("Arr"));
    if (!BeginPage(page, isImpl, QStringLiteral("Arr")))
        return;
    page.SetRSKlbl(3, QStringLiteral("RWY EXT"));
    page.SetRSK(3, QStringLiteral("--.-"));
    page.SetRSKRo(3, false);
    EndPage(page);
}

void clsFMS::DropPage(const QString& name)
{
    // Emptied in place: callers up the key's road still hold the page.
    auto it = pages_.find(name);
    if (it == pages_.end())
        return;
    clsCDU fresh(this);
    fresh.name.clear();
    *it->second = fresh;
}

void clsFMS::FillSelectPage(NavRecordset& records, int count, bool isFix, const QString& parent)
{
    SelectRecords = records;
    DropPage(QStringLiteral("Select"));
    int isImpl = 0;
    ShowSelectPage(isImpl);
    clsCDU& page = Page(QStringLiteral("Select"));
    page.AddPage(Int((count - 1) / 5.0));
    int b = 1;
    for (records.MoveFirst(); !records.IsEnd(); records.MoveNext(), ++b) {
        page.SetLSKlblAll(b, records.Value(QStringLiteral("id")).toString());
        page.SetCENColAll(b, QStringLiteral("L"));
        if (isFix) {
            page.SetCENlblAll(b, QStringLiteral("FIX"));
            page.SetTypeListAll(b, QStringLiteral("INT"));
        } else {
            const QString type = records.Value(QStringLiteral("Type")).toString();
            page.SetCENlblAll(b, type);
            page.SetTypeListAll(b, type);
            page.SetLSKAll(b, records.Value(QStringLiteral("Freq")).toString());
        }
        const float lat = records.Value(QStringLiteral("Lat")).toFloat();
        const float lon = records.Value(QStringLiteral("Lon")).toFloat();
        page.SetLatListAll(b, lat);
        page.SetLonListAll(b, lon);
        // A candidate without a name is listed by its ident.
        QString name = records.Value(QStringLiteral("name")).toString();
        if (name.isEmpty())
            name = records.Value(QStringLiteral("id")).toString();
        page.SetNameListAll(b, name);
        page.SetCENAll(b, FormatLatLon(lat, QStringLiteral("Lat")));
        page.SetRSKAll(b, FormatLatLon(lon, QStringLiteral("Lon")));
    }
    records.MoveFirst();
    page.ParentName = parent;
}

void clsFMS::BuildArrDepLists(const QString& airport, NavRecordset& records)
{
    const int n = records.Count();
    DropPage(QStringLiteral("Arr"));
    int isImpl = 0;
    ShowArrPage(isImpl);
    clsCDU& page = Page(QStringLiteral("Arr"));
    page.AddPage(CInt((n - 1) / 5.0));
    page.SetRSKlblAll(1, QStringLiteral("APPROACHES"));
    int runwaysLine = 0;
    int i = 1;
    for (records.MoveFirst(); !records.IsEnd(); records.MoveNext(), ++i) {
        const int line = ListPosition(i);
        const QString rwy = records.Value(QStringLiteral("rwy")).toString().trimmed();
        const bool ils = records.Value(QStringLiteral("Freq")).toDouble() > 0;
        page.SetRSKAll(line, ils ? QStringLiteral("ILS ") + rwy : rwy);
        if (!ils && runwaysLine == 0)
            runwaysLine = line;
    }
    records.MoveFirst();
    if (runwaysLine > 0)
        page.SetRSKlblAll(runwaysLine, QStringLiteral("RUNWAYS"));
    const QString kept = page.PAGE();
    for (int p = 1; p <= page.PAGES(); ++p) {
        page.SetPAGE(QString::number(p));
        for (int row = 1; row <= 6; ++row)
            page.SetRSKRo(row, true);
    }
    page.SetPAGE(QStringLiteral("1"));
    page.SetRSKRo(3, false);
    page.SetLSK(1, QStringLiteral("-NONE-"));
    page.TITLE = airport + QStringLiteral(" ARRIVALS");
    page.UpdateChildren(1, 1, true);
    page.UpdateChildren(6, 6, false, true);
    page.UpdateChildren(6, 6, true);
    page.SetPAGE(kept);
}

void clsFMS::MarkArrSelections()
{
    if (!CduActive)
        return;
    clsCDU& page = *CduActive;
    QString marker, align;
    if (StarSelection != AppSelection) {
        if (StarSelection > 0) {
            page.SetCENCol(StarSelection, QStringLiteral("L"));
            page.SetCEN(StarSelection, QStringLiteral("<SEL>"));
        }
        marker = QStringLiteral("<SEL>");
        align = QStringLiteral("R");
    } else {
        marker = QStringLiteral("<SEL>    <SEL>");
        align = QStringLiteral("L");
    }
    if (AppSelection > 0) {
        page.SetCENCol(AppSelection, align);
        page.SetCEN(AppSelection, marker);
    }
}

// ---- LEGS ------------------------------------------------------------------------

void clsFMS::ShowLegsPage(int& isImpl)
{
    clsCDU& page = Page(QStringLiteral("Legs"));
    if (isImpl != 0) {
        isImpl = 0;
        return;
    }
    if (page.Initialised) {
        for (int line = 1; line <= 5; ++line) {
            page.SetLSKAll(line, QString());
            page.SetRSKAll(line, QString());
            page.SetCENAll(line, QString());
            page.SetLSKlblAll(line, QString());
            page.SetRSKlblAll(line, QString());
            page.SetCENlblAll(line, QString());
        }
    } else {
        page.CduDisplay = display_;
        page.InitCduPages(QStringLiteral("Legs"));
    }
    // A missing or unreadable NDMODE means the ND is not in PLAN mode; one
    // that holds no mode 1 to 7 means the same and is logged, once until its
    // content changes (EXEC shows this page on every sequencing).
    const QString share = Panel().FMCShare();
    std::optional<int> mode;
    if (!share.isEmpty() && QFileInfo::exists(share + QStringLiteral("NDMODE"))) {
        const QString item = FmsLineFile::ReadFirstItem(share + QStringLiteral("NDMODE"));
        mode = FmsLineFile::ParseNumber(item, 1, 7);
        if (mode) {
            refusedNdMode_.reset();
        } else if (refusedNdMode_ != item) {
            refusedNdMode_ = item;
            WriteLog(QStringLiteral("NDMODE: no display mode 1 to 7: ") + RegularFile::Excerpt(item));
        }
    }
    if (mode && *mode == 7) {
        page.SetRSKAll(6, QStringLiteral("STEP>"));
        StepIndex = 0;
        StepMarkerText = QStringLiteral("<CTR>");
    } else {
        page.SetRSKAll(6, QStringLiteral("RTE DATA>"));
        StepMarkerText.clear();
    }
    page.AddPage(-(page.PAGES() - 1));
    BuildLegsPages();
    EndPage(page);
    ProtectLinkLines(page);
}

void clsFMS::BuildLegsPages()
{
    clsCDU& page = Page(QStringLiteral("Legs"));
    const bool ready = RouteActivated && IsTakeoffComplete() && IsPerfInitComplete() && IsN1LimitComplete();
    float tc = 0, td = 0;
    FindProfileTopPoints(tc, td);
    RemoveProfilePoints();
    if (RouteLegs.empty())
        RouteLegs.resize(1);

    const int U = static_cast<int>(RouteLegs.size()) - 1;
    const RouteRecord box = [] {
        RouteRecord r;
        r.Ident = FmsText::BoxPrompt(5);
        r.Type.clear();
        return r;
    }();
    // Position r of the list is line r's content; position 0 the FROM point.
    std::vector<RouteRecord> list(static_cast<size_t>(std::max(U, 0)) + 1);
    for (RouteRecord& r : list)
        r.Ident.clear();
    // The FROM point is drawn with the route: its colour is the route's,
    // not the 0 nothing else would give it.
    if (U >= 0)
        RouteLegs[0].Color = IsExecuted() ? kMagenta : kCyan;
    list[0] = RouteLegs[0];
    const int L = RouteActivated ? U - 1 : U - 2;
    int r = 1;
    for (int s = 1; s <= L; ++s) {
        RouteRecord& leg = RouteLegs[static_cast<size_t>(s)];
        if (leg.IsDisc) {
            list.resize(list.size() + 1);
            list[static_cast<size_t>(r)] = leg;
            list[static_cast<size_t>(r + 1)] = box;
            leg.Color = kWhite;
            r += 2;
        } else if (leg.IsMod) {
            list[static_cast<size_t>(r)] = leg;
            leg.Color = kWhite;
            ++r;
        } else {
            list[static_cast<size_t>(r)] = leg;
            if (IsExecuted()) {
                leg.Color = kMagenta;
            } else {
                leg.Color = kCyan;
                leg.IsMod = kTrue;
            }
            ++r;
        }
    }
    const int u = static_cast<int>(list.size()) - 1;
    DiscontinuityCount = 0;
    ModifiedLegCount = 0;
    for (int i = 1; i <= u; ++i) {
        if (list[static_cast<size_t>(i)].IsDisc)
            ++DiscontinuityCount;
        if (list[static_cast<size_t>(i)].IsMod)
            ++ModifiedLegCount;
    }
    if (DiscontinuityCount > 0) {
        for (int i = U; i >= 0; --i) {
            RouteRecord& leg = RouteLegs[static_cast<size_t>(i)];
            if (leg.IsDisc) {
                if (i + 1 <= U) {
                    RouteLegs[static_cast<size_t>(i + 1)].IsMod = 0;
                    RouteLegs[static_cast<size_t>(i + 1)].Color = kMagenta;
                }
            } else {
                leg.IsMod = kTrue;
                leg.Color = kWhite;
            }
        }
    }
    if (u > 0)
        page.AddPage(Int((u - 1) / 5.0));
    // Every filled position is shown: the destination too, also after a
    // discontinuity.
    const int V = r - 1;
    if (StepIndex > V)
        StepIndex = 0;
    int open = 1;

    clsAcft& acft = TripAcft();
    const int32_t trans = Trip().TransAltitude;
    float speed = 0;
    bool discDue = false;
    for (int block = 0;; ++block) {
        bool stop = false;
        for (int row = 1; row <= 5; ++row) {
            const int m = block * 6 + row;
            const int pos = 5 * (m / 6) + (m % 6);
            if (pos > V) {
                stop = true;
                break;
            }
            const RouteRecord& rec = list[static_cast<size_t>(pos)];
            page.SetCENAll(m, QString());
            if (pos == StepIndex) {
                page.SetCENColAll(m, QStringLiteral("L"));
                page.SetCENAll(m, StepMarkerText);
                open = (pos - 1) / 5 + 1;
            }
            const bool isBox = rec.Ident == FmsText::BoxPrompt(5);
            if (isBox) {
                page.SetLSKlblAll(m, QStringLiteral("THEN"));
                page.SetLSKAll(m, rec.Ident);
                discDue = true;
            } else {
                const QString ident = rec.Ident.trimmed();
                page.SetLSKAll(m, IsRunwayNumber(ident) ? QStringLiteral("RW") + ident : ident);
                page.SetCENlblColAll(m, QStringLiteral("C"));
                if (discDue) {
                    page.SetLSKlblAll(m, QString());
                    page.SetCENlblAll(m, kDiscLabel);
                    discDue = false;
                } else if (pos == 1 && DirectToPending) {
                    DirectToLayout(page, m);
                } else if (pos == 1) {
                    page.SetLSKlblAll(m, FmsText::NumberText(RouteLegs[0].CrsOut) + FmsText::kDegree);
                    page.SetCENlblAll(m, FmsText::NumberText(modClient::RoundToDecimals(DxToActiveWaypoint(), 1)));
                } else {
                    page.SetLSKlblAll(m, FmsText::NumberText(
                                             modClient::RoundToDecimals(list[static_cast<size_t>(pos - 1)].CrsOut, 1)));
                    page.SetCENlblAll(
                        m, FmsText::NumberText(modClient::RoundToDecimals(rec.DxInt, 1)) + QStringLiteral(" NM"));
                }
            }
            // The speed the point is planned to pass at, carried over from line to line.
            if (!isBox) {
                const bool beyondTC = IndexBeyondTC(rec.Ident);
                const bool beyondTD = IndexBeyondTD(rec.Ident);
                if (!beyondTC) {
                    const float ias = rec.Alt < trans ? acft.ClimbIasLowSegment : acft.ClimbIasHighSegment;
                    speed = acft.CalcMachForFL(ias, rec.Alt) >= acft.ClimbMach ? acft.ClimbMach : ias;
                } else if (!beyondTD) {
                    float ias = acft.InitialCruiseIAS();
                    if (td - tc > 0)
                        ias = acft.InitialCruiseIAS() -
                              (rec.DxAc - tc) * (acft.InitialCruiseIAS() - acft.CruiseIAS()) / (td - tc);
                    const float mach = acft.CalcMachForFL(ias, rec.Alt);
                    speed = mach < acft.CruiseMach ? mach : acft.CruiseMach;
                } else {
                    const float ias = rec.Alt < trans ? acft.DescentIasLowSegment : acft.DescentIasHighSegment;
                    speed = acft.CalcMachForFL(ias, rec.Alt) >= acft.DescentMach ? acft.DescentMach : ias;
                }
            }
            if (!RouteActivated && !DirectToPending) {
                const QString type = rec.Type.trimmed();
                if (isBox)
                    page.SetRSKAll(m, QString());
                else if (type == QLatin1String("CUS") || type == QLatin1String("APT") || type == QLatin1String("RWY"))
                    page.SetRSKAll(m, QStringLiteral("-- / ") + FormatAltitude(rec.Alt));
                else
                    page.SetRSKAll(m, QStringLiteral("-- / --"));
            } else if (RouteActivated && ready) {
                // A THEN line has no point and so no prediction.
                page.SetRSKAll(m, isBox ? QString()
                                        : FmsText::NumberText(speed) + QStringLiteral(" / ") + FormatAltitude(rec.Alt));
            }
        }
        if (stop)
            break;
    }
    page.SetPAGE(QString::number(open));
    if (DiscontinuityCount > 0)
        ModificationPending = false;
    else if (RouteActivated && !ModificationPending)
        SetExecPending();
}

void clsFMS::DirectToLayout(clsCDU& page, int line)
{
    const QString rule = QStringLiteral("-------------");
    page.SetLSKlblAll(6, rule);
    page.SetCENlblAll(6, QStringLiteral("----"));
    page.SetRSKlblAll(6, QString());
    page.SetRSKlblAll(6, QStringLiteral("INT CRS"));
    page.SetRSKAll(6, FmsText::NumberText(InterceptCourse));
    page.SetRSKRo(6, false);
    page.SetRSKAll(5, QStringLiteral("ABEAM PTS>"));
    page.SetCENlblAll(5, QStringLiteral("         ----"));
    page.SetRSKlblAll(5, rule);
    page.SetCENlblAll(line, FmsText::NumberText(modClient::RoundToDecimals(DxToActiveWaypoint(), 1)));
    page.SetLSKlblAll(line, FmsText::NumberText(modClient::RoundToDecimals(CrsToActiveWaypoint, 1)));
    RouteRecord& from = RouteLegs[0];
    if (services_.planning) {
        from.Lat = static_cast<float>(services_.planning->MapLat());
        from.Lon = static_cast<float>(services_.planning->MapLon());
    }
    from.TT = modClient::RoundToDecimals(CrsToActiveWaypoint, 1);
    from.IsMod = kTrue;
    for (size_t i : {size_t{1}, size_t{2}})
        if (i < RouteLegs.size())
            RouteLegs[i].IsMod = 0;
    page.UpdateChildren(5, 5, false, true);
    page.UpdateChildren(6, 6, false, true);
}

// ---- Vertical profile -------------------------------------------------------------

void clsFMS::RemoveProfilePoints()
{
    if (RouteLegs.size() < 2)
        return;
    // The point after a removed one is reached from the point before it: it
    // takes that leg's figures. The end of descent lies beside the last leg,
    // on the runway's line, and the record after it kept the course and the
    // length from there (the runway's course, a mile or so), which LNAV
    // turned by and the LEGS page showed.
    std::vector<RouteRecord> kept{RouteLegs[0]};
    bool removed = false;
    for (size_t i = 1; i < RouteLegs.size(); ++i) {
        const RouteRecord& r = RouteLegs[i];
        if (r.Type.trimmed() == QLatin1String("PRF")) {
            removed = true;
            continue;
        }
        kept.push_back(r);
        if (removed && !r.Type.trimmed().isEmpty())
            Navigate::SetLegFigures(kept[kept.size() - 2], kept.back());
        removed = false;
    }
    RouteLegs = std::move(kept);
}

void clsFMS::FindProfileTopPoints(float& tcDx, float& tdDx) const
{
    if (!isExecuted_)
        return;
    for (size_t i = 1; i < ProfileLegs.size(); ++i) {
        const QString ident = ProfileLegs[i].Ident.trimmed();
        if (ident == QLatin1String("T/C"))
            tcDx = ProfileLegs[i].DxAc;
        if (ident == QLatin1String("T/D"))
            tdDx = ProfileLegs[i].DxAc;
    }
}

bool clsFMS::IndexBeyond(const QString& entry, const QString& top) const
{
    const int last = static_cast<int>(ProfileLegs.size()) - 2;  // the empty last element is never examined
    int i = 1;
    while (i <= last && ProfileLegs[static_cast<size_t>(i)].Ident != entry)
        ++i;
    for (; i <= last; ++i)
        if (ProfileLegs[static_cast<size_t>(i)].Ident.trimmed() == top)
            return false;
    return true;
}

bool clsFMS::IndexBeyondTC(const QString& ident) { return IndexBeyond(ident, QStringLiteral("T/C")); }

bool clsFMS::IndexBeyondTD(const QString& ident) { return IndexBeyond(ident, QStringLiteral("T/D")); }

QString clsFMS::FormatAltitude(int32_t alt) const
{
    const int32_t trans = services_.trip ? services_.trip->TransAltitude : 0;
    if (alt < trans)
        return QString::number(alt);
    return QStringLiteral("FL") + QString::number(alt / 100);
}
