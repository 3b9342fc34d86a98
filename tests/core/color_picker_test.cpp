/*
 * Drives a ColorPicker in a real UI hierarchy, from the conversion of RGB to hue, saturation and
 * value up to dragging its widgets with scripted input. Results are read from three places that
 * have to agree: the picker's colour, the result image and the local positions of the knobs. Hue
 * runs from 0 to 6, the other values from 0 to 1, and each widget is 200 units long, so a knob
 * stands at its value's share of 200.
 */
#include "core/color_picker.h"

#include "ui/screens_fixture.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// Colours pass through float arithmetic on the way, so channels are compared with a tolerance,
// alpha included.
void ExpectColor(Color actual, Color expected) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "channel " << i;
}

// A picker at (100, 100): the square 200 x 200 at its corner, the hue strip 30 x 200 to its
// right at x 250, the alpha strip 200 x 30 above the square at y 250, the result beside it.
class ColorPickerTest : public test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        SceneObject* root = Box("Picker", canvas->transform(), {100, 100}, {400, 300});
        Box("SaturationValue", root->transform(), {0, 0}, {200, 200})->AddComponent<Image>();
        Box("Knob", root->transform()->Find("SaturationValue"), {0, 0}, {10, 10});
        Box("Hue", root->transform(), {250, 0}, {30, 200})->AddComponent<Image>();
        Box("Knob", root->transform()->Find("Hue"), {15, 0}, {10, 10});
        Box("Alpha", root->transform(), {0, 250}, {200, 30})->AddComponent<Image>();
        Box("Knob", root->transform()->Find("Alpha"), {0, 15}, {10, 10});
        SceneObject* result = Box("Result", root->transform(), {300, 0}, {50, 50});
        // The image sits on an inner Result below the outer one, and it is the inner one that
        // shows the colour.
        resultImage = Box("Result", result->transform(), {0, 0}, {50, 50})->AddComponent<Image>();
        // Added last, so that all the named children exist whenever the picker looks them up.
        picker = root->AddComponent<ColorPicker>();
    }
    // Positions are local to the widget, not to the screen, so 0 is the start of a strip.
    Vec3 Knob(const char* path) { return picker->Go(path)->transform()->localPosition(); }

    ColorPicker* picker = nullptr;
    Image* resultImage = nullptr;
};

// One unit of hue is a sixth of the circle: red 0, yellow 1, green 2, cyan 3, blue 4. Between blue
// and red it must wrap instead of going negative: (1, 0, 0.5) gives 6 - 0.5 = 5.5. Saturation is
// (max - min) / max, so the last row gives (0.4 - 0.2) / 0.4 = 0.5. Grey and black have no hue and
// report 0; black also avoids the division by a max of 0.
TEST(ColorPickerHsv, ChannelsToHueSaturationValue) {
    struct Case {
        Color rgb;
        float h, s, v;
    } cases[] = {
        {{1, 0, 0, 1}, 0, 1, 1},
        {{0, 0, 1, 1}, 4, 1, 1},
        {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f},
        {{1, 0, 0.5f, 1}, 5.5f, 1, 1},
        {{0, 1, 0, 0}, 2, 1, 1},
        {{0, 0, 0, 1}, 0, 0, 0},
        {{1, 1, 0, 1}, 1, 1, 1},
        {{0.2f, 0.4f, 0.4f, 1}, 3, 0.5f, 0.4f},
    };
    for (const Case& c : cases) {
        // Starting from -1 makes an output that was left unwritten fail, even where 0 is expected.
        float h = -1, s = -1, v = -1;
        ColorPicker::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.r << " " << c.rgb.g << " " << c.rgb.b;
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
}

TEST_F(ColorPickerTest, StartsAsOpaqueRedWithItsTextures) {
    ExpectColor(picker->color, Color::red);
    ExpectColor(resultImage->color, Color::red);
    Image* hue = picker->Go("Hue")->GetComponent<Image>();
    ASSERT_TRUE(hue->sprite);
    // The strip has seven texels, and the rect reaches from the centre of the first (0.5) to the
    // centre of the last (6.5). Both ends are therefore pure red and each unit of hue covers one
    // texel.
    EXPECT_EQ(hue->sprite->rect, (Rect{0, 0.5f, 1, 6}));
    ExpectColor(hue->sprite->texture->GetPixel(0, 0), Color::red);
    // This yellow is not a plain (1, 1, 0), so its channels are spelled out.
    ExpectColor(hue->sprite->texture->GetPixel(0, 1), Color{1, 235 / 255.0f, 4 / 255.0f, 1});
    ExpectColor(hue->sprite->texture->GetPixel(0, 6), Color::red);
    Image* alpha = picker->Go("Alpha")->GetComponent<Image>();
    ExpectColor(alpha->sprite->texture->GetPixel(0, 0), Color{1, 1, 1, 0});
    EXPECT_EQ(alpha->sprite->rect, (Rect{0.5f, 0, 1, 1}));
    const Texture2D& square = *picker->Go("SaturationValue")->GetComponent<Image>()->sprite->texture;
    // Four texels span the square: the bottom row is black (value 0), the top left white
    // (saturation 0) and the top right the pure hue. Filtering blends the rest.
    ExpectColor(square.GetPixel(0, 0), Color::black);
    ExpectColor(square.GetPixel(1, 0), Color::black);
    ExpectColor(square.GetPixel(0, 1), Color::white);
    ExpectColor(square.GetPixel(1, 1), Color::red);
}

TEST_F(ColorPickerTest, SetupPlacesTheKnobs) {
    picker->SetColor({0, 1, 0, 0.5f});
    ExpectColor(picker->GetColor(), {0, 1, 0, 0.5f});
    ExpectColor(resultImage->color, {0, 1, 0, 0.5f});
    // Green is hue 2, so the knob stands at 2 / 6 of 200, about 66.7.
    EXPECT_NEAR(Knob("Hue/Knob").y, 200 / 3.0f, 1e-3f);
    EXPECT_EQ(Knob("Hue/Knob").x, 15) << "the hue knob keeps its x";
    EXPECT_NEAR(Knob("SaturationValue/Knob").x, 200, 1e-3f);
    EXPECT_NEAR(Knob("SaturationValue/Knob").y, 200, 1e-3f);
    EXPECT_NEAR(Knob("Alpha/Knob").x, 100, 1e-3f);
    EXPECT_EQ(Knob("Alpha/Knob").y, 15) << "the alpha knob keeps its y";
    const Texture2D& square = *picker->Go("SaturationValue")->GetComponent<Image>()->sprite->texture;
    // The corner texel has to follow the new hue; it was red at the start.
    ExpectColor(square.GetPixel(1, 1), Color::green);

    // A mixed colour round-trips through hue, saturation and value.
    picker->SetColor({0.2f, 0.4f, 0.4f, 1});
    ExpectColor(picker->color, {0.2f, 0.4f, 0.4f, 1});
    // Saturation 0.5 puts the knob at x 100, value 0.4 at y 80.
    EXPECT_NEAR(Knob("SaturationValue/Knob").x, 100, 1e-3f);
    EXPECT_NEAR(Knob("SaturationValue/Knob").y, 80, 1e-3f);
}

TEST_F(ColorPickerTest, DraggingTheThreeWidgets) {
    // Hue strip (screen x 350..380, y 100..300): the middle is hue 3, cyan.
    Run(InputScript().Tap({365, 200}));
    // Screen y 200 is 100 above the strip's lower end: 100 / 200 * 6 = 3.
    EXPECT_NEAR(picker->hue(), 3, 1e-4f);
    ExpectColor(picker->color, Color::cyan);
    EXPECT_NEAR(Knob("Hue/Knob").y, 100, 1e-3f);
    // update points to the member function that handles the current state, so comparing it tells
    // whether a drag is still going on.
    EXPECT_EQ(picker->update, &ColorPicker::Idle) << "the release ends the drag";

    // Square (x 100..300, y 100..300): a drag ends at a quarter right, half up.
    Run(InputScript().Drag({250, 250}, {150, 200}, 4));
    // The drag ends at (150 - 100) / 200 = 0.25 and (200 - 100) / 200 = 0.5. Hue stays at 3 from
    // the step before.
    EXPECT_NEAR(picker->saturation(), 0.25f, 1e-4f);
    EXPECT_NEAR(picker->value(), 0.5f, 1e-4f);
    // (1-s)v white + sv cyan = 0.375 white + 0.125 cyan.
    ExpectColor(picker->color, {0.375f, 0.5f, 0.5f, 1});
    EXPECT_NEAR(Knob("SaturationValue/Knob").x, 50, 1e-3f);

    // Alpha strip (x 100..300, y 350..380): dragged out past its left end clamps to 0.
    Run(InputScript().Drag({200, 365}, {20, 365}, 4));
    // Unclamped, the end point would give (20 - 100) / 200 = -0.4. The drag keeps its widget
    // although the pointer has left it, and the other three channels do not change.
    EXPECT_NEAR(picker->alpha(), 0, 1e-4f);
    ExpectColor(picker->color, {0.375f, 0.5f, 0.5f, 0});
    ExpectColor(resultImage->color, picker->color);
    EXPECT_NEAR(Knob("Alpha/Knob").x, 0, 1e-3f);

    // A press beside every widget starts nothing.
    Color before = picker->color;
    Run(InputScript().Tap({700, 600}));
    EXPECT_EQ(picker->update, &ColorPicker::Idle);
    ExpectColor(picker->color, before);
}

} // namespace
} // namespace nb
