/*
 * Checks that Follow copies its target's position but not its rotation, and leaves its object in
 * place when there is no target, whether none was set or it was destroyed.
 */
#include "behaviours/follow.h"

#include "platform/engine.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

TEST(Follow, FollowsPositionOnlyAndStaysWhenTheTargetIsGone) {
    Engine engine;
    SceneObject* fighter = SceneObject::Create("Fighter");
    SceneObject* name = SceneObject::Create("Name");
    // Differs from the fighter's 90 degrees, so a copied rotation would show.
    const Quat own = Quat::Euler({0, 30, 0});
    name->transform()->SetRotation(own);
    Follow* follow = name->AddComponent<Follow>();

    name->transform()->SetPosition({1, 2, 3});
    engine.Step(1 / 60.0f);
    EXPECT_EQ(name->transform()->position(), Vec3(1, 2, 3)) << "nothing to follow";

    follow->followTf = fighter->transform();
    fighter->transform()->SetPosition({4, 0, 40});
    fighter->transform()->SetRotation(Quat::Euler({0, 90, 0}));
    engine.Step(1 / 60.0f);
    EXPECT_EQ(name->transform()->position(), Vec3(4, 0, 40));
    EXPECT_EQ(name->transform()->rotation(), own);

    // followTf is not reset by hand: the follower must cope with a target that vanished under it.
    DestroyImmediate(fighter);
    engine.Step(1 / 60.0f);
    EXPECT_EQ(name->transform()->position(), Vec3(4, 0, 40));
}

} // namespace
} // namespace nb
