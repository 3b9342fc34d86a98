// Sound: the game's one way to make a noise. Game code names what happened; what it sounds
// like is content's business.
//
//   Sound::Play(Cue::Punch);        one line per event, from anywhere in the game
//   Sound::SetOn(false);            the player's switches (core/sound_switch.h drives them):
//   Sound::SetMusic(true);          all sound, and the music loop
//
// The calls go to the installed CuePlayer. Until content installs one (content/sounds.h, when
// a sound device is open), the silent stand-in is in place, so headless runs and tests that
// raise cues need nothing set up. CueName gives a cue's name for logs and tests.
//
// Main thread only. Depends on: the standard library.
#pragma once

#include <cstdint>
#include <memory>

namespace nb {

// Every cue, in value order. A new sound: its line here and its row in content/sounds.cpp
// (the sounds test checks that every cue has one).
#define NB_CUES(X)                                                                                           \
    X(Punch)                                                                                                 \
    X(Kick)                                                                                                  \
    X(Sword)                                                                                                 \
    X(ShieldBlock)                                                                                           \
    X(DamageTaken)                                                                                           \
    X(Heal)                                                                                                  \
    X(BlockPicked)                                                                                           \
    X(WrongDrop)                                                                                             \
    X(CorrectDrop)                                                                                           \
    X(KnockOut)                                                                                              \
    X(LevelComplete)                                                                                         \
    X(GameOver)                                                                                              \
    X(NewBest)                                                                                               \
    X(ButtonClick)

#define NB_CUE_VALUE(name) name,
enum class Cue : int32_t { NB_CUES(NB_CUE_VALUE) };
#undef NB_CUE_VALUE

#define NB_CUE_ONE(name) +1
inline constexpr int kCueCount = 0 NB_CUES(NB_CUE_ONE);
#undef NB_CUE_ONE

const char* CueName(Cue cue); // "Punch", "ShieldBlock" …

class CuePlayer {
  public:
    virtual ~CuePlayer() = default;
    virtual void Play(Cue cue) = 0;
    virtual void SetOn(bool on) = 0;    // off: nothing is heard, also what is already playing
    virtual void SetMusic(bool on) = 0; // called every frame: act on a change only
};

class Sound {
  public:
    static void Play(Cue cue);
    static void SetOn(bool on);
    static void SetMusic(bool on);

    // Replaces the player; null puts the silent stand-in back.
    static void Install(std::unique_ptr<CuePlayer> player);
};

} // namespace nb
