/*
 * Checks scale tweens at two levels. The first tests step a ScaleTween by hand and look at its
 * curve, its landing value and when its completion runs. The scene tests start tweens through
 * Tween::ScaleTo and let engine frames drive them, which brings in the time scale, destruction of
 * the object and replacement of a running tween. Whole frames of 1/60 s make the expected scales
 * simple fractions of the way.
 */
#include "platform/tween.h"

#include "platform/engine.h"

#include <gtest/gtest.h>

#include "support/near.h"

namespace nb {
namespace {

constexpr test::Near ExpectNear{1e-4f};

TEST(ScaleTween, EasesFollowTheirCurves) {
    struct Case {
        Ease ease;
        float at;
        float fraction;
    };
    // The second half mirrors the first: at 0.75 the quadratic gives 1 - 2 * 0.25^2 = 0.875 and
    // the cubic 1 - 4 * 0.25^3 = 0.9375.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::QuadraticInOut, 0.25f, 0.125f}, // 2t^2 in the first half
        {Ease::QuadraticInOut, 0.5f, 0.5f}, {Ease::QuadraticInOut, 0.75f, 0.875f},
        {Ease::CubicInOut, 0.25f, 0.0625f}, // 4t^3 in the first half
        {Ease::CubicInOut, 0.75f, 0.9375f},
    };
    const Vec3 from{1, 1, 1}, to{3, 5, -1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        ScaleTween tween(from, to, 2.0f, c.ease);
        // The duration is 2 s, so the fraction of time is doubled to get seconds. No case reaches
        // the end, hence the tween still runs.
        ExpectNear(tween.Step(c.at * 2.0f), Vec3::LerpUnclamped(from, to, c.fraction));
        EXPECT_TRUE(tween.running());
    }
}

TEST(ScaleTween, LandsExactlyOnTheTargetAndCompletesOnce) {
    ScaleTween tween(Vec3::zero, {2, 2, 2}, 0.5f);
    int completions = 0;
    tween.OnComplete([&] { ++completions; });
    tween.Step(0.0f); // a time scale of 0 holds it
    tween.Step(-1.0f);
    EXPECT_EQ(tween.elapsed(), 0.0f);
    int frames = 0;
    // The cap of 100 ends the loop if the tween fails to finish. Rounding in the summed steps must
    // not cost a 31st frame.
    while (tween.running() && frames < 100) {
        tween.Step(1.0f / 60);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    // Compared exactly, not within a tolerance: the last step must give the target itself, not an
    // interpolation close to it.
    EXPECT_EQ(tween.value(), Vec3(2, 2, 2));
    EXPECT_EQ(completions, 1);
    tween.Step(1.0f);
    EXPECT_EQ(tween.value(), Vec3(2, 2, 2));
    EXPECT_EQ(completions, 1);
}

TEST(ScaleTween, ZeroDurationFinishesOnTheFirstStep) {
    ScaleTween tween({1, 1, 1}, {0.05f, 0.05f, 0.05f}, 0.0f);
    bool done = false;
    tween.OnComplete([&] { done = true; });
    // With no duration there is no fraction to compute, so even a step of 0 s lands on the target
    // and completes.
    EXPECT_EQ(tween.Step(0.0f), Vec3(0.05f, 0.05f, 0.05f));
    EXPECT_TRUE(done);
}

TEST(ScaleTween, CancelHoldsTheScaleWithoutCompleting) {
    ScaleTween tween(Vec3::zero, {2, 2, 2}, 1.0f, Ease::Linear);
    bool done = false;
    tween.OnComplete([&] { done = true; });
    tween.Step(0.5f);
    tween.Cancel();
    EXPECT_EQ(tween.Step(1.0f), Vec3(1, 1, 1));
    EXPECT_FALSE(tween.running());
    EXPECT_TRUE(tween.cancelled());
    EXPECT_FALSE(done);
}

TEST(ScaleTween, CompletionMayStartTheNextTweenInPlace) {
    ScaleTween tween(Vec3::zero, Vec3::one, 0.1f, Ease::Linear);
    // The callback overwrites the tween whose Step is calling it, so Step must not write old state
    // back once the callback returns.
    tween.OnComplete([&] { tween = ScaleTween(Vec3::one, Vec3::zero, 0.1f, Ease::Linear); });
    tween.Step(0.1f);
    EXPECT_TRUE(tween.running());
    ExpectNear(tween.Step(0.05f), {0.5f, 0.5f, 0.5f});
}

// The scene binding: a fixed 60 Hz frame, as the game runs it.
class SceneTweenTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;
    Engine engine;
    SceneObject* part = SceneObject::Create("Part");
};

TEST_F(SceneTweenTest, ScalesTheObjectFromItsScaleToTheTarget) {
    part->transform()->SetLocalScale({1, 1, 1});
    int completions = 0;
    Tween::ScaleTo(part, {3, 3, 3}, 0.5f, Ease::Linear, [&] { ++completions; });
    // 15 frames are 0.25 s, half of the duration: halfway from 1 to 3 is 2.
    engine.RunFrames(15, kFrame);
    ExpectNear(part->transform()->localScale(), {2, 2, 2});
    EXPECT_TRUE(Tween::IsTweening(part));

    engine.SetTimeScale(0);
    engine.RunFrames(10, kFrame);
    ExpectNear(part->transform()->localScale(), {2, 2, 2});

    engine.SetTimeScale(1);
    engine.RunFrames(15, kFrame);
    EXPECT_EQ(part->transform()->localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween::IsTweening(part));
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneTweenTest, DestroyedObjectEndsItsTweenWithoutCompletion) {
    bool completed = false;
    Ref<ScaleTweener> tweener =
        Tween::ScaleTo(part, Vec3::zero, 0.5f, Ease::QuadraticInOut, [&] { completed = true; });
    engine.RunFrames(5, kFrame);
    Destroy(part);
    engine.RunFrames(60, kFrame);
    // The Ref tests false once its component is gone, although the test still holds it.
    EXPECT_FALSE(tweener);
    EXPECT_FALSE(completed);
}

TEST_F(SceneTweenTest, NewTweenReplacesTheRunningOneAndCompletionsMayChain) {
    std::vector<std::string> completions;
    Tween::ScaleTo(part, {5, 5, 5}, 1.0f, Ease::Linear, [&] { completions.push_back("replaced"); });
    // A quarter of the way from 1 to 5 is 2, and the next tween starts from there. The replaced
    // tween's completion must not run.
    engine.RunFrames(15, kFrame); // 0.25 s: (2, 2, 2)
    Tween::ScaleTo(part, {4, 4, 4}, 0.5f, Ease::Linear, [&] {
        completions.push_back("grow");
        Tween::ScaleTo(part, Vec3::zero, 0.5f, Ease::Linear, [&] { completions.push_back("shrink"); });
    });
    engine.RunFrames(15, kFrame); // halfway from (2, 2, 2) to (4, 4, 4)
    ExpectNear(part->transform()->localScale(), {3, 3, 3});
    // The first 15 frames end the growth, whose completion starts the shrink; the other 15 take it
    // from 4 halfway to 0.
    engine.RunFrames(15 + 15, kFrame); // grow ends, shrink halfway from (4, 4, 4)
    ExpectNear(part->transform()->localScale(), {2, 2, 2});
    engine.RunFrames(30, kFrame);
    EXPECT_EQ(completions, (std::vector<std::string>{"grow", "shrink"}));
    // Four tweens so far have shared one component on the object, so replacing and chaining do not
    // pile components up.
    EXPECT_EQ(part->GetComponents<ScaleTweener>().size(), 1u);

    Tween::ScaleTo(part, Vec3::one, 0.5f);
    // Cancelled before a frame has run, so the scale stays at the zero the shrink left.
    Tween::Cancel(part);
    engine.RunFrames(30, kFrame);
    EXPECT_EQ(part->transform()->localScale(), Vec3::zero);
    EXPECT_THROW(Tween::ScaleTo(nullptr, Vec3::one, 1), NullError);
}

} // namespace
} // namespace nb
