#include "core/practice_round.h"

#include "core/extension_data.h"

namespace nb {

int PracticeRound::LevelInPlay() {
    return Active() ? Played().level : ExtensionData::Get<int>(Data::Level);
}

} // namespace nb
