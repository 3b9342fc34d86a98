#include "platform/engine.h"
#include "platform/render/debug_draw.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// Draws a short-lived and a long-lived line on the first frame only.
class LinesOnce : public Behaviour {
  public:
    void OnStart() override {
        Debug::DrawLine({0, 0, 0}, {1, 1, 1}, Color::red, 0.05f);
        Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::green, 1);
    }
};

TEST(Headless, RunsFixedFramesAndExpiresDebugLinesWithoutDrawing) {
    DebugLines::Clear();
    Engine engine;
    SceneObject::Create("liner")->AddComponent<LinesOnce>();
    RunOptions options;
    options.frames = 4;
    ASSERT_EQ(RunHeadless(engine, options), 0);
    EXPECT_EQ(engine.frameCount(), 4u);
    EXPECT_NEAR(engine.time(), 4 / 60.0f, 1e-5f);
    ASSERT_EQ(DebugLines::Active().size(), 1u); // 0.067 s passed: the 0.05 s line is gone
    EXPECT_EQ(DebugLines::Active()[0].color, Color::green);
    EXPECT_TRUE(engine.quitRequested());         // the run ends with the quit callbacks
    CaptureScreenshot("/nonexistent/never.png"); // no screen: logged and dropped
    EXPECT_TRUE(TakeScreenshotRequests().empty());
}

} // namespace
} // namespace nb
