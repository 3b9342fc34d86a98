#include "app/autoplay.h"

#include "challenge/answer.h"
#include "challenge/chose_controller.h"
#include "challenge/math_compiler.h"
#include "challenge/number.h"
#include "content/main_scene.h"
#include "core/a.h"
#include "core/board.h"
#include "core/game_controller.h"
#include "core/progress.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/screen.h"
#include "platform/ui/selectable.h"
#include "ui/canvas_controller.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace nb {

namespace {

constexpr int kDragMoves = 12;          // frames from the block to the slot
constexpr float kPopInSeconds = 0.7f;   // the equation grows in over 0.5 s
constexpr float kSlotApproach = 0.45f;  // world units right of the slot where the drag ends
constexpr float kSlotDepthSlack = 1.5f; // the slot's collider is deep in z; stay well inside
constexpr float kStuckSecondsPerThought = 60; // a level of 60 answers at the thinking pace

Vec2 Flat(Vec3 screen) { return {screen.x, screen.y}; }

bool OnScreen(Vec3 screen) {
    return screen.z > 0 && screen.x >= 1 && screen.y >= 1 && screen.x <= float(Screen::width) - 1 &&
           screen.y <= float(Screen::height) - 1;
}

// What a ray from the camera through `screen` meets first, picked or not.
SceneObject* PickAt(Camera& camera, Vec2 screen) {
    RaycastHit hit;
    if (!Physics::Raycast(camera.ScreenPointToRay({screen.x, screen.y, 0}), hit)) return nullptr;
    return hit.sceneObject.get();
}

// The object a press at `screen` would pick: by the dragging's own rule when the scene has
// one, else the first thing the ray meets.
SceneObject* PressPicks(Camera& camera, Vec2 screen) {
    if (const ChoseController* hand = FindObjectOfType<ChoseController>()) {
        Rigidbody* body = hand->BodyAt(screen);
        return body ? body->sceneObject() : nullptr;
    }
    return PickAt(camera, screen);
}

} // namespace

std::string LevelResult::Line() const {
    char line[200];
    std::snprintf(line, sizeof line, "level %d: %s, score %g, kills %d, exchanges %d, %.1f s", level,
                  stuck       ? "stuck"
                  : completed ? "completed"
                              : "game over",
                  double(score), kills, exchanges, double(seconds));
    return line;
}

Autoplay::Autoplay(Engine& engine, AutoplayOptions options) : engine_(engine), options_(options) {
    // At the very end of the frame, so that what was queued applies at the next frame's poll.
    hook_ = engine_.AddHook(
        FrameStage::GuiEnd, [this] { EndOfFrame(); }, 2000);
}

Autoplay::~Autoplay() { engine_.RemoveHook(hook_); }

int Autoplay::exitStatus() const {
    for (const LevelResult& r : results_)
        if (r.stuck) return 1;
    return 0;
}

void Autoplay::EndOfFrame() {
    if (finished_) return;
    GameController* controller = FindObjectOfType<GameController>();
    if (!controller) return;
    if (controller_ != controller) StartLevel(controller);
    if (busyFrames_ > 0) --busyFrames_;

    if (engine_.preciseTime() - levelStart_ > StuckAfter()) {
        if (!reported_) Report(false, true);
        if (!finished_ && !tapped_) {
            tapped_ = true;
            A::Replay(0);
        }
        return;
    }
    switch (GameController::State) {
    case GameState::Starting:
        if (!tapped_) TapToStart();
        break;
    case GameState::Playing:
        Answer();
        break;
    case GameState::LevelCompleted:
        if (!reported_) Report(true, false);
        if (!finished_ && !tapped_) TapOrReplay("Next"); // once the figures have counted up
        break;
    case GameState::GameOver:
        if (!reported_) Report(false, false);
        if (!finished_ && !tapped_) TapOrReplay("Replay");
        break;
    default:
        break;
    }
}

// The live button of that name on a canvas, if one is shown.
Button* ShownButton(const char* name) {
    for (Button* button : FindObjectsOfType<Button>())
        if (button->sceneObject()->name == name && button->IsInteractable()) return button;
    return nullptr;
}

void Autoplay::Tap(Vec2 at) {
    Input::Play(std::make_shared<InputScript>(InputScript().Tap(at)));
    tapped_ = true;
}

void Autoplay::StartLevel(GameController* controller) {
    controller_ = controller;
    reported_ = false;
    tapped_ = false;
    exchanges_ = 0;
    busyFrames_ = 0;
    seenAnswer_.reset();
    levelStart_ = engine_.preciseTime();
    fired_ = Connection();
    if (Board* board = FindObjectOfType<Board>())
        fired_ = board->OnblockDestroyed += [this](Board*, const GemMatchEventArgs&) { ++exchanges_; };
}

void Autoplay::Report(bool completed, bool stuck) {
    reported_ = true;
    tapped_ = false; // the tap on Play is spent: a result screen's button or a reload is next
    LevelResult result;
    result.completed = completed;
    result.stuck = stuck;
    result.score = GameController::Score;
    result.level = GameController::Level;
    result.kills = GameController::Kills;
    result.exchanges = exchanges_;
    result.seconds = Progress::Record().seconds;
    results_.push_back(result);
    if (options_.out) {
        std::fprintf(options_.out, "%s\n", result.Line().c_str());
        std::fflush(options_.out);
    }
    if ((stuck && !options_.replayStuck) || int(results_.size()) >= options_.levels) {
        finished_ = true;
        engine_.Quit();
    }
}

void Autoplay::TapToStart() {
    if (Input::playing()) return;
    if (Button* play = ShownButton("Play")) return Tap(play->rectTransform()->screenRect().center());
    if (controller_ && controller_->isStartButton) return; // the menu has not come up yet
    Camera* camera = Camera::main();
    if (!camera) return;
    // Sky above the fighters: a tap there picks nothing.
    for (float y : {0.93f, 0.88f, 0.8f, 0.7f}) {
        Vec2 at(float(Screen::width) * 0.5f, float(Screen::height) * y);
        if (!PickAt(*camera, at)) return Tap(at);
    }
}

void Autoplay::TapOrReplay(const char* button) {
    if (Input::playing()) return;
    if (Button* shown = ShownButton(button)) return Tap(shown->rectTransform()->screenRect().center());
    if (!FindObjectOfType<CanvasController>()) {
        tapped_ = true;
        A::Replay(0); // no screens to press
    }
}

float Autoplay::SecondsBeforeAnswer() const { return std::max(kPopInSeconds, options_.thinkSeconds); }

float Autoplay::StuckAfter() const {
    return options_.maxSecondsPerLevel + kStuckSecondsPerThought * options_.thinkSeconds;
}

void Autoplay::Answer() {
    if (busyFrames_ > 0 || Input::playing()) return;
    MathCompiler* compiler = FindObjectOfType<MathCompiler>();
    ChoseController* chose = FindObjectOfType<ChoseController>();
    Camera* camera = Camera::main();
    if (!compiler || !compiler->isStop || !chose || !camera || chose->correctGo || chose->selectedObject)
        return;
    nb::Answer* answer = chose->LiveAnswer();
    if (!answer) return;
    if (seenAnswer_ != answer) {
        seenAnswer_ = answer;
        seenAt_ = engine_.preciseTime();
    }
    if (engine_.preciseTime() - seenAt_ < SecondsBeforeAnswer()) return;
    if (options_.keys)
        PressDigit(answer->answer);
    else
        DragDigit(*camera, *answer);
}

void Autoplay::DragDigit(Camera& camera, nb::Answer& answer) {
    std::optional<Vec2> target = DropPointFor(camera, answer);
    if (!target) return;
    for (Number* block : FindObjectsOfType<Number>()) {
        if (block->number != answer.answer || !block->GetComponent<Rigidbody>()) continue;
        if (std::optional<Vec2> from = TouchPointOn(camera, *block)) {
            Input::Play(std::make_shared<InputScript>(InputScript().Drag(*from, *target, kDragMoves)));
            busyFrames_ = kDragMoves + 4;
            return;
        }
    }
}

void Autoplay::PressDigit(int digit) {
    Input::Play(std::make_shared<InputScript>(InputScript().PressKey(Key(int(Key::Digit0) + digit))));
    busyFrames_ = ChoseController::kKeyFlightFrames + 4;
}

std::optional<Vec2> TouchPointOn(Camera& camera, Number& block) {
    const Transform& eye = *camera.transform();
    const Vec3 centre = block.transform()->position();
    const Vec3 right = eye.rotation() * Vec3::right, up = eye.rotation() * Vec3::up;
    // Blocks overlap in the heap: try points across the face until one touches this block.
    for (float dy : {0.0f, 0.1f, -0.1f, 0.15f, -0.15f})
        for (float dx : {0.0f, 0.1f, -0.1f, 0.15f, -0.15f}) {
            Vec3 screen = camera.WorldToScreenPoint(centre + right * dx + up * dy);
            if (!OnScreen(screen)) continue;
            if (PressPicks(camera, Flat(screen)) == block.sceneObject()) return Flat(screen);
        }
    return std::nullopt;
}

std::optional<Vec2> DropPointFor(Camera& camera, nb::Answer& answer) {
    Transform* slot = nullptr;
    for (Transform* child : answer.transform()->children())
        if (child->sceneObject()->name == "Answer") slot = child;
    if (!slot) return std::nullopt;
    // Right of the slot at its height, at the depth where the dragging holds the block.
    const Transform& eye = *camera.transform();
    const Vec3 forward = eye.rotation() * Vec3::forward;
    if (std::abs(forward.z) < 1e-3f) return std::nullopt;
    Vec3 point = slot->position() + Vec3(kSlotApproach, 0, 0);
    const Vec3 rel = point - eye.position();
    point.z = eye.position().z + (kDragHeight - forward.x * rel.x - forward.y * rel.y) / forward.z;
    Vec3 screen = camera.WorldToScreenPoint(point);
    if (std::abs(point.z - slot->position().z) > kSlotDepthSlack) return std::nullopt;
    if (!OnScreen(screen)) return std::nullopt;
    return Flat(screen);
}

} // namespace nb
