// The pause card's RESTART and MENU, and NEXT on the level-completed screen, pressed as a
// player presses them.
#include "challenge/challenge_code.h"
#include "challenge/level_code.h"
#include "core/practice_round.h"
#include "core/progress.h"
#include "core/run_state.h"
#include "e2e/game_fixture.h"

namespace nb {
namespace {

using test::GameTest;

class PauseAndNextTest : public GameTest {
  protected:
    void TearDown() override {
        RunState::Reset();
        GameTest::TearDown();
    }
    bool MenuShown() const {
        SceneObject* menu = SceneObject::Find("Menu");
        return menu && menu->activeInHierarchy();
    }
    // Pauses by the HUD's button, then presses `button` on the pause card.
    void PauseAndPress(const char* button) {
        TapButton("PauseButton");
        ASSERT_EQ(GameController::State, GameState::Pause);
        TapButton(button);
    }
    // Steps until a level built anew stands, watching that the start menu never shows.
    // `old` reads empty once the level it belongs to is gone (a new one may take its address).
    bool NewLevelPlaysAtOnce(const Ref<GameController>& old) {
        const GameState oldState = GameController::State;
        bool menuSeen = false;
        const bool playing = StepUntil(
            [&] {
                const GameController* now = FindObjectOfType<GameController>();
                // Once its first runs are over (they enter Starting), it is what the player sees.
                const bool started = now && !old && GameController::State != oldState;
                if (started && MenuShown()) menuSeen = true;
                return now && !old && GameController::State == GameState::Playing;
            },
            1);
        EXPECT_FALSE(menuSeen) << "the start menu came up";
        return playing;
    }
};

TEST_F(PauseAndNextTest, RestartPlaysThisLevelAgainFromItsStart) {
    ExtensionData::Set(Data::Level, 2);
    ExtensionData::Set(Data::Score, 300.0f);
    engine_->LoadSceneNow(kMainScene);
    StartPlay();
    ASSERT_TRUE(AnswerNext());
    ASSERT_TRUE(StepUntil([] { return Progress::Record().exchanges > 0; }, 10));
    const Ref<GameController> old = FindObjectOfType<GameController>();

    PauseAndPress("Restart");
    ASSERT_TRUE(NewLevelPlaysAtOnce(old));
    EXPECT_EQ(GameController::Level, 2);
    EXPECT_EQ(GameController::Score, 300) << "the level's points are won again";
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Progress::Record().exchanges, 0);
    EXPECT_EQ(ExtensionData::Get<int>(Data::Level), 2);
    ASSERT_NE(WaitForEquation(), nullptr) << "the player walks up and fights";
}

TEST_F(PauseAndNextTest, MenuLeavesForTheStartMenu) {
    StartPlay();
    const Ref<GameController> old = FindObjectOfType<GameController>();
    PauseAndPress("Menu");
    ASSERT_TRUE(StepUntil([&] { return !old && FindObjectOfType<GameController>(); }, 1));
    Step(3);
    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PauseAndNextTest, NextStartsTheNextLevelAtOnce) {
    StartPlay();
    ASSERT_TRUE(AnswerNext());
    FindObjectOfType<GameController>()->LevelCompleted();
    const Ref<GameController> old = FindObjectOfType<GameController>();
    ASSERT_TRUE(StepUntil(
        [] {
            SceneObject* next = SceneObject::Find("Next");
            return next && next->activeInHierarchy();
        },
        5));
    TapButton("Next");
    ASSERT_TRUE(NewLevelPlaysAtOnce(old));
    EXPECT_EQ(GameController::Level, 2);
    ASSERT_NE(WaitForEquation(), nullptr);
}

TEST_F(PauseAndNextTest, RestartInAPracticeRoundPlaysItsCodeAgain) {
    const ChallengeCode code{41, "times2-5", false, 2};
    LevelCode::Use(code);
    engine_->LoadSceneNow(kMainScene);
    StartPlay();
    const Ref<GameController> old = FindObjectOfType<GameController>();
    PauseAndPress("Restart");
    ASSERT_TRUE(NewLevelPlaysAtOnce(old));
    EXPECT_TRUE(PracticeRound::Active());
    EXPECT_EQ(LevelCode::Current(), EncodeCode(code));
    EXPECT_EQ(ExtensionData::Get<int>(Data::Level), 1) << "the player's own level";
}

} // namespace
} // namespace nb
