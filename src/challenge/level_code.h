// LevelCode: the seed of the level being played, and the challenge code that plays it again.
//
//   LevelCode::Use(code);                // the next level built plays this code
//   uint32_t seed = LevelCode::Begin();  // as a level is built, before anything in it draws
//   LevelCode::Current()                 // "HX7K2P", or "" when no code can say it
//
// Every level has a seed below kCodeSeeds. Begin takes the seed a code left for it (once), or
// derives one from the run's seed, the level number (Data::Level) and how often this run has
// begun that level before (LevelSeed), and then reseeds the generator with it, so that what the
// level draws (its bots, their badges, the blocks, and through MathCompiler::levelSeed every
// challenge) follows from the seed alone. Each level's code replays that level on any machine.
//
// What it keeps is the run's (core/run_state.h: RunState::Reset starts a new run).
//
// The run's seed is drawn from the shared generator at the first Begin of the run: --seed,
// which seeds the generator, therefore gives a repeatable run, and level N of it is the same
// level whether the run started at level 1 or at N (--level). A lost or restarted level is
// begun again and so draws a new seed: the player gets other equations on the next try. The
// seeds of different levels and runs are mixed apart, so no run falls into a cycle of levels
// that another run plays too (a chain of seeds each drawn from the level before did).
//
// Use arms a practice round of the code's set, level and calm mode (core/practice_round.h: the
// player's stored progress is left alone) and leaves the seed for the next Begin. Current encodes the
// level's seed with the set, calm mode and level being played (GameController); it is empty for
// "my mistakes", for a level past kCodeMaxLevel, and before any level began.
//
// Depends on: challenge/challenge_code.h, core/game_controller.h, core/practice_round.h,
// core/run_state.h, core/extension_data.h, platform/random.h.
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

    // The seed of the `attempt`-th play (0 first) of level `level` in the run seeded `run`.
    static uint32_t LevelSeed(uint64_t run, int level, int attempt);
};

} // namespace nb
