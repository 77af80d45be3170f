// The main of the Google Benchmark programs: --help and --version as every
// program of the suite answers them, then the benchmarks.
#include <benchmark/benchmark.h>
#include "bench/support/BenchCommandLine.h"

int main(int argc, char** argv)
{
    AnswerHelpAndVersion(argc, argv,
                         "[--benchmark_filter=REGEX] [--benchmark_repetitions=N] [other --benchmark_ options]",
                         "Runs this program's benchmarks and prints their times; the --benchmark_ options are "
                         "Google Benchmark's own (--benchmark_list_tests lists the benchmarks).");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
