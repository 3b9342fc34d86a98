// Instantiate of a 20-object template with a component per object and handles between them.
#include "platform/engine.h"
#include "platform/resources.h"

#include <benchmark/benchmark.h>

namespace {

class Part : public nb::Behaviour {
  public:
    float weight = 1;
    nb::Ref<Part> next;
};

void InstantiateTemplate(benchmark::State& state) {
    nb::Resources::Register("Bench/Rig", [](nb::SceneObject& root) {
        Part* previous = root.AddComponent<Part>();
        nb::SceneObject* at = &root;
        for (int i = 1; i < 20; ++i) {
            at = at->CreateChild("part" + std::to_string(i)); // chains four deep under the root
            Part* part = at->AddComponent<Part>();
            // The handles follow creation order across chains, so part 4 points to part 5 on
            // another branch; the last part's handle is left unset.
            previous->next = part;
            previous = part;
            // Parts 4, 8, 12 and 16 each end a chain, which makes five: four of four parts and a
            // last one of three (17 to 19).
            if (i % 4 == 0) at = &root;
        }
    });
    nb::Engine engine;
    nb::SceneObject* rig = nb::Resources::Load("Bench/Rig");
    for (auto _ : state) {
        nb::SceneObject* copy = nb::Instantiate(rig, nb::Vec3{0, 0, 30}, nb::Quat::identity);
        benchmark::DoNotOptimize(copy);
        // Destroying the copy is kept off the clock, and doing it each pass stops copies piling
        // up.
        state.PauseTiming();
        nb::DestroyImmediate(copy);
        state.ResumeTiming();
    }
    nb::Resources::Clear();
}
BENCHMARK(InstantiateTemplate);

} // namespace
