/*
 * Feeds hand-made SDL events to an offscreen window and checks what reaches Input, then checks the
 * icon the window takes. An event goes in through HandleEvent(), and Input::Poll() makes it
 * visible as the state of one frame: the pointer with its edges, and the list of typed text and
 * keys. Fullscreen and close requests are kept by the window itself and need no poll. Input is
 * static, so the fixture resets it before and after a test.
 */
#include "platform/input.h"
#include "platform/render/window_icon.h"
#include "platform/screen.h"
#include "platform/sdl/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace nb {
namespace {

class WindowEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        window = Window::Open({"events", 64, 64});
        ASSERT_TRUE(window) << "no offscreen window";
    }
    void TearDown() override { Input::Reset(); }
    // SDL counts mouse y down from the top, in pixels. A `which` of 0 stands for a real mouse, not
    // for SDL_TOUCH_MOUSEID, the id SDL puts on mouse events it makes from touches.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = 0;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window with y down, so (0.5, 0.25) in 64 x 64
    // pixels becomes (32, 48) counted from the bottom.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    std::unique_ptr<Window> window;
};

TEST_F(WindowEvents, LeftButtonIsThePointerInPixelsFromTheBottom) {
    EXPECT_EQ(Screen::width, 64);
    window->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT)); // not the pointer
    Input::Poll();
    EXPECT_FALSE(Input::pointerDown());
    window->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Input::Poll();
    EXPECT_TRUE(Input::pointerDown());
    // The y axis is flipped: 64 - 20 = 44.
    EXPECT_EQ(Input::pointerPosition(), Vec2(10, 44));
    window->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 12, 20));
    Input::Poll();
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_FALSE(Input::pointerHeld());
}

TEST_F(WindowEvents, OnlyTheFirstFingerDrivesThePointer) {
    window->HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    window->HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)); // a second finger: ignored
    Input::Poll();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vec2(32, 48));
    // Lifting finger 8 must not release the pointer that finger 7 still holds.
    window->HandleEvent(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    Input::Poll();
    EXPECT_TRUE(Input::pointerHeld());
    window->HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Input::Poll();
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vec2(32, 32));
}

TEST_F(WindowEvents, TextAndEditingKeysAreTypedInOrderAndCloseIsHeard) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // UTF-8 for an h and an e with an acute accent: two characters in three bytes, which must
    // arrive as one typed entry.
    std::strcpy(text.text.text, "h\xC3\xA9");
    window->HandleEvent(text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    window->HandleEvent(key);
    Input::Poll();
    ASSERT_EQ(Input::typed().size(), 2u);
    EXPECT_EQ(Input::typed()[0].text, "h\xC3\xA9");
    EXPECT_EQ(Input::typed()[1].key, Key::Backspace);

    EXPECT_FALSE(window->closeRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window->HandleEvent(quit);
    EXPECT_TRUE(window->closeRequested());
}

TEST_F(WindowEvents, EditingKeysMapOntoInputKeys) {
    // Key::None marks a key that must leave nothing in typed().
    const std::pair<SDL_Keycode, Key> keys[] = {
        {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},  {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},         {SDLK_HOME, Key::Home},      {SDLK_END, Key::End},
        {SDLK_RETURN, Key::Enter},        {SDLK_KP_ENTER, Key::Enter}, {SDLK_a, Key::None}};
    for (auto [sdl, expected] : keys) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = sdl;
        window->HandleEvent(key);
        // Polling for each key starts a new typed list, so the size checked below counts this key
        // alone.
        Input::Poll();
        if (expected == Key::None) {
            EXPECT_TRUE(Input::typed().empty()) << "letters arrive as text, not keys";
        } else {
            ASSERT_EQ(Input::typed().size(), 1u) << SDL_GetKeyName(sdl);
            EXPECT_EQ(Input::typed()[0].key, expected) << SDL_GetKeyName(sdl);
        }
    }
}

TEST_F(WindowEvents, FunctionKeysArriveOncePerPressWhileEditingKeysRepeat) {
    const struct {
        SDL_Keycode sdl;
        Key key;
        size_t typedWhenHeld; // a press and two system repeats
    } cases[] = {{SDLK_F3, Key::F3, 1}, {SDLK_F7, Key::F7, 1}, {SDLK_LEFT, Key::Left, 3}};
    for (const auto& c : cases) {
        SDL_Event press{};
        press.type = SDL_KEYDOWN;
        press.key.keysym.sym = c.sdl;
        window->HandleEvent(press);
        // SDL sets `repeat` on the key-down events it sends while a key stays held; nothing else
        // differs from the first press.
        press.key.repeat = 1;
        window->HandleEvent(press);
        window->HandleEvent(press);
        Input::Poll();
        ASSERT_EQ(Input::typed().size(), c.typedWhenHeld) << SDL_GetKeyName(c.sdl);
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
    }
}

TEST_F(WindowEvents, MReachesTheSoundSwitchOncePerPress) {
    SDL_Event m{};
    m.type = SDL_KEYDOWN;
    m.key.keysym.sym = SDLK_m;
    window->HandleEvent(m);
    m.key.repeat = 1;
    window->HandleEvent(m);
    Input::Poll();
    // Unlike the letter a in the table above, M does arrive as a key. Its repeat is dropped, as
    // with the function keys, so holding it cannot flip a switch back and forth.
    ASSERT_EQ(Input::typed().size(), 1u);
    EXPECT_EQ(Input::typed()[0].key, Key::M);
}

TEST_F(WindowEvents, F11TogglesFullscreenAndIsNotTyped) {
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    window->HandleEvent(f11);
    EXPECT_TRUE(window->fullscreen());
    f11.key.repeat = 1; // a held key toggles once
    window->HandleEvent(f11);
    EXPECT_TRUE(window->fullscreen());
    f11.key.repeat = 0;
    window->HandleEvent(f11);
    EXPECT_FALSE(window->fullscreen());
    // The poll comes after all three F11 events, so any one of them that also counted as typed
    // would show up here.
    Input::Poll();
    EXPECT_TRUE(Input::typed().empty());
}

// The window takes WindowIcon's picture when it opens and again when it changes; a window icon
// is top row first, a texture bottom row first.
TEST(WindowIconTest, TheWindowShowsTheIconTopRowFirstAndFollowsChanges) {
    auto icon = std::make_shared<Texture2D>(2, 3, Color::black);
    icon->SetPixel(0, 2, Color::red);  // upper left
    icon->SetPixel(1, 0, Color::blue); // lower right
    icon->Apply();
    WindowIcon::Set(icon);
    std::unique_ptr<Window> window = Window::Open({"icon", 64, 64});
    ASSERT_TRUE(window) << "no offscreen window";
    const std::vector<uint8_t>& shown = window->iconPixels();
    // Two by three pixels of four RGBA bytes make 24. The first four bytes are the upper left
    // pixel, the last four the lower right.
    ASSERT_EQ(shown.size(), 2u * 3 * 4);
    EXPECT_EQ(std::vector<uint8_t>(shown.begin(), shown.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(shown.end() - 4, shown.end()), (std::vector<uint8_t>{0, 0, 255, 255}));

    auto next = std::make_shared<Texture2D>(1, 1, Color::green);
    WindowIcon::Set(next);
    window->PumpEvents();
    EXPECT_EQ(window->iconPixels(), (std::vector<uint8_t>{0, 255, 0, 255}));
    // The icon is shared by the whole program; clearing it keeps it out of windows opened by later
    // tests.
    WindowIcon::Set(nullptr);
}

} // namespace
} // namespace nb
