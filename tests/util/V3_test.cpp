/*
 * Checks the float and integer 3D vector helpers, from constants and component-wise arithmetic to
 * angles, blends, projections and frames. Exact results use EXPECT_EQ, and those that pass through
 * roots or trigonometry use a tolerance. Many cases feed zero vectors, empty lists or parallel
 * inputs, because callers rely on a defined result there.
 */
#include "util/V3.h"
#include "util/V3I.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "support/near.h"
#include "util/M.h"
#include "util/SignPatternCheck.h"

namespace nb {
namespace {

constexpr test::Near ExpectNear{1e-5f};

TEST(V3, SignPatternsAreCompleteAndMatchTheirNames) {
#define ROW(cx, cy, cz) {#cx #cy #cz, {V3::cx##cy##cz.x, V3::cx##cy##cz.y, V3::cx##cy##cz.z}},
    test::ExpectFullSignTable({NB_SIGN_PATTERNS_3(ROW)}, 3);
#undef ROW
// The shared table holds floats, so the integer components are converted; -1, 0 and 1 convert
// exactly.
#define ROW(cx, cy, cz)                                                                                      \
    {#cx #cy #cz, {float(V3I::cx##cy##cz.x), float(V3I::cx##cy##cz.y), float(V3I::cx##cy##cz.z)}},
    test::ExpectFullSignTable({NB_SIGN_PATTERNS_3(ROW)}, 3);
#undef ROW
    EXPECT_EQ(V3::npz, Vec3(-1, 1, 0));
    EXPECT_EQ(V3I::zpn, Int3(0, 1, -1));
}

TEST(V3, NamedDirections) {
    EXPECT_EQ(V3::b, Vec3(0, 0, -1));
    EXPECT_EQ(V3::f, Vec3(0, 0, 1));
    EXPECT_EQ(V3::l, Vec3(-1, 0, 0));
    EXPECT_EQ(V3I::d, Int3(0, -1, 0));
    EXPECT_TRUE(std::isinf(V3::posInf.x) && V3::posInf.x > 0);
}

TEST(V3, ComponentReplacementAndProducts) {
    EXPECT_EQ(V3::Xz({1, 2, 3}, 9, 8), Vec3(9, 2, 8));
    EXPECT_EQ(V3::Yz({1, 2, 3}, 9, 8), Vec3(1, 9, 8));
    EXPECT_EQ(V3I::Xy({1, 2, 3}, 9, 8), Int3(9, 8, 3));
    EXPECT_EQ(V3I::Z({1, 2, 3}, 9), Int3(1, 2, 9));
    // An empty product is the zero vector here, not (1, 1, 1).
    EXPECT_EQ(V3::Mul(std::vector<Vec3>{}), V3::O);
    EXPECT_EQ(V3::Mul(std::vector<Vec3>{{1, 2, 3}}), Vec3(1, 2, 3));
    EXPECT_EQ(V3::Mul(std::vector<Vec3>{{1, 2, 3}, {2, 2, 2}, {0.5f, -1, 1}}), Vec3(1, -4, 6));
    EXPECT_EQ(V3::Div({1, 2, 3}, {2, 4, 3}), Vec3(0.5f, 0.5f, 1));
    // A zero divisor gives 0 in that component, and the other quotients are cut toward zero.
    EXPECT_EQ(V3I::Div({7, -7, 5}, {2, 2, 0}), Int3(3, -3, 0));
    EXPECT_EQ(V3I::Div({INT_MIN, 0, 0}, {-1, 1, 1}), Int3(INT_MIN, 0, 0));
    EXPECT_EQ(V3I::Mul({2, -3, 4}, {5, 6, 0}), Int3(10, -18, 0));
}

TEST(V3, BoundsAndClamping) {
    // The bounds may come in either order on each axis: x runs from 2 down to 0 here.
    EXPECT_TRUE(V3::IsBet({1, 1, 1}, {2, 0, 0}, {0, 2, 2}));
    EXPECT_FALSE(V3::IsBet({1, 3, 1}, {2, 0, 0}, {0, 2, 2}));
    EXPECT_EQ(V3::Clamp({5, -5, 0}, {0, 0, 0}, {1, 1, 1}), Vec3(1, 0, 0));
    Vec3 min{7, 7, 7}, max{8, 8, 8};
    // An empty list must leave both outputs as they were.
    V3::LisMinMax(std::vector<Vec3>{}, min, max);
    EXPECT_EQ(min, Vec3(7, 7, 7));
    EXPECT_EQ(max, Vec3(8, 8, 8));
    // The earlier contents of min and max take no part; otherwise max would stay at 8.
    V3::LisMinMax(std::vector<Vec3>{{1, 5, -2}, {3, -1, 0}}, min, max);
    EXPECT_EQ(min, Vec3(1, -1, -2));
    EXPECT_EQ(max, Vec3(3, 5, 0));
}

TEST(V3, LengthsAndAngles) {
    // Too short to have a reliable direction, so the result is zero instead of a unit vector.
    EXPECT_EQ(V3::Nor({0, 0.000001f, 0}), V3::O);
    ExpectNear(V3::Nor({0, 3, 4}), {0, 0.6f, 0.8f});
    EXPECT_FLOAT_EQ(V3::Mag({0, 3, 4}), 5);
    EXPECT_FLOAT_EQ(V3::Dis({1, 1, 1}, {1, 4, 5}), 5);
    // The length is 5, so each component is scaled by 2 / 5.
    ExpectNear(V3::ClampMag({3, 4, 0}, 2), {1.2f, 1.6f, 0});
    EXPECT_EQ(V3::ClampMag({3, 4, 0}, 5), Vec3(3, 4, 0));
    EXPECT_EQ(V3::Ang(V3::O, {1, 2, 3}), 0);
    EXPECT_FLOAT_EQ(V3::Ang({1, 0, 0}, {0, 1, 0}), 90);
    EXPECT_FLOAT_EQ(V3::Ang({1, 0, 0}, {-2, 0, 0}), 180);
    // The sign depends on the order of the vectors around the axis: x to z about +y is negative, z
    // to x is positive.
    EXPECT_FLOAT_EQ(V3::SignAng({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90);
    EXPECT_FLOAT_EQ(V3::SignAng({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90);
    EXPECT_EQ(V3::Cross(V3::r, V3::u), V3::f);
    EXPECT_EQ(V3::Dot({1, 2, 3}, {4, 5, 6}), 32);
}

TEST(V3, StepsAndBlends) {
    EXPECT_EQ(V3::Move(V3::O, {10, 0, 0}, 3), Vec3(3, 0, 0));
    EXPECT_EQ(V3::Move(V3::O, {10, 0, 0}, 20), Vec3(10, 0, 0));
    // A negative step moves away from the target, but when both points coincide there is no
    // direction to move in and the point stays.
    EXPECT_EQ(V3::Move(V3::O, {10, 0, 0}, -1), Vec3(-1, 0, 0));
    EXPECT_EQ(V3::Move({2, 2, 2}, {2, 2, 2}, -1), Vec3(2, 2, 2));
    EXPECT_EQ(V3::Lerp(V3::O, {10, 0, 0}, 2), Vec3(10, 0, 0));
    EXPECT_EQ(V3::UnLerp(V3::O, {10, 0, 0}, 2), Vec3(20, 0, 0));
    const std::vector<Vec3> arc{{0, 0, 0}, {5, 10, 0}, {10, 0, 0}};
    // Halving the control polygon gives (2.5, 5, 0) and (7.5, 5, 0), and halving again gives (5,
    // 5, 0).
    ExpectNear(V3::DegLerp(0.5f, arc), {5, 5, 0});
    EXPECT_EQ(V3::DegLerp(0.5f, std::vector<Vec3>{}), V3::O);
    // Direction and length blend separately: halfway is 45 degrees at length 2, so x and z are
    // both 2 / sqrt(2) = sqrt(2).
    ExpectNear(V3::Slerp(V3::r, V3::f * 3, 0.5f), Vec3(1, 0, 1) * std::sqrt(2.0f));
    ExpectNear(V3::Slerp(V3::r, V3::f * 3, 2), V3::f * 3);
    // Without clamping, t = 2 doubles the quarter turn to 180 degrees and carries the length from
    // 1 past 3 to 5.
    ExpectNear(V3::UnSlerp(V3::r, V3::f * 3, 2), V3::l * 5);
    // Rot: at most a quarter turn and 1 unit of length per call; opposite vectors turn about
    // any perpendicular.
    Vec3 turned = V3::Rot(V3::r, V3::l * 3, M::PI / 2, 1);
    // The turning axis is not fixed for opposite vectors, so only the angle and the length can be
    // checked, not the vector itself.
    EXPECT_NEAR(V3::Ang(turned, V3::r), 90, 1e-3f);
    EXPECT_NEAR(V3::Mag(turned), 2, 1e-5f);
    ExpectNear(V3::Rot(V3::r, V3::f * 3, M::PI, 5), V3::f * 3, 1e-4f);
}

TEST(V3, ProjectionsAndReflection) {
    // The target has length 2, so the dot product 8 is divided by the squared length 4, and (0, 2,
    // 0) times 2 gives 4 on y.
    EXPECT_EQ(V3::Project({3, 4, 5}, {0, 2, 0}), Vec3(0, 4, 0));
    EXPECT_EQ(V3::Project({3, 4, 5}, V3::O), V3::O);
    EXPECT_EQ(V3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), Vec3(3, 0, 5));
    EXPECT_EQ(V3::ProjectOnPlane({3, 4, 5}, V3::O), Vec3(3, 4, 5));
    EXPECT_EQ(V3::Reflect({1, -1, 0}, V3::u), Vec3(1, 1, 0));
}

TEST(V3, OrthoNorBuildsAnOrthonormalFrame) {
    struct Case {
        Vec3 nor, tangent, binor;
    };
    // The last two rows leave no usable tangent direction, so perpendicular ones have to be made
    // up; the zero row lacks even a normal.
    const Case cases[] = {
        {{0, 2, 0}, {1, 1, 0}, {1, 1, 1}},
        {{0, 0, 3}, {0, 0, 1}, {0, 0, 5}}, // tangent and binor parallel to nor
        {V3::O, V3::O, V3::O},
    };
    for (const Case& c : cases) {
        // OrthoNor writes its results into its arguments, so it works on copies of the constant
        // case.
        Vec3 nor = c.nor, tangent = c.tangent, binor = c.binor;
        V3::OrthoNor(nor, tangent, binor);
        EXPECT_NEAR(V3::Mag(nor), 1, 1e-5f);
        EXPECT_NEAR(V3::Mag(tangent), 1, 1e-5f);
        EXPECT_NEAR(V3::Mag(binor), 1, 1e-5f);
        EXPECT_NEAR(V3::Dot(nor, tangent), 0, 1e-5f);
        EXPECT_NEAR(V3::Dot(nor, binor), 0, 1e-5f);
        EXPECT_NEAR(V3::Dot(tangent, binor), 0, 1e-5f);
    }
    Vec3 nor{0, 2, 0}, tangent{1, 1, 0};
    V3::OrthoNor(nor, tangent);
    EXPECT_EQ(nor, V3::u);
    // Removing the part along the normal turns (1, 1, 0) into (1, 0, 0), which already has length
    // one.
    EXPECT_EQ(tangent, V3::r);
}

} // namespace
} // namespace nb
