/*
 * Checks how materials, textures and sprites turn their settings into the state a renderer needs,
 * using only in-memory objects and no window. A material's render mode decides its blend state and
 * queue, whether the mode was set directly, by property or by keyword. Textures keep edited pixels
 * apart from the applied bytes, and their wrap mode decides what reads outside the edges return.
 * Sprites turn a pixel rectangle into UVs and a world size.
 */
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <utility>

namespace nb {
namespace {

TEST(Material, ModeComesFromKeywordsOrTheModeProperty) {
    Material m("Standard");
    EXPECT_EQ(m.renderMode(), RenderMode::Opaque);
    EXPECT_EQ(m.renderQueue(), 2000);
    EXPECT_FALSE(m.blendState().blends());

    // The property alone switches the mode: the queue moves from 2000 to 3000 and depth writing
    // goes off with no call to SetRenderMode or SetRenderQueue.
    m.SetInt("_Mode", 2);
    EXPECT_EQ(m.renderMode(), RenderMode::Fade);
    EXPECT_EQ(m.renderQueue(), 3000);
    EXPECT_FALSE(m.blendState().zWrite);

    // The utility library's way: blend ints, depth writing, keywords and queue, no "_Mode".
    Material cut("Standard");
    cut.SetInt("_SrcBlend", 1);
    cut.SetInt("_DstBlend", 0);
    cut.SetInt("_ZWrite", 1);
    cut.EnableKeyword("_ALPHATEST_ON");
    cut.SetRenderQueue(2450);
    EXPECT_EQ(cut.renderMode(), RenderMode::Cutout);
    EXPECT_TRUE(cut.blendState().alphaTest);
    EXPECT_EQ(cut.renderQueue(), 2450);

    Material premul("Standard");
    premul.SetRenderMode(RenderMode::Transparent);
    BlendState b = premul.blendState();
    // The source factor is One because the colour is already multiplied by alpha; a SrcAlpha
    // factor would apply alpha twice.
    EXPECT_EQ(b.src, BlendFactor::One);
    EXPECT_EQ(b.dst, BlendFactor::OneMinusSrcAlpha);
    EXPECT_TRUE(b.premultiply);
    premul.SetRenderMode(RenderMode::Opaque);
    // A raw queue of -1 means no override, so renderQueue() falls back to 2000.
    EXPECT_EQ(premul.rawRenderQueue(), -1);
    EXPECT_EQ(premul.renderQueue(), 2000);
    EXPECT_TRUE(premul.shaderKeywords().empty());
}

TEST(Material, PropertiesDefaultsAndUnknownShader) {
    Material m("NoSuchShader");
    EXPECT_EQ(m.shader()->name, "Standard");
    EXPECT_EQ(m.color(), Color::white);
    EXPECT_EQ(m.GetColor("_Other"), Color::clear);
    EXPECT_TRUE(m.HasProperty("_Mode"));
    EXPECT_FALSE(m.HasProperty("_Other"));
    EXPECT_EQ(m.mainTextureScale(), Vec2::one);
    m.SetMainTextureOffset({0.25f, 0});
    EXPECT_EQ(m.mainTextureOffset(), Vec2(0.25f, 0));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    m.SetInt("_ZWrite", 1);
    EXPECT_EQ(m.GetInt("_ZWrite"), 1);
    EXPECT_EQ(Shader::Find("Sprite")->renderQueue, 3000);
    EXPECT_EQ(Shader::Find("nothing"), nullptr);

    Material copy(m);
    copy.SetColor(Color::red);
    EXPECT_EQ(m.color(), Color::white); // an instance is independent of its source
}

TEST(Texture2D, PixelsAreBottomRowFirstAndApplyPublishesThem) {
    Texture2D t(2, 2, Color::black);
    t.SetPixel(1, 0, Color::red); // lower right
    EXPECT_EQ(t.GetPixels()[1], Color::red);
    // Four bytes per pixel, so index 4 is the red byte of pixel (1, 0).
    EXPECT_EQ(t.appliedRGBA8()[4], 0); // not applied yet
    uint64_t v = t.appliedVersion();
    t.Apply();
    EXPECT_EQ(t.appliedRGBA8()[4], 255);
    EXPECT_GT(t.appliedVersion(), v);

    // With a size of 2, x 3 wraps to 1 and y 2 to 0.
    EXPECT_EQ(t.GetPixel(3, 2), Color::red); // repeat wraps
    t.wrapMode = TextureWrapMode::Clamp;
    EXPECT_EQ(t.GetPixel(5, -3), Color::red);
    t.SetPixel(7, 7, Color::blue); // outside: ignored
    t.SetPixels({Color::white});   // wrong count: ignored
    EXPECT_EQ(t.GetPixel(0, 0), Color::black);
}

TEST(Texture2D, MirrorWrapsBackAndForthAndBilinearBlendsNeighbours) {
    Texture2D strip(3, 1); // red, green, blue from the left
    strip.SetPixels({Color::red, Color::green, Color::blue});
    strip.wrapMode = TextureWrapMode::Mirror;
    // The mirrored strip repeats every six pixels as red, green, blue, blue, green, red, so x 3 is
    // blue and x 6 starts again at red.
    const std::pair<int, Color> mirrored[] = {
        {3, Color::blue}, {5, Color::red}, {-1, Color::red}, {6, Color::red}};
    for (auto [x, expected] : mirrored)
        EXPECT_EQ(strip.GetPixel(x, 0), expected) << "x " << x;

    Texture2D ramp(2, 1);
    ramp.SetPixels({Color::black, Color::white});
    ramp.wrapMode = TextureWrapMode::Clamp;
    EXPECT_EQ(ramp.GetPixelBilinear(0.25f, 0.5f), Color::black); // the centre of the left pixel
    // 0.5 * 2 - 0.5 = 0.5, halfway between the two pixel centres, hence an even mix.
    EXPECT_EQ(ramp.GetPixelBilinear(0.5f, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(ramp.GetPixelBilinear(0, 0.5f), Color::black); // clamped at the edge
}

TEST(Sprite, UvRectAndClampedCut) {
    auto tex = std::make_shared<Texture2D>(1, 7);
    auto strip = Sprite::Create(tex, Rect(0, 0.5f, 1, 6), {0.5f, 0.5f});
    EXPECT_EQ(strip->uvRect(), Rect(0, 0.5f / 7, 1, 6.0f / 7));
    // One by six pixels at 100 pixels per world unit.
    EXPECT_EQ(strip->worldSize(), Vec2(0.01f, 0.06f));
    auto clamped = Sprite::Create(tex, Rect(-1, 0, 4, 4), {0, 0});
    // Columns -1 to 3 are cut to the texture's single column; rows 0 to 4 fit within its seven.
    EXPECT_EQ(clamped->rect, Rect(0, 0, 1, 4));
}

} // namespace
} // namespace nb
