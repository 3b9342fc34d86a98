// Rendering throughput offscreen at 1280 x 720: the demo scene and a field of 1,000 lit
// cubes. Figures per frame: fps (frames per wall-clock second, GPU work finished each frame),
// collect_ms (scene to draw calls, CPU), draw_ms (draw-call submission up to the finished
// frame). Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include "app/demo_scene.h"
#include "platform/engine.h"
#include "platform/render/screen_draw.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/window.h"
#include "platform/ui/frame_collector.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void RunScene(benchmark::State& state, const std::function<void()>& build) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = nb::Window::Open({"bench", 1280, 720});
    if (!window) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    nb::GlRenderer renderer;
    nb::UseAtlasTextMetrics();
    nb::Engine engine;
    build();
    engine.Step(1 / 60.0f); // first runs, uploads
    nb::Int2 size = window->drawableSize();
    nb::DrawFrame(renderer, size.x, size.y);
    glFinish();

    double collectMs = 0, drawMs = 0;
    for (auto _ : state) {
        engine.Step(1 / 60.0f);
        auto t0 = Clock::now();
        auto passes = nb::CollectCameraPasses();
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(passes);
        nb::DrawFrame(renderer, size.x, size.y);
        glFinish();
        auto t2 = Clock::now();
        collectMs += Ms(t1 - t0);
        drawMs += Ms(t2 - t1); // includes its own collection, as a real frame does
        window->Swap();
    }
    double frames = double(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["collect_ms"] = collectMs / frames;
    state.counters["draw_ms"] = drawMs / frames;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
}

void BM_DemoScene(benchmark::State& state) {
    RunScene(state, [] { nb::BuildDemoScene(); });
}
void BM_LitCubes(benchmark::State& state) {
    int cubes = int(state.range(0));
    RunScene(state, [cubes] { nb::BuildCubeField(cubes); });
}

} // namespace

BENCHMARK(BM_DemoScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LitCubes)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
