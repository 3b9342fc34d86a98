// Cold start and reload of the scene "Main" (goals: the first presented frame within 0.1 s, a
// Replay reload frame within 2 ms headless).
//
// BM_ColdStart: each iteration forks a child of this still untouched process (nothing of SDL,
// GL, fonts or the game made yet) and times, in the child, what the game does from main() on —
// the engine, the scene "Main" loaded, then the window backend's start (window, GL context,
// renderer, glyph atlas) and its first frame drawn, swapped and finished with glFinish. It is
// registered first so that no other benchmark warms the parent before it; the time the loader
// takes to start the program is not included. Run offscreen where there is no display:
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 0,1 build/bench_start
//
// BM_ColdStartWithSound: the same start as the game makes it with a sound device, which a
// windowed run has: the device opened (SDL's dummy driver unless SDL_AUDIODRIVER says another)
// and every effect synthesised (content/sounds.h) before the engine, as main() does. Its
// difference from BM_ColdStart is what sound adds to the start.
//
// BM_ReloadFrame: headless, with fixed 1/60 s frames, the Replay button's reload (A::Replay(0)):
// the frame in which the old scene is destroyed and "Main" built again, and the frame after
// it, which runs the new scene's first callbacks (the bots are spawned there).
#include "bench_stats.h"
#include "child_process.h"
#include "content/main_scene.h"
#include "content/sounds.h"
#include "core/a.h"
#include "core/game_controller.h"
#include "platform/audio.h"
#include "platform/data_dir.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/screen_draw.h"
#include "platform/screen.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/backend.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace nb {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kColdStartGoalMs = 100;
constexpr double kReloadGoalMs = 2;

std::filesystem::path FreshDataDir(const char* name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    return dir;
}

// The game's start up to its first presented frame, in milliseconds since `forkedAt`.
double ColdStart(Clock::time_point forkedAt, bool sound) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    DataDir::Set(FreshDataDir("nb_bench_cold_start"));
    Log::SetEchoToStderr(false);
    double ms = -1;
    std::unique_ptr<AudioDevice> audio;
    if (sound) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio = AudioDevice::Open(Audio::mixer());
        if (audio) InstallSounds(Audio::mixer());
    }
    Engine engine;
    RegisterMainScene();
    engine.LoadSceneNow(kMainScene);
    // After the backend's own drawing hook, which ends with the swap.
    engine.AddHook(
        FrameStage::GuiEnd,
        [&] {
            glFinish();
            ms = Ms(Clock::now() - forkedAt);
        },
        2000);
    RunOptions options;
    options.frames = 1;
    options.window = {"bench", 1280, 720};
    RunWindowed(engine, options);
    return ms;
}

void ColdStarts(benchmark::State& state, bool sound) {
    std::vector<double> starts;
    for (auto _ : state) {
        const Clock::time_point forkedAt = Clock::now();
        auto figures = InChild(1, [&] {
            double ms = ColdStart(forkedAt, sound);
            return ms >= 0 ? std::vector{ms} : std::vector<double>{};
        });
        if (!figures) {
            state.SkipWithError("the child did not present a frame (no OpenGL context?)");
            return;
        }
        starts.push_back(figures->front());
        state.SetIterationTime(figures->front() / 1e3);
    }
    state.counters["median_ms"] = Median(starts);
    state.counters["max_ms"] = Max(starts);
    std::printf("cold start to the first presented frame%s, %zu starts: median %.1f ms, max %.1f ms (goal <= "
                "%.0f ms)\n",
                sound ? " with sound" : "", starts.size(), Median(starts), Max(starts), kColdStartGoalMs);
}

void BM_ColdStart(benchmark::State& state) { ColdStarts(state, false); }
BENCHMARK(BM_ColdStart)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColdStartWithSound(benchmark::State& state) { ColdStarts(state, true); }
BENCHMARK(BM_ColdStartWithSound)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReloadFrame(benchmark::State& state) {
    const std::filesystem::path dir = FreshDataDir("nb_bench_reload");
    DataDir::Set(dir);
    Log::SetEchoToStderr(false);
    Screen::SetSize(1280, 720);
    std::vector<double> reloads, firstFrames;
    {
        Engine engine;
        UseAtlasTextMetrics();
        RegisterMainScene();
        engine.LoadSceneNow(kMainScene);
        engine.RunFrames(10, 1 / 60.0f);
        for (auto _ : state) {
            Ref<GameController> before = GameController::Instance();
            A::Replay(0);
            // Frames until the scene is replaced (the button's routine waits one frame first).
            double ms = 0;
            for (int i = 0; i < 10 && before; ++i) {
                const Clock::time_point start = Clock::now();
                engine.Step(1 / 60.0f);
                ms = Ms(Clock::now() - start);
            }
            const Clock::time_point start = Clock::now();
            engine.Step(1 / 60.0f);
            const double first = Ms(Clock::now() - start);
            if (before) {
                state.SkipWithError("Replay did not reload the scene");
                break;
            }
            reloads.push_back(ms);
            firstFrames.push_back(first);
            state.SetIterationTime((ms + first) / 1e3);
            engine.RunFrames(10, 1 / 60.0f);
        }
    }
    Prefs::Close();
    DataDir::Reset();
    std::filesystem::remove_all(dir);
    state.counters["reload_ms"] = Median(reloads);
    state.counters["first_frame_ms"] = Median(firstFrames);
    std::printf(
        "Replay reload, headless, %zu reloads: the reload frame median %.3f ms, max %.3f ms (goal <= %.0f "
        "ms); the first frame after it median %.3f ms, max %.3f ms\n",
        reloads.size(), Median(reloads), Max(reloads), kReloadGoalMs, Median(firstFrames), Max(firstFrames));
}
BENCHMARK(BM_ReloadFrame)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace nb
