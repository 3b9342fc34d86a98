#include "app/ui_tree.h"
#include "e2e/game_fixture.h"

#include <string>

namespace nb::test {
namespace {

class UiTreeWorldTest : public GameTest {
  protected:
    // The pixel (y up) at the centre of a tree rectangle (points, y down; one point a pixel here).
    static Vec2 Centre(const UiTreeEntry& e) {
        return {e.rect.x + e.rect.width / 2, float(Screen::height) - (e.rect.y + e.rect.height / 2)};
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

} // namespace
} // namespace nb::test
