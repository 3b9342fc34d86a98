// The pause card and the result cards drawn offscreen at landscape and portrait sizes: each
// card's buttons and lines lie inside the window and inside their card, and no two buttons
// overlap. With NB_SHOTS_DIR set, each card is saved there as a PNG to be looked at.
#include "challenge/challenge_code.h"
#include "challenge/level_code.h"
#include "core/run_state.h"
#include "e2e/game_fixture.h"
#include "e2e/view_geometry.h"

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

struct Size {
    int width, height;
};

class CardsViewTest : public test::GameTest, public ::testing::WithParamInterface<Size> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        window_ = Window::Open({"test", GetParam().width, GetParam().height});
        ASSERT_TRUE(window_) << "no offscreen GL context";
        renderer_ = std::make_unique<GlRenderer>();
        ASSERT_TRUE(renderer_->ok());
        UseAtlasTextMetrics();
        engine_->LoadSceneNow(kMainScene);
    }
    void TearDown() override {
        RunState::Reset();
        GUI::SetTextMetrics({});
        renderer_.reset();
        window_.reset();
        GameTest::TearDown();
    }

    void Shoot(const std::string& name) {
        DrawFrame(*renderer_, Screen::width, Screen::height);
        const char* dir = std::getenv("NB_SHOTS_DIR");
        if (!dir) return;
        std::vector<uint8_t> pixels = renderer_->ReadPixels();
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
            EXPECT_TRUE(test::Area(test::Intersection(r, cardRect)) >= test::Area(r) - 1)
                << button->sceneObject()->name << " leaves its card";
            for (const Rect& other : buttons)
                EXPECT_LT(test::Area(test::Intersection(r, other)), 1) << button->sceneObject()->name << " overlaps";
            buttons.push_back(r);
        }
        EXPECT_FALSE(buttons.empty());
        for (Text* text : card->sceneObject()->GetComponentsInChildren<Text>()) {
            if (!text->sceneObject()->activeInHierarchy() || text->text.empty()) continue;
            const Rect r = text->rectTransform()->screenRect();
            EXPECT_TRUE(test::Area(test::Intersection(r, cardRect)) >= test::Area(r) - 1)
                << "\"" << text->text << "\" leaves its card " << test::Describe(r);
        }
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
};

std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

TEST_P(CardsViewTest, ThePauseCard) {
    StartPlay();
    ASSERT_NE(WaitForEquation(), nullptr);
    TapButton("PauseButton");
    Shoot("pause");
    ExpectCardWhole("Pause");
}

TEST_P(CardsViewTest, APracticeRoundsResultCards) {
    LevelCode::Use({12, "add10", false, 1});
    engine_->LoadSceneNow(kMainScene);
    StartPlay();
    ASSERT_NE(WaitForEquation(), nullptr);
    A::GC()->GameOver(true);
    ASSERT_TRUE(StepUntil([&] { return A::CC()->gameOverComplete->sceneObject()->activeInHierarchy(); }, 3));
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

INSTANTIATE_TEST_SUITE_P(Sizes, CardsViewTest,
                         ::testing::Values(Size{1280, 720}, Size{800, 600}, Size{540, 960}, Size{720, 1280}),
                         SizeName);

} // namespace
} // namespace nb
