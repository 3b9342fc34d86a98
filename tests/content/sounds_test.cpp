/*
 * Renders the game's sounds to sample buffers and judges them by measurement, with no audio
 * device. Of() reduces a buffer to length, peak, loudness and brightness, and the table tests hold
 * these against limits and against each other. The last test goes through the installed cue player
 * instead, mixing by hand until the voices end, so that pitch changes show up as changes in
 * length.
 */
#include "content/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace nb {
namespace {

constexpr float kRate = Mixer::kSampleRate;

// What the tests compare in place of listening: sample values are relative to a full scale of 1,
// and length is in seconds.
struct Measure {
    float seconds = 0;
    float peak = 0;
    float loudest = 0;     // RMS of the loudest 50 ms
    double brightness = 0; // energy of the first difference over the energy: 4 sin²(πf/rate) on average
    bool finite = true;
};

// Takes one channel of samples. It needs at least one sample that isn't zero, because the total
// energy is a divisor.
Measure Of(const std::vector<float>& s) {
    Measure m;
    m.seconds = float(s.size()) / kRate;
    double energy = 0, diff = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // This is tracked apart from the peak because std::max keeps the old peak when the new
        // sample is NaN, which would otherwise go unnoticed.
        m.finite = m.finite && std::isfinite(s[i]);
        m.peak = std::max(m.peak, std::abs(s[i]));
        energy += double(s[i]) * s[i];
        if (i > 0) diff += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    }
    // At 48 kHz a pure 1 kHz tone gives about 4 sin²(0.0654) = 0.017, and higher tones give more.
    m.brightness = diff / energy;
    // At 48 kHz this is 2400 samples.
    const size_t window = size_t(0.05f * kRate);
    double sum = 0, best = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += double(s[i]) * s[i];
        // The sum slides along the sound: once the window is full, the sample that falls out of it
        // is taken off as the new one is added, so one pass is enough.
        if (i >= window) sum -= double(s[i - window]) * s[i - window];
        best = std::max(best, sum);
    }
    // A sound shorter than the window is averaged over its own length, so silence that isn't there
    // doesn't make it seem quieter.
    m.loudest = float(std::sqrt(best / double(std::min(window, s.size()))));
    return m;
}

bool IsJingle(Cue cue) { return cue == Cue::LevelComplete || cue == Cue::GameOver || cue == Cue::NewBest; }

// Tests here look up a row by the cue's number, so a row out of place would give a cue another
// one's sound.
TEST(CueSoundsTest, EveryCueHasOneRowInCueOrder) {
    ASSERT_EQ(CueSounds().size(), size_t(kCueCount));
    for (int i = 0; i < kCueCount; ++i)
        EXPECT_EQ(CueSounds()[size_t(i)].cue, Cue(i)) << CueName(Cue(i));
}

// Short enough not to pile up in an exchange of blows (the result jingles may take longer),
// with headroom for a few at once, no clipping, no click at either end, about as loud as each
// other and never shrill.
TEST(CueSoundsTest, EachSoundIsShortSoftAtTheTopAndCleanAtBothEnds) {
    for (const CueSound& row : CueSounds()) {
        const std::string name = CueName(row.cue);
        std::vector<float> s = Synth::Render(row.sound);
        const Measure m = Of(s);
        ASSERT_TRUE(m.finite) << name;
        EXPECT_GE(m.seconds, 0.02f) << name;
        EXPECT_LE(m.seconds, IsJingle(row.cue) ? 2.0f : 0.7f) << name;
        EXPECT_GE(m.peak, 0.25f) << name;
        EXPECT_LE(m.peak, 0.75f) << name;
        EXPECT_LT(std::abs(s.front()), 0.01f) << name;
        EXPECT_LT(*std::max_element(s.end() - 48, s.end()), 0.01f) << name << " ends with a click";
        EXPECT_GT(m.loudest, 0.04f) << name << " is too quiet to hear";
        EXPECT_LT(m.loudest, 0.4f) << name << " would drown the others";
        EXPECT_LT(m.brightness, 0.2) << name << " is shrill"; // an average near 3.5 kHz
        EXPECT_GE(row.jitter, 0.0f) << name;
        EXPECT_LE(row.jitter, 0.1f) << name;
    }
}

// No two cues may be mistaken for each other: each pair differs clearly in length or in colour.
TEST(CueSoundsTest, NoTwoCuesSoundAlike) {
    std::vector<Measure> measures;
    for (const CueSound& row : CueSounds())
        measures.push_back(Of(Synth::Render(row.sound)));
    // Each pair is compared once. Both ratios put the larger value on top, so they are at least 1
    // whichever cue comes first.
    for (size_t a = 0; a < measures.size(); ++a)
        for (size_t b = a + 1; b < measures.size(); ++b) {
            const float lengths = std::max(measures[a].seconds, measures[b].seconds) /
                                  std::min(measures[a].seconds, measures[b].seconds);
            const double colours = std::max(measures[a].brightness, measures[b].brightness) /
                                   std::min(measures[a].brightness, measures[b].brightness);
            // One clear difference is enough: 0.30 s against 0.24 s is a ratio of 1.25 and passes
            // even if the colours match.
            EXPECT_TRUE(lengths > 1.2f || colours > 1.3)
                << CueName(Cue(a)) << " and " << CueName(Cue(b)) << ": lengths x" << lengths << ", colours x"
                << colours;
        }
}

TEST(CueSoundsTest, TheMusicLoopsSeamlesslyUnderTheEffects) {
    std::vector<float> s = Synth::Render(MusicLoop());
    const Measure m = Of(s);
    ASSERT_TRUE(m.finite);
    EXPECT_FLOAT_EQ(m.seconds, MusicLoop().loop);
    EXPECT_LE(m.peak, 0.75f);
    EXPECT_LT(m.brightness, 0.2);
    // The last sample is followed by the first when the loop comes round, so the two must nearly
    // meet.
    EXPECT_LT(std::abs(s.back() - s.front()), 0.05f) << "a step at the seam clicks every time round";
    EXPECT_LT(m.loudest * kMusicVolume, 0.1f) << "light, beneath the effects";
}

// Frames until the mixer falls quiet, in steps of 64.
int FramesPlaying(Mixer& mixer) {
    // The buffer holds interleaved channels, so it needs 64 samples for each of them.
    std::vector<float> out(64 * Mixer::kChannels);
    int frames = 0;
    // Mixing comes before the test so that a cue just played gets its first block. The cap of ten
    // seconds of sound ends the loop if a voice never stops.
    do {
        mixer.Mix(out.data(), 64);
        frames += 64;
    } while (mixer.activeVoices() > 0 && frames < 10 * Mixer::kSampleRate);
    return frames;
}

TEST(CuePlayerTest, RepeatedBlowsVaryInPitchAndTheMusicIsMadeOnce) {
    Mixer mixer;
    InstallSounds(mixer);
    std::vector<int> lengths;
    for (int i = 0; i < 3; ++i) {
        Sound::Play(Cue::Punch);
        // Each play is mixed to its end before the next begins, so a length belongs to one voice.
        lengths.push_back(FramesPlaying(mixer));
    }
    const int clip = int(Synth::Render(CueSounds()[size_t(Cue::Punch)].sound).size());
    // Lengths are counted in whole steps of 64 frames, hence the tolerance.
    EXPECT_NEAR(lengths[0], clip, 64) << "the first play is the clip as made";
    EXPECT_LT(lengths[1], lengths[0]) << "pitched up";
    EXPECT_GT(lengths[2], lengths[0]) << "pitched down";

    // The count is taken after the blows, so the rise of one below belongs to the music, and the
    // second SetMusic(true) must add neither a clip nor a voice.
    const int clips = mixer.clipCount();
    Sound::SetMusic(true);
    Sound::SetMusic(true);
    EXPECT_EQ(mixer.clipCount(), clips + 1);
    std::vector<float> out(size_t(Mixer::kBlock) * Mixer::kChannels);
    mixer.Mix(out.data(), Mixer::kBlock);
    EXPECT_EQ(mixer.activeVoices(), 1);
    EXPECT_EQ(mixer.volume(AudioBus::Music), kMusicVolume);
    Sound::SetMusic(false);
    // The music may fade out but must then release its voice; two blocks are allowed on top for
    // rounding to block edges.
    EXPECT_LT(FramesPlaying(mixer), int(Mixer::kMusicFade * Mixer::kSampleRate) + 2 * Mixer::kBlock);
    Sound::SetMusic(true);
    EXPECT_EQ(mixer.clipCount(), clips + 1) << "made the first time only";
    // The installed player works on the local mixer, so it is removed before the mixer goes out of
    // scope.
    Sound::Install(nullptr);
}

} // namespace
} // namespace nb
