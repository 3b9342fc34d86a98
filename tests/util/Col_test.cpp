/*
 * Checks named colours, edits of single channels, defaults for unset colours, and conversion to
 * and from hue, saturation and value. ExpectColor does the comparing, channel by channel with a
 * small tolerance, since the conversions round. Hue runs from 0 to 1 for a full circle, so 0 and 1
 * are the same red, which several expected values use.
 */
#include "util/Col.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nb {
namespace {

// The default tolerance is far below one 8-bit step, 1 / 255 or about 0.004, so a named colour
// that is off by one step still fails.
void ExpectColor(Color actual, Color expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, eps);
    EXPECT_NEAR(actual.g, expected.g, eps);
    EXPECT_NEAR(actual.b, expected.b, eps);
    EXPECT_NEAR(actual.a, expected.a, eps);
}

TEST(Col, NamedColoursHaveTheirStandardValues) {
    struct Case {
        Color named;
        int r, g, b;
    };
    // Col::green is the half-bright 0, 128, 0, while the full 255 is Col::lime. The comparison
    // below also requires an alpha of 1.
    const Case cases[] = {
        {Col::aliceBlue, 240, 248, 255},
        {Col::green, 0, 128, 0},
        {Col::lime, 0, 255, 0},
        {Col::rebeccaPurple, 102, 51, 153},
        {Col::gray, 128, 128, 128},
        {Col::maroon, 128, 0, 0},
        {Col::purple, 128, 0, 128},
        {Col::tan, 210, 180, 140},
        {Col::lightGoldenRodYellow, 250, 250, 210},
        {Col::darkSlateGrey, 47, 79, 79},
        {Col::yellowGreen, 154, 205, 50},
        {Col::crimson, 220, 20, 60},
        {Col::yellow, 255, 255, 0},
        {Col::black, 0, 0, 0},
    };
    for (const Case& c : cases)
        ExpectColor(c.named, Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1));
    ExpectColor(Col::clear, {0, 0, 0, 0});
    ExpectColor(Col::darkGray, Col::darkGrey);
    ExpectColor(Col::aqua, Col::cyan);
    ExpectColor(Col::fuchsia, Col::magenta);
}

TEST(Col, ChannelEdits) {
    const Color c{0.1f, 0.2f, 0.3f, 0.4f};
    ExpectColor(Col::R(c, 0.9f), {0.9f, 0.2f, 0.3f, 0.4f});
    ExpectColor(Col::A(c, 1), {0.1f, 0.2f, 0.3f, 1});
    // A -1 means that the channel keeps its value, while 0 is a real value, as the next line
    // shows.
    ExpectColor(Col::Rgba(c, -1, 0.5f, -1, -1), {0.1f, 0.5f, 0.3f, 0.4f});
    ExpectColor(Col::Rgba(c, 0, 0, 0, 0), {0, 0, 0, 0});
}

TEST(Col, DefaultsReplaceOnlyExactlyClear) {
    Color faded{0, 0, 0, 0.5f};
    Col::Def(faded, Col::red);
    ExpectColor(faded, {0, 0, 0, 0.5f});
    Color unset = Col::clear;
    Col::Def(unset, Col::red);
    ExpectColor(unset, Col::red);
    Color nearlyClear{0, 0, 0, 1e-7f};
    Col::DefBlack(nearlyClear);
    // Compared exactly, because ExpectColor's tolerance of 1e-5 would not tell an alpha of 1e-7
    // from 0.
    EXPECT_EQ(nearlyClear.a, 1e-7f);
    Color clear = Col::clear;
    Col::DefBlack(clear);
    ExpectColor(clear, Col::black);
}

TEST(Col, HsvReadsAndWrites) {
    EXPECT_FLOAT_EQ(Col::H(Col::cyan), 0.5f);
    EXPECT_FLOAT_EQ(Col::S(Col::gray), 0);
    EXPECT_FLOAT_EQ(Col::V(Col::navy), 128 / 255.0f);
    EXPECT_FLOAT_EQ(Col::Hsv(Col::red, 1), 1);
    // Components are picked by index 0 to 2, so the first values outside on both sides must throw.
    EXPECT_THROW(Col::Hsv(Col::red, 3), std::out_of_range);
    EXPECT_THROW(Col::Hsv(Col::red, -1), std::out_of_range);
    ExpectColor(Col::H(Col::A(Col::red, 0.3f), 1 / 3.0f), {0, 1, 0, 0.3f}); // alpha kept
    ExpectColor(Col::S(Col::red, 0), Col::white);
    ExpectColor(Col::V(Col::red, 0.5f), {0.5f, 0, 0, 1});
    // The last argument lets the value exceed 1: with true the red channel becomes 2, with false
    // it is capped at 1.
    ExpectColor(Col::HsvRgb(0, 1, 2, true), {2, 0, 0, 1});
    ExpectColor(Col::HsvRgb(0, 1, 2, false), {1, 0, 0, 1});
    float h, s, v;
    Col::RgbHsv({0.5f, 0.25f, 0.25f, 1}, h, s, v);
    EXPECT_FLOAT_EQ(h, 0);
    // The largest channel is 0.5 and the smallest 0.25, so the saturation is (0.5 - 0.25) / 0.5 =
    // 0.5 and the value is 0.5.
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST(Col, HsvaWithNothingGivenGivesTheColourBack) {
    // White and black have no hue of their own, so they show that the trip through hue and back
    // does not need one. Both isRep settings must leave the colour alone.
    for (Color c : {Col::coral, Col::steelBlue, Col::A(Col::olive, 0.25f), Col::white, Col::black})
        for (bool isRep : {false, true})
            ExpectColor(Col::Hsva(c, -1, -1, -1, -1, 0, 0, 0, isRep), c);
}

TEST(Col, ShiftsWrapOnlyWhenAsked) {
    ExpectColor(Col::Dh(Col::red, 0.5f, true), Col::cyan);
    const Color hue08 = Col::HsvRgb(0.8f, 1, 1, false);
    // 0.8 + 0.3 = 1.1 wraps to 0.1. Two lines down, 0.05 - 0.15 = -0.1 wraps to 0.9.
    EXPECT_NEAR(Col::H(Col::Dh(hue08, 0.3f, true)), 0.1f, 1e-5f);
    ExpectColor(Col::Dh(hue08, 0.3f, false), Col::red); // clamped to 1, a full turn
    EXPECT_NEAR(Col::H(Col::Dh(Col::HsvRgb(0.05f, 1, 1, false), -0.15f, true)), 0.9f, 1e-5f);
    // Without wrapping, 1 - 2 = -1 is held at 0.
    EXPECT_FLOAT_EQ(Col::S(Col::Ds(Col::red, -2, false)), 0);
    EXPECT_FLOAT_EQ(Col::V(Col::Dv(Col::V(Col::red, 0.5f), 0.25f, false)), 0.75f);
    // Only the shifted component wraps: an untouched saturation of 1 must not become 0.
    EXPECT_FLOAT_EQ(Col::S(Col::Dh(Col::red, 0.5f, true)), 1);
}

} // namespace
} // namespace nb
