// Table lookups and the atmosphere of the aircraft model.
#include <cmath>
#include "client/planning/PerfTables.h"
#include "client/planning/PlanPaths.h"
#include "client/planning/PlanningContext.h"
#include "client/planning/clsAcft.h"
#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/helpers/modClientHelpers.h"

namespace {

QString TablePath(const IPlanningContext* context, const QString& acft, const QString& table)
{
    const QString path = PlanPaths::AircraftFile(context->FMCShare(), acft, table);
    if (path.isEmpty())
        throw RuntimeError(ErrBadFileName, QStringLiteral("Bad file name (aircraft \"%1\")").arg(acft.left(60)));
    return path;
}

}  // namespace

float clsAcft::ReadABC(const QString& acft, const QString& table, int32_t key, float arg) const
{
    const QString path = TablePath(context_, acft, table);
    return PerfTables::LookupMatrix(PerfTables::ParseMatrix(PerfTables::ReadTableFile(path), path), key, arg);
}

float clsAcft::ReadPairTable(const QString& acft, const QString& table, int32_t key, bool average) const
{
    const QString path = TablePath(context_, acft, table);
    const QByteArray bytes = PerfTables::ReadTableFile(path);
    if (table == QLatin1String("dsp")) {
        // The descent speeds share their file with the descent profile: level
        // and the speed of column 2.
        std::vector<PerfTables::Pair> pairs;
        for (const PerfTables::ProfileRow& row : PerfTables::ParseProfile(bytes, path))
            pairs.push_back({row.level, CLng(row.speed2)});
        return PerfTables::LookupPairs(pairs, key, average);
    }
    return PerfTables::LookupPairs(PerfTables::ParsePairs(bytes, path), key, average);
}

double clsAcft::DensityRatio(int32_t flightLevel)
{
    const int64_t feet = static_cast<int64_t>(flightLevel) * 100;
    if (feet > INT32_MAX || feet < INT32_MIN)
        throw RuntimeError(ErrOverflow);
    const float h = static_cast<float>(static_cast<double>(feet) * 0.305);
    const float rho = static_cast<float>(static_cast<double>(h) * h * 2.54e-9 - h * 0.0001060188 + 1.211417);
    if (rho == 0)
        throw RuntimeError(ErrDivisionByZero);
    return 1.225 / static_cast<double>(rho);
}

float clsAcft::CalcMachForFL(float ias, int32_t alt) const
{
    const int32_t fl = CLng(alt / 100.0);
    const float r = static_cast<float>(DensityRatio(fl));
    const float tas = static_cast<float>(ias * std::sqrt(static_cast<double>(r)));
    if (std::abs(static_cast<double>(alt) * 2) > INT32_MAX)
        throw RuntimeError(ErrOverflow);
    int16_t t = CInt(15.0 - 2.0 * alt / 1000.0);
    if (t < -273)
        t = -273;
    const float a = static_cast<float>(std::sqrt((t + 273) / 273.0) * 643);
    if (a == 0)
        throw RuntimeError(ErrDivisionByZero);
    return modClient::RoundToDecimals(tas / a, 2);
}

double clsAcft::IasFromTas(float temperature, float flightLevel, float tas, float& mach)
{
    const double root = (temperature + 273.0) / 273.0;
    if (root <= 0)
        throw RuntimeError(root == 0 ? ErrDivisionByZero : ErrInvalidCall,
                           QStringLiteral("temperature %1 at or below absolute zero").arg(temperature));
    mach = static_cast<float>(tas / (std::sqrt(root) * 643));
    const float d = static_cast<float>(std::pow(2.71828, -(flightLevel * 100.0 * 0.305 / 7400)) * 1013.25 / 1013.25);
    const float e = static_cast<float>(mach * 662.0 * std::sqrt(static_cast<double>(d)));
    const double g = (static_cast<double>(d) * d * 9 + (1 - d * 10.0)) * (3.0 / 640.0);
    const double m = mach;
    return (m * m * ((1 - d) * (1.0 / 8)) + 1 + m * m * m * m * g) * e;
}
