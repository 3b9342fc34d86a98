// The progress figures through the whole game: score, knock-outs, clock, level bar, the
// boards, the result screens, the settings that change what the player sees, calm autoplay.
#include "combat/af_gem.h"
#include "core/color_picker.h"
#include "core/dev_build.h"
#include "core/game_settings.h"
#include "core/progress.h"
#include "core/type_cast.h"
#include "e2e/game_fixture.h"

#include "core/dev_build.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/dropdown.h"
#include "platform/vibration.h"
#include "presentation/fighter_look.h"
#include "ui/contrast.h"
#include "ui/format_txt.h"
#include "ui/hud_time.h"
#include "ui/leader_board.h"
#include "ui/level_bar.h"
#include "ui/new_best.h"

#include <regex>

namespace nb {
namespace {

using test::GameTest;

std::string Shown(const Ref<FormatTxt>& formatted) { return formatted->txt->text; }

// The HUD board's shown places: (text, score text).
std::vector<std::pair<std::string, std::string>> HudPlaces() {
    std::vector<std::pair<std::string, std::string>> shown;
    for (const LeaderBoardUIData& place : A::CC()->hudLeaderBoard->places)
        if (place.bgImg->sceneObject()->activeSelf()) shown.push_back({place.nameTxt->text, place.scoreTxt->text});
    return shown;
}

// The first blow scores: the HUD's SCORE, the floating "+N", the player's named row.
TEST_F(GameTest, TheFirstBlowScoresOnTheHudAndOnThePlayersNamedRow) {
    Step(2);
    SceneObject* field = SceneObject::Find("PlayerName");
    ASSERT_NE(field, nullptr);
    InputScript typing;
    typing.Tap(field->GetComponent<RectTransform>()->screenRect().center()).PressKey(Key::End);
    for (int i = 0; i < 10; ++i)
        typing.PressKey(Key::Backspace);
    auto script = std::make_shared<InputScript>(typing.Type("Zoe"));
    Input::Play(script);
    ASSERT_TRUE(StepUntil([&] { return script->finished(); }, 2));
    Step();
    TapButton("Play");
    ASSERT_EQ(GameController::State, GameState::Playing);
    bool named = false;
    for (const auto& [text, score] : HudPlaces())
        named = named || text.find(". Zoe") != std::string::npos;
    EXPECT_TRUE(named) << "the typed name is on the HUD board at once";

    EXPECT_EQ(Shown(A::CC()->hudScore), "<b>SCORE</b> 0");
    Answer* answer = WaitForEquation();
    ASSERT_NE(answer, nullptr);
    Bot* bot = target();
    compiler()->curGem = GemType::Punch;
    ASSERT_TRUE(DragDigit(*answer, answer->answer));
    ASSERT_TRUE(StepUntil([&] { return bot->Health() < 100; }, 3)) << "the blow never landed";
    const int damage = 100 - bot->Health();
    EXPECT_EQ(GameController::Score, float(damage));
    EXPECT_EQ(Shown(A::CC()->hudScore), "<b>SCORE</b> " + std::to_string(damage));
    bool popup = false;
    for (TextMesh* text : FindObjectsOfType<TextMesh>())
        popup = popup || text->text == "+" + std::to_string(damage);
    EXPECT_TRUE(popup) << "the floating score";
    EXPECT_EQ(HudPlaces().front(), (std::pair<std::string, std::string>{"1. Zoe", std::to_string(damage)}))
        << "the only one who has scored ranks first";
    EXPECT_GT(Progress::Record().fastestAnswer, 0);
}

// Every name on the game's boards reads at 4.5 : 1 on its row, which is opaque.
TEST_F(GameTest, EveryNameOnTheBoardsIsReadableOnItsRow) {
    StartPlay();
    auto check = [](LeaderBoard& board) {
        int checked = 0;
        for (const LeaderBoardUIData& place : board.places) {
            if (!place.bgImg->sceneObject()->activeInHierarchy()) continue;
            EXPECT_EQ(place.bgImg->color.a, 1) << place.nameTxt->text;
            EXPECT_GE(Contrast::Ratio(place.nameTxt->color, place.bgImg->color), Contrast::kReadable)
                << place.nameTxt->text;
            ++checked;
        }
        return checked;
    };
    EXPECT_EQ(check(*A::CC()->hudLeaderBoard), 4);
    player()->SetHealth(0);
    CanvasController* screens = A::CC();
    ASSERT_TRUE(StepUntil([&] { return screens->gameOverComplete->sceneObject()->activeInHierarchy(); }, 2));
    Step(40); // faded in
    EXPECT_EQ(check(*screens->gameOverComplete->leaderBoard), 5);
}

// A won level: a knock-out per bot on the HUD, the bar filled bot by bot with its badge in the
// fill colour at the end, the figures on the card, the coins stored; NEXT goes on.
TEST_F(GameTest, AWonLevelCountsItsKnockOutsFillsItsBarAndStoresItsCoins) {
    StartPlay();
    CanvasController* screens = A::CC();
    LevelBar* bar = screens->hudLevelBar.get();
    for (int bot = 0; bot < 6; ++bot) {
        Answer* answer = WaitForEquation(30);
        ASSERT_NE(answer, nullptr) << "bot " << bot;
        Ref<Bot> current = target();
        current->SetHealth(1);
        compiler()->curGem = GemType::Punch;
        ASSERT_TRUE(DragDigit(*answer, answer->answer)) << "bot " << bot;
        ASSERT_TRUE(StepUntil([&] { return !current || current->Health() <= 0; }, 5)) << "bot " << bot;
        EXPECT_EQ(GameController::Kills, bot + 1);
        EXPECT_EQ(Shown(screens->hudKills), "KO " + std::to_string(bot + 1));
        EXPECT_NEAR(bar->scrImg->fillAmount, float(bot + 1) / 6, 1e-5f);
        EXPECT_EQ(bar->dataTxt->text, std::to_string(bot + 1) + " / 6");
    }
    EXPECT_EQ(bar->nxtLvlImg->color, bar->scrImg->color) << "the next-level badge takes the fill colour";
    ASSERT_TRUE(StepUntil([] { return GameController::State == GameState::LevelCompleted; }, 1));
    const LevelRecord& record = Progress::Record();
    EXPECT_EQ(record.exchanges, 6);
    EXPECT_EQ(record.wrongDrops, 0);
    EXPECT_EQ(record.accuracyBonus, 100);
    EXPECT_GT(record.coins, 0);
    EXPECT_EQ(ExtensionData::Get<int>(Data::Coin), record.coins);
    EXPECT_EQ(Shown(screens->hudCoin), "COIN " + std::to_string(record.coins));
    EXPECT_EQ(ExtensionData::Get<float>(Data::Score), GameController::Score);

    nb::LevelCompleted* card = screens->levelCompleted.get();
    ASSERT_TRUE(StepUntil([&] { return card->countedUp(); }, 4));
    EXPECT_EQ(Shown(card->score), ExtensionTypeCast::Str(GameController::Score));
    EXPECT_EQ(Shown(card->exchanges), "6");
    EXPECT_EQ(Shown(card->coins), "+" + std::to_string(record.coins));
    EXPECT_EQ(card->clock->txt->text, A::TimeStr(record.seconds));
    EXPECT_EQ(card->leaderBoard->places.back().nameTxt->text.find("Player") != std::string::npos ||
                  card->leaderBoard->places.front().nameTxt->text.find("Player") != std::string::npos,
              true)
        << "the player is on the standings";
    Ref<GameController> before = A::GC();
    TapButton("Next");
    Step();
    EXPECT_FALSE(before) << "NEXT plays the next level";
}

// The clock shows the level's playing time and stands still under pause.
TEST_F(GameTest, TheHudClockRunsWhilePlayingAndStopsUnderPause) {
    StartPlay();
    Text* clock = A::CC()->hudTime->txt.get();
    EXPECT_EQ(clock->text, "00:00");
    Step(60 * 3 + 5);
    EXPECT_EQ(clock->text, "00:03");
    TapButton("PauseButton");
    ASSERT_EQ(GameController::State, GameState::Pause);
    Step(60 * 5);
    EXPECT_EQ(clock->text, "00:03");
    TapButton("Resume");
    Step(60 * 2);
    EXPECT_EQ(clock->text, "00:05");
}

// A game over that beats the stored best shows the new-best screen, with the place.
TEST_F(GameTest, AGameOverThatBeatsTheBestShowsTheNewBestScreen) {
    Prefs::SetFloat("Best", 5);
    StartPlay();
    Answer* answer = WaitForEquation();
    ASSERT_NE(answer, nullptr);
    compiler()->curGem = GemType::Kick;
    Bot* bot = target();
    ASSERT_TRUE(DragDigit(*answer, answer->answer));
    ASSERT_TRUE(StepUntil([&] { return bot->Health() < 100; }, 3));
    ASSERT_GT(GameController::Score, 5);
    player()->SetHealth(0);
    CanvasController* screens = A::CC();
    ASSERT_TRUE(StepUntil([&] { return screens->newBest->sceneObject()->activeInHierarchy(); }, 2));
    EXPECT_FALSE(screens->gameOverComplete->sceneObject()->activeInHierarchy());
    EXPECT_EQ(ExtensionData::Get<float>(Data::Best), GameController::Score);
    EXPECT_EQ(Shown(screens->newBest->score), "<b>" + ExtensionTypeCast::Str(GameController::Score) + "</b>");
    EXPECT_EQ(Shown(screens->newBest->place), "YOUR PLACE 1") << "the only one who scored";
}

// The settings panel: the skin and colour dress the player and stay when DONE closes it, the
// colour is stored under its own key and names the player's row; a development build's saved
// count reaches the HUD at once.
TEST_F(GameTest, TheSettingsDressThePlayerAndSavedValuesShowAtOnce) {
    DevBuild::requested = true;
    engine_->LoadSceneNow(kMainScene);
    DevBuild::requested = false;
    StartPlay();
    TapButton("SettingsButton");
    ASSERT_EQ(GameController::State, GameState::Settings);
    GameSettings* settings = A::GS();
    SceneObject* dropdown = nullptr;
    ColorPicker* picker = nullptr;
    InputField* coins = nullptr;
    for (const SettingsEntry& entry : settings->datas) {
        if (entry.key == Data::PlayerSkinIdx) dropdown = entry.go.get();
        if (entry.key == Data::PlayerColor) picker = entry.go->GetComponent<ColorPicker>();
        if (entry.key == Data::Coin) coins = entry.go->GetComponent<InputField>();
    }
    ASSERT_TRUE(dropdown && picker && coins);
    // The picker's own hue strip (its yellow is not pure) shows a colour within a step or two.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Vec4(picker->color)[i], Vec4(kDefaultPlayerColor)[i], 2 / 255.0f) << "the player's colour";
    dropdown->GetComponent<Dropdown>()->SetValue(3); // Ninja
    EXPECT_EQ(ExtensionData::Get<int>(Data::PlayerSkinIdx), 3) << "stored as chosen";
    const Color green{0.2f, 0.8f, 0.3f, 1};
    picker->Setup(green);
    coins->SetText("25");
    TapButton("Save");
    EXPECT_EQ(Shown(A::CC()->hudCoin), "COIN 25");
    TapButton("Done");
    EXPECT_EQ(GameController::State, GameState::Playing);
    EXPECT_EQ(ExtensionData::Get<Color>(Data::PlayerColor), picker->color);
    EXPECT_EQ(Prefs::GetString("PlayerColor", ""), ExtensionTypeCast::Str(picker->color));
    EXPECT_EQ(ExtensionData::Get<int>(Data::PlayerSkinIdx), 3);
    EXPECT_EQ(player()->data.col, picker->color) << "the player's row and tag take the colour";
    Step(2);
    Transform* torso = player()->transform()->Find("Body/Hips/Spine/Torso");
    EXPECT_EQ(torso->sceneObject()->GetComponent<Renderer>()->sharedMaterial()->color(),
              FighterLook::SkinAt(3).shirt.Of(picker->color));
    Transform* band = player()->transform()->Find("Body/Hips/Spine/Head/Band");
    EXPECT_EQ(band->sceneObject()->GetComponent<Renderer>()->sharedMaterial()->color(), picker->color);
    TapButton("SettingsButton");
    EXPECT_EQ(dropdown->GetComponent<Dropdown>()->value(), 3) << "shown again as kept";
    EXPECT_EQ(picker->color, ExtensionData::Get<Color>(Data::PlayerColor));
}

// The vibration switch gates every vibration the game asks for: here a bot's blow on the
// player, with the switch on, then off through the settings panel.
TEST_F(GameTest, TheVibrationSwitchGatesTheVibrationOfABlowTaken) {
    auto recorder = std::make_unique<RecordingVibrator>(false);
    RecordingVibrator* recorded = recorder.get();
    Vibration::Install(std::move(recorder));
    StartPlay();
    ASSERT_NE(WaitForEquation(), nullptr) << "at the first bot";
    Bot* bot = target();
    auto blow = [&] {
        recorded->Clear();
        const int health = player()->Health();
        bot->Character::Fight(GemMatchEventArgs(GemType::Punch, 2));
        return StepUntil([&] { return player()->Health() < health; }, 3);
    };
    EXPECT_TRUE(GameController::IsVibration) << "on by default";
    ASSERT_TRUE(blow());
    EXPECT_EQ(recorded->requests().size(), 1u);

    TapButton("SettingsButton");
    for (const SettingsEntry& entry : A::GS()->datas)
        if (entry.key == Data::IsVibration) entry.go->GetComponent<Toggle>()->SetIsOn(false);
    TapButton("Done");
    ASSERT_FALSE(GameController::IsVibration);
    ASSERT_TRUE(blow());
    EXPECT_TRUE(recorded->requests().empty());
    Vibration::Install(nullptr);
}

// A slow thinker in calm mode: 20 s before every answer, and the level is still won.
TEST_F(GameTest, CalmAutoplayThinkingTwentySecondsAnAnswerWinsTheFirstLevel) {
    GameController::IsCalm = true;
    Step(); // the first run reads the stored switch: calm is set on top of it
    GameController::IsCalm = true;
    Autoplay autoplay(*engine_, {.levels = 1, .thinkSeconds = 20, .out = nullptr});
    StepUntil([&] { return autoplay.finished(); }, 1500);
    GameController::IsCalm = false;
    ASSERT_EQ(autoplay.results().size(), 1u);
    const LevelResult& result = autoplay.results()[0];
    EXPECT_TRUE(result.completed) << result.Line();
    EXPECT_EQ(result.kills, 6);
    EXPECT_GE(Progress::Record().fastestAnswer, 20);
    EXPECT_TRUE(std::regex_match(result.Line(), std::regex(R"(level 1: completed, score \d+, kills 6, exchanges \d+, \d+\.\d s)")))
        << result.Line();
    EXPECT_NEAR(result.seconds, Progress::Record().seconds, 1e-3f) << "the level's playing time";
}

} // namespace
} // namespace nb
