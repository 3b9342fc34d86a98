#include "e2e/game_fixture.h"
#include "e2e/view_geometry.h"

#include <cstdio>
#include <string>
#include <vector>

namespace nb {
namespace {

struct Size {
    int width, height;
};

// The whole game at one screen size, stopped once the first equation has popped in.
class LayoutTest : public test::GameTest, public ::testing::WithParamInterface<Size> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Screen::SetSize(GetParam().width, GetParam().height);
        engine_->LoadSceneNow(kMainScene); // laid out for this size from the first frame
    }
};

std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

TEST_P(LayoutTest, FightersEquationHudAndEveryDigitAreOnScreenAndApart) {
    StartPlay();
    Answer* answer = WaitForEquation();
    ASSERT_NE(answer, nullptr);
    Camera& camera = *Camera::main();
    std::optional<Rect> player = test::DrawnRect(camera, *this->player()->sceneObject());
    std::optional<Rect> bot = test::DrawnRect(camera, *target()->sceneObject());
    std::optional<Rect> equation = test::DrawnRect(camera, *answer->transform()->parent()->sceneObject());
    ASSERT_TRUE(player && bot && equation);
    const Rect slot = ChoseController::OnScreen(camera, *answer->transform()->Find("Answer")->sceneObject()->GetComponent<BoxCollider>());
    std::printf("%dx%d  player %s  bot %s  equation %s  slot %s\n", Screen::width, Screen::height,
                test::Describe(*player).c_str(), test::Describe(*bot).c_str(), test::Describe(*equation).c_str(),
                test::Describe(slot).c_str());
    EXPECT_TRUE(test::OnScreen(*player)) << test::Describe(*player);
    EXPECT_TRUE(test::OnScreen(*bot)) << test::Describe(*bot);
    EXPECT_TRUE(test::OnScreen(*equation)) << test::Describe(*equation);
    EXPECT_TRUE(test::OnScreen(slot)) << test::Describe(slot);

    for (int digit = 0; digit < 10; ++digit) {
        bool found = false;
        for (Number* block : FindObjectsOfType<Number>())
            found = found || (block->number == digit && chose()->CanPick(*block));
        EXPECT_TRUE(found) << "no block of " << digit << " can be picked";
    }

    const std::vector<test::Widget> widgets = test::HudWidgets(*A::CC());
    EXPECT_GE(widgets.size(), 5u);
    for (size_t i = 0; i < widgets.size(); ++i) {
        const test::Widget& w = widgets[i];
        std::printf("  %-14s %s\n", w.name.c_str(), test::Describe(w.rect).c_str());
        EXPECT_TRUE(test::OnScreen(w.rect)) << w.name << " " << test::Describe(w.rect);
        EXPECT_FALSE(w.rect.Overlaps(*equation)) << w.name << " covers the equation";
        for (size_t j = i + 1; j < widgets.size(); ++j)
            EXPECT_FALSE(w.rect.Overlaps(widgets[j].rect)) << w.name << " overlaps " << widgets[j].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutTest,
                         ::testing::Values(Size{800, 600}, Size{1280, 720}, Size{1920, 1080}, Size{540, 960},
                                           Size{720, 1280}, Size{2340, 1080}),
                         SizeName);

} // namespace
} // namespace nb
