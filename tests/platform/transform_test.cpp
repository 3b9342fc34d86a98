/*
 * Checks how transforms turn local placement into world placement and back through a parent that
 * is moved, turned and scaled. The fixture sets up that pair for each test, so expected values
 * follow from one setup: the parent's local +z is world +x, its local +x is world -z, and lengths
 * double. Tests of reparenting, motion and sibling order add objects of their own.
 */
#include "platform/engine.h"

#include <gtest/gtest.h>

#include "support/near.h"

namespace nb {
namespace {

constexpr test::Near ExpectNear{1e-4f};

class TransformTest : public ::testing::Test {
  protected:
    // Members initialise in declaration order, so the engine is up before Create makes the two
    // objects below.
    Engine engine;
    // parent at (10, 0, 0), turned 90 degrees about y, scaled 2; child 1 unit forward locally.
    Transform* parent = SceneObject::Create("parent")->transform();
    Transform* child = SceneObject::Create("child", parent)->transform();
    void SetUp() override {
        parent->SetLocalPosition({10, 0, 0});
        parent->SetLocalEulerAngles({0, 90, 0});
        parent->SetLocalScale({2, 2, 2});
        child->SetLocalPosition({0, 0, 1});
    }
};

TEST_F(TransformTest, WorldPlacementGoesThroughParents) {
    ExpectNear(child->position(), {12, 0, 0}); // forward of the parent is world +x, scaled by 2
    ExpectNear(child->forward(), Vec3::right);
    ExpectNear(child->lossyScale(), {2, 2, 2});
    ExpectNear(child->localToWorldMatrix().MultiplyPoint3x4(Vec3::zero), {12, 0, 0});

    // The offset from the parent is (0, 0, -4). World -z is the parent's +x, and its scale of 2
    // halves the length, giving local (2, 0, 0).
    child->SetPosition({10, 0, -4});
    ExpectNear(child->localPosition(), {2, 0, 0});
    // A world rotation of identity has to undo the parent's 90 degrees, a local -90 that is read
    // back as 270.
    child->SetRotation(Quat::identity);
    ExpectNear(child->localEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, SpaceConversionsRoundTrip) {
    struct Case {
        Vec3 local, point, direction, vector;
    };
    // A point takes scale, rotation and position, a direction rotation alone, a vector rotation
    // and scale. Hence (1, 0, 0) ends at length 1 as a direction and 2 as a vector.
    const Case cases[] = {
        {{1, 0, 0}, {10, 0, -2}, {0, 0, -1}, {0, 0, -2}},
        {{0, 1, 0}, {10, 2, 0}, {0, 1, 0}, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(parent->TransformPoint(c.local), c.point);
        ExpectNear(parent->TransformDirection(c.local), c.direction);
        ExpectNear(parent->TransformVector(c.local), c.vector);
        ExpectNear(parent->InverseTransformPoint(c.point), c.local);
        ExpectNear(parent->InverseTransformDirection(c.direction), c.local);
        ExpectNear(parent->InverseTransformVector(c.vector), c.local);
    }
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementUnlessAsked) {
    Transform* other = SceneObject::Create("other")->transform();
    other->SetPosition({0, 5, 0});
    other->SetParent(parent);
    ExpectNear(other->position(), {0, 5, 0});
    ExpectNear(other->lossyScale(), {1, 1, 1});
    other->SetParent(nullptr, false);
    EXPECT_EQ(other->parent(), nullptr);
    // The child already hangs below the parent, so this would close a loop in the hierarchy.
    EXPECT_THROW(parent->SetParent(child), UsageError);
}

TEST_F(TransformTest, MotionsInSelfAndWorldSpace) {
    Transform* t = SceneObject::Create("mover")->transform();
    t->SetEulerAngles({0, 90, 0});
    t->Translate({0, 0, 1}); // own forward is world +x
    ExpectNear(t->position(), {1, 0, 0});
    t->Translate({0, 0, 1}, Space::World);
    ExpectNear(t->position(), {1, 0, 1});
    t->Rotate({90, 0, 0}, Space::Self); // pitch about its own right axis (world -z)
    ExpectNear(t->forward(), Vec3::down);
    t->SetRotation(Quat::identity);
    t->Rotate(Vec3::up, 90, Space::World);
    ExpectNear(t->forward(), Vec3::right);

    t->SetPosition({1, 0, 0});
    t->RotateAround(Vec3::zero, Vec3::up, 90);
    ExpectNear(t->position(), {0, 0, -1});
    t->LookAt(Vec3{0, 0, 5});
    ExpectNear(t->forward(), Vec3::forward);
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
    SceneObject* a = parent->sceneObject()->CreateChild("a");
    SceneObject* b = parent->sceneObject()->CreateChild("b");
    b->CreateChild("leaf");
    EXPECT_EQ(parent->childCount(), 3);
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
    // The order is now b, child, a. An index past the end is clamped to the last place, 2.
    a->transform()->SetSiblingIndex(99);
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
    EXPECT_THROW(parent->GetChild(3), std::out_of_range);
    EXPECT_EQ(parent->Find("b/leaf")->sceneObject()->name, "leaf");
    EXPECT_EQ(parent->Find("b/none"), nullptr);
    EXPECT_EQ(parent->Find(""), nullptr);
}

} // namespace
} // namespace nb
