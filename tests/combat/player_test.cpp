/*
 * Follows the player through a level: choosing a target, walking up to it, showing the offered
 * gem, acting on an answer, scoring and ending the game. Level builds the controller, turn
 * manager, board, bots and player, and the tests then drive them through the board, the
 * controller's Play or direct health changes. Targets, score and level events react inside the
 * call that causes them, while walking and the wait before an action need stepped frames. The
 * event counters start only after the first runs.
 */
#include "combat/player.h"

#include "behaviours/animation_controller.h"
#include "behaviours/camera_controller.h"
#include "combat/af_gem.h"
#include "combat/fighter_fixture.h"
#include "core/a.h"
#include "core/board.h"
#include "core/turn_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace nb {
namespace {

using test::FighterTest;
using Turn = TurnManager::Turn;

class PlayerTest : public FighterTest {
  protected:
    // The game controller, the board, bots at the given z and the player at the origin, past
    // their first runs and playing.
    void Level(std::vector<float> botZ) {
        AddController();
        SceneObject::Create("TurnManager")->AddComponent<TurnManager>();
        board = SceneObject::Create("Board")->AddComponent<Board>();
        // The bots have to exist before the player's first run, which picks the nearest one and
        // completes the level if it finds none.
        for (float z : botZ)
            bots.push_back(Fighter<Bot>(false, {0, 0, z}));
        player = Fighter<Player>(true);
        Step();
        // Set after the step, so that whatever state the first runs leave, the tests start in
        // play.
        GameController::State = GameState::Playing;
        keep_.push_back(GameController::OnLevelCompleted +=
                        [this](GameController*, const GameEventArgs&) { ++levelCompleted; });
        keep_.push_back(GameController::OnGameOver +=
                        [this](GameController*, const GameEventArgs&) { ++gameOver; });
    }
    TurnManager* Turns() { return TurnManager::Instance(); }

    Board* board = nullptr;
    // Held as Ref, which tests false once its bot is destroyed; a test relies on that to see a
    // dead bot go.
    std::vector<Ref<Bot>> bots;
    Player* player = nullptr;
    int levelCompleted = 0, gameOver = 0;
};

TEST_F(PlayerTest, WithoutBotsTheLevelIsCompletedAtTheFirstRun) {
    int completed = 0;
    // Subscribed before the controller and the player exist, because the event comes in the very
    // first frame.
    Connection c = GameController::OnLevelCompleted +=
        [&](GameController*, const GameEventArgs&) { ++completed; };
    AddController();
    Player* alone = Fighter<Player>(true);
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(alone->target);
    EXPECT_EQ(A::CM()->followTf.get(), alone->tf());
}

TEST_F(PlayerTest, TheFirstTargetIsTheNearestBotAndHealsThePlayer) {
    // The nearest bot is second in the list, so picking by order would fail.
    Level({40, 30, 50});
    EXPECT_EQ(player->target.get(), bots[1].get());
    EXPECT_EQ(player->Health(), 100);
    EXPECT_EQ(Popup(player)->text, "+30");
    EXPECT_EQ(A::Player(), player);
    EXPECT_EQ(levelCompleted, 0);
}

TEST_F(PlayerTest, PlayWalksUpToTheTargetAndHandsThePlayerTheTurn) {
    Level({5});
    // Moves the turn away first, so that playerTurn after the walk can only come from the arrival.
    Turns()->SetTurn(Turn::Busy);
    A::GC()->Play();
    Run(0.1f);
    EXPECT_GT(player->tf()->position().z, 0.3f) << "walking";
    Run(1.5f);
    // The player stops about 1.7 short of the bot: 5 - 1.7 = 3.3, give or take 0.55.
    EXPECT_NEAR(player->tf()->position().z, 5 - 1.7f, 0.55f);
    EXPECT_EQ(Turns()->turn, Turn::playerTurn);
    EXPECT_EQ(bots[0]->target.get(), player);
    Run(1);
    EXPECT_FALSE(A::CM()->followTf) << "the camera stops following after the arrival";

    // The bot now listens to turns.
    Turns()->SetTurn(Turn::EnemyTurn);
    Run(1.1f);
    // The badge itself counts as one AfGem, so more than one means that copies are in flight.
    EXPECT_GT(FindObjectsOfType<AfGem>().size(), 1u) << "the badge's copies fly";
}

TEST_F(PlayerTest, TheOfferIsShownOnTheFighter) {
    Level({30});
    board->GemPower(GemType::Punch, 14);
    EXPECT_TRUE(player->Beelii()->activeSelf());
    // The scale is 1 + 0.3 x power: 14 gives 5.2, 2 gives 1.6 and the kick's 10 gives 4. The hand
    // and leg weights are a tenth of the power. A new offer replaces the size and does not add to
    // it.
    EXPECT_EQ(player->Beelii()->transform()->localScale(), Vec3::one * 5.2f);
    EXPECT_TRUE(player->animationController->isIkActive());
    EXPECT_FLOAT_EQ(player->animationController->handWeight(), 1.4f);
    board->GemPower(GemType::Punch, 2);
    EXPECT_EQ(player->Beelii()->transform()->localScale(), Vec3::one * 1.6f);

    board->GemPower(GemType::Kick, 10);
    EXPECT_TRUE(player->Gutal()->activeSelf());
    EXPECT_EQ(player->Gutal()->transform()->localScale(), Vec3::one * 4.0f);
    EXPECT_TRUE(AnimatorOf(player)->GetBool("kickChannel"));
    EXPECT_FLOAT_EQ(player->animationController->legWeight(), 1.0f);

    EXPECT_FALSE(player->isShieldOn());
    board->GemPower(GemType::Protect, 9);
    EXPECT_TRUE(player->isShieldOn()) << "even with 0 protection";
    EXPECT_FALSE(player->Sword()->activeSelf());
    board->GemPower(GemType::Sword, 9);
    EXPECT_TRUE(player->Sword()->activeSelf());

    // One deselect puts away whatever the earlier offers showed, along with the hand and leg
    // poses.
    player->OnGemDeselect(board, EventArgs{});
    EXPECT_FALSE(player->Beelii()->activeSelf());
    EXPECT_FALSE(player->Gutal()->activeSelf());
    EXPECT_FALSE(player->isShieldOn());
    EXPECT_FALSE(player->Sword()->activeSelf());
    EXPECT_FALSE(player->animationController->isIkActive());
    EXPECT_FALSE(AnimatorOf(player)->GetBool("kickChannel"));
}

// The one place the wait and the bonus are written out: other tests read them from Player.
TEST(PlayerRules, AnAnswerActsHalfASecondOverThePowerLaterWithThePowerRaisedByAThird) {
    struct Case {
        int power;
        float wait;
        int count;
    };
    // The wait is 0.5 divided by the power, so a stronger answer acts sooner: 0.25 s at 2, 0.05 s
    // at 10. The raised count loses its fraction, so 5 fires 6 and 2 stays 2.
    for (const Case c : {Case{2, 0.25f, 2}, Case{14, 0.5f / 14, 18}, Case{10, 0.05f, 13}, Case{5, 0.1f, 6}}) {
        EXPECT_FLOAT_EQ(Player::AttackWait(c.power), c.wait) << c.power;
        EXPECT_EQ(Player::FiredCount(c.power), c.count) << c.power;
    }
}

// A heal shows when the player acted and with what count.
TEST_F(PlayerTest, ACorrectAnswerActsAfterItsWaitWithItsFiredCount) {
    for (const int power : {2, 14, 10}) {
        SCOPED_TRACE(power);
        const float wait = Player::AttackWait(power);
        // A heal gives three health per count: power 14 fires 18 and shows "+54".
        const std::string popup = "+" + std::to_string(3 * Player::FiredCount(power));
        Level({30});
        player->SetHealth(10);
        auto acted = Count(player->OnAttackFinished);
        const float start = Time::time();
        board->FightActioon(GemType::Heal, power);
        EXPECT_EQ(Turns()->turn, Turn::Busy);
        // Stays negative if the player never acts, which fails the first check below. The 40
        // frames last 0.625 s, well over the longest wait of 0.25 s.
        float actedAt = -1;
        for (int frame = 0; frame < 40 && actedAt < 0; ++frame) {
            Step();
            if (*acted) actedAt = Time::time() - start;
        }
        EXPECT_GE(actedAt, wait);
        // An action can start only on a frame, up to one frame after its wait ends; the extra half
        // frame leaves room for rounding.
        EXPECT_LT(actedAt, wait + 1.5f * kDt);
        EXPECT_EQ(Popup(player)->text, popup);
        EXPECT_EQ(Turns()->turn, Turn::EnemyTurn) << "the player's turn-change action";
        // Level runs again for the next power, so the scene and the list of bots have to be
        // emptied first.
        for (SceneObject* root : engine_->activeScene().GetRootObjects())
            DestroyImmediate(root);
        bots.clear();
    }
}

TEST_F(PlayerTest, AKilledTargetSendsThePlayerOnAndTheLastOneCompletesTheLevel) {
    Level({10, 20});
    A::GC()->Play();
    Run(2.5f);
    ASSERT_EQ(bots[0]->target.get(), player) << "arrived";
    // Lowered so that the heal for a new target can be seen: 50 + 30 = 80.
    player->SetHealth(50);
    bots[0]->SetHealth(0);
    EXPECT_EQ(player->target.get(), bots[1].get());
    EXPECT_EQ(player->Health(), 80);
    EXPECT_EQ(A::CM()->followTf.get(), player->tf());
    const float z = player->tf()->position().z;
    // 122 frames, about 1.91 s, end just inside the wait; the 19 that follow reach about 2.20 s,
    // leaving some 0.2 s of walking.
    Run(1.9f);
    EXPECT_NEAR(player->tf()->position().z, z, 1e-3f) << "waits 2 s";
    Run(0.3f);
    EXPECT_GT(player->tf()->position().z, z + 0.1f) << "walks on";
    Run(1.5f);
    EXPECT_FALSE(bots[0]) << "the dead bot is gone";

    Run(1.5f);
    ASSERT_EQ(bots[1]->target.get(), player);
    bots[1]->SetHealth(0);
    EXPECT_EQ(levelCompleted, 1);
    EXPECT_FALSE(player->target);
}

// A blow the player lands adds its damage to the score and its row follows the score; a
// knock-out adds 50 x the level to both.
TEST_F(PlayerTest, ThePlayersBlowsScoreTheirDamageAndItsRowHoldsTheScore) {
    Level({10, 20});
    A::GC()->Play();
    Run(2.5f);
    ASSERT_EQ(bots[0]->target.get(), player) << "arrived";
    EXPECT_EQ(GameController::Score, 0);
    board->FightActioon(GemType::Punch, 10); // count floor(13) = 13, x 4
    Run(1.5f);
    EXPECT_EQ(bots[0]->Health(), 100 - 52);
    EXPECT_EQ(GameController::Score, 52);
    EXPECT_EQ(player->data.score, 52);
    // Health taken directly is not a blow: the 48 the bot still had adds nothing, and only the
    // knock-out's 50 at level 1 brings 52 to 102.
    bots[0]->SetHealth(0);
    EXPECT_EQ(GameController::Kills, 1);
    EXPECT_EQ(GameController::Score, 102);
    EXPECT_EQ(player->data.score, 102);
}

TEST_F(PlayerTest, ThePlayersDeathEndsTheGame) {
    Level({30});
    player->SetHealth(0);
    // The game ends inside SetHealth, with no frame stepped.
    EXPECT_EQ(gameOver, 1);
    EXPECT_EQ(GameController::State, GameState::GameOver);
}

} // namespace
} // namespace nb
