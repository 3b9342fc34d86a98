#include "app/ui_tree.h"
#include "e2e/game_fixture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_tree_role.h"

#include <string>

namespace nb::test {
namespace {

class UiTreeWorldTest : public GameTest {
  protected:
    // The pixel (y up) at the centre of a tree rectangle (points, y down; one point a pixel here).
    static Vec2 Centre(const UiTreeEntry& e) {
        return {e.rect.x + e.rect.width / 2, float(Screen::height) - (e.rect.y + e.rect.height / 2)};
    }
    static Rect ToPointsOf(Rect screen) {
        return {screen.x, float(Screen::height) - screen.yMax(), screen.width, screen.height};
    }
};

TEST_F(UiTreeWorldTest, TheFightsBlocksSlotAndEquationAreWhereAPressFindsThem) {
    StartPlay();
    Answer* live = WaitForEquation();
    ASSERT_NE(live, nullptr);
    const UiTree tree = TakeUiTree();
    EXPECT_EQ(tree.state, "Playing");

    const UiTreeEntry *equation = nullptr, *slot = nullptr;
    int blocks = 0, pickable = 0;
    const ChoseController* hand = FindObjectOfType<ChoseController>();
    ASSERT_NE(hand, nullptr);
    for (const UiTreeEntry& e : tree.widgets) {
        if (e.kind == "equation") equation = &e;
        if (e.kind == "slot" && e.text == "?") slot = &e;
        if (e.kind != "block") continue;
        ++blocks;
        ASSERT_TRUE(e.digit.has_value());
        EXPECT_EQ(e.text, std::to_string(*e.digit));
        if (!e.interactable) continue;
        ++pickable;
        // What the tree calls pickable, a press at its centre picks, and it shows that digit.
        Rigidbody* body = hand->BodyAt(Centre(e));
        ASSERT_NE(body, nullptr) << e.name;
        EXPECT_EQ(body->GetComponent<Number>()->number, *e.digit) << e.name;
    }
    EXPECT_GE(blocks, 10);
    EXPECT_GE(pickable, 10);
    ASSERT_NE(equation, nullptr);
    EXPECT_EQ(equation->text, live->printed);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->interactable);
    // The slot stands inside the equation's rectangle, which lies on the screen.
    EXPECT_GE(slot->rect.x, equation->rect.x - 0.5f);
    EXPECT_LE(slot->rect.xMax(), equation->rect.xMax() + 0.5f);
    EXPECT_GT(equation->rect.width, slot->rect.width * 2);

    // A press on a pickable block shows it in hand.
    const UiTreeEntry* pressed = nullptr;
    for (const UiTreeEntry& e : tree.widgets)
        if (e.kind == "block" && e.interactable) pressed = &e;
    ASSERT_NE(pressed, nullptr);
    Input::FeedPointerDown(Centre(*pressed));
    Step();
    int held = 0;
    for (const UiTreeEntry& e : TakeUiTree().widgets)
        if (e.held) {
            ++held;
            EXPECT_EQ(e.digit, pressed->digit);
        }
    EXPECT_EQ(held, 1);
    Input::FeedPointerUp(Centre(*pressed));
    Step();
}

// The equation on offer drawn on a canvas stands in the tree where its panel and slot are.
TEST_F(UiTreeWorldTest, AnEquationDrawnOnTheScreenIsListedWhereItsRolesStand) {
    StartPlay();
    Answer* live = WaitForEquation();
    ASSERT_NE(live, nullptr);
    Transform* canvas = SceneObject::Find("Canvas")->transform();
    SceneObject* panel = CreateUiObject("Panel", canvas);
    RectTransform* rt = panel->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({400, 100});
    rt->SetAnchoredPosition({100, 300});
    panel->AddComponent<Image>();
    panel->AddComponent<UiTreeRole>()->kind = "equation";
    SceneObject* slotGo = CreateUiObject("Slot", panel->transform());
    RectTransform* slotRt = slotGo->GetComponent<RectTransform>();
    slotRt->SetAnchors({0, 0}, {0, 0});
    slotRt->SetPivot({0, 0});
    slotRt->SetSizeDelta({80, 80});
    slotRt->SetAnchoredPosition({300, 10});
    slotGo->AddComponent<Image>();
    slotGo->AddComponent<UiTreeRole>()->kind = "slot";
    Step();

    const UiTree tree = TakeUiTree();
    int equations = 0;
    for (const UiTreeEntry& e : tree.widgets) {
        if (e.kind == "equation") {
            ++equations;
            EXPECT_EQ(e.text, live->printed);
            EXPECT_EQ(e.rect, ToPointsOf(rt->screenRect()));
        }
        if (e.kind == "slot") {
            EXPECT_EQ(e.text, "?");
            EXPECT_EQ(e.rect, ToPointsOf(slotRt->screenRect()));
            EXPECT_TRUE(e.interactable) << "its own panel over it takes no drop away";
        }
    }
    EXPECT_EQ(equations, 1);
}

} // namespace
} // namespace nb::test
