// Random road layout: the cell-indexed overlap check against the scan over every laid tile.
// After the benchmark table it prints both times for RoadCreateDatas(2000, 2, 2) on the same
// seeds, the ratio of each of five rounds and their median, next to the goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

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

// Seconds per road over the same seeds, each laid `repeats` times.
double SecondsPerRoad(RoadCheck check, int seeds, int repeats) {
    auto start = std::chrono::steady_clock::now();
    for (int repeat = 0; repeat < repeats; ++repeat)
        for (int seed = 0; seed < seeds; ++seed) {
            nb::Random::InitState(uint64_t(seed));
            benchmark::DoNotOptimize(ARoad::RoadCreateDatas(2000, 2, 2, check));
        }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           (seeds * repeats);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Five rounds, each timing both checks back to back on the same seeds, so that a change in
    // the machine's load shows in both halves of a ratio.
    constexpr int kSeeds = 20, kRounds = 5, kGoal = 20;
    std::vector<double> scans, indexeds, ratios;
    for (int round = 0; round < kRounds; ++round) {
        scans.push_back(SecondsPerRoad(RoadCheck::Scan, kSeeds, 1));
        indexeds.push_back(SecondsPerRoad(RoadCheck::Indexed, kSeeds, 10));
        ratios.push_back(scans.back() / indexeds.back());
    }
    std::printf("RoadCreateDatas(2000, 2, 2), %d seeds, %d rounds: scan %.2f ms, indexed %.3f ms per road "
                "(medians)\n",
                kSeeds, kRounds, Median(scans) * 1e3, Median(indexeds) * 1e3);
    std::printf("  ratio per round:");
    for (double r : ratios)
        std::printf(" %.1fx", r);
    std::printf("\n  speed-up, median of the rounds' ratios: %.1fx (goal: %dx or more) %s\n", Median(ratios),
                kGoal, Median(ratios) >= kGoal ? "met" : "NOT MET");
    return 0;
}
