// The scene "Main" drawn offscreen, read back by pixels. With NB_SHOTS_DIR set, the frames the
// tests look at are also saved there as PNG files, to be looked at.
#include "e2e/game_fixture.h"
#include "e2e/view_geometry.h"

#include "app/autoplay.h"
#include "content/equations.h"
#include "platform/gui.h"
#include "platform/render/basic_meshes.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/screen_draw.h"
#include "platform/render/screenshot.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/window.h"
#include "presentation/equation_panel.h"
#include "presentation/hwp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace nb {
namespace {

struct Size {
    int width, height;
};

// The panel's pixels as the frame shows them: every one inside the panel (away from its edges,
// which blend with what lies around it) is paper, ink or a blend of the two, and inside its slot
// the slot's colour, unless the block in hand or the block settling in the slot stands over it
// (they are carried over the panel). Returns how many are something else, and where the first
// one is.
struct Cover {
    int pixels = 0, checked = 0;
    std::string first;
};

bool OnLine(Color c, Color from, Color to) {
    const Vec3 p(c.r - from.r, c.g - from.g, c.b - from.b), d(to.r - from.r, to.g - from.g, to.b - from.b);
    const float length = Vec3::Dot(d, d);
    const float t = length > 0 ? std::clamp(Vec3::Dot(p, d) / length, 0.0f, 1.0f) : 0.0f;
    return (p - d * t).magnitude() < 0.08f;
}

Rect Grown(Rect r, float by) {
    return Rect::MinMaxRect(r.xMin() - by, r.yMin() - by, r.xMax() + by, r.yMax() + by);
}

constexpr Color kPaper{0.98f, 0.97f, 0.93f, 1}; // content/equation_view.cpp
constexpr Color kPanelInk{0.13f, 0.15f, 0.2f, 1};
constexpr Color kSlotGold{1.0f, 0.84f, 0.25f, 1};

class MainViewTest : public test::GameTest, public ::testing::WithParamInterface<Size> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        window_ = Window::Open({"test", GetParam().width, GetParam().height});
        ASSERT_TRUE(window_) << "no offscreen GL context";
        renderer_ = std::make_unique<GlRenderer>();
        ASSERT_TRUE(renderer_->ok());
        UseAtlasTextMetrics(); // texts laid out as the window measures them
        // The first level's captions and tutorial hand come and go over the fight as they
        // explain it, the hand over the slot on purpose; these frames are about the fight.
        ExtensionData::Set(Data::IsTipsShown, true);
        ExtensionData::Set(Data::IsTutorialShown, true);
        engine_->LoadSceneNow(kMainScene); // laid out for the window's size
    }
    void TearDown() override {
        GUI::SetTextMetrics({});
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

    Cover CoveredOnPanel() const {
        Cover cover;
        const EquationPanel* panel = FindObjectOfType<EquationPanel>();
        if (!panel || !panel->showing()) return cover;
        const EquationPanel::Layout& shown = panel->layout();
        Camera& camera = *Camera::main();
        // What is carried over the panel, with a margin for its edges.
        std::vector<Rect> carried;
        for (SceneObject* go : {chose()->selectedObject ? chose()->selectedObject->sceneObject() : nullptr,
                                chose()->correctGo.get()})
            if (go)
                if (std::optional<Rect> drawn = test::DrawnRect(camera, *go))
                    carried.push_back(Grown(*drawn, 3));
        // And the sparks of a slot that took its block.
        for (ParticleSystem* sparks : FindObjectsOfType<ParticleSystem>())
            if (sparks->sceneObject()->layer() == kHeldLayer)
                for (const Particle& spark : sparks->particles()) {
                    const Vec3 at = camera.WorldToScreenPoint(spark.position);
                    const Vec3 edge =
                        camera.WorldToScreenPoint(spark.position + camera.transform()->right() * spark.size);
                    carried.push_back(Grown(Rect(at.x, at.y, 0, 0), std::abs(edge.x - at.x) + 3));
                }
        const Color slotColor = panel->slot ? panel->slot->color : kSlotGold;
        const Rect inner = Grown(shown.panel, -2);
        for (int y = std::max(0, int(inner.yMin())); y < std::min(Screen::height, int(inner.yMax())); ++y)
            for (int x = std::max(0, int(inner.xMin())); x < std::min(Screen::width, int(inner.xMax()));
                 ++x) {
                const Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                if (std::any_of(carried.begin(), carried.end(), [&](Rect r) { return r.Contains(p); }))
                    continue;
                const Color c = At(x, y);
                bool fine = true;
                if (Grown(shown.slot, -2).Contains(p))
                    fine = OnLine(c, slotColor, slotColor);
                else if (!Grown(shown.slot, 2).Contains(p))
                    fine = OnLine(c, kPaper, kPanelInk);
                else
                    continue; // the slot's edge blends into the paper
                ++cover.checked;
                if (!fine && cover.pixels++ == 0)
                    cover.first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                                  std::to_string(c.r) + " " + std::to_string(c.g) + " " +
                                  std::to_string(c.b) + " on the panel " + test::Describe(shown.panel) +
                                  " with its slot " + test::Describe(shown.slot);
            }
        return cover;
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::vector<uint8_t> pixels_;
};

std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// A world box and a name tag are put right in front of the equation: the panel shows as it
// did without them.
TEST_P(MainViewTest, NothingOfTheWorldCoversTheEquation) {
    StartPlay();
    Answer* answer = WaitForEquation();
    ASSERT_NE(answer, nullptr);
    Camera& camera = *Camera::main();
    Step(40); // popped in
    Shoot("challenge");
    const Cover clear = CoveredOnPanel();
    ASSERT_GT(clear.checked, 500);
    EXPECT_EQ(clear.pixels, 0) << clear.first;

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
    const Cover covered = CoveredOnPanel();
    EXPECT_GT(covered.checked, 500);
    EXPECT_EQ(covered.pixels, 0) << covered.first;
    // The wall itself shows around the equation.
    const Rect panel = FindObjectOfType<EquationPanel>()->layout().panel;
    EXPECT_GT(At(int(panel.xMin()) - 20, int(panel.center().y)).r, 0.9f);
}

// A thousand frames of a level played by autoplay, every one drawn: whatever walks, flies,
// pops up or is laid over the fight, the panel's pixels stay the panel's.
TEST_P(MainViewTest, ThePanelIsNeverCoveredOverAThousandFramesOfAutoplay) {
    Autoplay autoplay(*engine_, {.levels = 1, .out = nullptr});
    EquationPanel* panel = FindObjectOfType<EquationPanel>();
    ASSERT_NE(panel, nullptr);
    int framesShown = 0, framesCovered = 0, taken = 0;
    const Answer* lastTaken = nullptr;
    std::string first;
    for (int frame = 0; frame < 1000; ++frame) {
        Step();
        if (chose() && chose()->answer && chose()->answer.get() != lastTaken) {
            lastTaken = chose()->answer.get();
            ++taken;
        }
        if (GameController::State != GameState::Playing || !panel->showing()) continue;
        ++framesShown;
        DrawFrame(*renderer_, Screen::width, Screen::height);
        pixels_ = renderer_->ReadPixels();
        const Cover cover = CoveredOnPanel();
        if (cover.pixels > 0) {
            if (first.empty()) {
                first = "frame " + std::to_string(frame) + ": " + std::to_string(cover.pixels) + " pixels, " +
                        cover.first;
                Shoot("covered_panel");
            }
            ++framesCovered;
        }
    }
    std::printf("%dx%d: panel shown in %d of 1000 frames, covered in %d, %d answers\n", Screen::width,
                Screen::height, framesShown, framesCovered, taken);
    EXPECT_GT(framesShown, 300) << "autoplay met equations";
    EXPECT_EQ(framesCovered, 0) << first;
    EXPECT_GE(taken, 3) << "and answered them";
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
