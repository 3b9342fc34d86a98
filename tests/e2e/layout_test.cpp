#include "e2e/game_fixture.h"
#include "e2e/view_geometry.h"

#include "platform/physics/physics.h"

#include <cstdio>
#include <string>
#include <vector>

namespace nb {
namespace {

struct Size {
    int width, height;
};

using test::GameTest;

// What must hold on any screen while a challenge runs: the fighters, the equation (every one the
// game has, put where the live one stands) and its slot wholly on screen, a block of every digit
// that a press picks, and the HUD widgets on screen, apart, and off every equation.
void ExpectLaidOut(Answer& answer) {
    Camera& camera = *Camera::main();
    Player* player = FindObjectOfType<Player>();
    Bot* bot = dynamic_cast<Bot*>(player->target.get());
    ASSERT_NE(bot, nullptr);
    std::optional<Rect> fighter = test::DrawnRect(camera, *player->sceneObject());
    std::optional<Rect> fought = test::DrawnRect(camera, *bot->sceneObject());
    ASSERT_TRUE(fighter && fought);
    const Rect slot = ChoseController::OnScreen(
        camera, *answer.transform()->Find("Answer")->sceneObject()->GetComponent<BoxCollider>());
    std::printf("%dx%d  player %s  bot %s  slot %s\n", Screen::width, Screen::height,
                test::Describe(*fighter).c_str(), test::Describe(*fought).c_str(),
                test::Describe(slot).c_str());
    EXPECT_TRUE(test::OnScreen(*fighter)) << test::Describe(*fighter);
    EXPECT_TRUE(test::OnScreen(*fought)) << test::Describe(*fought);
    EXPECT_TRUE(test::OnScreen(slot)) << test::Describe(slot);

    ChoseController* chose = FindObjectOfType<ChoseController>();
    Physics::SyncTransforms();
    for (int digit = 0; digit < 10; ++digit) {
        bool found = false;
        for (Number* block : FindObjectsOfType<Number>())
            found = found || (block->number == digit && chose->CanPick(*block));
        EXPECT_TRUE(found) << "no block of " << digit << " can be picked";
    }

    std::vector<Rect> equations;
    Transform* live = answer.transform()->parent();
    for (const Ref<SceneObject>& original : FindObjectOfType<MathCompiler>()->allLevels) {
        SceneObject* copy = Instantiate(original.get(), live->parent());
        copy->transform()->SetPositionAndRotation(live->position(), live->rotation());
        std::optional<Rect> drawn = test::DrawnRect(camera, *copy);
        DestroyImmediate(copy);
        ASSERT_TRUE(drawn);
        EXPECT_TRUE(test::OnScreen(*drawn)) << original->name << " " << test::Describe(*drawn);
        equations.push_back(*drawn);
    }

    const std::vector<test::Widget> widgets = test::HudWidgets(*A::CC());
    EXPECT_GE(widgets.size(), 5u);
    for (size_t i = 0; i < widgets.size(); ++i) {
        const test::Widget& w = widgets[i];
        EXPECT_TRUE(test::OnScreen(w.rect)) << w.name << " " << test::Describe(w.rect);
        for (size_t e = 0; e < equations.size(); ++e)
            EXPECT_FALSE(w.rect.Overlaps(equations[e])) << w.name << " covers equation " << e;
        for (size_t j = i + 1; j < widgets.size(); ++j)
            EXPECT_FALSE(w.rect.Overlaps(widgets[j].rect)) << w.name << " overlaps " << widgets[j].name;
    }
}

// The whole game at one screen size, stopped once the first equation has popped in.
class LayoutTest : public GameTest, public ::testing::WithParamInterface<Size> {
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

TEST_P(LayoutTest, FightersEquationsHudAndEveryDigitAreOnScreenAndApart) {
    StartPlay();
    Answer* answer = WaitForEquation();
    ASSERT_NE(answer, nullptr);
    ExpectLaidOut(*answer);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutTest,
                         ::testing::Values(Size{800, 600}, Size{1280, 720}, Size{1920, 1080}, Size{540, 960},
                                           Size{720, 1280}, Size{2340, 1080}),
                         SizeName);

// A window turned from landscape to portrait in the middle of a challenge is framed anew at
// once: the rig that stopped following, the equation on offer, the heap and the HUD.
TEST_F(GameTest, AWindowTurnedMidChallengeIsFramedAnew) {
    StartPlay();
    Answer* answer = WaitForEquation();
    ASSERT_NE(answer, nullptr);
    Step(60); // the rig has stopped following
    Screen::SetSize(540, 960);
    Step(2);
    ASSERT_TRUE(compiler()->isStop);
    ExpectLaidOut(*answer);
    InsNumbers* heap = FindObjectOfType<InsNumbers>();
    EXPECT_EQ(heap->columns() * heap->rows(), 54);
    ASSERT_TRUE(DragDigit(*answer, answer->answer)) << "and the answer can be dragged in";
    EXPECT_TRUE(chose()->correctGo);
}

} // namespace
} // namespace nb
