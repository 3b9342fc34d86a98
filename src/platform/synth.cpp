/*
 * Renders a sound description into one channel of float samples. Each layer is synthesised into a
 * buffer of its own, filtered, then added to the output by its gain. The finished mix is saturated
 * if asked and scaled to the sound's peak, so gains set the balance between layers rather than the
 * final loudness. Each layer seeds its own noise, so adding or reordering layers leaves the
 * others' noise unchanged.
 */
#include "platform/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nb {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Rounds to the nearest sample (4.41 gives 4); negative times count as zero, as a negative float
// must not be cast to size_t.
size_t ToSamples(float seconds, int rate) { return size_t(std::max(0.0f, seconds) * float(rate) + 0.5f); }

float PlaySeconds(const SynthLayer& layer) { return layer.attack + layer.hold + layer.decay; }

// xorshift32: the noise's own draws, the same on every platform.
struct NoiseSource {
    uint32_t state;
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced.
    explicit NoiseSource(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() { // [-1, 1]
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) * (2.0f / 4294967295.0f) - 1;
    }
};

// The correction that takes the step out of a jump of 2 at phase 0 (polyBLEP).
float Blep(float t, float dt) {
    // Only samples within dt of the jump change: at t = 0 this gives -1, taking a square's 1 to 0,
    // midway between its levels, and it fades to 0 at t = dt.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

float Oscillator(Wave wave, float phase, float dt, float duty) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(kTwoPi * phase);
    case Wave::Triangle:
        return 4 * std::abs(phase - 0.5f) - 1;
    case Wave::Square: {
        // The phase measured from the falling edge: with duty 0.25, phase 0.5 gives 1.25, wrapped
        // to 0.25.
        float fall = phase + 1 - duty;
        fall -= std::floor(fall);
        return (phase < duty ? 1.0f : -1.0f) + Blep(phase, dt) - Blep(fall, dt);
    }
    case Wave::Saw:
        return 2 * phase - 1 - Blep(phase, dt);
    case Wave::Noise: // held values, drawn by the caller
        break;
    }
    return 0;
}

// A state-variable filter (trapezoidal integration), 12 dB per octave, Q 0.707.
class Filter {
  public:
    Filter(float cutoff, int rate) {
        // The cap stays clear of half the sample rate, where the tangent has its pole.
        float g = std::tan(std::numbers::pi_v<float> * std::min(cutoff, 0.45f * float(rate)) / float(rate));
        a1_ = 1 / (1 + g * (g + kK));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // Returns {low, high}.
    std::pair<float, float> Step(float in) {
        // ic1_ and ic2_ carry over between samples, so one Filter serves one buffer, stepped in
        // order.
        float v3 = in - ic2_;
        float v1 = a1_ * ic1_ + a2_ * v3;
        float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, in - kK * v1 - v2};
    }

  private:
    static constexpr float kK = 1.41421356f; // 1 / Q
    float a1_, a2_, a3_;
    float ic1_ = 0, ic2_ = 0;
};

// One play of the layer, `semitones` above its pitch, added into `dry` from `start` on.
void RenderPlay(const SynthLayer& layer, float semitones, int rate, NoiseSource& noise,
                std::vector<float>& dry, size_t start) {
    const size_t attack = ToSamples(layer.attack, rate), hold = ToSamples(layer.hold, rate),
                 decay = ToSamples(layer.decay, rate);
    // The inner min keeps the unsigned subtraction from wrapping when start lies past the buffer;
    // the length is then 0.
    const size_t length = std::min(attack + hold + decay, dry.size() - std::min(start, dry.size()));
    float hz = layer.hz * std::exp2(semitones / 12);
    const size_t slideSamples = layer.slide > 0 ? ToSamples(layer.slide, rate) : attack + hold + decay;
    // A constant factor per sample, so pitch glides evenly in octaves: 440 to 880 Hz over 100
    // samples multiplies by 2^(1/100) each time.
    const float slideRatio = layer.endHz > 0 && layer.hz > 0 && slideSamples > 0
                                 ? std::pow(layer.endHz / layer.hz, 1.0f / float(slideSamples))
                                 : 1.0f;
    // Over the whole decay falloff shrinks to exp(-curve); the linear factor beside it brings the
    // end to silence whatever the curve.
    const float fall = decay > 0 ? std::exp(-layer.curve / float(decay)) : 0;
    float falloff = 1;
    float phase = 0, noiseValue = noise.Next();
    for (size_t i = 0; i < length; ++i) {
        float level;
        if (i < attack)
            level = float(i) / float(attack);
        else if (i < attack + hold)
            level = 1;
        else {
            level = (1 - float(i - attack - hold) / float(decay)) * falloff;
            falloff *= fall;
        }
        float f = hz;
        if (layer.vibrato != 0)
            f *= std::exp2(layer.vibrato / 12 * std::sin(kTwoPi * layer.vibratoHz * float(i) / float(rate)));
        // At most half a cycle, so Blep's two windows around a jump never overlap.
        const float dt = std::min(f / float(rate), 0.5f);
        const float sample =
            layer.wave == Wave::Noise ? noiseValue : Oscillator(layer.wave, phase, dt, layer.duty);
        dry[start + i] += sample * level;
        phase += f / float(rate);
        // Noise draws a new value once per cycle, so hz sets how long each is held: 100 Hz at a
        // rate of 44100 holds 441 samples.
        if (phase >= 1) {
            phase -= std::floor(phase);
            if (layer.wave == Wave::Noise) noiseValue = noise.Next();
        }
        if (i < slideSamples) hz *= slideRatio;
    }
}

float Largest(const std::vector<float>& samples) {
    float largest = 0;
    for (float s : samples)
        largest = std::max(largest, std::abs(s));
    return largest;
}

} // namespace

// Rests count as plays here, and an empty note list as one: three notes 0.1 s apart start their
// last play 0.2 s after the delay.
float Synth::LayerSeconds(const SynthLayer& layer) {
    size_t plays = std::max<size_t>(layer.notes.size(), 1);
    return layer.delay + float(plays - 1) * layer.step + PlaySeconds(layer);
}

float Synth::Seconds(const SynthSound& sound) {
    if (sound.loop > 0) return sound.loop;
    float seconds = 0;
    for (const SynthLayer& layer : sound.layers)
        seconds = std::max(seconds, LayerSeconds(layer));
    return seconds;
}

std::vector<float> Synth::Render(const SynthSound& sound, int rate) {
    std::vector<float> out(ToSamples(Seconds(sound), rate), 0.0f);
    if (out.empty()) return out;
    for (const SynthLayer& layer : sound.layers) {
        // Parts are rounded separately and can outgrow their rounded sum (0.6 + 0.6 samples: 1 + 1
        // against 1), hence the spare sample.
        std::vector<float> dry(ToSamples(LayerSeconds(layer), rate) + 1, 0.0f);
        NoiseSource noise(layer.seed);
        const size_t delay = ToSamples(layer.delay, rate);
        if (layer.notes.empty()) {
            RenderPlay(layer, 0, rate, noise, dry, delay);
        } else {
            for (size_t n = 0; n < layer.notes.size(); ++n) {
                // A rest is silent but keeps its step, since later starts are counted from n.
                if (layer.notes[n] <= SynthLayer::kRest) continue;
                RenderPlay(layer, layer.notes[n], rate, noise, dry,
                           delay + ToSamples(float(n) * layer.step, rate));
            }
        }
        if (layer.lowpass > 0) {
            Filter lowpass(layer.lowpass, rate);
            for (float& s : dry)
                s = lowpass.Step(s).first;
        }
        if (layer.highpass > 0) {
            Filter highpass(layer.highpass, rate);
            for (float& s : dry)
                s = highpass.Step(s).second;
        }
        // A loop takes back what rings past its end; a one-shot is long enough for every layer.
        for (size_t i = 0; i < dry.size(); ++i) {
            // With a 1000-sample loop, sample 1200 lands on 200, so tails sound over the loop's
            // start.
            size_t at = sound.loop > 0 ? i % out.size() : i;
            if (at < out.size()) out[at] += dry[i] * layer.gain;
        }
    }
    if (sound.drive > 0) {
        // Dividing by the largest sample makes the saturation independent of the mix's level: the
        // loudest reaches tanh(drive).
        const float largest = Largest(out);
        if (largest > 0)
            for (float& s : out)
                s = std::tanh(sound.drive * s / largest);
    }
    // Measured again because saturation moves the peak; a silent mix skips the division and stays
    // silent.
    const float largest = Largest(out);
    if (largest > 0) {
        const float scale = std::clamp(sound.peak, 0.0f, 1.0f) / largest;
        for (float& s : out)
            s *= scale;
    }
    return out;
}

} // namespace nb
