#include "client/planning/FlightPlanner.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <cmath>
#include "client/planning/Fs9PlanReader.h"
#include "client/planning/FsxPlanReader.h"
#include "client/planning/PlanPaths.h"
#include "client/planning/PlannerHost.h"
#include "client/planning/PlanningContext.h"
#include "client/planning/RouteLegs.h"
#include "client/planning/SimPlanImport.h"
#include "client/planning/clsCfg.h"
#include "client/planning/clsTrip.h"
#include "common/classic/RuntimeError.h"
#include "common/navdb/NavMapCopy.h"
#include "common/navdb/NavVersion.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"

namespace {

constexpr double kDegToRad = 0.0174532930056254;
constexpr int32_t kColour = 16776960;  // calculated, not executed
constexpr qint64 kMaxPlanFile = 4 * 1024 * 1024;

const QString kTitle = QStringLiteral("Vantrel");

int32_t Even(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<int32_t>(std::clamp(std::rint(value), -2147483648.0, 2147483647.0));
}

bool Exec(QSqlQuery& q, QString* error)
{
    if (q.exec())
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

}  // namespace

FlightPlanner::FlightPlanner(clsCfg& cfg, clsTrip& trip, IPlanningContext& context, IPlannerHost& host)
    : cfg_(cfg), trip_(trip), context_(context), host_(host)
{
    static std::atomic<int> counter{0};
    navConnection_ = QStringLiteral("planner-nav-%1").arg(++counter);
}

FlightPlanner::~FlightPlanner()
{
    tempDb_.reset();
    if (QSqlDatabase::contains(navConnection_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(navConnection_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(navConnection_);
    }
}

QSqlDatabase FlightPlanner::NavDb() const { return QSqlDatabase::database(navConnection_, false); }

float FlightPlanner::DerateFactor(int rating)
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

QString FlightPlanner::SharePath(const QString& relative) const
{
    const QString local = ProgramPaths::ToLocalPath(context_.FMCShare() + relative);
    return local.isEmpty() ? context_.FMCShare() + relative : local;
}

void FlightPlanner::Fail(const QString& text) const { host_.Report(text); }

bool FlightPlanner::OpenDatabases()
{
    const QString navPath = host_.ProgramFolder() + QStringLiteral("/FMS/db/zentavo.mdb");
    if (!QFileInfo(navPath).isFile()) {
        Fail(navPath + QStringLiteral(" not found"));
        return false;
    }
    // Whoever keeps the handles lets go of them before they are replaced.
    if (DatabasesChanged)
        DatabasesChanged(false);
    if (!OpenNavDb(navPath))
        return false;
    // The master publishes the exchange database for the others; a PC that
    // follows it keeps its own (the master's folder may be read-only to it).
    tempDb_ =
        std::make_unique<ExchangeDb>(context_.IsMaster() ? SharePath(QStringLiteral("db/temp.mdb"))
                                                         : host_.ProgramFolder() + QStringLiteral("/FMS/db/temp.mdb"));
    QString error;
    if (!tempDb_->Open(&error)) {
        Fail(error);
        return false;
    }
    if (DatabasesChanged)
        DatabasesChanged(true);
    return true;
}

bool FlightPlanner::OpenNavDb(const QString& navPath)
{
    mapCopy_.reset();
    if (QSqlDatabase::contains(navConnection_)) {
        {
            QSqlDatabase old = QSqlDatabase::database(navConnection_, false);
            old.close();
        }
        QSqlDatabase::removeDatabase(navConnection_);
    }
    QSqlDatabase nav = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), navConnection_);
    nav.setDatabaseName(navPath);
    nav.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!nav.open()) {
        Fail(navPath + QStringLiteral(": ") + nav.lastError().text());
        return false;
    }
    mapCopy_ = NavMapCopy::For(navPath);
    return true;
}

bool FlightPlanner::ReopenNavDb()
{
    // Not set up yet: the set-up opens the file that is there then.
    if (!QSqlDatabase::contains(navConnection_))
        return false;
    const QString navPath = NavDb().databaseName();
    if (DatabasesChanged)
        DatabasesChanged(false);
    const bool opened = OpenNavDb(navPath);
    if (DatabasesChanged)
        DatabasesChanged(opened && tempDb_ && tempDb_->Database().isOpen());
    return opened;
}

void FlightPlanner::ConfigFms(int16_t& success)
{
    const QString cfgFile = SharePath(QStringLiteral("plan.cfg"));
    if (!host_.RequireFile(cfgFile))
        return;
    for (const char* section : {"General", "Company", "Flight", "Units", "Position"})
        cfg_.ReadCfgSection(cfgFile, QString::fromLatin1(section));

    host_.SetPlanCentre(51.5f, 2.0f);
    host_.SetMapCentre(51.5f, 2.0f);

    const QDir fms(host_.ProgramFolder() + QStringLiteral("/FMS"));
    const QStringList flags = fms.entryList({QStringLiteral("ND_*")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (int k = 0; k < flags.size(); ++k)
        host_.SetStatusFile(k, flags[k]);
    const QDir plans(SharePath(QStringLiteral("plan")));
    const QStringList trips = plans.entryList({QStringLiteral("*.trp")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (int k = 1; k <= trips.size(); ++k) {
        const QString& file = trips[k - 1];
        if (file != QLatin1String("Default.trp"))
            host_.SetFlightplanFile(k, file.left(file.size() - 4));
    }

    try {
        trip_.LoadAircraft(cfg_.AircraftFile());
    } catch (const RuntimeError& e) {
        Fail(QStringLiteral("Planner set-up: ") + e.Description());
        return;
    }
    if (!OpenDatabases())
        return;

    clsAcft& acft = trip_.Acft();
    QString error;
    const bool seeded = tempDb_->Rewrite(
        [&](QSqlDatabase& db, QString* why) {
            QSqlQuery q(db);
            if (!q.prepare(QStringLiteral("DELETE FROM Waypoints")) || !Exec(q, why))
                return false;
            if (!q.prepare(QStringLiteral("DELETE FROM PerfData")) || !Exec(q, why))
                return false;
            q.prepare(QStringLiteral(
                "INSERT INTO PerfData (ClimbN1, MaxCruiseAlt, CruiseAlt, CruiseIAS, FuelReserve, TripFuel, "
                "ZeroFuelWeight, LandingWeight, TakeoffWeight, TakeoffN1, Velocity1, Velocity2, VelocityR, "
                "VelocityRef, "
                "vft0, vft1, vft2, vft5, vft10, vft15, VGD, FMCspeed, ClimbMach, DescentMach) "
                "VALUES (85, 33000, 30000, 250, 2000, 20000, 54658, 50000, 64000, 93, 0, 0, 0, 0, "
                "216, 196, 196, 176, 176, 166, 176, 216, ?, ?)"));
            q.addBindValue(static_cast<double>(acft.ClimbMach));
            q.addBindValue(static_cast<double>(acft.DescentMach));
            return Exec(q, why);
        },
        &error);
    if (!seeded) {
        Fail(QStringLiteral("Planner set-up: ") + error);
        return;
    }
    acft.ClimbN1 = 85;
    acft.TakeoffN1 = 93;
    acft.VelocityFmc = 216;
    acft.SetVelocityRef(0);

    // The first character of the version the AIRAC import writes: the same
    // constant on both sides, so a database this program built always passes.
    QSqlQuery version(NavDb());
    QString text;
    bool known = false;
    if (version.exec(QStringLiteral("SELECT Version FROM Props")) && version.next() && !version.value(0).isNull()) {
        text = version.value(0).toString().trimmed();
        known = !text.isEmpty() && text.at(0) == QLatin1Char(kNavDatabaseVersion[0]);
    }
    if (!known) {
        MsgBox(QStringLiteral("Database version conflict\r\nPlease update your database from AIRAC"), MsgButtons::Ok,
               MsgIcon::None, kTitle);
        return;
    }
    success = 1;
}

void FlightPlanner::InitialiseFlightplan(int16_t& success)
{
    const QString tripFile = PlanPaths::TripFile(context_.FMCShare(), cfg_.CfgTrip);
    if (tripFile.isEmpty()) {
        Fail(QStringLiteral("Planner: the active trip \"%1\" is not a plain name").arg(cfg_.CfgTrip.left(60)));
        return;
    }
    const QString local = ProgramPaths::ToLocalPath(tripFile);
    if (!host_.RequireFile(local.isEmpty() ? tripFile : local))
        return;
    try {
        trip_.Init(cfg_.CfgTrip);
    } catch (const RuntimeError& e) {
        Fail(QStringLiteral("Planner: ") + e.Description());
        return;
    }
    caption_ = QStringLiteral("Edit: ") + trip_.name + QStringLiteral(", ") + trip_.Acft().name;
    success = static_cast<int16_t>(success + 1);
}

bool FlightPlanner::InitPlannerData()
{
    int16_t success = 0;
    ConfigFms(success);
    InitialiseFlightplan(success);
    return success == 2;
}

void FlightPlanner::CalcFlightPlan(bool IsInitial)
{
    if (!tempDb_ || !NavDb().isOpen()) {
        Fail(QStringLiteral("Planner: no navigation database open; the plan was not calculated"));
        return;
    }
    TRX = 0;
    int16_t fp_top = 0;
    std::vector<RouteRecord>& legs = RouteLegs();
    const bool emptyTrip = TripWaypointList().size() <= 1;
    bool alternate = false;
    try {
        if (emptyTrip) {
            if (!legs.empty())
                legs.erase(legs.begin());
            if (legs.size() < 2)
                legs.resize(2);
            fp_top = 1;
        } else {
            Navigate::RouteInputs in;
            in.dep = &trip_.dep();
            in.des = &trip_.Des();
            in.phase = context_.PhaseOfFlight();
            in.fromPointPassed = context_.FromPointPassed();
            in.dxToActiveWaypoint = context_.DxToActiveWaypoint();
            in.report = [this](const QString& text) { host_.Report(text); };
            Navigate::RouteArea area;
            Navigate(NavDb(), mapCopy_).BuildRoute(in, area, TRX, fp_top);

            if (IsInitial) {
                clsAcft& acft = trip_.Acft();
                acft.SetSources(trip_.Sources());
                TripResults& r = Results;
                const int phase = context_.PhaseOfFlight();
                const int32_t level = Even(context_.CurrentAlt() / 100.0);
                if (phase <= 2) {
                    if (!acft.Flightpars(TRX, ADX, r, 0)) {
                        MsgBox(QStringLiteral("Error calculating flightplan"), MsgButtons::Ok, MsgIcon::Exclamation,
                               QStringLiteral("Error"));
                        return;
                    }
                } else if (phase == 3) {
                    acft.ActualCruiseFL = level;
                    acft.ClimbRate = static_cast<int16_t>(std::clamp(Even(host_.CurrentVS()), -32768, 32767));
                    acft.FlightparsClimb(TRX, r);
                } else if (phase == 4 || phase == 5) {
                    r.CLX = 0;
                    r.CRTI = host_.CurrentTAS();
                    acft.ActualCruiseFL = level;
                    acft.FlightparsCruise(TRX, r);
                } else if (phase == 6) {
                    r.CLX = 0;
                    r.CRTI = host_.CurrentTAS();
                    acft.ActualCruiseFL = level;
                    acft.FlightparsDescent(r);
                    r.DDX = 0;
                } else if (phase == 7) {
                    acft.FlightparsApproach(r);
                }
                PlanListBuilder::Inputs inputs;
                inputs.finalCruiseFL = acft.FinalCruiseFL();
                inputs.depElevation = trip_.dep().RwElev;
                inputs.desElevation = trip_.Des().RwElev;
                inputs.currentAlt = [this] { return context_.CurrentAlt(); };
                planList_.FillPlanlist(inputs, r.CLX, r.DDX, r.CRTI, r.CRTF, r.Clbgemtas, r.Dscgemtas, fp_top);
                QString error;
                if (!planList_.SaveFP(PlanListBuilder::PlanTitle(fp_top), SharePath(QStringLiteral("plan/plan.txt")),
                                      &error))
                    Fail(error);
            }

            if (trip_.Des().IsDisc) {
                double lat2 = 0, lon2 = 0;
                Navigate::BuildAlternateRoute(trip_.ALT(), fp_top, TRX, trip_.Des().rwlat * kDegToRad,
                                              trip_.Des().rwlon * kDegToRad, lat2, lon2);
                alternate = true;
            }
        }
    } catch (const RuntimeError& e) {
        Fail(QStringLiteral("Flight plan calculation: ") + e.Description());
        return;
    }
    WriteTables(fp_top, alternate, emptyTrip);
}

bool FlightPlanner::WriteTables(int16_t fp_top, bool alternate, bool emptyTrip)
{
    (void)emptyTrip;
    std::vector<RouteRecord>& legs = RouteLegs();
    const int last = alternate ? fp_top + 1 : fp_top;
    if (static_cast<int>(legs.size()) <= last)
        legs.resize(static_cast<std::size_t>(last) + 1);
    clsAcft& acft = trip_.Acft();
    const clsApt& dep = trip_.dep();
    const clsApt& des = trip_.Des();
    const clsApt& alt = trip_.ALT();
    const float climbFactor = DerateFactor(context_.DerateClimb());
    const float takeoffFactor = DerateFactor(context_.DerateTakeoff());
    QString error;
    const bool ok = tempDb_->Rewrite(
        [&](QSqlDatabase& db, QString* why) {
            QSqlQuery q(db);
            if (!q.prepare(QStringLiteral("DELETE FROM Waypoints")) || !Exec(q, why))
                return false;
            if (!q.prepare(QStringLiteral("DELETE FROM PerfData")) || !Exec(q, why))
                return false;
            for (int i = 0; i <= last; ++i) {
                const RouteRecord& r = legs[static_cast<std::size_t>(i)];
                QVariant hdg = static_cast<double>(r.TT), lgt;
                if (i == 0) {
                    hdg = dep.RwAzim;
                    lgt = dep.RwLgt * 0.305 / 111120;
                } else if (i == fp_top + 1) {
                    hdg = alt.RwAzim;
                    lgt = alt.RwLgt * 0.305 / 111120;
                } else if (i == fp_top) {
                    hdg = des.RwAzim;
                    lgt = des.RwLgt * 0.305 / 111120;
                } else if (i == fp_top - 1) {
                    hdg = des.RwAzim;
                }
                q.prepare(
                    QStringLiteral("INSERT INTO Waypoints (id, name, Freq, var, Type, Color, Lat, Lon, Hdg, lgt, "
                                   "Nr, LinkTo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
                q.addBindValue(r.Ident);
                q.addBindValue(r.Name);
                q.addBindValue(static_cast<double>(r.Freq));
                q.addBindValue(static_cast<double>(r.Var));
                q.addBindValue(r.Type);
                q.addBindValue(kColour);  // the alternate's row too
                q.addBindValue(static_cast<double>(r.Lat));
                q.addBindValue(static_cast<double>(r.Lon));
                q.addBindValue(hdg);
                q.addBindValue(lgt.isValid() ? lgt : QVariant(QMetaType::fromType<double>()));
                q.addBindValue(i);
                q.addBindValue(i + 1);
                if (!Exec(q, why))
                    return false;
            }
            q.prepare(QStringLiteral(
                "INSERT INTO PerfData (ClimbN1, MaxCruiseAlt, CruiseAlt, CruiseIAS, FuelReserve, TripFuel, "
                "ZeroFuelWeight, LandingWeight, TakeoffWeight, TakeoffN1, Velocity1, Velocity2, VelocityR, "
                "VelocityRef, "
                "vft0, vft1, vft2, vft5, vft10, vft15, VGD, FMCspeed, apias0, apias1, apias2, fias, ClimbMach, "
                "DescentMach) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?)"));
            const QVariant values[] = {static_cast<double>(climbFactor * acft.ClimbN1),
                                       acft.MaxCruiseFL(),
                                       acft.CruiseFL(),
                                       acft.CruiseIAS(),
                                       static_cast<double>(acft.FuelReserve()),
                                       static_cast<double>(acft.TripFuel()),
                                       static_cast<double>(acft.ZeroFuelWeight()),
                                       static_cast<double>(acft.LandingWeight()),
                                       static_cast<double>(acft.TakeoffWeight()),
                                       static_cast<double>(takeoffFactor * acft.TakeoffN1),
                                       acft.Velocity1(),
                                       acft.Velocity2(),
                                       acft.VelocityR(),
                                       acft.VelocityRef(),
                                       acft.TakeoffSpeed0,
                                       acft.TakeoffSpeed1,
                                       acft.TakeoffSpeed2,
                                       acft.TakeoffSpeed5,
                                       acft.TakeoffSpeed10,
                                       acft.TakeoffSpeed15,
                                       acft.TakeoffSpeedVGD,
                                       acft.VelocityFmc,
                                       acft.LandingSpeed0,
                                       acft.LandingSpeed1,
                                       acft.LandingSpeed2,
                                       acft.LandingSpeedFinal,
                                       static_cast<double>(acft.ClimbMach),
                                       static_cast<double>(acft.DescentMach)};
            for (const QVariant& v : values)
                q.addBindValue(v);
            return Exec(q, why);
        },
        &error);
    if (!ok)
        Fail(QStringLiteral("Flight plan tables: ") + error);
    return ok;
}

bool FlightPlanner::WriteN1Limits(float climbN1, float takeoffN1)
{
    if (!tempDb_)
        return false;
    QString error;
    const bool ok = tempDb_->Rewrite(
        [&](QSqlDatabase& db, QString* why) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("UPDATE PerfData SET ClimbN1 = ?, TakeoffN1 = ?"));
            q.addBindValue(static_cast<double>(climbN1));
            q.addBindValue(static_cast<double>(takeoffN1));
            return Exec(q, why);
        },
        &error);
    if (!ok)
        Fail(QStringLiteral("N1 limits: ") + error);
    return ok;
}

bool FlightPlanner::ImportPlan(const QString& path, bool fsx)
{
    QFile file(path);
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPlanFile) {
        MsgBox(path + QStringLiteral(": the file cannot be read"), MsgButtons::Ok, MsgIcon::Exclamation, kTitle);
        return false;
    }
    bytes = file.readAll();
    SimPlan plan;
    SimPlanError error;
    const bool read = fsx ? FsxPlanReader::Read(bytes, plan, error) : Fs9PlanReader::Read(bytes, plan, error);
    if (!read) {
        const bool notThisKind = error.message.startsWith(QLatin1String("This is not an"));
        const QString where =
            error.line > 0 ? QStringLiteral("%1, line %2: ").arg(path).arg(error.line) : path + QStringLiteral(": ");
        MsgBox(notThisKind ? error.message : where + error.message, MsgButtons::Ok, MsgIcon::Exclamation, kTitle);
        return false;
    }
    if (!SimPlanImport::Apply(plan, Navigate(NavDb(), mapCopy_), trip_, error)) {
        const QString where = error.line > 0    ? QStringLiteral("%1, line %2: ").arg(path).arg(error.line)
                              : error.line == 0 ? path + QStringLiteral(": ")
                                                : QString();
        MsgBox(where + error.message, MsgButtons::Ok, MsgIcon::Exclamation, kTitle);
        return false;
    }
    return true;
}

bool FlightPlanner::ReadFSXFlightplan(const QString& path) { return ImportPlan(path, true); }

bool FlightPlanner::ReadFS9Flightplan(const QString& path) { return ImportPlan(path, false); }
