#include "e2e/game_fixture.h"
#include "e2e/view_geometry.h"

#include "challenge/fact_sets.h"
#include "platform/gui.h"
#include "platform/physics/physics.h"
#include "platform/render/screen_draw.h"
#include "platform/render/text_mesh.h"
#include "presentation/equation_panel.h"
#include "presentation/view_framing.h"

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace nb {
namespace {

struct Size {
    int width, height;
};

using test::GameTest;

std::string PrintedPart(const SceneObject& root, const char* name) {
    for (Transform* child : root.transform()->children())
        if (child->sceneObject()->name == name) return child->sceneObject()->GetComponent<TextMesh>()->text;
    return {};
}

// What must hold on any screen while a challenge runs: the fighters and the live slot wholly on
// screen; every equation the game has, laid out on its panel, whole on screen, inside the
// panel's room and off the fighters and every block; the live slot's collider right behind the
// panel's slot; a block of every digit that a press picks; and the HUD widgets on screen, apart,
// off every equation's panel, and the power gauge off the fought bot.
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

    EquationPanel* panel = FindObjectOfType<EquationPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->showing());
    const EquationPanel::Layout& shown = panel->layout();
    EXPECT_LT(Vec2::Distance(shown.slot.center(), slot.center()), 3.0f)
        << "the collider stands behind the panel's slot: " << test::Describe(shown.slot) << " "
        << test::Describe(slot);
    EXPECT_NEAR(shown.slot.width, slot.width, shown.slot.width * 0.15f);

    const Vec3 feetAt = camera.WorldToScreenPoint(player->transform()->position());
    const Vec2 feet(feetAt.x, feetAt.y);
    std::vector<Rect> faces;
    for (Number* block : FindObjectsOfType<Number>())
        faces.push_back(test::FaceRect(camera, *block));
    const FramingPreset& preset = FindObjectOfType<ViewFraming>()->PresetFor(Screen::width, Screen::height);
    const float w = float(Screen::width), h = float(Screen::height);
    const Rect room(preset.panel.x * w, preset.panel.y * h, preset.panel.width * w, preset.panel.height * h);
    // The designed equations as the templates print them, and every form of every fact set.
    std::vector<std::pair<std::string, std::string>> printed;
    for (const Ref<SceneObject>& original : FindObjectOfType<MathCompiler>()->allLevels)
        printed.emplace_back(PrintedPart(*original, "Equation"), PrintedPart(*original, "EquationEnd"));
    for (const FactSetRow& set : FactSets())
        if (set.shared)
            for (const Fact& fact : set.facts())
                printed.emplace_back(fact.Before(), fact.After());
    std::vector<Rect> equations;
    for (const auto& [before, after] : printed) {
        const EquationPanel::Layout laid = panel->Fit(room, before, after, std::numeric_limits<int>::max());
        const std::string name = before + " ? " + after + " " + test::Describe(laid.panel);
        EXPECT_TRUE(test::OnScreen(laid.panel)) << name;
        EXPECT_GE(laid.panel.xMin(), room.xMin() - 0.5f) << name;
        EXPECT_LE(laid.panel.xMax(), room.xMax() + 0.5f) << name;
        EXPECT_GE(laid.fontSize, 14) << name << " still reads";
        EXPECT_LE(laid.before.xMax(), laid.slot.xMin()) << name;
        EXPECT_LE(laid.slot.xMax(), laid.after.xMin() + (after.empty() ? laid.slot.width : 0)) << name;
        EXPECT_FALSE(laid.panel.Contains(feet)) << name << " on the player's feet";
        for (const Rect& face : faces)
            EXPECT_FALSE(laid.panel.Overlaps(face)) << name << " on a block " << test::Describe(face);
        equations.push_back(laid.panel);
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
        if (w.name == "PowerGauge") {
            EXPECT_FALSE(w.rect.Overlaps(*fought))
                << "the power gauge covers the fought bot " << test::Describe(w.rect) << " "
                << test::Describe(*fought);
        }
    }
}

// The whole game at one screen size, stopped once the first equation has popped in.
class LayoutTest : public GameTest, public ::testing::WithParamInterface<Size> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        UseAtlasTextMetrics(); // the equations measured as the window draws them
        Screen::SetSize(GetParam().width, GetParam().height);
        engine_->LoadSceneNow(kMainScene); // laid out for this size from the first frame
    }
    void TearDown() override {
        GUI::SetTextMetrics({});
        GameTest::TearDown();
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
