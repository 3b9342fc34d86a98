/*
 * Checks that a run's values live in one record however they are reached, and that one reset puts
 * them back. Values are written through one way in, such as the controller's static names or the
 * record itself, and read through another. The record outlives a single test, so the fixture
 * resets it after the test body and before the base fixture's own teardown.
 */
#include "core/run_state.h"

#include "core/core_fixture.h"
#include "core/game_controller.h"
#include "core/practice_round.h"
#include "core/progress.h"
#include "platform/reflection.h"
#include "platform/scene.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

class RunStateTest : public test::CoreTest {
  protected:
    void TearDown() override {
        RunState::Reset();
        CoreTest::TearDown();
    }
};

// The game controller's names, the settings panel's reflection and the run's record are one
// storage.
TEST_F(RunStateTest, TheGameValuesByTheirNamesAreTheRunsValues) {
    RunState& run = RunState::Get();
    GameController::Score = 12.5f;
    GameController::Level = 7;
    GameController::FactSet = "division";
    GameController::State = GameState::Pause;
    EXPECT_EQ(run.score, 12.5f);
    EXPECT_EQ(run.level, 7);
    EXPECT_EQ(run.factSet, "division");
    EXPECT_EQ(run.state, GameState::Pause);
    run.coin = 40;
    EXPECT_EQ(GameController::Coin, 40);

    // The component is added after the values were written and still reads "division" below, so
    // creating a controller must not start the record afresh.
    GameController* gc = SceneObject::Create("GameController")->AddComponent<GameController>();
    Reflection::SetField(*gc, "Kills", Boxed{3});
    EXPECT_EQ(run.kills, 3);
    EXPECT_EQ(Reflection::GetField(*gc, "FactSet"), Boxed{std::string("division")});
}

TEST_F(RunStateTest, OneResetStartsANewRunForEveryPartOfIt) {
    GameController::Score = 300;
    GameController::PlayerName = "Ann";
    GameController::IsCalm = true;
    GameController::FactSet = "add10";
    GameController::PlayerColor = Color::black;
    PracticeRound::Arm({.level = 4, .set = "sub10", .calm = true});
    PracticeRound::Begin();
    // Arming again after Begin leaves one round active and another waiting, so the reset has both
    // to clear.
    PracticeRound::Arm({.level = 5});
    RunState::Get().levelSeeds.run = 99;
    RunState::Get().levelSeeds.plays[3] = 2;
    RunState::Get().progress.record.exchanges = 9;
    RunState::Get().actedKinds.insert(GemType::Kick);

    RunState::Reset();
    const RunState fresh;
    EXPECT_EQ(GameController::Score, 0);
    EXPECT_EQ(GameController::PlayerName, "");
    EXPECT_FALSE(GameController::IsCalm);
    EXPECT_EQ(GameController::FactSet, "mixed");
    EXPECT_EQ(GameController::PlayerColor, fresh.playerColor);
    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_FALSE(PracticeRound::Active());
    // Begin would start a round that was still waiting.
    PracticeRound::Begin();
    EXPECT_FALSE(PracticeRound::Active()) << "nothing armed either";
    EXPECT_FALSE(RunState::Get().levelSeeds.run);
    EXPECT_TRUE(RunState::Get().levelSeeds.plays.empty());
    EXPECT_EQ(Progress::Record().exchanges, 0);
    EXPECT_TRUE(RunState::Get().actedKinds.empty());
}

} // namespace
} // namespace nb
