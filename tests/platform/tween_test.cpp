#include "platform/tween.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(ScaleTween, EasesFollowTheirCurves) {
    struct Case {
        Ease ease;
        float at;
        float fraction;
    };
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
    while (tween.running() && frames < 100) {
        tween.Step(1.0f / 60);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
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
    tween.OnComplete([&] { tween = ScaleTween(Vec3::one, Vec3::zero, 0.1f, Ease::Linear); });
    tween.Step(0.1f);
    EXPECT_TRUE(tween.running());
    ExpectNear(tween.Step(0.05f), {0.5f, 0.5f, 0.5f});
}

} // namespace
} // namespace nb
