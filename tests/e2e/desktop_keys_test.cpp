// The game played from the keyboard where a desktop player expects it, and the pause and the
// settings reached as a player reaches them.
#include "e2e/game_fixture.h"

#include "core/game_settings.h"
#include "platform/ui/input_field.h"
#include "ui/default_button.h"

namespace nb {
namespace {

using test::GameTest;

class DesktopKeysTest : public GameTest {
  protected:
    void Press(Key key) {
        Input::Play(std::make_shared<InputScript>(InputScript().PressKey(key)));
        Step(2);
    }
    void Type(const std::string& text) {
        Input::Play(std::make_shared<InputScript>(InputScript().Type(text)));
        Step(2);
    }
    bool SettingsOpen() {
        GameSettings* settings = FindObjectOfType<GameSettings>();
        return settings && settings->panelSettings && settings->panelSettings->activeInHierarchy();
    }
};

// Ctrl+A selects the stored name in the menu's field, typing replaces it, and Enter presses PLAY
// with the new name.
TEST_F(DesktopKeysTest, CtrlAThenANameAndEnterStartsPlayUnderThatName) {
    ExtensionData::Set(Data::PlayerName, std::string("Ann"));
    engine_->LoadSceneNow(kMainScene);
    Step(2);
    InputField* field = A::CC()->playerNameInp();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->text(), "Ann");
    Press(Key::SelectAll);
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(field->allSelected());
    Type("Bob");
    EXPECT_EQ(field->text(), "Bob");
    ASSERT_EQ(GameController::State, GameState::Starting);
    Press(Key::Enter);
    EXPECT_EQ(GameController::State, GameState::Playing);
    EXPECT_EQ(ExtensionData::Get<std::string>(Data::PlayerName), "Bob");
}

// Escape pauses and resumes; SETTINGS pressed on the pause opens its panel over it, Escape closes
// the panel back to the pause (time still stopped), and a tap beside the buttons resumes.
TEST_F(DesktopKeysTest, EscapePausesAndSettingsOpenOverThePause) {
    StartPlay();
    ASSERT_NE(WaitForEquation(), nullptr);
    Press(Key::Escape);
    EXPECT_EQ(GameController::State, GameState::Pause);
    EXPECT_EQ(Time::timeScale(), 0);
    Press(Key::Escape);
    EXPECT_EQ(GameController::State, GameState::Playing);
    EXPECT_EQ(Time::timeScale(), 1);

    TapButton("PauseButton");
    ASSERT_EQ(GameController::State, GameState::Pause);
    TapButton("SettingsButton");
    EXPECT_TRUE(SettingsOpen());
    EXPECT_EQ(GameController::State, GameState::Settings);
    Press(Key::Escape);
    EXPECT_FALSE(SettingsOpen());
    EXPECT_EQ(GameController::State, GameState::Pause);
    EXPECT_EQ(Time::timeScale(), 0) << "back to the pause, the fight stays stopped";
    TapButton("SettingsButton");
    TapButton("Done");
    EXPECT_EQ(GameController::State, GameState::Pause);
    EXPECT_EQ(Time::timeScale(), 0);

    Input::Play(std::make_shared<InputScript>(InputScript().Tap({20, float(Screen::height) / 2})));
    Step(3);
    EXPECT_EQ(GameController::State, GameState::Playing) << "a tap on the dim layer resumes";
}

// Enter presses the button of the screen in front: RESUME over the fight, the result screen's
// button, and nothing while only the HUD is up.
TEST_F(DesktopKeysTest, EnterPressesTheShownScreensDefaultButton) {
    StartPlay();
    ASSERT_NE(WaitForEquation(), nullptr);
    EXPECT_EQ(DefaultButton::Shown(), nullptr);
    Press(Key::Enter);
    EXPECT_EQ(GameController::State, GameState::Playing);
    TapButton("PauseButton");
    ASSERT_NE(DefaultButton::Shown(), nullptr);
    EXPECT_EQ(DefaultButton::Shown()->sceneObject()->name, "Resume");
    TapButton("SettingsButton");
    EXPECT_EQ(DefaultButton::Shown(), nullptr) << "the panel covers RESUME";
    Press(Key::Escape);
    Press(Key::Enter);
    EXPECT_EQ(GameController::State, GameState::Playing);

    A::GC()->GameOver(true);
    ASSERT_TRUE(StepUntil([] { return DefaultButton::Shown() != nullptr; }, 3));
    Ref<GameController> before = A::GC();
    Press(Key::Enter);
    Step(2);
    EXPECT_FALSE(before) << "PLAY AGAIN reloads Main";
    EXPECT_EQ(GameController::State, GameState::Starting);
}

} // namespace
} // namespace nb
