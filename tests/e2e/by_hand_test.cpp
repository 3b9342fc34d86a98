// The settings panel and the start menu worked by a hand: SDL mouse events into a real window's
// event feed, then Input and the UI system, as a player's clicks take them. Every control at every
// window size, with the quick, slow and dragging clicks of a real mouse, at its centre and just
// inside its lower-left corner (a switch's caption).
#include "e2e/game_fixture.h"

#include "challenge/fact_sets.h"
#include "core/game_settings.h"
#include "core/settings_entry.h"
#include "platform/sdl/window.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "ui/challenge_menu.h"

#include <SDL2/SDL.h>

#include <string>
#include <vector>

namespace nb {
namespace {

struct Size {
    int width, height;
};
enum class Gesture { Quick, Slow, Dragged };
enum class Aim { Centre, Corner };
struct Case {
    Size size;
    Gesture gesture;
    Aim aim;
};

// Builds a readable test name, such as 800x600_Slow_InTheCorner for {800x600, Slow, Corner}. The
// gesture's value indexes the array, so the strings must stay in the order of the enum. GoogleTest
// needs the names to be unique, which they are as long as no case is listed twice.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    static const char* gestures[] = {"Quick", "Slow", "Dragged"};
    return std::to_string(c.size.width) + "x" + std::to_string(c.size.height) + "_" +
           gestures[int(c.gesture)] + (c.aim == Aim::Centre ? "_AtCentre" : "_InTheCorner");
}

// Runs the game behind a window of the case's size and turns a click into raw SDL events for it.
// The tests name a control; the fixture finds its rectangle, aims, and plays the gesture.
class ByHand : public test::GameTest, public ::testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The window comes before the scene so that the layout sees its size. A failed assertion
        // here ends SetUp, and GoogleTest then skips the test body.
        window_ = Window::Open({"by hand", GetParam().size.width, GetParam().size.height});
        ASSERT_TRUE(window_) << "no offscreen window";
        ASSERT_EQ(Screen::width, GetParam().size.width);
        engine_->LoadSceneNow(kMainScene); // laid out for the window from the first frame
        Step(2);
    }
    void TearDown() override {
        // The window goes before the base fixture takes down the rest.
        window_.reset();
        GameTest::TearDown();
    }

    // Hands one event straight to the window, bypassing SDL's own queue. SDL_Event is a union, so
    // only the member that belongs to the type may be filled. Coordinates are cut to whole pixels.
    void Feed(Uint32 type, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = int(at.x);
            e.motion.y = int(at.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(at.x);
            e.button.y = int(at.y);
        }
        window_->HandleEvent(e);
    }
    // Clicks `rt` where the case aims (a list's item always in its middle) with the case's gesture.
    void Click(const RectTransform& rt, Aim aim) {
        const Rect rect = rt.screenRect();
        // Four pixels in from the lower-left corner is still inside the control, but far from its
        // middle.
        const Vec2 target = aim == Aim::Centre ? rect.center() : rect.min() + Vec2(4, 4);
        // Screen rectangles count y upwards from the bottom, SDL counts it downwards from the top.
        // In a window 720 high, a target at y 100 is sent as 620.
        Vec2 at{target.x, float(Screen::height) - target.y};
        Feed(SDL_MOUSEMOTION, at);
        Feed(SDL_MOUSEBUTTONDOWN, at);
        switch (GetParam().gesture) {
        case Gesture::Quick: // down and up within one frame
            break;
        case Gesture::Slow:
            // The button stays down for 30 frames, so press and release are handled far apart.
            Step(30);
            break;
        case Gesture::Dragged: // a hand that moves a little while it presses
            for (int i = 0; i < 3; ++i) {
                Step();
                // Three moves of (2, 1) add up to 6 right and 3 down. From the corner aim that
                // ends 10 pixels in and 1 above the lower edge, so the release still falls on the
                // control.
                at += Vec2(2, 1);
                Feed(SDL_MOUSEMOTION, at);
            }
            break;
        }
        // Released where the hand ended up, which for a drag is not where it pressed. The frames
        // that follow let the UI act before the caller checks the result.
        Feed(SDL_MOUSEBUTTONUP, at);
        Step(3);
    }
    // Finds the button by its object's name and skips those that cannot be pressed at the moment.
    // If several match, the last one found is clicked.
    void Click(const char* buttonName) {
        Button* found = nullptr;
        for (Button* button : FindObjectsOfType<Button>())
            if (button->sceneObject()->name == buttonName && button->IsInteractable()) found = button;
        ASSERT_NE(found, nullptr) << "no live button " << buttonName;
        Click(*found->rectTransform());
    }
    void Click(const RectTransform& rt) { Click(rt, GetParam().aim); }

    // Looks the control up through the settings' own table of entries, so the test depends on the
    // key and not on object names. Gives null when no entry has the key.
    SceneObject* Control(Data key) {
        for (const SettingsEntry& entry : A::GS()->datas)
            if (entry.key == key) return entry.go.get();
        return nullptr;
    }
    bool PanelOpen() { return A::GS()->panelSettings->activeInHierarchy(); }

    // The open list lies inside the window; clicking its option `index` chooses it.
    void ChooseFromList(Dropdown& dropdown, int index) {
        ASSERT_TRUE(dropdown.isExpanded()) << "the list opens";
        const Rect window{0, 0, float(Screen::width), float(Screen::height)};
        // The list object's first child is the visible panel, and the panel's children are the
        // options in order. That is why `index` serves both as the child to click and as the value
        // expected afterwards.
        RectTransform* panel = dropdown.listObject()->transform()->GetChild(0)->sceneObject()->GetComponent<RectTransform>();
        const Rect list = panel->screenRect();
        // Half a pixel of slack on each side allows for rounding in the layout.
        EXPECT_TRUE(list.xMin() >= -0.5f && list.yMin() >= -0.5f && list.xMax() <= window.xMax() + 0.5f &&
                    list.yMax() <= window.yMax() + 0.5f)
            << "the list stays inside the window";
        Transform* item = panel->transform()->GetChild(index);
        Click(*item->sceneObject()->GetComponent<RectTransform>(), Aim::Centre);
        EXPECT_FALSE(dropdown.isExpanded());
        EXPECT_EQ(dropdown.value(), index);
    }

    std::unique_ptr<Window> window_;
};

TEST_P(ByHand, EverySettingsControlTakesTheClickAndKeepsWhatItSet) {
    Click("SettingsButton");
    ASSERT_TRUE(PanelOpen());
    // Each switch is clicked twice, once on itself and once on its caption, so it ends as it began
    // and the two clicks are checked separately. Both the widget and the stored setting have to
    // follow.
    for (Data key : {Data::IsVibration, Data::IsCalm, Data::IsSound, Data::IsMusic}) {
        Toggle* toggle = Control(key)->GetComponent<Toggle>();
        const bool before = toggle->isOn();
        Click(*toggle->rectTransform());
        EXPECT_NE(toggle->isOn(), before) << DataName(key) << " flips";
        EXPECT_NE(ExtensionData::Get<bool>(key), before) << DataName(key) << " is stored";
        // Its caption takes the click too.
        Click(*toggle->transform()->parent()->Find("Label")->sceneObject()->GetComponent<RectTransform>());
        EXPECT_EQ(toggle->isOn(), before) << DataName(key) << " flips back by its caption";
        EXPECT_EQ(ExtensionData::Get<bool>(key), before) << DataName(key);
    }
    Dropdown* skin = Control(Data::PlayerSkinIdx)->GetComponent<Dropdown>();
    Click(*skin->rectTransform());
    ChooseFromList(*skin, 2);
    EXPECT_EQ(ExtensionData::Get<int>(Data::PlayerSkinIdx), 2);
    Dropdown* facts = Control(Data::FactSet)->GetComponent<Dropdown>();
    Click(*facts->rectTransform());
    ChooseFromList(*facts, 3);
    EXPECT_EQ(ExtensionData::Get<std::string>(Data::FactSet), FactSets()[3].id);

    Click("Done");
    EXPECT_FALSE(PanelOpen()) << "DONE closes the panel";
    // The stored value was checked while the panel was open; this checks the value the running
    // game uses.
    EXPECT_EQ(GameController::PlayerSkinIdx, 2) << "and keeps the skin";
    Click("SettingsButton");
    // The same dropdown pointer is read after closing and reopening, so the panel must be hidden
    // and not destroyed.
    EXPECT_EQ(skin->value(), 2) << "shown again as chosen";
}

TEST_P(ByHand, TheMenusSetChooserOpensAndChooses) {
    Dropdown* sets = FindObjectOfType<ChallengeMenu>()->sets.get();
    Click(*sets->rectTransform());
    ChooseFromList(*sets, 4);
    EXPECT_EQ(ExtensionData::Get<std::string>(Data::FactSet), FactSets()[4].id);
    // The list is drawn over the menu, so a click that fell through it could have started the
    // game.
    EXPECT_EQ(GameController::State, GameState::Starting) << "choosing does not start play";
}

// Crosses 5 sizes with 3 gestures and 2 aims, giving 30 cases for each test. The sizes include
// wide and tall windows, because the layout has to hold in both.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (Size size : {Size{1280, 720}, Size{800, 600}, Size{540, 960}, Size{720, 1280}, Size{2340, 1080}})
        for (Gesture gesture : {Gesture::Quick, Gesture::Slow, Gesture::Dragged})
            for (Aim aim : {Aim::Centre, Aim::Corner})
                cases.push_back({size, gesture, aim});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(SizesAndGestures, ByHand, ::testing::ValuesIn(Cases()), CaseName);

} // namespace
} // namespace nb
