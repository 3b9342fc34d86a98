/*
 * Checks how TextAtlas turns strings into glyph quads and which font it draws them with. Get()
 * gives the atlas for a size and font name, Layout() places the quads around an origin with y up,
 * and Measure() gives the size of a text. The font cases need DejaVu Sans Mono installed at the
 * path in their table.
 */
#include "platform/render/text_atlas.h"

#include <gtest/gtest.h>

#include <string>

namespace nb {
namespace {

TEST(TextAtlas, LaysOutLinesByAlignmentAndWraps) {
    TextAtlas* atlas = TextAtlas::Get(20);
    ASSERT_NE(atlas, nullptr) << "the default font is missing";
    TextLayout left = atlas->Layout("Hi there", TextAlign::Left);
    ASSERT_EQ(left.quads.size(), 7u); // the space draws nothing
    EXPECT_EQ(left.lineCount, 1);
    EXPECT_GE(left.quads[0].position.x, 0);
    EXPECT_NEAR(left.size.y, atlas->lineHeight(), 0.5f);

    // The origin is the anchor of the line: centred text starts at minus half its width, and
    // right-aligned text ends at 0.
    TextLayout centred = atlas->Layout("Hi there", TextAlign::Center);
    EXPECT_NEAR(centred.quads[0].position.x, -left.size.x / 2, 0.5f);
    TextLayout right = atlas->Layout("Hi there", TextAlign::Right);
    EXPECT_LE(right.quads.back().position.xMax(), 0.5f);

    // Wrapping at the space puts "there" on a second line, below the first.
    TextLayout wrapped = atlas->Layout("Hi there", TextAlign::Left, left.size.x * 0.7f);
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_LT(wrapped.quads.back().position.y, wrapped.quads.front().position.y);
    EXPECT_EQ(atlas->Layout("a\nb", TextAlign::Left).lineCount, 2);

    // Glyph cells hold coverage in the atlas.
    const TextQuad& h = left.quads[0];
    // uv is in atlas pixels here, not 0 to 1, so it can index pixels() directly.
    int covered = 0;
    for (int y = int(h.uv.y); y < int(h.uv.yMax()); ++y)
        for (int x = int(h.uv.x); x < int(h.uv.xMax()); ++x)
            covered += atlas->pixels()[size_t(y) * atlas->width() + x] > 128;
    EXPECT_GT(covered, 10);
}

TEST(TextAtlas, NamedFontsDrawWithTheirOwnFileAndUnknownOnesWithTheDefault) {
    TextAtlas* standard = TextAtlas::Get(20);
    ASSERT_NE(standard, nullptr) << "the default font is missing";
    // Narrow letters are as wide as any other in a fixed-pitch font.
    const struct {
        std::string font;
        // Whether text measures as in the default font. An unknown name does, yet still gets an
        // atlas of its own; only the empty name shares the default one.
        bool sameAsDefault;
    } cases[] = {{"DejaVuSansMono", false},
                 {"DejaVuSansMono.ttf", false},
                 {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", false},
                 {"NoSuchFont", true},
                 {"", true}};
    for (const auto& c : cases) {
        TextAtlas* atlas = TextAtlas::Get(20, false, false, c.font);
        ASSERT_NE(atlas, nullptr) << c.font;
        EXPECT_EQ(atlas == standard, c.font.empty()) << c.font << ": one atlas per font name";
        float narrow = atlas->Measure("iiii").x, wide = atlas->Measure("MMMM").x;
        EXPECT_EQ(narrow == wide, !c.sameAsDefault) << c.font;
        EXPECT_FLOAT_EQ(narrow, c.sameAsDefault ? standard->Measure("iiii").x : wide) << c.font;
    }
}

} // namespace
} // namespace nb
