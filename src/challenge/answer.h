// Answer: the answer slot of an equation: the number that solves it.
//
// At its first run it makes sure the player can answer (CheckNumbers): some block showing
// `answer` must be one the player can pick, by the scene's ChoseController::CanPick (or, in a
// scene without one, merely present), or already be in the player's hand. When none is, the
// heap is laid out again (InsNumbers::Arrange) and, if that is not enough, the scene's block
// factory makes a fresh batch, all before the equation is first drawn.
//
// Depends on: core/mb.h, challenge/number.h, challenge/ins_numbers.h, challenge/chose_controller.h.
#pragma once

#include "core/mb.h"

namespace nb {

class Answer : public MB {
  public:
    int answer = 0;

    void CheckNumbers();
    // Some block showing `answer` can be picked now, or is in hand.
    bool Reachable() const;

    void OnStart() override { CheckNumbers(); }
};

} // namespace nb
