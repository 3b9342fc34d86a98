/*
 * Checks how anchors, pivot, size delta and anchored position become a screen rectangle, and how
 * screen points map back into a widget. Elements without a parent of their own hang under the
 * fixture's 400 x 800 canvas, whose scale is 1 except in the reference resolution test, so most
 * numbers are plain pixels. Screen y grows upwards, and a rectangle is given by its lower-left
 * corner and size.
 */
#include "platform/ui/rect_transform.h"

#include "platform/ui/rect_utility.h"
#include "platform/ui/ui_fixture.h"

namespace nb {
namespace {

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, RectFollowsAnchorsPivotSizeAndPosition) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Rect screen;
    };
    // The pivot sits at the anchor plus the position. For the second case that is (400 - 10, 800 -
    // 10) = (390, 790), the box's top-right corner, so its lower-left is (310, 750). Where anchors
    // are apart, the size delta is added to the stretch between them: 400 - 20 = 380.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {150, 375, 100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {80, 40}, {-10, -10}, {310, 750, 80, 40}},     // top-right corner
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10, 380, 780}}, // stretched, margins
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 5}, {0, 5, 400, 100}},        // bottom strip
    };
    for (const Case& c : cases) {
        SceneObject* go = Element("e", nullptr, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.position);
        EXPECT_EQ(go->GetComponent<RectTransform>()->screenRect(), c.screen);
    }
}

TEST_F(RectTransformTest, ChildrenLayOutInsideTheirParent) {
    SceneObject* panel = Element("panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200});
    // The bar hangs from the panel's top edge at y = 700: 10 down for the position and 40 for its
    // height give 650.
    SceneObject* bar = Element("bar", panel->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, -10});
    EXPECT_EQ(panel->GetComponent<RectTransform>()->screenRect(), Rect(50, 100, 300, 600));
    EXPECT_EQ(bar->GetComponent<RectTransform>()->screenRect(), Rect(50, 650, 300, 40));

    // Scaling the parent scales the child on screen.
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // The panel shrinks about its pivot at (200, 400), so the bar's left edge goes from 50 to 200
    // - 150 / 2 = 125 and its bottom from 650 to 525.
    EXPECT_EQ(bar->GetComponent<RectTransform>()->screenRect(), Rect(125, 525, 150, 20));
}

TEST_F(RectTransformTest, AnchoredElementsFollowAScreenResize) {
    SceneObject* corner = Element("corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {80, 40}, {-10, -10});
    Screen::SetSize(800, 600);
    // The frame lets the layout take up the new size before the rectangle is read.
    engine.Step(1 / 60.0f);
    EXPECT_EQ(corner->GetComponent<RectTransform>()->screenRect(), Rect(710, 550, 80, 40));
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionStayInStep) {
    SceneObject* go = Element("e", nullptr, {1, 1}, {1, 1}, {0.5f, 0.5f}, {10, 10});
    RectTransform* rt = go->GetComponent<RectTransform>();
    // The parent's origin is its pivot, the screen centre; the anchor is its top-right corner.
    go->transform()->SetLocalPosition({190, 390, 0});
    // (200, 400) + (190, 390) is (390, 790), which is 10 short of the corner on both axes.
    EXPECT_EQ(rt->anchoredPosition(), Vec2(-10, -10));
    rt->SetAnchoredPosition({-50, 0});
    EXPECT_EQ(go->transform()->localPosition(), Vec3(150, 400, 0));
    EXPECT_EQ(go->transform()->position(), Vec3(350, 800, 0)); // world space is screen pixels

    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);
    EXPECT_EQ(rt->size(), Vec2(10, 30));
}

TEST_F(RectTransformTest, CanvasScalesFromItsReferenceResolution) {
    canvas->scaleWithScreenSize = true;
    canvas->referenceResolution = {800, 600};
    canvas->matchWidthOrHeight = 0; // width: 400 / 800
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 0.5f);
    // The canvas measures in its own units: 400 / 0.5 by 800 / 0.5. A box of 100 units then covers
    // 50 pixels.
    EXPECT_EQ(canvas->rectTransform()->size(), Vec2(800, 1600));
    SceneObject* box = Element("box", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    EXPECT_EQ(box->GetComponent<RectTransform>()->screenRect(), Rect(175, 375, 50, 50));

    canvas->matchWidthOrHeight = 0.5f; // halfway in log space: sqrt(0.5 * 800 / 600)
    canvas->UpdateLayout();
    EXPECT_NEAR(canvas->scaleFactor, std::sqrt(0.5f * 800.0f / 600.0f), 1e-5f);
}

TEST_F(RectTransformTest, ScreenPointsToLocalPoints) {
    // A widget with its pivot at the lower-left corner: local coordinates run 0..size.
    SceneObject* widget = Box("widget", {100, 200, 200, 100});
    RectTransform* rt = widget->GetComponent<RectTransform>();
    struct Case {
        Vec2 screen;
        Vec2 local;
        bool inside;
    };
    const Case cases[] = {
        {{150, 250}, {50, 50}, true},   {{100, 200}, {0, 0}, true},
        {{300, 300}, {200, 100}, true}, // edges count
        {{99, 250}, {-1, 50}, false},   {{150, 301}, {50, 101}, false},
    };
    for (const Case& c : cases) {
        Vec2 local;
        // The conversion succeeds for points outside the rectangle too; whether a point lies
        // inside is a separate question.
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, c.screen, local));
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*rt, c.screen), c.inside);
    }

    // Turned a quarter to the left about its pivot: screen up is local -x.
    widget->transform()->SetLocalEulerAngles({0, 0, 90});
    Vec2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {90, 250}, local);
    // The point is (-10, 50) from the pivot. After the turn local +x points up the screen and
    // local +y to the left, which gives (50, 10).
    EXPECT_EQ(local, Vec2(50, 10));

    // A collapsed widget maps no point back.
    widget->transform()->SetLocalScale({0, 1, 1});
    // A width scale of 0 leaves no inverse, so the conversion reports failure and even the pivot's
    // own point counts as outside.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {90, 250}, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {100, 200}));
}

} // namespace
} // namespace nb
