/*
 * Checks the components that recolour, refont, fade or blink interface elements. UIChange works in
 * two steps: Alpha() captures the group's elements and their current alphas into paired lists,
 * then frames write captured alpha times the master alpha, so the tests capture first, set the
 * master and run a frame. UIFadeIn drives that same master when its object is shown. Color(),
 * Font() and OnSkinUI() act at once, without a frame. Timed expectations rest on the fixture's
 * 1/60 s step.
 */
#include "platform/render/text_mesh.h"
#include "platform/scene_manager.h"
#include "ui/blink_text.h"
#include "ui/flexible_ui.h"
#include "ui/screens_fixture.h"
#include "ui/ui_change.h"
#include "ui/ui_fade_in.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace nb {
namespace {

using RestylingTest = test::ScreensTest;

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// A group root with one element of each kind below it, each with its own alpha.
struct Group {
    SceneObject* root;
    Image* image;
    Text* text;
    TextMesh* rendered; // the text-rendering kind
    TextMesh* plain;
    UIChange* change;

    // The image sits on the root and the texts below it, so a capture has to cover the root as
    // well as its children. The base alphas 0.6, 0.8, 0.5 and 1 differ, which shows whose value
    // was written.
    explicit Group(Transform* canvas) {
        root = CreateUiObject("Group", canvas);
        image = root->AddComponent<Image>();
        image->color = {0.2f, 0.4f, 0.6f, 0.6f};
        text = CreateUiObject("Text", root->transform())->AddComponent<Text>();
        text->color = {1, 1, 1, 0.8f};
        rendered = root->CreateChild("Rendered")->AddComponent<TextMesh>();
        rendered->kind = TextMesh::Kind::TextRendering;
        rendered->color = {1, 0, 0, 0.5f};
        plain = root->CreateChild("Plain")->AddComponent<TextMesh>();
        plain->color = {0, 1, 0, 1};
        change = root->AddComponent<UIChange>();
    }
};

TEST_F(RestylingTest, UIChangeMultipliesEachCapturedAlphaByTheClampedMasterAlpha) {
    Group g(canvas->transform());
    g.change->Alpha();
    ASSERT_EQ(g.change->imgLis.size(), 1u) << "the root's own image comes once";
    ASSERT_EQ(g.change->txtLis.size(), 1u);
    ASSERT_EQ(g.change->tmpLis.size(), 1u);
    ASSERT_EQ(g.change->tmLis.size(), 1u);
    EXPECT_EQ(g.change->tmpLis[0].get(), g.rendered) << "3D texts are sorted by kind";
    EXPECT_EQ(g.change->tmLis[0].get(), g.plain);

    const struct {
        float alpha, written, image, text, rendered, plain;
    } cases[] = {
        {0.5f, 0.5f, 0.3f, 0.4f, 0.25f, 0.5f}, // 0.6 captured, shown at 0.3
        {1.7f, 1, 0.6f, 0.8f, 0.5f, 1},        // an animation overshoot: clamped, written back
        {-0.2f, 0, 0, 0, 0, 0},
        {0.25f, 0.25f, 0.15f, 0.2f, 0.125f, 0.25f},
    };
    // The rows run on one group without a new capture, so their order matters: after the row that
    // leaves the alphas at 0, a master of 0.25 must still bring the image to 0.6 * 0.25 = 0.15.
    // Multiplying the shown alpha instead of the captured one would keep it at 0.
    for (const auto& c : cases) {
        g.change->alpha = c.alpha;
        Frame();
        EXPECT_FLOAT_EQ(g.change->alpha, c.written) << c.alpha;
        EXPECT_FLOAT_EQ(g.image->color.a, c.image) << c.alpha;
        EXPECT_FLOAT_EQ(g.text->color.a, c.text) << c.alpha;
        EXPECT_FLOAT_EQ(g.rendered->color.a, c.rendered) << c.alpha;
        EXPECT_FLOAT_EQ(g.plain->color.a, c.plain) << c.alpha;
    }
    EXPECT_EQ(g.image->color, WithAlpha({0.2f, 0.4f, 0.6f}, 0.15f)) << "r, g, b kept";
}

TEST_F(RestylingTest, UIChangeRecapturesAndFadesOnlyWhatItCaptured) {
    Group g(canvas->transform());
    g.change->alpha = 0.5f;
    Frame();
    EXPECT_FLOAT_EQ(g.image->color.a, 0.6f) << "nothing captured yet: nothing fades";

    // Captures 0.6 for the image and 0.8 for the text, which the frame then shows at 0.3 and 0.4.
    // The second capture below takes the text's shown 0.4 as its base, so capturing in the middle
    // of a fade makes the faded look the new full one.
    g.change->Alpha();
    Frame();
    // A second capture replaces the first, one base alpha per element, read as things are now.
    g.image->color.a = 0.9f;
    SceneObject* hidden = CreateUiObject("Hidden", g.root->transform());
    hidden->AddComponent<Image>()->color.a = 1;
    hidden->SetActive(false);
    g.change->Alpha();
    EXPECT_EQ(g.change->imgALis, (std::vector<float>{0.9f})) << "inactive elements are not in the group";
    EXPECT_EQ(g.change->txtALis, (std::vector<float>{0.4f}));
    Frame();
    EXPECT_FLOAT_EQ(g.image->color.a, 0.45f);

    // Destroyed elements are skipped; a list longer than its alphas leaves the extra one alone.
    DestroyImmediate(g.text->sceneObject());
    // imgLis now has two entries and imgALis one, so index 1 has no base alpha; the hidden image
    // keeps 1 instead of dropping to 0.5.
    g.change->imgLis.push_back(hidden->GetComponent<Image>());
    Frame();
    EXPECT_FLOAT_EQ(hidden->GetComponent<Image>()->color.a, 1);
}

TEST_F(RestylingTest, ColorToolReplacesOnlyTheExactColourAcrossTheActiveScene) {
    const Color from{0.2f, 0.4f, 0.6f, 0.6f}, to{0.9f, 0.1f, 0.1f, 1};
    // The group's image already has exactly the colour looked for, alpha included, so it needs no
    // setting.
    Group g(canvas->transform());
    g.text->color = from;
    g.plain->color = from;
    Image* near = CreateUiObject("Near", canvas->transform())->AddComponent<Image>();
    near->color = {0.2f, 0.4f, 0.6f + 1e-4f, 0.6f};
    Image* inactive = CreateUiObject("Inactive", canvas->transform())->AddComponent<Image>();
    inactive->color = from;
    inactive->sceneObject()->SetActive(false);

    // The tool stands beside the group, not above it, so a search limited to its own children
    // would find none of the matches.
    UIChange* tool = CreateUiObject("Tool", canvas->transform())->AddComponent<UIChange>();
    tool->color = from;
    tool->color2 = to;
    tool->Color();
    EXPECT_EQ(g.image->color, to) << "anywhere in the scene, not only the group";
    EXPECT_EQ(g.text->color, to);
    EXPECT_EQ(g.plain->color, to);
    EXPECT_EQ(g.rendered->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(near->color, (Color{0.2f, 0.4f, 0.6f + 1e-4f, 0.6f}))
        << "a squared difference of 1e-8 is another colour";
    EXPECT_EQ(inactive->color, from);
}

// The kind decides between the 3D texts: a plain TextMesh shares the font of the canvas Text, and
// only the TextRendering kind takes tmpFont.
TEST_F(RestylingTest, FontToolGivesEachTextKindItsFontAndLeavesImagesAlone) {
    Group g(canvas->transform());
    UIChange* tool = g.change;
    tool->font = "DejaVuSerif";
    tool->tmpFont = "DejaVuSerif-Bold";
    tool->Font();
    EXPECT_EQ(g.text->font, "DejaVuSerif");
    EXPECT_EQ(g.plain->font, "DejaVuSerif");
    EXPECT_EQ(g.rendered->font, "DejaVuSerif-Bold");
    EXPECT_EQ(g.image->color, (Color{0.2f, 0.4f, 0.6f, 0.6f}));
}

TEST_F(RestylingTest, FadeInStartsClearOnTheShowingFrameWithWhatTheShowingCodeFilledIn) {
    Group g(canvas->transform());
    g.root->AddComponent<UIFadeIn>()->duration = 0.5f;
    g.root->SetActive(false);
    Frame();
    // Showing the object does not capture yet. That waits for the next frame, so the 0.8 set after
    // this line becomes the base and not the 0.6 from Group.
    g.root->SetActive(true);
    g.image->color = {1, 1, 1, 0.8f}; // as a screen's Data() colours its rows after showing it
    Frame();
    EXPECT_EQ(g.change->imgALis, (std::vector<float>{0.8f}));
    EXPECT_FLOAT_EQ(g.change->alpha, 0);
    EXPECT_FLOAT_EQ(g.image->color.a, 0) << "clear before the first picture";
    // The 0.5 s fade is 30 frames, so 15 bring the master to about one half and the image to about
    // 0.4. The tolerance of 0.8 / 30 is one frame's step.
    Frame(15);
    EXPECT_NEAR(g.image->color.a, 0.8f * 0.5f, 0.8f / 30 + 1e-4f);
    Frame(30);
    EXPECT_FLOAT_EQ(g.change->alpha, 1);
    EXPECT_FLOAT_EQ(g.image->color.a, 0.8f);

    g.root->SetActive(false);
    Frame();
    g.root->SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(g.image->color.a, 0) << "shown again: from clear again";
    EXPECT_EQ(g.change->imgALis, (std::vector<float>{0.8f})) << "with the first capture";
}

TEST_F(RestylingTest, FlexibleUITypeTakesTheSkinByIndexWithItsRules) {
    auto skin = std::make_shared<FlexibleUIData>();
    skin->colors = {{1, 0, 0, 0.5f}, {0, 1, 0, 0.25f}, {0, 0, 1, 1}};
    skin->fonts = {"First", "Second"};
    using UIType = FlexibleUIType::UIType;
    const Color before{0.5f, 0.5f, 0.5f, 0.7f};
    // With isAplha the text keeps its own alpha and takes only r, g, b from the skin: alpha 0.7
    // and the entry {0, 0, 1, 1} end as {0, 0, 1, 0.7}. Image and Shadow take the entry whole
    // either way. Both indexes fall back to entry 0 past the end, as colour 7 of 3 and font 5 of 2
    // do here.
    const struct {
        UIType type;
        int colorIdx, fontIdx;
        bool isAplha;
        Color image, text, shadow;
        std::string font;
    } cases[] = {
        {UIType::Image, 1, 0, false, {0, 1, 0, 0.25f}, before, before, ""},
        {UIType::Image, 1, 0, true, {0, 1, 0, 0.25f}, before, before, ""}, // isAplha not consulted
        {UIType::Image, 7, 0, false, {1, 0, 0, 0.5f}, before, before, ""}, // past the palette: the first
        {UIType::Text, 2, 1, false, before, {0, 0, 1, 1}, before, "Second"},
        {UIType::Text, 2, 1, true, before, {0, 0, 1, 0.7f}, before, "Second"},
        {UIType::Text, 0, 5, false, before, {1, 0, 0, 0.5f}, before, "First"},
        {UIType::TextColor, 2, 1, true, before, {0, 0, 1, 0.7f}, before, ""},
        {UIType::TextFont, 2, 1, false, before, before, before, "Second"},
        {UIType::Shadow, 1, 1, true, before, before, {0, 1, 0, 0.25f}, ""},
    };
    for (const auto& c : cases) {
        // Image and shadow on one object, the text on another.
        SceneObject* go = CreateUiObject("Skinned", canvas->transform());
        Image* image = go->AddComponent<Image>();
        Shadow* shadow = go->AddComponent<Shadow>();
        Text* text = CreateUiObject("Text", canvas->transform())->AddComponent<Text>();
        image->color = text->color = shadow->effectColor = before;
        // Both objects get a component of the same type, and only the element that type is for may
        // change: an Image type leaves the Shadow beside it alone, and a Shadow type leaves the
        // Image.
        for (SceneObject* on : {go, text->sceneObject()}) {
            auto* look = on->AddComponent<FlexibleUIType>();
            look->skinData = skin;
            look->type = c.type;
            look->colorIdx = c.colorIdx;
            look->fontIdx = c.fontIdx;
            look->isAplha = c.isAplha;
            look->OnSkinUI();
        }
        const std::string label = std::to_string(int(c.type)) + " colour " + std::to_string(c.colorIdx);
        EXPECT_EQ(image->color, c.image) << label;
        EXPECT_EQ(shadow->effectColor, c.shadow) << label;
        EXPECT_EQ(text->color, c.text) << label;
        EXPECT_EQ(text->font, c.font) << label;
    }
}

TEST_F(RestylingTest, FlexibleUISkinsAtCreationAndOnlyWhileItsSkinIsUpdating) {
    auto skin = std::make_shared<FlexibleUIData>();
    skin->colors = {{0, 0, 1, 1}};
    skin->fonts = {"DejaVuSans"};
    SceneManager::Register("Skinned", [skin](Scene&) {
        SceneObject* go = CreateUiObject("Panel");
        go->AddComponent<Image>();
        // skinData is set only after AddComponent returns, so skinning inside AddComponent would
        // find no skin; it has to wait until the object is filled in.
        go->AddComponent<FlexibleUIType>()->skinData = skin; // Image, index 0 by default
    });
    engine_->LoadSceneNow("Skinned");
    EXPECT_EQ(SceneObject::Find("Panel")->GetComponent<Image>()->color, Color::blue)
        << "once the builder returned";

    auto off = std::make_shared<FlexibleUIData>(*skin);
    off->isUpdate = false;
    // The fixture's canvas went with the scene it was made in.
    Image* image = CreateUiObject("Off")->AddComponent<Image>();
    auto* look = image->sceneObject()->AddComponent<FlexibleUIType>();
    look->skinData = off;
    look->OnSkinUI();
    EXPECT_EQ(image->color, Color::white);

    // A skin without colours or fonts, or a negative index, is a designer's error.
    auto empty = std::make_shared<FlexibleUIData>();
    empty->fonts = {"DejaVuSans"};
    look->skinData = empty;
    EXPECT_THROW(look->OnSkinUI(), std::out_of_range);
    look->skinData = skin;
    // Unlike an index past the end, which falls back to entry 0, a negative one throws.
    look->colorIdx = -1;
    EXPECT_THROW(look->OnSkinUI(), std::out_of_range);
}

TEST_F(RestylingTest, BlinkTextFadesOutAndInAndOvershootsOnTheTurningFrame) {
    Text* text = CreateUiObject("Prompt", canvas->transform())->AddComponent<Text>();
    text->color = {1, 0.5f, 0, 1};
    auto* blink = text->sceneObject()->AddComponent<BlinkText>();
    // 0.09 s is 5.4 frames, so on the way down t steps over 0 instead of landing on it: about
    // 0.0067 after five frames, -0.01 after six.
    const float d = 0.09f, f = 1 / 60.0f;
    blink->duration = d;
    // t starts at d at the first run and moves by one 1/60 s frame at a time.
    const struct {
        int frames;
        float t;
        bool down;
    } steps[] = {
        {1, d - f, true},
        {4, d - 5 * f, true},
        {1, d - 6 * f, false},        // below 0: a slightly negative alpha, and the turn
        {1, d - 5 * f, false},        // growing again
        {6, d - 6 * f + 7 * f, true}, // above the duration: the other turn
        {1, d - 6 * f + 6 * f, true},
    };
    int frames = 0;
    // Alpha is t / d without a clamp: about -0.11 on the sixth frame and, with t at d + f, about
    // 1.19 on the thirteenth. On the twelfth t is back at d and has not turned yet, so the
    // direction flips only once t has passed the limit.
    for (const auto& s : steps) {
        Frame(s.frames);
        frames += s.frames;
        EXPECT_NEAR(text->color.a, s.t / d, 1e-4f) << "after " << frames << " frames";
        EXPECT_EQ(blink->isAlphaDown, s.down) << "after " << frames << " frames";
    }
    EXPECT_EQ(text->color.r, 1) << "r, g, b kept";
    EXPECT_EQ(text->color.g, 0.5f);
}

} // namespace
} // namespace nb
