/*
 * Checks the settings panel, which pairs data keys with controls and moves values between three
 * places: the control, the static game value and the store. Opening shows the game values and
 * pauses the game, Save reads the controls into the game and the store, and Clear erases the store
 * and puts the defaults into both game and controls. How a control is read or shown is chosen by
 * the name of its object, so the fixture builds objects with exactly those names. The last test
 * calls the static control functions directly, with keys of its own for vector and colour values.
 */
#include "core/game_settings.h"

#include "core/a.h"
#include "core/color_picker.h"
#include "core/extension_data.h"
#include "core/game_controller.h"
#include "platform/prefs.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/vibration.h"
#include "ui/screens_fixture.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// Keys of other types than the game's own, for the vector and colour controls.
constexpr Data kVec3Key = Data(120), kInt3Key = Data(121), kColorKey = Data(122);
// The bool exists only so that the lambda runs during static initialisation, which registers the
// default values of the extra keys before a test asks for them.
const bool kTestKeys = [] {
    DataRegistry().emplace(kVec3Key, Vec3{1, 2, 3});
    DataRegistry().emplace(kInt3Key, Int3{4, 5, 6});
    DataRegistry().emplace(kColorKey, Color::blue);
    return true;
}();

// A settings object whose panel holds one control of each kind, stacked 60 pixels apart.
class GameSettingsTest : public test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        SceneObject* root = Box("GameSettings", canvas->transform(), {0, 0}, {1280, 720});
        panel = Box("Panel", root->transform(), {0, 0}, {1280, 720});
        // The object name, not just the component, decides how a control is treated; "Odd" below
        // carries an input field too but is not recognised.
        coin = Input("InputField", 0);
        name = Input("InputField", 1);
        toggle = Control("Toggle", 2)->AddComponent<Toggle>();
        SceneObject* dropdownGo = Control("Dropdown", 3);
        dropdown = dropdownGo->AddComponent<Dropdown>();
        dropdown->options = {{"Red", nullptr}, {"Green", nullptr}, {"Blue", nullptr}};
        slider = Control("Slider", 4)->AddComponent<Slider>();
        // The range has to hold the scores used in these tests, 40 and 12.5.
        slider->maxValue = 1000;
        vector = Control("Vector", 5);
        // The order of the children is the order of the components: child 0 is x, 1 is y and 2 is
        // z.
        for (int i = 0; i < 3; ++i)
            Box("Component", vector->transform(), {i * 120.0f, 0}, {100, 40})->AddComponent<InputField>();
        odd = Input("Odd", 6);
        // Added once the panel exists, because the component finds its panel at creation and
        // closes it at once.
        settings = root->AddComponent<GameSettings>();
        settings->datas = {{Data::Coin, coin->sceneObject()},
                           {Data::PlayerName, name->sceneObject()},
                           {Data::IsVibration, toggle->sceneObject()},
                           {Data::PlayerSkinIdx, dropdownGo},
                           {Data::Score, slider->sceneObject()}};

        // These values differ from the defaults, Level 3 against 1 and Coin 7 against 0 for
        // example, so that both showing and clearing have a visible effect.
        GameController::Coin = 7;
        GameController::PlayerName = "Ann";
        GameController::IsVibration = true;
        GameController::PlayerSkinIdx = 2;
        GameController::Score = 40;
        GameController::Level = 3;
    }
    SceneObject* Control(const char* kind, int row) {
        // Row 0 covers y 600 to 640 and row 1 covers 540 to 580. The taps at 620 and 560 in the
        // typing test aim at the middle of these rows, so a change here has to be carried over
        // there.
        SceneObject* go = Box(kind, panel->transform(), {100, 600 - row * 60.0f}, {300, 40});
        go->AddComponent<Image>();
        return go;
    }
    InputField* Input(const char* kind, int row) {
        InputField* field = Control(kind, row)->AddComponent<InputField>();
        field->textComponent = Box("Text", field->transform(), {0, 0}, {300, 40})->AddComponent<Text>();
        return field;
    }
    std::string Child(int i) {
        return vector->transform()->GetChild(i)->sceneObject()->GetComponent<InputField>()->text();
    }
    void SetChild(int i, const char* text) {
        vector->transform()->GetChild(i)->sceneObject()->GetComponent<InputField>()->SetText(text);
    }

    SceneObject* panel = nullptr;
    InputField *coin = nullptr, *name = nullptr, *odd = nullptr;
    Toggle* toggle = nullptr;
    Dropdown* dropdown = nullptr;
    Slider* slider = nullptr;
    SceneObject* vector = nullptr;
    GameSettings* settings = nullptr;
};

TEST_F(GameSettingsTest, OpensPausedShowingTheGameValuesAndClosesBack) {
    EXPECT_EQ(settings->panelSettings.get(), panel);
    EXPECT_FALSE(panel->activeSelf()) << "closed at creation";

    GameController::State = GameState::Playing;
    settings->Settings();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(GameController::State, GameState::Settings);
    // The state from before opening is kept in tmpState, and the second call to Settings restores
    // it from there, so the game goes back to Playing and not to a fixed state.
    EXPECT_EQ(settings->tmpState, GameState::Playing);
    EXPECT_EQ(coin->text(), "7");
    EXPECT_EQ(name->text(), "Ann");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(slider->value(), 40.0f);

    settings->Settings();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(GameController::State, GameState::Playing);
}

TEST_F(GameSettingsTest, TypedValuesAreSavedIntoTheGameAndTheStore) {
    settings->Show();
    Frame();
    // Coin field at screen (100..400, 600..640): replace "7" by "25"; the name field gets "Bob".
    Run(InputScript().Tap({150, 620}).PressKey(Key::Backspace).Type("25").PressKey(Key::Enter));
    // Home and three Deletes remove "Ann" letter by letter before "Bob" is typed. No Enter
    // follows, so Save has to take the text as it stands in the field.
    Run(InputScript()
            .Tap({150, 560})
            .PressKey(Key::Home)
            .PressKey(Key::Delete)
            .PressKey(Key::Delete)
            .PressKey(Key::Delete)
            .Type("Bob"));
    toggle->SetIsOn(false);
    dropdown->SetValue(1);
    slider->SetValue(12.5f);
    // Save is the point at which the control values reach the game and the store.
    settings->Save();

    EXPECT_EQ(GameController::Coin, 25);
    EXPECT_EQ(Prefs::GetInt("Coin", -1), 25);
    EXPECT_EQ(GameController::PlayerName, "Bob");
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Bob");
    EXPECT_FALSE(GameController::IsVibration);
    EXPECT_EQ(Prefs::GetInt("IsVibration", -1), 0);
    EXPECT_EQ(Prefs::GetInt("PlayerSkinIdx", -1), 1);
    EXPECT_EQ(Prefs::GetFloat("Score", -1), 12.5f);

    // The switch turned off stops the named feedback kinds at once.
    auto vibrator = std::make_unique<RecordingVibrator>();
    // Install takes over ownership, so the raw pointer is fetched before the move. It can be used
    // only until the Install(nullptr) below, and the check has to come before that.
    RecordingVibrator* recorded = vibrator.get();
    Vibration::Install(std::move(vibrator));
    A::Vibrate(Vib::Heavy);
    EXPECT_TRUE(recorded->requests().empty());
    Vibration::Install(nullptr);

    // Text that is not a number saves 0.
    coin->SetText("many");
    settings->Save();
    EXPECT_EQ(GameController::Coin, 0);
    EXPECT_EQ(Prefs::GetInt("Coin", -1), 0);
}

TEST_F(GameSettingsTest, ClearErasesTheStoreAndShowsTheDefaults) {
    Prefs::SetInt("Coin", 9);
    // A key the panel knows nothing of shows that Clear empties the whole store and not just the
    // listed keys.
    Prefs::SetString("Unrelated", "gone too");
    SceneObject* level = Input("InputField", 7)->sceneObject();
    // The fixture leaves Level out of the list, so it is added here. Its default is 1 rather than
    // 0, which shows that the default comes from the key and not from an empty field.
    settings->datas.push_back({Data::Level, level});
    settings->Clear();

    EXPECT_FALSE(Prefs::HasKey("Coin"));
    EXPECT_FALSE(Prefs::HasKey("Unrelated"));
    EXPECT_EQ(level->GetComponent<InputField>()->text(), "1");
    EXPECT_EQ(GameController::Level, 1);
    EXPECT_EQ(name->text(), "Player");
    EXPECT_EQ(GameController::PlayerName, "Player");
    EXPECT_EQ(coin->text(), "0");
    EXPECT_EQ(GameController::Coin, 0);
    EXPECT_TRUE(toggle->isOn()) << "vibration defaults to on";
    EXPECT_TRUE(GameController::IsVibration);
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(GameController::Score, 0.0f);
}

TEST_F(GameSettingsTest, OtherControlNamesAreSkippedButStillSaved) {
    odd->SetText("55");
    settings->ShowData(Data::Coin, odd->sceneObject());
    EXPECT_EQ(odd->text(), "55") << "not shown";
    settings->ResetData(Data::Coin, odd->sceneObject());
    EXPECT_EQ(GameController::Coin, 7) << "not reset";
    // The text 55 is not read. The game value 7 comes back unchanged from the control and is then
    // stored, so saving writes the key even for a control it cannot read.
    settings->SaveData(Data::Coin, odd->sceneObject());
    EXPECT_EQ(GameController::Coin, 7);
    EXPECT_EQ(Prefs::GetInt("Coin", -1), 7) << "the game value is stored unchanged";

    // A key without a game value is skipped whole.
    settings->SaveData(Data::Best, coin->sceneObject());
    EXPECT_FALSE(Prefs::HasKey("Best"));
}

TEST_F(GameSettingsTest, VectorAndColourControls) {
    GameSettings::ShowValue(vector, Vec3{1.5f, -2, 0.25f});
    EXPECT_EQ(Child(0), "1.5");
    EXPECT_EQ(Child(1), "-2");
    EXPECT_EQ(Child(2), "0.25");

    SetChild(0, "1.5");
    // A component that is not a number becomes 0 and leaves its neighbours alone, so the result is
    // 1.5, 0, 2.
    SetChild(1, "x");
    SetChild(2, "2");
    EXPECT_EQ(std::get<Vec3>(GameSettings::ReadControl(vector, Vec3{})), (Vec3{1.5f, 0, 2}));
    // Whole-number components are cut towards zero, not rounded or floored: 2.9 gives 2 and -2.9
    // gives -2.
    SetChild(0, "2.9");
    SetChild(1, "-2.9");
    SetChild(2, "x");
    EXPECT_EQ(std::get<Int3>(GameSettings::ReadControl(vector, Int3{})), (Int3{2, -2, 0}));
    // The second argument gives the wanted type and is also the fallback: a float cannot come from
    // three children, so 4 is handed back.
    EXPECT_EQ(std::get<float>(GameSettings::ReadControl(vector, 4.0f)), 4.0f) << "other types unchanged";

    // Reset reads the stored (here: default) value into the children.
    std::optional<Boxed> reset = GameSettings::ResetControl(vector, kVec3Key);
    ASSERT_TRUE(reset);
    EXPECT_EQ(std::get<Vec3>(*reset), (Vec3{1, 2, 3}));
    EXPECT_EQ(Child(2), "3");
    // A stored value has to win over the registered default of 4, 5, 6.
    ExtensionData::Set(kInt3Key, Int3{-7, 8, 9});
    GameSettings::ResetControl(vector, kInt3Key);
    EXPECT_EQ(Child(0), "-7");
    // The type of the key has to match the control; otherwise the result is an empty optional and
    // the caller has nothing to put into the game.
    EXPECT_FALSE(GameSettings::ResetControl(vector, Data::Coin)) << "an int key: nothing";

    SceneObject* pickerGo = Control("ColorPicker", 8);
    ColorPicker* picker = pickerGo->AddComponent<ColorPicker>();
    // The alpha of 0.5 shows that all four channels pass through the picker in both directions.
    GameSettings::ShowValue(pickerGo, Color{0, 1, 0, 0.5f});
    EXPECT_EQ(picker->color, (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(std::get<Color>(GameSettings::ReadControl(pickerGo, Color::clear)), (Color{0, 1, 0, 0.5f}));
    GameSettings::ResetControl(pickerGo, kColorKey);
    EXPECT_EQ(picker->color, Color::blue);
}

} // namespace
} // namespace nb
