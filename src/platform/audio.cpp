/*
 * Two threads share this mixer: the game side publishes clips and commands with release stores,
 * and Mix picks them up with matching acquire loads. Mix first turns the queued commands into
 * voices, then works block by block: voices add into their bus, the buses are scaled by gliding
 * gains, summed, bent below one and written to both channels. Voices hold raw pointers into the
 * clip table, which stay good because a filled slot is not written again.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>

namespace nb {

namespace {

// Linear inside the knee; above it the excess is bent towards 1 without ever reaching it, with
// the same slope at the knee, so loud piles sound fuller rather than cracked.
float HoldBelowOne(float x) {
    const float magnitude = std::abs(x);
    if (magnitude <= Mixer::kKnee) return x;
    constexpr float room = 1 - Mixer::kKnee;
    // With the knee at 0.8 the room is 0.2, so an input of 1.0 gives 0.8 + 0.2 * tanh(1), about
    // 0.95.
    const float held = Mixer::kKnee + room * std::tanh((magnitude - Mixer::kKnee) / room);
    return x < 0 ? -held : held;
}

} // namespace

// Volumes start full while the glided gains start at 0, so the first block mixed rises from
// silence.
Mixer::Mixer() {
    for (auto& v : volumes_)
        v.store(1, std::memory_order_relaxed);
}

ClipId Mixer::AddClip(std::vector<float> samples) {
    const int id = clipCount_.load(std::memory_order_relaxed);
    if (id >= kMaxClips || samples.empty()) return kNoClip;
    // The samples must be in place before the new count is released, since a reader that sees the
    // count may use the slot at once.
    clips_[size_t(id)] = std::move(samples);
    clipCount_.store(id + 1, std::memory_order_release);
    return id;
}

void Mixer::SetVolume(AudioBus bus, float volume) {
    volumes_[size_t(bus)].store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

float Mixer::volume(AudioBus bus) const { return volumes_[size_t(bus)].load(std::memory_order_relaxed); }

void Mixer::Play(ClipId clip, PlayOptions options) {
    if (clip < 0 || clip >= clipCount()) return;
    Push({Command::Effect, clip, options});
}

void Mixer::PlayMusic(ClipId clip) {
    if (clip < 0 || clip >= clipCount()) return;
    Push({Command::Music, clip, {}});
}

void Mixer::StopMusic() { Push({Command::StopMusic, kNoClip, {}}); }

void Mixer::Push(const Command& command) {
    const uint32_t tail = queueTail_.load(std::memory_order_relaxed);
    // Unsigned subtraction keeps the fill level right when the counters wrap: tail 2 and head
    // 4294967294 give 4 waiting commands. The capacity divides the counter range, so slots also
    // stay in order across the wrap.
    if (tail - queueHead_.load(std::memory_order_acquire) >= kQueueCapacity) return;
    queue_[tail % kQueueCapacity] = command;
    queueTail_.store(tail + 1, std::memory_order_release);
}

void Mixer::Drain() {
    uint32_t head = queueHead_.load(std::memory_order_relaxed);
    const uint32_t tail = queueTail_.load(std::memory_order_acquire);
    for (; head != tail; ++head) {
        const Command& command = queue_[head % kQueueCapacity];
        switch (command.kind) {
        case Command::Effect:
            Start(FreeVoice(), command.clip, command.options, false);
            break;
        case Command::Music:
            Start(music_, command.clip, {}, true);
            break;
        case Command::StopMusic:
            // The music gain starts at 1, so losing 1 / 12000 per frame brings it to zero after
            // 12000 frames, a quarter second.
            if (music_.samples) music_.fade = 1 / (kMusicFade * kSampleRate);
            break;
        }
    }
    // Released only after the commands are used, because Push may overwrite these slots as soon as
    // it sees the new head.
    queueHead_.store(head, std::memory_order_release);
}

void Mixer::Start(Voice& voice, ClipId clip, PlayOptions options, bool loop) const {
    const std::vector<float>& samples = clips_[size_t(clip)];
    // Assigning a whole new Voice also resets position and fade, so music started during a fade
    // plays at full gain. The floor on pitch keeps step above zero, which FreeVoice divides by.
    voice = Voice{.samples = samples.data(),
                  .length = uint32_t(samples.size()),
                  .step = std::max(options.pitch, 1e-3f),
                  .gain = std::max(options.gain, 0.0f),
                  .loop = loop};
}

Mixer::Voice& Mixer::FreeVoice() {
    Voice* closestToEnd = &voices_[0];
    double leastLeft = 1e300;
    for (Voice& v : voices_) {
        if (!v.samples) return v;
        // Measured in output frames rather than clip samples: 1000 samples left at pitch 2 last
        // 500 frames and end before 600 left at pitch 1.
        const double left = (double(v.length) - v.position) / v.step;
        if (left < leastLeft) {
            leastLeft = left;
            closestToEnd = &v;
        }
    }
    return *closestToEnd;
}

void Mixer::Render(Voice& voice, float* bus, int frames) {
    const float* s = voice.samples;
    // At step 1 the position stays whole, so samples are added without interpolation. A voice is
    // freed on reaching its end, which keeps length - at from underflowing here.
    if (voice.step == 1 && !voice.loop && voice.fade == 0) {
        const uint32_t at = uint32_t(voice.position);
        const uint32_t n = std::min<uint32_t>(uint32_t(frames), voice.length - at);
        for (uint32_t i = 0; i < n; ++i)
            bus[i] += s[at + i] * voice.gain;
        voice.position += n;
        if (voice.position >= voice.length) voice.samples = nullptr;
        return;
    }
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= voice.length) {
            if (!voice.loop) {
                voice.samples = nullptr;
                return;
            }
            voice.position -= voice.length;
        }
        const uint32_t at = uint32_t(voice.position);
        const float frac = float(voice.position - at);
        // The last sample has no successor in the clip: a loop blends into its first sample, a
        // one-shot into silence.
        const float next = at + 1 < voice.length ? s[at + 1] : (voice.loop ? s[0] : 0.0f);
        bus[i] += (s[at] + (next - s[at]) * frac) * voice.gain;
        voice.position += voice.step;
        if (voice.fade > 0) {
            voice.gain -= voice.fade;
            if (voice.gain <= 0) {
                voice.samples = nullptr;
                return;
            }
        }
    }
}

void Mixer::MixBlock(float* out, int frames) {
    std::fill_n(effectsBus_.begin(), frames, 0.0f);
    std::fill_n(musicBus_.begin(), frames, 0.0f);
    for (Voice& v : voices_)
        if (v.samples) Render(v, effectsBus_.data(), frames);
    if (music_.samples) Render(music_, musicBus_.data(), frames);

    const float master = muted() ? 0.0f : volume(AudioBus::Master);
    const float effectsTarget = master * volume(AudioBus::Effects);
    const float musicTarget = master * volume(AudioBus::Music);
    const float effectsStep = (effectsTarget - effectsGain_) / float(frames);
    const float musicStep = (musicTarget - musicGain_) / float(frames);
    for (int i = 0; i < frames; ++i) {
        // Counting from i + 1 makes the last frame land on the target, where the next block's
        // glide begins.
        const float e = effectsGain_ + effectsStep * float(i + 1);
        const float m = musicGain_ + musicStep * float(i + 1);
        const float sample = HoldBelowOne(effectsBus_[size_t(i)] * e + musicBus_[size_t(i)] * m);
        out[kChannels * i] = sample;
        out[kChannels * i + 1] = sample;
    }
    effectsGain_ = effectsTarget;
    musicGain_ = musicTarget;
}

void Mixer::Mix(float* out, int frames) {
    Drain();
    // The bus buffers hold kBlock frames, so 600 frames are mixed as 256, 256 and 88.
    for (int done = 0; done < frames; done += kBlock)
        MixBlock(out + size_t(done) * kChannels, std::min(kBlock, frames - done));
    int active = music_.samples ? 1 : 0;
    for (const Voice& v : voices_)
        active += v.samples ? 1 : 0;
    activeVoices_.store(active, std::memory_order_relaxed);
    framesMixed_.fetch_add(uint64_t(frames), std::memory_order_release);
}

Mixer& Audio::mixer() {
    static Mixer mixer;
    return mixer;
}

} // namespace nb
