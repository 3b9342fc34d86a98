// Sound: what mixing costs the device's thread, and what making the game's sounds costs the
// start-up.
//   BM_Mix            one device buffer (512 frames at 48 kHz, 10.7 ms of sound) with N effect
//                     voices kept playing, every one at a jittered pitch (the resampling path the
//                     game's hits take), plus the music voice; core_% is the share of one core
//                     that mixing takes in real time
//   BM_InstallSounds  every cue's sound rendered into a fresh mixer (what the game does when it
//                     starts); BM_RenderMusicLoop the music, made the first time it is turned on
#include "content/sounds.h"
#include "platform/sdl/audio_device.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace nb;

constexpr int kFrames = AudioDevice::kBufferFrames;
constexpr double kBufferSeconds = double(kFrames) / Mixer::kSampleRate;

void BM_Mix(benchmark::State& state) {
    const int voices = int(state.range(0));
    auto mixer = std::make_unique<Mixer>();
    std::vector<ClipId> clips;
    for (const CueSound& row : CueSounds())
        clips.push_back(mixer->AddClip(Synth::Render(row.sound)));
    mixer->PlayMusic(mixer->AddClip(Synth::Render(MusicLoop())));
    std::vector<float> out(size_t(kFrames) * Mixer::kChannels);
    size_t next = 0;
    double heard = 0; // voices playing at the end of each buffer, summed
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Effects end; new ones take their place so that `voices` always play.
        for (int missing = voices + 1 - mixer->activeVoices(); missing > 0; --missing, ++next)
            mixer->Play(clips[next % clips.size()], {.pitch = 1.0f + 0.01f * float(next % 7)});
        mixer->Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
        heard += mixer->activeVoices();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.counters["voices"] = heard / double(state.iterations()); // with the music
    state.counters["core_%"] = 100 * spent.count() / double(state.iterations()) / kBufferSeconds;
}
BENCHMARK(BM_Mix)->Arg(1)->Arg(16)->Arg(Mixer::kMaxVoices);

void BM_InstallSounds(benchmark::State& state) {
    for (auto _ : state) {
        auto mixer = std::make_unique<Mixer>();
        InstallSounds(*mixer);
        benchmark::DoNotOptimize(mixer->clipCount());
        state.PauseTiming();
        Sound::Install(nullptr);
        mixer.reset();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(CueSounds().size()) + " effects");
}
BENCHMARK(BM_InstallSounds)->Unit(benchmark::kMillisecond);

void BM_RenderMusicLoop(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Synth::Render(MusicLoop()).data());
}
BENCHMARK(BM_RenderMusicLoop)->Unit(benchmark::kMillisecond);

} // namespace
