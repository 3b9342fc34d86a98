/*
 * Replaces the global allocation operators with counting ones, then drives a mixer by hand: clips
 * are registered, plays and volume changes are requested, and a call to Mix renders the next
 * frames and takes up what was requested before it. Several tests first mix one block and throw it
 * away, because volumes start from silence and glide to their targets over a block. After that the
 * expected samples are exact products of clip value, gain and volumes. The last two tests move Mix
 * to a second thread, as a sound device would.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

// Counts the allocations made on threads that ask for it, so that a test can show that mixing
// allocates nothing. Every other allocation of the test program passes straight through.
namespace {
// Thread-local, so work on other threads can neither add to a count nor race on it. A thread has
// to read its own count before it ends.
thread_local bool countingAllocations = false;
thread_local int allocationsSeen = 0;
} // namespace

// The replacements pair malloc with free themselves; the compiler's check cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (countingAllocations) ++allocationsSeen;
    // malloc(0) may return null, which would look like exhaustion and throw, so an empty request
    // takes one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwarding to the single-object form counts an array once.
void* operator new[](std::size_t size) { return operator new(size); }
// The standard library's temporary buffers ask for the no-throw forms: they too must pair with
// the free below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (countingAllocations) ++allocationsSeen;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace nb {
namespace {

constexpr int kBlock = Mixer::kBlock;

// Mono view of a mix of `frames` frames; checks that both channels agree.
std::vector<float> Mix(Mixer& mixer, int frames) {
    // Samples are interleaved: frame i has its left and right values at 2i and 2i + 1.
    std::vector<float> stereo(size_t(frames) * Mixer::kChannels);
    mixer.Mix(stereo.data(), frames);
    std::vector<float> mono(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[size_t(2 * i)], stereo[size_t(2 * i + 1)]);
        mono[size_t(i)] = stereo[size_t(2 * i)];
    }
    return mono;
}

std::vector<float> Constant(size_t length, float value) { return std::vector<float>(length, value); }

float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float x : s)
        peak = std::max(peak, std::abs(x));
    return peak;
}

TEST(MixerTest, AClipPlaysAtTheNextMixScaledByItsBusAndTheMaster) {
    Mixer mixer;
    ClipId clip = mixer.AddClip(Constant(4 * kBlock, 0.5f));
    mixer.SetVolume(AudioBus::Master, 0.8f);
    mixer.SetVolume(AudioBus::Effects, 0.5f);
    Mix(mixer, kBlock); // the volumes' first glide from silence
    // The factors are clip 0.5, gain 0.5, effects 0.5 and master 0.8, which make 0.1.
    mixer.Play(clip, {.gain = 0.5f});
    std::vector<float> out = Mix(mixer, 2 * kBlock);
    for (float x : out)
        ASSERT_FLOAT_EQ(x, 0.5f * 0.5f * 0.5f * 0.8f);
    EXPECT_EQ(mixer.activeVoices(), 1);
    // Two of the clip's four blocks are left, so this mix holds two blocks of sound and then one
    // of silence.
    out = Mix(mixer, 3 * kBlock);
    EXPECT_FLOAT_EQ(out[size_t(2 * kBlock - 1)], 0.1f);
    EXPECT_EQ(out[size_t(2 * kBlock)], 0.0f) << "a one-shot ends with its clip";
    EXPECT_EQ(mixer.activeVoices(), 0);
    // The three mixes took 1 + 2 + 3 blocks; silent frames count too.
    EXPECT_EQ(mixer.framesMixed(), uint64_t(6 * kBlock));
}

TEST(MixerTest, MusicLoopsOnItsOwnBusAndStopsWithAFade) {
    Mixer mixer;
    std::vector<float> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i) / 200;
    ClipId loop = mixer.AddClip(ramp);
    // A silent effects bus proves that music does not pass through it.
    mixer.SetVolume(AudioBus::Effects, 0);
    mixer.SetVolume(AudioBus::Music, 0.5f);
    Mix(mixer, kBlock);
    mixer.PlayMusic(loop);
    std::vector<float> out = Mix(mixer, kBlock);
    // Ramp sample 10 is 10 / 200 = 0.05, halved by the music bus. Frame 210 is the same sample two
    // loops of 100 later.
    EXPECT_FLOAT_EQ(out[10], 0.025f);
    EXPECT_FLOAT_EQ(out[210], 0.025f) << "the loop came round twice";

    mixer.StopMusic();
    // The two blocks beyond the fade's length make sure that the last one lies wholly after it.
    out = Mix(mixer, int(Mixer::kMusicFade * Mixer::kSampleRate) + 2 * kBlock);
    // The frames are 3000 apart, thirty whole loops, so both read the same ramp sample and differ
    // by the fade alone.
    EXPECT_LT(std::abs(out[3010]), std::abs(out[10])) << "fading";
    EXPECT_EQ(Peak({out.end() - kBlock, out.end()}), 0.0f);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(MixerTest, MuteAndVolumeChangesGlideOverABlockInsteadOfClicking) {
    Mixer mixer;
    ClipId tone = mixer.AddClip(Constant(20 * kBlock, 0.5f));
    mixer.Play(tone);
    std::vector<float> out = Mix(mixer, kBlock);
    EXPECT_LT(out[0], 0.01f) << "the very first block fades in";
    EXPECT_FLOAT_EQ(out.back(), 0.5f);

    mixer.SetMuted(true);
    EXPECT_TRUE(mixer.muted());
    out = Mix(mixer, kBlock);
    // Falling from 0.5 to 0 evenly over a block moves each sample by 0.5 / kBlock; the small extra
    // allows for rounding.
    for (size_t i = 1; i < out.size(); ++i)
        ASSERT_LE(std::abs(out[i] - out[i - 1]), 0.5f / kBlock + 1e-6f);
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_EQ(Peak(Mix(mixer, kBlock)), 0.0f);

    mixer.SetMuted(false);
    mixer.SetVolume(AudioBus::Master, 2); // clamped to 1
    EXPECT_EQ(mixer.volume(AudioBus::Master), 1.0f);
    out = Mix(mixer, kBlock);
    EXPECT_LT(out.front(), 0.01f);
    EXPECT_FLOAT_EQ(out.back(), 0.5f);
}

TEST(MixerTest, APitchAboveOneShortensTheClip) {
    Mixer mixer;
    std::vector<float> clip(2 * kBlock, 0.25f);
    ClipId id = mixer.AddClip(clip);
    Mix(mixer, kBlock);
    // At pitch 2 the two blocks of samples are used up in one block of output. The checks stay a
    // frame clear of the exact end.
    mixer.Play(id, {.pitch = 2});
    std::vector<float> out = Mix(mixer, 2 * kBlock);
    EXPECT_FLOAT_EQ(out[size_t(kBlock - 2)], 0.25f);
    EXPECT_EQ(out[size_t(kBlock + 1)], 0.0f);
}

TEST(MixerTest, VoicesBeyondTheLimitTakeThePlaceOfTheOneClosestToItsEnd) {
    Mixer mixer;
    ClipId longClip = mixer.AddClip(Constant(100 * kBlock, 0.01f));
    ClipId shortClip = mixer.AddClip(Constant(2 * kBlock, 0.01f));
    Mix(mixer, kBlock);
    mixer.Play(shortClip);
    for (int i = 1; i < Mixer::kMaxVoices; ++i)
        mixer.Play(longClip);
    Mix(mixer, kBlock);
    EXPECT_EQ(mixer.activeVoices(), Mixer::kMaxVoices);
    mixer.Play(longClip); // takes the short clip's voice
    // Had the new play been dropped, the short clip's last block would run out here and leave one
    // voice fewer.
    Mix(mixer, 2 * kBlock);
    EXPECT_EQ(mixer.activeVoices(), Mixer::kMaxVoices) << "the short one would have ended by now";
}

TEST(MixerTest, ALoudPileIsHeldSoftlyBelowOne) {
    Mixer mixer;
    ClipId loud = mixer.AddClip(Constant(4 * kBlock, 0.9f));
    Mix(mixer, kBlock);
    std::vector<float> levels;
    for (int voices : {1, 2, 8, 32}) {
        for (int i = 0; i < voices; ++i)
            mixer.Play(loud);
        std::vector<float> out = Mix(mixer, kBlock);
        EXPECT_LE(Peak(out), 1.0f) << voices;
        levels.push_back(out.back());
        // Lets the pile's remaining three blocks run out, so that the next pile starts from
        // silence.
        Mix(mixer, 4 * kBlock);
    }
    // One voice gives 0.9, which is 0.1 over the knee at 0.8: 0.8 + 0.2 * tanh(0.1 / 0.2), about
    // 0.892.
    EXPECT_FLOAT_EQ(levels[0], 0.8f + 0.2f * std::tanh(0.5f));
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end())) << "louder piles still sound louder";
}

TEST(MixerTest, UnknownClipsAFullQueueAndAFullTableAreRefusedQuietly) {
    Mixer mixer;
    EXPECT_EQ(mixer.AddClip({}), kNoClip);
    ClipId clip = mixer.AddClip(Constant(2 * kBlock, 0.1f));
    mixer.Play(kNoClip);
    mixer.Play(clip + 1);
    mixer.PlayMusic(clip + 7);
    for (int i = 0; i < 3 * Mixer::kQueueCapacity; ++i) // nothing drains: most are dropped
        mixer.Play(clip);
    Mix(mixer, kBlock);
    EXPECT_EQ(mixer.activeVoices(), Mixer::kMaxVoices);
    Mix(mixer, kBlock);
    EXPECT_EQ(mixer.activeVoices(), 0);
    mixer.Play(clip);
    Mix(mixer, kBlock);
    EXPECT_EQ(mixer.activeVoices(), 1) << "the queue takes commands again once drained";

    while (mixer.clipCount() < Mixer::kMaxClips)
        ASSERT_NE(mixer.AddClip(Constant(1, 0)), kNoClip);
    EXPECT_EQ(mixer.AddClip(Constant(1, 0)), kNoClip);
}

TEST(MixerTest, MixingAllocatesNothing) {
    Mixer mixer;
    ClipId effect = mixer.AddClip(Constant(3 * kBlock, 0.1f));
    ClipId music = mixer.AddClip(Constant(kBlock, 0.1f));
    // Allocated before counting starts, since the buffer is not part of mixing.
    std::vector<float> out(size_t(8 * kBlock) * Mixer::kChannels);
    for (int i = 0; i < 40; ++i)
        mixer.Play(effect, {.pitch = 1 + float(i % 3) * 0.1f});
    mixer.PlayMusic(music);
    mixer.StopMusic();
    // Stays at -1, and fails the check, unless the thread reaches its last line.
    int seen = -1;
    std::thread device([&] {
        countingAllocations = true;
        // 32 blocks outlast the three-block effects, so the ending of voices is covered as well as
        // their start.
        for (int i = 0; i < 4; ++i)
            mixer.Mix(out.data(), 8 * kBlock);
        countingAllocations = false;
        // Copied out on the device thread, because the main thread would read its own counter,
        // which is 0 whatever happened here.
        seen = allocationsSeen;
    });
    device.join();
    EXPECT_EQ(seen, 0);
}

// The main thread's calls against a device thread that keeps mixing (run it under
// ThreadSanitizer to see that they meet only through atomics).
TEST(MixerTest, TheMainThreadPlaysWhileTheDeviceMixes) {
    Mixer mixer;
    ClipId first = mixer.AddClip(Constant(kBlock, 0.2f));
    std::atomic<bool> stop{false};
    // A plain bool is enough: the device thread alone touches it until join, and the main thread
    // reads it afterwards.
    bool finite = true;
    std::thread device([&] {
        std::vector<float> out(size_t(kBlock) * Mixer::kChannels);
        while (!stop.load()) {
            mixer.Mix(out.data(), kBlock);
            for (float x : out)
                finite = finite && std::isfinite(x) && std::abs(x) <= 1;
        }
    });
    std::vector<ClipId> clips = {first};
    for (int i = 0; i < 2000; ++i) {
        // Clips are also added while the device mixes, and the longer list is used from the very
        // next play.
        if (i % 100 == 0) clips.push_back(mixer.AddClip(Constant(size_t(kBlock + i), 0.3f)));
        mixer.Play(clips[size_t(i) % clips.size()], {.gain = 0.5f, .pitch = 1 + float(i % 5) * 0.1f});
        if (i % 50 == 0) mixer.PlayMusic(clips.back());
        if (i % 70 == 0) mixer.StopMusic();
        mixer.SetVolume(AudioBus::Effects, float(i % 10) / 10);
        mixer.SetMuted(i % 300 > 280);
        if (i % 20 == 0) std::this_thread::yield();
    }
    const uint64_t before = mixer.framesMixed();
    // Waits for four more blocks, so that the device also mixes after the last commands were sent.
    while (mixer.framesMixed() < before + 4 * kBlock)
        std::this_thread::yield();
    stop = true;
    device.join();
    EXPECT_TRUE(finite);
    EXPECT_LE(mixer.activeVoices(), Mixer::kMaxVoices + 1);
}

} // namespace
} // namespace nb
