/*
 * Draws through the GUI calls into a 64 x 64 offscreen window and checks pixels of the picture
 * read back. The GUI calls fill the GUI's draw list; DrawGuiPass() turns that list into draw
 * calls, renders them over black and keeps the pixels. GuiPixel() reads those kept pixels, so it
 * has something to read only after a pass.
 */
#include "platform/gui.h"
#include "platform/render/screen_draw.h"
#include "platform/screen.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/window.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

class ScreenDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = Window::Open({"test", 64, 64});
        ASSERT_TRUE(window) << "no offscreen GL context";
        renderer = std::make_unique<GlRenderer>();
        UseAtlasTextMetrics();
        GUI::BeginPass();
    }
    // The text metrics belong to GUI as a whole and would otherwise stay set for tests run later.
    void TearDown() override { GUI::SetTextMetrics({}); }
    void DrawGuiPass() {
        std::vector<DrawCall> calls;
        AppendGuiDrawCalls(GUI::drawList(), 64, calls);
        renderer->BeginFrame(64, 64, Color::black);
        renderer->DrawScreen(calls);
        pixels = renderer->ReadPixels();
    }
    // Top-left origin, y down, as the GUI pass addresses pixels.
    Color GuiPixel(int x, int y) const {
        // The readback starts with the bottom row, so GUI row 15 is stored as row 48.
        const uint8_t* p = &pixels[(size_t(63 - y) * 64 + x) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
    }

    // Declared before the renderer and so destroyed after it: the GL context outlives what the
    // renderer holds.
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    std::vector<uint8_t> pixels;
};

TEST_F(ScreenDrawTest, TextureRotatedAboutItsCentreCoversTheRotatedRectangle) {
    auto white = std::make_shared<Texture2D>(2, 2, Color::white);
    GUI::color = Color::green;
    GUI::RotateAroundPivot(90, {32, 32});
    GUI::DrawTexture(Rect(12, 27, 40, 10), white); // a wide bar, turned upright
    DrawGuiPass();
    EXPECT_EQ(GuiPixel(32, 15), Color::green);
    EXPECT_EQ(GuiPixel(32, 48), Color::green);
    // The bar spans x 12 to 52 before the turn, but x 27 to 37 and y 12 to 52 after it; these two
    // points would be green if the rotation were lost.
    EXPECT_EQ(GuiPixel(15, 32), Color::black);
    EXPECT_EQ(GuiPixel(48, 32), Color::black);
}

TEST_F(ScreenDrawTest, TextureKeepsItsTopRowAtTheTopOfTheRect) {
    auto tex = std::make_shared<Texture2D>(1, 2, Color::red);
    tex->SetPixel(0, 1, Color::blue); // the upper pixel
    // Point filtering keeps the two texels from blending; each fills 32 of the 64 rows.
    tex->filterMode = FilterMode::Point;
    tex->Apply();
    GUI::DrawTexture(Rect(0, 0, 64, 64), tex);
    DrawGuiPass();
    EXPECT_EQ(GuiPixel(32, 5), Color::blue);
    EXPECT_EQ(GuiPixel(32, 58), Color::red);
}

TEST_F(ScreenDrawTest, LabelDrawsTextInsideItsRectInTheTint) {
    GUIStyle style;
    style.fontSize = 20;
    style.textColor = Color::white;
    GUI::color = Color(1, 1, 0, 1);
    GUI::Label(Rect(4, 20, 56, 24), "WM", style);
    DrawGuiPass();
    int inside = 0, outside = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            Color c = GuiPixel(x, y);
            bool lit = c.r > 0.5f;
            bool inRect = x >= 4 && x < 60 && y >= 20 && y < 44;
            (inRect ? inside : outside) += lit;
            if (lit) {
                EXPECT_LT(c.b, 0.1f); // tinted yellow
            }
        }
    }
    EXPECT_GT(inside, 30);
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace nb
