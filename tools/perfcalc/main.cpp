// perfcalc: the trip performance of a program folder's active trip.
//
//   perfcalc [options] PROGRAM_FOLDER
//     --alternate NM  distance from the destination to the alternate (default 0)
//     --oat C         outside air temperature of the newest record (default 15)
//     --tat C         total air temperature (default 15)
//     --log FILE      the planner's log (default: perfcalc.log in the temporary folder)
//
// Reads FMS/plan.cfg, the trip it names in FMS/plan and that trip's aircraft
// in FMS/acft, measures the trip along its waypoints (great circles from the
// departure runway through each waypoint to the destination runway) and
// prints fuel, weights, levels, speeds, N1 and the tops of climb and descent.
// Exit status: 0 printed, 1 the files or the calculation failed, 2 usage.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdio>
#include "client/planning/PlanningContext.h"
#include "client/planning/clsAcft.h"
#include "client/planning/clsCfg.h"
#include "client/planning/clsTrip.h"
#include "common/classic/RuntimeError.h"
#include "common/cli/ToolCommandLine.h"
#include "common/log/Log.h"
#include "platform/dialogs/HeadlessDialogs.h"

namespace {

double GreatCircleNm(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double kRad = 3.14159265358979 / 180;
    const double dLat = (lat2 - lat1) * kRad, dLon = (lon2 - lon1) * kRad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a)) * 3440.065;
}

void Print(const char* label, const QString& value) { std::printf("%-22s %s\n", label, qPrintable(value)); }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine parser(QStringLiteral("perfcalc"),
                           QStringLiteral("Prints the trip performance of PROGRAM_FOLDER's active trip (the client's "
                                          "program folder)."),
                           {QStringLiteral("PROGRAM_FOLDER")}, 1, 1);
    const QCommandLineOption alternate(QStringLiteral("alternate"), QStringLiteral("Alternate distance (NM)."),
                                       QStringLiteral("NM"), QStringLiteral("0"));
    const QCommandLineOption oat(QStringLiteral("oat"), QStringLiteral("Outside air temperature."), QStringLiteral("C"),
                                 QStringLiteral("15"));
    const QCommandLineOption tat(QStringLiteral("tat"), QStringLiteral("Total air temperature."), QStringLiteral("C"),
                                 QStringLiteral("15"));
    const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("The planner's log file."),
                                 QStringLiteral("FILE"), QDir::temp().filePath(QStringLiteral("perfcalc.log")));
    parser.AddOptions({alternate, oat, tat, log});
    parser.Process(QCoreApplication::arguments());
    const int adx = static_cast<int>(
        parser.Number(alternate, 0, 20000, QStringLiteral("--alternate needs a whole number of NM, 0 or more")));
    const QString temperature = QStringLiteral("--oat and --tat need a temperature in degrees C");
    const auto oatValue = static_cast<float>(parser.Number(oat, -100, 100, temperature, false));
    const auto tatValue = static_cast<float>(parser.Number(tat, -100, 100, temperature, false));
    Log::SetPath(parser.Value(log));
    SetDialogs(std::make_unique<HeadlessDialogs>(stderr));

    FixedPlanningContext context;
    context.share = QDir(parser.Arguments().front()).absoluteFilePath(QStringLiteral("FMS")) + QLatin1Char('/');
    context.oat = oatValue;
    context.tat = tatValue;
    const QString cfgFile = context.share + QStringLiteral("plan.cfg");
    if (!QFile::exists(cfgFile)) {
        std::fprintf(stderr, "perfcalc: %s not found\n", qPrintable(cfgFile));
        return 1;
    }
    clsCfg cfg(&context);
    for (const char* section : {"General", "Company", "Flight", "Units", "Position"})
        cfg.ReadCfgSection(cfgFile, QLatin1String(section));
    clsTrip trip(&cfg, &context);
    try {
        if (!trip.Init(cfg.CfgTrip)) {
            std::fprintf(stderr, "perfcalc: the trip name is refused\n");
            return 1;
        }
    } catch (const RuntimeError& e) {
        std::fprintf(stderr, "perfcalc: %s\n", qPrintable(e.Description()));
        return 1;
    }

    double distance = 0;
    double lat = trip.dep().rwlat, lon = trip.dep().rwlon;
    const std::vector<TripWaypoint>& list = TripWaypointList();
    for (int n = 1; n <= trip.NumOfWaypts && n < static_cast<int>(list.size()); ++n) {
        const TripWaypoint& w = list[static_cast<size_t>(n)];
        distance += GreatCircleNm(lat, lon, w.Lat, w.Lon);
        lat = w.Lat;
        lon = w.Lon;
    }
    distance += GreatCircleNm(lat, lon, trip.Des().rwlat, trip.Des().rwlon);
    const int32_t trx = static_cast<int32_t>(std::lround(distance));

    clsAcft& acft = trip.Acft();
    acft.SetSources(trip.Sources());
    TripResults r;
    if (!acft.Flightpars(trx, adx, r, 0)) {
        std::fprintf(stderr, "perfcalc: Error calculating flightplan (see %s)\n", qPrintable(parser.Value(log)));
        return 1;
    }
    auto n0 = [](double v) { return QString::number(v, 'f', 0); };
    auto n1 = [](double v) { return QString::number(v, 'f', 1); };
    auto n2 = [](double v) { return QString::number(v, 'f', 2); };
    Print("Trip", trip.name + QStringLiteral(" ") + trip.dep().AptIcao + QStringLiteral("-") + trip.Des().AptIcao);
    Print("Aircraft", acft.name);
    if (!trip.tuningOnlyAircraft.isEmpty())
        Print("Figures for", trip.tuningOnlyAircraft + QStringLiteral(" (its file holds the autopilot's tuning only)"));
    Print("Distance NM", QString::number(trx));
    Print("Trip fuel kg", n0(acft.TripFuel()));
    Print("Reserve kg", n0(acft.FuelReserve()));
    Print("Zero fuel weight kg", n0(acft.ZeroFuelWeight()));
    Print("Takeoff weight kg", n0(acft.TakeoffWeight()));
    Print("Max cruise FL", QString::number(acft.MaxCruiseFL()));
    Print("Final cruise FL", QString::number(acft.FinalCruiseFL()));
    Print("Initial cruise IAS", QString::number(acft.InitialCruiseIAS()));
    Print("Cruise IAS", QString::number(acft.CruiseIAS()));
    Print("V1 VR V2", QStringLiteral("%1 %2 %3").arg(acft.Velocity1()).arg(acft.VelocityR()).arg(acft.Velocity2()));
    Print("VREF", QString::number(acft.VelocityRef()));
    Print("Takeoff N1", n1(acft.TakeoffN1));
    Print("Climb N1", n1(acft.ClimbN1));
    Print("T/C NM", n1(r.CLX));
    Print("Cruise NM (T/C to T/D)", QString::number(acft.DistanceToTD()));
    Print("Cruise time h", n2(acft.TimeToTD()));
    Print("Descent NM", n1(r.DDX));
    Print("Headwind Crosswind kt", n1(r.THW) + QLatin1Char(' ') + n1(r.TCW));
    Print("FMS speed kt", QString::number(acft.VelocityFmc));
    return 0;
}
