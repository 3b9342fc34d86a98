// The progress widgets: the level-completed count-up and its NEXT, the default button's Enter,
// the player's place on the game-over screens, the power gauge.
#include "challenge/math_compiler.h"
#include "combat/leader_board_data.h"
#include "platform/ui/selectable.h"
#include "ui/default_button.h"
#include "ui/desktop_keys.h"
#include "ui/format_txt.h"
#include "ui/game_over.h"
#include "ui/hud_time.h"
#include "ui/level_completed.h"
#include "ui/new_best.h"
#include "ui/power_gauge.h"
#include "ui/screens_fixture.h"
#include "ui/ui_button.h"

#include <gtest/gtest.h>

#include <string>

namespace nb {
namespace {

class ResultWidgetsTest : public test::ScreensTest {
  protected:
    // The FormatTxt and the Text it writes share one object, so the returned component is enough
    // both to set the number and, through Shown(), to read it back.
    FormatTxt* Number(const char* name, const char* format) {
        auto* text = CreateUiObject(name, canvas->transform())->AddComponent<Text>();
        auto* formatted = text->sceneObject()->AddComponent<FormatTxt>();
        formatted->txt = text;
        formatted->format = format;
        return formatted;
    }
    static std::string Shown(const Ref<FormatTxt>& formatted) { return formatted->txt->text; }
    // A button in the canvas's middle whose clicks are counted; its UIButton does nothing else.
    SceneObject* CountedButton(const char* name, int& clicks) {
        // Counted buttons share one box, so two of them overlap fully. With the upper one hidden,
        // a press made by position would reach the lower one and show in its count.
        SceneObject* go = Box(name, canvas->transform(), {600, 300}, {100, 50});
        go->AddComponent<Image>();
        Button* button = go->AddComponent<Button>();
        keep_.push_back(button->onClick += [&clicks] { ++clicks; });
        go->AddComponent<UIButton>()->type = UIButtonType(99);
        return go;
    }
    // Keeps the click connections for the life of the fixture. The handlers refer to counters
    // local to a test body, so clicks may be delivered only while that body runs.
    std::vector<Connection> keep_;
};

// The figures count up together over 1.5 s, easing out; NEXT shows only once they stand.
TEST_F(ResultWidgetsTest, TheLevelsFiguresCountUpAndThenNextShows) {
    auto* screen = CreateUiObject("LevelCompleted", canvas->transform())->AddComponent<LevelCompleted>();
    screen->time = 0;
    screen->score = Number("Score", "(data)");
    screen->exchanges = Number("Exchanges", "(data)");
    screen->wrongDrops = Number("WrongDrops", "(data)");
    screen->fastest = Number("Fastest", "(data) s");
    screen->coins = Number("Coins", "+(data)");
    auto* clockText = CreateUiObject("Clock", canvas->transform())->AddComponent<Text>();
    screen->clock = clockText->sceneObject()->AddComponent<HudTime>();
    screen->clock->txt = clockText;
    int clicks = 0;
    screen->next = CountedButton("Next", clicks);
    Frame();

    LevelRecord record;
    record.seconds = 69.5f;
    record.exchanges = 14;
    record.wrongDrops = 2;
    record.fastestAnswer = 2.34f;
    record.coins = 40;
    screen->CountUp(record, 412);
    EXPECT_FALSE(screen->next->activeSelf()) << "hidden while counting";
    EXPECT_EQ(Shown(screen->score), "0");
    // 45 of 90 frames is t = 0.5, and easing out gives 1 - 0.5 * 0.5 = 0.75, so 412 shows as 309
    // with the fraction cut.
    Frame(45); // half-way in time, three quarters of the way in value
    EXPECT_EQ(Shown(screen->score), std::to_string(int(412 * 0.75f)));
    EXPECT_FALSE(screen->next->activeSelf());
    EXPECT_FALSE(screen->countedUp());
    // 92 frames in all, two past the 1.5 s, so rounding in the summed time cannot leave the count
    // a frame short.
    Frame(47);
    EXPECT_TRUE(screen->countedUp());
    EXPECT_TRUE(screen->next->activeSelf());
    EXPECT_EQ(Shown(screen->score), "412");
    EXPECT_EQ(Shown(screen->exchanges), "14");
    EXPECT_EQ(Shown(screen->wrongDrops), "2");
    // The fastest answer keeps one decimal, 2.34 as 2.3, while the clock below drops the fraction:
    // 69.5 s is 01:09.
    EXPECT_EQ(Shown(screen->fastest), "2.3 s");
    EXPECT_EQ(Shown(screen->coins), "+40");
    EXPECT_EQ(clockText->text, "01:09");
    Frame(600);
    EXPECT_EQ(clicks, 0) << "it waits for the player";
}

// Enter presses a shown default button as a click would; not while it is hidden, and not a
// button that is not the default.
TEST_F(ResultWidgetsTest, EnterPressesTheShownDefaultButton) {
    int defaultClicks = 0, otherClicks = 0;
    CountedButton("Other", otherClicks);
    SceneObject* next = CountedButton("Next", defaultClicks); // over Other
    next->AddComponent<DefaultButton>();
    canvas->AddComponent<DesktopKeys>();
    Frame();
    Run(InputScript().PressKey(Key::Enter));
    EXPECT_EQ(defaultClicks, 1);
    EXPECT_EQ(otherClicks, 0);
    // Hiding Next uncovers Other at the same place, and Enter must still not reach it.
    next->SetActive(false);
    Run(InputScript().PressKey(Key::Enter));
    EXPECT_EQ(defaultClicks, 1) << "hidden: not pressed";
    EXPECT_EQ(otherClicks, 0);
    next->SetActive(true);
    // Shown again but not interactable: being visible is not enough for Enter to press it.
    next->GetComponent<Button>()->interactable = false;
    Run(InputScript().PressKey(Key::Enter));
    EXPECT_EQ(defaultClicks, 1) << "not taking clicks: not pressed";
}

TEST_F(ResultWidgetsTest, TheGameOverScreensGiveThePlayersPlace) {
    std::vector<LeaderBoardData> rows = {{"Ann", 30, 0, false, false, Color::red},
                                         {"Me", 20, 0, true, true, Color::blue},
                                         {"Bo", 10, 0, false, true, Color::green}};
    LeaderBoardList list;
    // The list holds pointers into rows, so rows must not grow from here on, and a later change to
    // a score is seen without rebuilding the list.
    for (LeaderBoardData& row : rows)
        list.push_back(&row);
    auto* over = CreateUiObject("GameOver", canvas->transform())->AddComponent<GameOver>();
    over->place = Number("Place", "PLACE (data)");
    // The place is one more than the number of higher scores: only 30 beats 20, so the player is
    // second.
    over->Data(20, 90, 1, list);
    EXPECT_EQ(Shown(over->place), "PLACE 2") << "behind the fallen Ann, who scored more";

    auto* best = CreateUiObject("NewBest", canvas->transform())->AddComponent<NewBest>();
    best->score = Number("Score", "(data)");
    best->best = Number("Best", "BEST (data)");
    best->place = Number("Place2", "PLACE (data)");
    // 40 now beats 30 although Ann still stands first in the list, so the place follows the scores
    // and not the list order.
    rows[1].score = 40;
    best->Data(40, 1, list);
    EXPECT_EQ(Shown(best->score), "40");
    EXPECT_EQ(Shown(best->best), "BEST 40");
    EXPECT_EQ(Shown(best->place), "PLACE 1");
}

// The gauge shows while a challenge runs: the power as announced, its fill and the action.
TEST_F(ResultWidgetsTest, ThePowerGaugeShowsTheRunningChallenge) {
    auto* compiler = SceneObject::Create("MathCompiler")->AddComponent<MathCompiler>();
    SceneObject* holder = CreateUiObject("Gauge", canvas->transform());
    auto* gauge = holder->AddComponent<PowerGauge>();
    // The gauge sits on the holder and switches only the body below it, so it stays active itself
    // and can show the body again.
    gauge->body = CreateUiObject("Body", holder->transform());
    gauge->fill = CreateUiObject("Fill", gauge->body->transform())->AddComponent<Image>();
    gauge->number = CreateUiObject("Number", gauge->body->transform())->AddComponent<Text>();
    gauge->action = CreateUiObject("Action", gauge->body->transform())->AddComponent<Text>();
    Frame();
    EXPECT_FALSE(gauge->body->activeSelf()) << "no challenge: hidden";

    compiler->curPower = 15;
    compiler->curGem = GemType::Kick;
    // isStop is true while a challenge runs, whatever its name suggests; clearing it below hides
    // the gauge.
    compiler->isStop = true;
    Frame(60 * 4 + 1);
    EXPECT_TRUE(gauge->body->activeSelf());
    EXPECT_EQ(gauge->number->text, "10");
    EXPECT_EQ(gauge->action->text, "KICK");
    // The fill maps power 2 to 15 onto 0 to 1, so a power of 8.5 would be half full. It is
    // compared with curPower itself, not with the number shown.
    EXPECT_NEAR(gauge->fill->fillAmount, (compiler->curPower - 2) / 13, 1e-5f);
    EXPECT_EQ(PowerGauge::Fill(15), 1);
    EXPECT_EQ(PowerGauge::Fill(2), 0);
    compiler->isStop = false;
    Frame();
    EXPECT_FALSE(gauge->body->activeSelf());
}

} // namespace
} // namespace nb
