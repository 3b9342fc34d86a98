/*
 * Builds the main canvas in a small scene and checks its looks, the fade of a result screen, the
 * blinking prompt and the frame counter. Load registers and loads the scene with either the real
 * skin or a marked copy, in which each colour and font names its own index. Look then finds the
 * component that says which entry an element uses, so the element can be compared with the skin it
 * was built from. The timed tests count frames of 1/60 s.
 */
#include "content/canvas.h"

#include "core/a.h"
#include "platform/scene_manager.h"
#include "ui/blink_text.h"
#include "ui/canvas_controller.h"
#include "ui/flexible_ui.h"
#include "ui/game_over.h"
#include "ui/screens_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace nb {
namespace {

// The scene "Main" reduced to the game controller and the canvas, built with a given skin.
class CanvasTest : public test::ScreensTest {
  protected:
    void Load(std::shared_ptr<const FlexibleUIData> skin = MainSkin()) {
        GameController::SetLinks(std::make_shared<CanvasLinks>());
        // The lambda holds its own share of the skin, so the skin stays alive for as long as the
        // scene can be built.
        SceneManager::Register("Main", [skin](Scene&) {
            auto* gc = SceneObject::Create("GameController")->AddComponent<GameController>();
            gc->isStartButton = true;
            gc->gameOverWaitTime = 0.5f;
            BuildMainCanvas(skin);
        });
        engine_->LoadSceneNow("Main");
    }
};

// A skin of the same shape whose every entry can be told apart.
std::shared_ptr<FlexibleUIData> MarkerSkin() {
    // Copying the main skin keeps the number of entries, so every index that is valid there is
    // valid here. Entry 32 gets red 0.5, alpha 0.75 and the font "Marker32"; the fractions are
    // exact in binary, so colours can be compared for equality.
    auto skin = std::make_shared<FlexibleUIData>(*MainSkin());
    for (size_t i = 0; i < skin->colors.size(); ++i)
        skin->colors[i] = {float(i) / 64, 0.5f, 0.25f, 1 - float(i) / 128};
    for (size_t i = 0; i < skin->fonts.size(); ++i)
        skin->fonts[i] = "Marker" + std::to_string(i);
    return skin;
}

// One object can carry several looks, such as one for its text and one for its shadow, so the type
// has to be matched. Returns nullptr if there is none of that type.
const FlexibleUIType* Look(const Component& element, FlexibleUIType::UIType type) {
    for (const FlexibleUIType* look : element.GetComponents<FlexibleUIType>())
        if (look->type == type) return look;
    return nullptr;
}

TEST_F(CanvasTest, EveryImageTextAndShadowTakesItsLookFromTheOneSkin) {
    std::shared_ptr<FlexibleUIData> skin = MarkerSkin();
    Load(skin);
    // The layers that stay hidden until needed take their skin when first shown.
    for (const char* hidden : {"Fps", "Loading", "Tutorial/Path", "SaveNotice"})
        SceneObject::Find("Canvas")->transform()->Find(hidden)->sceneObject()->SetActive(true);
    SceneObject* canvas = SceneObject::Find("Canvas");
    using UIType = FlexibleUIType::UIType;

    // The true argument includes inactive children, so screens that are not open are checked too.
    std::vector<Image*> images = canvas->GetComponentsInChildren<Image>(true);
    std::vector<Text*> texts = canvas->GetComponentsInChildren<Text>(true);
    std::vector<Shadow*> shadows = canvas->GetComponentsInChildren<Shadow>(true);
    // Lower bounds, so that the loops below cannot pass by finding next to nothing.
    EXPECT_GT(images.size(), 60u);
    EXPECT_GT(texts.size(), 60u);
    EXPECT_GT(shadows.size(), 20u);
    // The colour picker shows its own colour in its sample, from its first moment.
    const Image* sample = canvas->transform()
                              ->Find("GameSettings/Panel/Card/ColorPicker/Result/Result")
                              ->sceneObject()
                              ->GetComponent<Image>();
    for (Image* image : images) {
        if (image == sample) continue;
        const FlexibleUIType* look = Look(*image, UIType::Image);
        ASSERT_NE(look, nullptr) << image->name();
        // at() throws on an index outside the skin; a negative one turns into a huge size_t and is
        // caught the same way.
        EXPECT_EQ(image->color, skin->colors.at(size_t(look->colorIdx))) << image->name();
    }
    for (Text* text : texts) {
        const FlexibleUIType* look = Look(*text, UIType::Text);
        ASSERT_NE(look, nullptr) << text->name() << " " << text->text;
        EXPECT_EQ(text->color, skin->colors.at(size_t(look->colorIdx))) << text->name();
        EXPECT_EQ(text->font, skin->fonts.at(size_t(look->fontIdx))) << text->name();
    }
    for (Shadow* shadow : shadows) {
        const FlexibleUIType* look = Look(*shadow, UIType::Shadow);
        ASSERT_NE(look, nullptr) << shadow->name();
        EXPECT_EQ(shadow->effectColor, skin->colors.at(size_t(look->colorIdx))) << shadow->name();
    }
}

TEST_F(CanvasTest, AResultScreenFadesInOverHalfASecondWhenShown) {
    Load();
    Frame();
    A::GC()->Play();
    A::GameOver(true);
    GameOver* screen = A::CC()->gameOverComplete.get();
    Image* card = screen->sceneObject()->transform()->Find("Card")->sceneObject()->GetComponent<Image>();
    Text* replay = card->transform()->Find("Replay/Text")->sceneObject()->GetComponent<Text>();
    const float cardAlpha =
        MainSkin()->colors.at(size_t(Look(*card, FlexibleUIType::UIType::Image)->colorIdx)).a;
    // The card has to be partly transparent by design, or a fade to its own alpha would look the
    // same as a fade to 1.
    ASSERT_LT(cardAlpha, 1);
    int frames = 0;
    // The screen appears only after the controller's wait of 0.5 s; the limit of 60 frames keeps
    // the loop from running forever if it never does.
    while (!screen->sceneObject()->activeSelf() && frames++ < 60)
        Frame();
    ASSERT_TRUE(screen->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(card->color.a, 0) << "clear on the frame it is shown";
    EXPECT_FLOAT_EQ(replay->color.a, 0);
    Frame(15);
    // 15 frames are 0.25 s, half of the fade. The tolerance is one frame's share, a thirtieth of
    // the card's alpha.
    EXPECT_NEAR(card->color.a, cardAlpha * 0.5f, cardAlpha / 30 + 1e-4f);
    // 35 frames in all, five more than the fade takes, so an alpha that kept growing would show.
    Frame(20);
    EXPECT_FLOAT_EQ(card->color.a, cardAlpha) << "its own alpha at the end, not more";
    EXPECT_FLOAT_EQ(replay->color.a, 1);
}

TEST_F(CanvasTest, TheMenuBlinksItsPromptAndF3ShowsTheFrameCounter) {
    Load();
    Frame();
    SceneObject* prompt = SceneObject::Find("Canvas/Menu/PromptPlate/Prompt");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetComponent<Text>()->text, "<b>Tap to play</b>");
    ASSERT_NE(prompt->GetComponent<BlinkText>(), nullptr);
    Frame(30);
    EXPECT_NEAR(prompt->GetComponent<Text>()->color.a, 0.5f, 0.02f);

    // Find by path returns nullptr for an inactive object, so here it tells whether the counter is
    // shown. F3 switches it on and, pressed again, off.
    EXPECT_EQ(SceneObject::Find("Canvas/Fps"), nullptr);
    Run(InputScript().PressKey(Key::F3));
    SceneObject* fps = SceneObject::Find("Canvas/Fps");
    ASSERT_NE(fps, nullptr);
    // 60 frames at 1/60 s fill one second, which the counter reports as 60.
    Frame(60);
    EXPECT_EQ(fps->transform()->Find("Text")->sceneObject()->GetComponent<Text>()->text, "60 FPS");
    Run(InputScript().PressKey(Key::F3));
    EXPECT_EQ(SceneObject::Find("Canvas/Fps"), nullptr);
}

} // namespace
} // namespace nb
