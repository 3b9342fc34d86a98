/*
 * Turns gameplay calls into parameters on the cached Animator, while the hand calls only store
 * state that OnIk reads in the IK pass.
 */
#include "behaviours/animation_controller.h"

#include "platform/scene_object.h"

namespace nb {

void AnimationController::OnEnable() { animator_ = GetComponent<Animator>(); }

void AnimationController::Trigger(const char* name) {
    if (animator_) animator_->SetTrigger(name);
}

void AnimationController::Die() {
    if (animator_) animator_->SetBool("death", true);
}

void AnimationController::SetSpeed(float value) {
    if (animator_) animator_->SetFloat("speed", value);
}

void AnimationController::HandChannel(bool value) {
    ikActive = value;
    // Closing the channel drops the charge, so the next one starts from weight 0 instead of, say,
    // a leftover 1.4.
    if (!value) handTvalue = 0;
}

void AnimationController::KickChannel(bool value) {
    if (animator_) animator_->SetBool("kickChannel", value);
    if (!value) legTvalue = 0;
}

void AnimationController::OnAttack() {
    if (OnAttackEvent.HasSubscribers()) OnAttackEvent(this, EventArgs{});
}

void AnimationController::OnIk(int /*layer*/) {
    if (!animator_) return;
    // Checked before the goal object, so the hand is handed back to the animation even when no
    // goal is set. Without the zero weights the last pull would stay in force.
    if (!ikActive) {
        animator_->SetIKPositionWeight(AvatarIKGoal::RightHand, 0);
        animator_->SetIKRotationWeight(AvatarIKGoal::RightHand, 0);
        return;
    }
    if (!rightHandObj) return;
    animator_->SetIKPositionWeight(AvatarIKGoal::RightHand, handTvalue);
    animator_->SetIKRotationWeight(AvatarIKGoal::RightHand, handTvalue);
    animator_->SetIKPosition(AvatarIKGoal::RightHand, rightHandObj->transform()->position());
    animator_->SetIKRotation(AvatarIKGoal::RightHand, rightHandObj->transform()->rotation());
}

} // namespace nb
