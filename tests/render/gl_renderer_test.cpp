#include "platform/render/basic_meshes.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_draw.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/window.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace nb {
namespace {

// A small offscreen window and renderer; the camera sits at z = -5 looking along +z.
class GlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = Window::Open({"test", 64, 64});
        ASSERT_TRUE(window) << "no offscreen GL context";
        renderer = std::make_unique<GlRenderer>();
        ASSERT_TRUE(renderer->ok());
        view.position = {0, 0, -5};
        view.pixelWidth = 64;
        view.pixelHeight = 64;
    }
    void Render(std::vector<DrawCall> calls) {
        renderer->BeginFrame(64, 64, Color::black);
        renderer->DrawWorld(view, SceneLight{}, calls);
        pixels = renderer->ReadPixels();
    }
    void RenderScreen(std::vector<DrawCall> calls) {
        renderer->BeginFrame(64, 64, Color::black);
        renderer->DrawScreen(calls);
        pixels = renderer->ReadPixels();
    }
    Color At(int x, int y) const {
        const uint8_t* p = &pixels[(size_t(y) * 64 + x) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
    }
    static DrawCall Cube(Vec3 at, Color color, float size = 1) {
        DrawCall c;
        c.mesh = MakeCubeMesh(size);
        c.model = Mat4::Translate(at);
        c.color = color;
        c.sortPoint = at;
        return c;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    CameraView view;
    std::vector<uint8_t> pixels;
};

TEST_F(GlRendererTest, CubeInFrontColoursTheCentreOnly) {
    Render({Cube({0, 0, 0}, Color::red)});
    EXPECT_NEAR(At(32, 32).r, 1, 0.02f);
    EXPECT_NEAR(At(32, 32).g, 0, 0.02f);
    EXPECT_EQ(At(2, 2), Color::black);
}

TEST_F(GlRendererTest, OnlyClockwiseFacesAreDrawn) {
    auto quad = MakeQuadMesh(2, 2);
    DrawCall facing;
    facing.mesh = quad;
    facing.color = Color::green;
    Render({facing});
    EXPECT_NEAR(At(32, 32).g, 1, 0.02f);

    DrawCall away = facing;
    away.model = Mat4::Rotate(Quat::Euler(0, 180, 0));
    Render({away});
    EXPECT_EQ(At(32, 32), Color::black);
    away.twoSided = true;
    Render({away});
    EXPECT_NEAR(At(32, 32).g, 1, 0.02f);
}

TEST_F(GlRendererTest, FadeBlendsOverWhatIsBehindWhateverTheSubmissionOrder) {
    DrawCall front = Cube({0, 0, 0}, Color(0, 0, 1, 0.5f));
    Material fade("Standard");
    fade.SetRenderMode(RenderMode::Fade);
    front.blend = fade.blendState();
    front.queue = fade.renderQueue();
    DrawCall back = Cube({0, 0, 3}, Color::red, 3);
    Render({front, back});
    Color c = At(32, 32);
    EXPECT_NEAR(c.r, 0.5f, 0.03f);
    EXPECT_NEAR(c.b, 0.5f, 0.03f);

    // Depth: an opaque cube in front hides one behind, whatever the order.
    Render({Cube({0, 0, 0}, Color::green), Cube({0, 0, 3}, Color::red, 3)});
    EXPECT_NEAR(At(32, 32).g, 1, 0.02f);
    Render({Cube({0, 0, 3}, Color::red, 3), Cube({0, 0, 0}, Color::green)});
    EXPECT_NEAR(At(32, 32).g, 1, 0.02f);
}

TEST_F(GlRendererTest, AMaterialThatSkipsTheDepthTestDrawsOverWhatStandsInFront) {
    Material over("Unlit");
    over.SetInt("_ZTest", kZTestAlways);
    over.SetRenderQueue(RenderQueue::Overlay);
    DrawCall behind = Cube({0, 0, 3}, Color::red, 3);
    ApplyMaterial(over, behind);
    behind.color = Color::red;
    Render({behind, Cube({0, 0, 0}, Color::green)});
    EXPECT_NEAR(At(32, 32).r, 1, 0.02f);
    EXPECT_NEAR(At(32, 32).g, 0, 0.02f);

    over.SetInt("_ZTest", 4); // any other value keeps the test
    ApplyMaterial(over, behind);
    Render({behind, Cube({0, 0, 0}, Color::green)});
    EXPECT_NEAR(At(32, 32).g, 1, 0.02f);
}

TEST_F(GlRendererTest, EachRenderModeTreatsAlphaItsOwnWay) {
    struct Case {
        RenderMode mode;
        float alpha;
        float red, blue; // at the centre, a blue front cube over a red backdrop
    };
    const Case cases[] = {
        {RenderMode::Opaque, 0.3f, 0, 1},            // alpha ignored
        {RenderMode::Cutout, 0.3f, 1, 0},            // below the cut-off: not drawn at all
        {RenderMode::Cutout, 0.8f, 0, 1},            // above it: drawn solid, no blending
        {RenderMode::Fade, 0.25f, 0.75f, 0.25f},     // blended by alpha
        {RenderMode::Transparent, 0.5f, 0.5f, 0.5f}, // premultiplied, then blended
    };
    for (const Case& c : cases) {
        Material material("Standard");
        material.SetRenderMode(c.mode);
        DrawCall front = Cube({0, 0, 0}, Color(0, 0, 1, c.alpha));
        front.blend = material.blendState();
        front.queue = material.renderQueue();
        Render({front, Cube({0, 0, 3}, Color::red, 3)});
        EXPECT_NEAR(At(32, 32).r, c.red, 0.03f) << "mode " << int(c.mode) << " alpha " << c.alpha;
        EXPECT_NEAR(At(32, 32).b, c.blue, 0.03f) << "mode " << int(c.mode) << " alpha " << c.alpha;
    }
}

TEST_F(GlRendererTest, LightingShadesFacesByTheirAngleToTheLight) {
    DrawCall lit = Cube({0, 0, 0}, Color::white, 2);
    lit.lit = true;
    SceneLight light;
    light.direction = {0, 0, 1}; // shining straight onto the face the camera sees
    light.ambient = Color(0.2f, 0.2f, 0.2f);
    std::vector<DrawCall> calls{lit};
    renderer->BeginFrame(64, 64, Color::black);
    renderer->DrawWorld(view, light, calls);
    pixels = renderer->ReadPixels();
    EXPECT_NEAR(At(32, 32).r, 1, 0.02f);
    light.direction = {0, -1, 0}; // from above: the front face gets ambient only
    renderer->BeginFrame(64, 64, Color::black);
    renderer->DrawWorld(view, light, calls);
    pixels = renderer->ReadPixels();
    EXPECT_NEAR(At(32, 32).r, 0.2f, 0.02f);
}

TEST_F(GlRendererTest, CopiesOfOneMeshDrawnAsOneGiveThePixelsOfSeparateDraws) {
    auto grid = [](bool shareTheMesh) {
        std::shared_ptr<Mesh> shared = MakeCubeMesh(0.6f);
        std::vector<DrawCall> calls;
        for (int i = 0; i < 9; ++i) {
            DrawCall c = Cube({float(i % 3 - 1), float(i / 3 - 1), float(i % 2)},
                              Color::HSVToRGB(i / 9.0f, 0.7f, 0.9f), 0.6f);
            if (shareTheMesh) c.mesh = shared;
            c.lit = true;
            c.model = c.model * Mat4::Rotate(Quat::Euler(20.0f * i, 30, 0));
            calls.push_back(c);
        }
        return calls;
    };
    Render(grid(false));
    const std::vector<uint8_t> separate = pixels;
    EXPECT_EQ(renderer->stats().drawCalls, 9);
    Render(grid(true));
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    EXPECT_EQ(pixels, separate);
}

TEST_F(GlRendererTest, FacesLitOnceGetThePerPixelLight) {
    // A cube's faces are flat, so only its front faces are lit once per face; drawn two-sided
    // it is lit per pixel.
    DrawCall once = Cube({0, 0, 0}, Color(0.9f, 0.6f, 0.3f), 2);
    once.lit = true;
    once.model = once.model * Mat4::Rotate(Quat::Euler(25, 35, 0));
    DrawCall perPixel = once;
    perPixel.twoSided = true;
    Render({once});
    const std::vector<uint8_t> faces = pixels;
    Render({perPixel});
    int differ = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        EXPECT_LE(std::abs(int(pixels[i]) - int(faces[i])), 1) << "byte " << i;
        differ += pixels[i] != faces[i];
    }
    EXPECT_LT(differ, 64); // a rounding step here and there
}

TEST_F(GlRendererTest, MergedScreenCallsKeepTheOrderWhereTheyOverlap) {
    // From x0 to x1, y 16 to 48, in pixels.
    auto quad = [](float x0, float x1, Color color, std::shared_ptr<const Texture2D> texture = nullptr) {
        return ScreenQuad(
            Rect(x0, 16, x1 - x0, 32), Rect(0, 0, 1, 1), [](Vec2 p) { return p; }, texture, color);
    };
    auto white = std::make_shared<Texture2D>(2, 2);
    // Red, then a green textured quad over its right half, then blue over the green one's middle:
    // blue cannot be drawn with red, under the green.
    RenderScreen({quad(0, 32, Color::red), quad(16, 48, Color::green, white), quad(24, 40, Color::blue)});
    EXPECT_EQ(renderer->stats().drawCalls, 3);
    EXPECT_EQ(At(8, 32), Color::red);
    EXPECT_EQ(At(20, 32), Color::green);
    EXPECT_EQ(At(32, 32), Color::blue);
    EXPECT_EQ(At(44, 32), Color::green);

    // Apart from the green one, blue joins red.
    RenderScreen({quad(0, 16, Color::red), quad(20, 40, Color::green, white), quad(44, 60, Color::blue)});
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    EXPECT_EQ(At(8, 32), Color::red);
    EXPECT_EQ(At(30, 32), Color::green);
    EXPECT_EQ(At(52, 32), Color::blue);
}

} // namespace
} // namespace nb
