// Simulator flight plans, FSX and FS2004: any bytes either give a plan whose
// positions lie on the globe and whose waypoint count stays bounded, or fail
// with a reason and leave the plan read before as it was.
#include <cmath>
#include <cstdlib>
#include "client/planning/Fs9PlanReader.h"
#include "client/planning/FsxPlanReader.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void Check(const SimPlan& plan)
{
    const auto onGlobe = [](const SimPlan::Point& p) {
        return std::isfinite(p.lat) && std::isfinite(p.lon) && std::fabs(p.lat) <= 90 && std::fabs(p.lon) <= 180;
    };
    if (!onGlobe(plan.departure) || plan.waypoints.size() > FsxPlanReader::kMaxWaypoints + 1)
        std::abort();
    for (const auto& p : plan.waypoints) {
        if (!onGlobe(p))
            std::abort();
    }
}

template <typename Reader>
void Run(const QByteArray& bytes)
{
    SimPlan plan;
    plan.tripName = QStringLiteral("KEEP");
    SimPlanError error;
    if (Reader::Read(bytes, plan, error)) {
        Check(plan);
    } else if (plan.tripName != QLatin1String("KEEP") || error.message.isEmpty()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QByteArray bytes = Fuzz::Bytes(data, size);
    Run<FsxPlanReader>(bytes);
    Run<Fs9PlanReader>(bytes);
    return 0;
}
