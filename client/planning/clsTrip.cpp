#include "client/planning/clsTrip.h"
#include "client/planning/PlanKeys.h"
#include "client/planning/PlanPaths.h"
#include "client/planning/PlanningContext.h"
#include "client/planning/clsCfg.h"
#include "common/classic/RuntimeError.h"
#include "common/ini/IniDocument.h"
#include "common/log/Log.h"
#include "platform/dialogs/Dialogs.h"

using namespace PlanKeys;

std::vector<TripWaypoint>& TripWaypointList()
{
    static std::vector<TripWaypoint> list(2);
    return list;
}

clsTrip::clsTrip(clsCfg* cfg, IPlanningContext* context) : cfg_(cfg), context_(context) {}

clsApt& clsTrip::dep()
{
    if (!dep_)
        dep_ = std::make_unique<clsApt>(context_);
    return *dep_;
}

clsApt& clsTrip::Des()
{
    if (!des_)
        des_ = std::make_unique<clsApt>(context_);
    return *des_;
}

clsApt& clsTrip::ALT()
{
    if (!alt_)
        alt_ = std::make_unique<clsApt>(context_);
    return *alt_;
}

clsAcft& clsTrip::Acft()
{
    if (!acft_)
        acft_ = std::make_unique<clsAcft>(context_);
    return *acft_;
}

TripSources clsTrip::Sources()
{
    TripSources s;
    s.dep = &dep();
    s.des = &Des();
    s.toFlap = ToFlap;
    s.transAltitude = TransAltitude;
    s.cfg = cfg_;
    return s;
}

void clsTrip::SetTrpDb(const QString& file)
{
    // A name of four characters or fewer has no extension to drop: it stays.
    trpDb_ = file.size() > 4 ? file.left(file.size() - 4) : file;
}

void clsTrip::MissingData() { MsgBox(QStringLiteral("Missing data in ") + name, MsgButtons::Ok, MsgIcon::Critical); }

bool clsTrip::ReadTripSection(const IniDocument& doc, const QString& section, const QString& file)
{
    try {
        if (section == QLatin1String("General")) {
            const QString s = section;
            auto whole = [&](const char* key, double fallback, bool required) {
                const QString k = QLatin1String(key);
                const double v = required ? RequiredNumber(doc, file, s, k) : Number(doc, file, s, k, fallback);
                return v;
            };
            name = Text(doc, s, QStringLiteral("TripName"));
            trpDb_ = Text(doc, s, QStringLiteral("Database"));
            ZeroFw = ToLong(whole("ZeroFuelWeight", 0, true), Where(file, s, QStringLiteral("ZeroFuelWeight")));
            AltFu = ToInteger(whole("AlternateFuel", 0, true), Where(file, s, QStringLiteral("AlternateFuel")));
            FAFdx = ToInteger(whole("FAFDistance", 0, true), Where(file, s, QStringLiteral("FAFDistance")));
            TransAltitude =
                ToLong(whole("TransAltitude", 10000, false), Where(file, s, QStringLiteral("TransAltitude")));
            Acft().SetFuelReserve(
                ToSingle(whole("FuelReserve", 0, false), Where(file, s, QStringLiteral("FuelReserve"))));
            Acft().SetCruiseFL(ToLong(whole("CruiseFL", 0, false), Where(file, s, QStringLiteral("CruiseFL"))));
            const int16_t to = ToInteger(whole("DerateTakeoff", DerateRating::Full, false),
                                         Where(file, s, QStringLiteral("DerateTakeoff")));
            context_->SetDerateTakeoff(std::clamp<int>(to, DerateRating::Full, DerateRating::Derate2));
            const int16_t cl = ToInteger(whole("DerateClimb", DerateRating::Full, false),
                                         Where(file, s, QStringLiteral("DerateClimb")));
            context_->SetDerateClimb(std::clamp<int>(cl, DerateRating::Full, DerateRating::Derate2));
            FltRules = Text(doc, s, QStringLiteral("FlightRules"));
            FltDate = Text(doc, s, QStringLiteral("FlightDate"));
            ToFlap = ToInteger(whole("TakeoffFlap", 0, true), Where(file, s, QStringLiteral("TakeoffFlap")));
            LdFlap = ToInteger(whole("LandingFlap", 0, true), Where(file, s, QStringLiteral("LandingFlap")));
            WxSeason = Text(doc, s, QStringLiteral("Season"));
            WxType = Text(doc, s, QStringLiteral("Weather"));
            const int16_t count = ToInteger(whole("Waypoints", 0, true), Where(file, s, QStringLiteral("Waypoints")));
            // The list is indexed by the count: a negative one is no count, and
            // one far beyond any route is a garbled file (each waypoint costs
            // six key lookups in a section that grows with it).
            if (count < 0 || count > kMaxTripWaypoints)
                throw RuntimeError(ErrSubscript, Describe(ErrSubscript, Where(file, s, QStringLiteral("Waypoints"))));
            NumOfWaypts = count;
        } else if (section == QLatin1String("Waypoints")) {
            std::vector<TripWaypoint>& list = TripWaypointList();
            list.assign(2, TripWaypoint{});
            for (int n = 1; n <= NumOfWaypts; ++n) {
                if (static_cast<int>(list.size()) < n + 1)
                    list.resize(static_cast<size_t>(n) + 1);
                TripWaypoint& w = list[static_cast<size_t>(n)];
                const QString i = QString::number(n);
                w.ID = Text(doc, section, QStringLiteral("ID") + i);
                w.Name = Text(doc, section, QStringLiteral("Name") + i);
                w.Lat = ToSingle(Number(doc, file, section, QStringLiteral("Lat") + i, 0),
                                 Where(file, section, QStringLiteral("Lat") + i));
                w.Lon = ToSingle(Number(doc, file, section, QStringLiteral("Lon") + i, 0),
                                 Where(file, section, QStringLiteral("Lon") + i));
                w.Type = Text(doc, section, QStringLiteral("Type") + i);
                w.Via = Text(doc, section, QStringLiteral("Via") + i);
            }
        }
    } catch (const RuntimeError& e) {
        WriteLog(QStringLiteral("Trip: ") + e.Description());
        MissingData();
        return false;
    }
    return true;
}

void clsTrip::WriteTripSection(IniDocument& doc, const QString& section)
{
    auto text = [&](const char* key, const QString& v) { Put(doc, section, QLatin1String(key), Variant::FromText(v)); };
    auto num = [&](const char* key, const Variant& v) { Put(doc, section, QLatin1String(key), v); };
    if (section == QLatin1String("General")) {
        text("TripName", name);
        text("Database", trpDb_);
        num("ZeroFuelWeight", Variant::FromLong(ZeroFw));
        num("AlternateFuel", Variant::FromInteger(AltFu));
        num("FAFDistance", Variant::FromInteger(FAFdx));
        num("TransAltitude", Variant::FromLong(TransAltitude));
        num("FuelReserve", Variant::FromSingle(Acft().FuelReserve()));
        num("CruiseFL", Variant::FromLong(Acft().CruiseFL()));
        num("DerateTakeoff", Variant::FromInteger(static_cast<int16_t>(context_->DerateTakeoff())));
        num("DerateClimb", Variant::FromInteger(static_cast<int16_t>(context_->DerateClimb())));
        text("FlightRules", FltRules);
        text("FlightDate", FltDate);
        num("TakeoffFlap", Variant::FromInteger(ToFlap));
        num("LandingFlap", Variant::FromInteger(LdFlap));
        text("Season", WxSeason);
        text("Weather", WxType);
        num("Waypoints", Variant::FromInteger(NumOfWaypts));
    } else if (section == QLatin1String("Waypoints")) {
        const std::vector<TripWaypoint>& list = TripWaypointList();
        const int oldCount = NumOfWaypts;
        NumOfWaypts = static_cast<int16_t>(list.empty() ? 0 : list.size() - 1);
        for (int n = 1; n <= std::max<int>(NumOfWaypts, oldCount); ++n) {
            const QString i = QString::number(n);
            const bool blank = n > NumOfWaypts;
            const TripWaypoint w = blank ? TripWaypoint{} : list[static_cast<size_t>(n)];
            auto put = [&](const QString& key, const Variant& v) {
                Put(doc, section, key + i, blank ? Variant::FromText(QString()) : v);
            };
            put(QStringLiteral("ID"), Variant::FromText(w.ID));
            put(QStringLiteral("Name"), Variant::FromText(w.Name));
            put(QStringLiteral("Lat"), Variant::FromSingle(w.Lat));
            put(QStringLiteral("Lon"), Variant::FromSingle(w.Lon));
            put(QStringLiteral("Type"), Variant::FromText(w.Type));
            put(QStringLiteral("Via"), Variant::FromText(w.Via));
        }
    }
}

bool clsTrip::Init(const QString& tripName)
{
    const QString file = PlanPaths::TripFile(context_->FMCShare(), tripName);
    if (file.isEmpty()) {
        WriteLog(QStringLiteral("Trip: refused trip name \"%1\": not a plain name").arg(tripName.left(60)));
        return false;
    }
    IniDocument doc;
    doc.Load(file);
    ReadTripSection(doc, QStringLiteral("General"), file);
    ReadTripSection(doc, QStringLiteral("Waypoints"), file);
    try {
        dep().ReadAptSection(doc, QStringLiteral("Departure"), file);
        Des().ReadAptSection(doc, QStringLiteral("Destination"), file);
    } catch (const RuntimeError& e) {
        WriteLog(QStringLiteral("Trip: ") + e.Description());
        MissingData();
    }
    LoadAircraft(cfg_->AircraftFile());
    return true;
}

bool clsTrip::Save(const QString& tripName)
{
    const QString file = PlanPaths::TripFile(context_->FMCShare(), tripName);
    if (file.isEmpty()) {
        WriteLog(QStringLiteral("Trip: refused trip name \"%1\": not a plain name").arg(tripName.left(60)));
        return false;
    }
    // A fresh document: keys of an older file that are no longer written go,
    // and the old file stays whole until the new one is in place.
    IniDocument doc;
    WriteTripSection(doc, QStringLiteral("General"));
    WriteTripSection(doc, QStringLiteral("Waypoints"));
    dep().WriteAptSection(doc, QStringLiteral("Departure"));
    Des().WriteAptSection(doc, QStringLiteral("Destination"));
    return doc.Store(file);
}

void clsTrip::LoadAircraft(const QString& aircraftFile)
{
    clsAcft& acft = Acft();
    acft.filename = aircraftFile;
    if (aircraftFile.isEmpty())
        throw RuntimeError(ErrBadFileName, QStringLiteral("Bad file name (no aircraft file)"));
    // Read once: the file lies on the master's share.
    IniDocument doc;
    doc.Load(aircraftFile);
    try {
        for (const char* section : clsAcft::SectionNames())
            acft.ReadAcftSection(doc, aircraftFile, QLatin1String(section));
    } catch (const RuntimeError& e) {
        // The caller decides what a failed load means; the log keeps where.
        WriteLog(QStringLiteral("Load aircraft: ") + e.Description());
        throw;
    }
}
