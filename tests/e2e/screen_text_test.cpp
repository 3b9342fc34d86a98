// The screens' texts as the player reads them, at every window size: each one's ink stays inside
// its own box (no caption wraps out of its row, no long name runs into its score), clear of every
// control it does not belong to, and the start menu's prompt reads over whatever is behind it.
#include "e2e/game_fixture.h"
#include "e2e/view_geometry.h"

#include "core/game_settings.h"
#include "platform/gui.h"
#include "platform/render/screen_draw.h"
#include "platform/ui/input_field.h"
#include "ui/blink_text.h"
#include "ui/contrast.h"
#include "ui/format_txt.h"
#include "ui/level_bar.h"
#include "ui/level_completed.h"

#include <string>
#include <vector>

namespace nb {
namespace {

struct Size {
    int width, height;
};

// The screen rectangle the text's laid-out lines cover.
std::optional<Rect> Ink(const Text& text) {
    RectTransform* rt = text.rectTransform();
    const Rect box = rt->rect();
    const Mat4 m = rt->localToScreen();
    std::optional<Rect> ink;
    for (const TextLine& line : text.Layout()) {
        if (line.size.x <= 0) continue;
        for (Vec2 corner : {line.position, line.position + line.size}) {
            const Vec3 s = m.MultiplyPoint3x4({box.xMin() + corner.x, box.yMax() - corner.y, 0});
            ink = test::Union(ink, Rect(s.x, s.y, 0, 0));
        }
    }
    return ink;
}

bool Inside(Rect inner, Rect outer, float slack) {
    return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
}

Rect Grown(Rect r, float by) { return Rect::MinMaxRect(r.xMin() - by, r.yMin() - by, r.xMax() + by, r.yMax() + by); }

class ScreenTextTest : public test::GameTest, public ::testing::WithParamInterface<Size> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        UseAtlasTextMetrics(); // texts laid out as the window measures them
        Screen::SetSize(GetParam().width, GetParam().height);
        engine_->LoadSceneNow(kMainScene);
        Step(2);
    }
    void TearDown() override {
        GUI::SetTextMetrics({});
        GameTest::TearDown();
    }

    // Every text shown on `screen` keeps to its box (across; lines may stand a little above and
    // below it) and a few pixels off the controls of the screen it is not part of.
    void ExpectTextsFit(const char* screen) {
        SceneObject* root = SceneObject::Find("Canvas")->transform()->Find(screen)->sceneObject();
        std::vector<Selectable*> controls;
        for (Selectable* s : root->GetComponentsInChildren<Selectable>())
            if (s->IsInteractable()) controls.push_back(s);
        for (Text* text : root->GetComponentsInChildren<Text>()) {
            if (text->text.empty() || text->color.a <= 0) continue;
            const std::optional<Rect> ink = Ink(*text);
            if (!ink) continue;
            const Rect box = text->rectTransform()->screenRect();
            const std::string what = std::string(screen) + ": \"" + text->text + "\" " + test::Describe(*ink);
            const bool across = ink->xMin() >= box.xMin() - 1 && ink->xMax() <= box.xMax() + 1;
            const float above = 0.1f * box.height + 1;
            const bool down = ink->yMin() >= box.yMin() - above && ink->yMax() <= box.yMax() + above;
            EXPECT_TRUE(across && down) << what << " leaves its box " << test::Describe(box);
            Selectable* own = text->GetComponentInParent<Selectable>();
            for (Selectable* control : controls) {
                if (control == own) continue;
                const Rect other = control->rectTransform()->screenRect();
                if (Inside(box, other, 0)) continue; // a label drawn on a control it does not take
                EXPECT_FALSE(Grown(*ink, kClear).Overlaps(other))
                    << what << " touches " << control->sceneObject()->name << " " << test::Describe(other);
            }
        }
    }
    static constexpr float kClear = 6; // pixels between a caption and a control beside it
};

TEST_P(ScreenTextTest, EveryTextFitsItsBoxAndKeepsOffTheControls) {
    ExpectTextsFit("Menu");

    TapButton("SettingsButton");
    ExpectTextsFit("GameSettings");
    TapButton("Done");

    // The longest name the field takes, in the widest letters, on the HUD's leaderboard.
    SceneObject::Find("PlayerName")->GetComponent<InputField>()->SetText(std::string(16, 'W'));
    TapButton("Play");
    ASSERT_NE(WaitForEquation(), nullptr);
    ExpectTextsFit("Hud");

    CanvasController* screens = A::CC();
    screens->LevelCompleted(0, 3, LeaderBoardData::GetDatas());
    ASSERT_TRUE(StepUntil([&] { return screens->levelCompleted->next->activeInHierarchy(); }, 10));
    screens->levelCompleted->fastest->Data(14.3f);
    screens->levelCompleted->exchanges->Data(128);
    screens->levelCompleted->wrongDrops->Data(17);
    ExpectTextsFit("LevelCompleted");
}

// The level bar's pointers never stand on its texts (the knock-outs so far, the caption, the
// level numbers), wherever the progress has got to.
TEST_P(ScreenTextTest, TheLevelBarsPointersKeepOffItsTexts) {
    TapButton("Play");
    LevelBar* bar = A::CC()->hudLevelBar.get();
    ASSERT_NE(bar, nullptr);
    for (float progress : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        A::CC()->HudLevelBar(3, progress, progress, "3 / 6", 1);
        Step();
        for (Image* pointer : {bar->scrPtrImg.get(), bar->bstPtrImg.get()}) {
            const Rect at = pointer->rectTransform()->screenRect();
            for (Text* text : bar->GetComponentsInChildren<Text>()) {
                const std::optional<Rect> ink = Ink(*text);
                EXPECT_FALSE(ink && ink->Overlaps(at))
                    << "\"" << text->text << "\" under " << pointer->name() << " at " << progress;
            }
        }
    }
}

// The fighters' floating names are drawn under the screen's panels: none may stand partly under
// one (the HUD's leaderboard and clock, in portrait above all, where the far bots are).
TEST_P(ScreenTextTest, NameTagsStandClearOfTheHudsPanels) {
    TapButton("Play");
    std::vector<Rect> panels;
    for (Image* image : SceneObject::Find("Canvas/Hud")->GetComponentsInChildren<Image>())
        if (image->color.a >= 0.75f) panels.push_back(image->rectTransform()->screenRect());
    const float H = float(Screen::height);
    int tags = 0;
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        for (const GUIDrawCommand& cmd : GUI::drawList()) {
            if (cmd.layer != GUILayer::Scene || cmd.kind != GUIDrawCommand::Kind::Label) continue;
            std::optional<Rect> drawn; // y down, as the GUI pass counts
            for (const TextLine& line : cmd.lines)
                drawn = test::Union(test::Union(drawn, Rect(line.position, {})), Rect(line.position + line.size, {}));
            if (!drawn || drawn->width <= 0) continue;
            ++tags;
            const Rect up{drawn->x, H - drawn->yMax(), drawn->width, drawn->height};
            for (const Rect& panel : panels)
                ASSERT_FALSE(up.Overlaps(panel)) << "\"" << cmd.text << "\" " << test::Describe(up) << " under "
                                                 << test::Describe(panel) << " at frame " << frame;
        }
    }
    // In portrait the approach to a bot happens under the HUD's top panels, so no name shows.
    if (Screen::width > Screen::height) {
        EXPECT_GT(tags, 0) << "some names were shown";
    }
}

// A colour drawn at its alpha over an opaque one.
Color Over(Color top, Color below) {
    return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
            top.b * top.a + below.b * (1 - top.a), 1};
}

// "Tap to play" stands on a plate of its own, so that it reads over the brightest the fight
// behind it can show (white) as well as over the darkest.
TEST_P(ScreenTextTest, TheMenusPromptReadsOverTheFight) {
    Text* prompt = FindObjectOfType<BlinkText>()->GetComponent<Text>();
    ASSERT_NE(prompt, nullptr);
    const Image* plate = prompt->transform()->parent()->sceneObject()->GetComponent<Image>();
    ASSERT_NE(plate, nullptr) << "the prompt stands on a plate";
    EXPECT_TRUE(Inside(*Ink(*prompt), plate->rectTransform()->screenRect(), 1));
    Color ink = prompt->color;
    ink.a = 1;
    for (Color fight : {Color::white, Color::black, Color(0.35f, 0.8f, 1, 1)}) {
        const Color behind = Over(plate->color, fight);
        EXPECT_GE(Contrast::Ratio(Over(ink, behind), behind), Contrast::kReadable) << Vec4(fight).x;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenTextTest,
                         ::testing::Values(Size{1280, 720}, Size{800, 600}, Size{540, 960}, Size{720, 1280},
                                           Size{2340, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
} // namespace nb
