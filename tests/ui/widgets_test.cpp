/*
 * Checks the number texts and the level bar. HudTime and FormatTxt write into the Text they are
 * pointed at as soon as Data() is called. LevelBar::Data() does the same for a whole bar, and in
 * stage mode it also clones markers from detached templates and lays them out round the centre.
 * Markers of an earlier call leave only at the end of a frame, so the stage tests run one before
 * they count. LevelBarTest holds the bar and the templates; its width of 400 is behind the
 * expected pointer positions.
 */
#include "core/a.h"
#include "core/level_number.h"
#include "platform/animation.h"
#include "platform/resources.h"
#include "ui/format_txt.h"
#include "ui/hud_time.h"
#include "ui/level_bar.h"
#include "ui/screens_fixture.h"
#include "ui/stage.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace nb {
namespace {

using WidgetsTest = test::ScreensTest;

TEST_F(WidgetsTest, ClockAndKeyFormats) {
    auto* clock = CreateUiObject("Clock", canvas->transform())->AddComponent<HudTime>();
    clock->txt = clock->sceneObject()->AddComponent<Text>();
    // Seconds are cut, not rounded: 75.9 is 01:15 and 59.99 stays 00:59. Negative time shows as
    // 00:00.
    struct {
        float time;
        const char* text;
    } times[] = {{75.9f, "01:15"}, {0, "00:00"}, {3599, "59:59"}, {59.99f, "00:59"}, {-3, "00:00"}};
    for (const auto& t : times) {
        clock->Data(t.time);
        EXPECT_EQ(clock->txt->text, t.text) << t.time;
    }

    EXPECT_EQ(A::Format("LEVEL (data)", {"(data)", "4"}), "LEVEL 4");
    EXPECT_EQ(A::Format("Score ", {"(data)", "12"}), "Score 12") << "appended";
    EXPECT_EQ(A::Format("(data) of (data)", {"(data)", "(data)x"}), "(data)x of (data)x") << "no re-scan";
}

TEST_F(WidgetsTest, FormatTxtAndHudTimeShowTheirNumber) {
    auto* text = CreateUiObject("Score", canvas->transform())->AddComponent<Text>();
    auto* formatted = text->sceneObject()->AddComponent<FormatTxt>();
    formatted->txt = text;
    // The number replaces each (data) in the format, or goes at the end when there is none. Whole
    // values show without decimals, 3 and not 3.0.
    struct {
        const char* format;
        float data;
        const char* shown;
    } cases[] = {{"SCORE (data)", 12.5f, "SCORE 12.5"},
                 {"Coins: ", 3, "Coins: 3"},
                 {"(data)", 3, "3"},
                 {"(data)/(data)", 0.25f, "0.25/0.25"}};
    for (const auto& c : cases) {
        formatted->format = c.format;
        formatted->Data(c.data);
        EXPECT_EQ(text->text, c.shown) << c.format;
    }
    auto* clock = text->sceneObject()->AddComponent<HudTime>();
    // txt is still null here, and Data() must then leave alone the Text that happens to sit on the
    // same object.
    clock->Data(75.9f);
    EXPECT_EQ(text->text, "0.25/0.25") << "no txt: nothing";
    clock->txt = text;
    clock->Data(75.9f);
    EXPECT_EQ(text->text, "01:15");
    clock->Data(-5); // a budget run out shows zero, not a cut negative time
    EXPECT_EQ(text->text, "00:00");
}

// A 400-wide bar: background, two fills, two pointers on the bar's centre line, the next-level
// badge and four texts.
class LevelBarTest : public test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        SceneObject* root = Box("LevelBar", canvas->transform(), {440, 600}, {400, 40});
        bar = root->AddComponent<LevelBar>();
        bar->bgImg = Image("Bg", {400, 40});
        bar->bstImg = Image("Best", {400, 40});
        bar->scrImg = Image("Score", {400, 40});
        // The next-level badge takes this colour once progress is 1, so it has to differ from the
        // badge's own white.
        bar->scrImg->color = Color::green;
        bar->scrPtrImg = Image("ScorePtr", {10, 50});
        bar->bstPtrImg = Image("BestPtr", {10, 50});
        bar->nxtLvlImg = Image("Next", {40, 40});
        bar->curLvlTxt = Text("Cur");
        bar->nxtLvlTxt = Text("Nxt");
        bar->lvlTxt = Text("Caption");
        bar->dataTxt = Text("Progress");
        bar->scrPtrImg->rectTransform()->SetAnchoredPosition({30, 7});
    }
    // The return type is written nb::Image because this method's own name hides the class inside
    // the fixture; Text() below needs the same.
    nb::Image* Image(const char* name, Vec2 size) {
        SceneObject* go = CreateUiObject(name, bar->transform());
        go->GetComponent<RectTransform>()->SetSizeDelta(size);
        return go->AddComponent<nb::Image>();
    }
    nb::Text* Text(const char* name) {
        return CreateUiObject(name, bar->transform())->AddComponent<nb::Text>();
    }

    // A marker template outside the scene, with a level text and the three animator states.
    Stage* Template(const char* name) {
        // Detached, so the template is not part of the scene; the fixture keeps it in templates_
        // and destroys it itself.
        SceneObject* go = SceneObject::CreateDetached(name);
        go->AddComponent<RectTransform>();
        auto controller = std::make_shared<AnimatorController>();
        // Idle is where the animator starts, apart from the three states that belong to a
        // StageState. That lets a test see that nothing was played.
        controller->State("Idle", {});
        for (const char* state : {"StageNone", "StageSelected", "StageDone"})
            controller->State(state, {});
        go->AddComponent<Animator>()->SetController(controller);
        Stage* stage = go->AddComponent<Stage>();
        stage->levelTxt = SceneObject::Create("Level", go->transform())->AddComponent<nb::Text>();
        templates_.push_back(go);
        return stage;
    }
    void TearDown() override {
        for (SceneObject* t : templates_)
            DestroyImmediate(t);
        ScreensTest::TearDown();
    }
    // Goes by child order, which the tests rely on: the current-level marker, the next-level
    // marker, then the stages from left to right. The bar's images and texts have no Stage and are
    // passed over.
    std::vector<Stage*> Markers() {
        std::vector<Stage*> markers;
        for (int i = 0; i < bar->transform()->childCount(); ++i)
            if (Stage* s = bar->transform()->GetChild(i)->sceneObject()->GetComponent<Stage>())
                markers.push_back(s);
        return markers;
    }

    LevelBar* bar = nullptr;
    std::vector<SceneObject*> templates_;
};

TEST_F(LevelBarTest, PlainModeFillsPlacesAndCaptions) {
    // On a bar 400 wide, x is (progress - 0.5) * 400: 0.25 gives -100, 0.5 gives 0 and 1 gives
    // 200.
    bar->Data(4, 0.25f, 0.5f, "2 / 8", 1);
    EXPECT_EQ(bar->curLvlTxt->text, "4");
    EXPECT_EQ(bar->nxtLvlTxt->text, "5");
    EXPECT_EQ(bar->lvlTxt->text, "LEVEL 4");
    EXPECT_EQ(bar->dataTxt->text, "2 / 8");
    EXPECT_EQ(bar->scrImg->fillAmount, 0.25f);
    EXPECT_EQ(bar->bstImg->fillAmount, 0.5f);
    EXPECT_EQ(bar->scrPtrImg->rectTransform()->anchoredPosition(), (Vec2{-100, 7})) << "y kept";
    EXPECT_EQ(bar->bstPtrImg->rectTransform()->anchoredPosition().x, 0.0f);
    EXPECT_EQ(bar->nxtLvlImg->color, Color::white) << "not complete yet";

    bar->Data(4, 1.0f, 1.0f, "", 1);
    EXPECT_EQ(bar->scrPtrImg->rectTransform()->anchoredPosition().x, 200.0f);
    EXPECT_EQ(bar->nxtLvlImg->color, Color::green) << "complete: the fill colour";

    // Elements switched off are left alone.
    bar->curLvlTxt->sceneObject()->SetActive(false);
    bar->bgImg->sceneObject()->SetActive(false);
    // 0.75 would put the score pointer at 100; with the background off it stays at 200 from the
    // call before.
    bar->Data(9, 0.75f, 0, "", 1);
    EXPECT_EQ(bar->curLvlTxt->text, "4");
    EXPECT_EQ(bar->scrPtrImg->rectTransform()->anchoredPosition().x, 200.0f) << "no background: not placed";
    EXPECT_EQ(bar->nxtLvlTxt->text, "10");
}

TEST_F(LevelBarTest, LevelTextsStayInTheLevelRange) {
    // The level shown is held to 1..kMaxLevel, and so is the one after it. Adding 1 to INT_MAX
    // would overflow, and -5 taken as it is would give -4 as the next level instead of 2.
    struct Case {
        int level;
        const char *current, *next;
    } cases[] = {
        {kMaxLevel - 1, "999999", "1000000"},
        {kMaxLevel, "1000000", "1000000"}, // the last level has no next one
        {INT_MAX, "1000000", "1000000"},    // never "-2147483648"
        {-5, "1", "2"},
    };
    for (const Case& c : cases) {
        bar->Data(c.level, 0, 0, "", 1);
        EXPECT_EQ(bar->curLvlTxt->text, c.current) << c.level;
        EXPECT_EQ(bar->nxtLvlTxt->text, c.next) << c.level;
        EXPECT_EQ(bar->lvlTxt->text, std::string("LEVEL ") + c.current) << c.level;
    }
    bar->isStage = true;
    // stgPf is left unset: a stage count below 1 asks for no stage markers, so only the two end
    // markers need a template.
    bar->stgLvlPf = Template("LevelMarker");
    bar->Data(INT_MAX, 0, 0, "", INT_MIN); // no stage markers, and no overflow laying them out
    Frame();
    const std::vector<Stage*> markers = Markers();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0]->levelTxt->text, "1000000");
    EXPECT_EQ(markers[1]->levelTxt->text, "1000000");
}

TEST_F(LevelBarTest, StageModeLaysOutTheMarkers) {
    bar->isStage = true;
    bar->stgLvlPf = Template("LevelMarker");
    bar->stgPf = Template("StageMarker");

    // Stage markers stand 80 apart round 0, at (i - (n - 1) / 2) * 80, and the end markers 95
    // outside the outermost: five stages reach 160, so the ends are at 255. Progress is spread
    // over the stages: 0.5 of 5 is 2.5, so two are Done and the third is Selected. At 1 no stage
    // is left to select and the next-level marker is Done too.
    struct Case {
        int stage;
        float progress;
        std::vector<float> xs;          // stage markers
        std::vector<StageState> states; // stage markers
        float curX, nxtX;
        StageState next;
    } cases[] = {
        {1, 0, {0}, {StageState::Selected}, -95, 95, StageState::None},
        {5,
         0.5f,
         {-160, -80, 0, 80, 160},
         {StageState::Done, StageState::Done, StageState::Selected, StageState::None, StageState::None},
         -255,
         255,
         StageState::None},
        {2, 1.0f, {-40, 40}, {StageState::Done, StageState::Done}, -135, 135, StageState::Done},
    };
    for (const Case& c : cases) {
        bar->Data(7, c.progress, 0, "", c.stage);
        Frame(); // the markers of the call before go at the frame's end
        std::vector<Stage*> markers = Markers();
        ASSERT_EQ(markers.size(), c.xs.size() + 2) << c.stage << ": earlier markers replaced";
        Stage* current = markers[0];
        Stage* next = markers[1];
        EXPECT_EQ(current->transform()->localPosition(), (Vec3{c.curX, 0, 0}));
        EXPECT_EQ(current->state, StageState::Done);
        EXPECT_TRUE(current->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().IsName("StageDone"));
        EXPECT_EQ(current->levelTxt->text, "7");
        EXPECT_EQ(next->transform()->localPosition(), (Vec3{c.nxtX, 0, 0}));
        EXPECT_EQ(next->levelTxt->text, "8");
        EXPECT_EQ(next->state, c.next);
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(markers[i + 2]->transform()->localPosition(), (Vec3{c.xs[i], 0, 0}))
                << c.stage << " " << i;
            EXPECT_EQ(markers[i + 2]->state, c.states[i]) << c.stage << " " << i;
        }
    }
    EXPECT_EQ(bar->lvlTxt->text, "") << "the caption is left to the end markers";

    // Without the end markers the two stages are the only markers, and the caption shows the level
    // again.
    bar->isCurNxtLvl = false;
    bar->Data(3, 0, 0, "", 2);
    Frame();
    EXPECT_EQ(Markers().size(), 2u);
    EXPECT_EQ(bar->lvlTxt->text, "LEVEL 3");
}

TEST_F(LevelBarTest, SettingTheStateItHasPlaysNothing) {
    Stage* marker = Instantiate(Template("StageMarker"), canvas->transform());
    Animator* animator = marker->GetComponent<Animator>();
    // A new marker is already in None, so this call must leave the animator in Idle; playing the
    // state would show StageNone.
    marker->SetState(StageState::None);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    marker->SetState(StageState::Selected);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("StageSelected"));
    EXPECT_EQ(marker->state, StageState::Selected);
}

} // namespace
} // namespace nb
