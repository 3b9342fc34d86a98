/*
 * Drives PhysicsWorld through bodies, ray queries, stepping and contact events, and compares the
 * results with values worked out by hand. The fixture makes a new world for each test and resets
 * the static collision matrix around it. Boxes serve as obstacles and ground, balls as moving
 * bodies, and simulated time passes in steps of 0.02 s. Moves requested of kinematic bodies and
 * contact events are tied to a step, so tests that use them set the state first, step, and then
 * read.
 */
#include "platform/physics/world.h"

#include <gtest/gtest.h>

#include "support/near.h"

#include <cmath>

namespace nb {
namespace {

constexpr test::Near ExpectNear{1e-3f};

class PhysicsWorldTest : public ::testing::Test {
  protected:
    // The matrix is static and outlives the world, so a pair ignored in one test would otherwise
    // still be ignored in the next.
    void SetUp() override { LayerCollision::Reset(); }
    void TearDown() override { LayerCollision::Reset(); }

    // Sets no motion and so takes the default of BodyDef. The tests count on that default being
    // static, since these boxes carry balls as ground.
    BodyId Box(Vec3 pos, int layer = 0, Vec3 size = {1, 1, 1}) {
        BodyDef d;
        d.shape = ShapeDef::Box(size);
        d.position = pos;
        d.layer = layer;
        return world.CreateBody(d);
    }
    BodyId Ball(Vec3 pos, Motion motion = Motion::Dynamic) {
        BodyDef d;
        d.shape = ShapeDef::Sphere(0.5f);
        d.position = pos;
        d.motion = motion;
        return world.CreateBody(d);
    }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i)
            world.Step(0.02f);
    }

    PhysicsWorld world;
};

TEST_F(PhysicsWorldTest, StaleIdsReadDefaultsAndSlotsAreReused) {
    BodyId a = Box({1, 2, 3});
    EXPECT_TRUE(world.IsValid(a));
    world.DestroyBody(a);
    EXPECT_FALSE(world.IsValid(a));
    // The body stood at {1, 2, 3}, so reading zero shows that the stale id yields a default and
    // not the old pose.
    ExpectNear(world.GetPosition(a), Vec3::zero);
    world.SetPose(a, {5, 5, 5}, Quat::identity); // ignored, no crash
    BodyId b = Box({0, 0, 0});
    // The new body takes over the index of the old one while the old id stays invalid, so validity
    // cannot rest on the index alone.
    EXPECT_EQ(b.index, a.index);
    EXPECT_FALSE(world.IsValid(a));
    EXPECT_TRUE(world.IsValid(b));
    EXPECT_EQ(world.BodyCount(), 1);
    EXPECT_FALSE(world.IsValid(BodyId{}));
}

TEST_F(PhysicsWorldTest, RaycastReportsTheNearestHitThroughTheMask) {
    BodyId nearBox = Box({0, 0, 5}, 3);
    BodyId farBox = Box({0, 0, 10}, 4);
    RayHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.body, nearBox);
    // The centre is at z = 5 and the half size is 0.5, so the near face is at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ExpectNear(hit.point, {0, 0, 4.5f});
    ExpectNear(hit.normal, {0, 0, -1});

    // The direction has length 2, yet the distance is still in world units: 10 - 0.5 = 9.5. The
    // mask lets through layer 4 alone, so the nearer box on layer 3 does not block the ray.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 2}, hit, kInfinity, 1 << 4));
    EXPECT_EQ(hit.body, farBox);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

    // A limit of 4 ends the ray short of the face at 4.5.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, 1 << 5));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, -1}, hit));
    // A zero direction is reported as a miss.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, Vec3::zero, hit));
}

TEST_F(PhysicsWorldTest, RaycastAllIsSortedAndSkipsWhatTheRayStartsIn) {
    // Created out of order so that the library's own order is not the answer.
    BodyId c = Box({0, 0, 9});
    BodyId a = Box({0, 0, 3});
    BodyId b = Box({0, 0, 6});
    // This box spans -1 to 1 around the ray's origin. The ray leaves through its face at z = 1,
    // and that must not count as a hit.
    BodyId inside = Box({0, 0, 0}, 0, {2, 2, 2});
    std::vector<RayHit> hits = world.RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].body, a);
    EXPECT_EQ(hits[1].body, b);
    EXPECT_EQ(hits[2].body, c);
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);
    for (const RayHit& h : hits)
        EXPECT_NE(h.body, inside);
}

TEST_F(PhysicsWorldTest, DisabledBodiesAreNotHit) {
    BodyId a = Box({0, 0, 5});
    world.SetEnabled(a, false);
    RayHit hit;
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    world.SetEnabled(a, true);
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(PhysicsWorldTest, ShapesHonourCentreAndScale) {
    struct Case {
        ShapeDef shape;
        Vec3 scale;
        Vec3 origin, direction;
        float distance;
    };
    // Distance is from the origin to the first surface. The shifted box has its near face at z =
    // 1.5, 6.5 from -5. Scale 4 makes a half width of 2, so 5 - 2 = 3, and the sphere of radius 1
    // scaled by 2 gives the same. The capsule height of 4 includes the caps, so along its axis (0
    // is x, 1 is y, 2 is z) it ends at 2 and the distance is 3. Seen from the side, the last one
    // shows just its radius: 5 - 0.5 = 4.5.
    const Case cases[] = {
        {ShapeDef::Box({1, 1, 1}, {0, 0, 2}), {1, 1, 1}, {0, 0, -5}, {0, 0, 1}, 6.5f},
        {ShapeDef::Box({1, 1, 1}), {4, 1, 1}, {-5, 0, 0}, {1, 0, 0}, 3.0f},
        {ShapeDef::Sphere(1), {2, 2, 2}, {0, -5, 0}, {0, 1, 0}, 3.0f},
        {ShapeDef::Capsule(0.5f, 4, 1), {1, 1, 1}, {0, 5, 0}, {0, -1, 0}, 3.0f},
        {ShapeDef::Capsule(0.5f, 4, 0), {1, 1, 1}, {5, 0, 0}, {-1, 0, 0}, 3.0f},
        {ShapeDef::Capsule(0.5f, 4, 2), {1, 1, 1}, {0, 5, 0}, {0, -1, 0}, 4.5f},
    };
    for (const Case& c : cases) {
        BodyDef d;
        d.shape = c.shape;
        d.scale = c.scale;
        BodyId id = world.CreateBody(d);
        RayHit hit;
        ASSERT_TRUE(world.Raycast(c.origin, c.direction, hit));
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        // The position stays that of the body, even when the shape's centre is offset from it.
        ExpectNear(world.GetPosition(id), Vec3::zero);
        world.DestroyBody(id);
    }
}

TEST_F(PhysicsWorldTest, RotationTurnsTheShapeAndItsCentre) {
    BodyDef d;
    d.shape = ShapeDef::Box({1, 1, 1});
    d.rotation = Quat::Euler(0, 45, 0);
    BodyId diamond = world.CreateBody(d);
    RayHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, -5}, Vec3::forward, hit));
    // Turned by 45 degrees, the unit box points an edge at the ray. Half its diagonal is about
    // 0.707, so the hit comes at about 4.293.
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(0.5f), 1e-4f);
    // The ray meets the edge itself, where either adjoining face may supply the normal, so the
    // sign of x is left open.
    EXPECT_NEAR(std::fabs(hit.normal.x), std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-4f);
    world.DestroyBody(diamond);

    d.shape = ShapeDef::Sphere(0.5f, {0, 0, 2});
    d.rotation = Quat::Euler(0, 90, 0); // the centre swings from +z to +x
    d.position = {1, 0, 0};
    BodyId offset = world.CreateBody(d);
    ExpectNear(world.GetPosition(offset), {1, 0, 0});
    // The centre {0, 0, 2} turns to {2, 0, 0} and the position moves it to {3, 0, 0}. From y = 5
    // the top of the sphere at 0.5 is 4.5 away.
    ASSERT_TRUE(world.Raycast({3, 5, 0}, Vec3::down, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ExpectNear(hit.normal, Vec3::up);
}

TEST_F(PhysicsWorldTest, GravityPullsDynamicBodiesUnlessSwitchedOff) {
    BodyId falling = Ball({0, 10, 0});
    BodyId floating = Ball({5, 10, 0});
    world.SetUseGravity(floating, false);
    Run(50); // 1 s
    // The exact fall is 4.905. Stepping at 0.02 s deviates from it: updating velocity before
    // position, for instance, falls about 5.0. The tolerance leaves room for that.
    EXPECT_NEAR(world.GetPosition(falling).y, 10 - 0.5f * 9.81f, 0.3f);
    EXPECT_NEAR(world.GetVelocity(falling).y, -9.81f, 0.05f);
    ExpectNear(world.GetPosition(floating), {5, 10, 0});

    world.SetGravity({0, 0, 0});
    world.SetVelocity(falling, Vec3::zero);
    Vec3 before = world.GetPosition(falling);
    Run(10);
    ExpectNear(world.GetPosition(falling), before);
}

TEST_F(PhysicsWorldTest, BodiesRestOnStaticGroundAndLayerMatrixLetsThemThrough) {
    Box({0, -0.5f, 0}, 1, {20, 1, 20});
    BodyId ball = Ball({0, 2, 0});
    Run(100);
    // The top of the ground is at y = 0, so the ball rests with its centre one radius above it.
    EXPECT_NEAR(world.GetPosition(ball).y, 0.5f, 0.05f);

    // The pair is ignored while the ball already lies on the ground, so the change must also reach
    // an existing contact and a body at rest.
    LayerCollision::Ignore(0, 1);
    Run(50);
    EXPECT_LT(world.GetPosition(ball).y, -1.0f);
}

TEST_F(PhysicsWorldTest, BodiesOfOneGroupNeverTouch) {
    BodyDef d;
    d.shape = ShapeDef::Box({2, 2, 2});
    d.group = 7;
    world.CreateBody(d); // static, overlapping the ball below
    BodyId ball = Ball({0, 0.5f, 0});
    world.SetUseGravity(ball, false);
    world.SetGroup(ball, 7);
    Run(10);
    ExpectNear(world.GetPosition(ball), {0, 0.5f, 0});
    // Leaving the group while still overlapping turns the collision on. The box's top is at y = 1,
    // so the ball has to move up from 0.5.
    world.SetGroup(ball, 0);
    Run(10);
    EXPECT_GT(world.GetPosition(ball).y, 0.9f) << "pushed out once it is not a part any more";
}

TEST_F(PhysicsWorldTest, ConstraintBitsFreezeAxes) {
    struct Case {
        int bits;
        Vec3 expectedVelocity;
    };
    const Case cases[] = {
        {kConstraintsNone, {1, 1, 1}},
        {kFreezePositionX | kFreezePositionZ, {0, 1, 0}},
        {kFreezePositionY, {1, 0, 1}},
        {kFreezePosition, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        BodyId b = Ball({0, 0, 0});
        world.SetUseGravity(b, false);
        world.SetConstraints(b, c.bits);
        world.SetVelocity(b, {1, 1, 1});
        Run(50);
        // The run lasts 50 * 0.02 = 1 s from the origin, so the distance covered equals the
        // velocity in numbers and can be compared with it.
        ExpectNear(world.GetPosition(b), c.expectedVelocity, 1e-2f);
        world.DestroyBody(b);
    }

    BodyId spinner = Ball({0, 0, 0});
    world.SetUseGravity(spinner, false);
    world.SetConstraints(spinner, kFreezeRotationX | kFreezeRotationZ);
    world.SetAngularVelocity(spinner, {1, 1, 1});
    Run(10);
    ExpectNear(world.GetAngularVelocity(spinner), {0, 1, 0}, 1e-2f);
    // The bits are set before the velocity, so a spin requested on a fully frozen body must not
    // turn it.
    world.SetConstraints(spinner, kFreezeAll);
    world.SetAngularVelocity(spinner, {1, 1, 1});
    Quat before = world.GetRotation(spinner);
    Run(10);
    EXPECT_TRUE(world.GetRotation(spinner) == before);
}

TEST_F(PhysicsWorldTest, KinematicBodyFollowsMovesAndPushes) {
    Box({0, -0.5f, 0}, 0, {40, 1, 40});
    BodyId pusher = Ball({0, 0.5f, 0}, Motion::Kinematic);
    BodyId pushed = Ball({2, 0.5f, 0});
    Run(20);
    // Each step moves the target by 0.1 in 0.02 s, which is 5 units per second and ends at x = 5.
    // The target has to be set before the step that carries it out.
    for (int i = 1; i <= 50; ++i) {
        world.MovePosition(pusher, {0.1f * i, 0.5f, 0});
        world.Step(0.02f);
    }
    ExpectNear(world.GetPosition(pusher), {5, 0.5f, 0});
    EXPECT_NEAR(world.GetVelocity(pusher).x, 5, 0.1f);
    // Both radii are 0.5, so a ball that was pushed and not passed through ends near x = 6 or
    // beyond.
    EXPECT_GT(world.GetPosition(pushed).x, 5.5f);

    world.MoveRotation(pusher, Quat::Euler(0, 90, 0));
    world.Step(0.02f);
    EXPECT_TRUE(world.GetRotation(pusher) == Quat::Euler(0, 90, 0));
}

TEST_F(PhysicsWorldTest, ContactsEnterStayAndExit) {
    Box({0, -0.5f, 0}, 0, {20, 1, 20});
    BodyId ball = Ball({0, 0.6f, 0});
    // Keeps the kinds of those events from the latest step that involve the ball, on either side
    // of the pair.
    auto kinds = [&] {
        std::vector<ContactEvent::Kind> k;
        for (const ContactEvent& e : world.ContactEvents())
            if (e.a == ball || e.b == ball) k.push_back(e.kind);
        return k;
    };
    std::vector<ContactEvent::Kind> seen;
    // The ball starts 0.1 above the ground and needs about 0.14 s to land, so 30 steps are ample.
    // The loop stops at the first step with an event, which keeps Enter from being overwritten by
    // Stay.
    for (int i = 0; i < 30 && seen.empty(); ++i) {
        world.Step(0.02f);
        seen = kinds();
    }
    // Whole lists are compared, so a second event for the same pair in one step would also fail.
    ASSERT_EQ(seen, std::vector<ContactEvent::Kind>{ContactEvent::Kind::Enter});
    world.Step(0.02f);
    EXPECT_EQ(kinds(), std::vector<ContactEvent::Kind>{ContactEvent::Kind::Stay});
    // Lifting the ball ends the contact. Exit is expected in the next step's events and is gone
    // one step later.
    world.SetPose(ball, {0, 5, 0}, Quat::identity);
    world.Step(0.02f);
    EXPECT_EQ(kinds(), std::vector<ContactEvent::Kind>{ContactEvent::Kind::Exit});
    world.Step(0.02f);
    EXPECT_TRUE(kinds().empty());
}

TEST_F(PhysicsWorldTest, TriggersReportContactsButPushNothing) {
    BodyDef d;
    d.shape = ShapeDef::Box({4, 4, 4});
    d.isTrigger = true;
    BodyId zone = world.CreateBody(d);
    BodyId ball = Ball({0, 3, 0});
    bool entered = false;
    for (int i = 0; i < 60; ++i) {
        world.Step(0.02f);
        for (const ContactEvent& e : world.ContactEvents())
            if (e.kind == ContactEvent::Kind::Enter && e.isTrigger && (e.a == zone || e.b == zone))
                entered = true;
    }
    EXPECT_TRUE(entered);
    // In 1.2 s the ball falls about 7 units, from 3 to about -4. A zone that held it would have
    // kept it above y = 2.
    EXPECT_LT(world.GetPosition(ball).y, -3.0f);
}

} // namespace
} // namespace nb
