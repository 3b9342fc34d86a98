// Regular expressions: the white-space removal and the digit split the library runs, on a
// name-sized text and on 100 kB, with compiled patterns taken from the cache.
#include <benchmark/benchmark.h>

#include <string>

#include "util/Rgx.h"

namespace {

using nb::Rgx;

std::string Words(size_t size) {
    std::string text;
    while (text.size() < size)
        text += "ab 12\t";
    return text.substr(0, size);
}

void BM_ReplaceWhiteSpace(benchmark::State& state) {
    const std::string text = Words(size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Rgx::Replace(text, "\\s+", ""));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ReplaceWhiteSpace)->Arg(24)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void BM_SplitNonDigits(benchmark::State& state) {
    const std::string text = Words(size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Rgx::Split(text, "\\D+"));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SplitNonDigits)->Arg(24)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void BM_IsMatchHexColor(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Rgx::IsMatch("#F44336", Rgx::HexColor));
}
BENCHMARK(BM_IsMatchHexColor)->Unit(benchmark::kMicrosecond);

} // namespace
