// Stage: one marker of the level bar's stage row (ui/level_bar.h), with its level text and
// state.
//
//   marker->SetState(StageState::Done);   // plays the animator state "StageDone"
//
// A change of state plays the animator state named "Stage" + the state's name (StageNone,
// StageSelected, StageDone) on the marker's own object, when it has an Animator; setting the
// state it already has plays nothing. The states' looks belong to the marker template.
//
// Depends on: core/mb.h, platform/ui/graphic.h (Text), platform/animation.h.
#pragma once

#include "core/mb.h"
#include "platform/ui/graphic.h"

#include <cstdint>

namespace nb {

enum class StageState : int32_t { None = 0, Selected = 1, Done = 2 };

const char* StageStateName(StageState state); // "None", "Selected", "Done"

class Stage : public MB {
  public:
    Ref<Text> levelTxt;
    StageState state = StageState::None;

    void SetState(StageState newState);
};

} // namespace nb
