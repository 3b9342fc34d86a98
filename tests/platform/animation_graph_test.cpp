/*
 * Runs AnimationStateMachine on small hand-built controllers and checks its conditions, timing,
 * blending and events; Pose::Blend is also tested directly. The tests set parameters, call Update
 * with a time step, then read the state info, the event names Update returned, or a sampled pose.
 * Order matters: parameters act through the Update that follows, while Play switches at once. The
 * Update that takes a transition leaves the new state at time 0, so the expected times count from
 * the call after it. Controllers are built anew for each test, so no state carries over.
 */
#include "platform/animation_graph.h"

#include <gtest/gtest.h>

#include <memory>

namespace nb {
namespace {

// A clip that poses part "" at x = its own marker and y = the sampled time, so a sampled pose
// tells which clip ran and when.
AnimationClip Recording(std::string name, float marker, float length, bool loop,
                        std::vector<ClipEvent> events = {}) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    c.events = std::move(events);
    // The marker is captured by value, so the clip stays valid after this function returns.
    c.sample = [marker](float t, Pose& pose) { pose.SetPosition("", {marker, t, 0}); };
    return c;
}

// Builds the condition that a trigger or bool is set; the threshold is filled with 0.
AnimatorCondition If(std::string p) { return {ConditionMode::If, std::move(p), 0}; }

// Idle (loop) / Walk (loop, speed from "speed") / Punch (one-shot, back to Idle at its end) /
// Death (from any state on the "death" bool).
std::shared_ptr<AnimatorController> Fighter() {
    // Idle is the state a new machine starts in, as the tests below expect without calling Play.
    auto c = std::make_shared<AnimatorController>();
    c->Parameter("punch", AnimatorParameterType::Trigger)
        .Parameter("death", AnimatorParameterType::Bool)
        .Parameter("speed", AnimatorParameterType::Float)
        .Parameter("combo", AnimatorParameterType::Int)
        .State("Idle", Recording("idle", 1, 1, true))
        .State("Walk", Recording("walk", 2, 1, true), 1, "speed")
        .State("Punch", Recording("punch", 3, 0.5f, false, {{0.25f, "OnAttack"}}))
        .State("Death", Recording("death", 4, 1, false));
    // The fields are source, target, conditions, exit time and blend duration. An empty source
    // means any state, and {} as exit time means that the conditions alone decide.
    c->Transition({"", "Death", {If("death")}, {}, 0});
    c->Transition({"Idle", "Punch", {If("punch")}, {}, 0});
    // With no conditions, the exit time alone triggers this: 1.0 is one full play of the clip.
    c->Transition({"Punch", "Idle", {}, 1.0f, 0});
    c->Transition({"Idle", "Walk", {{ConditionMode::Greater, "speed", 0.1f}}, {}, 0});
    // Both conditions must hold, which makes a band around zero. With a single "less than 0.1"
    // test, a speed of -1 would fall back to Idle instead of walking backwards.
    c->Transition({"Walk",
                   "Idle",
                   {{ConditionMode::Less, "speed", 0.1f}, {ConditionMode::Greater, "speed", -0.1f}},
                   {},
                   0});
    return c;
}

// Works only while the sampled state poses part "", since neither the part nor its position is
// checked before use.
float SampledX(const AnimationStateMachine& m) { return m.Sample().Find("")->localPosition->x; }
float SampledTime(const AnimationStateMachine& m) { return m.Sample().Find("")->localPosition->y; }

TEST(AnimationStateMachine, TriggerPlaysOneShotThenExitTimeReturns) {
    AnimationStateMachine m(Fighter());
    EXPECT_EQ(m.GetCurrentAnimatorStateInfo().name, "Idle");
    m.SetTrigger("punch");
    EXPECT_TRUE(m.GetBool("punch"));
    m.Update(0.02f);
    EXPECT_EQ(m.GetCurrentAnimatorStateInfo().name, "Punch");
    EXPECT_FALSE(m.GetBool("punch")) << "a taken transition consumes its trigger";

    std::vector<std::string> events;
    float t = 0;
    // The limit of 2 seconds ends the loop if the machine fails to leave Punch.
    while (m.GetCurrentAnimatorStateInfo().IsName("Punch") && t < 2) {
        for (auto& e : m.Update(0.05f))
            events.push_back(e);
        t += 0.05f;
        // The step that reaches the end already switches to Idle, so the Punch values are checked
        // only while Punch is current.
        if (m.GetCurrentAnimatorStateInfo().IsName("Punch")) {
            // Punch entered at time 0 in the earlier Update, so t matches its play time: after one
            // step, 0.05 / 0.5 = 0.1.
            EXPECT_NEAR(m.GetCurrentAnimatorStateInfo().normalizedTime, t / 0.5f, 1e-4f);
            EXPECT_EQ(SampledX(m), 3);
        }
    }
    EXPECT_NEAR(t, 0.5f, 1e-4f) << "leaves at normalised time 1";
    EXPECT_EQ(m.GetCurrentAnimatorStateInfo().name, "Idle");
    EXPECT_EQ(events, std::vector<std::string>{"OnAttack"});
}

TEST(AnimationStateMachine, TriggerWaitsUntilAStateCanUseIt) {
    AnimationStateMachine m(Fighter());
    // A speed of 1 exceeds the 0.1 threshold and moves Idle to Walk.
    m.SetFloat("speed", 1);
    m.Update(0.02f);
    ASSERT_EQ(m.GetCurrentAnimatorStateInfo().name, "Walk");
    m.SetTrigger("punch"); // Walk has no punch transition: the trigger stays set
    m.Update(0.02f);
    EXPECT_TRUE(m.GetBool("punch"));
    m.SetFloat("speed", 0);
    m.Update(0.02f); // back to Idle
    m.Update(0.02f); // and now the trigger is used
    EXPECT_EQ(m.GetCurrentAnimatorStateInfo().name, "Punch");

    // Starting again from Idle, where a trigger still pending would lead to Punch, shows that
    // ResetTrigger really cleared it.
    m.Play("Idle");
    m.SetTrigger("punch");
    m.ResetTrigger("punch");
    m.Update(0.02f);
    EXPECT_EQ(m.GetCurrentAnimatorStateInfo().name, "Idle");
}

TEST(AnimationStateMachine, ConditionsOnFloatsBoolsAndInts) {
    struct Case {
        ConditionMode mode;
        float threshold;
        float value;
        bool holds;
    };
    // All modes run against one float parameter. The equal pairs, 0.5 against 0.5, show that
    // Greater and Less are strict, and If and IsNot treat nonzero as true and zero as false.
    const Case cases[] = {
        {ConditionMode::Greater, 0.5f, 0.6f, true}, {ConditionMode::Greater, 0.5f, 0.5f, false},
        {ConditionMode::Less, 0.5f, 0.4f, true},    {ConditionMode::Less, 0.5f, 0.5f, false},
        {ConditionMode::Equals, 3, 3, true},        {ConditionMode::Equals, 3, 2, false},
        {ConditionMode::NotEqual, 3, 2, true},      {ConditionMode::If, 0, 1, true},
        {ConditionMode::If, 0, 0, false},           {ConditionMode::IfNot, 0, 0, true},
    };
    for (const Case& c : cases) {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->Parameter("v", AnimatorParameterType::Float)
            .State("A", Recording("a", 1, 1, true))
            .State("B", Recording("b", 2, 1, true));
        ctl->Transition({"A", "B", {{c.mode, "v", c.threshold}}, {}, 0});
        AnimationStateMachine m(ctl);
        m.SetFloat("v", c.value);
        m.Update(0.02f);
        // One Update is enough for a transition without exit time, so being in B afterwards tells
        // whether the condition held.
        EXPECT_EQ(m.GetCurrentAnimatorStateInfo().IsName("B"), c.holds)
            << int(c.mode) << " " << c.threshold << " " << c.value;
    }

    AnimationStateMachine m(Fighter());
    m.SetInteger("combo", 3);
    EXPECT_EQ(m.GetInteger("combo"), 3);
    m.SetBool("death", true);
    m.Update(0.02f);
    EXPECT_EQ(m.GetCurrentAnimatorStateInfo().name, "Death");
    // Unlike a trigger, the bool stays true, so the any-state transition still matches here.
    // Taking it again would restart Death and put its time back to 0 instead of 0.02.
    m.Update(0.02f);
    EXPECT_EQ(m.GetCurrentAnimatorStateInfo().name, "Death") << "no transition from any state into itself";
    EXPECT_NEAR(m.GetCurrentAnimatorStateInfo().normalizedTime, 0.02f, 1e-5f);
}

TEST(AnimationStateMachine, SpeedParameterCanPlayBackwards) {
    AnimationStateMachine m(Fighter());
    m.SetFloat("speed", 1);
    // This step only enters Walk at time 0; the next one plays 0.3 s of it.
    m.Update(0.02f);
    m.Update(0.3f);
    EXPECT_NEAR(SampledTime(m), 0.3f, 1e-4f);
    m.SetFloat("speed", -1); // still walking (the Walk -> Idle band is -0.1..0.1)
    // The parameter scales the step: 0.3 - 0.2 = 0.1. The following step gives -0.1, which wraps
    // to 0.9 in the clip of length 1.
    m.Update(0.2f);
    EXPECT_NEAR(SampledTime(m), 0.1f, 1e-4f);
    m.Update(0.2f);
    EXPECT_NEAR(SampledTime(m), 0.9f, 1e-4f) << "a loop wraps backwards";
}

TEST(AnimationStateMachine, TransitionsBlendOverTheirDuration) {
    auto ctl = std::make_shared<AnimatorController>();
    // Markers 0 and 10 make the sampled x show the blend weight: x / 10 is B's share.
    ctl->Parameter("go", AnimatorParameterType::Trigger)
        .State("A", Recording("a", 0, 10, true))
        .State("B", Recording("b", 10, 10, true));
    ctl->Transition({"A", "B", {If("go")}, {}, 0.4f});
    AnimationStateMachine m(ctl);
    m.SetTrigger("go");
    // The Update that takes the transition does not advance the blend, so x is still A's 0.
    m.Update(0.1f);
    EXPECT_TRUE(m.IsInTransition());
    EXPECT_EQ(m.GetNextAnimatorStateInfo().name, "B");
    EXPECT_NEAR(SampledX(m), 0, 1e-4f);
    // 0.2 of 0.4 s has passed, so the weight is one half and x is 5.
    m.Update(0.2f);
    EXPECT_NEAR(SampledX(m), 5, 1e-3f);
    m.Update(0.2f);
    EXPECT_FALSE(m.IsInTransition());
    EXPECT_EQ(m.GetCurrentAnimatorStateInfo().name, "B");
    EXPECT_NEAR(SampledTime(m), 0.4f, 1e-4f) << "the target state played during the blend";

    // The fade starts with the call itself, so a single Update of 0.5 s is already half of the
    // one-second fade from 10 back to 0.
    m.CrossFade("A", 1);
    m.Update(0.5f);
    EXPECT_NEAR(SampledX(m), 5, 1e-3f);
}

TEST(AnimationStateMachine, LoopingExitTimeAndEventsComeOncePerLoop) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->Parameter("leave", AnimatorParameterType::Bool)
        .State("Loop", Recording("loop", 1, 1, true, {{0.5f, "Step"}}))
        .State("Next", Recording("next", 2, 1, true));
    // The exit time falls at 0.75 of each loop, and the condition must hold when it is passed.
    ctl->Transition({"Loop", "Next", {If("leave")}, 0.75f, 0});
    AnimationStateMachine m(ctl);
    int steps = 0;
    for (int i = 0; i < 25; ++i)
        for (auto& e : m.Update(0.1f))
            steps += e == "Step";
    EXPECT_EQ(steps, 2); // at 0.5 and 1.5 s (2.5 not reached)
    // The passes at 0.75 and 1.75 went by while the bool was false, so the machine has to wait for
    // the one at 2.75.
    m.SetBool("leave", true);
    m.Update(0.1f); // 2.6: the exit at 2.75 is not reached yet
    EXPECT_EQ(m.GetCurrentAnimatorStateInfo().name, "Loop");
    m.Update(0.1f); // 2.7
    m.Update(0.1f); // 2.8 passes 2.75
    EXPECT_EQ(m.GetCurrentAnimatorStateInfo().name, "Next");
}

TEST(AnimationStateMachine, UnknownNamesChangeNothing) {
    AnimationStateMachine m(Fighter());
    // A name that is not declared, or one declared with another type, is ignored, and reading an
    // undeclared float gives 0.
    m.SetFloat("nope", 2);
    m.SetFloat("death", 2); // a bool, not a float
    m.SetTrigger("speed");
    m.Play("Nowhere");
    EXPECT_EQ(m.GetFloat("nope"), 0);
    EXPECT_FALSE(m.GetBool("death"));
    EXPECT_EQ(m.GetFloat("speed"), 0);
    EXPECT_FALSE(m.HasParameter("nope"));
    EXPECT_EQ(m.GetCurrentAnimatorStateInfo().name, "Idle");

    // The second argument is a normalised start time: 0.5 of the 0.5 s clip gives 0.25 s.
    m.Play("Punch", 0.5f);
    EXPECT_EQ(m.GetCurrentAnimatorStateInfo().name, "Punch");
    EXPECT_NEAR(SampledTime(m), 0.25f, 1e-5f);

    // A machine without a controller returns no events and an empty pose.
    AnimationStateMachine empty;
    EXPECT_TRUE(empty.Update(0.1f).empty());
    EXPECT_TRUE(empty.Sample().parts.empty());
}

TEST(Pose, BlendTakesOneSidedValuesAsTheyAre) {
    Pose a, b;
    a.SetPosition("arm", {0, 0, 0});
    a.SetRotation("arm", Quat::identity);
    b.SetPosition("arm", {2, 0, 0});
    b.SetScale("arm", {3, 3, 3});
    b.SetEuler("leg", {0, 90, 0});
    // The position exists on both sides and meets halfway at 1. The arm's rotation is only in a,
    // and its scale and the leg only in b, so they pass through unweighted.
    Pose m = Pose::Blend(a, b, 0.5f);
    EXPECT_TRUE(*m.Find("arm")->localPosition == Vec3(1, 0, 0));
    EXPECT_TRUE(*m.Find("arm")->localRotation == Quat::identity);
    EXPECT_TRUE(*m.Find("arm")->localScale == Vec3(3, 3, 3));
    EXPECT_TRUE(*m.Find("leg")->localRotation == Quat::Euler(0, 90, 0));
}

// Sampling every frame into the same Pose keeps the parts of earlier frames listed with no
// values; the values must still be exactly those of a fresh sample, fades included, and a part
// only an earlier frame set must read unset.
TEST(AnimationStateMachine, SamplingIntoAReusedPoseMatchesAFreshSample) {
    AnimationClip arm = Recording("arm", 1, 1, true);
    arm.sample = [](float t, Pose& pose) {
        pose.SetPosition("", {1, t, 0});
        // The rotation stops being set at 0.3 s, so the reused pose has to drop a value while Arm
        // is still playing.
        if (t < 0.3f) pose.SetEuler("arm", {0, 90 * t, 0});
    };
    AnimationClip leg = Recording("leg", 2, 1, true);
    leg.sample = [](float t, Pose& pose) {
        pose.SetScale("leg", {t, 1, 1});
        pose.SetPosition("", {2, t, 0});
    };
    auto ctl = std::make_shared<AnimatorController>();
    ctl->Parameter("go", AnimatorParameterType::Trigger).State("Arm", arm).State("Leg", leg);
    ctl->Transition({"Arm", "Leg", {If("go")}, {}, 0.3f});
    AnimationStateMachine m(ctl);
    Pose reused, scratch;
    for (int frame = 0; frame < 12; ++frame) {
        // Frames 0 to 3 play Arm alone, the trigger starts the 0.3 s fade at frame 4, and the last
        // frames show Leg alone.
        if (frame == 4) m.SetTrigger("go");
        m.Update(0.1f);
        // Both samples follow the same Update, so they describe the same moment.
        Pose fresh = m.Sample();
        m.Sample(reused, scratch);
        for (const char* part : {"", "arm", "leg"}) {
            const PartPose* want = fresh.Find(part);
            const PartPose* got = reused.Find(part);
            SCOPED_TRACE(testing::Message() << "frame " << frame << ", part \"" << part << "\"");
            // A part listed without values counts as unset, to match the null that the fresh pose
            // gives for it.
            ASSERT_EQ(got && (got->localPosition || got->localRotation || got->localScale), want != nullptr);
            // Past this point got is not null either, because the assertion above tied the two
            // together.
            if (!want) continue;
            EXPECT_EQ(got->localPosition.has_value(), want->localPosition.has_value());
            if (want->localPosition) {
                EXPECT_TRUE(*got->localPosition == *want->localPosition);
            }
            EXPECT_EQ(got->localRotation.has_value(), want->localRotation.has_value());
            if (want->localRotation) {
                EXPECT_TRUE(*got->localRotation == *want->localRotation);
            }
            EXPECT_EQ(got->localScale.has_value(), want->localScale.has_value());
            if (want->localScale) {
                EXPECT_TRUE(*got->localScale == *want->localScale);
            }
        }
    }
}

} // namespace
} // namespace nb
