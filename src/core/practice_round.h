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
// Depends on: the standard library only.
#pragma once

#include <optional>
#include <string>

namespace nb {

struct PracticeLevel {
    int level = 1;
    std::string set{"mixed"}; // the fact set's id (challenge/fact_sets.h)
    bool calm = false;
};

class PracticeRound {
  public:
    static void Arm(const PracticeLevel& round) { armed_ = round; }
    static void Begin() {
        playing_ = armed_;
        armed_.reset();
    }
    static bool Active() { return playing_.has_value(); }
    static const PracticeLevel& Played() { return *playing_; }
    static int LevelInPlay();
    static void Reset() { // no round armed or played (tests)
        armed_.reset();
        playing_.reset();
    }

  private:
    static inline std::optional<PracticeLevel> armed_;
    static inline std::optional<PracticeLevel> playing_;
};

} // namespace nb
