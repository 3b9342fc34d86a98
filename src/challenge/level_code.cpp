#include "challenge/level_code.h"

#include "core/game_controller.h"
#include "core/practice_round.h"
#include "platform/random.h"

namespace nb {

void LevelCode::Use(const ChallengeCode& code) {
    // Played as a practice round: the player's own stored level, set and calm mode stay.
    PracticeRound::Arm({.level = code.level, .set = int(code.set), .calm = code.calm});
    pending_ = code.seed;
}

uint32_t LevelCode::Begin() {
    fromCode_ = pending_.has_value();
    const uint32_t seed = pending_ ? *pending_ : Random::Below(kCodeSeeds);
    pending_.reset();
    seed_ = seed;
    Random::InitState(seed);
    return seed;
}

std::optional<uint32_t> LevelCode::Seed() { return seed_; }

bool LevelCode::FromCode() { return fromCode_; }

std::string LevelCode::Current() {
    if (!seed_) return {};
    return EncodeCode(
        {*seed_, AsFactSet(GameController::FactSet), GameController::IsCalm, GameController::Level});
}

void LevelCode::Reset() {
    PracticeRound::Reset();
    pending_.reset();
    seed_.reset();
    fromCode_ = false;
}

} // namespace nb
