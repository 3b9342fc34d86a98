// One frame of the scene "Main" during a fight, headless with a fixed 1/60 s: the CPU time of
// Engine::Step, median over 10,000 frames (goal: below 0.2 ms), with its breakdown by stage.
// The argument is the number of number blocks in the scene: the fight's own 50, or more
// heaped on them (overlapping, as many as asked), to show that the blocks' physics grows
// linearly with their number (goal: below 0.5 ms with 1,000).
//
// The fight goes on for the whole run: between frames (outside the measured time) a driver
// answers each equation as soon as it has popped in, the way the autoplay does, and keeps both
// fighters' health up so that nobody dies and the level never ends. So the frames include
// equations popping in and shrinking away, blocks gliding and flying back, walk-in attacks,
// badge copies, particles and popups.
//
// Stages are measured from outside the engine: probe components with the lowest and highest
// execution orders mark the edges of the per-frame callbacks and of the routines, a physics
// hook after the world's own marks the end of each physics step, and hooks first and last in
// their stages time input, animation and the GUI pass.
#include <benchmark/benchmark.h>

#include "app/autoplay.h"
#include "challenge/answer.h"
#include "challenge/chose_controller.h"
#include "challenge/ins_numbers.h"
#include "challenge/math_compiler.h"
#include "challenge/number.h"
#include "combat/player.h"
#include "content/main_scene.h"
#include "core/board.h"
#include "core/game_controller.h"
#include "platform/camera.h"
#include "platform/data_dir.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "platform/ui/selectable.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

namespace nb {
namespace {

constexpr float kDt = 1 / 60.0f;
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
        dir_ = std::filesystem::temp_directory_path() / "nb_bench_game_frame";
        std::filesystem::remove_all(dir_);
        DataDir::Set(dir_);
        Log::SetEchoToStderr(false);
        Screen::SetSize(1280, 720); // the window the game opens
        Random::InitState(5);
        Engine::SetExecutionOrder<FirstProbe>(-1'000'000);
        Engine::SetExecutionOrder<LastProbe>(1'000'000);
        engine_ = std::make_unique<Engine>();
        RegisterMainScene();
        engine_->LoadSceneNow(kMainScene);
        SceneObject* probe = SceneObject::Create("Probe");
        probe->AddComponent<FirstProbe>();
        probe->AddComponent<LastProbe>();
        engine_->AddHook(
            FrameStage::Physics, [] { g_marks.physics += CpuNow() - g_marks.physicsStart; }, 1'000'000);
        // Each stage between a first and a last hook of its own.
        auto edges = [this](FrameStage stage, double Marks::*start, double Marks::*spent) {
            engine_->AddHook(
                stage, [start] { g_marks.*start = CpuNow(); }, -1'000'000);
            engine_->AddHook(
                stage, [start, spent] { g_marks.*spent += CpuNow() - g_marks.*start; }, 1'000'000);
        };
        edges(FrameStage::Input, &Marks::inputStart, &Marks::input);
        edges(FrameStage::Animation, &Marks::animationStart, &Marks::animation);
        engine_->AddHook(
            FrameStage::Render, [] { g_marks.guiStart = CpuNow(); }, -1'000'000);
        engine_->AddHook(
            FrameStage::GuiEnd, [] { g_marks.gui += CpuNow() - g_marks.guiStart; }, 1'000'000);
        engine_->RunFrames(2, kDt);
        for (Button* b : FindObjectsOfType<Button>())
            if (b->sceneObject()->name == "Play")
                Input::Play(std::make_shared<InputScript>(
                    InputScript().Tap(b->rectTransform()->screenRect().center())));
        // Until the player stands at its first bot and the first challenge runs.
        for (int i = 0; i < 60 * 20 && !ChallengeRunning(); ++i)
            Frame();
        if (Board* board = FindObjectOfType<Board>())
            fired_ = board->OnblockDestroyed += [this](Board*, const GemMatchEventArgs&) { ++actions; };
        AddBlocks(blocks);
    }
    ~Fight() {
        engine_.reset();
        Prefs::Close();
        DataDir::Reset();
        std::filesystem::remove_all(dir_);
    }

    bool ok() const { return ChallengeRunning(); }
    int actions = 0; // the player's actions fired since the fight began

    Sample Frame() {
        Drive();
        g_marks = Marks{};
        double start = CpuNow();
        engine_->Step(kDt);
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

    static bool ChallengeRunning() {
        MathCompiler* compiler = FindObjectOfType<MathCompiler>();
        return GameController::State == GameState::Playing && compiler && compiler->isStop;
    }

    // The player's side, between frames.
    void Drive() {
        if (Player* player = FindObjectOfType<Player>()) {
            player->SetHealth(100);
            if (Character* bot = player->target.get()) bot->SetHealth(100);
        }
        if (Input::playing() || !ChallengeRunning()) return;
        ChoseController* chose = FindObjectOfType<ChoseController>();
        Answer* live = nullptr;
        for (Answer* a : FindObjectsOfType<Answer>())
            if (chose && chose->answer != a) live = a;
        if (!live || chose->correctGo || chose->selectedObject) {
            seen_.reset();
            return;
        }
        if (seen_ != live) {
            seen_ = live;
            seenAt_ = engine_->preciseTime();
        }
        if (engine_->preciseTime() - seenAt_ < 0.7) return;
        Camera* camera = Camera::main();
        std::optional<Vec2> drop = camera ? DropPointFor(*camera, *live) : std::nullopt;
        if (!drop) return;
        for (Number* block : FindObjectsOfType<Number>()) {
            if (block->number != live->answer || !block->GetComponent<Rigidbody>()) continue;
            if (std::optional<Vec2> from = TouchPointOn(*camera, *block)) {
                Input::Play(std::make_shared<InputScript>(InputScript().Drag(*from, *drop, 12)));
                return;
            }
        }
    }

    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
    Ref<Answer> seen_;
    double seenAt_ = 0;
    Connection fired_;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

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
                int(state.range(0)), sorted.size(), fight.actions, Median(total) * ms,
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
