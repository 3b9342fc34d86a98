// The whole game in a headless engine: the scene "Main" loaded into a store of its own, driven
// through Input as a player drives it (a tap on Play, blocks dragged to the slot), stepped with
// the headless runner's fixed 1/60 s.
#pragma once

#include "app/autoplay.h"
#include "challenge/answer.h"
#include "challenge/chose_controller.h"
#include "challenge/level_code.h"
#include "challenge/math_compiler.h"
#include "challenge/number.h"
#include "combat/bot.h"
#include "combat/player.h"
#include "content/main_scene.h"
#include "core/a.h"
#include "core/board.h"
#include "core/extension_data.h"
#include "core/game_controller.h"
#include "core/run_state.h"
#include "core/turn_manager.h"
#include "platform/camera.h"
#include "platform/data_dir.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "ui/canvas_controller.h"
#include "ui/game_over.h"
#include "ui/level_completed.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace nb::test {

class GameTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1 / 60.0f;

    void SetUp() override {
        dir_ = test::MakeTempFolder("nb_e2e_");
        DataDir::Set(dir_);
        Input::Reset();
        UiSystem::Reset();
        Screen::SetSize(1280, 720); // the default window
        Random::InitState(11);
        RunState::Reset(); // a new run: its first level draws the run's seed from the generator
        objectsBeforeEngine_ = Object::LiveCount();
        engine_ = std::make_unique<Engine>();
        RegisterMainScene();
        engine_->LoadSceneNow(kMainScene);
    }
    void TearDown() override {
        engine_.reset();
        Resources::Clear();
        Input::Reset();
        UiSystem::Reset();
        Prefs::Close();
        DataDir::Reset();
        std::filesystem::remove_all(dir_);
    }

    void Step(int frames = 1) { engine_->RunFrames(frames, kDt); }
    // Steps until `done` holds, at most `seconds` of game time; false when it never did.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds / kDt); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Taps the live button of that name, as a finger would.
    void TapButton(const char* name) {
        Button* found = nullptr;
        for (Button* button : FindObjectsOfType<Button>())
            if (button->sceneObject()->name == name && button->IsInteractable()) found = button;
        ASSERT_NE(found, nullptr) << "no live button " << name;
        Input::Play(
            std::make_shared<InputScript>(InputScript().Tap(found->rectTransform()->screenRect().center())));
        Step(3);
    }
    void StartPlay() {
        Step(2);
        TapButton("Play");
        ASSERT_EQ(GameController::State, GameState::Playing);
    }

    Player* player() const { return FindObjectOfType<Player>(); }
    MathCompiler* compiler() const { return FindObjectOfType<MathCompiler>(); }
    ChoseController* chose() const { return FindObjectOfType<ChoseController>(); }
    Bot* target() const { return player() ? dynamic_cast<Bot*>(player()->target.get()) : nullptr; }

    // The equation on offer once it has popped in, or null when no challenge comes.
    Answer* WaitForEquation(float seconds = 20) {
        Answer* live = nullptr;
        StepUntil(
            [&] {
                live = nullptr;
                if (!compiler()->isStop || chose()->correctGo) return false;
                for (Answer* a : FindObjectsOfType<Answer>())
                    if (chose()->answer != a) live = a;
                return live != nullptr;
            },
            seconds);
        if (live) Step(45); // the pop-in tween
        return live;
    }

    // Drags a free block showing `digit` from where it lies to the right of the slot.
    bool DragDigit(Answer& answer, int digit) {
        Camera& camera = *Camera::main();
        std::optional<Vec2> drop = DropPointFor(camera, answer);
        if (!drop) return false;
        for (Number* block : FindObjectsOfType<Number>()) {
            if (block->number != digit || !block->GetComponent<Rigidbody>()) continue;
            if (std::optional<Vec2> from = TouchPointOn(camera, *block)) {
                Input::Play(std::make_shared<InputScript>(InputScript().Drag(*from, *drop, 12)));
                Step(14);
                return true;
            }
        }
        return false;
    }
    // Drags a block showing `digit` that the player can pick onto the middle of the slot, over
    // `frames` moves; false when there is none.
    bool DropOnSlot(Answer& answer, int digit, int frames = 12) {
        Camera& camera = *Camera::main();
        const Vec2 slot =
            ChoseController::OnScreen(
                camera, *answer.transform()->Find("Answer")->sceneObject()->GetComponent<BoxCollider>())
                .center();
        for (Number* block : FindObjectsOfType<Number>()) {
            if (block->number != digit || !chose()->CanPick(*block)) continue;
            const Vec3 from = camera.WorldToScreenPoint(block->transform()->position());
            Input::Play(std::make_shared<InputScript>(InputScript().Drag({from.x, from.y}, slot, frames)));
            Step(frames + 2);
            return true;
        }
        return false;
    }
    // Answers the next equation rightly; false when there was none or no block to drag.
    bool AnswerNext() {
        Answer* answer = WaitForEquation();
        return answer && DragDigit(*answer, answer->answer);
    }

    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
    size_t objectsBeforeEngine_ = 0;
};

} // namespace nb::test
