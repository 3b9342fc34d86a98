/*
 * Checks a transform made of a position t, Euler angles r in degrees and a scale s. Points go
 * through scale, rotation and position, directions through rotation alone, and InvPnt must undo
 * Pnt.
 */
#include "util/Tf.h"

#include <gtest/gtest.h>

#include "support/near.h"
#include "util/Q.h"

namespace nb {
namespace {

constexpr test::Near ExpectNear{1e-4f};

TEST(Tf, Constructors) {
    Tf none;
    EXPECT_EQ(none.t, Vec3(0, 0, 0));
    EXPECT_EQ(none.s, Vec3(1, 1, 1));
    Tf placed({1, 2, 3});
    EXPECT_EQ(placed.t, Vec3(1, 2, 3));
    EXPECT_EQ(placed.r, Vec3(0, 0, 0));
    EXPECT_EQ(placed.s, Vec3(1, 1, 1));
    Tf turned({0, 0, 0}, Q::Euler(0, -90, 0));
    ExpectNear(turned.r, {0, 270, 0}, 1e-3f); // brought into [0, 360[
    EXPECT_EQ(turned.s, Vec3(1, 1, 1));
    Tf full({1, 0, 0}, Vec3{10, 20, 30}, {2, 2, 2});
    EXPECT_EQ(full.r, Vec3(10, 20, 30));
    EXPECT_EQ(full.q(), Q::Euler(10, 20, 30));
    full.Set({4, 5, 6}, {0, 0, 0}, {3, 3, 3});
    EXPECT_EQ(full.t, Vec3(4, 5, 6));
    EXPECT_EQ(full.s, Vec3(3, 3, 3));
}

TEST(Tf, PointsBetweenLocalAndParentSpace) {
    Tf tf({1, 0, 0}, Vec3{0, 90, 0}, {2, 2, 2});
    // Scaling gives (2, 0, 0), the yaw turns it to (0, 0, -2), and the position moves it to (1, 0,
    // -2).
    ExpectNear(Tf::Pnt(tf, {1, 0, 0}), {1, 0, -2});
    // Unequal scales and a turn on three axes make the round trip fail if the inverse steps run in
    // the wrong order.
    Tf skewed({3, -1, 2}, Vec3{30, 45, 60}, {1, 2, 4});
    for (Vec3 p : {Vec3{1, 2, 3}, Vec3{-5, 0, 0.5f}})
        ExpectNear(Tf::InvPnt(skewed, Tf::Pnt(skewed, p)), p);
}

TEST(Tf, DirectionsAndTurns) {
    ExpectNear(Tf::Dir(Vec3{0, 90, 0}, {0, 0, 1}), {1, 0, 0});
    ExpectNear(Tf::Dir(Q::Euler(0, 90, 0), {0, 0, 1}), {1, 0, 0});
    ExpectNear(Tf::Rot(Vec3{0, 0, 90}, {2, 0, 0}), {0, 2, 0});
    ExpectNear(Tf::Rot(Q::Euler(0, 0, 90), {2, 0, 0}), {0, 2, 0});
    Tf tf({2, 0, 0});
    // The offset from the pivot, (1, 0, 0), turns to (0, 0, -1) before the pivot is added back.
    ExpectNear(Tf::RotAround(tf, {1, 0, 0}, {0, 1, 0}, 90), {1, 0, -1});
    EXPECT_EQ(tf.t, Vec3(2, 0, 0));
    ExpectNear(Tf::LookAt({1, 1, 1}, {1, 1, -4}) * Vec3(0, 0, 1), {0, 0, -1});
}

} // namespace
} // namespace nb
