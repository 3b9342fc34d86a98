#include "challenge/level_code.h"

#include "core/extension_data.h"
#include "core/game_controller.h"
#include "platform/random.h"

namespace nb {

void LevelCode::Use(const ChallengeCode& code) {
    ExtensionData::Set(Data::FactSet, code.set);
    GameController::FactSet = code.set;
    ExtensionData::Set(Data::Level, code.level);
    // Stored like the set and the level: the game controller's first run reads the switch.
    ExtensionData::Set(Data::IsCalm, code.calm);
    GameController::IsCalm = code.calm;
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
    return EncodeCode({*seed_, GameController::FactSet, GameController::IsCalm, GameController::Level});
}

void LevelCode::Reset() {
    pending_.reset();
    seed_.reset();
    fromCode_ = false;
}

} // namespace nb
