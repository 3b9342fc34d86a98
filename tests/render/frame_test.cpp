#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/gui.h"
#include "platform/render/basic_meshes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/screen.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/window.h"
#include "platform/ui/canvas.h"
#include "platform/ui/frame_collector.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_system.h"
#include "support/temp_folder.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>

namespace nb {
namespace {

// A whole frame of a small scene drawn offscreen: camera at z = -5 looking along +z.
class FrameTest : public ::testing::Test {
  protected:
    // The sample positions in the tests are worked out for 64 x 64 pixels, so a new size means
    // working them out again.
    static constexpr int kSize = 64;
    // The window comes before the renderer because the renderer needs its GL context. If no window
    // can be opened, the fatal assertion here also keeps the test body from running.
    void SetUp() override {
        window = Window::Open({"test", kSize, kSize});
        ASSERT_TRUE(window) << "no offscreen GL context";
        renderer = std::make_unique<GlRenderer>();
        SceneObject* cam = SceneObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -5});
        cam->AddComponent<Camera>()->backgroundColor = Color::black;
    }
    // The step comes first so that components are live and laid out before the frame is drawn.
    // Each call replaces `pixels`, so At sees the latest frame.
    void Draw() {
        engine.Step(1 / 60.0f);
        DrawFrame(*renderer, kSize, kSize);
        pixels = renderer->ReadPixels();
    }
    // Rows are stored from the bottom up with four bytes per pixel: At(1, 2) starts at byte (2 *
    // 64 + 1) * 4 = 516. The alpha read back is ignored and given as 1, so results compare equal
    // to the named opaque colours.
    Color At(int x, int y) const { // lower-left origin
        const uint8_t* p = &pixels[(size_t(y) * kSize + x) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
    }
    // Returns the renderer, through which a test can switch the cube off or reach its scene
    // object.
    MeshRenderer* Cube(Vec3 at, float size, std::shared_ptr<Material> material) {
        SceneObject* go = SceneObject::Create("Cube");
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(Vec3::one * size);
        go->AddComponent<MeshFilter>()->sharedMesh = MakeCubeMesh();
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(material));
        return r;
    }
    // No lighting enters the result, so a test can expect exactly the colour it set.
    static std::shared_ptr<Material> Unlit(Color c, RenderMode mode = RenderMode::Opaque) {
        auto m = std::make_shared<Material>("Unlit");
        m->SetColor(c);
        m->SetRenderMode(mode);
        return m;
    }
    SceneObject* CanvasRoot() {
        SceneObject* root = CreateUiObject("Canvas");
        root->AddComponent<Canvas>();
        return root;
    }

    Engine engine;
    // Members are destroyed in reverse order: first the renderer, then the window it draws in, and
    // the engine last. Keep this order of declaration.
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    std::vector<uint8_t> pixels;
};

// Draws on both GUI layers: the Scene one over the whole screen, the Top one in its top-left
// quarter.
class TwoLayerGui : public Behaviour {
  public:
    std::shared_ptr<Texture2D> scene = std::make_shared<Texture2D>(2, 2, Color::red);
    std::shared_ptr<Texture2D> top = std::make_shared<Texture2D>(2, 2, Color::blue);
    // The layer is a static setting that applies to the draws after it, so it is set before each
    // one. GUI rectangles count from the top left: the 16 x 16 one is at y 48..64 for At, which
    // counts from the bottom.
    void OnGui() override {
        GUI::layer = GUILayer::Scene;
        GUI::DrawTexture({0, 0, 64, 64}, scene);
        GUI::layer = GUILayer::Top;
        GUI::DrawTexture({0, 0, 16, 16}, top);
    }
};

// The frame's order: the cameras, the GUI's Scene layer, the overlay cameras, the canvases, the
// overlay cameras drawn over the canvases, and the GUI's Top layer, each over the one before.
TEST_F(FrameTest, TheGuiSceneLayerLiesUnderOverlayCamerasAndCanvasesAndItsTopLayerOverThem) {
    SceneObject::Create("Gui")->AddComponent<TwoLayerGui>();
    constexpr int kOverlayLayer = 9;
    SceneObject* overlay = SceneObject::Create("Overlay camera");
    overlay->transform()->SetPosition({0, 0, -5});
    Camera* overlayCamera = overlay->AddComponent<Camera>();
    overlayCamera->overlay = true;
    overlayCamera->cullingMask = 1u << kOverlayLayer;
    overlayCamera->depth = 1;
    Cube({1, -1, 0}, 1, Unlit(Color::yellow))->sceneObject()->SetLayer(kOverlayLayer); // lower right
    SceneObject* panel = CreateUiObject("Panel", CanvasRoot()->transform());
    auto* rt = panel->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0.5f, 1});
    rt->SetSizeDelta({});
    panel->AddComponent<Image>()->color = Color::green; // the left half
    constexpr int kCarriedLayer = 10;
    Camera* carried = overlay->CreateChild("Over canvas camera")->AddComponent<Camera>();
    carried->overlay = carried->overCanvas = true;
    carried->cullingMask = 1u << kCarriedLayer;
    carried->depth = 2;
    Cube({-1, -1, 0}, 1, Unlit(Color::magenta))->sceneObject()->SetLayer(kCarriedLayer); // lower left
    Draw();
    EXPECT_EQ(At(48, 48), Color::red) << "the Scene layer over the world";
    EXPECT_EQ(At(45, 20), Color::yellow) << "the overlay camera over the Scene layer";
    EXPECT_EQ(At(20, 32), Color::green) << "the canvas over the Scene layer";
    EXPECT_EQ(At(19, 20), Color::magenta) << "the camera drawn over the canvases, over them";
    EXPECT_EQ(At(8, 56), Color::blue) << "the Top layer over the canvas";
}

TEST_F(FrameTest, RedCubeInFrontOfTheCameraColoursTheCentre) {
    Cube({0, 0, 0}, 1, Unlit(Color::red));
    Draw();
    EXPECT_EQ(At(32, 32), Color::red);
    // The corner still shows the camera's black background, so the cube has not filled the whole
    // view.
    EXPECT_EQ(At(1, 1), Color::black);
}

TEST_F(FrameTest, FadeCubeBlendsWithWhatIsBehindIt) {
    // The translucent cube is created before the solid one behind it, so a right result cannot
    // come from drawing in order of creation.
    Cube({0, 0, 0}, 1, Unlit(Color(0, 0, 1, 0.5f), RenderMode::Fade));
    Cube({0, 0, 4}, 4, Unlit(Color::red));
    Draw();
    Color c = At(32, 32);
    // One layer of half-transparent blue over red leaves half of each. A second blue layer would
    // bring red down to 0.25, outside the tolerance.
    EXPECT_NEAR(c.r, 0.5f, 0.03f);
    EXPECT_NEAR(c.b, 0.5f, 0.03f);

    // Disabled renderers and inactive objects draw nothing.
    auto* hidden = Cube({0, 0, -1}, 1, Unlit(Color::green));
    hidden->SetEnabled(false);
    Draw();
    EXPECT_NEAR(At(32, 32).g, 0, 0.02f);
}

TEST_F(FrameTest, CanvasImageWithFillHalfCoversHalfItsRect) {
    SceneObject* img = CreateUiObject("Bar", CanvasRoot()->transform());
    auto* rt = img->GetComponent<RectTransform>();
    rt->SetSizeDelta({40, 20});
    rt->SetAnchoredPosition({0, 0}); // centred: x 12..52, y 22..42
    auto* image = img->AddComponent<Image>();
    image->color = Color::green;
    image->type = Image::Type::Filled;
    // Half of the 40 px width is filled from the left, x 12..32, so the samples at 30 and 34 lie
    // just on either side of the edge.
    image->fillAmount = 0.5f;
    Draw();
    EXPECT_EQ(At(14, 32), Color::green);
    EXPECT_EQ(At(30, 32), Color::green);
    EXPECT_EQ(At(34, 32), Color::black); // past the filled half
    EXPECT_EQ(At(50, 32), Color::black);
    EXPECT_EQ(At(20, 44), Color::black); // above the rect
}

TEST_F(FrameTest, WorldCanvasImageWithFillHalfColoursHalfItsProjectedRectBehindNearerSolids) {
    // 2 x 1 units at the origin, 5 units in front: 64 px span 2 * 5 * tan(30 deg) = 5.77 units,
    // so the rect covers x 21..43, y 26..38 and its filled half x 21..32.
    SceneObject* root = CreateUiObject("World canvas");
    root->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    root->transform()->SetPosition({0, 0, 0});
    // At scale one a canvas unit is a world unit, so the size delta below is 2 x 1 world units.
    root->transform()->SetLocalScale(Vec3::one);
    root->GetComponent<RectTransform>()->SetSizeDelta({2, 1});
    SceneObject* bar = CreateUiObject("Bar", root->transform());
    auto* rt = bar->GetComponent<RectTransform>();
    // Anchored to the parent's corners with no size delta, the bar takes the canvas's whole rect.
    rt->SetAnchors(Vec2::zero, Vec2::one);
    rt->SetSizeDelta(Vec2::zero);
    auto* image = bar->AddComponent<Image>();
    image->color = Color::green;
    image->type = Image::Type::Filled;
    image->fillAmount = 0.5f;
    Draw();
    EXPECT_EQ(At(23, 32), Color::green);
    EXPECT_EQ(At(30, 32), Color::green);
    EXPECT_EQ(At(35, 32), Color::black); // past the filled half
    EXPECT_EQ(At(41, 32), Color::black);
    EXPECT_EQ(At(26, 41), Color::black); // above the rect
    EXPECT_EQ(At(26, 23), Color::black); // below it

    // A solid in front hides it; a solid behind does not.
    Cube({-0.6f, 0, -1}, 0.3f, Unlit(Color::red));
    Cube({0, 0, 3}, 6, Unlit(Color::blue));
    Draw();
    // The red cube is centred near x 24, so it hides the left part of the bar and leaves x 29
    // free. Blue shows at x 38 because the unfilled half of the image draws nothing, not even
    // depth that would hide it.
    EXPECT_EQ(At(23, 32), Color::red);
    EXPECT_EQ(At(29, 32), Color::green);
    EXPECT_EQ(At(38, 32), Color::blue);
}

TEST_F(FrameTest, WorldCanvasTextDrawsInsideItsProjectedRect) {
    // 200 x 100 canvas units at 0.01 world units each: 2 x 1 units, x 21..43, y 26..38 (see above).
    SceneObject* root = CreateUiObject("World canvas");
    root->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    root->transform()->SetPosition(Vec3::zero);
    root->transform()->SetLocalScale(Vec3::one * 0.01f);
    root->GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    SceneObject* label = CreateUiObject("Label", root->transform());
    auto* rt = label->GetComponent<RectTransform>();
    rt->SetAnchors(Vec2::zero, Vec2::one);
    rt->SetSizeDelta(Vec2::zero);
    auto* text = label->AddComponent<Text>();
    text->text = "WW";
    text->fontSize = 80;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::white;
    Draw();
    // The area counted as inside is one pixel wider on each side than the rect, which leaves room
    // for soft glyph edges and rounding.
    int inside = 0, outside = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (At(x, y).r > 0.5f) (x >= 20 && x <= 44 && y >= 25 && y <= 39 ? inside : outside)++;
    // A blank frame would pass the check for stray pixels, so a minimum of bright ones is asked
    // for as well.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);

    // Glyphs come at the size seen: 80 units x 0.01 x 64 px / 5.77 units = 9 px.
    std::vector<DrawCall> calls;
    // The mask has every bit set, so no layer is left out.
    AppendWorldCanvasDrawCalls(Camera::main()->view(), ~0u, calls);
    ASSERT_FALSE(calls.empty());
    ASSERT_NE(calls[0].atlas, nullptr);
    EXPECT_NEAR(calls[0].atlas->pixelSize(), 9, 1);
}

TEST_F(FrameTest, CanvasAndWorldTextDrawInsideTheirRects) {
    SceneObject* label = CreateUiObject("Label", CanvasRoot()->transform());
    auto* rt = label->GetComponent<RectTransform>();
    rt->SetSizeDelta({60, 24});
    rt->SetAnchoredPosition({0, 16}); // x 2..62, y 36..60
    auto* text = label->AddComponent<Text>();
    text->text = "Hi";
    text->fontSize = 18;
    text->color = Color::white;

    SceneObject* world = SceneObject::Create("3D text");
    // 1.2 units down at 64 / 5.77 = 11 px per unit is about y 19, well below the canvas label at y
    // 36..60.
    world->transform()->SetPosition({0, -1.2f, 0});
    auto* mesh = world->AddComponent<TextMesh>();
    mesh->text = "W";
    mesh->fontSize = 40;
    mesh->characterSize = 0.2f;
    mesh->anchor = TextAnchor::MiddleCenter;
    mesh->color = Color::red;
    Draw();
    int uiInside = 0, uiOutside = 0, worldText = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Color c = At(x, y);
            // White text has equal red and green, so its soft edges cannot pass for red text,
            // which needs red above 0.5 with green below 0.2.
            if (c.r > 0.5f && c.g > 0.5f) (x >= 2 && x < 62 && y >= 36 && y < 60 ? uiInside : uiOutside)++;
            // The comparison adds 1 for rows in the lower half and 0 elsewhere.
            if (c.r > 0.5f && c.g < 0.2f) worldText += y < 32;
        }
    EXPECT_GT(uiInside, 20);
    EXPECT_EQ(uiOutside, 0);
    EXPECT_GT(worldText, 20);
}

TEST_F(FrameTest, FocusedInputFieldShowsItsCaretAfterTheText) {
    SceneObject* fieldGo = CreateUiObject("Field", CanvasRoot()->transform());
    auto* rt = fieldGo->GetComponent<RectTransform>();
    rt->SetSizeDelta({60, 24});
    rt->SetAnchoredPosition({0, 0}); // x 2..62, y 20..44
    SceneObject* textGo = CreateUiObject("Text", fieldGo->transform());
    auto* textRt = textGo->GetComponent<RectTransform>();
    textRt->SetAnchors({0, 0}, {1, 1});
    textRt->SetSizeDelta({0, 0});
    auto* text = textGo->AddComponent<Text>();
    text->fontSize = 16;
    text->color = Color::green;
    text->alignment = TextAnchor::MiddleLeft;
    text->richText = false;
    auto* field = fieldGo->AddComponent<InputField>();
    field->textComponent = text;
    field->SetTextWithoutNotify("ab");
    engine.Step(1 / 60.0f); // live, so it can take the focus
    // Selecting and activating are separate steps here, and both come before the frame that is to
    // show the caret.
    UiSystem::SetSelected(field);
    field->ActivateInputField();
    Draw();
    // The rightmost green column: the caret, a little right of the text's last glyph.
    auto greenIn = [&](int x) {
        // Counts the green pixels of one column within the field's rows; the limit on red keeps
        // white or yellow from counting.
        int n = 0;
        for (int y = 20; y < 44; ++y)
            n += At(x, y).g > 0.5f && At(x, y).r < 0.3f;
        return n;
    };
    // The scan runs left to right and overwrites its result, so the last column with green
    // remains, or -1 if there is none.
    int caretX = -1;
    for (int x = 2; x < 62; ++x)
        if (greenIn(x) > 0) caretX = x;
    ASSERT_GT(caretX, 8);
    // The column must hold at least 10 of the field's 24 rows, which tells a caret from the edge
    // of a glyph.
    EXPECT_GE(greenIn(caretX), 10); // a tall thin bar
    field->DeactivateInputField();
    Draw();
    int after = -1;
    for (int x = 2; x < 62; ++x)
        if (greenIn(x) > 0) after = x;
    EXPECT_LT(after, caretX); // without focus the caret is gone
    // The selection was made through a static call and not through the fixture, so it is reset
    // while the field still exists.
    UiSystem::Reset();
}

// Runs the current scene in a w x h window for `frames` frames and saves the last one; the path
// of the picture, in a fresh folder of its own (the caller removes the folder).
std::filesystem::path ShootWindow(Engine& engine, const char* name, int w, int h, int frames) {
    const auto path = test::MakeTempFolder("nb_shot_") / name;
    RunOptions options;
    options.frames = frames;
    options.screenshot = path.string();
    options.window = {"shot", w, h};
    EXPECT_EQ(RunWindowed(engine, options), 0);
    return path;
}

TEST(Screenshot, IsAPngOfTheWindowSize) {
    Engine engine;
    auto path = ShootWindow(engine, "numbrawl_shot_test.png", 80, 48, 3);
    int w = 0, h = 0, channels = 0;
    ASSERT_EQ(stbi_info(path.string().c_str(), &w, &h, &channels), 1) << "not a readable image";
    EXPECT_EQ(w, Screen::width);
    EXPECT_EQ(h, Screen::height);
    EXPECT_EQ(w, 80);
    EXPECT_EQ(h, 48);
    std::filesystem::remove_all(path.parent_path());
}

TEST(Screenshot, IsOpaqueAsTheScreenShowsItUnderTranslucentUi) {
    Engine engine;
    SceneObject* root = CreateUiObject("Canvas");
    root->AddComponent<Canvas>();
    SceneObject* veil = CreateUiObject("Veil", root->transform());
    veil->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    veil->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    veil->AddComponent<Image>()->color = {0, 0, 1, 0.4f};
    auto path = ShootWindow(engine, "numbrawl_shot_alpha_test.png", 16, 16, 2);
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(rgba, nullptr);
    EXPECT_GT(rgba[2], 80) << "the veil is drawn";
    int translucent = 0;
    for (int i = 0; i < w * h; ++i)
        translucent += rgba[i * 4 + 3] != 255;
    EXPECT_EQ(translucent, 0);
    stbi_image_free(rgba);
    std::filesystem::remove_all(path.parent_path());
    UiSystem::Reset();
}

// Asks the window to close during its third frame, as the window manager's close button does.
class ClosesTheWindow : public Behaviour {
  public:
    int quits = 0;
    void OnFrame() override {
        // Acting in one frame only means a single close request is sent, which the count of quit
        // callbacks relies on.
        if (Time::frameCount() != 3) return;
        SDL_Event close{};
        close.type = SDL_QUIT;
        // SDL copies the event into its queue, so a local one will do.
        SDL_PushEvent(&close);
    }
    void OnQuit() override { ++quits; }
};

TEST(WindowRun, ClosingTheWindowEndsTheRunWithTheQuitCallbacks) {
    Engine engine;
    auto* closer = SceneObject::Create("closer")->AddComponent<ClosesTheWindow>();
    RunOptions options;
    options.frames = 30; // a bound in case the close is not heard
    options.window = {"close", 32, 32};
    ASSERT_EQ(RunWindowed(engine, options), 0);
    // The event is pushed during frame 3 and read before the next one, so the run ends at 3 and
    // not at the bound of 30.
    EXPECT_EQ(engine.frameCount(), 3u); // the close arrives before the fourth frame begins
    // The engine still owns the scene after the run has returned, so the component can be read
    // here. One request must give exactly one callback.
    EXPECT_EQ(closer->quits, 1);
    EXPECT_TRUE(engine.quitRequested());
}

} // namespace
} // namespace nb
