// Costs of the scalar helpers whose work grows with their argument: the Bezier blend over n
// values (n^2 / 2 blends) and the prime search by trial division.
#include "util/M.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_DegLerp(benchmark::State& state) {
    std::vector<float> values(size_t(state.range(0)));
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = float(i % 7);
    float t = 0.37f;
    for (auto _ : state)
        benchmark::DoNotOptimize(nb::M::DegLerp(t, values));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DegLerp)->Arg(4)->Arg(16)->Arg(32)->Arg(64)->Arg(256)->Complexity();

void BM_Prime(benchmark::State& state) {
    int n = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(nb::M::Prime(n));
}
BENCHMARK(BM_Prime)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
