// Ray casts against a scene of 200 colliders: the single nearest hit, every hit, and a miss
// that the broadphase should reject cheaply.
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

#include <benchmark/benchmark.h>

namespace nb {
namespace {

// 200 unit boxes on a 20 x 10 grid in the z = 10 plane, every other one on layer 8.
struct Scene200 {
    Engine engine;
    Scene200() {
        for (int i = 0; i < 200; ++i) {
            SceneObject* go = SceneObject::Create("box");
            go->transform()->SetPosition({float(i % 20) * 1.5f - 15, float(i / 20) * 1.5f - 7.5f, 10});
            go->SetLayer(i % 2 ? 8 : 0);
            go->AddComponent<BoxCollider>();
        }
        engine.Step(0.02f);
    }
};

void BM_Raycast200(benchmark::State& state) {
    Scene200 scene;
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        hits += Physics::Raycast({0, 0, 0}, {0.05f, 0.02f, 1}, hit, kInfinity, Physics::DefaultRaycastLayers);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_Raycast200);

void BM_RaycastMasked200(benchmark::State& state) {
    Scene200 scene;
    RaycastHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::Raycast({0, 0, 0}, {0.05f, 0.02f, 1}, hit, kInfinity, 1 << 8));
    }
}
BENCHMARK(BM_RaycastMasked200);

void BM_RaycastAll200(benchmark::State& state) {
    Scene200 scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::RaycastAll({-20, 0, 10}, Vec3::right));
}
BENCHMARK(BM_RaycastAll200);

void BM_RaycastMiss200(benchmark::State& state) {
    Scene200 scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast({0, 0, 0}, Vec3::back));
}
BENCHMARK(BM_RaycastMiss200);

// What a ray cast costs in the first frame after code moved things: all placements re-read.
void BM_RaycastAfterSync200(benchmark::State& state) {
    Scene200 scene;
    RaycastHit hit;
    for (auto _ : state) {
        Physics::SyncTransforms();
        benchmark::DoNotOptimize(Physics::Raycast({0, 0, 0}, {0.05f, 0.02f, 1}, hit));
    }
}
BENCHMARK(BM_RaycastAfterSync200);

} // namespace
} // namespace nb
