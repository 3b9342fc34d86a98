/*
 * Turns a run, a level and an attempt into a seed, or takes the seed a code left waiting, and
 * hands it to the shared generator. Use leaves that seed in the run state, the next Begin consumes
 * it, and Seed, FromCode and Current read what Begin stored there.
 */
#include "challenge/level_code.h"

#include "core/extension_data.h"
#include "core/game_controller.h"
#include "core/practice_round.h"
#include "core/run_state.h"
#include "platform/random.h"

namespace nb {

void LevelCode::Use(const ChallengeCode& code) {
    // Played as a practice round: the player's own stored level, set and calm mode stay.
    PracticeRound::Arm({.level = code.level, .set = code.set, .calm = code.calm});
    RunState::Get().levelSeeds.pending = code.seed;
}

namespace {
// The finaliser of SplitMix64: every bit of the result depends on every bit of z.
uint64_t Mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}
} // namespace

uint32_t LevelCode::LevelSeed(uint64_t run, int level, int attempt) {
    // Level and attempt fill separate halves, so different plays of a run enter the mixing as
    // different values: level 3, attempt 1 gives 0x300000001.
    const uint64_t play = uint64_t(uint32_t(level)) << 32 | uint32_t(attempt);
    return uint32_t(Mix(run ^ Mix(play)) % kCodeSeeds);
}

uint32_t LevelCode::Begin() {
    RunState::LevelSeeds& seeds = RunState::Get().levelSeeds;
    seeds.fromCode = seeds.pending.has_value();
    uint32_t seed = 0;
    if (seeds.pending) {
        seed = *seeds.pending;
    } else {
        if (!seeds.run) seeds.run = uint64_t(Random::NextU32()) << 32 | Random::NextU32();
        const int level = ExtensionData::Get<int>(Data::Level);
        // The count is read before it rises, so the first play is attempt 0; a level played from a
        // code does not add to it.
        seed = LevelSeed(*seeds.run, level, seeds.plays[level]++);
    }
    seeds.pending.reset();
    seeds.seed = seed;
    Random::InitState(seed);
    return seed;
}

std::optional<uint32_t> LevelCode::Seed() { return RunState::Get().levelSeeds.seed; }

bool LevelCode::FromCode() { return RunState::Get().levelSeeds.fromCode; }

std::string LevelCode::Current() {
    const std::optional<uint32_t> seed = Seed();
    if (!seed) return {};
    return EncodeCode({*seed, GameController::FactSet, GameController::IsCalm, GameController::Level});
}

} // namespace nb
