/*
 * Checks the list of fighters a spawner keeps, the look-up of the player, and the movement of a
 * wandering bot. BotSpawner gathers the characters already in the scene, then appends the bots it
 * makes, and A hands out that same list. The wandering bot follows the shared
 * GameController::State, which the last test switches between steps.
 */
#include "combat/bot_spawner.h"

#include "combat/bot_random_move_controller.h"
#include "combat/fighter_fixture.h"
#include "content/fighter_templates.h"
#include "core/a.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::FighterTest;

class BotSpawnerTest : public FighterTest {};

TEST_F(BotSpawnerTest, ListsTheFightersPresentAtCreationThenItsOwnBots) {
    RegisterFighterTemplates();
    Character* player = Fighter<Player>(true);
    Character* rival = Fighter<Bot>(false, {0, 0, 30});
    SceneObject* holder = SceneObject::Create("BotSpawner");
    // Kept inactive until n is set, because activation makes the spawner gather and create: two
    // fighters present plus n = 2 gives the four checked below.
    holder->SetActive(false);
    auto* spawner = holder->AddComponent<BotSpawner>();
    spawner->n = 2;
    holder->SetActive(true);
    ASSERT_EQ(spawner->characters.size(), 4u);
    EXPECT_EQ(spawner->characters[0].get(), player);
    EXPECT_EQ(spawner->characters[1].get(), rival);
    for (int i = 2; i < 4; ++i) {
        EXPECT_NE(dynamic_cast<Bot*>(spawner->characters[i].get()), nullptr);
        EXPECT_EQ(spawner->characters[i]->tf()->parent(), holder->transform());
    }
    // The second argument is a rotation in degrees: a yaw of 90 turns forward from +z to +x, hence
    // forward().x near 1.
    spawner->Create({0, 0, 12}, {0, 90, 0});
    ASSERT_EQ(spawner->characters.size(), 5u);
    EXPECT_EQ(spawner->characters[4]->tf()->position(), Vec3(0, 0, 12));
    EXPECT_NEAR(spawner->characters[4]->tf()->forward().x, 1, 1e-5f);
    // Comparing addresses shows that A gives out the spawner's own list and not a copy, so bots
    // created later appear in it too.
    EXPECT_EQ(&A::Characters(), &spawner->characters);
    EXPECT_EQ(A::Player(), player);
}

TEST_F(BotSpawnerTest, APlayerLookUpFindsTheNextPlayerOnceTheFirstIsGone) {
    Player* first = Fighter<Player>(true);
    EXPECT_EQ(A::Player(), first);
    DestroyImmediate(first->go());
    EXPECT_EQ(A::Player(), nullptr);
    Player* second = Fighter<Player>(true);
    EXPECT_EQ(A::Player(), second);
}

TEST_F(BotSpawnerTest, AWanderingBotMovesOnlyWhilePlaying) {
    SceneObject* go = SceneObject::Create("Wanderer");
    auto* body = go->AddComponent<Rigidbody>();
    auto* wander = go->AddComponent<BotRandomMoveController>();
    GameController::State = GameState::Starting;
    Step(3);
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(body->constraints(), kFreezePositionY | kFreezeRotation);
    EXPECT_EQ(body->velocity(), Vec3::zero);

    GameController::State = GameState::Playing;
    float previous = wander->heading();
    bool turned = false;
    for (int i = 0; i < 20; ++i) {
        Step();
        EXPECT_NEAR(body->velocity().magnitude(), 10, 1e-3f);
        EXPECT_NEAR(Vec3::Dot(body->velocity().normalized(), go->transform()->forward()), 1, 1e-4f);
        turned |= wander->heading() != previous;
        previous = wander->heading();
    }
    EXPECT_TRUE(turned);
    GameController::State = GameState::Pause;
    Step();
    EXPECT_EQ(body->velocity(), Vec3::zero);
}

} // namespace
} // namespace nb
