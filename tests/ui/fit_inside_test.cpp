/*
 * Checks the scale that fits a panel into its parent, first as plain arithmetic and then on a card
 * while the screen changes size between frames.
 */
#include "ui/fit_inside.h"

#include "ui/screens_fixture.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using FitInsideTest = test::ScreensTest;

TEST_F(FitInsideTest, APanelShrinksUniformlyToFitItsParentAndNeverGrows) {
    // The margin counts on both sides: 900 + 2 · 12 = 924, so a room 720 wide gives 720 / 924. The
    // height would allow 1280 / 704; the smaller ratio wins, capped at 1.
    const struct {
        Vec2 own, room;
        float margin, scale;
    } cases[] = {
        {{900, 680}, {1280, 720}, 12, 1},              // fits: as built
        {{900, 680}, {720, 1280}, 12, 720.0f / 924},   // a portrait screen: the width decides
        {{600, 700}, {1280, 700}, 0, 1},               // exactly
        {{600, 800}, {1280, 400}, 0, 0.5f},            // a low screen: the height decides
        {{0, 0}, {100, 100}, 0, 1},                    // nothing to fit
    };
    for (const auto& c : cases)
        EXPECT_NEAR(FitInside::Scale(c.own, c.room, c.margin), c.scale, 1e-6f) << c.room.x << "x" << c.room.y;

    Screen::SetSize(540, 960);
    SceneObject* card = Box("Card", canvas->transform(), {0, 0}, {900, 680});
    card->AddComponent<FitInside>()->margin = 12;
    Frame();
    EXPECT_NEAR(card->transform()->localScale().x, 540.0f / 924, 1e-5f);
    EXPECT_EQ(card->transform()->localScale().z, 1);
    EXPECT_LE(card->GetComponent<RectTransform>()->screenRect().width, 540);
    // The same card has to return from 540 / 924 to 1, so the fit must start from its unscaled
    // size.
    Screen::SetSize(1280, 720);
    Frame();
    EXPECT_EQ(card->transform()->localScale(), Vec3::one) << "back at full size on a wide screen";
}

} // namespace
} // namespace nb
