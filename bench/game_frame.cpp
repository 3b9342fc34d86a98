// One frame of the scene "Main" during a fight, headless with a fixed 1/60 s: the CPU time of
// Engine::Step, median over 10,000 frames (goal: below 0.2 ms), with its breakdown by stage.
// The argument is the number of number blocks in the scene: the fight's own 50, or more
// heaped on them (overlapping, as many as asked), to show that the blocks' physics grows
// linearly with their number (goal: below 0.5 ms with 1,000).
//
// The fight goes on for the whole run (bench/fight_driver.h drives it between frames, outside
// the measured time).
//
// Stages are measured from outside the engine: probe components with the lowest and highest
// execution orders mark the edges of the per-frame callbacks and of the routines, a physics
// hook after the world's own marks the end of each physics step, and hooks first and last in
// their stages time input, animation and the GUI pass.
#include <benchmark/benchmark.h>

#include "bench_stats.h"
#include "fight_driver.h"

#include "challenge/ins_numbers.h"
#include "platform/resources.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace nb {
namespace {

constexpr int kFrames = 10'000;

double CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The edges the probes mark within one frame (CPU seconds).
struct Marks {
    double physicsStart = 0, physics = 0; // summed over the frame's physics steps
    double callbacksStart = 0, callbacksEnd = 0, routinesEnd = 0;
    double inputStart = 0, input = 0;         // input polling and the UI's pointer routing
    double animationStart = 0, animation = 0; // the animators with their IK pass
    double guiStart = 0, gui = 0;             // render hooks and the GUI pass
};
Marks g_marks;

class FirstProbe : public Behaviour {
  public:
    void OnPhysicsStep() override { g_marks.physicsStart = CpuNow(); }
    void OnFrame() override { g_marks.callbacksStart = CpuNow(); }
    void OnAfterFrame() override { g_marks.routinesEnd = CpuNow(); }
};

class LastProbe : public Behaviour {
  public:
    void OnFrame() override { g_marks.callbacksEnd = CpuNow(); }
};

struct Sample {
    double total, physics, callbacks, routines, input, animation, gui;
};

class Fight {
  public:
    explicit Fight(int blocks) {
        Engine::SetExecutionOrder<FirstProbe>(-1'000'000);
        Engine::SetExecutionOrder<LastProbe>(1'000'000);
        driver_ = std::make_unique<FightDriver>("nb_bench_game_frame");
        Engine& engine = driver_->engine();
        SceneObject* probe = SceneObject::Create("Probe");
        probe->AddComponent<FirstProbe>();
        probe->AddComponent<LastProbe>();
        engine.AddHook(
            FrameStage::Physics, [] { g_marks.physics += CpuNow() - g_marks.physicsStart; }, 1'000'000);
        // Each stage between a first and a last hook of its own.
        auto edges = [&engine](FrameStage stage, double Marks::*start, double Marks::*spent) {
            engine.AddHook(
                stage, [start] { g_marks.*start = CpuNow(); }, -1'000'000);
            engine.AddHook(
                stage, [start, spent] { g_marks.*spent += CpuNow() - g_marks.*start; }, 1'000'000);
        };
        edges(FrameStage::Input, &Marks::inputStart, &Marks::input);
        edges(FrameStage::Animation, &Marks::animationStart, &Marks::animation);
        engine.AddHook(
            FrameStage::Render, [] { g_marks.guiStart = CpuNow(); }, -1'000'000);
        engine.AddHook(
            FrameStage::GuiEnd, [] { g_marks.gui += CpuNow() - g_marks.guiStart; }, 1'000'000);
        driver_->Start();
        AddBlocks(blocks);
    }

    bool ok() const { return driver_->ok(); }
    int actions() const { return driver_->actions; }

    Sample Frame() {
        driver_->Drive();
        g_marks = Marks{};
        double start = CpuNow();
        driver_->engine().Step(FightDriver::kDt);
        double total = CpuNow() - start;
        return {total,
                g_marks.physics,
                g_marks.callbacksEnd - g_marks.callbacksStart,
                g_marks.routinesEnd - g_marks.callbacksEnd,
                g_marks.input,
                g_marks.animation,
                g_marks.gui};
    }

  private:
    // Copies of the templates heaped over the tray at random, up to `blocks` blocks in all.
    static void AddBlocks(int blocks) {
        InsNumbers* factory = FindObjectOfType<InsNumbers>();
        if (!factory || !factory->numParent) return;
        Transform* heap = factory->transform()->parent();
        for (int n = int(FindObjectsOfType<Number>().size()), i = 0; n < blocks; ++n, ++i) {
            SceneObject* block =
                Instantiate(factory->numParent->transform()->GetChild(i % 10)->sceneObject(), heap);
            block->transform()->SetLocalPosition(
                {Random::Range(-2.0f, 3.0f), Random::Range(0.6f, 2.8f), 0.5f});
        }
    }

    std::unique_ptr<FightDriver> driver_;
};

void BM_GameFrameDuringAFight(benchmark::State& state) {
    Fight fight(int(state.range(0)));
    if (!fight.ok()) {
        state.SkipWithError("the fight never started");
        return;
    }
    std::vector<double> total, physics, callbacks, routines, input, animation, gui, other;
    for (auto _ : state) {
        Sample s = fight.Frame();
        state.SetIterationTime(s.total);
        total.push_back(s.total);
        physics.push_back(s.physics);
        callbacks.push_back(s.callbacks);
        routines.push_back(s.routines);
        input.push_back(s.input);
        animation.push_back(s.animation);
        gui.push_back(s.gui);
        other.push_back(s.total - s.physics - s.callbacks - s.routines - s.input - s.animation - s.gui);
    }
    const double ms = 1e3;
    state.counters["median_ms"] = Median(total) * ms;
    state.counters["physics_ms"] = Median(physics) * ms;
    state.counters["callbacks_ms"] = Median(callbacks) * ms;
    state.counters["routines_ms"] = Median(routines) * ms;
    std::vector<double> sorted = total;
    std::sort(sorted.begin(), sorted.end());
    std::printf("game frame during a fight with %d blocks, %zu frames, %d player actions: median %.4f ms "
                "(goal < %s ms), p99 %.4f ms\n"
                "  medians by stage: physics %.4f ms, per-frame callbacks %.4f ms, routines %.4f ms,\n"
                "  input and UI %.4f ms, animation %.4f ms, GUI pass %.4f ms, the rest (first runs, "
                "after-frame callbacks, destroys) %.4f ms\n",
                int(state.range(0)), sorted.size(), fight.actions(), Median(total) * ms,
                state.range(0) > 50 ? "0.5" : "0.2", sorted[sorted.size() * 99 / 100] * ms,
                Median(physics) * ms, Median(callbacks) * ms, Median(routines) * ms, Median(input) * ms,
                Median(animation) * ms, Median(gui) * ms, Median(other) * ms);
}
BENCHMARK(BM_GameFrameDuringAFight)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace nb
