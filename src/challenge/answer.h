// Answer: the answer slot of an equation: the number that solves it.
//
// At its first run it makes sure the player can answer (CheckNumbers): some block showing
// `answer` must be one the player can pick, by the scene's ChoseController::CanPick (or, in a
// scene without one, merely present), or already be in the player's hand. When none is, the
// heap is laid out again (InsNumbers::Arrange) and, if that is not enough, the scene's block
// factory makes a fresh batch, all before the equation is first drawn.
//
// `printed` is the equation as it reads, "?" where the slot stands ("3 × ? = 12"); empty for a
// slot that does not say. A wrong block let go on the slot is a wrong drop:
//   Answer::JudgeRelease(chose->CheckCollisions(), *block);   // when the pointer lets go
//   slot->Wrong(number);                                      // the same, for a slot already found
// Wrong counts it in `wrongDrops` (the drops this showing of the equation has had) and raises
// Answer::OnWrongDrop(slot, number); JudgeRelease calls it for the first slot named "Answer"
// among the hits whose holder's answer differs from the block's Number (a right block is no
// wrong drop, nor is a block without a Number), and returns that slot (null when none).
// ChoseController judges the drops and answers them (challenge/chose_controller.h).
//
// Depends on: core/mb.h, challenge/number.h, challenge/ins_numbers.h, challenge/chose_controller.h,
// platform/physics.
#pragma once

#include "core/mb.h"
#include "platform/event.h"
#include "platform/physics/physics.h"

#include <string>
#include <vector>

namespace nb {

class Answer : public MB {
  public:
    static inline Event<Answer*, int> OnWrongDrop;

    int answer = 0;
    std::string printed;
    int wrongDrops = 0;

    void CheckNumbers();
    // Some block showing `answer` can be picked now, or is in hand.
    bool Reachable() const;
    void Wrong(int number);
    static Answer* JudgeRelease(const std::vector<RaycastHit>& hits, const Component& block);

    void OnStart() override { CheckNumbers(); }
};

} // namespace nb
