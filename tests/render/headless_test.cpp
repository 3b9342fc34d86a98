#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/debug_draw.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"
#include "platform/sdl/backend.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>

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

namespace nb {
namespace {

TEST(Png, WrittenTopRowFirstAndReadBackBottomRowFirst) {
    const std::filesystem::path dir = test::MakeTempFolder("nb_png_");
    const std::string path = (dir / "test.png").string();
    // 2 x 2, bottom row first as the renderer reads pixels: bottom red, top blue.
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    ASSERT_TRUE(WritePng(path, 2, 2, rgba));
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load_thread(0);
    unsigned char* raw = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw[2], 255); // the file's first row is the top: blue
    stbi_image_free(raw);
    auto tex = Texture2D::Load(path);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->GetPixel(0, 0), Color::red);
    EXPECT_EQ(tex->GetPixel(1, 1), Color::blue);
    EXPECT_FALSE(WritePng(path, 4, 4, rgba)); // too few pixels for the size
    EXPECT_FALSE(Texture2D::Load(path + ".missing"));
    std::filesystem::remove_all(dir);
}

// A picture that did not reach its file says so: stb's own writer took a full disk for success.
TEST(Png, AFileThatCannotBeWrittenIsAFailureWithOneLine) {
    const std::filesystem::path dir = test::MakeTempFolder("nb_png_");
    std::vector<std::string> lines;
    Log::SetEchoToStderr(false);
    ScopedLogSubscription subscription([&](const LogMessage& m) { lines.push_back(m.text); });
    const std::vector<uint8_t> rgba(2 * 2 * 4, 255);
    const std::string unwritable[] = {"/dev/full", (dir / "missing" / "shot.png").string(), dir.string()};
    for (const std::string& path : unwritable) {
        lines.clear();
        EXPECT_FALSE(WritePng(path, 2, 2, rgba)) << path;
        ASSERT_EQ(lines.size(), 1u) << path;
        EXPECT_EQ(lines[0].rfind("Screenshot " + path + " not written: ", 0), 0u) << lines[0];
    }
    Log::SetEchoToStderr(true);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace nb
