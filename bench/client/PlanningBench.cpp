// The planner's work on the sample trip. Every table lookup reads its file
// anew and the aircraft file is read key by key, so a trip calculation or a
// trip load must stay well inside the planner's click and the panel tick that
// starts a recalculation.
#include <benchmark/benchmark.h>

#include "client/planning/PlanningContext.h"
#include "client/planning/clsAcft.h"
#include "client/planning/clsCfg.h"
#include "client/planning/clsTrip.h"

namespace {

struct Sample {
    Sample()
    {
        context.share = QStringLiteral(KX_SAMPLE_FMS);
        for (const char* s : {"General", "Company", "Flight", "Units", "Position"})
            cfg.ReadCfgSection(context.share + QStringLiteral("plan.cfg"), QLatin1String(s));
        trip.Init(cfg.CfgTrip);
        trip.Acft().SetSources(trip.Sources());
    }
    FixedPlanningContext context;
    clsCfg cfg{&context};
    clsTrip trip{&cfg, &context};
};

void BM_TripCalculation(benchmark::State& state)
{
    Sample sample;
    TripResults r;
    for (auto _ : state)
        benchmark::DoNotOptimize(sample.trip.Acft().Flightpars(243, 0, r, 0));
}
BENCHMARK(BM_TripCalculation)->Unit(benchmark::kMillisecond);

void BM_CruiseRecalculation(benchmark::State& state)
{
    Sample sample;
    TripResults r;
    sample.trip.Acft().Flightpars(243, 0, r, 0);
    sample.context.grossWeight = Pounds{100000};
    for (auto _ : state)
        benchmark::DoNotOptimize(sample.trip.Acft().FlightparsCruise(243, r));
}
BENCHMARK(BM_CruiseRecalculation)->Unit(benchmark::kMillisecond);

void BM_TripLoad(benchmark::State& state)
{
    Sample sample;
    for (auto _ : state)
        benchmark::DoNotOptimize(sample.trip.Init(QStringLiteral("Default")));
}
BENCHMARK(BM_TripLoad)->Unit(benchmark::kMillisecond);

}  // namespace
