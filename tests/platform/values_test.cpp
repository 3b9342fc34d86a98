/*
 * Pins down the conventions of the math value types: which way rotations turn and in what order
 * they combine, where interpolation clamps and which rectangle edges count as inside. Rotations
 * are judged by what they do to known vectors or by comparing quaternions, with a tolerance where
 * rounding would show. The tests keep no shared mutable state, so they can run in any order.
 */
#include "platform/values.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/near.h"

namespace nb {
namespace {

constexpr test::Near ExpectNear{1e-4f};

TEST(Quat, EulerTurnsAboutTheRightAxes) {
    struct Case { Vec3 euler, input, expected; };
    const Case cases[] = {
        {{0, 90, 0}, Vec3::forward, Vec3::right},  // yaw right
        {{90, 0, 0}, Vec3::forward, Vec3::down},   // pitch down
        {{0, 0, 90}, Vec3::right, Vec3::up},       // roll left
        {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) ExpectNear(Quat::Euler(c.euler) * c.input, c.expected);
}

TEST(Quat, EulerAppliesZThenXThenY) {
    Quat q = Quat::Euler(30, 40, 50);
    // The rightmost factor acts on a vector first, so this product turns 50 about z, then 30 about
    // x, then 40 about y.
    Quat composed = Quat::AngleAxis(40, Vec3::up) * Quat::AngleAxis(30, Vec3::right) *
                    Quat::AngleAxis(50, Vec3::forward);
    EXPECT_TRUE(q == composed);
}

TEST(Quat, EulerAnglesRoundTrip) {
    // Angles must come back in the 0 to 360 form, 350 and not -10. The pitches stay clear of 90,
    // where yaw and roll share an axis and have no unique answer.
    const Vec3 cases[] = {{10, 20, 30}, {350, 0, 0}, {0, 270, 0}, {45, 135, 300}, {80, 10, 5}};
    for (Vec3 e : cases) ExpectNear(Quat::Euler(e).eulerAngles(), e, 1e-2f);
}

TEST(Quat, LookAndFromToRotations) {
    ExpectNear(Quat::LookRotation(Vec3::right) * Vec3::forward, Vec3::right);
    ExpectNear(Quat::LookRotation({0, 0, -1}) * Vec3::up, Vec3::up);
    // A zero vector has no direction to look in, so the result falls back to no rotation.
    EXPECT_TRUE(Quat::LookRotation(Vec3::zero) == Quat::identity);
    ExpectNear(Quat::FromToRotation(Vec3::up, {1, 1, 0}) * Vec3::up, Vec3(1, 1, 0).normalized());
    // Opposite vectors have no unique turning axis, so only the end point is checked.
    ExpectNear(Quat::FromToRotation(Vec3::up, Vec3::down) * Vec3::up, Vec3::down);
}

TEST(Vec3, SlerpTurnsTheDirectionAndBlendsTheLength) {
    Vec3 a = Vec3::right, b = Vec3::forward * 3;
    // Halfway between lengths 1 and 3 is 2, and (1, 0, 1) has length sqrt(2), hence the factor
    // sqrt(2).
    ExpectNear(Vec3::Slerp(a, b, 0.5f), Vec3(1, 0, 1) * std::sqrt(2.0f));
    ExpectNear(Vec3::Slerp(a, b, 2), b);
    ExpectNear(Vec3::SlerpUnclamped(a, b, 2), Vec3::left * 5); // on past b: half a turn, length 5
}

TEST(Quat, SlerpHalfwayAndClamped) {
    Quat a = Quat::identity, b = Quat::Euler(0, 90, 0);
    EXPECT_NEAR(Quat::Angle(Quat::Slerp(a, b, 0.5f), a), 45, 1e-3f);
    EXPECT_TRUE(Quat::Slerp(a, b, 2.0f) == b);
}

TEST(Mat4, TrsInverseAndPoints) {
    Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(0, 90, 0), {2, 2, 2});
    // Scale, then rotate, then move: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (3, 2, 3).
    ExpectNear(m.MultiplyPoint3x4(Vec3::forward), {3, 2, 3});
    ExpectNear(m.inverse().MultiplyPoint3x4({3, 2, 3}), Vec3::forward);
    EXPECT_TRUE(m.rotation() == Quat::Euler(0, 90, 0));
}

TEST(Color, HsvRoundTripAndPrimaries) {
    float h, s, v;
    Color::RGBToHSV(Color::red, h, s, v);
    EXPECT_FLOAT_EQ(h, 0);
    EXPECT_FLOAT_EQ(s, 1);
    EXPECT_FLOAT_EQ(v, 1);
    Color::RGBToHSV(Color(0, 0, 1), h, s, v);
    // Hue is a fraction of the full circle: blue lies at 240 of 360 degrees.
    EXPECT_NEAR(h, 2.0f / 3, 1e-6f);
    Color c{0.2f, 0.5f, 0.7f};
    Color::RGBToHSV(c, h, s, v);
    EXPECT_TRUE(Color::HSVToRGB(h, s, v) == c);
}

TEST(Perlin, StaysAboutUnitRangeAndIsRepeatable) {
    for (int i = 0; i < 1000; ++i) {
        float x = i * 0.173f, y = i * 0.311f;
        float n = PerlinNoise(x, y);
        EXPECT_GE(n, -0.1f);
        EXPECT_LE(n, 1.1f);
        EXPECT_EQ(n, PerlinNoise(x, y));
    }
    EXPECT_FLOAT_EQ(PerlinNoise(3, 4), 0.5f);
}

} // namespace
} // namespace nb

TEST(Rect, EdgesAndContainment) {
    nb::Rect r(1, 2, 4, 3);
    EXPECT_EQ(r.max(), nb::Vec2(5, 5));
    EXPECT_EQ(r.center(), nb::Vec2(3, 3.5f));
    EXPECT_EQ(nb::Rect::MinMaxRect(1, 2, 5, 5), r);
    EXPECT_TRUE(r.Contains({1, 2}));
    EXPECT_FALSE(r.Contains({5, 3})); // the right edge belongs to the neighbour
    EXPECT_TRUE(r.Overlaps(nb::Rect(4, 4, 2, 2)));
    // Rectangles that merely touch do not overlap: r ends at x = 5, where this one begins.
    EXPECT_FALSE(r.Overlaps(nb::Rect(5, 2, 1, 1)));
}

TEST(Vec3, MinMaxPerComponentAsTheStandardOnes) {
    static_assert(nb::Vec3::Min({1, 5, -2}, {3, 4, -2}) == nb::Vec3(1, 4, -2));
    static_assert(nb::Vec3::Max({1, 5, -2}, {3, 4, -1}) == nb::Vec3(3, 5, -1));
    const float nan = std::nanf("");
    nb::Vec3 lo = nb::Vec3::Min({nan, 0, 0}, {1, 0, 0}), hi = nb::Vec3::Max({1, 0, 0}, {nan, 0, 0});
    EXPECT_TRUE(std::isnan(lo.x)); // the first argument wins a comparison with NaN, as std::min
    EXPECT_EQ(hi.x, 1);
}
