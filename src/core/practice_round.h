// PracticeRound: a challenge code's level, played beside the player's own game.
//
//   PracticeRound::Arm({.level = 1, .set = "addsub20", .calm = true});  // the next level built plays it
//   PracticeRound::Begin();        as a level is built: takes the armed round, once (or none)
//   PracticeRound::Active()        the level in play is a practice round
//   PracticeRound::Played()        its level, fact set and calm mode
//   PracticeRound::LevelInPlay()   the practice round's level, else the stored Data::Level
//
// A code is shared by a class or a family, so playing one must not cost the player their own
// game. The game controller plays a practice round at its own level, set and calm mode, with
// a score that starts at 0, and its end stores nothing of the player's progress: Level, Score,
// Best, IsWin, Coin, IsCalm and FactSet stay as they were, and no coins are earned. A level
// built after it without a new Arm is the player's own game again, where it was.
//
// Depends on: core/run_state.h (where the rounds are kept), core/extension_data.h.
#pragma once

#include <string>

namespace nb {

struct PracticeLevel {
    int level = 1;
    std::string set{"mixed"}; // the fact set's id (challenge/fact_sets.h)
    bool calm = false;
};

// The round armed and the one in play are the run's (core/run_state.h).
class PracticeRound {
  public:
    static void Arm(const PracticeLevel& round);
    static void Begin();
    static bool Active();
    static const PracticeLevel& Played();
    static int LevelInPlay();
};

} // namespace nb
