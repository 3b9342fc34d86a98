// Frame overhead: one engine frame over 1,000 objects that each have a per-frame callback.
#include "platform/engine.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public nb::Behaviour {
  public:
    float angle = 0;
    void OnFrame() override { angle += nb::Time::deltaTime(); }
};

void FrameWithObjects(benchmark::State& state) {
    nb::Engine engine;
    for (int i = 0; i < state.range(0); ++i)
        nb::SceneObject::Create("spinner")->AddComponent<Spinner>();
    engine.Step(0.016f);
    for (auto _ : state)
        engine.Step(0.016f); // a physics step about every frame as well
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithObjects)->Arg(1000)->Arg(10000);

} // namespace
