/*
 * Checks what an AnimationController passes on to its Animator: parameters change at the moment of
 * the call, while the right hand's IK weights and position arrive with the next IK pass. SetUp
 * takes a ready Bot from the fighter fixture, and the tests drive its controller and read the
 * outcome from the animator or from the controller's own weight getters. Tests of the hand
 * therefore have to Step() between a call and the check on the animator.
 */
#include "behaviours/animation_controller.h"

#include "combat/fighter_fixture.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::FighterTest;

class AnimationControllerTest : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        fighter = Ready<Bot>(false);
        controller = fighter->animationController.get();
        animator = AnimatorOf(fighter);
    }
    // Reads the weight the animator holds, which can differ from controller->handWeight() until
    // the next IK pass.
    float HandWeight() const { return animator->GetIKPositionWeight(AvatarIKGoal::RightHand); }

    Character* fighter = nullptr;
    AnimationController* controller = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimationControllerTest, ActionsFireTheirParameters) {
    using Call = void (AnimationController::*)();
    const std::pair<Call, const char*> triggers[] = {
        {&AnimationController::Punch, "punch"},   {&AnimationController::Kick, "kick"},
        {&AnimationController::Chappa, "chappa"}, {&AnimationController::Sword, "sword"},
        {&AnimationController::Block, "block"},   {&AnimationController::Damage, "damage"}};
    // Called through a local reference: gcc 12's UBSan, given the member `controller` as the
    // object of a member-pointer call, checks a temporary it fills only on the virtual-call path
    // and reports a misaligned `this` (clang's UBSan is silent on the same code).
    AnimationController& target = *controller;
    // The check before each call also catches an earlier call that set more than its own
    // parameter. No step runs in between, so no transition can use up a trigger before it is read.
    for (auto [call, name] : triggers) {
        EXPECT_FALSE(animator->GetBool(name)) << name;
        (target.*call)();
        EXPECT_TRUE(animator->GetBool(name)) << name;
        animator->ResetTrigger(name);
    }
    controller->SetSpeed(-1);
    EXPECT_EQ(animator->GetFloat("speed"), -1);
    controller->KickChannel(true);
    // The weight is a tenth of the value and is not capped at 1: 14 gives 1.4.
    controller->KickChannelValue(14);
    EXPECT_TRUE(animator->GetBool("kickChannel"));
    EXPECT_FLOAT_EQ(controller->legWeight(), 1.4f);
    controller->KickChannel(false);
    EXPECT_FALSE(animator->GetBool("kickChannel"));
    EXPECT_EQ(controller->legWeight(), 0);
}

TEST_F(AnimationControllerTest, DeathStaysSet) {
    controller->Die();
    controller->Die();
    Step(3);
    EXPECT_TRUE(animator->GetBool("death"));
    // The damage trigger is fired on a dead fighter and given time to act; the animator must still
    // be in Death afterwards.
    controller->Damage();
    Run(1.5f);
    EXPECT_TRUE(animator->GetBool("death"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Death")) << "a hit does not get up";
}

TEST_F(AnimationControllerTest, TheHandFollowsTheChargeInTheIkPass) {
    controller->HandChannel(true);
    controller->HandChannelValue(14);
    Step();
    EXPECT_FLOAT_EQ(HandWeight(), 1.4f);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 1.4f);
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand),
              controller->rightHandObj->transform()->position());

    controller->HandChannel(false);
    EXPECT_EQ(controller->handWeight(), 0);
    EXPECT_FLOAT_EQ(HandWeight(), 1.4f) << "until the next IK pass";
    Step();
    EXPECT_EQ(HandWeight(), 0);
    EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0);
}

TEST_F(AnimationControllerTest, WithoutAGoalTheIkPassChangesNothing) {
    controller->rightHandObj = nullptr;
    // 0.3 is a marker. Had the pass run with the goal missing, the value 8 would have replaced it
    // with 0.8.
    animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.3f);
    controller->HandChannel(true);
    controller->HandChannelValue(8);
    Step();
    EXPECT_FLOAT_EQ(HandWeight(), 0.3f);
}

TEST_F(AnimationControllerTest, OnAttackRaisesTheEventForItsListeners) {
    controller->OnAttack(); // nobody listens: nothing to do
    int raised = 0;
    Connection c = controller->OnAttackEvent += [&](AnimationController* sender, const EventArgs&) {
        EXPECT_EQ(sender, controller);
        ++raised;
    };
    controller->OnAttack();
    EXPECT_EQ(raised, 1);
}

} // namespace
} // namespace nb
