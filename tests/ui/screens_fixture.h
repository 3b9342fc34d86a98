// A headless engine for tests of the game's screens: an empty preferences store in a folder
// of its own, a 1280 x 720 screen with one canvas at scale 1 (which also joins input and the UI
// to the frame), time scale 1, and the game controller's links recorded (core_fixture.h).
#pragma once

#include "core/core_fixture.h"
#include "core/game_controller.h"
#include "platform/data_dir.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace nb::test {

class ScreensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::MakeTempFolder("nb_screens_");
        DataDir::Set(dir_);
        Input::Reset();
        UiSystem::Reset();
        Screen::SetSize(1280, 720);
        engine_ = std::make_unique<Engine>();
        links_ = std::make_shared<RecordingLinks>();
        GameController::SetLinks(links_);
        GameController::State = GameState::Starting;
        GameController::PlayerName.clear();
        canvas = CreateUiObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        engine_.reset();
        GameController::SetLinks(nullptr);
        Input::Reset();
        UiSystem::Reset();
        Prefs::Close();
        DataDir::Reset();
        std::filesystem::remove_all(dir_);
    }

    void Frame(int frames = 1) { engine_->RunFrames(frames, 1 / 60.0f); }
    // Runs a script to its end, one frame per step, then one more frame.
    void Run(InputScript steps) {
        auto script = std::make_shared<InputScript>(std::move(steps));
        Input::Play(script);
        while (!script->finished())
            Frame();
        Frame();
    }

    // A box of `size` whose bottom-left corner sits at `position` from its parent's bottom-left.
    static SceneObject* Box(const char* name, Transform* parent, Vec2 position, Vec2 size) {
        SceneObject* go = CreateUiObject(name, parent);
        RectTransform* rt = go->GetComponent<RectTransform>();
        rt->SetAnchors(Vec2::zero, Vec2::zero);
        rt->SetPivot(Vec2::zero);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return go;
    }

    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<RecordingLinks> links_;
    SceneObject* canvas = nullptr;
};

} // namespace nb::test
