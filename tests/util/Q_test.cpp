/*
 * Checks how quaternions are built, measured and blended, mostly by turning known axis vectors or
 * comparing angles in degrees. Computed vectors go through the ExpectNear tolerance, while results
 * meant to be a given rotation are compared with EXPECT_EQ.
 */
#include "util/Q.h"

#include <gtest/gtest.h>

#include "support/near.h"
#include "util/V3.h"

namespace nb {
namespace {

constexpr test::Near ExpectNear{1e-5f};

TEST(Q, ConstructionFollowsThePlatformConventions) {
    ExpectNear(Q::Euler(0, 90, 0) * V3::f, V3::r);
    ExpectNear(Q::Euler({90, 0, 0}) * V3::f, V3::d);
    // The axis has length 5, so its length must not affect the turn.
    ExpectNear(Q::AngAxis(90, {0, 0, 5}) * V3::r, V3::u);
    ExpectNear(Q::FromToRot(V3::u, {2, 0, 0}) * V3::u, V3::r);
    ExpectNear(Q::LookRot(V3::r) * V3::f, V3::r);
    ExpectNear(Q::LookRot(V3::r) * V3::u, V3::u);
    ExpectNear(Q::LookRot(V3::f, V3::r) * V3::u, V3::r);
    Quat q = Q::Euler(10, 20, 30);
    EXPECT_EQ(Q::Inv(q) * q, Q::O);
    EXPECT_FLOAT_EQ(Q::Dot(Q::O, Q::O), 1);
}

TEST(Q, AngleBetweenRotations) {
    Quat q = Q::Euler(10, 20, 30);
    EXPECT_EQ(Q::Ang(q, q), 0);
    EXPECT_EQ(Q::Ang(q, {-q.x, -q.y, -q.z, -q.w}), 0); // the same rotation
    EXPECT_NEAR(Q::Ang(Q::O, Q::Euler(0, 90, 0)), 90, 1e-3f);
}

TEST(Q, NorAndLerp) {
    EXPECT_EQ(Q::Nor({0, 0, 0, 0}), Q::O);
    Quat n = Q::Nor({0, 0, 0, 2});
    EXPECT_FLOAT_EQ(n.w, 1);
    Quat q = Q::Euler(0, 60, 0);
    EXPECT_EQ(Q::Lerp(q, {-q.x, -q.y, -q.z, -q.w}, 0.5f), q); // never through zero
    Quat yaw90 = Q::Euler(0, 90, 0);
    EXPECT_NEAR(Q::Ang(Q::Lerp(Q::O, yaw90, 0.5f), Q::O), 45, 1e-3f);
    EXPECT_EQ(Q::Lerp(Q::O, yaw90, 2), yaw90);
    // Blending the components at -1 gives y = -0.71 and w = 1.29, a yaw of about -57 degrees, so x
    // is near -0.84.
    EXPECT_LT((Q::UnLerp(Q::O, yaw90, -1) * V3::f).x, -0.5f); // not clamped: turned the other way
    EXPECT_NEAR(Q::Ang(Q::Slerp(Q::O, yaw90, 0.5f), Q::O), 45, 1e-3f);
    EXPECT_EQ(Q::Slerp(Q::O, yaw90, 2), yaw90);
    EXPECT_EQ(Q::UnSlerp(Q::O, yaw90, 2), Q::Euler(0, 180, 0));
}

TEST(Q, RotStepsByAtMostTheGivenAngle) {
    Quat a = Q::Euler(0, 10, 0), b = Q::Euler(0, 100, 0);
    EXPECT_EQ(Q::Rot(a, b, 0), a);
    EXPECT_EQ(Q::Rot(a, b, 360), b);
    EXPECT_NEAR(Q::Ang(Q::Rot(a, b, 30), a), 30, 1e-2f);
    // No angle is left to turn, so a ratio of step to remaining angle would be 0 / 0; the result
    // must still be a.
    EXPECT_EQ(Q::Rot(a, a, 0), a);
}

} // namespace
} // namespace nb
