// Scenes for the challenge tests: a headless engine with its own preferences store, a board and
// turn manager, and small equation and number-block templates built outside any scene.
// The engine polls the input every frame, so there is no poll hook here: a second poll in one
// frame would swallow the pointer's down and up edges.
#pragma once

#include "challenge/answer.h"
#include "challenge/ins_numbers.h"
#include "challenge/math_compiler.h"
#include "challenge/number.h"
#include "core/board.h"
#include "core/extension_data.h"
#include "core/game_controller.h"
#include "core/turn_manager.h"
#include "platform/camera.h"
#include "platform/data_dir.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace nb::test {

class ChallengeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::MakeTempFolder("nb_challenge_");
        DataDir::Set(dir_);
        Input::Reset();
        engine_ = std::make_unique<Engine>();
        GameController::State = GameState::Starting;
        Random::InitState(7);
        ExtensionData::Set(Data::Level, 1);
        board = SceneObject::Create("Board")->AddComponent<Board>();
        turns = SceneObject::Create("Turns")->AddComponent<TurnManager>();
    }
    void TearDown() override {
        for (SceneObject* t : templates)
            DestroyImmediate(t);
        templates.clear();
        engine_.reset();
        Input::Reset();
        Prefs::Close();
        DataDir::Reset();
        std::filesystem::remove_all(dir_);
    }

    void Frame(int frames = 1) { engine_->RunFrames(frames, 1 / 60.0f); }

    // "Eq<i>": a root, an answer holder carrying Answer (answer = i % 10) and its slot "Answer".
    SceneObject* EquationTemplate(int i) {
        SceneObject* root = SceneObject::CreateDetached("Eq" + std::to_string(i));
        SceneObject* holder = root->CreateChild("AnswerHolder");
        holder->AddComponent<Answer>()->answer = i % 10;
        holder->CreateChild("Answer");
        templates.push_back(root);
        return root;
    }
    // The block templates 0..9 under one detached holder.
    SceneObject* BlockTemplates() {
        SceneObject* holder = SceneObject::CreateDetached("Numbers");
        for (int d = 0; d < 10; ++d)
            holder->CreateChild("Num" + std::to_string(d))->AddComponent<Number>()->number = d;
        templates.push_back(holder);
        return holder;
    }
    MathCompiler* AddCompiler(int templateCount) {
        MathCompiler* compiler = SceneObject::Create("MathCompiler")->AddComponent<MathCompiler>();
        for (int i = 0; i < templateCount; ++i)
            compiler->allLevels.push_back(EquationTemplate(i));
        return compiler;
    }

    // A block showing `digit` that the pointer, put on it through `camera`, would pick (blocks
    // of a batch overlap); nullptr when every one is covered or out of view.
    static Number* PickableBlock(const Camera& camera, int digit) {
        for (Number* block : FindObjectsOfType<Number>()) {
            if (block->number != digit || !block->GetComponent<Rigidbody>()) continue;
            Vec3 screen = camera.WorldToScreenPoint(block->transform()->position());
            if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x > camera.pixelWidth() ||
                screen.y > camera.pixelHeight())
                continue;
            RaycastHit hit;
            if (Physics::Raycast(camera.ScreenPointToRay({screen.x, screen.y, 0}), hit) &&
                hit.sceneObject.get() == block->go())
                return block;
        }
        return nullptr;
    }

    Board* board = nullptr;
    TurnManager* turns = nullptr;
    std::vector<SceneObject*> templates;
    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
};

} // namespace nb::test
