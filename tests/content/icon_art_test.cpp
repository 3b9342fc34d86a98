#include "content/icon_art.h"

#include <gtest/gtest.h>

#include <string>

namespace nb {
namespace {

// The colour family of a pixel, enough to tell the picture's parts apart.
std::string Family(Color c) {
    if (c.a < 0.5f) return "clear";
    if (c.b > 0.45f && c.b > c.r + 0.15f) return "blue";
    if (c.r > 0.8f && c.g > 0.5f && c.b < 0.3f) return "amber";
    if (c.r > 0.7f && c.g < 0.45f && c.b < 0.4f) return "red";
    return "other";
}

// What stands at a point of the layout (x right, y down across the picture), at every size:
// the tile's round corners stay clear, the block sits upper right and the glove lower left.
TEST(GameIcon, EverySizeShowsTheSameLayout) {
    struct Spot {
        float x, y;
        const char* family;
    };
    const Spot spots[] = {
        {0.03f, 0.03f, "clear"}, {0.97f, 0.97f, "clear"}, {0.97f, 0.03f, "clear"}, // corners
        {0.15f, 0.2f, "blue"},   {0.85f, 0.85f, "blue"},                           // the tile
        {0.74f, 0.5f, "amber"},  {0.49f, 0.39f, "amber"},                          // the block
        {0.38f, 0.66f, "red"},                                                     // the glove
    };
    for (int size : {16, 22, 48, 256}) {
        std::shared_ptr<Texture2D> icon = PaintGameIcon(size);
        ASSERT_EQ(icon->width(), size);
        ASSERT_EQ(icon->height(), size);
        EXPECT_EQ(icon->appliedRGBA8().size(), size_t(size) * size * 4) << "applied, ready for a window";
        for (const Spot& spot : spots) {
            int x = int(spot.x * float(size)),
                row = size - 1 - int(spot.y * float(size)); // rows bottom first
            EXPECT_EQ(Family(icon->GetPixel(x, row)), spot.family)
                << "size " << size << " at (" << spot.x << ", " << spot.y << ")";
        }
    }
}

TEST(GameIcon, TheWindowsCopyIsPaintedOnce) {
    std::shared_ptr<Texture2D> icon = GameIcon();
    EXPECT_EQ(icon, GameIcon());
    EXPECT_EQ(icon->width(), 256);
}

} // namespace
} // namespace nb
