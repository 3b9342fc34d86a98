/*
 * Moves a practice level through two optional slots of the run state, armed and then playing, so a
 * level begun without a fresh Arm falls back to the stored one.
 */
#include "core/practice_round.h"

#include "core/extension_data.h"
#include "core/run_state.h"

namespace nb {

void PracticeRound::Arm(const PracticeLevel& round) { RunState::Get().practice.armed = round; }

void PracticeRound::Begin() {
    RunState::Practice& practice = RunState::Get().practice;
    practice.playing = practice.armed;
    practice.armed.reset();
}

bool PracticeRound::Active() { return RunState::Get().practice.playing.has_value(); }

// Call only while Active() holds, because dereferencing an empty optional is undefined.
const PracticeLevel& PracticeRound::Played() { return *RunState::Get().practice.playing; }

int PracticeRound::LevelInPlay() {
    return Active() ? Played().level : ExtensionData::Get<int>(Data::Level);
}

} // namespace nb
