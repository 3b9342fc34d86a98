// LevelCode: the seed of the level being played, and the challenge code that plays it again.
//
//   LevelCode::Use(code);                // the next level built plays this code
//   uint32_t seed = LevelCode::Begin();  // as a level is built, before anything in it draws
//   LevelCode::Current()                 // "HX7K2P", or "" when no code can say it
//
// Every level has a seed below kCodeSeeds. Begin takes the seed a code left for it (once), or
// draws one from the shared generator, and then reseeds the generator with it, so that what the
// level draws (its bots, their badges, the blocks, and through MathCompiler::levelSeed every
// challenge) follows from the seed alone. A run seeded with --seed therefore plays the same
// levels, and each level's code replays that level on any machine.
//
// Use arms a practice round of the code's set, level and calm mode (core/practice_round.h: the
// player's stored progress is left alone) and leaves the seed for the next Begin. Current encodes the
// level's seed with the set, calm mode and level being played (GameController); it is empty for
// "my mistakes", for a level past kCodeMaxLevel, and before any level began.
//
// Depends on: challenge/challenge_code.h, core/game_controller.h, core/practice_round.h,
// platform/random.h.
#pragma once

#include "challenge/challenge_code.h"

#include <cstdint>
#include <optional>
#include <string>

namespace nb {

class LevelCode {
  public:
    static void Use(const ChallengeCode& code);
    static uint32_t Begin();
    static std::optional<uint32_t> Seed(); // of the level begun last
    static bool FromCode();                // that level's seed came from a code
    static std::string Current();
    static void Reset(); // no level begun, no code waiting (tests)

  private:
    static inline std::optional<uint32_t> pending_;
    static inline std::optional<uint32_t> seed_;
    static inline bool fromCode_ = false;
};

} // namespace nb
