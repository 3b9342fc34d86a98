/*
 * Checks the synthesiser by measuring the samples it renders. Synth::Render turns a SynthSound, a
 * list of layers with envelope, notes and filters, into a vector of floats, and the helpers reduce
 * that vector to a peak, an energy, a frequency or a brightness. The tests compare these numbers
 * with values worked out from the layer settings or with those of a second sound. They create no
 * Engine.
 */
#include "platform/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace nb {
namespace {

constexpr float kRate = Synth::kSampleRate;

// Largest absolute sample in [from, to); to is cut to the length, so the default means up to the
// end. An empty range gives 0.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(s[i]));
    return peak;
}

double Energy(const std::vector<float>& s) {
    double e = 0;
    for (float x : s)
        e += double(x) * x;
    return e;
}

// Frequency from the rising zero crossings within [from, to) seconds.
float Frequency(const std::vector<float>& s, float from, float to) {
    // A crossing needs a negative sample followed by one at or above zero, so one that lands
    // exactly on 0 counts once. The result moves in steps of 1 / (to - from): 10 Hz for a window
    // of 0.1 s, hence the wider tolerances on short windows.
    int crossings = 0;
    const size_t a = size_t(from * kRate), b = std::min(s.size(), size_t(to * kRate));
    for (size_t i = a + 1; i < b; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    return float(crossings) / (to - from);
}

// The share of the energy in the first difference: larger for brighter sounds.
double Brightness(const std::vector<float>& s) {
    double diff = 0;
    for (size_t i = 1; i < s.size(); ++i)
        diff += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    // A ratio, so overall loudness cancels out and sounds scaled to their peak can be compared.
    // The sound must not be silent, or this divides by zero.
    return diff / Energy(s);
}

TEST(SynthTest, LengthCoversTheDelayEveryNoteAndTheEnvelope) {
    struct Case {
        const char* what;
        SynthSound sound;
        float seconds;
    };
    // Length is the delay, then the step times the notes before the last, then the envelope. For
    // "notes": 2 * 0.2 + 0.01 + 0.1 = 0.51. A loop fixes the length: its last note starts at 0.75
    // and would ring until at least 1.25, yet the result is 1.
    const Case cases[] = {
        {"one play", {.layers = {{.attack = 0.01f, .hold = 0.1f, .decay = 0.2f}}}, 0.31f},
        {"delayed", {.layers = {{.delay = 0.05f, .attack = 0.01f, .decay = 0.1f}}}, 0.16f},
        {"notes", {.layers = {{.attack = 0.01f, .decay = 0.1f, .notes = {0, 4, 7}, .step = 0.2f}}}, 0.51f},
        {"longest layer",
         {.layers = {{.decay = 0.1f}, {.delay = 0.3f, .attack = 0.01f, .decay = 0.2f}}},
         0.51f},
        {"loop", {.layers = {{.decay = 0.5f, .notes = {0, 0, 0, 0}, .step = 0.25f}}, .loop = 1.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        std::vector<float> s = Synth::Render(c.sound);
        EXPECT_NEAR(float(s.size()) / kRate, c.seconds, 1.5f / kRate) << c.what;
        EXPECT_FLOAT_EQ(Synth::Seconds(c.sound), c.seconds) << c.what;
    }
}

TEST(SynthTest, PitchSlidesAndNotesShiftBySemitones) {
    SynthSound steady{.layers = {{.hz = 1000, .attack = 0.001f, .hold = 1, .decay = 0.001f}}};
    EXPECT_NEAR(Frequency(Synth::Render(steady), 0, 1), 1000, 3);

    SynthSound slide{.layers = {{.hz = 200, .endHz = 800, .attack = 0.001f, .hold = 1, .decay = 0.001f}}};
    std::vector<float> s = Synth::Render(slide);
    // The pitch at time t is 200 * 4^t, so the middle of this window, 0.05 s, gives about 214 Hz.
    EXPECT_NEAR(Frequency(s, 0, 0.1f), 200 * std::pow(4.0f, 0.05f), 15);
    EXPECT_NEAR(Frequency(s, 0.45f, 0.55f), 400, 15) << "exponential: half way is the geometric middle";
    EXPECT_NEAR(Frequency(s, 0.9f, 1.0f), 800 * std::pow(4.0f, -0.05f), 25);

    SynthSound fifth{.layers = {{.hz = 440, .attack = 0.001f, .hold = 0.5f, .decay = 0.001f, .notes = {7}}}};
    // Seven semitones up: 440 * 2^(7/12) = 659.26.
    EXPECT_NEAR(Frequency(Synth::Render(fifth), 0, 0.5f), 659.26f, 6);
}

TEST(SynthTest, EveryWaveIsInsideThePeakAndStartsAndEndsSilent) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw, Wave::Noise}) {
        SynthSound sound{.layers = {{.wave = wave, .hz = 3000, .attack = 0.005f, .decay = 0.1f}},
                         .peak = 0.6f};
        std::vector<float> s = Synth::Render(sound);
        const std::string name = "wave " + std::to_string(int(wave));
        EXPECT_FLOAT_EQ(Peak(s), 0.6f) << name;
        EXPECT_EQ(s.front(), 0.0f) << name;
        EXPECT_LT(Peak(s, s.size() - 48), 0.01f) << name;
        // Peak cannot show this, because std::max(peak, NaN) returns peak.
        EXPECT_TRUE(std::none_of(s.begin(), s.end(), [](float x) { return std::isnan(x); })) << name;
    }
}

TEST(SynthTest, LayersThatAddUpPastOneAreScaledToThePeakAndSilenceStaysSilent) {
    SynthLayer loud{
        .wave = Wave::Square, .hz = 110, .attack = 0.001f, .hold = 0.1f, .decay = 0.1f, .gain = 4};
    std::vector<float> s = Synth::Render({.layers = {loud, loud, loud}, .peak = 0.9f});
    EXPECT_FLOAT_EQ(Peak(s), 0.9f);

    std::vector<float> silent = Synth::Render({.layers = {{.decay = 0.1f, .gain = 0}}, .peak = 0.5f});
    EXPECT_EQ(Peak(silent), 0.0f);
    // Gain 0 silences the layer, but its time still counts, so the buffer holds zeros.
    EXPECT_FALSE(silent.empty());
}

TEST(SynthTest, TheEnvelopeRisesHoldsAndFalls) {
    std::vector<float> s =
        Synth::Render({.layers = {{.hz = 2000, .attack = 0.05f, .hold = 0.1f, .decay = 0.1f}}, .peak = 1});
    // The attack ends at 50 ms, the hold at 150 and the decay at 250; each window lies inside one
    // phase. At 2000 Hz a period is 0.5 ms, so even the shortest window holds several crests.
    const size_t ms = size_t(kRate / 1000);
    EXPECT_LT(Peak(s, 0, 5 * ms), 0.12f);             // rising
    EXPECT_NEAR(Peak(s, 60 * ms, 140 * ms), 1, 1e-3); // held at the top
    EXPECT_LT(Peak(s, 200 * ms, 210 * ms), 0.35f);    // half way down the decay, curve 3
    EXPECT_LT(Peak(s, 245 * ms), 0.02f);
}

TEST(SynthTest, SquareDutyIsTheHighShareOfAPeriod) {
    std::vector<float> s = Synth::Render({.layers = {{.wave = Wave::Square,
                                                      .hz = 100,
                                                      .duty = 0.25f,
                                                      .attack = 0.001f,
                                                      .hold = 1,
                                                      .decay = 0.001f}}});
    const auto high = std::count_if(s.begin(), s.end(), [](float x) { return x > 0; });
    EXPECT_NEAR(double(high) / double(s.size()), 0.25, 0.01);
}

TEST(SynthTest, NoiseIsRepeatableHeldAtItsRateAndChangesWithTheSeed) {
    SynthLayer noise{.wave = Wave::Noise, .hz = 1000, .attack = 0.001f, .hold = 0.2f, .decay = 0.001f};
    std::vector<float> a = Synth::Render({.layers = {noise}});
    EXPECT_EQ(a, Synth::Render({.layers = {noise}}));
    noise.seed = 2;
    EXPECT_NE(a, Synth::Render({.layers = {noise}}));
    // Held for kRate / hz samples at a time: far fewer changes than samples.
    int changes = 0;
    // The window lies in the hold, where the envelope is flat, so only new noise values change a
    // sample: 0.19 s * 1000 Hz = 190.
    for (size_t i = size_t(0.01f * kRate); i < size_t(0.2f * kRate); ++i)
        changes += a[i] != a[i - 1];
    EXPECT_NEAR(changes, 190, 3);
}

TEST(SynthTest, FiltersDarkenAndThinTheSound) {
    SynthLayer hiss{.wave = Wave::Noise, .hz = kRate, .attack = 0.001f, .hold = 0.3f, .decay = 0.01f};
    const double open = Brightness(Synth::Render({.layers = {hiss}}));
    SynthLayer dark = hiss;
    dark.lowpass = 1000;
    EXPECT_LT(Brightness(Synth::Render({.layers = {dark}})), open * 0.1);

    // A 100 Hz hum over a faint 3 kHz tone: the high-pass takes the hum out and leaves the tone.
    SynthLayer hum{.hz = 100, .attack = 0.001f, .hold = 0.3f, .decay = 0.01f};
    SynthLayer tone{.hz = 3000, .attack = 0.001f, .hold = 0.3f, .decay = 0.01f, .gain = 0.01f};
    const double both = Brightness(Synth::Render({.layers = {hum, tone}}));
    hum.highpass = 1000;
    EXPECT_GT(Brightness(Synth::Render({.layers = {hum, tone}})), both * 50);
}

TEST(SynthTest, RestsPlayNothing) {
    std::vector<float> s = Synth::Render({.layers = {{.hz = 500,
                                                      .attack = 0.001f,
                                                      .decay = 0.05f,
                                                      .notes = {0, SynthLayer::kRest, 0},
                                                      .step = 0.1f}}});
    // The bounds are the 0.1 s step at 48 kHz. A note lasts 0.051 s, so it has died out before the
    // rest begins.
    EXPECT_GT(Peak(s, 0, 4800), 0.1f);
    EXPECT_EQ(Peak(s, 4800, 9600), 0.0f);
    EXPECT_GT(Peak(s, 9600), 0.1f);
}

TEST(SynthTest, DriveMakesTheSoundDenserAtTheSamePeak) {
    SynthLayer hit{.wave = Wave::Noise, .hz = 8000, .attack = 0.001f, .decay = 0.1f};
    std::vector<float> plain = Synth::Render({.layers = {hit}, .peak = 0.6f});
    // Same layer and seed, so drive is the only difference.
    std::vector<float> driven = Synth::Render({.layers = {hit}, .peak = 0.6f, .drive = 2});
    EXPECT_FLOAT_EQ(Peak(driven), 0.6f);
    EXPECT_GT(Energy(driven), Energy(plain) * 1.5);
}

TEST(SynthTest, ALoopWrapsWhatRingsPastItsEndToItsStart) {
    // One note starting 0.1 s before the end of a 1 s loop, ringing for 0.3 s.
    SynthSound loop{.layers = {{.hz = 300, .delay = 0.9f, .attack = 0.001f, .decay = 0.3f, .curve = 0}},
                    .peak = 1,
                    .loop = 1};
    std::vector<float> s = Synth::Render(loop);
    ASSERT_EQ(s.size(), size_t(kRate));
    // The note ends at 0.9 + 0.001 + 0.3 = 1.201 s, so its tail fills the first 0.201 s and the
    // next check begins just after, at 0.21.
    EXPECT_GT(Peak(s, 0, size_t(0.15f * kRate)), 0.3f) << "the tail at the start";
    EXPECT_EQ(Peak(s, size_t(0.21f * kRate), size_t(0.89f * kRate)), 0.0f);
    EXPECT_LT(std::abs(s.back() - s.front()), 0.1f) << "no step at the seam";
}

} // namespace
} // namespace nb
