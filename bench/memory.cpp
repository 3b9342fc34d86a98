// Memory of a fight (goal: the game's own heap at most 40 MiB in every mode): 1,200 frames of
// the scene "Main" during a fight, each mode in a forked child of its own so that its peaks are
// its own.
//
//   headless   no window, nothing drawn: all of its heap is the game's own
//   offscreen  every frame drawn (Mesa's software renderer) and swapped as the window backend
//              does: its heap is the game's and the GL driver's together
//
// Figures: the peak resident set (getrusage) and the peak heap in use (mallinfo2, sampled
// after every frame). Telling the driver's part of the offscreen heap from the game's takes a
// heap profiler that sees whose calls allocated it (heaptrack). Run offscreen where there is no
// display:
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 0,1 build/bench_memory
#include "child_process.h"
#include "fight_driver.h"
#include "platform/render/screen_draw.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/window.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace nb {
namespace {

constexpr int kFrames = 1200;
constexpr double kOwnHeapGoalMiB = 40;
constexpr double kMiB = 1 << 20;

double HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

double PeakRss() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) * 1024; // kilobytes on Linux
}

// The peak resident set and the peak heap in use over a fight, drawn or not.
std::vector<double> Fight(bool drawn) {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    if (drawn) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Window::Open({"bench", 1280, 720});
        if (!window) return {};
        renderer = std::make_unique<GlRenderer>();
    }
    UseAtlasTextMetrics();
    double peakHeap = 0;
    {
        FightDriver fight(drawn ? "nb_bench_memory_offscreen" : "nb_bench_memory_headless");
        fight.Start();
        if (!fight.ok()) return {};
        for (int i = 0; i < kFrames; ++i) {
            fight.Drive();
            fight.engine().Step(FightDriver::kDt);
            if (drawn) {
                const Int2 size = window->drawableSize();
                DrawFrame(*renderer, size.x, size.y);
                window->Swap();
            }
            peakHeap = std::max(peakHeap, HeapInUse());
        }
    }
    return {PeakRss(), peakHeap};
}

void BM_FightMemory(benchmark::State& state) {
    const bool drawn = state.range(0) == 1;
    std::vector<double> figures;
    for (auto _ : state) {
        auto measured = InChild(2, [drawn] { return Fight(drawn); });
        if (!measured) {
            state.SkipWithError(drawn ? "the offscreen fight did not run (no OpenGL context?)"
                                      : "the headless fight did not run");
            return;
        }
        figures = *measured;
    }
    state.counters["peak_rss_mib"] = figures[0] / kMiB;
    state.counters["peak_heap_mib"] = figures[1] / kMiB;
    if (drawn)
        std::printf(
            "memory of a fight, offscreen, %d frames: peak RSS %.1f MiB, peak heap %.1f MiB (the game's "
            "and the GL driver's together)\n",
            kFrames, figures[0] / kMiB, figures[1] / kMiB);
    else
        std::printf("memory of a fight, headless, %d frames: peak RSS %.1f MiB, peak heap %.1f MiB, all the "
                    "game's own (goal <= %.0f MiB)\n",
                    kFrames, figures[0] / kMiB, figures[1] / kMiB, kOwnHeapGoalMiB);
}
BENCHMARK(BM_FightMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace nb
