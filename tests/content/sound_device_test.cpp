// The game's sounds through a real SDL audio device: the "disk" driver writes the mixed stream
// to a file (raw float, 2 channels, 48 kHz), which is then read back and listened to.
#include "combat/fighter_fixture.h"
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
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace nb {
namespace {

constexpr uint64_t kRate = Mixer::kSampleRate;
constexpr uint64_t kMs = kRate / 1000;

// The disk driver, writing to a file of the test's own (the process id keeps parallel runs of
// the suite, from other build folders, apart); the dummy driver back at the end.
class DiskAudio {
  public:
    DiskAudio() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        file_ = std::filesystem::temp_directory_path() /
                (std::string("nb_disk_") + info->name() + "_" + std::to_string(getpid()) + ".raw");
        std::filesystem::remove(file_);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    ~DiskAudio() {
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

    // The left channel of what the device wrote.
    std::vector<float> Written() const {
        std::vector<char> bytes(std::filesystem::file_size(file_));
        std::ifstream(file_, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
        std::vector<float> left(bytes.size() / (sizeof(float) * Mixer::kChannels));
        for (size_t i = 0; i < left.size(); ++i)
            std::memcpy(&left[i], bytes.data() + i * sizeof(float) * Mixer::kChannels, sizeof(float));
        return left;
    }

  private:
    std::filesystem::path file_;
};

// The stream frames between which a cue was asked for: the device's thread keeps mixing while
// the call runs, and on a busy machine the asking thread may wait between the two reads.
struct Asked {
    uint64_t from, to;
};

uint64_t Length(Cue cue) { return Synth::Render(CueSounds()[size_t(cue)].sound).size(); }

class SoundDeviceTest : public ::testing::Test {
  protected:
    // Plays `cue` now and waits until it and `gap` seconds of quiet after it have been written.
    static Asked PlayAndWait(const Mixer& mixer, Cue cue, float gap) {
        const uint64_t from = mixer.framesMixed();
        Sound::Play(cue);
        const uint64_t to = mixer.framesMixed();
        DiskAudio::WaitFor(mixer, to + Length(cue) + uint64_t(gap * kRate));
        return {from, to};
    }
    static void WaitFor(const Mixer& mixer, uint64_t frame) { DiskAudio::WaitFor(mixer, frame); }
    std::vector<float> Written() const { return disk_.Written(); }

    DiskAudio disk_;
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

// Passes the cues on to the synth's player, noting the stream frames around each.
class StampedCues final : public CuePlayer {
  public:
    struct Stamp {
        Cue cue;
        Asked at;
    };
    StampedCues(const Mixer& mixer, std::unique_ptr<CuePlayer> inner, std::vector<Stamp>& into)
        : mixer_(mixer), inner_(std::move(inner)), into_(into) {}
    void Play(Cue cue) override {
        const uint64_t from = mixer_.framesMixed();
        inner_->Play(cue);
        into_.push_back({cue, {from, mixer_.framesMixed()}});
    }
    void SetOn(bool on) override { inner_->SetOn(on); }
    void SetMusic(bool on) override { inner_->SetMusic(on); }

  private:
    const Mixer& mixer_;
    std::unique_ptr<CuePlayer> inner_;
    std::vector<Stamp>& into_;
};

// A scripted exchange between real fighters, heard through the disk driver. The game's frames
// are paced by the stream, not by the clock: frame k starts once k / 64 s of sound is written,
// so the file's sample count is the game's time however busy the machine is.
class SoundExchangeTest : public test::FighterTest {
  protected:
    struct Move {
        float at; // game seconds
        std::function<void()> act;
    };

    void SetUp() override {
        FighterTest::SetUp();
        player = Ready<Player>(true);
        bot = Ready<Bot>(false, {0, 0, 4});
        bot->tf()->SetEulerAngles({0, 180, 0});
        player->target = bot;
        bot->target = player;
    }
    void TearDown() override {
        Sound::Install(nullptr); // it points into this fixture
        FighterTest::TearDown();
    }
    void Open(bool on) {
        device = AudioDevice::Open(mixer);
        ASSERT_TRUE(device);
        Sound::Install(std::make_unique<StampedCues>(mixer, SynthCues(mixer), stamps));
        Sound::SetOn(on);
    }
    void Play(const std::vector<Move>& script, float seconds) {
        const uint64_t origin = mixer.framesMixed();
        const auto framesPerStep = uint64_t(kRate * kDt);
        size_t next = 0;
        for (int k = 0; float(k) * kDt < seconds; ++k) {
            DiskAudio::WaitFor(mixer, origin + uint64_t(k) * framesPerStep);
            for (; next < script.size() && script[next].at <= float(k) * kDt; ++next)
                script[next].act();
            Step();
        }
        device.reset();
    }
    std::vector<Cue> Cues() const {
        std::vector<Cue> cues;
        for (const StampedCues::Stamp& s : stamps)
            cues.push_back(s.cue);
        return cues;
    }

    DiskAudio disk;
    Mixer mixer;
    std::unique_ptr<AudioDevice> device;
    std::vector<StampedCues::Stamp> stamps;
    Player* player = nullptr;
    Bot* bot = nullptr;
};

TEST_F(SoundExchangeTest, EachCueOfAnExchangeIsHeardWithin50MsOfItsEvent) {
    Open(true);
    using E = GemMatchEventArgs;
    Play({{0.1f, [&] { player->Fight(E(GemType::Punch, 3)); }},   // lands 0.6 s on: 12 on the bot
          {1.6f, [&] { player->Fight(E(GemType::Protect, 4)); }}, // 12 protection
          {2.8f, [&] { bot->Fight(E(GemType::Kick, 4)); }},       // 20: the shield takes 12, health 8
          {4.4f, [&] { player->Fight(E(GemType::Heal, 3)); }},
          {4.8f, [&] { player->Fight(E(GemType::Sword, 20)); }}}, // 120 on the bot's 88
         6.2f);
    ASSERT_EQ(Cues(), (std::vector<Cue>{Cue::Punch, Cue::ShieldBlock, Cue::Kick, Cue::ShieldBlock,
                                        Cue::DamageTaken, Cue::Heal, Cue::Sword, Cue::KnockOut}));

    // Cues raised together (one blow's) are heard as one onset, carrying all their energy.
    struct Group {
        Asked at;
        std::vector<Cue> cues;
    };
    std::vector<Group> groups;
    for (const StampedCues::Stamp& s : stamps) {
        if (!groups.empty() && s.at.from <= groups.back().at.to + 50 * kMs) {
            groups.back().at.to = s.at.to;
            groups.back().cues.push_back(s.cue);
        } else {
            groups.push_back({s.at, {s.cue}});
        }
    }
    ASSERT_EQ(groups.size(), 5u);
    const std::vector<float> out = disk.Written();
    uint64_t quietFrom = 0;
    for (const Group& g : groups) {
        std::string names;
        uint64_t longest = 0;
        double expected = 0;
        for (Cue cue : g.cues) {
            names += std::string(CueName(cue)) + " ";
            const std::vector<float> clip = Synth::Render(CueSounds()[size_t(cue)].sound);
            longest = std::max<uint64_t>(longest, clip.size());
            expected += Energy(clip, 0, clip.size());
        }
        EXPECT_EQ(Energy(out, quietFrom, g.at.from), 0.0) << "something sounded before " << names;
        uint64_t onset = g.at.from;
        while (onset < out.size() && std::abs(out[onset]) < 1e-3f)
            ++onset;
        EXPECT_LE(onset, g.at.to + 50 * kMs) << names << "came " << (onset - g.at.to) / kMs << " ms late";
        quietFrom = g.at.to + 50 * kMs + longest + longest / 10; // a repeat's pitch may lengthen it
        const double heard = Energy(out, g.at.from, quietFrom);
        // Alone, a cue is its clip unchanged; together, their sum loses a little to the mixer's knee.
        EXPECT_NEAR(heard / expected, 1.0, g.cues.size() == 1 ? 0.02 : 0.15) << names;
    }
    EXPECT_EQ(Energy(out, quietFrom, out.size()), 0.0) << "silence after the last blow";
}

TEST_F(SoundExchangeTest, MutedTheExchangeIsSilent) {
    Open(false);
    Play({{0.1f, [&] { player->Fight(GemMatchEventArgs(GemType::Punch, 30)); }}}, 1.2f);
    EXPECT_EQ(Cues(), (std::vector<Cue>{Cue::Punch, Cue::KnockOut})) << "raised all the same";
    const std::vector<float> out = disk.Written();
    EXPECT_GE(out.size(), size_t(kRate));
    EXPECT_EQ(Energy(out, 0, out.size()), 0.0);
}

} // namespace
} // namespace nb
