#include "prototypes/heat_map_scene.h"
#include "prototypes/prototypes_scene.h"

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace nb {
namespace {

// A scene drawn offscreen at a landscape 640 x 360 after a second of frames, read back by pixels.
class SceneScreenshotTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 640, kHeight = 360;
    void SetUp() override {
        savedScreen = {Screen::width, Screen::height};
        Input::Reset();
        window = Window::Open({"test", kWidth, kHeight});
        ASSERT_TRUE(window) << "no offscreen GL context";
        renderer = std::make_unique<GlRenderer>();
        ASSERT_TRUE(renderer->ok());
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(savedScreen.x, savedScreen.y);
    }
    void Shoot(const char* scene) {
        engine.LoadSceneNow(scene);
        engine.RunFrames(60, 1 / 60.0f);
        DrawFrame(*renderer, kWidth, kHeight);
        pixels = renderer->ReadPixels();
    }
    Color At(int x, int y) const { // lower-left origin
        const uint8_t* p = &pixels[(size_t(y) * kWidth + size_t(x)) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
    }
    // Pixels in the columns [x0, x1) of the picture that pass `test`.
    int Count(float x0, float x1, const std::function<bool(Color)>& test) const {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = int(x0 * kWidth); x < int(x1 * kWidth); ++x)
                count += test(At(x, y));
        return count;
    }
    static bool Near(Color a, Color b, float tolerance = 0.05f) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
    }

    Int2 savedScreen;
    Engine engine;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    std::vector<uint8_t> pixels;
};

TEST_F(SceneScreenshotTest, HeatMapShowsTheWholeRampFromColdToHotAndTheBoard) {
    RegisterHeatMapScene();
    Shoot(kHeatMapScene);
    // The map takes the left two thirds: every part of the ramp shows there in many pixels.
    for (float u : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        Color wanted = RampColor(kHeatRamp, u);
        EXPECT_GT(Count(0, 0.66f, [&](Color c) { return Near(c, wanted, 0.09f); }), 100) // half a cell
            << "heat ramp at " << u << ": " << wanted.r << ", " << wanted.g << ", " << wanted.b;
    }
    // The board's two square colours on the right.
    const Color light(0.93f, 0.89f, 0.8f), dark(0.22f, 0.45f, 0.47f);
    EXPECT_GT(Count(0.66f, 1, [&](Color c) { return Near(c, light); }), 1500);
    EXPECT_GT(Count(0.66f, 1, [&](Color c) { return Near(c, dark); }), 1500);
}

TEST_F(SceneScreenshotTest, PrototypesShowsBuildingsOnBothSidesOfTheStreetAndTheSea) {
    Random::InitState(5);
    RegisterPrototypesScene();
    Shoot(kPrototypesScene);
    // The walls are warm colours that nothing beside the street has (sidewalks grey, land green,
    // sea and sky blue); each side's third of the picture shows plenty of them.
    auto wall = [](Color c) { return c.r - c.b > 0.25f && c.r > 0.3f; };
    const int third = kWidth / 3 * kHeight;
    EXPECT_GT(Count(0, 1 / 3.0f, wall), third / 50) << "left of the street";
    EXPECT_GT(Count(2 / 3.0f, 1, wall), third / 50) << "right of the street";
    auto sea = [](Color c) { return c.b - c.r > 0.3f && c.g - c.r > 0.15f; };
    EXPECT_GT(Count(0, 1, sea), kWidth * kHeight / 20);
}

} // namespace
} // namespace nb
