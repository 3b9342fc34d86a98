/*
 * Holds a marker's state and turns each change into an animator state name.
 */
#include "ui/stage.h"

#include "platform/animation.h"

#include <string>

namespace nb {

const char* StageStateName(StageState state) {
    switch (state) {
    case StageState::None:
        return "None";
    case StageState::Selected:
        return "Selected";
    case StageState::Done:
        return "Done";
    }
    return "None";
}

void Stage::SetState(StageState newState) {
    // Returning early keeps a repeated call from restarting the animation; a new marker already at
    // None plays nothing for None.
    if (newState == state) return;
    state = newState;
    if (Animator* animator = GetComponent<Animator>())
        animator->Play(std::string("Stage") + StageStateName(newState));
}

} // namespace nb
