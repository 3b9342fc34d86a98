// Audio: one-shot effects and a music loop, mixed for the sound device.
//
//   Mixer& mixer = Audio::mixer();                     the process's mixer
//   ClipId punch = mixer.AddClip(Synth::Render(...));  mono samples at Mixer::kSampleRate
//   mixer.Play(punch);                                 once, on the effects bus
//   mixer.Play(punch, {.gain = 0.8f, .pitch = 1.05f}); a little quieter and higher
//   mixer.PlayMusic(loop);  mixer.StopMusic();         loops on the music bus; stops with a fade
//   mixer.SetVolume(AudioBus::Master, 0.8f);           Master, Effects, Music: 0..1
//   mixer.SetMuted(true);                              everything silent, volumes kept
//
// The sound device (platform/sdl/audio_device.h) calls Mix() on its own thread; everything else
// is for the main thread. The two meet only through atomics: Play, PlayMusic and StopMusic go
// through a fixed ring of commands that Mix drains at the start of each call, volumes and the
// mute are atomic values, and the clips are a fixed table that only grows. So Mix never
// allocates, never locks and never waits; a full ring drops the command (a sound that does not
// play), and with no device nothing drains it, so without a device sounds cost nothing and say
// nothing.
//
// Mixing: up to kMaxVoices effects at once (a new one beyond that takes the place of the voice
// closest to its end) plus one music voice. A voice's pitch other than 1 resamples its clip
// linearly. Bus and master volumes and the mute glide over one block of kBlock frames, so that
// changing them never clicks; the sum is held within ±1 by a soft knee above kKnee rather than
// cut off hard. Output is interleaved stereo float (both channels alike: the clips are mono).
//
// Depends on: the standard library (atomics).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace nb {

enum class AudioBus : uint8_t { Master, Effects, Music };

using ClipId = int32_t; // an index into the mixer's clip table; kNoClip for none
inline constexpr ClipId kNoClip = -1;

struct PlayOptions {
    float gain = 1;  // 0..1 (more is allowed; the soft knee holds the sum)
    float pitch = 1; // playback speed: 2 is an octave up and half as long
};

class Mixer {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 32;
    static constexpr int kMaxClips = 64;
    static constexpr int kQueueCapacity = 256;
    static constexpr int kBlock = 256;         // frames mixed at a time; volume glides last this long
    static constexpr float kKnee = 0.8f;       // above this the sum is softly held below 1
    static constexpr float kMusicFade = 0.25f; // seconds StopMusic takes to fade out

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // ---- main thread
    // Takes the clip for the mixer's lifetime; kNoClip (and nothing kept) when the table is full
    // or the clip is empty.
    ClipId AddClip(std::vector<float> samples);
    int clipCount() const { return clipCount_.load(std::memory_order_acquire); }
    const std::vector<float>& clip(ClipId id) const { return clips_.at(size_t(id)); }

    void Play(ClipId clip, PlayOptions options = {}); // an unknown clip plays nothing
    void PlayMusic(ClipId clip);                      // replaces the music playing
    void StopMusic();
    void SetVolume(AudioBus bus, float volume); // clamped to 0..1
    float volume(AudioBus bus) const;
    void SetMuted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
    bool muted() const { return muted_.load(std::memory_order_relaxed); }

    // ---- the device's thread
    void Mix(float* out, int frames); // writes frames × kChannels samples

    // ---- any thread
    // Frames written by Mix so far: the stream position where a sound asked for now will start
    // (at the latest one device buffer later).
    uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_acquire); }
    int activeVoices() const { return activeVoices_.load(std::memory_order_relaxed); }

  private:
    struct Command {
        enum Kind : uint8_t { Effect, Music, StopMusic } kind = Effect;
        ClipId clip = kNoClip;
        PlayOptions options;
    };
    struct Voice {
        const float* samples = nullptr; // null: free
        uint32_t length = 0;
        double position = 0; // in clip samples
        float step = 1;      // clip samples per output frame
        float gain = 1;
        float fade = 0; // gain lost per frame (music stopping)
        bool loop = false;
    };

    void Push(const Command& command);
    void Drain();
    void Start(Voice& voice, ClipId clip, PlayOptions options, bool loop) const;
    Voice& FreeVoice();
    static void Render(Voice& voice, float* bus, int frames);
    void MixBlock(float* out, int frames);

    // Written by the main thread before the id is published through clipCount_.
    std::array<std::vector<float>, kMaxClips> clips_;
    std::atomic<int> clipCount_{0};

    std::array<Command, kQueueCapacity> queue_;
    std::atomic<uint32_t> queueHead_{0}; // next to read (device thread)
    std::atomic<uint32_t> queueTail_{0}; // next to write (main thread)

    std::array<std::atomic<float>, 3> volumes_;
    std::atomic<bool> muted_{false};
    std::atomic<uint64_t> framesMixed_{0};
    std::atomic<int> activeVoices_{0};

    // The device thread's own.
    std::array<Voice, kMaxVoices> voices_;
    Voice music_;
    float effectsGain_ = 0, musicGain_ = 0; // where the last block's glide ended
    std::array<float, kBlock> effectsBus_{}, musicBus_{};

    static_assert(std::atomic<uint32_t>::is_always_lock_free && std::atomic<float>::is_always_lock_free &&
                  std::atomic<uint64_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
};

// The process's mixer, the one the game's sounds go to and the device plays.
class Audio {
  public:
    static Mixer& mixer();
};

} // namespace nb
