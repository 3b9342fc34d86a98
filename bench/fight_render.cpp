// Rendered frames of the scene "Main" during a fight, offscreen at 1280 x 720 (goal: 120 fps or
// more on 2 CPUs). Run it the way the goal is stated:
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 0,1 build/bench_fight_render
//
// BM_FightFrame: a frame is what the window backend does, unpaced: Engine::Step of a fixed
// 1/60 s, the drawing and the swap. The drawing is timed pass by pass — the cameras' 3D passes,
// the UI canvases, the GUI pass — each ended with glFinish, so every figure includes the
// software rasteriser's work, not only the submission. The fight goes on for the whole run
// (bench/fight_driver.h drives it between frames, outside the measured time). With the
// argument 1 the game is paused first, so the frames also blend the pause screen's full-screen
// dim layer over everything.
//
// BM_FightLoop: the window backend's own loop (RunWindowed) during the same fight, with the
// pacing off: frames are not finished one by one there, so drawing overlaps the next frame.
//
// BM_FillCeiling: the rasteriser's own limit at this size — a clear and one opaque untextured
// quad over the whole screen (argument 1), and with a blended one over it (2). No frame of the
// game can be faster than the first.
#include "bench_stats.h"
#include "fight_driver.h"
#include "platform/render/screen_draw.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/window.h"
#include "ui/canvas_controller.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace nb {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kFrames = 1200;
constexpr double kGoalFps = 120;

// The current context's renderer.
std::string RendererName() {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "(none)";
}

// What the figures were measured on: the CPUs this process may run on and the rasteriser's
// thread count.
void PrintConditions(const std::string& renderer) {
    cpu_set_t set;
    CPU_ZERO(&set);
    int cpus = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("  on %d CPUs, LP_NUM_THREADS=%s, renderer %s\n", cpus, threads ? threads : "(unset)",
                renderer.c_str());
}

double Fps(const std::vector<double>& frameMs) {
    double totalMs = 0;
    for (double ms : frameMs)
        totalMs += ms;
    return totalMs > 0 ? double(frameMs.size()) * 1e3 / totalMs : 0;
}

std::unique_ptr<Window> OpenWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = Window::Open({"bench", kWidth, kHeight});
    if (!window) state.SkipWithError("no OpenGL context");
    return window;
}

struct PassTimes {
    std::vector<double> step, world, canvas, gui, swap, frame;
};

void BM_FightFrame(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    GlRenderer renderer;
    UseAtlasTextMetrics();
    FightDriver fight("nb_bench_fight_render");
    fight.Start();
    if (!fight.ok()) {
        state.SkipWithError("the fight never started");
        return;
    }
    Engine& engine = fight.engine();
    const Int2 size = window->drawableSize();
    const bool paused = state.range(0) == 1;
    if (paused) {
        CanvasController::Instance()->Pause(0);
        engine.RunFrames(2, FightDriver::kDt);
    }

    PassTimes t;
    int calls[3] = {}; // draw calls per pass, of the last frame
    for (auto _ : state) {
        fight.Drive();
        const Clock::time_point start = Clock::now();
        engine.Step(FightDriver::kDt);
        Clock::time_point mark = Clock::now();
        t.step.push_back(Ms(mark - start));
        int callsBefore = 0;
        DrawFrame(renderer, size.x, size.y, [&](FramePass pass) {
            glFinish();
            const Clock::time_point now = Clock::now();
            std::vector<double>& spent = pass == FramePass::World    ? t.world
                                         : pass == FramePass::Canvas ? t.canvas
                                                                     : t.gui;
            spent.push_back(Ms(now - mark));
            mark = now;
            calls[int(pass)] = renderer.stats().drawCalls - callsBefore;
            callsBefore = renderer.stats().drawCalls;
        });
        window->Swap();
        const Clock::time_point end = Clock::now();
        t.swap.push_back(Ms(end - mark));
        t.frame.push_back(Ms(end - start));
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }

    const double fps = Fps(t.frame);
    state.counters["fps"] = fps;
    state.counters["world_ms"] = Median(t.world);
    state.counters["ui_ms"] = Median(t.canvas);
    state.counters["gui_ms"] = Median(t.gui);
    std::printf("rendered frame %s, %dx%d, %zu frames, %d player actions: %.1f fps (goal >= %.0f on 2 CPUs), "
                "median frame %.3f ms\n",
                paused ? "paused during a fight" : "during a fight", size.x, size.y, t.frame.size(),
                fight.actions, fps, kGoalFps, Median(t.frame));
    std::printf("  medians by pass: step %.3f ms, 3D %.3f ms (%d calls), UI %.3f ms (%d calls), GUI %.3f ms "
                "(%d calls), swap %.3f ms\n",
                Median(t.step), Median(t.world), calls[0], Median(t.canvas), calls[1], Median(t.gui),
                calls[2], Median(t.swap));
    PrintConditions(RendererName());
}
BENCHMARK(BM_FightFrame)->Arg(0)->Arg(1)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FightLoop(benchmark::State& state) {
    FightDriver fight("nb_bench_fight_loop");
    fight.Start();
    if (!fight.ok()) {
        state.SkipWithError("the fight never started");
        return;
    }
    Engine& engine = fight.engine();
    engine.SetTargetFrameRate(1'000'000);
    std::vector<double> frames;
    Clock::time_point last{};
    std::string renderer;
    HookId hook = engine.AddHook(
        FrameStage::GuiEnd,
        [&] {
            if (renderer.empty()) renderer = RendererName();
            const Clock::time_point now = Clock::now();
            if (last != Clock::time_point{}) frames.push_back(Ms(now - last));
            last = now;
            fight.Drive();
        },
        2000);
    for (auto _ : state) {
        RunOptions options;
        options.frames = kFrames;
        options.window = {"bench", kWidth, kHeight};
        if (RunWindowed(engine, options) != 0) state.SkipWithError("no OpenGL context");
    }
    engine.RemoveHook(hook);
    std::printf("the window loop during a fight, unpaced, %zu frames: %.1f fps, median frame %.3f ms\n",
                frames.size(), Fps(frames), Median(frames));
    PrintConditions(renderer);
}
BENCHMARK(BM_FightLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FillCeiling(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    GlRenderer renderer;
    DrawCall quad;
    quad.depthTest = false;
    quad.twoSided = true;
    for (Vec2 corner : {Vec2(0, 0), Vec2(0, kHeight), Vec2(kWidth, kHeight), Vec2(kWidth, 0)}) {
        RenderVertex v;
        v.position = Vec3(corner, 0);
        quad.vertices.push_back(v);
    }
    quad.indices = {0, 1, 2, 0, 2, 3};
    DrawCall dim = quad;
    dim.color = Color(0, 0, 0, 0.6f);
    dim.blend = {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, false, false};
    const bool blended = state.range(0) == 2;
    std::vector<double> frames;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        renderer.BeginFrame(kWidth, kHeight, Color::black);
        std::vector<DrawCall> calls = {quad};
        if (blended) calls.push_back(dim);
        renderer.DrawScreen(calls);
        glFinish();
        window->Swap();
        const Clock::time_point end = Clock::now();
        frames.push_back(Ms(end - start));
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    std::printf("fill ceiling, %dx%d: clear and one full-screen quad%s, median %.3f ms (%.0f fps at most)\n",
                kWidth, kHeight, blended ? " with a blended one over it" : "", Median(frames),
                1e3 / Median(frames));
    PrintConditions(RendererName());
}
BENCHMARK(BM_FillCeiling)->Arg(1)->Arg(2)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace nb
