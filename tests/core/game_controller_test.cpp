/*
 * Drives a game controller through frames, taps and direct calls, then checks its state, the calls
 * recorded by its links, the events it raises and what it leaves in the prefs store. The game
 * values are static, so they outlive a controller; its first run, in the first frame after it is
 * added, overwrites many of them from the store. A test therefore writes stored values before that
 * frame and sets values in play after it. Playing() takes a controller through that order, and
 * Count() turns an event into a number to compare.
 */
#include "core/game_controller.h"

#include "core/a.h"
#include "core/core_fixture.h"
#include "core/extension_data.h"
#include "core/level_number.h"
#include "core/type_cast.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/window_icon.h"
#include "platform/scene_manager.h"

#include <gtest/gtest.h>

#include <climits>

namespace nb {
namespace {

using test::CoreTest;
using Strings = std::vector<std::string>;

class GameControllerTest : public CoreTest {
  protected:
    // A controller past its first run, playing.
    GameController* Playing() {
        // The frame has to come before Play(), because the first run sets the state to Starting
        // and would undo it. Clearing the recorded calls last leaves a test with just those its
        // own steps cause.
        GameController* gc = AddController();
        Frame();
        gc->Play();
        links_->calls.clear();
        return gc;
    }
    // Returns an index into counters_, not the count itself, so a test can read the count again
    // after each step. The handler and the vector share one heap int, which stays put when the
    // vector grows. The connection goes to the caller through keep.
    int Count(GameController::GameEvent& event, Connection& keep) {
        auto count = std::make_shared<int>(0);
        keep = event += [count](GameController*, const GameEventArgs&) { ++*count; };
        counters_.push_back(count);
        return int(counters_.size()) - 1;
    }
    int Raised(int counter) const { return *counters_[counter]; }

    std::vector<std::shared_ptr<int>> counters_;
};

TEST_F(GameControllerTest, DefaultsOfTheDesignerSettings) {
    GameController* gc = AddController();
    EXPECT_FALSE(gc->isStartButton);
    EXPECT_TRUE(gc->isNewBest);
    EXPECT_FALSE(gc->isPauseButton);
    EXPECT_EQ(gc->gameTime, 120.0f);
    EXPECT_EQ(gc->LbhPlayerCol, (Color{1, 1, 1, 100 / 255.0f}));
    EXPECT_EQ(gc->LbhBotCol, (Color{0, 0, 0, 100 / 255.0f}));
    EXPECT_EQ(gc->LbgBotCol, Color::clear);
    EXPECT_EQ(gc->showFollowLive, 3);
    EXPECT_EQ(gc->followType, FollowType::None);
    EXPECT_EQ(ExtensionTypeCast::HexStr(gc->playerCol, false, false), "F44336");
    const char* botHex[] = {"E91E63", "9C27B0", "673AB7", "3F51B5", "2196F3", "03A9F4",
                            "00BCD4", "009688", "4CAF50", "8BC34A", "CDDC39", "FFEB3B",
                            "FFC107", "FF9800", "FF5722", "795548", "9E9E9E", "607D8B"};
    // Stops the test on a size mismatch, since the loop would otherwise index past the end of
    // botHex.
    ASSERT_EQ(gc->botCols.size(), std::size(botHex));
    for (size_t i = 0; i < gc->botCols.size(); ++i) {
        EXPECT_EQ(ExtensionTypeCast::HexStr(gc->botCols[i], false, false), botHex[i]) << i;
        // The six hex digits leave the alpha out, so it needs its own check.
        EXPECT_EQ(gc->botCols[i].a, 1.0f);
    }
    EXPECT_EQ(Time::targetFrameRate(), 60) << "set at creation";
    EXPECT_FALSE(gc->icon);
    EXPECT_FALSE(gc->iPhoneLaunchScreen);
    EXPECT_FALSE(gc->iPadLaunchScreen);
}

TEST_F(GameControllerTest, FirstRunGivesTheWindowTheIconWhenOneIsSet) {
    auto earlier = std::make_shared<Texture2D>(1, 1);
    WindowIcon::Set(earlier);
    AddController();
    Frame();
    EXPECT_EQ(WindowIcon::Get(), earlier) << "no icon set: the window keeps its own";

    auto icon = std::make_shared<Texture2D>(4, 4, Color::red);
    // The first controller has already had its first run, so the change of icon in the next frame
    // comes from this second one.
    GameController* gc = AddController();
    gc->icon = icon;
    EXPECT_EQ(WindowIcon::Get(), earlier) << "not before the first run";
    Frame();
    EXPECT_EQ(WindowIcon::Get(), icon);
    WindowIcon::Set(nullptr);
}

TEST_F(GameControllerTest, FirstRunLoadsTheCountersAndStartsTheLevel) {
    Prefs::SetFloat("Score", 3.5f);
    Prefs::SetFloat("Best", 9);
    Prefs::SetInt("Coin", 7);
    Prefs::SetInt("Diamond", 2);
    Prefs::SetInt("Level", 4);
    Prefs::SetInt("IsVibration", 1);
    Prefs::SetInt("PlayerSkinIdx", 1);
    Prefs::SetString("PlayerName", "Ann");
    Prefs::SetInt("IsSound", 0);
    Prefs::SetInt("IsMusic", 1);
    // Differs from the stored "Ann", so a first run that loaded the name would show.
    GameController::PlayerName = "kept";

    GameController* gc = AddController();
    // Set after the component is added but before its first run, which copies it into the static
    // GameTime.
    gc->gameTime = 90;
    EXPECT_EQ(GameController::State, GameState::Shifting) << "nothing before the first run";
    Frame();

    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_EQ(GameController::GameTime, 90.0f);
    EXPECT_EQ(GameController::Score, 3.5f);
    EXPECT_EQ(GameController::Coin, 7);
    EXPECT_EQ(GameController::Diamond, 2);
    EXPECT_EQ(GameController::Level, 4);
    EXPECT_TRUE(GameController::IsVibration);
    EXPECT_EQ(GameController::PlayerSkinIdx, 1);
    EXPECT_FALSE(GameController::IsSound);
    EXPECT_TRUE(GameController::IsMusic);
    EXPECT_EQ(GameController::Kills, 0);
    EXPECT_EQ(GameController::Life, 1);
    EXPECT_EQ(GameController::PlayerName, "kept") << "the canvas controller loads the name";
    // The whole list is compared, so the order counts too: the HUD gets the loaded values first,
    // then the bots are made, and SetDatas comes last.
    EXPECT_EQ(links_->calls,
              (Strings{"HudScore 3.5", "HudBest 9", "HudCoin 7", "HudDiamond 2", "HudKills 0", "HudLife 1",
                       "HudLevelBar 4 0 0 '' 1", "InstantiateBots 6", "SetDatas"}));
}

// Records the game state its first run sees.
class EarlyComer : public MB {
  public:
    // Begins as the state that holds before a first run, so the test passes only if OnStart runs
    // after the controller has set Starting.
    GameState seen = GameState::Shifting;
    void OnStart() override { seen = GameController::State; }
};

TEST_F(GameControllerTest, FirstRunComesBeforeOtherComponents) {
    // Added before the controller, so that order of creation alone would let it run first and see
    // Shifting.
    EarlyComer* early = SceneObject::Create("Early")->AddComponent<EarlyComer>();
    AddController();
    Frame();
    EXPECT_EQ(early->seen, GameState::Starting);
}

TEST_F(GameControllerTest, SettingsPanelReachesTheGameValuesByName) {
    GameController* gc = AddController();
    Reflection::SetField(*gc, "Coin", Boxed{25});
    Reflection::SetField(*gc, "PlayerName", Boxed{std::string("Ann")});
    EXPECT_EQ(GameController::Coin, 25);
    EXPECT_EQ(GameController::PlayerName, "Ann");
    for (const char* name : {"Score", "Level", "Diamond", "IsVibration", "PlayerSkinIdx"})
        EXPECT_NE(Reflection::FindField(*gc, name), nullptr) << name;
}

TEST_F(GameControllerTest, FirstRunOnADamagedStoreStartsWithDefaults) {
    // Keys holding another kind than the game writes (another program's values).
    Prefs::SetString("Score", "(1, x");
    Prefs::SetString("Level", "high");
    Prefs::SetFloat("IsVibration", 1.0f);
    AddController();
    ASSERT_NO_THROW(Frame());
    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_EQ(GameController::Score, 0.0f);
    EXPECT_EQ(GameController::Level, 1);
    EXPECT_TRUE(GameController::IsVibration);
}

TEST_F(GameControllerTest, TapsStartAndResumeUnlessTheButtonsAreRequired) {
    // One row gives a state, the two switches and whether a tap comes; after, calls and plays are
    // what one frame must make of it. A tap while paused asks the links to resume and leaves the
    // state at Pause: the controller does not change it itself.
    struct Case {
        GameState state;
        bool isStartButton, isPauseButton, tap;
        GameState after;
        Strings calls;
        int plays;
    };
    const Case cases[] = {
        {GameState::Starting, false, false, true, GameState::Playing, {"ShowHud"}, 1},
        {GameState::Starting, true, false, true, GameState::Starting, {}, 0},
        {GameState::Starting, false, false, false, GameState::Starting, {}, 0},
        {GameState::Pause, false, false, true, GameState::Pause, {"Resume 0"}, 0},
        {GameState::Pause, false, true, true, GameState::Pause, {}, 0},
        {GameState::Playing, false, false, true, GameState::Playing, {}, 0},
        {GameState::GameOver, false, false, true, GameState::GameOver, {}, 0},
    };
    GameController* gc = AddController();
    Frame();
    Connection keep;
    int plays = Count(GameController::OnGamePlay, keep);
    for (const Case& c : cases) {
        // Names the row in a failure message: the last digit is isPauseButton and the one before
        // it isStartButton, so a trace ending in 10 is a row that requires the start button.
        SCOPED_TRACE(int(c.state) * 100 + c.isStartButton * 10 + c.isPauseButton);
        gc->isStartButton = c.isStartButton;
        gc->isPauseButton = c.isPauseButton;
        // Written directly, so a row does not depend on the state the row before it ended in.
        GameController::State = c.state;
        links_->calls.clear();
        *counters_[plays] = 0;
        if (c.tap) Tap();
        Frame();
        EXPECT_EQ(GameController::State, c.after);
        EXPECT_EQ(links_->calls, c.calls);
        EXPECT_EQ(Raised(plays), c.plays);
        Frame(); // the tap is over
        EXPECT_EQ(Raised(plays), c.plays);
    }
}

TEST_F(GameControllerTest, PlayButtonStartsPlayFromAnyState) {
    GameController* gc = AddController();
    gc->isStartButton = true;
    Frame();
    Connection keep;
    int plays = Count(GameController::OnGamePlay, keep);
    // A tap does nothing in this state, and the start button is required as well, yet Play() looks
    // at neither.
    GameController::State = GameState::GameOver;
    gc->Play();
    EXPECT_EQ(GameController::State, GameState::Playing);
    // The first run's calls are still in the list, so only the last one is compared.
    EXPECT_EQ(links_->calls.back(), "ShowHud");
    EXPECT_EQ(Raised(plays), 1);
}

TEST_F(GameControllerTest, GameOverStoresTheResultAndPicksTheScreen) {
    // The best is replaced when the score is strictly higher, but the new-best screen also needs
    // isNewBest. With 5 over 3 the stored best becomes 5 in both rows; the row with the switch off
    // gets the plain GameOver screen, showing 5 and 5. With 2 over 3 the best stays 3.
    struct Case {
        float score, best;
        bool isNewBest;
        float storedBest;
        Strings calls;
    };
    const Case cases[] = {
        {0, 0, true, 0, {"GetDatas", "RemoveNames", "GameOver 0.5 0 0 4 rows:2 true"}}, // not strictly more
        {5, 3, true, 5, {"GetDatas", "RemoveNames", "NewBest 0.5 5 4 rows:2"}},
        {5, 3, false, 5, {"GetDatas", "RemoveNames", "GameOver 0.5 5 5 4 rows:2 true"}},
        {2, 3, true, 3, {"GetDatas", "RemoveNames", "GameOver 0.5 2 3 4 rows:2 true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " over " + std::to_string(c.best));
        // Drops the best and the zero score that the previous row stored.
        Prefs::DeleteAll();
        Prefs::SetFloat("Best", c.best);
        Prefs::SetInt("Level", 4);
        GameController* gc = Playing();
        gc->isNewBest = c.isNewBest;
        gc->gameOverWaitTime = 0.5f;
        // Has to follow Playing(), whose first run loads the score from the store.
        GameController::Score = c.score;
        // These come back through GetDatas and reach the screen call as rows:2.
        links_->rows = {nullptr, nullptr};
        Connection keep;
        int overs = Count(GameController::OnGameOver, keep);

        gc->GameOver(true);
        EXPECT_EQ(GameController::State, GameState::GameOver);
        EXPECT_EQ(links_->calls, c.calls);
        EXPECT_EQ(Raised(overs), 1);
        EXPECT_FALSE(ExtensionTypeCast::B(Data::IsWin));
        // The fallback of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(Prefs::GetFloat("Score", -1), 0.0f);
        EXPECT_EQ(ExtensionTypeCast::F(Data::Best), c.storedBest);
        EXPECT_EQ(GameController::Score, c.score) << "the game value stays for the screens";
        Destroy(gc);
        Frame();
    }
}

TEST_F(GameControllerTest, ResultsAreFinalForTheScene) {
    Prefs::SetInt("Level", 4);
    GameController* gc = Playing();
    GameController::Score = 5;
    Connection keepOver, keepDone;
    int overs = Count(GameController::OnGameOver, keepOver);
    int dones = Count(GameController::OnLevelCompleted, keepDone);
    gc->GameOver(false);
    links_->calls.clear();
    // A marker: a second game over that still stored its result would replace 42 with 0.
    Prefs::SetFloat("Score", 42);

    // The forms without rows fetch them with GetDatas and raise the event; the forms that take
    // rows do neither. These four calls therefore give two GetDatas, one more game over, which
    // makes two with the first, and one level completed.
    gc->GameOver(true);
    gc->LevelCompleted();
    gc->GameOver(true, {});
    gc->LevelCompleted({});
    EXPECT_EQ(GameController::State, GameState::GameOver);
    EXPECT_EQ(links_->calls, (Strings{"GetDatas", "GetDatas"})) << "no screen, nothing removed";
    EXPECT_EQ(Prefs::GetFloat("Score", -1), 42.0f) << "nothing stored";
    // A level completed after the game over would have stored 5.
    EXPECT_EQ(ExtensionTypeCast::I(Data::Level), 4);
    EXPECT_EQ(Raised(overs), 2) << "the wrappers still raise their events";
    EXPECT_EQ(Raised(dones), 1);
}

TEST_F(GameControllerTest, LevelCompletedStoresTheNextLevelAndKeepsTheBest) {
    Prefs::SetInt("Level", 4);
    Prefs::SetFloat("Best", 10);
    GameController* gc = Playing();
    gc->levelCompletedWaitTime = 1.5f;
    GameController::Score = 12;
    Connection keep;
    int dones = Count(GameController::OnLevelCompleted, keep);

    A::LevelCompleted();
    EXPECT_EQ(GameController::State, GameState::LevelCompleted);
    // The won level's bonus joins the score before it is stored: 2 for each of the 120 s under
    // par (no time was played) and 100 x level 4 for no wrong drop; a coin per 25 points.
    EXPECT_EQ(links_->calls, (Strings{"GetDatas", "HudScore 652", "HudCoin 26", "LevelCompleted 1.5 4 rows:0"}));
    EXPECT_EQ(Raised(dones), 1);
    EXPECT_TRUE(ExtensionTypeCast::B(Data::IsWin));
    EXPECT_EQ(ExtensionTypeCast::F(Data::Score), 652.0f);
    EXPECT_EQ(ExtensionTypeCast::I(Data::Coin), 26);
    EXPECT_EQ(ExtensionTypeCast::I(Data::Level), 5);
    EXPECT_EQ(GameController::Level, 4) << "the shown level changes at the reload";
    EXPECT_EQ(ExtensionTypeCast::F(Data::Best), 10.0f) << "the best only moves at game over";
}

TEST_F(GameControllerTest, FirstRunLoadsStoredValuesOutOfRangeAsTheDefaults) {
    // Below the range, at zero and far above it, the level reads as 1: one that is too high is not
    // cut down to the highest level.
    for (int stored : {-5, 0, INT_MAX}) {
        std::vector<std::string> warnings;
        ScopedLogSubscription listen([&](const LogMessage& m) {
            if (m.kind == LogKind::Warning) warnings.push_back(m.text);
        });
        ExtensionData::Set(Data::Level, stored);
        Prefs::SetInt("Coin", -3);
        GameController* gc = AddController();
        // The indexes below count from the first run's first call, where 2 is HudCoin and 6 is
        // HudLevelBar.
        links_->calls.clear();
        Frame();
        EXPECT_EQ(GameController::Level, 1) << stored;
        EXPECT_EQ(GameController::Coin, 0) << stored;
        EXPECT_EQ(links_->calls[2], "HudCoin 0");
        EXPECT_EQ(links_->calls[6], "HudLevelBar 1 0 0 '' 1") << stored;
        EXPECT_EQ(warnings.size(), stored == -5 ? 2u : 1u) << "one line a value: " << stored;
        Destroy(gc);
        Frame();
    }
}

TEST_F(GameControllerTest, LevelCompletedSaturatesAtTheLastLevel) {
    // The level in memory is clamped on its way to the store, without the overflow that adding 1
    // to INT_MAX would cause: INT_MAX stores kMaxLevel and INT_MIN stores 1.
    struct Case {
        int level, stored;
    } cases[] = {{kMaxLevel - 1, kMaxLevel}, {kMaxLevel, kMaxLevel}, {INT_MAX, kMaxLevel}, {INT_MIN, 1}};
    for (const Case& c : cases) {
        // Without this the INT_MIN row would still read the kMaxLevel stored by the row before it.
        Prefs::DeleteKey("Level"); // a stored level is only ever raised
        GameController* gc = Playing();
        GameController::Level = c.level; // as a settings panel or a test may set it
        gc->LevelCompleted();
        EXPECT_EQ(Prefs::GetInt("Level", 0), c.stored) << c.level;
        Destroy(gc);
        Frame();
    }
}

TEST_F(GameControllerTest, QuittingResetsTheStoredScoreAndTheTimeScale) {
    Playing();
    GameController::Score = 8;
    ExtensionData::Set(Data::Score, 8.0f);
    Time::SetTimeScale(0);
    engine_->Quit();
    EXPECT_EQ(Prefs::GetFloat("Score", -1), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameControllerTest, GameValuesSurviveAReplayUntilTheFirstRun) {
    // Loading "Main" builds a fresh controller, and the replay link asks for that load, so
    // A::Replay() below goes through a real change of scene.
    SceneManager::Register(
        "Main", [](Scene&) { SceneObject::Create("GameController")->AddComponent<GameController>(); });
    links_->onReplay = [](float) { SceneManager::LoadScene("Main"); };
    engine_->LoadSceneNow("Main");
    Frame();
    Prefs::SetFloat("Best", 100);
    A::GC()->Play();
    GameController::Score = 5;
    GameController::Kills = 3;
    A::GameOver(true);
    ASSERT_EQ(GameController::State, GameState::GameOver);
    // A Ref turns null when its object is destroyed, where a plain pointer would dangle.
    Ref<GameController> old = A::GC();

    A::Replay(0);
    Frame(); // the reload happens at the end of this frame
    EXPECT_FALSE(old) << "the old scene is gone";
    // The new controller exists but has not had its first run, so the static values still show the
    // finished game.
    EXPECT_EQ(GameController::State, GameState::GameOver);
    EXPECT_EQ(GameController::Score, 5.0f);
    EXPECT_EQ(GameController::Kills, 3);
    EXPECT_NE(A::GC(), old.get()) << "the accessor finds the new scene's controller";

    // This frame holds the new controller's first run, which loads the stored score and sets the
    // kills back to 0.
    Frame();
    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_EQ(GameController::Score, 0.0f) << "game over stored 0";
    EXPECT_EQ(GameController::Kills, 0);
}

} // namespace
} // namespace nb
