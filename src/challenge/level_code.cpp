#include "challenge/level_code.h"

#include "core/extension_data.h"
#include "core/game_controller.h"
#include "core/practice_round.h"
#include "platform/random.h"

namespace nb {

void LevelCode::Use(const ChallengeCode& code) {
    // Played as a practice round: the player's own stored level, set and calm mode stay.
    PracticeRound::Arm({.level = code.level, .set = code.set, .calm = code.calm});
    pending_ = code.seed;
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
    const uint64_t play = uint64_t(uint32_t(level)) << 32 | uint32_t(attempt);
    return uint32_t(Mix(run ^ Mix(play)) % kCodeSeeds);
}

uint32_t LevelCode::Begin() {
    fromCode_ = pending_.has_value();
    uint32_t seed = 0;
    if (pending_) {
        seed = *pending_;
    } else {
        if (!run_) run_ = uint64_t(Random::NextU32()) << 32 | Random::NextU32();
        const int level = ExtensionData::Get<int>(Data::Level);
        seed = LevelSeed(*run_, level, plays_[level]++);
    }
    pending_.reset();
    seed_ = seed;
    Random::InitState(seed);
    return seed;
}

std::optional<uint32_t> LevelCode::Seed() { return seed_; }

bool LevelCode::FromCode() { return fromCode_; }

std::string LevelCode::Current() {
    if (!seed_) return {};
    return EncodeCode({*seed_, GameController::FactSet, GameController::IsCalm, GameController::Level});
}

void LevelCode::Reset() {
    PracticeRound::Reset();
    pending_.reset();
    seed_.reset();
    fromCode_ = false;
    run_.reset();
    plays_.clear();
}

} // namespace nb
