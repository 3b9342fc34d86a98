/*
 * Checks how GUI text is measured, parsed and placed, and how draw calls end up in a recorded
 * list. The style tests call those steps directly, and their expected numbers follow from the
 * built-in metric. The GUI tests work on static state: tint, matrix, text metrics and draw list
 * outlast a single call, so a new pass or an explicit reset has to separate the cases. The last
 * test fills the same list through Engine::Step and a component's OnGui.
 */
#include "platform/gui.h"

#include "platform/camera.h"
#include "platform/engine.h"

#include "platform/render/texture.h"
#include "platform/screen.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

GUIStyle Sized(int fontSize) {
    GUIStyle style;
    style.fontSize = fontSize;
    return style;
}

// Built-in metric: a character is 0.6 × size wide, a line 1.2 × size high.
TEST(GUIStyle, CalcSizeMeasuresVisibleCharacters) {
    struct Case {
        const char* text;
        bool rich;
        Vec2 size;
    };
    const Case cases[] = {
        {"abc", true, {18, 12}},
        {"ab\ncdef", true, {24, 24}},
        {"<color=red>ab</color>", true, {12, 12}},
        {"<color=red>ab</color>", false, {126, 12}},
        {"\xC3\xA9t\xC3\xA9", true, {18, 12}}, // three code points
        {"", true, {0, 12}},
    };
    for (const Case& c : cases) {
        GUIStyle style = Sized(10);
        style.richText = c.rich;
        EXPECT_EQ(style.CalcSize(GUIContent(c.text)), c.size) << c.text;
    }
    EXPECT_EQ(GUIStyle{}.CalcSize(GUIContent("a")).y, GUIStyle::kDefaultFontSize * 1.2f);
}

TEST(GUIStyle, RichTextRuns) {
    const Color base = Color::white;
    // A recognised tag ends the run even if the style stays the same, which keeps "[w]" apart from
    // the text after it. The unknown tag and the unclosed one at the end stay as literal text. Hex
    // alpha 80 is 128, hence 128 / 255.
    std::vector<TextRun> runs =
        ParseRichText("x<color=#ff000080>r<b>rb</b></color><color=whitte>[w]</color><foo>a<b", base, 10);
    struct Expect {
        const char* text;
        Color color;
        bool bold;
    };
    const Expect expected[] = {
        {"x", base, false},
        {"r", {1, 0, 0, 128 / 255.0f}, false},
        {"rb", {1, 0, 0, 128 / 255.0f}, true},
        {"[w]", base, false}, // an unreadable colour keeps the colour, the tag is still read
        {"<foo>a<b", base, false},
    };
    ASSERT_EQ(runs.size(), std::size(expected));
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, expected[i].text);
        EXPECT_EQ(runs[i].color, expected[i].color) << i;
        EXPECT_EQ(runs[i].bold, expected[i].bold) << i;
    }
    EXPECT_EQ(ParseRichText("<size=20>A</size>B", base, 10)[0].fontSize, 20);
    EXPECT_EQ(ParseRichText("<size=20>A</size>B", base, 10)[1].fontSize, 10);
}

TEST(GUIStyle, LayoutAlignsAndWraps) {
    struct Case {
        TextAnchor anchor;
        Vec2 offset;
        Vec2 position;
    };
    // The text is 12 × 12, so centring leaves (100 - 12) / 2 = 44 and (50 - 12) / 2 = 19.
    // LowerRight gives 88 and 38, and contentOffset is added on top: 88 + 3 = 91.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, 0}, {0, 0}},
        {TextAnchor::MiddleCenter, {0, 0}, {44, 19}},
        {TextAnchor::MiddleCenter, {0, -5}, {44, 14}},
        {TextAnchor::LowerRight, {3, 0}, {91, 38}},
    };
    for (const Case& c : cases) {
        GUIStyle style = Sized(10);
        style.alignment = c.anchor;
        style.contentOffset = c.offset;
        std::vector<TextLine> lines = style.Layout({0, 0, 100, 50}, "ab");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].position, c.position);
    }

    GUIStyle wrap = Sized(10);
    wrap.wordWrap = true;
    // A width of 50 holds eight characters of 6. "aaa bbb" takes 42, while the whole text would
    // take 66, so the break falls at the second space, which belongs to neither line. The rect's
    // height of 0 drops no lines.
    std::vector<TextLine> lines = wrap.Layout({0, 0, 50, 0}, "aaa bbb ccc");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].runs[0].text, "aaa bbb");
    EXPECT_EQ(lines[0].size.x, 42);
    EXPECT_EQ(lines[1].runs[0].text, "ccc");
    EXPECT_EQ(lines[1].position, Vec2(0, 12));
    EXPECT_EQ(wrap.CalcHeight(GUIContent("aaa bbb ccc"), 50), 24);
    EXPECT_EQ(wrap.CalcSize(GUIContent("aaa bbb ccc")), Vec2(66, 12)); // measuring never wraps
}

TEST(GUI, DrawListRecordsTintMatrixAndLayout) {
    Screen::SetSize(300, 600);
    GUI::BeginPass();
    GUI::color = Color::red;
    GUI::RotateAroundPivot(90, {10, 10});
    // Clockwise on a y-down screen: right of the pivot goes below it.
    EXPECT_EQ(GUI::matrix.MultiplyPoint({20, 10, 0}), Vec3(10, 20, 0));
    GUI::Label({1, 2, 3, 4}, "hi", Sized(10));
    GUI::DrawTexture({0, 0, 5, 5}, nullptr); // nothing to draw
    auto texture = std::make_shared<Texture2D>(2, 2);
    GUI::color = Color::white;
    GUI::DrawTexture({5, 6, 7, 8}, texture);
    ASSERT_EQ(GUI::drawList().size(), 2u);
    EXPECT_EQ(GUI::drawList()[1].kind, GUIDrawCommand::Kind::Texture);
    EXPECT_EQ(GUI::drawList()[1].texture, texture);
    EXPECT_EQ(GUI::drawList()[1].rect, Rect(5, 6, 7, 8));
    EXPECT_EQ(GUI::drawList()[1].color, Color::white);
    // Still red after GUI::color went back to white: a command keeps the tint in force when it was
    // recorded.
    EXPECT_EQ(GUI::drawList()[0].color, Color::red);
    EXPECT_EQ(GUI::drawList()[0].matrix, GUI::matrix);
    EXPECT_EQ(GUI::drawList()[0].lines[0].runs[0].text, "hi");
    GUI::BeginPass();
    EXPECT_TRUE(GUI::drawList().empty());
    EXPECT_EQ(GUI::color, Color::white);

    // Automatic layout stacks labels over the full screen width of 300: the first takes y 0 to 12,
    // the second starts at 12 and needs 24 for its two lines.
    GUILayout::Label("one", Sized(10));
    GUILayout::Label("two\nlines", Sized(10));
    ASSERT_EQ(GUI::drawList().size(), 2u);
    EXPECT_EQ(GUI::drawList()[0].rect, Rect(0, 0, 300, 12));
    EXPECT_EQ(GUI::drawList()[1].rect, Rect(0, 12, 300, 24));
    EXPECT_EQ(GUI::drawList()[1].lines.size(), 2u);
    EXPECT_EQ(GUI::drawList()[0].matrix, Mat4::identity);
}

TEST(GUI, TextMetricsCanBeReplaced) {
    GUI::SetTextMetrics(
        {[](std::string_view text, int, bool, const std::string&) { return float(text.size()); },
         [](int size, const std::string&) { return float(size); }});
    EXPECT_EQ(Sized(10).CalcSize(GUIContent("abcd")), Vec2(4, 10));
    // The style's font reaches the metric, run by run.
    GUI::SetTextMetrics(
        {[](std::string_view text, int, bool, const std::string& font) {
             return float(text.size()) * (font == "Wide" ? 3.0f : 1.0f);
         },
         [](int size, const std::string& font) { return float(size) * (font == "Wide" ? 2.0f : 1.0f); }});
    GUIStyle wide = Sized(10);
    wide.font = "Wide";
    // Both runs must be measured with the font: 4 × 3 = 12. If the bold run lost it, the width
    // would be 2 × 3 + 2 = 8.
    EXPECT_EQ(wide.CalcSize(GUIContent("ab<b>cd</b>")), Vec2(12, 20));
    // Empty metrics bring the built-in ones back. They are shared by the whole process, so later
    // tests would otherwise measure with the lambdas above.
    GUI::SetTextMetrics({});
    EXPECT_EQ(Sized(10).CalcSize(GUIContent("abcd")), Vec2(24, 12));
}

struct TagDrawer : Component {
    void OnGui() override { GUI::Label({0, 0, 10, 10}, "tag"); }
};

TEST(GUI, EachFramesPassStartsAFreshList) {
    Engine engine;
    SceneObject* go = SceneObject::Create("Camera");
    go->AddComponent<Camera>(); // a camera joins the frame's input and GUI stages
    go->AddComponent<TagDrawer>();
    engine.Step(1 / 60.0f);
    // TagDrawer records one label per OnGui call, so a size of 1 after each step means one pass
    // ran and the earlier list was dropped.
    ASSERT_EQ(GUI::drawList().size(), 1u);
    GUI::color = Color::red; // left over from the last pass
    engine.Step(1 / 60.0f);
    ASSERT_EQ(GUI::drawList().size(), 1u);
    EXPECT_EQ(GUI::drawList()[0].color, Color::white);
}

} // namespace
} // namespace nb
