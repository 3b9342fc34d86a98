#include "content/sounds.h"

#include <array>
#include <memory>

namespace nb {

namespace {

using W = Wave;
constexpr float R = SynthLayer::kRest;

// Pitches (Hz) the tunes are written from; notes are semitones above them.
constexpr float C2 = 65.41f, C4 = 261.63f, G4 = 392.00f, C5 = 523.25f, G5 = 783.99f;

// The sounds are kept soft at the top: filtered noise, band-limited square and saw waves, and
// no more than a little energy above 8 kHz. Peaks stay near 0.3–0.65 so that a few at once
// still fit under the mixer's knee. Layer fields in declaration order: wave, hz, endHz, slide,
// vibratoHz, vibrato, duty, delay, attack, hold, decay, curve, gain, lowpass, highpass, notes,
// step, seed.
// clang-format off
std::vector<CueSound> MakeCueSounds() {
    return {
        // A fist: a low thump falling in pitch under a short, dark smack.
        {Cue::Punch,
         {.layers = {{.wave = W::Sine, .hz = 220, .endHz = 65, .attack = 0.001f, .decay = 0.14f, .curve = 4,
                      .gain = 0.4f},
                     {.wave = W::Triangle, .hz = 540, .endHz = 180, .attack = 0.001f, .decay = 0.08f,
                      .gain = 0.6f},
                     {.wave = W::Noise, .hz = 12000, .attack = 0.0005f, .decay = 0.08f, .curve = 4,
                      .gain = 1.2f, .lowpass = 3200, .highpass = 600, .seed = 11}},
          .peak = 0.65f, .drive = 2.0f},
         0.05f},
        // A boot: a rising swish, then a heavier and lower impact than the fist.
        {Cue::Kick,
         {.layers = {{.wave = W::Noise, .hz = 1500, .endHz = 5000, .attack = 0.06f, .decay = 0.05f,
                      .gain = 0.3f, .lowpass = 3500, .highpass = 500, .seed = 21},
                     {.wave = W::Sine, .hz = 170, .endHz = 48, .delay = 0.07f, .attack = 0.001f,
                      .decay = 0.22f, .curve = 4, .gain = 0.45f},
                     {.wave = W::Triangle, .hz = 400, .endHz = 120, .delay = 0.07f, .attack = 0.001f,
                      .decay = 0.1f, .gain = 0.55f},
                     {.wave = W::Noise, .hz = 9000, .delay = 0.07f, .attack = 0.0005f, .decay = 0.09f,
                      .curve = 4, .gain = 1.1f, .lowpass = 2400, .highpass = 400, .seed = 22}},
          .peak = 0.65f, .drive = 2.0f},
         0.05f},
        // A blade: an airy swoosh ending in a bright, inharmonic ring.
        {Cue::Sword,
         {.layers = {{.wave = W::Noise, .hz = 3000, .endHz = 9000, .attack = 0.05f, .decay = 0.08f,
                      .gain = 0.45f, .lowpass = 7000, .highpass = 1500, .seed = 31},
                     {.wave = W::Noise, .hz = 16000, .delay = 0.07f, .attack = 0.0005f, .decay = 0.03f,
                      .curve = 5, .gain = 0.35f, .lowpass = 4000, .highpass = 400, .seed = 32},
                     {.wave = W::Sine, .hz = 2400, .delay = 0.07f, .attack = 0.001f, .decay = 0.35f,
                      .curve = 4, .gain = 0.3f},
                     {.wave = W::Sine, .hz = 3710, .delay = 0.07f, .attack = 0.001f, .decay = 0.22f,
                      .curve = 4, .gain = 0.16f},
                     {.wave = W::Sine, .hz = 5130, .delay = 0.07f, .attack = 0.001f, .decay = 0.12f,
                      .curve = 4, .gain = 0.07f}},
          .peak = 0.5f},
         0.04f},
        // A shield taking a blow: a dull clang of low inharmonic partials over a thud.
        {Cue::ShieldBlock,
         {.layers = {{.wave = W::Sine, .hz = 180, .endHz = 90, .attack = 0.001f, .decay = 0.08f, .curve = 4,
                      .gain = 0.7f},
                     {.wave = W::Noise, .hz = 14000, .attack = 0.0005f, .decay = 0.02f, .curve = 4,
                      .gain = 0.4f, .lowpass = 3000, .highpass = 200, .seed = 41},
                     {.wave = W::Sine, .hz = 420, .attack = 0.001f, .decay = 0.42f, .curve = 4, .gain = 0.5f},
                     {.wave = W::Sine, .hz = 1130, .attack = 0.001f, .decay = 0.26f, .curve = 4,
                      .gain = 0.3f},
                     {.wave = W::Sine, .hz = 1870, .attack = 0.001f, .decay = 0.15f, .curve = 4,
                      .gain = 0.16f}},
          .peak = 0.55f, .drive = 1.0f},
         0.03f},
        // The player hurt: a dull, falling groan with a soft crunch.
        {Cue::DamageTaken,
         {.layers = {{.wave = W::Square, .hz = 260, .endHz = 110, .duty = 0.3f, .attack = 0.005f,
                      .decay = 0.26f, .curve = 2, .gain = 0.6f, .lowpass = 1500},
                     {.wave = W::Sine, .hz = 110, .endHz = 55, .attack = 0.002f, .decay = 0.2f, .curve = 3,
                      .gain = 0.4f},
                     {.wave = W::Noise, .hz = 6000, .attack = 0.001f, .decay = 0.1f, .curve = 4, .gain = 0.5f,
                      .lowpass = 1800, .highpass = 250, .seed = 51}},
          .peak = 0.6f, .drive = 1.5f},
         0.03f},
        // Health back: a rising major arpeggio with a gentle shimmer an octave above.
        {Cue::Heal,
         {.layers = {{.wave = W::Sine, .hz = C5, .vibratoHz = 6, .vibrato = 0.15f, .attack = 0.01f,
                      .decay = 0.3f, .curve = 2, .notes = {0, 4, 7, 12}, .step = 0.07f},
                     {.wave = W::Triangle, .hz = 2 * C5, .delay = 0.02f, .attack = 0.01f, .decay = 0.22f,
                      .curve = 3, .gain = 0.25f, .lowpass = 5000, .notes = {0, 4, 7, 12}, .step = 0.07f}},
          .peak = 0.42f}},
        // A digit block lifted: a short soft pop.
        {Cue::BlockPicked,
         {.layers = {{.wave = W::Sine, .hz = 600, .endHz = 950, .attack = 0.002f, .decay = 0.06f, .curve = 3},
                     {.wave = W::Triangle, .hz = 1200, .endHz = 1900, .attack = 0.002f, .decay = 0.03f,
                      .curve = 3, .gain = 0.2f}},
          .peak = 0.32f},
         0.06f},
        // The wrong digit: two low, muffled falling buzzes.
        {Cue::WrongDrop,
         {.layers = {{.wave = W::Square, .hz = 233.08f, .attack = 0.004f, .hold = 0.05f, .decay = 0.1f,
                      .curve = 1, .lowpass = 1400, .notes = {0, -2}, .step = 0.13f},
                     {.wave = W::Sine, .hz = 233.08f, .attack = 0.004f, .hold = 0.05f, .decay = 0.1f,
                      .curve = 1, .gain = 0.4f, .notes = {0, -2}, .step = 0.13f}},
          .peak = 0.42f}},
        // The right digit: a bright two-note ding, a fifth up.
        {Cue::CorrectDrop,
         {.layers = {{.wave = W::Sine, .hz = 880, .attack = 0.003f, .decay = 0.32f, .curve = 3,
                      .notes = {0, 7}, .step = 0.07f},
                     {.wave = W::Triangle, .hz = 1760, .attack = 0.003f, .decay = 0.14f, .curve = 3,
                      .gain = 0.2f, .lowpass = 6000, .notes = {0, 7}, .step = 0.07f}},
          .peak = 0.45f}},
        // A fighter down: a heavy thud and a long falling whistle.
        {Cue::KnockOut,
         {.layers = {{.wave = W::Sine, .hz = 170, .endHz = 40, .attack = 0.001f, .decay = 0.45f, .curve = 3,
                      .gain = 0.6f},
                     {.wave = W::Square, .hz = 220, .endHz = 60, .attack = 0.001f, .decay = 0.2f, .curve = 3,
                      .gain = 0.3f, .lowpass = 1000},
                     {.wave = W::Noise, .hz = 8000, .attack = 0.001f, .decay = 0.28f, .curve = 4,
                      .gain = 0.8f, .lowpass = 2000, .highpass = 200, .seed = 61},
                     {.wave = W::Triangle, .hz = 900, .endHz = 150, .vibratoHz = 7, .vibrato = 0.3f,
                      .delay = 0.05f, .attack = 0.02f, .hold = 0.1f, .decay = 0.45f, .curve = 1,
                      .gain = 0.35f}},
          .peak = 0.7f, .drive = 1.5f}},
        // A level won: a quick rising fanfare, its last note held over a bass.
        {Cue::LevelComplete,
         {.layers = {{.wave = W::Square, .hz = C5, .duty = 0.25f, .attack = 0.004f, .hold = 0.04f,
                      .decay = 0.14f, .curve = 2, .gain = 0.45f, .lowpass = 3500, .notes = {0, 4, 7},
                      .step = 0.1f},
                     {.wave = W::Square, .hz = 2 * C5, .duty = 0.25f, .delay = 0.3f, .attack = 0.005f,
                      .hold = 0.25f, .decay = 0.5f, .curve = 2, .gain = 0.4f, .lowpass = 3500},
                     {.wave = W::Triangle, .hz = 2 * C5, .vibratoHz = 5.5f, .vibrato = 0.2f, .delay = 0.3f,
                      .attack = 0.01f, .hold = 0.25f, .decay = 0.55f, .curve = 2, .gain = 0.35f},
                     {.wave = W::Triangle, .hz = C4, .attack = 0.005f, .hold = 0.05f, .decay = 0.12f,
                      .curve = 2, .gain = 0.35f, .notes = {0, 7, 12}, .step = 0.1f},
                     {.wave = W::Triangle, .hz = C4, .delay = 0.3f, .attack = 0.005f, .hold = 0.25f,
                      .decay = 0.5f, .curve = 2, .gain = 0.3f}},
          .peak = 0.42f}},
        // The game lost: a slow sinking line ending on a long, wavering low note.
        {Cue::GameOver,
         {.layers = {{.wave = W::Triangle, .hz = G4, .attack = 0.01f, .hold = 0.12f, .decay = 0.2f,
                      .curve = 2, .notes = {0, -1, -2}, .step = 0.28f},
                     {.wave = W::Square, .hz = G4, .duty = 0.5f, .attack = 0.01f, .hold = 0.12f,
                      .decay = 0.2f, .curve = 2, .gain = 0.25f, .lowpass = 1200, .notes = {0, -1, -2},
                      .step = 0.28f},
                     {.wave = W::Triangle, .hz = G4, .vibratoHz = 5, .vibrato = 0.25f, .delay = 0.84f,
                      .attack = 0.01f, .hold = 0.3f, .decay = 0.6f, .curve = 2, .notes = {-4}},
                     {.wave = W::Sine, .hz = G4, .delay = 0.84f, .attack = 0.01f, .hold = 0.3f,
                      .decay = 0.6f, .curve = 2, .gain = 0.3f, .notes = {-16}}},
          .peak = 0.5f}},
        // A new best score: a fast, high double arpeggio with a sparkle on top.
        {Cue::NewBest,
         {.layers = {{.wave = W::Square, .hz = G4, .duty = 0.25f, .attack = 0.003f, .decay = 0.12f,
                      .curve = 2, .gain = 0.4f, .lowpass = 4000, .notes = {0, 4, 7, 12, 4, 7, 12, 16},
                      .step = 0.06f},
                     {.wave = W::Sine, .hz = G5, .vibratoHz = 6, .vibrato = 0.2f, .delay = 0.48f,
                      .attack = 0.01f, .hold = 0.2f, .decay = 0.5f, .curve = 2, .gain = 0.7f},
                     {.wave = W::Triangle, .hz = 2 * G5, .delay = 0.48f, .attack = 0.005f, .decay = 0.08f,
                      .curve = 3, .gain = 0.2f, .lowpass = 7000, .notes = {0, 7, 12}, .step = 0.05f},
                     {.wave = W::Triangle, .hz = G4 / 2, .attack = 0.005f, .hold = 0.2f, .decay = 0.25f,
                      .curve = 2, .gain = 0.25f, .notes = {0, 12}, .step = 0.48f}},
          .peak = 0.42f}},
        // A button: a tiny, soft tick.
        {Cue::ButtonClick,
         {.layers = {{.wave = W::Sine, .hz = 1800, .endHz = 1100, .attack = 0.0005f, .decay = 0.03f,
                      .curve = 4},
                     {.wave = W::Noise, .hz = 16000, .attack = 0.0003f, .decay = 0.008f, .curve = 3,
                      .gain = 0.3f, .lowpass = 6000, .highpass = 2000, .seed = 71}},
          .peak = 0.3f}},
    };
}
// clang-format on

// Four bars at 100 beats a minute in eighths (0.3 s): C, A minor, F, G. A soft plucked
// arpeggio over a round bass, a light kick on the beats and a quiet tick off them.
SynthSound MakeMusicLoop() {
    constexpr float eighth = 0.3f;
    const std::vector<float> arpeggio = {0,  7, 4,  7, 12, 7, 4,  7,  // C: C G E G C' G E G
                                         -3, 4, 0,  4, 9,  4, 0,  4,  // Am
                                         -7, 0, -3, 0, 5,  0, -3, 0,  // F
                                         -5, 2, -1, 2, 7,  2, -1, 2}; // G
    const std::vector<float> bass = {12, R, R, 12, 19, R, 12, R,      //
                                     9,  R, R, 9,  16, R, 9,  R,      //
                                     5,  R, R, 5,  12, R, 5,  R,      //
                                     7,  R, R, 7,  14, R, 7,  R};
    std::vector<float> kick, tick;
    for (int i = 0; i < 32; ++i) {
        kick.push_back(i % 4 == 0 ? 0 : R);
        tick.push_back(i % 2 == 1 ? 0 : R);
    }
    // clang-format off
    return {.layers = {{.wave = W::Triangle, .hz = C5, .attack = 0.005f, .decay = 0.28f, .curve = 3,
                        .gain = 0.35f, .lowpass = 3000, .notes = arpeggio, .step = eighth},
                       {.wave = W::Sine, .hz = C5 * 2, .attack = 0.005f, .decay = 0.12f, .curve = 3,
                        .gain = 0.08f, .notes = arpeggio, .step = eighth},
                       {.wave = W::Triangle, .hz = C2, .attack = 0.01f, .hold = 0.08f, .decay = 0.3f,
                        .curve = 2, .gain = 0.4f, .lowpass = 600, .notes = bass, .step = eighth},
                       {.wave = W::Sine, .hz = 95, .endHz = 45, .attack = 0.002f, .decay = 0.14f, .curve = 4,
                        .gain = 0.22f, .notes = kick, .step = eighth},
                       {.wave = W::Noise, .hz = 20000, .attack = 0.001f, .decay = 0.03f, .curve = 4,
                        .gain = 0.07f, .lowpass = 9000, .highpass = 6000, .notes = tick, .step = eighth,
                        .seed = 81}},
            .peak = 0.5f,
            .loop = 32 * eighth};
    // clang-format on
}

// Each cue walks through these shares of its jitter, one per play: varied enough that
// repeated blows do not sound like one sample, with no draw from the game's random state.
constexpr std::array<float, 8> kSpread = {0, 0.7f, -0.5f, 1, -0.9f, 0.3f, -0.2f, -0.6f};

class SynthCuePlayer final : public CuePlayer {
  public:
    SynthCuePlayer(Mixer& mixer, std::array<ClipId, kCueCount> clips, std::array<float, kCueCount> jitter)
        : mixer_(mixer), clips_(clips), jitter_(jitter) {}

    void Play(Cue cue) override {
        const size_t i = size_t(cue);
        if (i >= clips_.size()) return;
        const float spread = kSpread[plays_[i]++ % kSpread.size()];
        mixer_.Play(clips_[i], {.pitch = 1 + jitter_[i] * spread});
    }
    void SetOn(bool on) override { mixer_.SetMuted(!on); }
    void SetMusic(bool on) override {
        if (on == musicOn_) return;
        musicOn_ = on;
        if (!on) {
            mixer_.StopMusic();
            return;
        }
        if (music_ == kNoClip) music_ = mixer_.AddClip(Synth::Render(MusicLoop(), Mixer::kSampleRate));
        mixer_.SetVolume(AudioBus::Music, kMusicVolume);
        mixer_.PlayMusic(music_);
    }

  private:
    Mixer& mixer_;
    std::array<ClipId, kCueCount> clips_;
    std::array<float, kCueCount> jitter_;
    std::array<size_t, kCueCount> plays_{};
    ClipId music_ = kNoClip;
    bool musicOn_ = false;
};

} // namespace

const std::vector<CueSound>& CueSounds() {
    static const std::vector<CueSound> table = MakeCueSounds();
    return table;
}

const SynthSound& MusicLoop() {
    static const SynthSound loop = MakeMusicLoop();
    return loop;
}

void InstallSounds(Mixer& mixer) { Sound::Install(SynthCues(mixer)); }

std::unique_ptr<CuePlayer> SynthCues(Mixer& mixer) {
    std::array<ClipId, kCueCount> clips;
    std::array<float, kCueCount> jitter{};
    clips.fill(kNoClip);
    for (const CueSound& row : CueSounds()) {
        clips[size_t(row.cue)] = mixer.AddClip(Synth::Render(row.sound, Mixer::kSampleRate));
        jitter[size_t(row.cue)] = row.jitter;
    }
    return std::make_unique<SynthCuePlayer>(mixer, clips, jitter);
}

} // namespace nb
