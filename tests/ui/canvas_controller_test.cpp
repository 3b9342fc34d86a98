/*
 * Plays the game's screens without a window and checks the menu, HUD, pause, result, level and
 * settings screens against the game state, the time scale and the stored preferences. A test first
 * writes preferences and fixture flags, then loads "Main", whose registered builder makes the game
 * controller and the canvas anew. Taps, key presses or direct calls then act on that scene, and
 * frames of 1/60 s are run until the effect is due. Game values are statics of GameController and
 * outlive a scene load, while cc and gc belong to one loaded scene and must be fetched again after
 * a reload.
 */
#include "ui/canvas_controller.h"

#include "combat/world_links.h"
#include "content/canvas.h"
#include "core/a.h"
#include "core/dev_build.h"
#include "core/game_settings.h"
#include "core/game_controller.h"
#include "core/type_cast.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "platform/ui/input_field.h"
#include "support/recorded_cues.h"
#include "ui/format_txt.h"
#include "ui/game_over.h"
#include "ui/hud_time.h"
#include "ui/leader_board.h"
#include "ui/level_bar.h"
#include "ui/level_completed.h"
#include "ui/new_best.h"
#include "ui/screens_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace nb {
namespace {

// The scene "Main" reduced to the game controller and the canvas, loaded and past its first
// frame; the game controller reaches the canvas through CanvasLinks.
class CanvasControllerTest : public test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Takes the place of the recording links that the base SetUp has just installed, so that
        // the game controller's calls reach the real canvas. In the other order the recording
        // links would win.
        GameController::SetLinks(std::make_shared<CanvasLinks>());
        // The builder runs at each load of "Main", reloads included, and reads the fixture's flags
        // at that moment. A test can therefore set them after SetUp, as long as it does so before
        // Load.
        SceneManager::Register("Main", [this](Scene&) {
            GameController* gc = SceneObject::Create("GameController")->AddComponent<GameController>();
            gc->isStartButton = isStartButton;
            gc->isPauseButton = isPauseButton;
            // At 1/60 s a frame these waits are 30 and 18 frames; the frame counts in the result
            // and level tests depend on them.
            gc->gameOverWaitTime = 0.5f;
            gc->levelCompletedWaitTime = 0.3f;
            BuildMainCanvas();
            // Taken out at once, while the scene is still being built, so that the first frame
            // already runs without the field.
            if (withoutNameField) DestroyImmediate(SceneObject::Find("Canvas/Menu/Card/PlayerName"));
        });
    }
    // Runs one frame after the load so that the scene's first run has set the state, the menu and
    // the texts, then points cc and gc at the new scene's components.
    void Load() {
        engine_->LoadSceneNow("Main");
        Frame();
        cc = A::CC();
        gc = A::GC();
    }
    // The object must be active to be found. A missing one fails the test but still returns the
    // origin, so the script goes on with a tap at (0, 0) instead of dereferencing null.
    static Vec2 Centre(const char* path) {
        SceneObject* go = SceneObject::Find(path);
        EXPECT_TRUE(go) << path;
        return go ? go->GetComponent<RectTransform>()->screenRect().center() : Vec2{};
    }
    // Find passes over inactive objects, so a hidden screen and a missing one both give false
    // here.
    static bool Shown(const char* path) { return SceneObject::Find(path) != nullptr; }
    static std::string TextOf(FormatTxt* formatted) { return formatted->txt->text; }
    // Empties the name field with the keyboard and types `name`.
    void TypeName(const std::string& name) {
        InputScript script;
        // The tap focuses the field and End puts the caret behind the text, so that each backspace
        // removes a character. Twenty of them clear names of up to 20 characters; a longer one
        // would keep its beginning.
        script.Tap(Centre("Canvas/Menu/Card/PlayerName")).PressKey(Key::End);
        for (size_t i = 0; i < 20; ++i)
            script.PressKey(Key::Backspace);
        if (!name.empty()) script.Type(name);
        Run(std::move(script));
    }
    void PressPlay() { Run(InputScript().Tap(Centre("Canvas/Menu/Card/Play"))); }

    // Copied into the scene by its builder: a change after Load shows only from the next load on.
    bool isStartButton = true;
    bool isPauseButton = false;
    bool withoutNameField = false;
    // Null until Load. Both are plain pointers into the loaded scene, so they dangle after a
    // reload; a test that watches for the reload holds a Ref instead.
    CanvasController* cc = nullptr;
    GameController* gc = nullptr;
};

TEST_F(CanvasControllerTest, FirstRunShowsTheMenuWithTheStoredNameAndTheCounters) {
    // Stored before Load, because the figures are read when the scene starts.
    Prefs::SetFloat("Score", 3.5f);
    Prefs::SetFloat("Best", 9);
    Prefs::SetInt("Coin", 7);
    Prefs::SetInt("Diamond", 2);
    Prefs::SetInt("Level", 4);
    Prefs::SetString("PlayerName", "Ann");
    Load();

    EXPECT_TRUE(cc->menu->activeSelf());
    // The hidden screens are reached through the controller's own references, since a search by
    // path would not find them.
    for (SceneObject* hidden :
         {cc->hud.get(), cc->gameOverComplete->sceneObject(), cc->gameOverUnCompleted->sceneObject(),
          cc->newBest->sceneObject(), cc->levelCompleted->sceneObject(), cc->pause.get()})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
    EXPECT_EQ(cc->playerNameInp()->text(), "Ann");
    EXPECT_EQ(GameController::PlayerName, "Ann");

    EXPECT_EQ(TextOf(cc->hudScore.get()), "<b>SCORE</b> 3.5");
    EXPECT_EQ(TextOf(cc->hudBest.get()), "BEST 9");
    EXPECT_EQ(TextOf(cc->hudCoin.get()), "COIN 7");
    EXPECT_EQ(TextOf(cc->hudDiamond.get()), "GEM 2");
    EXPECT_EQ(TextOf(cc->hudKills.get()), "KO 0");
    EXPECT_EQ(TextOf(cc->hudLife.get()), "LIFE 1");
    // The bar shows the stored level and the one after it, 4 and 5, with no progress filled in
    // yet.
    EXPECT_EQ(cc->hudLevelBar->curLvlTxt->text, "4");
    EXPECT_EQ(cc->hudLevelBar->nxtLvlTxt->text, "5");
    EXPECT_EQ(cc->hudLevelBar->lvlTxt->text, "LEVEL 4");
    EXPECT_EQ(cc->hudLevelBar->scrImg->fillAmount, 0.0f);

    // 75.9 s is 1 minute and 15.9 s; the fraction is cut off and not rounded up, which gives
    // 01:15.
    cc->HudTime(75.9f);
    EXPECT_EQ(cc->hudTime->txt->text, "01:15");

    // The game's links stack the world part on the canvas part; HUD pushes still reach here.
    WithWorldLinks<CanvasLinks> gameLinks;
    gameLinks.HudCoin(12);
    EXPECT_EQ(TextOf(cc->hudCoin.get()), "COIN 12");
}

TEST_F(CanvasControllerTest, TheTypedNameIsStoredAndShownAfterAReload) {
    Load();
    EXPECT_EQ(cc->playerNameInp()->text(), "Player") << "nothing stored yet";
    TypeName("Ann");
    EXPECT_EQ(GameController::State, GameState::Starting) << "typing does not start play";
    PressPlay();
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Ann");
    EXPECT_EQ(GameController::PlayerName, "Ann");
    EXPECT_EQ(GameController::State, GameState::Playing);
    EXPECT_FALSE(cc->menu->activeSelf());
    EXPECT_TRUE(cc->hud->activeSelf());

    // The two frames cover the load and the first run of the new scene. The old cc is gone by
    // then, so it is fetched again before use.
    A::Replay(0);
    Frame(2);
    cc = A::CC();
    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_EQ(cc->playerNameInp()->text(), "Ann");
    TypeName("Bob");
    PressPlay();
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Bob");

    A::Replay(0);
    Frame(2);
    // cc is stale from here on; the rest of the test goes through object paths and preferences
    // only.
    TypeName("");
    PressPlay();
    EXPECT_TRUE(Prefs::HasKey("PlayerName"));
    // The fallback differs from the expected text, so a missing key could not pass for a stored
    // empty name.
    EXPECT_EQ(Prefs::GetString("PlayerName", "unset"), "") << "an emptied field stores the empty name";
}

TEST_F(CanvasControllerTest, WithoutANameFieldPlayStoresTheCurrentName) {
    withoutNameField = true;
    Prefs::SetString("PlayerName", "Ann");
    Load();
    EXPECT_EQ(cc->playerNameInp(), nullptr);
    EXPECT_EQ(GameController::PlayerName, "") << "not loaded without the field";
    // The base fixture cleared PlayerName and nothing has loaded it, so Play writes the empty name
    // over the stored "Ann".
    cc->Play();
    EXPECT_EQ(Prefs::GetString("PlayerName", "unset"), "") << "no name: the empty string";
    EXPECT_EQ(GameController::State, GameState::Playing);
}

TEST_F(CanvasControllerTest, TapsStartAndResumeUnlessTheButtonsAreRequired) {
    struct Case {
        bool startButton, pauseButton;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "isStartButton " << c.startButton << ", isPauseButton " << c.pauseButton);
        isStartButton = c.startButton;
        isPauseButton = c.pauseButton;
        // The first pass leaves the state at Playing; the first run after this load brings it back
        // to Starting, with a new controller that has the second case's flags.
        Load();
        // On the 1280 x 720 screen this point is halfway across and 40 units from an edge, away
        // from the buttons. With the buttons required, a tap here must change nothing.
        Run(InputScript().Tap({640, 680}));
        EXPECT_EQ(GameController::State, c.startButton ? GameState::Starting : GameState::Playing);
        if (c.startButton) PressPlay();
        ASSERT_EQ(GameController::State, GameState::Playing);

        Run(InputScript().Tap(Centre("Canvas/Hud/PauseButton")));
        EXPECT_EQ(GameController::State, GameState::Pause);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        Run(InputScript().Tap({640, 680}));
        EXPECT_EQ(GameController::State, c.pauseButton ? GameState::Pause : GameState::Playing);
        // Without a required button the tap above has already resumed the game; the checks below
        // hold for both ways.
        if (c.pauseButton) Run(InputScript().Tap(Centre("Canvas/Pause/Card/Resume")));
        EXPECT_EQ(GameController::State, GameState::Playing);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(cc->pause->activeSelf());
        EXPECT_TRUE(cc->hud->activeSelf());
    }
}

TEST_F(CanvasControllerTest, PauseFreezesOneFrameLaterAndATapResumes) {
    Load();
    gc->Play();
    cc->Pause(0);
    EXPECT_EQ(GameController::State, GameState::Playing) << "a wait of 0 lasts one frame";
    Frame();
    EXPECT_EQ(GameController::State, GameState::Pause);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(cc->pause->activeSelf());
    EXPECT_TRUE(cc->hud->activeSelf()) << "the HUD stays under the pause panel";
    // tmpGs keeps the state from before the pause. The second Pause below must leave it at Playing
    // and not record Pause over it.
    EXPECT_EQ(cc->tmpGs(), GameState::Playing);

    cc->Pause(0);
    Frame();
    EXPECT_EQ(cc->tmpGs(), GameState::Playing) << "a pause while paused is ignored";

    // Press and release are fed by hand, one frame each, to look at the state in between: still
    // Pause after the press's frame, Playing after the next.
    Input::FeedPointerDown({640, 680});
    Frame();
    EXPECT_EQ(GameController::State, GameState::Pause) << "the tap's frame";
    Input::FeedPointerUp({640, 680});
    Frame();
    EXPECT_EQ(GameController::State, GameState::Playing);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Without a pause panel nothing changes.
    cc->pause.reset();
    cc->Pause(0);
    // Two frames are one more than a wait of 0 needs, so a pause that did take effect would show.
    Frame(2);
    EXPECT_EQ(GameController::State, GameState::Playing);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(CanvasControllerTest, ResultScreensAfterTheirWait) {
    struct Case {
        float score, best;
        bool isNewBest, isComplete;
        const char* screen;
        // bestShown is the figure expected on a game-over screen; the NewBest case does not check
        // it, hence its 0. bestStored is the preference once the screen is up.
        float bestShown, bestStored;
    } cases[] = {
        {0, 0, true, true, "GameOverComplete", 0, 0},      // equal is no new best
        {5, 3, true, true, "NewBest", 0, 5},               // beaten: the new-best screen only
        {5, 3, false, false, "GameOverUnCompleted", 5, 5}, // beaten without it: best shown is the new one
        {2, 3, true, false, "GameOverUnCompleted", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen + std::string(" ") + std::to_string(c.score));
        // Both figures are written anew for each case, since the pass before has stored its own
        // best and set the score to 0.
        Prefs::SetFloat("Best", c.best);
        Prefs::SetFloat("Score", c.score);
        Load();
        // Set after Load, because each load makes a new GameController.
        gc->isNewBest = c.isNewBest;
        gc->Play();
        test::RecordedCues heard;
        A::GameOver(c.isComplete);
        // 28 frames are 0.467 s, short of the 0.5 s wait. The 4 frames further down make it 32, or
        // 0.533 s, so the screen must have come up by then.
        Frame(28);
        EXPECT_TRUE(cc->hud->activeSelf()) << "before the wait";
        EXPECT_FALSE(Shown(("Canvas/" + std::string(c.screen)).c_str()));
        EXPECT_TRUE(heard.plays.empty()) << "the tune comes with its screen";
        Frame(4);
        EXPECT_FALSE(cc->hud->activeSelf());
        const Cue tune = std::string(c.screen) == "NewBest" ? Cue::NewBest : Cue::GameOver;
        // Comparing the whole list also shows that the tune played just once and no other cue with
        // it.
        EXPECT_EQ(heard.plays, std::vector<Cue>{tune});
        for (const char* name : {"GameOverComplete", "GameOverUnCompleted", "NewBest"})
            EXPECT_EQ(Shown(("Canvas/" + std::string(name)).c_str()), name == std::string(c.screen)) << name;
        EXPECT_EQ(Prefs::GetFloat("Best", -1), c.bestStored);
        // The stored score goes back to 0 with the result, yet the screen must still show the
        // finished game's score, as checked below.
        EXPECT_EQ(Prefs::GetFloat("Score", -1), 0.0f);
        const std::string score = "<b>SCORE</b> " + ExtensionTypeCast::Str(c.score);
        if (std::string(c.screen) == "NewBest") {
            EXPECT_EQ(TextOf(cc->newBest->score.get()), "<b>" + ExtensionTypeCast::Str(c.score) + "</b>");
        } else {
            nb::GameOver* screen = c.isComplete ? cc->gameOverComplete.get() : cc->gameOverUnCompleted.get();
            EXPECT_EQ(TextOf(screen->score.get()), score);
            EXPECT_EQ(TextOf(screen->best.get()), "BEST " + ExtensionTypeCast::Str(c.bestShown));
        }
    }
}

TEST_F(CanvasControllerTest, AMissingScreenLeavesTheHud) {
    Load();
    gc->Play();
    // Only the screen for a completed game is taken away. The one for an uncompleted game must not
    // stand in for it, and the HUD must not be hidden for nothing.
    cc->gameOverComplete.reset();
    A::GameOver(true);
    // 40 frames are 0.667 s, well past the 0.5 s wait.
    Frame(40);
    EXPECT_TRUE(cc->hud->activeSelf());
    EXPECT_FALSE(Shown("Canvas/GameOverComplete"));
    EXPECT_FALSE(Shown("Canvas/GameOverUnCompleted"));
}

TEST_F(CanvasControllerTest, LevelCompletedShowsItsScreenAndReloadsKeepingTheGameValues) {
    Prefs::SetInt("Level", 4);
    Load();
    cc->levelCompleted->time = 3; // the game's card waits for NEXT; a designer's time still reloads
    gc->Play();
    // Any value but 0 will do: the 0 at the end then proves that the new first run has reset it.
    GameController::Kills = 3;
    test::RecordedCues heard;
    A::LevelCompleted();
    // 16 frames are 0.267 s, inside the 0.3 s wait; with the 4 below it is 20 frames, or 0.333 s.
    Frame(16);
    EXPECT_FALSE(cc->levelCompleted->sceneObject()->activeSelf());
    Frame(4);
    ASSERT_TRUE(cc->levelCompleted->sceneObject()->activeSelf());
    EXPECT_EQ(heard.plays, std::vector<Cue>{Cue::LevelComplete});
    EXPECT_FALSE(cc->hud->activeSelf());
    EXPECT_EQ(TextOf(cc->levelCompleted->level.get()), "<b>LEVEL</b> 4");
    EXPECT_EQ(GameController::Level, 4) << "the game level waits for the reload";

    // The screen reloads "Main" `time` seconds after it is shown.
    Ref<CanvasController> before = cc;
    const float wait = cc->levelCompleted->time;
    // The time of 3 s is 180 frames. The screen came up around frame 18 and 20 have run, so the
    // reload is due near frame 198: this stops at 197, and the 6 frames below go past both the
    // load and the new first run.
    Frame(int(wait * 60) - 3);
    EXPECT_TRUE(before) << "not yet";
    Frame(6);
    EXPECT_FALSE(before) << "reloaded";
    // The game values live on until the new first run; once it has run they are reloaded.
    EXPECT_EQ(GameController::State, GameState::Starting);
    // The completed level counts one up, from 4 to 5, while the kills start over.
    EXPECT_EQ(GameController::Level, 5);
    EXPECT_EQ(GameController::Kills, 0);
}

// A fighter destroyed while its result screen waits takes its row with it: the screen shows
// the rows as they were when the game asked for it.
TEST_F(CanvasControllerTest, ResultScreensShowTheRowsAsTheyWereWhenAsked) {
    Load();
    auto row = std::make_unique<LeaderBoardData>("Ann", 0, 0, false, true, Color::red);
    // The list holds a plain pointer to a row this test owns and overwrites in the next statement.
    // The canvas must therefore copy what it shows during the call, 0.3 s before the screen
    // appears.
    cc->LevelCompleted(0.3f, 2, {row.get()});
    *row = LeaderBoardData(); // what is left where the fighter's row was
    Frame(20);
    ASSERT_TRUE(cc->levelCompleted->sceneObject()->activeSelf());
    // at() throws on a board without places, where [] would read past the end.
    const LeaderBoardUIData& first = cc->levelCompleted->leaderBoard->places.at(0);
    EXPECT_TRUE(first.bgImg->sceneObject()->activeSelf());
    EXPECT_EQ(first.nameTxt->text, "1. Ann") << "the result boards number their places";
}

TEST_F(CanvasControllerTest, ReplayReloadsAfterItsDelayAndStaticsSurviveUntilTheFirstRun) {
    Load();
    gc->Play();
    GameController::Kills = 3;
    Ref<CanvasController> before = cc;
    cc->Replay(1);
    // One second is 60 frames, so after 57 the old scene must still stand.
    Frame(57);
    EXPECT_TRUE(before);
    // Run frame by frame to the load: right after it the new scene stands but has not run yet.
    int frames = 0;
    // Stops on the very frame that destroys the old scene; one frame more and the statics checked
    // below would be reset already. The limit of 6 frames ends the loop if no load comes, and the
    // assertion then fails.
    while (before && frames++ < 6)
        Frame();
    ASSERT_FALSE(before) << "loaded about 1 s later";
    EXPECT_EQ(GameController::State, GameState::Playing) << "kept until the first run";
    EXPECT_EQ(GameController::Kills, 3);
    Frame();
    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_EQ(GameController::Kills, 0);
}

TEST_F(CanvasControllerTest, ALevelCompletedScreenWithoutATimeWaitsForItsReplayButton) {
    Load();
    cc->levelCompleted->time = 0;
    gc->Play();
    A::LevelCompleted();
    // 20 frames are 0.333 s, enough for the screen to come up after its 0.3 s. The 300 below are 5
    // s in which nothing may reload.
    Frame(20);
    Ref<CanvasController> before = cc;
    Frame(300);
    EXPECT_TRUE(before) << "no automatic reload";
    Run(InputScript().Tap(Centre("Canvas/LevelCompleted/Card/Next")));
    EXPECT_FALSE(before);
    Frame(); // the new level's first run, which starts its play, so that nothing waits for the next test
}

// The stored figures are a development build's rows; SAVE stores them, CLEAR asks before it
// erases everything, DONE closes the panel.
TEST_F(CanvasControllerTest, TheSettingsButtonsEditTheStoredValuesAndClearAsksFirst) {
    DevBuild::requested = true;
    Prefs::SetInt("Coin", 7);
    Load();
    // Only the load has to see this static flag. Clearing it right here keeps it from later tests
    // even when a failed ASSERT ends this one early.
    DevBuild::requested = false;
    const char* panel = "Canvas/GameSettings/Panel";
    EXPECT_FALSE(Shown(panel));
    Run(InputScript().Tap(Centre("Canvas/SettingsButton")));
    ASSERT_TRUE(Shown(panel));
    EXPECT_EQ(GameController::State, GameState::Settings);
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // The coins' field shows them; 25 typed over them and saved.
    InputField* coins = nullptr;
    // The row is found by its key, so the order of the settings does not matter.
    for (const SettingsEntry& entry : A::GS()->datas)
        if (entry.key == Data::Coin) coins = entry.go->GetComponent<InputField>();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->text(), "7");
    const Vec2 coinsAt = coins->rectTransform()->screenRect().center();
    // The field holds the single character 7, so one backspace empties it before 25 is typed.
    Run(InputScript().Tap(coinsAt).PressKey(Key::Backspace).Type("25"));
    EXPECT_EQ(GameController::Coin, 7) << "a stored figure waits for SAVE";
    Run(InputScript().Tap(Centre("Canvas/GameSettings/Panel/Card/Save")));
    EXPECT_EQ(GameController::Coin, 25);
    EXPECT_EQ(Prefs::GetInt("Coin", -1), 25);

    const char* question = "Canvas/GameSettings/Panel/ClearConfirm";
    EXPECT_FALSE(Shown(question));
    Run(InputScript().Tap(Centre("Canvas/GameSettings/Panel/Card/Clear")));
    ASSERT_TRUE(Shown(question)) << "CLEAR asks first";
    EXPECT_EQ(Prefs::GetInt("Coin", -1), 25);
    Run(InputScript().Tap(Centre("Canvas/GameSettings/Panel/ClearConfirm/Card/No")));
    EXPECT_FALSE(Shown(question));
    EXPECT_EQ(Prefs::GetInt("Coin", -1), 25) << "NO keeps everything";
    EXPECT_EQ(GameController::Coin, 25);

    Run(InputScript().Tap(Centre("Canvas/GameSettings/Panel/Card/Clear")));
    Run(InputScript().Tap(Centre("Canvas/GameSettings/Panel/ClearConfirm/Card/Yes")));
    EXPECT_FALSE(Shown(question));
    EXPECT_FALSE(Prefs::HasKey("Coin")) << "YES erases";
    // YES resets the running values and the open fields too, not just the store: the coins' field
    // reads 0 without a reload.
    EXPECT_EQ(GameController::Coin, 0);
    EXPECT_EQ(GameController::PlayerName, "Player");
    EXPECT_EQ(coins->text(), "0");

    Run(InputScript().Tap(Centre("Canvas/GameSettings/Panel/Card/Clear")));
    Run(InputScript().Tap(Centre("Canvas/GameSettings/Panel/Card/Done")));
    EXPECT_TRUE(Shown(panel)) << "the question covers the panel";
    // The question stops taps on the panel's buttons but not this key, which closes both. The
    // state goes back to Starting and time runs again.
    Run(InputScript().PressKey(Key::Escape));
    EXPECT_FALSE(Shown(panel));
    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Run(InputScript().Tap(Centre("Canvas/SettingsButton")));
    EXPECT_FALSE(Shown(question)) << "an unanswered question goes with the panel";
    Run(InputScript().Tap(Centre("Canvas/GameSettings/Panel/Card/Done")));
    EXPECT_FALSE(Shown(panel)) << "DONE closes it";
}

// A player's panel has the player's settings only: no stored figure to edit, nothing to SAVE.
TEST_F(CanvasControllerTest, APlayersSettingsPanelHasNoStoredFigures) {
    Load();
    Run(InputScript().Tap(Centre("Canvas/SettingsButton")));
    ASSERT_TRUE(Shown("Canvas/GameSettings/Panel"));
    std::vector<Data> keys;
    for (const SettingsEntry& entry : A::GS()->datas) {
        keys.push_back(entry.key);
        // There is no SAVE button here, so a setting that did not store itself on change would be
        // lost.
        EXPECT_TRUE(entry.storedOnChange) << DataName(entry.key);
    }
    for (Data figure : {Data::Level, Data::Score, Data::Best, Data::Coin, Data::Diamond})
        EXPECT_EQ(std::count(keys.begin(), keys.end(), figure), 0) << DataName(figure);
    // A setting added to or taken from the player's panel changes this count.
    EXPECT_EQ(keys.size(), 8u);
    EXPECT_FALSE(Shown("Canvas/GameSettings/Panel/Card/Save"));
    // Looks through the texts under the settings object as well, so a figure that is shown without
    // an entry in datas is caught too.
    for (Text* text : SceneObject::Find("Canvas/GameSettings")->GetComponentsInChildren<Text>())
        for (const char* caption : {"Coins", "Diamonds", "Score", "Level", "Best"})
            EXPECT_NE(text->text, caption);
}

} // namespace
} // namespace nb
