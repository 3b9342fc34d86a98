/*
 * Checks the contrast measure against known luminances and ratios, then uses that measure to judge
 * Contrast::Readable over a grid of name colours and row colours. The second test relies on Ratio
 * for its verdict, so a failure in the first should be looked at before one in the second.
 */
#include "ui/contrast.h"

#include "core/game_controller.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

TEST(ContrastTest, LuminanceAndRatiosAsWebAccessibilityMeasuresThem) {
    EXPECT_FLOAT_EQ(Contrast::Luminance(Color::black), 0);
    EXPECT_FLOAT_EQ(Contrast::Luminance(Color::white), 1);
    EXPECT_NEAR(Contrast::Ratio(Color::white, Color::black), 21, 1e-4f);
    EXPECT_NEAR(Contrast::Ratio(Color::black, Color::white), 21, 1e-4f) << "either way round";
    const struct {
        Color a, b;
        float ratio;
    } pairs[] = {
        {Rgb(0x77, 0x77, 0x77), Color::white, 4.48f}, // the well-known grey just short of 4.5
        {Rgb(0x76, 0x76, 0x76), Color::white, 4.54f},
        {Rgb(255, 0, 0), Color::white, 4.00f},
        {Rgb(0, 0, 255), Color::black, 2.44f},
    };
    for (const auto& p : pairs)
        EXPECT_NEAR(Contrast::Ratio(p.a, p.b), p.ratio, 0.01f) << p.ratio;
}

// Every rival colour, the player's default and colours a player may pick read at 4.5 : 1 on the
// rows of the game's boards (content/main_scene.cpp), and on pure black and white.
TEST(ContrastTest, EveryColourCanBeMadeReadableOnEveryRow) {
    std::vector<Color> names = GameController::DefaultBotCols();
    for (Color picked : {kDefaultPlayerColor, Color::black, Color::white, Rgb(0, 0, 255), Rgb(255, 255, 0),
                         Rgb(128, 128, 128), Rgb(118, 118, 118)})
        names.push_back(picked);
    // The grey 118 row is the hard one: white on it measures 4.54 and black 21 / 4.54, about 4.63,
    // so both ends of the scale only just pass 4.5.
    const Color rows[] = {{0.07f, 0.09f, 0.15f, 1}, {0.18f, 0.21f, 0.32f, 1}, Color::black, Color::white,
                          Rgb(118, 118, 118)};
    for (Color row : rows)
        for (Color name : names) {
            const Color shown = Contrast::Readable(name, row);
            EXPECT_GE(Contrast::Ratio(shown, row), Contrast::kReadable)
                << name.r << " " << name.g << " " << name.b << " on " << row.r << " " << row.g << " " << row.b;
            EXPECT_EQ(shown.a, name.a);
            // Blue on black measures 2.44 and has to move, while blue on white, 21 / 2.44 or about
            // 8.6, must come back exactly as given.
            if (Contrast::Ratio(name, row) >= Contrast::kReadable) {
                EXPECT_EQ(shown, name) << "readable already";
            }
        }
}

} // namespace
} // namespace nb
