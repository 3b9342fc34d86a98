// Meshes: vertices per second of the smooth-normal generators (UvSphere(64, 32), IcoSphere(5),
// Torus(96, 24), Box) against a ceiling measured in the same run: memset writing the same
// number of bytes the finished mesh holds (positions, normals, texture coordinates, indices).
//   verts/s     generated vertices per second
//   ceiling/s   vertices per second if each vertex cost only its share of that memset
//   ratio       verts/s over ceiling/s
// After the table, each shape with a goal is timed against its memset in five rounds, the two
// back to back in each, and the median of the rounds' ratios is printed next to the goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "util/Msh.h"

namespace {

using nb::Mesh;
using nb::Msh;

size_t MeshBytes(const Mesh& m) {
    return m.vertices().size() * sizeof(nb::Vec3) + m.normals().size() * sizeof(nb::Vec3) +
           m.uv().size() * sizeof(nb::Vec2) + m.triangles().size() * sizeof(int);
}

// Seconds one memset of `bytes` takes, from enough repetitions to fill a few milliseconds;
// measured once per size (the benchmark body runs several times while it sizes its loop).
double MemsetSeconds(size_t bytes) {
    static std::map<size_t, double> measured;
    if (auto it = measured.find(bytes); it != measured.end()) return it->second;
    std::vector<unsigned char> buffer(bytes);
    using Clock = std::chrono::steady_clock;
    long reps = 0;
    auto start = Clock::now();
    double elapsed = 0;
    do {
        for (int i = 0; i < 64; ++i, ++reps) {
            std::memset(buffer.data(), int(reps & 0xff), bytes);
            benchmark::DoNotOptimize(buffer.data());
            benchmark::ClobberMemory();
        }
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < 0.02);
    return measured[bytes] = elapsed / double(reps);
}

template <class Build> void RunShape(benchmark::State& state, Build build) {
    Mesh mesh;
    build(&mesh);
    const double vertices = double(mesh.vertexCount());
    const double memsetSeconds = MemsetSeconds(MeshBytes(mesh));
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        build(&mesh);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = double(state.iterations()) * vertices / elapsed, ceiling = vertices / memsetSeconds;
    state.counters["vertices"] = vertices;
    state.counters["verts/s"] = rate;
    state.counters["ceiling/s"] = ceiling;
    state.counters["ratio"] = rate / ceiling;
}

void BM_UvSphere(benchmark::State& state) {
    RunShape(state, [](Mesh* m) { Msh::UvSphere(m, 64, 32, 0.5f, true); });
}
void BM_IcoSphere(benchmark::State& state) {
    RunShape(state, [](Mesh* m) { Msh::IcoSphere(m, 5, 0.5f); });
}
void BM_Torus(benchmark::State& state) {
    RunShape(state, [](Mesh* m) { Msh::Torus(m, 96, 24, 0.5f, 0.125f, true); });
}
void BM_Box(benchmark::State& state) {
    RunShape(state, [](Mesh* m) { Msh::Box(m, {1, 1, 1}); });
}

BENCHMARK(BM_UvSphere)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IcoSphere)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Torus)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box)->Unit(benchmark::kMicrosecond);

// Seconds per call of `work`: the quickest of five windows of about half a millisecond each, so
// that a window in which another process took the CPU does not count.
template <class Work> double SecondsPerCall(Work work) {
    using Clock = std::chrono::steady_clock;
    double best = 1e30;
    for (int window = 0; window < 5; ++window) {
        long calls = 0;
        const auto start = Clock::now();
        double elapsed = 0;
        do {
            for (int i = 0; i < 16; ++i, ++calls)
                work();
            elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        } while (elapsed < 0.0005);
        best = std::min(best, elapsed / double(calls));
    }
    return best;
}

// The build's share of the memset ceiling: the median over five rounds of memset time over
// build time, measured back to back.
template <class Build> double ShareOfMemset(Build build) {
    Mesh mesh;
    build(&mesh);
    std::vector<unsigned char> buffer(MeshBytes(mesh));
    std::vector<double> ratios;
    for (int round = 0; round < 5; ++round) {
        const double memset = SecondsPerCall([&] {
            std::memset(buffer.data(), round, buffer.size());
            benchmark::DoNotOptimize(buffer.data());
            benchmark::ClobberMemory();
        });
        const double built = SecondsPerCall([&] {
            build(&mesh);
            benchmark::DoNotOptimize(mesh.vertices().data());
        });
        ratios.push_back(memset / built);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    struct Goal {
        const char* shape;
        std::function<void(Mesh*)> build;
        double share;
    };
    const Goal goals[] = {
        {"UvSphere(64, 32)", [](Mesh* m) { Msh::UvSphere(m, 64, 32, 0.5f, true); }, 0.30},
        {"Torus(96, 24)", [](Mesh* m) { Msh::Torus(m, 96, 24, 0.5f, 0.125f, true); }, 0.30},
        {"IcoSphere(5)", [](Mesh* m) { Msh::IcoSphere(m, 5, 0.5f); }, 0.10},
    };
    std::printf("Share of a same-run memset of the mesh's bytes, median of 5 rounds:\n");
    for (const Goal& goal : goals) {
        const double share = ShareOfMemset(goal.build);
        std::printf("  %-18s %5.1f%%  (goal: %.0f%% or more) %s\n", goal.shape, share * 100, goal.share * 100,
                    share >= goal.share ? "met" : "NOT MET");
    }
    return 0;
}
