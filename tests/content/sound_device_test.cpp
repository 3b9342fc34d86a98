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

#include <unistd.h>

namespace nb {
namespace {

constexpr uint64_t kRate = Mixer::kSampleRate;
constexpr uint64_t kMs = kRate / 1000;

class SoundDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs of the suite (other build folders) apart.
        file_ = std::filesystem::temp_directory_path() /
                (std::string("nb_disk_") + info->name() + "_" + std::to_string(getpid()) + ".raw");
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
    // The stream frames between which a cue was asked for: the device's thread keeps mixing
    // while the call runs, and on a busy machine this thread may wait between the two reads.
    struct Asked {
        uint64_t from, to;
    };
    // Plays `cue` now and waits until it and `gap` seconds of quiet after it have been written.
    static Asked PlayAndWait(const Mixer& mixer, Cue cue, float gap) {
        const uint64_t from = mixer.framesMixed();
        Sound::Play(cue);
        const uint64_t to = mixer.framesMixed();
        WaitFor(mixer, to + Length(cue) + uint64_t(gap * kRate));
        return {from, to};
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
        Asked at;
    };
    std::vector<Heard> events;
    for (Cue cue : {Cue::Punch, Cue::CorrectDrop, Cue::ShieldBlock, Cue::ButtonClick, Cue::Heal, Cue::Kick})
        events.push_back({cue, PlayAndWait(mixer, cue, 0.12f)});
    device.reset();

    std::vector<float> out = Written();
    ASSERT_GE(out.size(), events.back().at.to + Length(events.back().cue));
    uint64_t quietFrom = 0;
    for (const Heard& e : events) {
        const std::string name = CueName(e.cue);
        EXPECT_EQ(Energy(out, quietFrom, e.at.from), 0.0) << "something sounded before " << name;
        uint64_t onset = e.at.from;
        while (onset < out.size() && std::abs(out[onset]) < 1e-3f)
            ++onset;
        EXPECT_LE(onset, e.at.to + 50 * kMs) << name << " came " << (onset - e.at.to) / kMs << " ms late";
        // The first play of a cue is its clip unchanged (no pitch jitter yet), at full volume.
        const std::vector<float> clip = Synth::Render(CueSounds()[size_t(e.cue)].sound);
        const double heard = Energy(out, e.at.from, e.at.to + 50 * kMs + clip.size());
        EXPECT_NEAR(heard / Energy(clip, 0, clip.size()), 1.0, 0.02) << name;
        quietFrom = e.at.to + 50 * kMs + clip.size();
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
