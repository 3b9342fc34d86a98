/*
 * Checks the projectile helpers under a gravity of 10 along -y, which makes the expected numbers
 * easy to work out by hand. Where a launch velocity is awkward to state, the test feeds it and the
 * returned time back into Pnt and expects to land on the target.
 */
#include "util/Hpm.h"

#include <gtest/gtest.h>

#include "platform/physics/physics.h"
#include "support/near.h"

namespace nb {
namespace {

class HpmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Gravity is global, so the old value is kept and put back for the tests that follow.
        saved_ = Physics::gravity();
        Physics::SetGravity({0, -10, 0});
    }
    void TearDown() override { Physics::SetGravity(saved_); }
    Vec3 saved_;
};

constexpr test::Near ExpectNear{1e-4f};

TEST_F(HpmTest, TrajectoryPoints) {
    // x = 5 * 2 = 10 and y = 10 * 2 - 10 * 2² / 2 = 0.
    ExpectNear(Hpm::Pnt({0, 0, 0}, {5, 10, 0}, 2), {10, 0, 0});
    // Four steps give five points, as both ends are included; zero steps still give the start.
    std::vector<Vec3> pnts = Hpm::Pnts({0, 0, 0}, {5, 10, 0}, 2, 4);
    ASSERT_EQ(pnts.size(), 5u);
    ExpectNear(pnts[2], {5, 5, 0}); // the apex at t = 1
    ExpectNear(pnts[4], {10, 0, 0});
    EXPECT_EQ(Hpm::Pnts({1, 2, 3}, {5, 10, 0}, 2, 0).size(), 1u);
}

TEST_F(HpmTest, LaunchOverAnApex) {
    float time = 0, ang = 0;
    // An apex of 5 needs an upward speed of sqrt(2 * 10 * 5) = 10, so 1 s up and 1 s down, and 10
    // / 2 = 5 along x.
    ExpectNear(Hpm::H({0, 0, 0}, {10, 0, 0}, 5, time, ang), {5, 10, 0});
    EXPECT_NEAR(time, 2, 1e-5f);
    EXPECT_NEAR(ang, std::atan2(10.0f, 5.0f) * kRad2Deg, 1e-3f);
    // The launch lands on a raised target along z.
    Vec3 v = Hpm::H({0, 0, 0}, {0, 2, 6}, 5, time, ang);
    ExpectNear(Hpm::Pnt({0, 0, 0}, v, time), {0, 2, 6});
    EXPECT_TRUE(std::isnan(Hpm::H({0, 0, 0}, {10, 8, 0}, 5).x)); // apex below the target
}

TEST_F(HpmTest, LaunchAtAnAngle) {
    float time = 0, h = 0;
    ExpectNear(Hpm::Ang({0, 0, 0}, {10, 0, 0}, 45, time, h), {std::sqrt(50.0f), std::sqrt(50.0f), 0});
    EXPECT_NEAR(h, 2.5f, 1e-4f);
    EXPECT_NEAR(time, std::sqrt(2.0f), 1e-4f);
    Vec3 v = Hpm::Ang({1, 0, 1}, {1, -3, 9}, 30, time, h);
    ExpectNear(Hpm::Pnt({1, 0, 1}, v, time), {1, -3, 9});
}

TEST_F(HpmTest, ApexAndElevationOfAVelocity) {
    EXPECT_FLOAT_EQ(Hpm::V0H({0, 10, 0}), 5);
    EXPECT_NEAR(Hpm::V0Ang({1, 1, 0}), 45, 1e-4f);
    EXPECT_NEAR(Hpm::V0Ang({1, -1, 0}), -45, 1e-4f);
}

} // namespace
} // namespace nb
