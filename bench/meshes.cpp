// Meshes: vertices per second of the smooth-normal generators (UvSphere(64, 32), IcoSphere(5),
// Torus(96, 24), Box) against a ceiling measured in the same run: memset writing the same
// number of bytes the finished mesh holds (positions, normals, texture coordinates, indices).
//   verts/s     generated vertices per second
//   ceiling/s   vertices per second if each vertex cost only its share of that memset
//   ratio       verts/s over ceiling/s
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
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

} // namespace
