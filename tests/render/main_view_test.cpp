// The scene "Main" drawn offscreen, read back by pixels. With NB_SHOTS_DIR set, the frames the
// tests look at are also saved there as PNG files, to be looked at.
#include "e2e/game_fixture.h"
#include "e2e/view_geometry.h"

#include "platform/render/basic_meshes.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/screenshot.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/window.h"
#include "presentation/hwp.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace nb {
namespace {

struct Size {
    int width, height;
};

class MainViewTest : public test::GameTest, public ::testing::WithParamInterface<Size> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        window_ = Window::Open({"test", GetParam().width, GetParam().height});
        ASSERT_TRUE(window_) << "no offscreen GL context";
        renderer_ = std::make_unique<GlRenderer>();
        ASSERT_TRUE(renderer_->ok());
        engine_->LoadSceneNow(kMainScene); // laid out for the window's size
    }
    void TearDown() override {
        renderer_.reset();
        window_.reset();
        GameTest::TearDown();
    }

    // Draws the current frame and keeps its pixels; saved as <name>.png with NB_SHOTS_DIR.
    void Shoot(const std::string& name) {
        DrawFrame(*renderer_, Screen::width, Screen::height);
        pixels_ = renderer_->ReadPixels();
        if (const char* dir = std::getenv("NB_SHOTS_DIR")) {
            std::vector<uint8_t> opaque = pixels_;
            for (size_t i = 3; i < opaque.size(); i += 4)
                opaque[i] = 255;
            WritePng(std::string(dir) + "/" + std::to_string(Screen::width) + "x" +
                         std::to_string(Screen::height) + "_" + name + ".png",
                     Screen::width, Screen::height, opaque);
        }
    }
    Color At(int x, int y) const {
        const uint8_t* p = &pixels_[(size_t(y) * size_t(Screen::width) + size_t(x)) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::vector<uint8_t> pixels_;
};

// The equation's text and its slot (content/equations.cpp).
constexpr Color kInk{0.13f, 0.15f, 0.2f, 1};
constexpr Color kSlotGold{1.0f, 0.84f, 0.25f, 1};
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
}

std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// A world box and a name tag are put right in front of the equation: the pixels the equation
// drew stay as they were.
TEST_P(MainViewTest, NothingOfTheWorldCoversTheEquation) {
    StartPlay();
    Answer* answer = WaitForEquation();
    ASSERT_NE(answer, nullptr);
    Camera& camera = *Camera::main();
    std::optional<Rect> equation = test::DrawnRect(camera, *answer->transform()->parent()->sceneObject());
    ASSERT_TRUE(equation);
    Shoot("challenge");
    const std::vector<uint8_t> before = pixels_;

    // Halfway between the camera and the equation, filling its view.
    const Vec3 eye = camera.transform()->position();
    const Vec3 centre = answer->transform()->position();
    SceneObject* wall = SceneObject::Create("Wall");
    wall->transform()->SetPosition(Vec3::Lerp(eye, centre, 0.5f));
    wall->transform()->SetRotation(camera.transform()->rotation());
    wall->transform()->SetLocalScale({20, 20, 0.1f});
    wall->AddComponent<MeshFilter>()->sharedMesh = MakeCubeMesh();
    auto material = std::make_shared<Material>("Unlit");
    material->SetColor({1, 0, 1, 1});
    wall->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    // The fought bot's tag, moved to a point beyond the fighters that shows on the equation.
    HWP* tag = target()->GetComponent<HWP>();
    ASSERT_NE(tag, nullptr);
    tag->info->Offset = eye + (centre - eye) * 3.0f - target()->transform()->position();
    tag->info->HideOnLargeDistance = 0;
    Step();
    Shoot("challenge_covered");

    // The equation's own ink, as it shows over the wall: the text and the slot, away from the
    // edges that blend with what lies behind. It must look the same without the wall.
    int ink = 0, changed = 0;
    for (int y = int(equation->yMin()); y < int(equation->yMax()); ++y)
        for (int x = int(equation->xMin()); x < int(equation->xMax()); ++x) {
            const Color c = At(x, y);
            if (!Near(c, kInk) && !Near(c, kSlotGold)) continue;
            ++ink;
            const size_t i = (size_t(y) * size_t(Screen::width) + size_t(x)) * 4;
            changed += (before[i] != pixels_[i] || before[i + 1] != pixels_[i + 1] ||
                        before[i + 2] != pixels_[i + 2]);
        }
    EXPECT_GT(ink, 200) << "the equation drew something in " << test::Describe(*equation);
    EXPECT_LE(changed, ink / 100) << changed << " of " << ink << " equation pixels changed";
    // The wall itself shows around the equation.
    const Vec2 beside = Vec2(equation->xMin(), equation->yMin()) - Vec2(20, 20);
    EXPECT_GT(At(int(beside.x), int(beside.y)).r, 0.9f);
}

// The mean brightness of a screen rectangle.
float Brightness(const std::vector<uint8_t>& pixels, Rect r) {
    double sum = 0;
    int count = 0;
    for (int y = int(r.yMin()); y < int(r.yMax()); ++y)
        for (int x = int(r.xMin()); x < int(r.xMax()); ++x) {
            const size_t i = (size_t(y) * size_t(Screen::width) + size_t(x)) * 4;
            sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
            ++count;
        }
    return count ? float(sum / count / (3 * 255)) : 0;
}

// Menu, a challenge, a wrong and a right drop, pause, settings opened from the pause, and the
// result: what each shows.
TEST_P(MainViewTest, EveryScreenOfALevel) {
    Step(2);
    Shoot("menu");
    StartPlay();
    Answer* answer = WaitForEquation();
    ASSERT_NE(answer, nullptr);

    // A wrong block dropped on the slot turns red while it shakes.
    const int wrong = (answer->answer + 1) % 10;
    ASSERT_TRUE(DropOnSlot(*answer, wrong, 4));
    Step(3);
    Shoot("wrong_drop");
    int red = 0;
    for (int y = 0; y < Screen::height; ++y)
        for (int x = 0; x < Screen::width; ++x) {
            const Color c = At(x, y);
            red += c.r > 0.85f && c.g < 0.3f && c.b < 0.3f;
        }
    EXPECT_GT(red, 100) << "the refused block shows red";
    Step(60);

    ASSERT_TRUE(DropOnSlot(*answer, answer->answer, 4));
    Step(6);
    Shoot("correct_drop");
    // The slot's frame glows pale round the settled block.
    MeshRenderer* frame =
        answer->transform()->Find("Answer/Frame")->sceneObject()->GetComponent<MeshRenderer>();
    EXPECT_GT(frame->material()->color().b, 0.45f) << "the gold frame turns pale";
    EXPECT_GT(frame->transform()->localScale().x, 0.6f) << "and grew round the block";

    // Pause dims the HUD under its panel; settings opened from the pause shows its panel.
    ASSERT_TRUE(StepUntil([&] { return compiler()->isStop && chose()->LiveAnswer(); }, 20));
    Step(40);
    Shoot("playing");
    const std::vector<test::Widget> widgets = test::HudWidgets(*A::CC());
    ASSERT_FALSE(widgets.empty());
    const Rect board = widgets.front().rect;
    const float lit = Brightness(pixels_, board);
    TapButton("PauseButton");
    Shoot("pause");
    EXPECT_LT(Brightness(pixels_, board), lit * 0.6f) << "the HUD is dimmed under the pause";
    TapButton("SettingsButton");
    Shoot("settings");
    EXPECT_EQ(GameController::State, GameState::Settings);
    TapButton("Done");
    EXPECT_EQ(GameController::State, GameState::Pause);
    TapButton("Resume");
    EXPECT_EQ(GameController::State, GameState::Playing);

    A::GC()->LevelCompleted();
    ASSERT_TRUE(StepUntil([&] { return A::CC()->levelCompleted->sceneObject()->activeInHierarchy(); }, 3));
    Step(40); // faded in
    Shoot("level_completed");
}

// A block in hand is lifted and darkens the heap under it, down and to its right; put down
// on its slot it is its usual size again, the shadow goes, and the slot throws sparks.
TEST_P(MainViewTest, AHeldBlockCastsASoftShadowAndTheTakingSlotBursts) {
    StartPlay();
    Answer* answer = WaitForEquation();
    ASSERT_NE(answer, nullptr);
    Camera& camera = *Camera::main();
    Number* block = nullptr;
    for (Number* candidate : FindObjectsOfType<Number>())
        if (candidate->number == answer->answer && chose()->CanPick(*candidate)) block = candidate;
    ASSERT_NE(block, nullptr);
    Shoot("before_pick");
    const std::vector<uint8_t> before = pixels_;
    const Vec3 scale = block->transform()->Find("Face")->localScale();

    const Vec3 from = camera.WorldToScreenPoint(block->transform()->position());
    const Vec2 slot =
        ChoseController::OnScreen(
            camera, *answer->transform()->Find("Answer")->sceneObject()->GetComponent<BoxCollider>())
            .center();
    // Held a tenth of the way to the slot: still over the heap.
    Input::Play(std::make_shared<InputScript>(InputScript().Drag({from.x, from.y}, slot, 60)));
    Step(7);
    Shoot("held");
    ASSERT_EQ(chose()->selectedObject.get(), block->GetComponent<Rigidbody>());
    SceneObject* shadow = chose()->look.shadow.get();
    ASSERT_NE(shadow, nullptr);
    ASSERT_TRUE(shadow->activeInHierarchy());
    // A strip of the shadow just below the lifted block's right half, on screen.
    const std::optional<Rect> lifted = test::DrawnRect(camera, *block->sceneObject());
    ASSERT_TRUE(lifted);
    const Rect held = ChoseController::OnScreen(camera, *block->GetComponent<BoxCollider>());
    EXPECT_GT(lifted->width, held.width * 1.1f) << "it looks nearer";
    const Vec3 centre = camera.WorldToScreenPoint(shadow->transform()->position());
    EXPECT_GT(centre.x, held.center().x);
    EXPECT_LT(centre.y, held.center().y) << "below it (y up)";
    const Rect beyond = Rect::MinMaxRect(lifted->center().x, lifted->yMin() - held.height * 0.15f,
                                         lifted->xMax(), lifted->yMin() - 1);
    ASSERT_GT(beyond.width * beyond.height, 4.0f) << test::Describe(beyond);
    EXPECT_LT(Brightness(pixels_, beyond), Brightness(before, beyond) * 0.9f)
        << "the heap is darker under the held block, in " << test::Describe(beyond);

    ASSERT_TRUE(StepUntil([&] { return chose()->answer.get() == answer; }, 3)) << "taken";
    EXPECT_FALSE(shadow->activeInHierarchy());
    ParticleSystem* burst = answer->transform()->Find("Burst")->sceneObject()->GetComponent<ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_FLOAT_EQ(block->transform()->Find("Face")->localScale().x, scale.x) << "put down";
    Step(3);
    Shoot("taken");
    EXPECT_GT(burst->particleCount(), 10);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainViewTest,
                         ::testing::Values(Size{800, 600}, Size{1280, 720}, Size{1920, 1080}, Size{540, 960},
                                           Size{720, 1280}, Size{2340, 1080}),
                         SizeName);

} // namespace
} // namespace nb
