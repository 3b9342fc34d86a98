/*
 * Exercises colliders, rigid bodies and ray casts through scene objects, with the engine stepping
 * the simulation. Tests place objects by their transforms, step by 0.02 s, then compare
 * transforms, body values or ray hits, which covers both directions: placement flowing into the
 * physics world and motion flowing back. Steps matter for falling, pushing and contacts, while ray
 * casts pick up pending changes on their own. Gravity and the layer matrix are static and are
 * restored after each test.
 */
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources.h"

#include <gtest/gtest.h>

#include "support/near.h"

#include <algorithm>
#include <string>
#include <vector>

namespace nb {
namespace {

// The tolerance used when a call gives none; checks on simulated motion pass a wider one.
constexpr test::Near ExpectNear{1e-3f};

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override { LayerCollision::Reset(); }
    void TearDown() override {
        LayerCollision::Reset();
        Physics::SetGravity({0, -9.81f, 0});
    }

    // Adds no Rigidbody, so the result is static until a test adds one. The size is the full edge
    // length: a unit box at z 5 begins at z 4.5 for a ray from the origin.
    SceneObject* Box(std::string name, Vec3 pos, int layer = 0, Vec3 size = {1, 1, 1}) {
        SceneObject* go = SceneObject::Create(std::move(name));
        go->transform()->SetPosition(pos);
        go->SetLayer(layer);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // A dynamic body of radius 0.5, so it rests with its centre 0.5 above a surface.
    SceneObject* Ball(std::string name, Vec3 pos) {
        SceneObject* go = SceneObject::Create(std::move(name));
        go->transform()->SetPosition(pos);
        go->AddComponent<SphereCollider>()->SetRadius(0.5f);
        go->AddComponent<Rigidbody>();
        return go;
    }

    // Constructed before SetUp and destroyed after TearDown, so the objects of a test have an
    // engine for its whole body.
    Engine engine;
};

TEST_F(PhysicsTest, RaycastHitsOnlyMaskedLayersAndReportsTheObject) {
    SceneObject* nearBlock = Box("near", {0, 0, 5}, 3);
    SceneObject* answer = Box("Answer", {0, 0, 10}, 8);
    // Without this the step below would start it falling and shift the hit.
    answer->AddComponent<Rigidbody>()->SetUseGravity(false);
    engine.Step(0.02f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
    EXPECT_EQ(hit.sceneObject.get(), nearBlock);
    EXPECT_FALSE(hit.rigidbody);
    EXPECT_EQ(hit.collider.get(), nearBlock->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.transform(), nearBlock->transform());

    // Only layer 8 is in the mask, so the ray passes the nearer block on layer 3. The unit box at
    // z 10 has its front at 9.5, which is the distance checked below.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit, kInfinity, 1 << 8));
    EXPECT_EQ(hit.sceneObject.get(), answer);
    EXPECT_EQ(hit.rigidbody.get(), answer->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    ExpectNear(hit.point, {0, 0, 9.5f});

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit, kInfinity, 1 << 4));
    // The nearest face is at 4.5, just beyond the limit of 4.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, Vec3::forward), hit, 4.0f));
}

TEST_F(PhysicsTest, DefaultRaysPassThroughIgnoreRaycastUnlessTheMaskNamesIt) {
    SceneObject* screen = Box("screen", {0, 0, 5}, kIgnoreRaycastLayer);
    SceneObject* wall = Box("wall", {0, 0, 10}, 0);
    engine.Step(0.02f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
    EXPECT_EQ(hit.sceneObject.get(), wall);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, Vec3::forward).size(), 1u);
    // An explicit mask replaces the default one. With both layers named, the nearer screen wins
    // over the wall.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit, kInfinity,
                                 LayerMask::GetMask("Ignore Raycast", "Default")));
    EXPECT_EQ(hit.sceneObject.get(), screen);
}

TEST_F(PhysicsTest, RaycastAllComesNearestFirst) {
    // Created out of order so that the sorted result has to come from distance. "elsewhere" lies
    // at the same place as "b" and is kept out by the mask alone.
    Box("c", {0, 0, 9});
    Box("a", {0, 0, 3});
    Box("b", {0, 0, 6});
    Box("elsewhere", {0, 0, 6}, 5);
    engine.Step(0.02f);
    std::vector<std::string> names;
    for (const RaycastHit& h : Physics::RaycastAll({0, 0, 0}, Vec3::forward, kInfinity, ~(1 << 5)))
        names.push_back(h.sceneObject->name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, Vec3::back).empty());
}

TEST_F(PhysicsTest, GravityMakesBodiesFallUnlessSwitchedOff) {
    SceneObject* falling = Ball("falling", {0, 10, 0});
    SceneObject* floating = Ball("floating", {3, 10, 0});
    floating->GetComponent<Rigidbody>()->SetUseGravity(false);
    engine.RunFrames(50, 0.02f);
    // 50 steps of 0.02 s make one second, so the exact fall is 0.5 × 9.81 = 4.905. The tolerance
    // allows for integrating in steps.
    EXPECT_NEAR(falling->transform()->position().y, 10 - 0.5f * 9.81f, 0.3f);
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.05f);
    ExpectNear(floating->transform()->position(), {3, 10, 0});

    Physics::SetGravity({0, 0, 0});
    EXPECT_TRUE(Physics::gravity() == Vec3::zero);
    Rigidbody* rb = falling->GetComponent<Rigidbody>();
    // Replaces the speed gained while falling; with gravity at zero, one second at 1 unit per
    // second then moves the ball by exactly 1 in x.
    rb->SetVelocity({1, 0, 0});
    Vec3 before = falling->transform()->position();
    engine.RunFrames(50, 0.02f);
    ExpectNear(falling->transform()->position(), before + Vec3(1, 0, 0), 1e-2f);
}

TEST_F(PhysicsTest, BodyWithoutColliderStillFalls) {
    SceneObject* go = SceneObject::Create("point");
    go->transform()->SetPosition({0, 5, 0});
    go->AddComponent<Rigidbody>();
    engine.RunFrames(25, 0.02f);
    // Half a second of free fall is about 1.2 units, from 5 to roughly 3.8. Having no shape, the
    // body cannot be found by the ray below.
    EXPECT_LT(go->transform()->position().y, 4.0f);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vec3::down, 20.0f));
}

TEST_F(PhysicsTest, KinematicBodyFollowsCodeMovesAndPushes) {
    Box("ground", {0, -0.5f, 0}, 0, {40, 1, 40});
    SceneObject* pusher = Ball("pusher", {0, 0.5f, 0});
    Rigidbody* rb = pusher->GetComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    SceneObject* pushed = Ball("pushed", {2, 0.5f, 0});
    engine.RunFrames(10, 0.02f);
    for (int i = 1; i <= 50; ++i) {
        // The move is requested before each step and carried out by it. 50 moves of 0.1 end at x
        // 5.
        rb->MovePosition({0.1f * i, 0.5f, 0});
        engine.Step(0.02f);
    }
    ExpectNear(pusher->transform()->position(), {5, 0.5f, 0});
    ExpectNear(rb->position(), {5, 0.5f, 0});
    // Two radii of 0.5 keep the centres 1 apart, so a pushed ball ends near x 6 or beyond; staying
    // at 2 would mean it was passed through.
    EXPECT_GT(pushed->transform()->position().x, 5.5f);

    rb->MoveRotation(Quat::Euler(0, 90, 0));
    engine.Step(0.02f);
    EXPECT_TRUE(pusher->transform()->rotation() == Quat::Euler(0, 90, 0));
}

TEST_F(PhysicsTest, ConstraintBitsFreezeAxes) {
    struct Case {
        int bits;
        Vec3 expected;
    };
    // Bit 4 holds y, bits 2 and 8 together hold x and z, and 14 holds all three. A free axis
    // covers 1 unit in the one second simulated at speed 1.
    const Case cases[] = {
        {0, {1, 1, 1}}, {2 + 8, {0, 1, 0}}, {4, {1, 0, 1}}, {14, {0, 0, 0}}, {126, {0, 0, 0}},
    };
    Physics::SetGravity({0, 0, 0});
    for (const Case& c : cases) {
        SceneObject* go = Ball("b", {0, 0, 0});
        Rigidbody* rb = go->GetComponent<Rigidbody>();
        rb->SetConstraints(c.bits);
        EXPECT_EQ(rb->constraints(), c.bits);
        rb->SetVelocity({1, 1, 1});
        rb->SetAngularVelocity({3, 3, 3});
        engine.RunFrames(50, 0.02f);
        ExpectNear(go->transform()->position(), c.expected, 1e-2f);
        // The other cases are left spinning by the angular velocity, so their rotation is not
        // compared.
        if (c.bits & kFreezeRotation) {
            EXPECT_TRUE(go->transform()->rotation() == Quat::identity);
        }
        // Each case starts at the origin; a ball left behind would collide with the next one.
        DestroyImmediate(go);
    }
}

TEST_F(PhysicsTest, PlacementSetByCodeReachesTheWorldByTheNextFrame) {
    SceneObject* block = Box("block", {0, 0, 5});
    engine.Step(0.02f);
    block->transform()->SetPosition({0, 3, 5});
    engine.Step(0.01f); // a frame without a physics step: the ray cast itself catches up
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward, hit));
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, Vec3::forward, hit));
    EXPECT_EQ(hit.sceneObject.get(), block);

    block->transform()->SetLocalScale({1, 1, 4}); // now reaches from z 3 to 7
    block->SetLayer(6);
    engine.Step(0.02f);
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, Vec3::forward, hit, kInfinity, 1 << 6));
    EXPECT_NEAR(hit.distance, 3, 1e-3f);

    // Taking the rigid body away leaves a static collider where the body was.
    SceneObject* taken = Ball("taken", {0, 8, 5});
    engine.RunFrames(5, 0.02f);
    Vec3 where = taken->transform()->position();
    // Only the component goes, not the object. Had the body stayed dynamic, five more frames of
    // falling would break the position check below.
    DestroyImmediate(taken->GetComponent<Rigidbody>());
    engine.RunFrames(5, 0.02f);
    ExpectNear(taken->transform()->position(), where);
    ASSERT_TRUE(Physics::Raycast({0, where.y, 0}, Vec3::forward, hit));
    EXPECT_EQ(hit.sceneObject.get(), taken);
    EXPECT_FALSE(hit.rigidbody);

    Rigidbody* rb = Ball("held", {0, 0, 0})->GetComponent<Rigidbody>();
    rb->transform()->SetPosition({4, 4, 4});
    ExpectNear(rb->position(), {4, 4, 4}); // the body reads where code put its object
    // Takes effect on the transform at once, with no step between. A turn of -270 degrees is the
    // same rotation as 90.
    rb->SetRotation(Quat::Euler(0, -270, 0));
    EXPECT_TRUE(rb->transform()->rotation() == Quat::Euler(0, 90, 0));
}

TEST_F(PhysicsTest, InactiveObjectsAndDisabledCollidersAreNotHit) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* block = Box("block", {0, 0, 5});
    block->transform()->SetParent(parent->transform());
    engine.Step(0.02f);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward));

    // Only the parent is switched off, and no step follows: the ray must notice at once that the
    // child is inactive through its parent.
    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward));
    parent->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vec3::forward));

    block->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward));
    // Enabled again first, so that the miss below is due to the destruction and not to the
    // disabled collider.
    block->GetComponent<BoxCollider>()->SetEnabled(true);
    engine.Destroy(block);
    engine.Step(0.02f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3::forward));
    EXPECT_EQ(Physics::world().BodyCount(), 0);
}

TEST_F(PhysicsTest, ShapeSettingsAndCentreTakeEffect) {
    SceneObject* go = SceneObject::Create("capsule");
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4);
    // Lays the capsule along x, so with height 4 it spans x -2 to 2 at y 1. The ray from x 5 meets
    // its end after 3. Its underside is at y 0.5, so the second ray at y 0 misses; an upright
    // capsule would have been hit.
    capsule->SetDirection(0);
    capsule->SetCenter({0, 1, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 1, 0}, Vec3::left, hit));
    EXPECT_NEAR(hit.distance, 3, 2e-3f);
    EXPECT_FALSE(Physics::Raycast({5, 0, 0}, Vec3::left, hit));

    auto* sphere = SceneObject::Create("sphere")->AddComponent<SphereCollider>();
    sphere->SetRadius(2);
    sphere->transform()->SetPosition({0, -20, 0});
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, -30, 0}, Vec3::up, hit));
    // The sphere's lowest point is at -20 - 2 = -22, which is 8 above the ray's start.
    EXPECT_NEAR(hit.distance, 8, 2e-3f);
}

TEST_F(PhysicsTest, LayerCollisionMatrixLetsBodiesThrough) {
    Box("ground", {0, -0.5f, 0}, 1, {20, 1, 20});
    SceneObject* ball = Ball("ball", {0, 2, 0});
    engine.RunFrames(60, 0.02f);
    // The ground's top is at y 0, so a ball of radius 0.5 comes to rest at 0.5.
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    // Set while the ball already rests on the ground, so the change must also release an existing
    // contact. The pair has no order: it is set as (0, 1) and read as (1, 0).
    Physics::IgnoreLayerCollision(0, 1);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(1, 0));
    engine.RunFrames(30, 0.02f);
    EXPECT_LT(ball->transform()->position().y, -0.5f);
}

TEST_F(PhysicsTest, ExtraCollidersAreOneBodyWithTheirRigidbody) {
    Physics::SetGravity({0, 0, 0});
    SceneObject* go = SceneObject::Create("fighter");
    go->AddComponent<Rigidbody>(); // before its colliders: the first collider becomes its shape
    go->AddComponent<CapsuleCollider>();
    go->AddComponent<SphereCollider>()->SetRadius(0.8f);
    SceneObject* fist = go->CreateChild("fist");
    fist->AddComponent<BoxCollider>();
    // The three colliders overlap at the same spot. With gravity at zero, any movement could only
    // come from them pushing each other apart.
    engine.RunFrames(20, 0.02f);
    ExpectNear(go->transform()->position(), Vec3::zero); // nothing of its own pushed it
    EXPECT_EQ(Physics::world().GetShape(go->GetComponent<Rigidbody>()->bodyId()).kind,
              ShapeDef::Kind::Capsule);

    Physics::SetGravity({0, -9.81f, 0});
    Box("ground", {0, -2, 0}, 0, {20, 1, 20});
    engine.RunFrames(100, 0.02f);
    // The ground's top is at -2 + 0.5 = -1.5, and the capsule reaches 1 below its centre. The
    // sphere reaches only 0.8 down, so the capsule is what touches first.
    EXPECT_NEAR(go->transform()->position().y, -0.5f, 0.05f) << "the capsule stands on the ground";

    go->SetActive(false);
    engine.RunFrames(10, 0.02f);
    go->SetActive(true);
    go->transform()->SetPosition({0, 5, 0});
    engine.RunFrames(10, 0.02f);
    EXPECT_LT(go->transform()->position().y, 5.0f) << "falls again after being reactivated";
    // Ten frames are 0.2 s, a fall of about 0.2 units from rest. The lower bound catches a body
    // that comes back with a large leftover speed.
    EXPECT_GT(go->transform()->position().y, 3.0f);
}

TEST_F(PhysicsTest, CopiesOfATemplateGetTheirOwnBodiesWithTheTemplatesSettings) {
    SceneObject* original = SceneObject::CreateDetached("block");
    original->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    Rigidbody* rb = original->AddComponent<Rigidbody>();
    rb->SetConstraints(kFreezeAll);
    rb->SetMass(3);
    EXPECT_EQ(Physics::world().BodyCount(), 0) << "templates stay out of the world";

    SceneObject* a = Instantiate(original, Vec3{0, 0, 5}, Quat::identity);
    SceneObject* b = Instantiate(original, Vec3{0, 0, 9}, Quat::identity);
    // Without the copied constraints the blocks would fall during these frames, so the position
    // check also covers the copying.
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(Physics::world().BodyCount(), 2);
    ExpectNear(a->transform()->position(), {0, 0, 5}); // frozen: gravity does not move it
    EXPECT_EQ(a->GetComponent<Rigidbody>()->mass(), 3);
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, Vec3::forward);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].sceneObject.get(), a);
    // The copied size of 2 puts the front face at 5 - 1 = 4; a unit box would give 4.5.
    EXPECT_NEAR(hits[0].distance, 4, 1e-4f);
    EXPECT_EQ(hits[1].sceneObject.get(), b);
    DestroyImmediate(original);
}

// Appends "own name:event:other name" to a list owned by the test. The log pointer must be set
// before the first contact, because Add uses it without a check.
class ContactLog : public Behaviour, public CollisionReceiver {
  public:
    std::vector<std::string>* log = nullptr;
    void OnCollisionEnter(const Collision& c) override { Add("enter", c.sceneObject->name); }
    void OnCollisionExit(const Collision& c) override { Add("exit", c.sceneObject->name); }
    void OnTriggerEnter(Collider& other) override { Add("trigger", other.sceneObject()->name); }

  private:
    void Add(const char* what, const std::string& other) {
        log->push_back(name() + ":" + what + ":" + other);
    }
};

TEST_F(PhysicsTest, ContactsReachReceiversOnBothObjects) {
    std::vector<std::string> log;
    SceneObject* ground = Box("ground", {0, -0.5f, 0}, 0, {20, 1, 20});
    ground->AddComponent<ContactLog>()->log = &log;
    // The ball starts 0.1 above the ground, so it lands well within the 20 frames. Resting there
    // afterwards adds no further entries.
    SceneObject* ball = Ball("ball", {0, 0.6f, 0});
    ball->AddComponent<ContactLog>()->log = &log;
    SceneObject* zone = Box("zone", {0, 5, 0}, 0, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);

    engine.RunFrames(20, 0.02f);
    // Which side of a pair hears first is not promised; both must, once.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"ball:enter:ground", "ground:enter:ball"}));
    log.clear();
    // Lifts the ball straight into the zone, so one step has to report both the lost contact and
    // the trigger. The zone carries no ContactLog, which is why only the ball reports that entry.
    ball->transform()->SetPosition({0, 5, 0});
    engine.Step(0.02f);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"ball:exit:ground", "ball:trigger:zone", "ground:exit:ball"}));
}

// Bodies re-read their object's placement only when it or a parent changed, and write back
// only when the body moved: moves made through parents, reparenting, and moves of a body that
// had been resting must all still reach the world by the next step and the next frame's ray.
TEST_F(PhysicsTest, MovesThroughParentsAndOfRestingBodiesReachTheWorld) {
    SceneObject* holder = SceneObject::Create("holder");
    SceneObject* child = Box("child", {0, 0, 5});
    child->transform()->SetParent(holder->transform());
    SceneObject* resting = Box("resting", {0, -6, 5});
    Rigidbody* rb = resting->AddComponent<Rigidbody>();
    // Kinematic, so gravity does not move it and the body is at rest when code moves the object
    // later.
    rb->SetIsKinematic(true);
    engine.RunFrames(3, 0.02f);
    RaycastHit hit;
    // Returns the first object in front of the origin, or null on a miss. The details stay in the
    // outer hit, which the distance check below reads.
    auto hitAt = [&](Vec3 origin) {
        return Physics::Raycast(origin, Vec3::forward, hit) ? hit.sceneObject.get() : nullptr;
    };

    holder->transform()->SetPosition({0, 3, 0});
    engine.Step(0.02f);
    EXPECT_EQ(hitAt({0, 3, 0}), child);
    EXPECT_EQ(hitAt({0, 0, 0}), nullptr);

    holder->transform()->SetLocalScale({1, 1, 4}); // the child moves to z 20 and reaches from 18 to 22
    engine.Step(0.02f);
    ASSERT_EQ(hitAt({0, 3, 0}), child);
    EXPECT_NEAR(hit.distance, 18, 1e-3f);

    SceneObject* other = SceneObject::Create("other");
    other->transform()->SetPosition({0, 9, 0});
    // Passing false keeps the local placement (0, 0, 5), so the child jumps to (0, 9, 5). Had its
    // world placement been kept, the ray at y 9 would miss it.
    child->transform()->SetParent(other->transform(), false);
    engine.Step(0.02f);
    EXPECT_EQ(hitAt({0, 9, 0}), child);

    resting->transform()->SetPosition({0, -3, 5});
    engine.Step(0.02f);
    EXPECT_EQ(hitAt({0, -3, 0}), resting);
    ExpectNear(resting->transform()->position(), {0, -3, 5}); // not put back where the body rested
    ExpectNear(rb->position(), {0, -3, 5});
}

} // namespace
} // namespace nb
