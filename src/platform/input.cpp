/*
 * Feeds from a backend or a script collect in one static queue, and Poll folds them, in arrival
 * order, into the current state that the readers look at. A running script is stepped inside Poll
 * and goes through the same Feed functions, so its entries land behind those already waiting.
 * InputScript holds a list of frames, each a list of actions, and a cursor that only Step
 * advances.
 */
#include "platform/input.h"

#include "platform/screen.h"

#include <algorithm>

namespace nb {

Input::State Input::current_, Input::previous_;
std::vector<Input::Feed> Input::queue_;
std::shared_ptr<InputScript> Input::script_;

Vec2 Input::guiPointerPosition() { return FromTopLeft(current_.position); }

// Flipping y about the screen height is its own inverse, so guiPointerPosition uses this for the
// opposite direction too: at height 600, y 100 becomes 500, and 500 becomes 100.
Vec2 Input::FromTopLeft(Vec2 position) { return {position.x, float(Screen::height) - position.y}; }

std::string Input::inputString() {
    std::string text;
    for (const TypedInput& t : current_.typed)
        if (t.key == Key::None) text += t.text;
    return text;
}

bool Input::GetKeyDown(Key key) {
    return std::any_of(current_.typed.begin(), current_.typed.end(),
                       [key](const TypedInput& t) { return t.key == key; });
}

void Input::FeedPointerMove(Vec2 position) { queue_.push_back({Feed::Move, position, {}}); }
void Input::FeedPointerDown(Vec2 position) { queue_.push_back({Feed::Down, position, {}}); }
void Input::FeedPointerUp(Vec2 position) { queue_.push_back({Feed::Up, position, {}}); }
void Input::FeedWheel(float notches) { queue_.push_back({Feed::Wheel, {notches, 0}, {}}); }
void Input::FeedText(std::string utf8) {
    if (!utf8.empty()) queue_.push_back({Feed::Text, {}, {Key::None, std::move(utf8)}});
}
void Input::FeedKey(Key key) {
    if (key != Key::None) queue_.push_back({Feed::KeyPress, {}, {key, {}}});
}

void Input::Play(std::shared_ptr<InputScript> script) { script_ = std::move(script); }
bool Input::playing() { return script_ && !script_->finished(); }

void Input::Poll() {
    // The script must step before the queue is drained, or its actions would arrive one frame
    // late. It is dropped as soon as its last frame is fed, so playing() is already false while
    // that frame is being read.
    if (script_) {
        script_->Step();
        if (script_->finished()) script_.reset();
    }
    // The copy has to precede the clearing below, since pointerDelta and pointerHeldLastFrame
    // compare against the finished last frame. Position and held carry over; only the per-frame
    // parts are cleared.
    previous_ = current_;
    current_.wentDown = current_.wentUp = false;
    current_.wheel = 0;
    current_.typed.clear();
    for (Feed& feed : queue_) {
        switch (feed.kind) {
        case Feed::Move:
            current_.position = feed.position;
            break;
        case Feed::Down:
            current_.position = feed.position;
            // A repeated down while held moves the pointer but does not count as a new press, so
            // downPosition keeps the place of the real one.
            if (!current_.held) {
                current_.wentDown = true;
                current_.downPosition = feed.position;
            }
            current_.held = true;
            break;
        case Feed::Up:
            current_.position = feed.position;
            if (current_.held) current_.wentUp = true;
            current_.held = false;
            break;
        case Feed::Wheel:
            current_.wheel += feed.position.x;
            break;
        case Feed::Text:
        case Feed::KeyPress:
            current_.typed.push_back(std::move(feed.input));
            break;
        }
    }
    queue_.clear();
}

void Input::Reset() {
    current_ = previous_ = State{};
    queue_.clear();
    script_.reset();
}

// ----------------------------------------------------------------------------------- script

InputScript& InputScript::Tap(Vec2 at) { return Press(at).Release(at); }

InputScript& InputScript::Press(Vec2 at) {
    frames_.push_back({{Action::Down, at, {}, Key::None}});
    return *this;
}

InputScript& InputScript::Release(Vec2 at) {
    frames_.push_back({{Action::Up, at, {}, Key::None}});
    return *this;
}

InputScript& InputScript::Drag(Vec2 from, Vec2 to, int frames) {
    Press(from);
    // Starting at 1 skips the point Press already covered: from x 0 to 100 in 4 frames gives 25,
    // 50, 75, 100. With 0 frames only the press and release remain.
    for (int i = 1; i <= frames; ++i)
        frames_.push_back(
            {{Action::Move, Vec2::LerpUnclamped(from, to, float(i) / float(frames)), {}, Key::None}});
    return Release(to);
}

InputScript& InputScript::Wait(int frames) {
    // An empty frame feeds nothing, yet Step still spends one Poll on it.
    for (int i = 0; i < frames; ++i)
        frames_.emplace_back();
    return *this;
}

InputScript& InputScript::Type(std::string utf8) {
    frames_.push_back({{Action::Text, {}, std::move(utf8), Key::None}});
    return *this;
}

InputScript& InputScript::PressKey(Key key) {
    frames_.push_back({{Action::KeyPress, {}, {}, key}});
    return *this;
}

bool InputScript::Step() {
    if (finished()) return false;
    for (const Action& a : frames_[next_]) {
        switch (a.kind) {
        case Action::Move:
            Input::FeedPointerMove(a.position);
            break;
        case Action::Down:
            Input::FeedPointerDown(a.position);
            break;
        case Action::Up:
            Input::FeedPointerUp(a.position);
            break;
        case Action::Text:
            Input::FeedText(a.text);
            break;
        case Action::KeyPress:
            Input::FeedKey(a.key);
            break;
        }
    }
    ++next_;
    return true;
}

} // namespace nb
