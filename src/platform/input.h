// Input: the primary pointer (first mouse button or first touch) and typed text, per frame.
//
// Reading (any time during a frame):
//   Input::pointerHeld()    held down now
//   Input::pointerDown()    went down during this frame
//   Input::pointerUp()      was released during this frame (a press and release within one
//                           frame reports both, so a quick tap is never lost)
//   Input::pointerPosition()     pixels, origin bottom-left, y up (what cameras expect)
//   Input::pointerDownPosition() where it went down during this frame (a press and a move
//                           fed in one frame report both places); its position otherwise
//   Input::guiPointerPosition()  pixels, origin top-left, y down (what the GUI pass uses)
//   Input::wheel()          notches the mouse wheel turned this frame (away from the hand: up,
//                           positive)
//   Input::typed()          text and editing keys typed this frame, in order (input fields)
//   Input::inputString(), Input::GetKeyDown(key)
//
// Feeding: the window backend and scripts (tests, autoplay) call the same Feed* functions;
// the calls queue up and take effect together when the engine calls Poll() at the start of
// the next frame, so a scripted drag exercises exactly the code a player's drag does.
// InputScript lays out taps, drags and typing frame by frame; Input::Play runs one.
// The engine polls once per frame, as the first step of Engine::Step (engine.h).
//
// Depends on: values.h (Vec2), screen.h.
#pragma once

#include "platform/values.h"

#include <memory>
#include <string>
#include <vector>

namespace nb {

// Editing keys (input fields), the function keys (tools and toggles; F11 is the window's), M
// (the sound switch's shortcut), Escape, SelectAll (Ctrl+A) and the digits, from the main row
// and the keypad alike (input fields take M and the digits as text). Keys from F1 on are one
// press each; the editing keys repeat.
enum class Key {
    None,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Enter,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F12,
    M,
    Escape,
    SelectAll,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};

// One entry of typed input: either a key (key != None) or UTF-8 text.
struct TypedInput {
    Key key = Key::None;
    std::string text;
    friend bool operator==(const TypedInput&, const TypedInput&) = default;
};

class InputScript;

class Input {
  public:
    static bool pointerHeld() { return current_.held; }
    static bool pointerDown() { return current_.wentDown; }
    static bool pointerUp() { return current_.wentUp; }
    static bool pointerHeldLastFrame() { return previous_.held; }
    static Vec2 pointerPosition() { return current_.position; }
    static Vec2 pointerDownPosition() {
        return current_.wentDown ? current_.downPosition : current_.position;
    }
    static Vec2 pointerDelta() { return current_.position - previous_.position; }
    static Vec2 guiPointerPosition(); // (x, Screen::height - y)
    static float wheel() { return current_.wheel; }

    static const std::vector<TypedInput>& typed() { return current_.typed; }
    static std::string inputString(); // the text entries of typed(), joined
    static bool GetKeyDown(Key key);

    // Positions are in pixels, y up; FromTopLeft converts a backend's y-down position.
    static void FeedPointerMove(Vec2 position);
    static void FeedPointerDown(Vec2 position);
    static void FeedPointerUp(Vec2 position);
    static void FeedWheel(float notches);
    static void FeedText(std::string utf8);
    static void FeedKey(Key key);
    static Vec2 FromTopLeft(Vec2 position);

    // Runs `script` one frame per Poll, before the queued feeds are applied; replaces any
    // script still running.
    static void Play(std::shared_ptr<InputScript> script);
    static bool playing();

    // Start of a frame: last frame's state becomes the previous one, queued feeds apply.
    static void Poll();
    // Forget all state and queued feeds (between tests, on scene start-up of a fresh run).
    static void Reset();

  private:
    struct State {
        bool held = false, wentDown = false, wentUp = false;
        float wheel = 0;
        Vec2 position;
        Vec2 downPosition;
        std::vector<TypedInput> typed;
    };
    struct Feed {
        enum Kind { Move, Down, Up, Wheel, Text, KeyPress } kind;
        Vec2 position; // Wheel: its notches in x
        TypedInput input;
    };

    static State current_, previous_;
    static std::vector<Feed> queue_;
    static std::shared_ptr<InputScript> script_;
};

// A frame-by-frame script of pointer and keyboard feeds. Each builder call appends its frames
// after the ones already laid out; Step() feeds the next frame.
class InputScript {
  public:
    InputScript& Tap(Vec2 at);                         // down on one frame, up on the next
    InputScript& Press(Vec2 at);                       // one frame
    InputScript& Release(Vec2 at);                     // one frame
    InputScript& Drag(Vec2 from, Vec2 to, int frames); // down, `frames` moves, up at `to`
    InputScript& Wait(int frames = 1);
    InputScript& Type(std::string utf8); // one frame
    InputScript& PressKey(Key key);      // one frame

    // Feeds the next frame into Input; false when the script had nothing left.
    bool Step();
    bool finished() const { return next_ >= frames_.size(); }
    size_t framesLeft() const { return frames_.size() - next_; }

  private:
    struct Action {
        enum Kind { Move, Down, Up, Text, KeyPress } kind;
        Vec2 position;
        std::string text;
        Key key = Key::None;
    };
    std::vector<std::vector<Action>> frames_;
    size_t next_ = 0;
};

} // namespace nb
