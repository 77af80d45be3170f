#include "client/fms/clsFMS.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include "client/fms/CduPageFile.h"
#include "client/fms/FmsText.h"
#include "client/fms/IFmsPanel.h"
#include "client/planning/PlanPaths.h"
#include "client/planning/PlanningContext.h"
#include "client/planning/clsAcft.h"
#include "client/planning/clsCfg.h"
#include "client/state/PanelState.h"
#include "common/classic/RuntimeError.h"
#include "common/ini/IniDocument.h"
#include "common/log/Log.h"
#include "tridomo/control/UserTridomo.h"

namespace {

// Writes element i, growing the list to 0..i first.
void SetGrowing(std::vector<QString>& list, int i, const QString& text)
{
    if (i < 0)
        return;
    if (i >= static_cast<int>(list.size()))
        list.resize(static_cast<size_t>(i) + 1);
    list[static_cast<size_t>(i)] = text;
}

QString Element(const std::vector<QString>& list, int i)
{
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : QString();
}

}  // namespace

clsFMS::clsFMS(FmsServices services) : services_(std::move(services)) { RouteList.resize(1); }

clsFMS::~clsFMS() = default;

float clsFMS::Factor(int rating)
{
    switch (rating) {
        case DerateRating::Full:
            return 1.0f;
        case DerateRating::Derate1:
            return 0.97f;
        case DerateRating::Derate2:
            return 0.94f;
        default:
            return 0.0f;
    }
}

clsTrip& clsFMS::Trip() const
{
    if (!services_.trip)
        throw RuntimeError(91, QStringLiteral("The FMS has no trip"));
    return *services_.trip;
}

clsAcft& clsFMS::TripAcft() const { return Trip().Acft(); }

IFmsPanel& clsFMS::Panel() const
{
    static FixedFmsPanel none;
    return services_.panel ? *services_.panel : none;
}

// ---- IFmsLink ------------------------------------------------------------------

void clsFMS::ConfigFms(bool reload)
{
    if (services_.configure)
        services_.configure(reload);
}

QString clsFMS::Aircraft() const { return services_.cfg ? services_.cfg->Aircraft() : QString(); }

void clsFMS::SetCduDisplay(UserTridomo* cdu)
{
    // A rebuilt panel brings a new display: every page writes to that one.
    display_ = cdu;
    for (auto& [name, page] : pages_)
        page->CduDisplay = display_;
}

void clsFMS::CduDisplayGone(const UserTridomo* cdu)
{
    if (cdu && display_ == cdu)
        SetCduDisplay(nullptr);
}

void clsFMS::TellRouteMissing()
{
    // Once per plan read without legs: the log says what the crew reads.
    WriteLog(QStringLiteral("CDU message: ") + QLatin1String(kRouteClearedMessage));
    routeMissing_ = true;
    isMess_ = true;
    sp_[3] = QString::fromLatin1(kRouteClearedMessage);
    if (isInitialised_)
        RedrawScratchpad();
}

void clsFMS::RouteBack()
{
    if (!routeMissing_)
        return;
    routeMissing_ = false;
    if (isMess_ && sp_[3] == QLatin1String(kRouteClearedMessage)) {
        sp_[3].clear();
        isMess_ = false;
        if (isInitialised_)
            RedrawScratchpad();
    }
}

void clsFMS::Initialise(bool loadfirst)
{
    fmsAircraft_ = std::make_unique<clsAcft>(services_.planning);
    const QString file = services_.cfg ? services_.cfg->AircraftFile() : QString();
    if (!file.isEmpty()) {
        try {
            // Read once: the file lies on the master's share.
            IniDocument doc;
            doc.Load(file);
            fmsAircraft_->ReadAcftSection(doc, file, QStringLiteral("General"));
            fmsAircraft_->ReadAcftSection(doc, file, QStringLiteral("ApConfig"));
        } catch (const RuntimeError& e) {
            if (services_.report)
                services_.report(e.Description());
        }
    }
    if (loadfirst) {
        sp_ = {};
        // A message the crew has not cleared yet survives a new panel.
        if (routeMissing_) {
            isMess_ = true;
            sp_[3] = QString::fromLatin1(kRouteClearedMessage);
        }
        int isImpl = 0;
        ShowIdentPage(isImpl);
        isImpl = 0;
        ShowMenuPage(isImpl);
        lastFmcPage_ = &Page(QStringLiteral("Ident"));
    } else if (lastFmcPage_) {
        CduActive = lastFmcPage_;
        Redraw();
    }
    isInitialised_ = true;
}

// ---- Pages ----------------------------------------------------------------------

clsCDU& clsFMS::Page(const QString& name)
{
    auto& slot = pages_[name];
    if (!slot) {
        slot = std::make_unique<clsCDU>(this);
        slot->name.clear();
    }
    return *slot;
}

QString clsFMS::LayoutPath(const QString& pageName) const
{
    const QString folder = PlanPaths::AircraftFolder(Panel().FMCShare(), Aircraft());
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("init/") + pageName + QStringLiteral(".txt");
}

bool clsFMS::LoadLayout(const QString& pageName, CduLayout& layout)
{
    const QString path = LayoutPath(pageName);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        const QString shown = path.isEmpty() ? pageName + QStringLiteral(".txt") : path;
        // Once per file: the page stays empty and the run goes on.
        if (reportedLayouts_.insert(shown).second) {
            const QString text = shown + QStringLiteral(" not found");
            if (services_.report)
                services_.report(text);
            else
                WriteLog(text);
        }
        return false;
    }
    layout = CduLayout::Parse(file.readAll());
    for (const QString& problem : layout.problems)
        WriteLog(QStringLiteral("CDU page file %1: %2; the page is read up to there").arg(path, problem));
    return true;
}

bool clsFMS::BeginPage(clsCDU& page, int& isImpl, const QString& layout, bool* firstBuild)
{
    if (isImpl != 0) {
        isImpl = 0;
        return false;
    }
    const bool first = !page.Initialised;
    if (first) {
        page.CduDisplay = display_;
        page.InitCduPages(layout);
    }
    if (firstBuild)
        *firstBuild = first;
    return true;
}

void clsFMS::EndPage(clsCDU& page, bool setLast)
{
    page.WriteToGauge();
    CduActive = &page;
    if (setLast)
        lastFmcPage_ = &page;
}

void clsFMS::ShowLayoutPage(const QString& layout, int& isImpl)
{
    clsCDU& page = Page(layout);
    if (!BeginPage(page, isImpl, layout))
        return;
    EndPage(page);
}

void clsFMS::Redraw()
{
    if (CduActive)
        CduActive->WriteToGauge();
}

void clsFMS::RedrawScratchpad()
{
    if (CduActive)
        CduActive->WriteToSP();
}

// ---- Scratchpad and messages -------------------------------------------------

QString clsFMS::Sp(int index) const { return index >= 0 && index <= 3 ? sp_[static_cast<size_t>(index)] : QString(); }

void clsFMS::SetSp(int index, const QString& text)
{
    if (index >= 0 && index <= 3)
        sp_[static_cast<size_t>(index)] = text;
}

void clsFMS::MsgNotInDatabase() { sp_[2] = QStringLiteral("NOT IN DATABASE"); }
void clsFMS::MsgInvalidEntry() { sp_[2] = QStringLiteral("INVALID ENTRY"); }
void clsFMS::MsgInvalidDelete() { sp_[2] = QStringLiteral("INVALID DELETE"); }

void clsFMS::SetMessageId(const QString& id)
{
    messageId_ = id;
    if (services_.tempDb.isOpen()) {
        QSqlQuery q(services_.tempDb);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT msg FROM FMCMsg WHERE Id = ?"));
        bool ok = false;
        const qlonglong number = id.trimmed().toLongLong(&ok);
        q.addBindValue(ok ? QVariant(number) : QVariant(id));
        if (!q.exec())
            throw RuntimeError(3146, QStringLiteral("FMCMsg: ") + q.lastError().text());
        if (q.next()) {
            isMess_ = true;
            sp_[3] = q.value(0).toString();
        }
    }
    Redraw();
}

void clsFMS::TakeRecordMessage(const QString& id)
{
    if (id != messageId_ && id != QLatin1String("0"))
        Guarded([&] { SetMessageId(id); });
}

void clsFMS::SetRecordGuidance(int lnavCriteria, float crossingLat, float crossingLon)
{
    LnavCriteria = lnavCriteria;
    CrossingLat = crossingLat;
    CrossingLon = crossingLon;
}

void clsFMS::SetRecordPhase(int phase, float dxToActive, float crsToActive)
{
    phaseOfFlight_ = phase;
    SetDxToActiveWaypoint(dxToActive);
    CrsToActiveWaypoint = crsToActive;
}

// ---- Phase, guidance, derates, file lists ---------------------------------

QString clsFMS::PhaseOfFlight() const { return FlightPhaseName(phaseOfFlight_); }

void clsFMS::SetDxToActiveWaypoint(float value)
{
    dxToActive_ = value;
    clsCDU& legs = Page(QStringLiteral("Legs"));
    legs.SetCENlblAll(1, FmsText::OneDecimal(value));
    if (CduActive == &legs && legs.PAGE() == QLatin1String("1"))
        legs.WriteToGauge();
}

QString clsFMS::StatusFiles(int i) const { return Element(statusFiles_, i); }
void clsFMS::SetStatusFiles(int i, const QString& name) { SetGrowing(statusFiles_, i, name); }
QString clsFMS::FlightplanFiles(int i) const { return Element(flightplanFiles_, i); }
void clsFMS::SetFlightplanFiles(int i, const QString& name) { SetGrowing(flightplanFiles_, i, name); }

void clsFMS::SetDerateTakeoff(int rating)
{
    derateTakeoff_ = rating;
    takeoffRatingText_ = fmsAircraft_ && rating >= 0 && rating <= 3 ? fmsAircraft_->EngineRating(rating) : QString();
    takeoffN1Limit_ = services_.trip ? TripAcft().TakeoffN1 * Factor(rating) : 0.0f;
}

void clsFMS::SetDerateClimb(int rating)
{
    derateClimb_ = rating;
    static const char* const texts[] = {"", "24KN1", "22KN1", "20KN1"};
    climbRatingText_ = rating >= 0 && rating <= 3 ? QLatin1String(texts[rating]) : QString();
    climbN1Limit_ = services_.trip ? TripAcft().ClimbN1 * Factor(rating) : 0.0f;
}

// ---- Lookups ---------------------------------------------------------------------

NavRecordset clsFMS::OpenNavRecords(const QString& id, int& count) const
{
    return Lookups().OpenNavRecords(NavTableName, id, count);
}

NavRecordset clsFMS::OpenRunwayRecords(const QString& airport, const QString& runway, int& count) const
{
    return Lookups().OpenRunwayRecords(airport, runway, count);
}

NavRecordset clsFMS::OpenAirwayRecords(const QString& airway, const QString& fix, int& count) const
{
    return Lookups().OpenAirwayRecords(airway, fix, count);
}

NavRecordset clsFMS::FindNavRecordAt(const TripWaypoint& waypoint, float lat, float lon, int& count) const
{
    return Lookups().FindNavRecordAt(NavTableName, waypoint, lat, lon, count);
}

NavRecordset clsFMS::FindWaypointByIdAndNAme(const QString& id, const QString& name, const QString& type,
                                             int& count) const
{
    return Lookups().FindWaypointByIdAndName(id, name, type, count);
}

bool clsFMS::AirwayHasFix(const QString& airway, const QString& fix) const
{
    return Lookups().AirwayHasFix(airway, fix);
}

QString clsFMS::NextFlightplanNumber(const QString& head) const
{
    return FmsPlans::NextFlightplanNumber(Panel().FMCShare() + QStringLiteral("plan/"),
                                          services_.trip ? services_.trip->name : QString(), head);
}

// ---- Helpers shared by the pages -------------------------------------------

void clsFMS::ProtectLinkLines(clsCDU& page)
{
    auto isLink = [](const QString& t) { return t.contains(QLatin1Char('<')) || t.contains(QLatin1Char('>')); };
    for (int row = 1; row <= 6; ++row) {
        if (isLink(page.LSK(row)))
            page.SetLSKRo(row, true);
        if (isLink(page.RSK(row)))
            page.SetRSKRo(row, true);
    }
}

QString clsFMS::FormatLatLon(float value, const QString& kind) { return FmsText::FormatLatLon(value, kind); }

bool clsFMS::IsRunwayNumber(const QString& text) { return FmsText::IsRunwayNumber(text); }
