/*
 * Runs the animation components on real scene objects: Animator with its events and IK pass, the
 * two-bone solver on its own, and LegacyAnimation. Engine steps advance the components, the clips
 * write into a pose, and the results are read from the objects' transforms. The AnimatorTest
 * fixture builds a small rig with a Rigger beside the Animator, and both report through one shared
 * log, so the order of calls can be checked. The log and the controller must be set before the
 * first step.
 */
#include "platform/animation.h"
#include "platform/animation_ik.h"
#include "platform/engine.h"
#include "platform/reflection.h"

#include <gtest/gtest.h>

#include "support/near.h"

#include <memory>
#include <string>
#include <vector>

namespace nb {
namespace {

// Called like a function, with an optional third argument that replaces this tolerance for one
// check.
constexpr test::Near ExpectNear{1e-3f};

// Poses part `part` at (marker, sampled time, 0) and writes every sample into `log`.
AnimationClip Recording(std::string name, std::string part, float marker, float length, bool loop,
                        std::vector<std::string>* log = nullptr) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    // Copies the names and the marker but only the pointer to the log, so the log must outlive the
    // clip.
    c.sample = [=](float t, Pose& pose) {
        pose.SetPosition(part, {marker, t, 0});
        // Times are logged in milliseconds. Adding 0.5 before the cut rounds them, so a float just
        // below 0.3 still gives "300" and not "299".
        if (log) log->push_back(name + "@" + std::to_string(int(t * 1000 + 0.5f)));
    };
    return c;
}

// Part names select what is posed: "arm" is the child of that name, and "" is the animator's own
// object. StageDone has no transitions, so it is reached only through Play.
std::shared_ptr<AnimatorController> Graph() {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip punch = Recording("punch", "arm", 2, 0.2f, false);
    punch.events = {{0.1f, "OnAttack"}};
    c->Parameter("punch", AnimatorParameterType::Trigger)
        .State("Idle", Recording("idle", "arm", 1, 1, true))
        .State("Punch", punch)
        .State("StageDone", Recording("done", "", 7, 1, false));
    c->Transition({"Idle", "Punch", {{ConditionMode::If, "punch", 0}}, {}, 0});
    c->Transition({"Punch", "Idle", {}, 1.0f, 0});
    return c;
}

// Listens on the animator's object: clip events by method name, and the IK pass.
class Rigger : public Behaviour {
  public:
    std::vector<std::string>* log = nullptr;
    Ref<SceneObject> goal;
    float weight = 1;

    void OnAttack() { log->push_back("OnAttack"); }
    void OnAfterFrame() override { log->push_back("after"); }
    void OnIk(int layer) override {
        log->push_back("ik" + std::to_string(layer));
        Animator* a = GetComponent<Animator>();
        // Returning early leaves the goal and weights as they were last set, which the IK test
        // uses after clearing the goal.
        if (!goal) return;
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, weight);
        a->SetIKPosition(AvatarIKGoal::RightHand, goal->transform()->position());
        a->SetIKRotationWeight(AvatarIKGoal::RightHand, weight);
        a->SetIKRotation(AvatarIKGoal::RightHand, goal->transform()->rotation());
    }

  private:
    // Clip events carry just a method name, and C++ cannot look that up by itself; this
    // registration makes OnAttack callable by name.
    NB_REFLECT(Rigger, NB_METHOD(OnAttack))
};

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fighter = SceneObject::Create("fighter");
        shoulder = fighter->CreateChild("shoulder");
        elbow = shoulder->CreateChild("elbow");
        hand = elbow->CreateChild("hand");
        // Shoulder, elbow and hand lie along x at 0, 1 and 2, two bones of length 1, so the arm's
        // full reach is 2.
        elbow->transform()->SetLocalPosition({1, 0, 0});
        hand->transform()->SetLocalPosition({1, 0, 0});
        arm = fighter->CreateChild("arm");
        rigger = fighter->AddComponent<Rigger>();
        rigger->log = &log;
        animator = fighter->AddComponent<Animator>();
        animator->SetController(Graph());
    }

    // Declared before the engine, so it is destroyed after it and remains valid for the clips and
    // the Rigger that hold its address.
    std::vector<std::string> log;
    Engine engine;
    SceneObject *fighter, *shoulder, *elbow, *hand, *arm;
    Rigger* rigger;
    Animator* animator;
};

TEST_F(AnimatorTest, ParametersDriveStatesThatPoseTheRig) {
    engine.Step(0.1f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Idle");
    ExpectNear(arm->transform()->localPosition(), {1, 0.1f, 0});

    animator->SetTrigger("punch");
    engine.Step(0.02f); // the transition is taken in this frame's update
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Punch");
    // Punch entered at time 0 in the step before, so this one passes the event at 0.1 s and ends
    // at 0.12 / 0.2 = 0.6 of the clip.
    engine.Step(0.12f);
    ExpectNear(arm->transform()->localPosition(), {2, 0.12f, 0});
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.6f, 1e-4f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnAttack"), 1) << "the clip event called the method";
    // The total of 0.22 s is beyond the clip's 0.2 s, so the exit transition returns to Idle.
    engine.Step(0.1f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Idle");

    animator->SetSpeed(0);
    float before = animator->GetCurrentAnimatorStateInfo().normalizedTime;
    engine.Step(0.1f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, before);
    animator->SetSpeed(2);
    // Twice the speed turns 0.1 s into 0.2, which is also the normalised change because Idle lasts
    // 1 s.
    engine.Step(0.1f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, before + 0.2f, 1e-4f);

    animator->Play("StageDone");
    engine.Step(0.25f);
    // "done" poses the part "", so the fighter itself moves, to a time of 0.25 * 2 = 0.5.
    ExpectNear(fighter->transform()->localPosition(), {7, 0.5f, 0}); // time scale 1, speed 2
}

TEST_F(AnimatorTest, IkPassRunsAfterTheFrameAndReachesForTheGoal) {
    animator->SetIKChain(AvatarIKGoal::RightHand, shoulder, elbow, hand);
    SceneObject* goal = SceneObject::Create("goal");
    // The goal is about 1.41 from the shoulder, within the reach of 2, so the hand can arrive
    // exactly.
    goal->transform()->SetPosition({1, 1, 0});
    goal->transform()->SetRotation(Quat::Euler(0, 0, 45));
    rigger->goal = goal;

    engine.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"after", "ik0"}));
    ExpectNear(hand->transform()->position(), {1, 1, 0});
    // The solver may only turn the bones, so both distances must still be 1.
    EXPECT_NEAR(Vec3::Distance(shoulder->transform()->position(), elbow->transform()->position()), 1, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(elbow->transform()->position(), hand->transform()->position()), 1, 1e-4f);
    EXPECT_TRUE(hand->transform()->rotation() == Quat::Euler(0, 0, 45));

    // Weights stay until changed; 0 leaves the pose alone.
    rigger->goal = nullptr;
    animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 0);
    animator->SetIKRotationWeight(AvatarIKGoal::RightHand, 0);
    // No clip poses these joints, so the rotations left by the IK pass would stay; they are reset
    // by hand to show that weight 0 adds nothing.
    shoulder->transform()->SetLocalRotation(Quat::identity);
    elbow->transform()->SetLocalRotation(Quat::identity);
    engine.Step(0.02f);
    ExpectNear(hand->transform()->position(), {2, 0, 0});
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0);
}

TEST(TwoBoneIk, WeightsAndReach) {
    struct Case {
        Vec3 goal;
        float weight;
        Vec3 expectedEnd;
    };
    // The hand starts at (2, 0, 0). Weight 0.5 aims halfway from there to (1, 1, 0), which is
    // (1.5, 0.5, 0). A goal 10 away is cut to the reach of 2.
    const Case cases[] = {
        {{1, 1, 0}, 1, {1, 1, 0}},         {{1, 1, 0}, 0.5f, {1.5f, 0.5f, 0}},
        {{1, 1, 0}, 3, {1, 1, 0}},                                     // weights above 1 count as 1
        {{1, 1, 0}, 0, {2, 0, 0}},         {{0, 10, 0}, 1, {0, 2, 0}}, // out of reach: straight towards it
        {{0, 0, -1.5f}, 1, {0, 0, -1.5f}},
    };
    for (const Case& c : cases) {
        Engine engine;
        SceneObject* shoulder = SceneObject::Create("shoulder");
        SceneObject* elbow = shoulder->CreateChild("elbow");
        SceneObject* hand = elbow->CreateChild("hand");
        elbow->transform()->SetLocalPosition({1, 0, 0});
        hand->transform()->SetLocalPosition({1, 0, 0});
        SolveTwoBoneIk(*shoulder->transform(), *elbow->transform(), *hand->transform(), c.goal, c.weight);
        ExpectNear(hand->transform()->position(), c.expectedEnd, 2e-3f);
        // The shoulder sits at the origin, so the elbow's distance from it is the upper bone's
        // length.
        EXPECT_NEAR(elbow->transform()->position().magnitude(), 1, 1e-4f);
    }
}

TEST(LegacyAnimation, PlaysAClipOnceAndHoldsItsLastPose) {
    std::vector<std::string> samples;
    Engine engine;
    SceneObject* popup = SceneObject::Create("popup");
    SceneObject* label = popup->CreateChild("label");
    auto* player = popup->AddComponent<LegacyAnimation>();
    player->AddClip(Recording("rise", "label", 1, 0.3f, false, &samples));
    player->AddClip(Recording("spin", "label", 2, 0.1f, true));
    EXPECT_FALSE(player->isPlaying());

    // Without a name, Play starts "rise", the clip added first.
    EXPECT_TRUE(player->Play());
    EXPECT_TRUE(player->IsPlaying("rise"));
    engine.RunFrames(2, 0.1f);
    EXPECT_TRUE(player->isPlaying());
    engine.Step(0.1f);
    EXPECT_FALSE(player->isPlaying());
    engine.Step(0.1f);
    // The final pose at 0.3 s is sampled exactly once, and the extra step adds nothing, so the
    // label keeps that position.
    EXPECT_EQ(samples, (std::vector<std::string>{"rise@0", "rise@100", "rise@200", "rise@300"}));
    ExpectNear(label->transform()->localPosition(), {1, 0.3f, 0});

    EXPECT_FALSE(player->Play("missing"));
    EXPECT_TRUE(player->Play("spin"));
    // Five frames of 0.1 s are five lengths of "spin"; a one-shot clip would have stopped.
    engine.RunFrames(5, 0.1f);
    EXPECT_TRUE(player->IsPlaying("spin")) << "a looping clip plays on";
    player->Stop();
    EXPECT_FALSE(player->isPlaying());

    popup->SetActive(false);
    player->Play("rise");
    engine.Step(0.1f);
    EXPECT_NEAR(player->time(), 0, 1e-6f) << "an inactive object's player does not advance";
}

} // namespace
} // namespace nb
