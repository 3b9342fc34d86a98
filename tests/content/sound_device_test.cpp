// The game's sounds through a real SDL audio device: the "disk" driver writes the mixed stream
// to a file (raw float, 2 channels, 48 kHz), which is then read back and listened to.
#include "content/sounds.h"
#include "platform/log.h"
#include "platform/sdl/audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace nb {
namespace {

constexpr uint64_t kRate = Mixer::kSampleRate;
constexpr uint64_t kMs = kRate / 1000;

class SoundDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        file_ = std::filesystem::temp_directory_path() / (std::string("nb_disk_") + info->name() + ".raw");
        std::filesystem::remove(file_);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    void TearDown() override {
        Sound::Install(nullptr);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(file_);
    }

    // Waits (in real time: the device's thread runs at its own pace) until the mixer has
    // written `frame` frames.
    static void WaitFor(const Mixer& mixer, uint64_t frame) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (mixer.framesMixed() < frame && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(mixer.framesMixed(), frame) << "the device stopped mixing";
    }
    // Plays `cue` now, returns the stream frame it was asked for at, and waits until it and
    // `gap` seconds of quiet after it have been written.
    static uint64_t PlayAndWait(const Mixer& mixer, Cue cue, float gap) {
        const uint64_t at = mixer.framesMixed();
        Sound::Play(cue);
        WaitFor(mixer, at + Length(cue) + uint64_t(gap * kRate));
        return at;
    }
    static uint64_t Length(Cue cue) { return Synth::Render(CueSounds()[size_t(cue)].sound).size(); }

    // The left channel of what the device wrote.
    std::vector<float> Written() const {
        std::vector<char> bytes(std::filesystem::file_size(file_));
        std::ifstream(file_, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
        std::vector<float> left(bytes.size() / (sizeof(float) * Mixer::kChannels));
        for (size_t i = 0; i < left.size(); ++i)
            std::memcpy(&left[i], bytes.data() + i * sizeof(float) * Mixer::kChannels, sizeof(float));
        return left;
    }

    std::filesystem::path file_;
};

double Energy(const std::vector<float>& s, uint64_t from, uint64_t to) {
    double e = 0;
    for (uint64_t i = from; i < std::min<uint64_t>(to, s.size()); ++i)
        e += double(s[i]) * s[i];
    return e;
}

TEST_F(SoundDeviceTest, EachCueIsHeardWithin50MsOfItsEventAndOnlyThen) {
    Mixer mixer;
    std::unique_ptr<AudioDevice> device = AudioDevice::Open(mixer);
    ASSERT_TRUE(device);
    InstallSounds(mixer);
    WaitFor(mixer, 100 * kMs); // a lead of quiet, past the volumes' first glide

    struct Heard {
        Cue cue;
        uint64_t at;
    };
    std::vector<Heard> events;
    for (Cue cue : {Cue::Punch, Cue::CorrectDrop, Cue::ShieldBlock, Cue::ButtonClick, Cue::Heal, Cue::Kick})
        events.push_back({cue, PlayAndWait(mixer, cue, 0.12f)});
    device.reset();

    std::vector<float> out = Written();
    ASSERT_GE(out.size(), events.back().at + Length(events.back().cue));
    uint64_t quietFrom = 0;
    for (const Heard& e : events) {
        const std::string name = CueName(e.cue);
        EXPECT_EQ(Energy(out, quietFrom, e.at), 0.0) << "something sounded before " << name;
        uint64_t onset = e.at;
        while (onset < out.size() && std::abs(out[onset]) < 1e-3f)
            ++onset;
        EXPECT_LE(onset - e.at, 50 * kMs) << name << " came " << (onset - e.at) / kMs << " ms late";
        // The first play of a cue is its clip unchanged (no pitch jitter yet), at full volume.
        const std::vector<float> clip = Synth::Render(CueSounds()[size_t(e.cue)].sound);
        const double heard = Energy(out, e.at, e.at + 50 * kMs + clip.size());
        EXPECT_NEAR(heard / Energy(clip, 0, clip.size()), 1.0, 0.02) << name;
        quietFrom = e.at + 50 * kMs + clip.size();
    }
}

TEST_F(SoundDeviceTest, MutedNothingIsHeard) {
    Mixer mixer;
    std::unique_ptr<AudioDevice> device = AudioDevice::Open(mixer);
    ASSERT_TRUE(device);
    InstallSounds(mixer);
    Sound::SetOn(false);
    // Muting glides out over one mixing block; the switch is set before the cues, as the game
    // sets it at the start of a scene.
    WaitFor(mixer, mixer.framesMixed() + 2 * AudioDevice::kBufferFrames);
    for (Cue cue : {Cue::KnockOut, Cue::Sword, Cue::ButtonClick})
        PlayAndWait(mixer, cue, 0.05f);
    device.reset();

    std::vector<float> out = Written();
    EXPECT_GE(out.size(), Length(Cue::KnockOut));
    EXPECT_EQ(Energy(out, 0, out.size()), 0.0);
}

TEST_F(SoundDeviceTest, WithoutADeviceThereIsOneLogLineAndSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    int lines = 0;
    ScopedLogSubscription count([&](const LogMessage&) { ++lines; });
    Mixer mixer;
    EXPECT_EQ(AudioDevice::Open(mixer), nullptr);
    EXPECT_EQ(lines, 1);
    InstallSounds(mixer); // the game goes on: cues have nowhere to go and say nothing
    Sound::Play(Cue::Punch);
    EXPECT_EQ(lines, 1);
}

} // namespace
} // namespace nb
