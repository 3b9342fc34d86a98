// A challenge code's level is a practice round: played through the menu's code field, won or
// lost, it leaves every stored figure of the player's own game as it was, and the next level
// is the player's own again.
#include "challenge/challenge_code.h"
#include "challenge/fact_sets.h"
#include "challenge/level_code.h"
#include "core/practice_round.h"
#include "core/progress.h"
#include "core/run_state.h"
#include "e2e/game_fixture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"

namespace nb {
namespace {

using test::GameTest;

// The player's own game, part-way through: what a code's level must leave alone.
struct OwnGame {
    // These figures differ from the fixture's code wherever both have one: level 3 against 1, calm
    // off against on, add10 against division. A value leaking from the round into the own game, or
    // the other way, therefore fails a comparison.
    int level = 3;
    float score = 420;
    float best = 9000;
    int coins = 75;
    bool calm = false;
    std::string set{"add10"};
};

class PracticeRoundTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The figures go into the store before the scene loads, so the game built by that load
        // starts from them.
        ExtensionData::Set(Data::Level, own.level);
        ExtensionData::Set(Data::Score, own.score);
        ExtensionData::Set(Data::Best, own.best);
        ExtensionData::Set(Data::Coin, own.coins);
        ExtensionData::Set(Data::IsCalm, own.calm);
        ExtensionData::Set(Data::FactSet, own.set);
        // A lost game of the player's own turns this flag false, so starting from true lets a lost
        // practice round show that it left the flag alone.
        ExtensionData::Set(Data::IsWin, true);
        engine_->LoadSceneNow(kMainScene);
        Step(2);
    }
    void TearDown() override {
        RunState::Reset();
        GameTest::TearDown();
    }

    // Matches component type, object name and being active in the hierarchy, so null means absent
    // or hidden; the tests use it both to wait for a screen and to check that one is not up.
    template <class T> T* Shown(const char* name) {
        for (T* t : FindObjectsOfType<T>())
            if (t->sceneObject()->name == name && t->sceneObject()->activeInHierarchy()) return t;
        return nullptr;
    }
    void TypeCode(const std::string& code) {
        InputField* field = Shown<InputField>("ChallengeCode");
        ASSERT_NE(field, nullptr);
        // The tap gives the field the focus before the typing, and Enter submits the code; the
        // steps after it let the script play out and the code's level come up.
        Input::Play(std::make_shared<InputScript>(
            InputScript().Tap(field->rectTransform()->screenRect().center()).Type(code).PressKey(Key::Enter)));
        Step(8);
    }
    // Reads the store, not the running game: during the round GameController::Score starts at 0
    // while the stored score must still read 420.
    void ExpectOwnGameStored() {
        EXPECT_EQ(ExtensionData::Get<int>(Data::Level), own.level);
        EXPECT_EQ(ExtensionData::Get<float>(Data::Score), own.score);
        EXPECT_EQ(ExtensionData::Get<float>(Data::Best), own.best);
        EXPECT_EQ(ExtensionData::Get<int>(Data::Coin), own.coins);
        EXPECT_EQ(ExtensionData::Get<bool>(Data::IsCalm), own.calm);
        EXPECT_EQ(ExtensionData::Get<std::string>(Data::FactSet), own.set);
        EXPECT_TRUE(ExtensionData::Get<bool>(Data::IsWin));
    }
    // The code's level, built from the menu, with the practice round's own figures.
    void PlayCode() {
        TypeCode(EncodeCode(code));
        ASSERT_TRUE(PracticeRound::Active());
        EXPECT_EQ(GameController::Level, code.level);
        EXPECT_EQ(GameController::IsCalm, code.calm);
        EXPECT_EQ(GameController::FactSet, code.set);
        EXPECT_EQ(GameController::Score, 0) << "a practice round scores on its own";
        ExpectOwnGameStored();
        StartPlay();
        ASSERT_TRUE(AnswerNext()) << "a right answer scores in the practice round";
        // Waits until the exchange is on the record, so that the round has a result of its own to
        // keep out of the store when it ends.
        ASSERT_TRUE(StepUntil([] { return Progress::Record().exchanges > 0; }, 10));
    }
    // The player's own game, as the start menu's PLAY starts it.
    void ExpectOwnGameInPlay() {
        // Compares the live figures, so it has to run before an answer is given: the first blow
        // would move the score off 420.
        EXPECT_FALSE(PracticeRound::Active());
        EXPECT_EQ(GameController::Level, own.level);
        EXPECT_EQ(GameController::Score, own.score);
        EXPECT_EQ(GameController::IsCalm, own.calm);
        EXPECT_EQ(GameController::FactSet, own.set);
    }

    OwnGame own;
    ChallengeCode code{77, "division", true, 1};
};

TEST_F(PracticeRoundTest, ALostCodeLevelSaysPracticeRoundAndPlayGoesOnWithTheOwnGame) {
    PlayCode();
    GameController::Instance()->GameOver(true);
    ASSERT_TRUE(StepUntil([&] { return Shown<Text>("Practice") != nullptr; }, 3));
    EXPECT_EQ(Shown<Text>("Practice")->text, "Practice round");
    EXPECT_NE(Shown<GameOver>("GameOverComplete"), nullptr) << "never the new-best screen";
    // Checked once the result screen is up, so that whatever ending the level stores has had its
    // chance to show.
    ExpectOwnGameStored();

    // Replay comes back to the start menu, so the level has to be started from there, whereas Next
    // goes straight into play.
    TapButton("Replay");
    Step(3);
    ASSERT_EQ(GameController::State, GameState::Starting);
    StartPlay();
    ExpectOwnGameInPlay();
}

TEST_F(PracticeRoundTest, AWonCodeLevelEarnsNoCoinsAndNextIsTheOwnGame) {
    PlayCode();
    GameController::Instance()->LevelCompleted();
    ASSERT_TRUE(StepUntil([&] { return Shown<Text>("Practice") != nullptr; }, 3));
    EXPECT_EQ(Progress::Record().coins, 0);
    // The live count must stay at 75 too, not just the stored one.
    EXPECT_EQ(GameController::Coin, own.coins);
    ExpectOwnGameStored();

    ASSERT_TRUE(StepUntil([&] { return Shown<Button>("Next") != nullptr; }, 5));
    TapButton("Next");
    ASSERT_TRUE(StepUntil([] { return GameController::State == GameState::Playing; }, 1));
    ExpectOwnGameInPlay();
    EXPECT_EQ(Shown<Text>("Practice"), nullptr);
}

TEST_F(PracticeRoundTest, TheOwnGameStillStoresItsResultsAfterAPracticeRound) {
    PlayCode();
    GameController::Instance()->GameOver(true);
    Step(2);
    // Loads the scene directly, with no button of the result screen pressed: the round must be
    // over after that as well.
    engine_->LoadSceneNow(kMainScene);
    Step(2);
    StartPlay();
    ExpectOwnGameInPlay();
    ASSERT_TRUE(AnswerNext());
    ASSERT_TRUE(StepUntil([] { return Progress::Record().exchanges > 0; }, 10));
    GameController::Instance()->GameOver(true);
    // The stored score going from 420 to 0 and the win flag from true to false show that results
    // are written again, while the level stays at 3.
    EXPECT_EQ(ExtensionData::Get<float>(Data::Score), 0) << "a lost game of its own starts again at 0";
    EXPECT_FALSE(ExtensionData::Get<bool>(Data::IsWin));
    EXPECT_EQ(ExtensionData::Get<int>(Data::Level), own.level);
}

} // namespace
} // namespace nb
