// The keys of the persisted player data and the registry of their defaults.
//
// A key's preferences-store key is its name ("IsWin", "Score" …). The registry maps each key to
// its default value, a Boxed whose alternative also fixes the key's value type; it is built once
// per process in key order and can take further keys (tests register vector and colour keys).
// IsTutorialShown (false until then) remembers that the first level's tutorial hand has been
// played through to the first right answer; IsTipsShown (false until then) that the captions
// explaining the fight have been shown. FactSet and Mistakes hold what the equations
// practise and the player's recent wrong answers. IsCalm (false) is the settings panel's "Calm"
// switch (core/calm_mode.h); PlayerColor (the designer's default player colour, (244, 67, 54))
// is the colour the player picked, stored as its text.
//
// Depends on: platform/reflection.h (Boxed).
#pragma once

#include "platform/reflection.h"

#include <cstdint>
#include <map>
#include <string>

namespace nb {

enum class Data : int32_t {
    IsWin = 0,
    Score = 1,
    Best = 2,
    Level = 3,
    Diamond = 4,
    Coin = 5,
    PlayerName = 6,
    IsVibration = 7,
    PlayerSkinIdx = 8,
    LevelIdx = 9,
    IsTutorialShown = 10,
    IsSound = 11,     // the player's sound switch: on means sounds play
    IsMusic = 12,     // the music switch
    FactSet = 13,     // the id of the set the equations practise (challenge/fact_sets.h); "mixed"
    Mistakes = 14,    // the equations answered wrongly of late, one a line (challenge/mistakes.h)
    IsCalm = 15,      // the slow drain for slow thinkers
    PlayerColor = 16, // the player's colour: its leaderboard row, name tag and outfit
    IsTipsShown = 17, // the first level's captions have been shown (ui/fight_tips.h)
};

// The player's colour until one is picked: the game controller's playerCol default and the
// PlayerColor key's.
inline constexpr Color kDefaultPlayerColor{244 / 255.0f, 67 / 255.0f, 54 / 255.0f, 1};

// The key's store key: the name of the value, or "Data" + number for an unnamed value.
std::string DataName(Data key);

// The process-wide registry (GameController::Datas refers to it).
std::map<Data, Boxed>& DataRegistry();

} // namespace nb
