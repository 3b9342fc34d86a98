// TutorialGuide: the first level's tutorial: a hand that shows the drag from a block of the
// answer's digit to the answer slot, on the first challenge, until the first right block is
// taken. Played through once per player: the key Data::IsTutorialShown remembers it, and
// "Show tips again" brings it back (FightTips::Due, ui/fight_tips.h).
//
//   auto* guide = canvas->AddComponent<TutorialGuide>();
//   guide->hand = path->AddComponent<TutorialHand>();   // its object hidden; the hand image a child
//
// First run: nothing to do when it is not due (the stored level is past 1, or it has been shown).
// The hand goes without being remembered when the level ends before it is played through.
// Otherwise, each frame: once the challenge's equation (MathCompiler running, an Answer that is
// not the slot being filled) has stood for `delay` seconds, which lets it pop in, the guide picks
// a free block (a Number with its Rigidbody) showing the answer, preferring one that a press at
// its centre would pick, and lays the hand's path from that block's place on screen to the slot
// ("Answer" under the Answer) in the hand object's space; then it shows the hand object, whose
// TutorialHand runs the path. When ChoseController takes a right block into that slot, the hand
// is hidden and IsTutorialShown is stored. Reads the challenge's components, changes none.
//
// Depends on: core/mb.h, core/extension_data.h, core/game_controller.h, challenge (MathCompiler,
// ChoseController, Answer, Number), ui/tutorial_hand.h, ui/fight_tips.h, platform/camera.h,
// platform/physics/physics.h.
#pragma once

#include "core/mb.h"

namespace nb {

class Answer;
class ChoseController;
class MathCompiler;
class TutorialHand;

class TutorialGuide : public MB {
  public:
    Ref<TutorialHand> hand;
    float delay = 0.6f; // seconds after the equation appears (its pop-in takes 0.5 s)

    bool finished() const { return finished_; }

    void OnStart() override;
    void OnFrame() override;

  private:
    Answer* LiveAnswer() const;
    bool Aim(Answer& answer);
    void Finish(bool playedThrough);

    Ref<MathCompiler> compiler;
    Ref<ChoseController> chose;
    Ref<Answer> seen; // the equation on offer, and since when
    float seenAt = 0;
    Ref<Answer> aimed; // the slot the hand points at
    bool finished_ = false;
};

} // namespace nb
