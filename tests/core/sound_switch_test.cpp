/*
 * Follows the sound setting from the M key to the player that sounds it. SoundSwitch flips
 * GameController::IsSound, stores it in Prefs and updates an open settings panel; changes made
 * elsewhere reach the player on the next frame. RecordedCues stands in as that player for as long
 * as it lives, collecting the cues and the latest on and music states. The fixture starts with
 * sound on and music off, and the last case checks the clicks of buttons and toggles against the
 * same record.
 */
#include "core/sound_switch.h"

#include "core/game_controller.h"
#include "core/game_settings.h"
#include "core/sound.h"
#include "platform/prefs.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "support/recorded_cues.h"
#include "ui/screens_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace nb {
namespace {

using test::RecordedCues;

class SoundSwitchTest : public test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        GameController::IsSound = true;
        GameController::IsMusic = false;
        soundSwitch = SceneObject::Create("SoundSwitch")->AddComponent<SoundSwitch>();
    }
    void PressM() {
        Input::FeedKey(Key::M);
        Frame();
    }

    // Built with the fixture, before SetUp runs, so the recorder is installed by the time the
    // switch component is created.
    RecordedCues heard;
    SoundSwitch* soundSwitch = nullptr;
};

TEST(SoundTest, CuesGoToTheInstalledPlayerAndToSilenceWithoutOne) {
    std::vector<Cue> plays;
    {
        RecordedCues heard;
        Sound::Play(Cue::Heal);
        Sound::SetOn(false);
        Sound::SetMusic(true);
        EXPECT_EQ(heard.plays, std::vector<Cue>{Cue::Heal});
        EXPECT_FALSE(heard.on);
        EXPECT_TRUE(heard.music);
        // Copied out because the recorder dies with this block, and its end is what brings the
        // silence back.
        plays = heard.plays;
    }
    Sound::Play(Cue::Punch); // the silent stand-in took over: nothing to see, nothing crashes
    EXPECT_EQ(plays.size(), 1u);

    std::set<std::string> names;
    // A set drops repeats, so a name shared by two cues would leave fewer than kCueCount entries.
    for (int i = 0; i < kCueCount; ++i)
        names.insert(CueName(Cue(i)));
    EXPECT_EQ(names.size(), size_t(kCueCount));
    EXPECT_STREQ(CueName(Cue::ShieldBlock), "ShieldBlock");
}

TEST_F(SoundSwitchTest, TheMKeyFlipsAndStoresTheSwitchAndAClickSaysSoundIsBack) {
    PressM();
    EXPECT_FALSE(GameController::IsSound);
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(Prefs::GetInt("IsSound", -1), 0);
    EXPECT_FALSE(heard.on);
    EXPECT_TRUE(heard.plays.empty());

    PressM();
    EXPECT_TRUE(GameController::IsSound);
    EXPECT_EQ(Prefs::GetInt("IsSound", -1), 1);
    EXPECT_TRUE(heard.on);
    EXPECT_EQ(heard.plays, std::vector<Cue>{Cue::ButtonClick});
}

TEST_F(SoundSwitchTest, MIsALetterWhileATextFieldTakesTyping) {
    SceneObject* go = Box("Name", canvas->transform(), {0, 0}, {300, 40});
    go->AddComponent<Image>();
    InputField* field = go->AddComponent<InputField>();
    Run(InputScript().Tap({10, 10}));
    ASSERT_TRUE(field->isFocused());
    // The letter is fed both as text and as a key: the field takes the first, and the switch must
    // ignore the second.
    Input::FeedText("m");
    PressM();
    EXPECT_EQ(field->text(), "m");
    EXPECT_TRUE(GameController::IsSound);

    Input::FeedKey(Key::Enter);
    Frame();
    PressM();
    EXPECT_FALSE(GameController::IsSound) << "the edit is over";
}

TEST_F(SoundSwitchTest, EverySwitchChangeIsHeardOnTheNextFrame) {
    // As the settings panel's Save or Clear, or a first run reading the store, would set them.
    GameController::IsSound = false;
    // Both values are the reverse of what SetUp left, so neither check can pass without an update.
    GameController::IsMusic = true;
    Frame();
    EXPECT_FALSE(heard.on);
    EXPECT_TRUE(heard.music);
}

TEST_F(SoundSwitchTest, AnOpenPanelShowsTheFlippedSwitchSoThatItsSaveKeepsIt) {
    SceneObject* root = Box("GameSettings", canvas->transform(), {0, 0}, {1280, 720});
    Box("Panel", root->transform(), {0, 0}, {1280, 720});
    SceneObject* toggleGo = Box("Toggle", root->transform()->GetChild(0), {100, 100}, {60, 30});
    toggleGo->AddComponent<Image>();
    Toggle* toggle = toggleGo->AddComponent<Toggle>();
    GameSettings* settings = root->AddComponent<GameSettings>();
    settings->datas = {{Data::IsSound, toggleGo}};
    soundSwitch->settings = settings;
    settings->Show();
    ASSERT_TRUE(toggle->isOn());

    PressM();
    EXPECT_FALSE(toggle->isOn());
    // Save writes what the toggle shows: had it stayed on, this would store 1 and undo the key
    // press.
    settings->Save();
    EXPECT_EQ(Prefs::GetInt("IsSound", -1), 0);
    EXPECT_FALSE(GameController::IsSound);
    settings->Done();
}

TEST_F(SoundSwitchTest, EveryPressOfAButtonOrToggleClicksOnce) {
    SceneObject* buttonGo = Box("Button", canvas->transform(), {0, 0}, {100, 40});
    buttonGo->AddComponent<Image>();
    Button* button = buttonGo->AddComponent<Button>();
    SceneObject* toggleGo = Box("Toggle", canvas->transform(), {200, 0}, {100, 40});
    toggleGo->AddComponent<Image>();
    toggleGo->AddComponent<Toggle>();
    int clicks = 0;
    button->onClick.Subscribe(button, [&] { ++clicks; });

    Run(InputScript().Tap({10, 10}).Tap({210, 10}));
    button->Press(); // as a key standing for it would
    // The tap and Press() each reach the button's handler, making 2; the toggle's tap adds a sound
    // but no call, making 3 cues.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(heard.plays, (std::vector<Cue>{Cue::ButtonClick, Cue::ButtonClick, Cue::ButtonClick}));

    heard.plays.clear();
    button->interactable = false;
    Run(InputScript().Tap({10, 10}));
    button->Press();
    EXPECT_TRUE(heard.plays.empty()) << "a button that does not act is not heard";
}

} // namespace
} // namespace nb
