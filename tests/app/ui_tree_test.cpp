/*
 * Exercises the listing of the widgets on screen, from the escaping of its strings through the
 * entries taken from a built scene to the JSON file kept up to date while frames pass. The scene
 * tests lay out widgets in rectangles with y up, step the engine a frame and then take a tree,
 * whose rectangles have y down. Each tree is a snapshot, so a change on screen needs another step
 * and another tree before it can be checked. The file tests put a fresh folder on top of the same
 * scene helpers and count writes against frames of 1/60 s.
 */
#include "app/fresh_folder.h"
#include "app/ui_tree.h"
#include "platform/log.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/ui_tree_role.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace nb {
namespace {

TEST(JsonEscapedTest, EveryByteComesOutAsValidJson) {
    // Strings holding a zero byte need their length spelled out, or they would end there:
    // "nul\0end" is 3 + 1 + 3 = 7 bytes. Well-formed UTF-8 passes unchanged, while a lead byte
    // with nothing after it, or a byte that can never occur, becomes one replacement character
    // each.
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"a\\b", "a\\\\b"},
        {"one\ntwo\tthree\r", "one\\ntwo\\tthree\\r"},
        {std::string("\x01\x1f\x7f", 3), "\\u0001\\u001f\\u007f"},
        {std::string("nul\0end", 7), "nul\\u0000end"},
        {"3 \xC3\x97 ? = 12 \xC3\xB7 \xE2\x88\x92", "3 \xC3\x97 ? = 12 \xC3\xB7 \xE2\x88\x92"}, // × ÷ − kept
        {"cut \xC3", "cut \xEF\xBF\xBD"},                                                    // U+FFFD
        {"\xFF\xFEx", "\xEF\xBF\xBD\xEF\xBF\xBDx"},
        {"/ < >", "/ < >"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonEscaped(c.in), c.out) << c.in;
}

// Builds scenes on a canvas 400 wide and 800 high. A child's rectangle counts from its parent's
// lower left corner, which the expected positions below rely on.
class UiTreeTest : public UiFixture {
  protected:
    // The caption is a child filling the button, so the tree has to fold it into the button's
    // entry instead of listing it as text.
    Button* MakeButton(const char* name, Rect screen, const char* caption, Transform* parent = nullptr) {
        SceneObject* go = Box(name, screen, parent);
        go->AddComponent<Image>();
        Button* button = go->AddComponent<Button>();
        Text* text = Box("Text", {0, 0, screen.width, screen.height}, go->transform())->AddComponent<Text>();
        text->text = caption;
        return button;
    }
    Text* MakeText(const char* name, Rect screen, const char* text, Transform* parent = nullptr) {
        Text* t = Box(name, screen, parent)->AddComponent<Text>();
        t->text = text;
        // Text lying over a widget must not catch the press meant for what is under it.
        t->raycastTarget = false;
        return t;
    }
    // Gives the first entry matching both kind and text, or null. The pointer leads into the
    // tree's own list, so the tree has to outlive it.
    static const UiTreeEntry* Find(const UiTree& tree, const std::string& kind, const std::string& text) {
        for (const UiTreeEntry& e : tree.widgets)
            if (e.kind == kind && e.text == text) return &e;
        return nullptr;
    }
};

TEST_F(UiTreeTest, ListsEachWidgetByKindWithItsLabelAndRectInTopLeftPoints) {
    MakeButton("SettingsButton", {10, 700, 100, 50}, "<b>SETTINGS</b>");
    // The toggle has no caption of its own; its label must come from the text beside it in the
    // row. Both rows and their labels share names, so a mix-up between them would show.
    SceneObject* row = Box("Row", {0, 400, 400, 60});
    MakeText("Label", {0, 0, 150, 60}, "Calm", row->transform());
    SceneObject* toggleGo = Box("Toggle", {200, 10, 60, 40}, row->transform());
    toggleGo->AddComponent<Image>();
    Toggle* toggle = toggleGo->AddComponent<Toggle>();
    toggle->SetIsOnWithoutNotify(false);
    SceneObject* other = Box("Row", {0, 300, 400, 60});
    MakeText("Label", {0, 0, 150, 60}, "Skin", other->transform());
    SceneObject* dropGo = Box("Dropdown", {200, 10, 180, 40}, other->transform());
    dropGo->AddComponent<Image>();
    Text* caption = MakeText("Label", {0, 0, 180, 40}, "", dropGo->transform());
    Dropdown* dropdown = dropGo->AddComponent<Dropdown>();
    dropdown->captionText = caption;
    dropdown->options = {{"Red", nullptr}, {"Blue", nullptr}};
    dropdown->SetValue(1);
    // No text stands beside this field, so its entry has an empty label and what was typed appears
    // as the value.
    SceneObject* fieldGo = Box("InputField", {200, 200, 180, 40});
    fieldGo->AddComponent<Image>();
    fieldGo->AddComponent<InputField>()->SetText("Ann");
    Box("Card", {0, 0, 400, 100})->AddComponent<Image>();
    engine.Step(1 / 60.0f);

    const UiTree tree = TakeUiTree();
    EXPECT_EQ(tree.window, Int2(400, 800));
    const UiTreeEntry* button = Find(tree, "button", "SETTINGS");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->name, "SettingsButton");
    EXPECT_EQ(button->rect, Rect(10, 50, 100, 50)); // y down: 800 - (700 + 50)
    EXPECT_TRUE(button->interactable);
    const UiTreeEntry* calm = Find(tree, "toggle", "Calm");
    ASSERT_TRUE(calm);
    EXPECT_EQ(calm->on, false);
    // The toggle's bottom is at 400 + 10 = 410 and its top at 450, so from the top of the window
    // it starts at 800 - 450 = 350.
    EXPECT_EQ(calm->rect, Rect(200, 350, 60, 40));
    const UiTreeEntry* skin = Find(tree, "dropdown", "Skin");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->value, "Blue");
    const UiTreeEntry* field = Find(tree, "field", "");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->value, "Ann");
    EXPECT_TRUE(Find(tree, "panel", ""));
    // The row's label is a sibling of the toggle, not a part of it, so it is listed as text as
    // well as naming the toggle.
    EXPECT_TRUE(Find(tree, "text", "Calm"));
    // A widget's own parts are not listed apart: the caption is the button's text.
    EXPECT_FALSE(Find(tree, "text", "SETTINGS"));
    EXPECT_FALSE(Find(tree, "text", "Blue"));

    // The drop-down's open list is listed as its options.
    dropdown->Show();
    engine.Step(1 / 60.0f);
    const UiTree open = TakeUiTree();
    const UiTreeEntry* red = Find(open, "option", "Red");
    ASSERT_TRUE(red);
    EXPECT_TRUE(red->interactable);
    EXPECT_TRUE(Find(open, "option", "Blue"));
    // Its blocker now covers the rest of the canvas.
    EXPECT_FALSE(Find(open, "button", "SETTINGS")->interactable);
}

TEST_F(UiTreeTest, HighDpiRectsAreInThePointersPoints) {
    Screen::SetSize(800, 1600);
    Screen::SetPointsSize(400, 800);
    canvas->scaleFactor = 2;
    MakeButton("Play", {10, 700, 100, 50}, "PLAY"); // canvas units: pixels (20, 1400, 200, 100)
    engine.Step(1 / 60.0f);
    const UiTree tree = TakeUiTree();
    EXPECT_EQ(tree.window, Int2(400, 800));
    const UiTreeEntry* play = Find(tree, "button", "PLAY");
    ASSERT_TRUE(play);
    // In pixels the button's top is at 1400 + 100 = 1500, which is 100 below the top of the 1600
    // pixel screen. Two pixels to a point make that 50, and x goes from 20 to 10.
    EXPECT_EQ(play->rect, Rect(10, 50, 100, 50));
}

TEST_F(UiTreeTest, InteractableOnlyWhereAPressWouldReachTheWidget) {
    Button* free = MakeButton("Free", {0, 0, 100, 100}, "FREE");
    Button* off = MakeButton("Off", {120, 0, 100, 100}, "OFF");
    // Cover spans x 200 to 400 and so overlaps Off's right edge, but not its centre at 170: only
    // this flag makes Off refuse a press.
    off->interactable = false;
    Button* covered = MakeButton("Covered", {240, 0, 100, 100}, "COVERED");
    Button* outside = MakeButton("Outside", {350, 0, 100, 100}, "OUTSIDE"); // centre past the edge
    Box("Cover", {200, 0, 200, 100})->AddComponent<Image>();               // over Covered's centre
    SceneObject* hint = Box("Hint", {0, 0, 100, 100});
    hint->AddComponent<Image>()->raycastTarget = false; // drawn over Free, lets the pointer through
    // The role supplies the kind and text of an entry for a box that is no widget; being nothing
    // to press, it is listed as not interactable.
    auto* role = Box("Sum", {0, 500, 300, 80})->AddComponent<UiTreeRole>();
    role->kind = "equation";
    role->text = "? + 1 = 3";
    engine.Step(1 / 60.0f);

    const UiTree tree = TakeUiTree();
    EXPECT_TRUE(Find(tree, "button", "FREE")->interactable);
    EXPECT_FALSE(Find(tree, "button", "OFF")->interactable);
    EXPECT_FALSE(Find(tree, "button", "COVERED")->interactable);
    EXPECT_FALSE(Find(tree, "button", "OUTSIDE")->interactable);
    const UiTreeEntry* sum = Find(tree, "equation", "? + 1 = 3");
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->rect, Rect(0, 220, 300, 80));
    EXPECT_FALSE(sum->interactable);

    // The tree agrees with what a tap does.
    std::vector<std::string> clicked;
    for (Button* b : {free, off, covered, outside})
        b->onClick.Subscribe(this, [&clicked, b] { clicked.push_back(b->sceneObject()->name); });
    // Tap takes y up, so the tree's y is turned back: Free's centre at 750 from the top is tapped
    // at 50. Outside's centre is exactly 400 and is left out.
    for (const UiTreeEntry& e : tree.widgets)
        if (e.kind == "button" && e.rect.center().x < 400) // a real pointer stays in the window
            Play(InputScript().Tap({e.rect.center().x, 800 - e.rect.center().y}));
    EXPECT_EQ(clicked, std::vector<std::string>{"Free"});
}

class UiTreeWriterTest : public test::FreshFolderTest<UiTreeTest> {
  protected:
    // This override hides both inherited versions, so each is called by name, the scene first and
    // then the folder.
    void SetUp() override {
        UiTreeTest::SetUp();
        test::FreshFolderTest<UiTreeTest>::SetUp();
    }
    // Gives an empty string when the file does not exist.
    std::string Read() const {
        std::ifstream in(dir / "tree.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(UiTreeWriterTest, WritesOnChangeAtMostEveryTenthOfASecondAndReplacesTheFileWhole) {
    Text* score = MakeText("Score", {0, 0, 200, 40}, "0");
    UiTreeWriter writer(engine, dir / "tree.json");
    engine.Step(1 / 60.0f);
    // The first frame writes at once, which sets the rhythm: the checks that follow fall on frames
    // 7, 13, 19 and so on.
    ASSERT_EQ(writer.writes(), 1);
    const std::string first = Read();
    EXPECT_EQ(first.rfind("{\"frame\": 1, \"window\": [400, 800], \"state\": \"", 0), 0u) << first;
    EXPECT_EQ(first.substr(first.size() - 2), "}\n");
    EXPECT_NE(first.find("\"text\": \"0\""), std::string::npos);

    // A change just after a check waits for the next one, six frames of 1/60 s later.
    score->text = "12";
    engine.RunFrames(4, 1 / 60.0f);
    EXPECT_EQ(writer.writes(), 1);
    engine.RunFrames(2, 1 / 60.0f);
    EXPECT_EQ(writer.writes(), 2);
    EXPECT_NE(Read().find("\"text\": \"12\""), std::string::npos);
    EXPECT_EQ(Read().rfind("{\"frame\": 7,", 0), 0u);

    // Changes every frame are written every sixth frame.
    for (int i = 0; i < 30; ++i) {
        score->text = std::to_string(100 + i);
        engine.Step(1 / 60.0f);
    }
    // These are frames 8 to 37, with checks at 13, 19, 25, 31 and 37: five writes on top of two.
    // The last one already holds the final text, so the screen counts as unchanged from there.
    EXPECT_EQ(writer.writes(), 7);

    // An unchanged screen is written again only once a second.
    engine.RunFrames(59, 1 / 60.0f);
    // Frame 96 is reached, one short of a full second after the write at 37; the check at frame 97
    // makes the eighth write.
    EXPECT_EQ(writer.writes(), 7);
    engine.RunFrames(6, 1 / 60.0f);
    EXPECT_EQ(writer.writes(), 8);

    // Nothing but the file is left in its folder.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
        ++files;
    // A helper file left beside tree.json by a write would raise this count.
    EXPECT_EQ(files, 1);
}

TEST_F(UiTreeWriterTest, AFileThatCannotBeWrittenWarnsOnceAndTheGameGoesOn) {
    std::vector<std::string> warnings;
    // Listening starts before the writer exists, so a warning given while it is constructed would
    // count too.
    LogToken token = Log::Subscribe([&](const LogMessage& m) {
        if (m.kind == LogKind::Warning) warnings.push_back(m.text);
    });
    UiTreeWriter writer(engine, dir / "missing" / "tree.json");
    // Five checks fall within these 30 frames, so a warning repeated at each would show in the
    // count.
    engine.RunFrames(30, 1 / 60.0f);
    // The listener refers to a local vector, so it is removed before any assertion can leave the
    // test early.
    Log::Unsubscribe(token);
    EXPECT_EQ(writer.writes(), 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("missing/tree.json"), std::string::npos);
}

} // namespace
} // namespace nb
