#include "platform/camera.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_fixture.h"

#include <string>
#include <vector>

namespace nb {
namespace {

class WidgetsTest : public UiFixture {
  protected:
    // The Image gives pointers something to hit. The handler keeps the bare name pointer and the
    // log pointer, so the name must be a literal or live as long, and the log must outlast the
    // last click.
    Button* MakeButton(const char* name, Rect screen, std::vector<std::string>* log) {
        SceneObject* go = Box(name, screen);
        go->AddComponent<Image>();
        Button* b = go->AddComponent<Button>();
        b->onClick.Subscribe(this, [log, name] { log->push_back(name); });
        return b;
    }
};

TEST_F(WidgetsTest, JoiningTheFrameAgainStillPollsOnce) {
    SceneObject::Create("Camera")->AddComponent<Camera>();
    // A second poll within one frame would age the press at once, and the first check below would
    // find it held instead of just down.
    UiSystem::JoinFrame();
    Input::FeedPointerDown({1, 1});
    engine.Step(1 / 60.0f);
    EXPECT_TRUE(Input::pointerDown());
    engine.Step(1 / 60.0f);
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_FALSE(Input::pointerDown());
}

TEST_F(WidgetsTest, TapsReachTheTopmostWidget) {
    std::vector<std::string> log;
    Button* below = MakeButton("below", {0, 0, 200, 200}, &log);
    Button* above = MakeButton("above", {100, 100, 200, 200}, &log); // later sibling: on top
    MakeButton("apart", {0, 600, 100, 100}, &log);

    // (150, 150) lies in both squares and goes to the upper one. (350, 50) hits nothing, which is
    // why four taps leave three entries.
    Play(InputScript().Tap({150, 150}).Tap({50, 50}).Tap({350, 50}).Tap({50, 650}));
    EXPECT_EQ(log, (std::vector<std::string>{"above", "below", "apart"}));

    // Press on one widget, release on another: no click anywhere.
    log.clear();
    // The press lands on the lower button alone and the release on the upper one alone, so neither
    // gets both halves of a click.
    Play(InputScript().Drag({50, 50}, {250, 250}, 3));
    EXPECT_TRUE(log.empty());

    // A widget that does not act still catches the tap; one without a raycast target does not.
    above->interactable = false;
    Play(InputScript().Tap({150, 150}));
    EXPECT_TRUE(log.empty());
    // With its image out of the raycast, the upper button is no longer found and the same tap
    // falls through to the one beneath.
    above->GetComponent<Image>()->raycastTarget = false;
    Play(InputScript().Tap({150, 150}));
    EXPECT_EQ(log, (std::vector<std::string>{"below"}));

    // Hidden widgets neither draw nor catch; a later canvas order puts a canvas on top.
    log.clear();
    below->sceneObject()->SetActive(false);
    Play(InputScript().Tap({50, 50}));
    EXPECT_TRUE(log.empty());
    SceneObject* overlay = CreateUiObject("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    SceneObject* cover = Box("cover", {0, 600, 100, 100}, overlay->transform());
    cover->AddComponent<Image>();
    // The overlay was made later, but order 10 beats its 5. The tap must therefore reach the
    // button on the main canvas, not the cover at the same place.
    canvas->sortingOrder = 10;
    Play(InputScript().Tap({50, 650}));
    EXPECT_EQ(log, (std::vector<std::string>{"apart"}));
}

// A press just beside a control smaller than a fingertip still reaches it: the nearest one whose
// touch target holds the press, drawn above what the press lands on; a panel still shields what
// lies below it, and a control that large gets no more than its own rectangle.
TEST_F(WidgetsTest, APressBesideASmallControlReachesTheNearestWithinAFingertip) {
    std::vector<std::string> log;
    SceneObject* card = Box("card", {0, 300, 400, 300});
    card->AddComponent<Image>(); // a panel behind the controls, catching the pointer
    MakeButton("upper", {100, 500, 40, 20}, &log);
    MakeButton("lower", {100, 470, 40, 20}, &log);
    MakeButton("large", {250, 400, 100, 100}, &log);
    Button* off = MakeButton("off", {100, 350, 40, 20}, &log);
    off->interactable = false;
    struct Case {
        Vec2 at;
        const char* reached; // nullptr: none
    };
    for (const Case& c : {Case{{120, 510}, "upper"},  // on it
                          Case{{120, 530}, "upper"},  // 20 above its top edge, within 24 of its centre
                          Case{{120, 497}, "upper"},  // between the two: the nearer
                          Case{{120, 492}, "lower"},  //
                          Case{{120, 536}, nullptr},  // beyond the fingertip
                          Case{{142, 510}, "upper"},  // beside it
                          Case{{300, 510}, nullptr},  // above a large one: its rectangle only
                          Case{{120, 345}, nullptr},  // by one that does not act: nothing
                          Case{{120, 280}, nullptr}}) // off the card, below the controls
    {
        log.clear();
        Play(InputScript().Tap(c.at));
        EXPECT_EQ(log, c.reached ? std::vector<std::string>{c.reached} : std::vector<std::string>{})
            << c.at.x << ", " << c.at.y;
    }
    // A panel drawn over the controls shields them, near misses too.
    SceneObject* cover = Box("cover", {0, 505, 400, 95});
    cover->AddComponent<Image>();
    log.clear();
    Play(InputScript().Tap({120, 510}).Tap({120, 530}));
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetsTest, WorldCanvasKeepsItsPlacementDrawsApartAndTakesNoPointer) {
    std::vector<std::string> log;
    SceneObject* world = CreateUiObject("World");
    world->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    world->transform()->SetLocalPosition({3, 2, 1});
    // At this scale the 100 x 20 canvas measures 1 x 0.2 world units.
    world->transform()->SetLocalScale(Vec3::one * 0.01f);
    world->GetComponent<RectTransform>()->SetSizeDelta({100, 20});
    SceneObject* button = CreateUiObject("Button", world->transform());
    button->GetComponent<RectTransform>()->SetSizeDelta({100, 20});
    button->AddComponent<Image>();
    button->AddComponent<Button>()->onClick.Subscribe(this, [&log] { log.push_back("world"); });

    Screen::SetSize(300, 500);
    // The tap uses the canvas's world coordinates as pixels, the point that would hit if the
    // canvas were wrongly taken for a screen one.
    Play(InputScript().Tap({3, 2}));
    EXPECT_TRUE(log.empty());
    // The resize and the frames since must leave position, scale and size alone, where a screen
    // canvas would be laid out anew.
    EXPECT_EQ(world->transform()->position(), Vec3(3, 2, 1));
    EXPECT_EQ(world->transform()->localScale(), Vec3::one * 0.01f);
    EXPECT_EQ(world->GetComponent<RectTransform>()->rect(), Rect(-50, -10, 100, 20));
    EXPECT_TRUE(UiSystem::CollectDraws().empty()) << "the screen canvases hold no image";
    std::vector<UiDrawItem> items = UiSystem::CollectDraws(Canvas::AllWorldSpace());
    ASSERT_EQ(items.size(), 1u);
    // 50 units right of the pivot is 50 * 0.01 = 0.5 in the world, so x goes from 3 to 3.5.
    EXPECT_EQ(items[0].matrix.MultiplyPoint3x4({50, 0, 0}), Vec3(3.5f, 2, 1));
}

// A text's runs carry its colours and the tint only its alpha: the colour is applied once, and
// a rich-text colour keeps its own.
TEST_F(WidgetsTest, ATextsColourIsDrawnOnceAndItsAlphaFadesEveryRun) {
    Text* text = Box("label", {0, 0, 300, 20})->AddComponent<Text>();
    text->color = Color(0, 0.6f, 0.5f, 0.5f);
    text->text = "a <color=#FF0000>b</color>";
    std::vector<UiDrawItem> items = UiSystem::CollectDraws();
    ASSERT_EQ(items.size(), 1u);
    // White with alpha 0.5: were the text's colour here as well as in the runs, it would be
    // multiplied in twice. The runs carry alpha 1 for the same reason.
    EXPECT_EQ(items[0].color, Color(1, 1, 1, 0.5f));
    ASSERT_EQ(items[0].lines.size(), 1u);
    const std::vector<TextRun>& runs = items[0].lines[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, Color(0, 0.6f, 0.5f, 1));
    EXPECT_EQ(runs[1].color, Color(1, 0, 0, 1));
}

TEST_F(WidgetsTest, ToggleFlipsOnClick) {
    SceneObject* go = Box("toggle", {0, 0, 50, 50});
    go->AddComponent<Image>();
    SceneObject* mark = Box("check", {10, 10, 30, 30}, go->transform());
    Image* check = mark->AddComponent<Image>();
    Toggle* toggle = go->AddComponent<Toggle>();
    // The toggle shows its state by enabling and disabling this image.
    toggle->graphic = check;
    std::vector<bool> changes;
    toggle->onValueChanged.Subscribe(this, [&](bool on) { changes.push_back(on); });
    int clicks = 0;
    toggle->onClick.Subscribe(this, [&] { ++clicks; });

    // The toggle starts on, so the first tap turns it off. Both taps fall within the mark, a child
    // with an image of its own, and still have to work the toggle.
    Play(InputScript().Tap({25, 25}));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    toggle->SetIsOn(false); // no change, no event
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->enabled());
    Play(InputScript().Tap({20, 20}));
    // The two entries are the two taps. Setting the same value and setting without notice added
    // nothing, though the latter did bring the mark back.
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
    EXPECT_EQ(clicks, 2) << "clicks only, not values set by code";
}

TEST_F(WidgetsTest, SliderFollowsThePointer) {
    SceneObject* go = Box("slider", {100, 100, 200, 20});
    go->AddComponent<Image>();
    // The fill has no size of its own, so its rectangle is whatever its anchors span.
    SceneObject* fill = Element("fill", go->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    Slider* slider = go->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->fillRect = fill->GetComponent<RectTransform>();
    std::vector<float> values;
    slider->onValueChanged.Subscribe(this, [&](float v) { values.push_back(v); });

    Play(InputScript().Tap({153, 110})); // 26.5 % of the way: rounds to 3
    EXPECT_EQ(slider->value(), 3);
    // The fill follows the rounded value, not the pointer: 3 of 10 over 200 pixels is 60, where
    // the tap was at 53.
    EXPECT_EQ(fill->GetComponent<RectTransform>()->screenRect(), Rect(100, 100, 60, 20));
    // The slider ends at x = 300 and the pointer goes on to 390, so the drag must keep its hold
    // outside the widget.
    Play(InputScript().Drag({153, 110}, {390, 110}, 4)); // dragged past the end: clamped
    EXPECT_EQ(slider->value(), 10);
    EXPECT_EQ(values.back(), 10);

    struct Case {
        float set;
        float expected;
    };
    // Values set by code meet the same limits and rounding as the pointer's: -5 and 99 stop at the
    // ends, 4.4 and 4.6 go to the nearest whole number.
    const Case cases[] = {{-5, 0}, {4.4f, 4}, {4.6f, 5}, {99, 10}};
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expected);
    }
}

class InputFieldTest : public WidgetsTest {
  protected:
    void SetUp() override {
        // The base setup makes the canvas that Box places its elements under, so it has to come
        // first.
        WidgetsTest::SetUp();
        SceneObject* go = Box("field", {0, 0, 200, 40});
        go->AddComponent<Image>();
        SceneObject* label = Box("text", {0, 0, 200, 40}, go->transform());
        text = label->AddComponent<Text>();
        // The label covers the whole field; left in the raycast, it would catch taps meant for the
        // field.
        text->raycastTarget = false;
        SceneObject* hint = Box("hint", {0, 0, 200, 40}, go->transform());
        placeholder = hint->AddComponent<Text>();
        field = go->AddComponent<InputField>();
        field->textComponent = text;
        field->placeholder = placeholder;
        field->onValueChanged.Subscribe(this, [this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.Subscribe(this, [this](const std::string& s) { ended.push_back(s); });
    }
    // A field still focused ends its edit when the engine goes, after `ended` is gone.
    void TearDown() override {
        field->DeactivateInputField();
        WidgetsTest::TearDown();
    }

    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TypingEditsAtTheCaret) {
    EXPECT_TRUE(placeholder->enabled());
    Play(InputScript().Tap({10, 10}));
    ASSERT_TRUE(field->isFocused());
    struct Step {
        std::vector<TypedInput> typed;
        const char* text;
        int caret;
    };
    // The steps build on each other: a step starts with the text and caret the last one left. The
    // caret counts characters, not bytes. In the sixth step Left puts it after the t, Backspace
    // removes the t, and it ends at 1 although the first letter takes two bytes.
    const Step steps[] = {
        {{{Key::None, "ab"}}, "ab", 2},
        {{{Key::Left, ""}, {Key::None, "X"}}, "aXb", 2},
        {{{Key::M, ""}}, "aXb", 2}, // a shortcut key: its letter comes as text
        {{{Key::Home, ""}, {Key::Delete, ""}}, "Xb", 0},
        {{{Key::End, ""}, {Key::Backspace, ""}, {Key::Backspace, ""}, {Key::Backspace, ""}}, "", 0},
        {{{Key::None, "\xC3\xA9t\xC3\xA9"}, {Key::Left, ""}, {Key::Backspace, ""}}, "\xC3\xA9\xC3\xA9", 1},
        {{{Key::None, "1\n2\t3"}},
         "\xC3\xA9"
         "123\xC3\xA9",
         4}, // control characters dropped
    };
    for (const Step& s : steps) {
        for (const TypedInput& t : s.typed)
            t.key == Key::None ? Input::FeedText(t.text) : Input::FeedKey(t.key);
        // The whole step is fed before this one frame, so the field has to apply several inputs in
        // the order they came.
        engine.Step(1 / 60.0f);
        EXPECT_EQ(field->text(), s.text);
        EXPECT_EQ(field->caretPosition(), s.caret);
    }
    EXPECT_EQ(text->text, field->text());
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_TRUE(ended.empty());

    Input::FeedKey(Key::Enter);
    // Sent in the same frame but after Enter, so the edit is already over when the text's turn
    // comes.
    Input::FeedText("ignored");
    engine.Step(1 / 60.0f);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{field->text()}));
    // By step: 1, 1, 0, 1, 2, 2 and 1. The third Backspace on an empty field and the bare M count
    // for nothing, and a typed string is one edit whatever its length.
    EXPECT_EQ(changes.size(), 8u); // one per edit that changed the text
}

// Ctrl+A selects the whole text: typing replaces it, Backspace clears it, a caret key or the end
// of the edit puts the selection away.
TEST_F(InputFieldTest, SelectAllIsReplacedByWhatIsTypedNext) {
    struct Case {
        std::vector<TypedInput> after;
        const char* text;
        bool stillSelected;
    };
    // Home and End drop the selection and place the caret, so what follows edits around it: x goes
    // before Ann, and Backspace takes just the last letter. The empty case shows that a frame
    // without input keeps the selection.
    const Case cases[] = {
        {{{Key::None, "Bob"}}, "Bob", false},
        {{{Key::Backspace, ""}}, "", false},
        {{{Key::Delete, ""}, {Key::None, "x"}}, "x", false},
        {{{Key::Home, ""}, {Key::None, "x"}}, "xAnn", false},
        {{{Key::End, ""}, {Key::Backspace, ""}}, "An", false},
        {{}, "Ann", true},
    };
    for (const Case& c : cases) {
        field->SetText("Ann");
        // The previous case leaves the field focused, so the edit is ended here to start from the
        // same state.
        field->DeactivateInputField();
        Input::FeedKey(Key::SelectAll); // not focused: the field is none of its business
        engine.Step(1 / 60.0f);
        EXPECT_FALSE(field->allSelected());
        field->SelectAll(); // focuses it
        ASSERT_TRUE(field->isFocused());
        for (const TypedInput& t : c.after)
            t.key == Key::None ? Input::FeedText(t.text) : Input::FeedKey(t.key);
        engine.Step(1 / 60.0f);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(field->allSelected(), c.stillSelected);
    }
    // The last case left everything selected and the field focused, which is what this check
    // needs.
    Input::FeedKey(Key::Enter);
    engine.Step(1 / 60.0f);
    EXPECT_FALSE(field->allSelected()) << "the end of the edit";

    Play(InputScript().Tap({10, 10}).PressKey(Key::SelectAll).Type("Zed"));
    EXPECT_EQ(field->text(), "Zed") << "Ctrl+A while editing";
}

TEST_F(InputFieldTest, LimitAndEndingTheEditElsewhere) {
    field->characterLimit = 3;
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "abc");
    field->SetText("a");
    Play(InputScript().Tap({10, 10}).Type("xyz"));
    // One character was there and the limit is 3, so two of the typed three fit and the z is
    // dropped.
    EXPECT_EQ(field->text(), "axy");
    Play(InputScript().Tap({300, 500})); // on nothing: the field loses focus
    EXPECT_FALSE(field->isFocused());
    // Losing the focus ends the edit just as Enter does, with a single event carrying the final
    // text.
    EXPECT_EQ(ended, (std::vector<std::string>{"axy"}));
    Play(InputScript().Type("q")); // not focused: nothing typed
    EXPECT_EQ(field->text(), "axy");
}

// A stored name may hold any bytes: the field keeps well-formed UTF-8 within its limit (found
// by fuzzing: stray continuation bytes counted as no character and passed any limit).
TEST_F(InputFieldTest, KeepsWellFormedTextWithinItsLimitWhateverTheBytes) {
    // A byte that cannot be part of a valid sequence becomes the replacement character, EF BF BD,
    // and counts as one character. So five stray bytes at limit 3 leave three replacements and no
    // room for xy. A limit of 0 means none, and the last case counts two characters in three
    // bytes.
    const struct {
        const char* set;
        int limit;
        const char* kept;
    } cases[] = {
        {"\x80\x80\x80\x80\x80xy", 3, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xEC\xC4\xD3\xF5", 0, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"Ann\xC0\xAF", 0, "Ann\xEF\xBF\xBD\xEF\xBF\xBD"}, // an overlong "/"
        {"x\xC2\x85y\xE2\x80\xA8z\x7F", 0, "xyz"},         // NEL, line separator, DEL
        {"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t"},
    };
    for (const auto& c : cases) {
        // Set before the text, since SetText cuts to the limit in force when it is called.
        field->characterLimit = c.limit;
        field->SetText(c.set);
        EXPECT_EQ(field->text(), c.kept) << c.set;
    }
    field->characterLimit = 0;
    field->SetText("");
    Play(InputScript().Tap({10, 10}).Type("x\xFF\xC3\xA9"));
    EXPECT_EQ(field->text(), "x\xEF\xBF\xBD\xC3\xA9");
    // Three characters in six bytes: typed text is repaired as set text is, and the caret counts
    // the replacement as one.
    EXPECT_EQ(field->caretPosition(), 3);
    // The field is still focused. A Backspace removes a whole character, two bytes for the last
    // letter and three for the replacement.
    Play(InputScript().PressKey(Key::Backspace).PressKey(Key::Backspace));
    EXPECT_EQ(field->text(), "x");
}

TEST_F(WidgetsTest, DropdownOpensChoosesAndCloses) {
    SceneObject* go = Box("dropdown", {100, 500, 200, 40});
    go->AddComponent<Image>();
    SceneObject* captionObject = Box("caption", {0, 0, 200, 40}, go->transform());
    Text* caption = captionObject->AddComponent<Text>();
    caption->raycastTarget = false;
    Dropdown* dropdown = go->AddComponent<Dropdown>();
    dropdown->captionText = caption;
    dropdown->options = {{"Low", nullptr}, {"Mid", nullptr}, {"High", nullptr}};
    // The options were assigned directly, so the caption has to be told to show the current one.
    dropdown->RefreshShownValue();
    EXPECT_EQ(caption->text, "Low");
    std::vector<int> chosen;
    dropdown->onValueChanged.Subscribe(this, [&](int i) { chosen.push_back(i); });

    Play(InputScript().Tap({150, 520}));
    ASSERT_TRUE(dropdown->isExpanded());
    // The items hang below the dropdown, one dropdown height each.
    RectTransform* panel =
        dropdown->listObject()->transform()->GetChild(0)->sceneObject()->GetComponent<RectTransform>();
    // Three items of 40 make 120, from the dropdown's lower edge at 500 down to 380.
    EXPECT_EQ(panel->screenRect(), Rect(100, 380, 200, 120));

    // The third item spans 380 to 420.
    Play(InputScript().Tap({150, 410})); // the third item
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text, "High");

    Play(InputScript().Tap({150, 520}).Tap({350, 100})); // open, then tap outside the list
    EXPECT_FALSE(dropdown->isExpanded());
    // Still one entry: closing by a tap outside chooses nothing.
    EXPECT_EQ(chosen, (std::vector<int>{2}));

    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2); // clamped, unchanged: no event
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(WidgetsTest, ADropdownNearTheBottomOpensUpwardsAndItsItemsStillChoose) {
    struct Case {
        Rect at;
        Rect list;
    };
    // The screen is 400 x 800; three items of 40 make a list of 120.
    for (const Case& c : {Case{{100, 30, 200, 40}, {100, 70, 200, 120}},      // no room below
                          Case{{100, 130, 200, 40}, {100, 10, 200, 120}},     // just room below
                          Case{{100, 720, 200, 40}, {100, 600, 200, 120}}}) { // top: below as ever
        SceneObject* go = Box("dropdown", c.at);
        go->AddComponent<Image>();
        Dropdown* dropdown = go->AddComponent<Dropdown>();
        dropdown->options = {{"Low", nullptr}, {"Mid", nullptr}, {"High", nullptr}};
        dropdown->Show();
        ASSERT_TRUE(dropdown->isExpanded());
        RectTransform* panel =
            dropdown->listObject()->transform()->GetChild(0)->sceneObject()->GetComponent<RectTransform>();
        // The first case has 30 pixels below for a list of 120, so the list starts at the
        // dropdown's top edge, 30 + 40 = 70. The second leaves 130 - 120 = 10 and may open
        // downwards.
        EXPECT_EQ(panel->screenRect(), c.list) << c.at.y;
        dropdown->Hide();
    }
    // Those from the loop are still in the scene, the first at this very place. As a later sibling
    // this one lies on top and takes the taps.
    SceneObject* go = Box("low", {100, 30, 200, 40});
    go->AddComponent<Image>();
    Dropdown* dropdown = go->AddComponent<Dropdown>();
    dropdown->options = {{"Low", nullptr}, {"Mid", nullptr}, {"High", nullptr}};
    // The list spans 70 to 190 and keeps its order from top to bottom, so the tap at 90 falls in
    // the item from 70 to 110, the third.
    Play(InputScript().Tap({150, 50}).Tap({150, 90})); // open; the last item is now lowest
    EXPECT_EQ(dropdown->value(), 2);
}

// A list longer than the screen shows what fits, inside the screen, and scrolls by the wheel and
// by dragging (a drag chooses nothing); a drop-down on a shrunk panel opens a list of its size.
TEST_F(WidgetsTest, ALongListStaysOnScreenAndScrolls) {
    SceneObject* shrunk = Box("shrunk", {0, 0, 400, 800});
    shrunk->transform()->SetLocalScale({0.5f, 0.5f, 1});
    SceneObject* go = Box("dropdown", {200, 800, 400, 80}, shrunk->transform()); // (100, 400, 200, 40) on screen
    go->AddComponent<Image>();
    Dropdown* dropdown = go->AddComponent<Dropdown>();
    for (int i = 0; i < 30; ++i)
        dropdown->options.push_back({std::to_string(i), nullptr});
    Play(InputScript().Tap({150, 420}));
    ASSERT_TRUE(dropdown->isExpanded());
    RectTransform* panel =
        dropdown->listObject()->transform()->GetChild(0)->sceneObject()->GetComponent<RectTransform>();
    EXPECT_EQ(dropdown->shownItems(), 9) << "392 below the drop-down hold nine items of 40";
    EXPECT_EQ(panel->screenRect(), Rect(100, 40, 200, 360));
    EXPECT_EQ(dropdown->firstShownItem(), 0);

    Input::FeedPointerMove({150, 200});
    Input::FeedWheel(-1); // towards the hand: further down the list
    Play(InputScript().Wait());
    EXPECT_EQ(dropdown->firstShownItem(), 1);
    Play(InputScript().Drag({150, 100}, {150, 185}, 5)); // two items' height up
    EXPECT_EQ(dropdown->firstShownItem(), 3);
    EXPECT_TRUE(dropdown->isExpanded()) << "the drag chose nothing";
    EXPECT_EQ(dropdown->value(), 0);
    Play(InputScript().Tap({150, 380})); // the top item in view
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 3);
}

// The list is left open on purpose. The second half of the test is the teardown, where the UI is
// reset and then the engine is destroyed with the list still there.
TEST_F(WidgetsTest, AnOpenDropdownEndsWithItsScene) {
    SceneObject* go = Box("dropdown", {0, 0, 100, 20});
    go->AddComponent<Image>();
    Dropdown* dropdown = go->AddComponent<Dropdown>();
    dropdown->options = {{"A", nullptr}};
    dropdown->Show();
    ASSERT_TRUE(dropdown->isExpanded()); // the engine tears the scene down with the list open
}

TEST_F(WidgetsTest, DrawsListImagesTextsAndShadowsInOrder) {
    auto texture = std::make_shared<Texture2D>(4, 2);
    SceneObject* bar = Box("bar", {0, 0, 200, 20});
    Image* image = bar->AddComponent<Image>();
    image->sprite = Sprite::Create(texture, {0, 0, 4, 2}, {0.5f, 0.5f});
    image->type = Image::Type::Filled;
    image->fillAmount = 0.25f;
    image->color = Color::red;
    SceneObject* label = Box("label", {0, 100, 100, 20});
    Text* text = label->AddComponent<Text>();
    text->text = "hi";
    text->fontSize = 10;
    Shadow* shadow = label->AddComponent<Shadow>();
    shadow->effectDistance = {2, -2};
    SceneObject* hidden = Box("hidden", {0, 0, 10, 10});
    hidden->AddComponent<Image>();
    hidden->SetActive(false);

    std::vector<UiDrawItem> items = UiSystem::CollectDraws();
    // The bar, the label's shadow and the label itself; the inactive object adds nothing.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, UiDrawItem::Kind::Quad);
    // A quarter of 200 is 50 pixels. The texture is cut by the same share, so the image is cropped
    // rather than squeezed.
    EXPECT_EQ(items[0].rect, Rect(0, 0, 50, 20));
    EXPECT_EQ(items[0].uv, Rect(0, 0, 0.25f, 1));
    EXPECT_EQ(items[0].texture, texture);
    EXPECT_EQ(items[0].color, Color::red);
    EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Text); // the shadow, first and offset
    EXPECT_EQ(items[1].rect, Rect(2, -2, 100, 20));
    EXPECT_EQ(items[1].color, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(items[2].rect, Rect(0, 0, 100, 20));
    ASSERT_EQ(items[2].lines.size(), 1u);
    EXPECT_EQ(items[2].lines[0].runs[0].text, "hi");
    // An item's rectangle is in the widget's own space, and the matrix carries it to the screen:
    // the label's origin is at (0, 100).
    EXPECT_EQ(items[2].matrix.MultiplyPoint3x4({0, 0, 0}), Vec3(0, 100, 0));

    image->fillOrigin = 1;
    // Origin 1 fills from the right, so the 50 pixels start at 200 - 50 = 150.
    EXPECT_EQ(UiSystem::CollectDraws()[0].rect, Rect(150, 0, 50, 20));
}

// The canvas lists come from the live canvases, not a scene walk; they must still follow
// sorting order, then the hierarchy (siblings as placed, the surviving scene last), and drop
// canvases that are switched off, nested or of the other render mode.
TEST_F(WidgetsTest, CanvasListsFollowSortingOrderThenHierarchy) {
    SceneObject* kept = CreateUiObject("Kept");
    auto* keptCanvas = kept->AddComponent<Canvas>();
    // Moves the canvas to the surviving scene. It was made before Late and Top, so a list in order
    // of creation would put it ahead of them.
    DontDestroyOnLoad(kept);
    SceneObject* late = CreateUiObject("Late");
    auto* lateCanvas = late->AddComponent<Canvas>();
    late->transform()->SetAsFirstSibling();
    SceneObject* top = CreateUiObject("Top");
    auto* topCanvas = top->AddComponent<Canvas>();
    topCanvas->sortingOrder = 1;
    CreateUiObject("Nested", late->transform())->AddComponent<Canvas>();
    SceneObject* world = CreateUiObject("World");
    auto* worldCanvas = world->AddComponent<Canvas>();
    worldCanvas->renderMode = Canvas::RenderMode::WorldSpace;

    // Three canvases share order 0 and are told apart by the hierarchy: Late was moved to the
    // front, and Kept is in the surviving scene. Top has order 1 and comes last.
    EXPECT_EQ(Canvas::All(), (std::vector<Canvas*>{lateCanvas, canvas, keptCanvas, topCanvas}));
    EXPECT_EQ(Canvas::AllWorldSpace(), (std::vector<Canvas*>{worldCanvas}));

    // Two ways to be switched off: the canvas component alone, or the object that holds it.
    lateCanvas->SetEnabled(false);
    kept->SetActive(false);
    EXPECT_EQ(Canvas::All(), (std::vector<Canvas*>{canvas, topCanvas}));
    lateCanvas->SetEnabled(true);
    Destroy(top);
    // The destroyed canvas is looked for after a frame, once the destruction has been carried out.
    engine.Step(1 / 60.0f);
    // Late is back in its old place at the front, not added at the end, while Kept is still
    // inactive.
    EXPECT_EQ(Canvas::All(), (std::vector<Canvas*>{lateCanvas, canvas}));
}

} // namespace
} // namespace nb
