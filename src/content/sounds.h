// The game's sounds: one parameter set per cue (core/sound.h) and a light music loop, all
// rendered by the synth (platform/synth.h) when the game starts, so no sample files ship.
//
//   InstallSounds(Audio::mixer());   every cue's sound into the mixer, and the cue player that
//                                    plays them installed in Sound
//   SynthCues(mixer)                 the same, with the player handed back instead (a test that
//                                    watches the cues on their way to it)
//   CueSounds()                      the table: one row per cue, in Cue order
//   MusicLoop()                      the music's parameter set
//
// A row's `jitter` varies each play's pitch by up to that share either way (a little, for the
// sounds that repeat often in a fight), on a fixed cycle: the game's shared random draws stay
// the same with or without sound. The player's SetOn mutes the mixer. The music loop is
// rendered the first time SetMusic turns it on (music is off unless the player asks for it)
// and plays on the music bus at kMusicVolume, under the effects.
//
// Main thread. Depends on: core/sound.h, platform/audio.h, platform/synth.h.
#pragma once

#include "core/sound.h"
#include "platform/audio.h"
#include "platform/synth.h"

#include <memory>
#include <vector>

namespace nb {

struct CueSound {
    Cue cue;
    SynthSound sound;
    float jitter = 0; // share of the pitch, 0..0.1
};

inline constexpr float kMusicVolume = 0.45f;

const std::vector<CueSound>& CueSounds();
const SynthSound& MusicLoop();

void InstallSounds(Mixer& mixer);
std::unique_ptr<CuePlayer> SynthCues(Mixer& mixer);

} // namespace nb
