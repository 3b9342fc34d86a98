// The pause card and the result cards drawn offscreen at landscape and portrait sizes: each
// card's buttons and lines lie inside the window and inside their card, and no two buttons
// overlap. With NB_SHOTS_DIR set, each card is saved there as a PNG to be looked at.
#include "challenge/challenge_code.h"
#include "challenge/level_code.h"
#include "core/run_state.h"
#include "e2e/game_fixture.h"
#include "e2e/view_geometry.h"
#include "core/progress.h"
#include "presentation/equation_panel.h"
#include "ui/fight_tips.h"
#include "ui/new_best.h"

#include "platform/gui.h"
#include "platform/render/screen_draw.h"
#include "platform/render/screenshot.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/window.h"
#include "platform/ui/graphic.h"

#include <cstdlib>
#include <string>

namespace nb {
namespace {

// A window size in pixels, the parameter each test is repeated with.
struct Size {
    int width, height;
};

class CardsViewTest : public test::GameTest, public ::testing::WithParamInterface<Size> {
  protected:
    // The order matters: the renderer needs the window's GL context, and the scene is loaded last
    // so that it is built with the window and the text metrics in place.
    void SetUp() override {
        GameTest::SetUp();
        window_ = Window::Open({"test", GetParam().width, GetParam().height});
        ASSERT_TRUE(window_) << "no offscreen GL context";
        renderer_ = std::make_unique<GlRenderer>();
        ASSERT_TRUE(renderer_->ok());
        UseAtlasTextMetrics();
        engine_->LoadSceneNow(kMainScene);
    }
    // Undoes SetUp backwards, dropping the renderer while the window and its GL context still
    // exist. The text metrics and the run state are global, so they are reset for the tests that
    // follow.
    void TearDown() override {
        RunState::Reset();
        GUI::SetTextMetrics({});
        renderer_.reset();
        window_.reset();
        GameTest::TearDown();
    }

    // Draws the frame even when no folder is set, so every run goes through the drawing code; the
    // read-back and the PNG are extra. The window size in the file name, as in 1280x720_pause.png,
    // keeps the sizes from overwriting each other.
    void Shoot(const std::string& name) {
        DrawFrame(*renderer_, Screen::width, Screen::height);
        const char* dir = std::getenv("NB_SHOTS_DIR");
        if (!dir) return;
        std::vector<uint8_t> pixels = renderer_->ReadPixels();
        // Every fourth byte from index 3 is a pixel's alpha. Setting it to 255 makes the saved
        // picture opaque whatever blending left there.
        for (size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255;
        WritePng(std::string(dir) + "/" + std::to_string(Screen::width) + "x" + std::to_string(Screen::height) +
                     "_" + name + ".png",
                 Screen::width, Screen::height, pixels);
    }

    // Every shown button and text of the card under the layer `layer`: inside the window and the
    // card, and the buttons apart.
    void ExpectCardWhole(const char* layer) {
        SceneObject* screen = SceneObject::Find(layer);
        // A failed ASSERT leaves this helper but not the test that called it, so the caller
        // carries on with its next line.
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->activeInHierarchy());
        Transform* card = screen->transform()->Find("Card");
        ASSERT_NE(card, nullptr);
        const Rect cardRect = card->sceneObject()->GetComponent<RectTransform>()->screenRect();
        EXPECT_TRUE(test::OnScreen(cardRect)) << layer << " card " << test::Describe(cardRect);
        std::vector<Rect> buttons;
        for (Button* button : card->sceneObject()->GetComponentsInChildren<Button>()) {
            if (!button->sceneObject()->activeInHierarchy()) continue;
            const Rect r = button->rectTransform()->screenRect();
            EXPECT_TRUE(test::OnScreen(r)) << button->sceneObject()->name << " " << test::Describe(r);
            // Containment by area: the part shared with the card must equal the whole button to
            // within 1 square pixel, which allows for rounding. A 100 × 40 button needs at least
            // 3999 of its 4000 inside.
            EXPECT_TRUE(test::Area(test::Intersection(r, cardRect)) >= test::Area(r) - 1)
                << button->sceneObject()->name << " leaves its card";
            // Compares with the buttons already seen, so each pair is checked once. Edges that
            // touch, or share less than 1 square pixel, do not count as an overlap.
            for (const Rect& other : buttons)
                EXPECT_LT(test::Area(test::Intersection(r, other)), 1) << button->sceneObject()->name << " overlaps";
            buttons.push_back(r);
        }
        // Without this, a card with all its buttons missing or hidden would pass.
        EXPECT_FALSE(buttons.empty());
        for (Text* text : card->sceneObject()->GetComponentsInChildren<Text>()) {
            if (!text->sceneObject()->activeInHierarchy() || text->text.empty()) continue;
            const Rect r = text->rectTransform()->screenRect();
            // Texts are held to the card alone; the card itself has been checked against the
            // window above.
            EXPECT_TRUE(test::Area(test::Intersection(r, cardRect)) >= test::Area(r) - 1)
                << "\"" << text->text << "\" leaves its card " << test::Describe(r);
        }
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
};

// Names each run after its size, as in 800x600. GoogleTest allows only letters, digits and
// underscores in these names and requires them to be unique.
std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

TEST_P(CardsViewTest, ThePauseCard) {
    StartPlay();
    // Waits until an equation is up, so the pause comes in the middle of a running round.
    ASSERT_NE(WaitForEquation(), nullptr);
    TapButton("PauseButton");
    Shoot("pause");
    ExpectCardWhole("Pause");
}

TEST_P(CardsViewTest, APracticeRoundsResultCards) {
    // The level code is chosen before the scene is loaded, so the new round starts with it. The
    // second half sets it again and reloads to get a fresh round for the other card.
    LevelCode::Use({12, "add10", false, 1});
    engine_->LoadSceneNow(kMainScene);
    StartPlay();
    ASSERT_NE(WaitForEquation(), nullptr);
    A::GC()->GameOver(true);
    ASSERT_TRUE(StepUntil([&] { return A::CC()->gameOverComplete->sceneObject()->activeInHierarchy(); }, 3));
    // The wait above ends as soon as the card's object is active; these steps let it run on before
    // it is drawn and measured.
    Step(40);
    Shoot("practice_game_over");
    ExpectCardWhole("GameOverComplete");

    LevelCode::Use({12, "add10", false, 1});
    engine_->LoadSceneNow(kMainScene);
    StartPlay();
    A::GC()->LevelCompleted();
    ASSERT_TRUE(StepUntil([&] { return A::CC()->levelCompleted->sceneObject()->activeInHierarchy(); }, 3));
    Step(120);
    Shoot("practice_level_completed");
    ExpectCardWhole("LevelCompleted");
}

TEST_P(CardsViewTest, ALostGamesCardsWithTheCalmOffer) {
    for (const bool beatsBest : {true, false}) {
        // The stored best decides which card appears: a score of 120 beats 0 and brings up the new
        // best, but stays below 1e6 and brings up the plain game over. It is set before the load,
        // so the round starts with it.
        ExtensionData::Set(Data::Best, beatsBest ? 0.0f : 1e6f);
        engine_->LoadSceneNow(kMainScene);
        StartPlay();
        Progress::Answered(8); // a slow thinker's answer
        // Set before GameOver, which ends the round with this score.
        GameController::Score = 120;
        A::GC()->GameOver(true);
        const char* layer = beatsBest ? "NewBest" : "GameOverComplete";
        // Looked up after the load, since each pass works on the objects of a newly loaded scene.
        SceneObject* screen = beatsBest ? A::CC()->newBest->sceneObject() : A::CC()->gameOverComplete->sceneObject();
        ASSERT_TRUE(StepUntil([&] { return screen->activeInHierarchy(); }, 3));
        Step(40);
        Shoot(beatsBest ? "new_best_calm_offer" : "game_over_calm_offer");
        ExpectCardWhole(layer);
        SceneObject* calm = screen->transform()->Find("Card/TryCalm")->sceneObject();
        EXPECT_TRUE(calm->activeInHierarchy());
    }
}

// Each caption of the first level, at its subject and inside the window.
TEST_P(CardsViewTest, TheFirstLevelsCaptions) {
    StartPlay();
    ASSERT_TRUE(AnswerNext());
    FightTips* tips = FindObjectOfType<FightTips>();
    for (const FightTips::Tip tip :
         {FightTips::Tip::Power, FightTips::Tip::Health, FightTips::Tip::Badge, FightTips::Tip::KnockOuts}) {
        SCOPED_TRACE(FightTips::Caption(tip));
        // Each equation is answered once it has stood 3 s, which gives the power caption its time.
        Answer* seen = nullptr;
        // When the current equation was first seen. A change of the answer object restarts this
        // clock.
        float since = 0;
        ASSERT_TRUE(StepUntil(
            [&] {
                if (tips->shown() == tip) return true;
                // There is an equation to answer only while the compiler has stopped and the last
                // one is not marked correct. Otherwise this is null, which also clears seen
                // between equations.
                Answer* live = compiler()->isStop && !chose()->correctGo ? chose()->LiveAnswer() : nullptr;
                if (live != seen) {
                    seen = live;
                    since = Time::time();
                }
                // Answers correctly, but only with no caption up, which is what Count is read as
                // here. An equation first seen at 10 s is answered after 13 s at the earliest, and
                // later if a caption is showing then.
                if (live && Time::time() - since > 3 && tips->shown() == FightTips::Tip::Count)
                    DragDigit(*live, live->answer);
                return false;
            },
            60));
        Step(10);
        Shoot(std::string("tip_") + std::to_string(int(tip)));
        // The caption must have outlasted the steps and the drawing above, or the rectangles below
        // would belong to something else.
        ASSERT_EQ(tips->shown(), tip);
        const Rect bubble = tips->bubble->screenRect();
        EXPECT_TRUE(test::OnScreen(bubble)) << test::Describe(bubble);
        const Rect arrow = tips->arrow->rectTransform()->screenRect();
        EXPECT_TRUE(test::OnScreen(arrow)) << test::Describe(arrow);
        // Neither the equation on offer nor one popping in after it.
        for (int frame = 0; frame < 60; ++frame, Step()) {
            // Looks the panel up again in every frame, because an equation can go and another come
            // during these 60 frames. The bubble is read afresh as well, so both rectangles belong
            // to the same moment.
            const EquationPanel* sum = FindObjectOfType<EquationPanel>();
            if (!sum || !sum->shown() || tips->shown() != tip) continue;
            const Rect now = tips->bubble->screenRect();
            ASSERT_FALSE(now.Overlaps(sum->layout().panel)) << "the caption " << test::Describe(now)
                                                            << " covers the equation "
                                                            << test::Describe(sum->layout().panel);
        }
        // Lets this caption leave before the next is awaited, so that one pass does not run into
        // another.
        ASSERT_TRUE(StepUntil([&] { return tips->shown() != tip; }, 7));
    }
}

TEST_P(CardsViewTest, TheSettingsPanelsTipsRow) {
    Step(2);
    TapButton("SettingsButton");
    Shoot("settings");
    const Rect row = SceneObject::Find("ShowTips")->GetComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(test::OnScreen(row)) << test::Describe(row);
}

// Two landscape and two portrait windows; each of the five tests runs once at every size, 20 runs
// in all.
INSTANTIATE_TEST_SUITE_P(Sizes, CardsViewTest,
                         ::testing::Values(Size{1280, 720}, Size{800, 600}, Size{540, 960}, Size{720, 1280}),
                         SizeName);

} // namespace
} // namespace nb
