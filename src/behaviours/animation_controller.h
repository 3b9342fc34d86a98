// AnimationController: the fighter's actions as parameters of its Animator, and the right hand
// pulled towards a goal object in the IK pass with a weight that follows the punch charge.
//
//   controller->Punch();  Kick();  Chappa();  Sword();  Block();  Damage()   triggers "punch" …
//   controller->Die();                       "death" = true (nothing sets it back)
//   controller->SetSpeed(1);                 "speed": 1 walking in, -1 walking back, 0 standing
//   controller->HandChannel(true); HandChannelValue(14);   right-hand IK on, weight 14 / 10
//   controller->KickChannel(true); KickChannelValue(14);   "kickChannel" on, charge 14 / 10
//
// Every call goes to the Animator of the same scene object, taken when the controller is
// enabled; without one the calls do nothing. Weights above 1 are the Animator's to clamp.
//
// Depends on: core/mb.h, core/gem_match_event_args.h (EventArgs), platform/animation.h,
// platform/event.h.
#pragma once

#include "core/gem_match_event_args.h"
#include "core/mb.h"
#include "platform/animation.h"
#include "platform/event.h"

namespace nb {

class AnimationController : public MB {
  public:
    Ref<SceneObject> rightHandObj; // goal of the right-hand IK
    Event<AnimationController*, const EventArgs&> OnAttackEvent;

    void Punch() { Trigger("punch"); }
    void Kick() { Trigger("kick"); }
    void Chappa() { Trigger("chappa"); }
    void Sword() { Trigger("sword"); }
    void Block() { Trigger("block"); }
    void Damage() { Trigger("damage"); }
    // Any trigger of the graph by name (an action's record names its own, core/gem_type.h).
    void Trigger(const char* name);
    void Die();
    void SetSpeed(float value);
    void HandChannel(bool value);
    void HandChannelValue(float value) { handTvalue = value / 10; }
    void KickChannel(bool value);
    void KickChannelValue(float value) { legTvalue = value / 10; }
    // A hook for an event placed in an animation clip.
    void OnAttack();

    bool isIkActive() const { return ikActive; }
    float handWeight() const { return handTvalue; }
    float legWeight() const { return legTvalue; }
    Animator* animator() const { return animator_.get(); }

    void OnEnable() override;
    void OnIk(int layer) override;

  private:
    Ref<Animator> animator_;
    bool ikActive = false;
    float handTvalue = 0;
    float legTvalue = 0;

    NB_REFLECT(AnimationController, NB_METHOD(OnAttack))
};

} // namespace nb
