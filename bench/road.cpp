// Random road layout: the cell-indexed overlap check against the scan over every laid tile.
// After the benchmark table it prints both times for RoadCreateDatas(2000, 2, 2) on the same
// seeds and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/random.h"
#include "util/ARoad.h"

namespace {

using nb::ARoad;
using nb::RoadCheck;

void BM_RoadCreateDatas(benchmark::State& state, RoadCheck check) {
    uint64_t seed = 0;
    for (auto _ : state) {
        nb::Random::InitState(seed++ % 8);
        benchmark::DoNotOptimize(ARoad::RoadCreateDatas(int(state.range(0)), 2, 2, check));
    }
}
BENCHMARK_CAPTURE(BM_RoadCreateDatas, Indexed, RoadCheck::Indexed)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoadCreateDatas, Scan, RoadCheck::Scan)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

// The quickest of a few rounds, so that other work on the machine skews neither figure.
double SecondsPerRoad(RoadCheck check, int seeds) {
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        auto start = std::chrono::steady_clock::now();
        for (int seed = 0; seed < seeds; ++seed) {
            nb::Random::InitState(uint64_t(seed));
            benchmark::DoNotOptimize(ARoad::RoadCreateDatas(2000, 2, 2, check));
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, seconds / seeds);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    constexpr int kSeeds = 20;
    double scan = SecondsPerRoad(RoadCheck::Scan, kSeeds),
           indexed = SecondsPerRoad(RoadCheck::Indexed, kSeeds);
    std::printf(
        "RoadCreateDatas(2000, 2, 2), %d seeds, best of 5 rounds: scan %.2f ms, indexed %.3f ms per road, "
        "speed-up %.1fx\n",
        kSeeds, scan * 1e3, indexed * 1e3, scan / indexed);
    return 0;
}
