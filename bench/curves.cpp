// Curves: a Catmull-Rom spline through 1,000 points (open and closed) and the even resampling
// of the resulting polyline.
#include <benchmark/benchmark.h>

#include <cmath>

#include "util/Crv.h"

namespace {

using nb::Crv;
using nb::Vec3;

// Consecutive points are always at least 1 apart, because x grows by 1 each step while y stays
// within 2 of zero and z within 1.
std::vector<Vec3> Wave(int n) {
    std::vector<Vec3> pnts;
    for (int i = 0; i < n; ++i)
        pnts.push_back({float(i), std::sin(float(i) * 0.3f) * 2, std::cos(float(i) * 0.1f)});
    return pnts;
}

void BM_CatmullRomSpline(benchmark::State& state) {
    const std::vector<Vec3> pnts = Wave(1000);
    bool isLoop = state.range(1) != 0;
    size_t out = 0;
    for (auto _ : state) {
        std::vector<Vec3> curve = Crv::CatmullRomSpline(pnts, int(state.range(0)), 0, isLoop);
        // The input is the same on every pass, so the last size stands for them all.
        out = curve.size();
        benchmark::DoNotOptimize(curve.data());
    }
    state.counters["points_out"] = double(out);
}
BENCHMARK(BM_CatmullRomSpline)->Args({10, 0})->Args({10, 1})->Args({50, 0})->Unit(benchmark::kMicrosecond);

void BM_PntsSameDisBetPnts(benchmark::State& state) {
    // Built once before the loop, so that the timing covers the resampling alone and not the
    // spline.
    const std::vector<Vec3> curve = Crv::CatmullRomSpline(Wave(1000), 10, 0, false);
    // Benchmark arguments are integers, so the spacing comes in hundredths: 50 gives 0.5 and 5
    // gives 0.05.
    float spacing = float(state.range(0)) / 100.0f;
    size_t out = 0;
    for (auto _ : state) {
        std::vector<Vec3> even = Crv::PntsSameDisBetPnts(curve, spacing);
        out = even.size();
        benchmark::DoNotOptimize(even.data());
    }
    state.counters["points_in"] = double(curve.size());
    state.counters["points_out"] = double(out);
}
BENCHMARK(BM_PntsSameDisBetPnts)->Arg(50)->Arg(5)->Unit(benchmark::kMicrosecond);

} // namespace
