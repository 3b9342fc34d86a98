// Synth: builds a sound from numbers, so that the game ships no sample files.
//
//   SynthSound hit{.layers = {{.wave = Wave::Sine, .hz = 160, .endHz = 50, .decay = 0.18f},
//                             {.wave = Wave::Noise, .hz = 6000, .decay = 0.05f, .lowpass = 3000}},
//                  .peak = 0.6f};
//   std::vector<float> samples = Synth::Render(hit);     mono, Synth::kSampleRate per second
//
// A sound is a sum of layers. Each layer is an oscillator (sine, triangle, square, saw, or
// noise) played once, or once per entry of `notes`, each play with its own envelope:
//   level  0 ──attack──▶ 1 ──hold── 1 ──decay──▶ 0, the decay shaped (1 − x)·e^(−curve·x)
//   pitch  hz, sliding exponentially to endHz over `slide` seconds (0: over the whole play),
//          with an optional vibrato; a note's pitch is hz shifted by the note's semitones
//   filter an optional low-pass and high-pass (12 dB per octave) on the layer's whole output
// Noise is sample-and-hold noise: `hz` new random values per second, so a low rate rumbles
// and a high one hisses; the pitch slide moves it the same way. Square and saw are
// band-limited (polyBLEP) so that high notes do not alias into a harsh buzz.
//
// The sum of the layers can be driven into a soft saturation (tanh), which rounds off its
// sharpest peaks so that a hit is louder for the same peak. The finished sound is scaled so
// that its largest sample is `peak` (a silent sound stays silent), which keeps every sound
// inside ±1 however its layers add up. A sound with
// `loop` > 0 is exactly that many seconds long and what rings past its end is added back at
// its start, so that it repeats without a seam (music).
//
// The same numbers always give the same samples: the noise draws from a generator of its own,
// seeded by the layer's `seed`, never from the game's shared random state.
//
// Any thread; allocates (it is meant for start-up, not for the audio thread).
// Depends on: the standard library.
#pragma once

#include <cstdint>
#include <vector>

namespace nb {

enum class Wave : uint8_t { Sine, Triangle, Square, Saw, Noise };

struct SynthLayer {
    static constexpr float kRest = -1000; // a note that plays nothing

    Wave wave = Wave::Sine;
    float hz = 440;             // pitch (noise: new values per second)
    float endHz = 0;            // where the pitch slides to (0: no slide)
    float slide = 0;            // seconds the slide takes (0: the whole play)
    float vibratoHz = 0;        // vibrato speed
    float vibrato = 0;          // vibrato depth, semitones
    float duty = 0.5f;          // square: the high share of a period, 0..1
    float delay = 0;            // seconds from the sound's start to the first play
    float attack = 0.004f;      // seconds
    float hold = 0;             // seconds
    float decay = 0.2f;         // seconds
    float curve = 3;            // decay shape: 0 falls linearly, larger falls faster at first
    float gain = 1;             // level in the sum of layers
    float lowpass = 0;          // cut-off in Hz (0: none)
    float highpass = 0;         // cut-off in Hz (0: none)
    std::vector<float> notes{}; // semitones above hz, one play each (empty: one play at hz)
    float step = 0.1f;          // seconds between the starts of two notes
    uint32_t seed = 1;          // noise
};

struct SynthSound {
    std::vector<SynthLayer> layers{};
    float peak = 0.5f; // the largest sample of the finished sound, 0..1
    float drive = 0;   // > 0: soft saturation of the sum (denser, louder hits); 2 is a lot
    float loop = 0;    // > 0: a seamless loop of this many seconds
};

class Synth {
  public:
    static constexpr int kSampleRate = 48000;

    static std::vector<float> Render(const SynthSound& sound, int sampleRate = kSampleRate);
    // Seconds from the sound's start to the end of the layer's last play.
    static float LayerSeconds(const SynthLayer& layer);
    // The rendered length in seconds (the loop length for a loop).
    static float Seconds(const SynthSound& sound);
};

} // namespace nb
