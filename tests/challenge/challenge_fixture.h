// Scenes for the challenge tests: a headless engine with its own preferences store, a board and
// turn manager, and small equation and number-block templates built outside any scene.
#pragma once

#include "challenge/answer.h"
#include "challenge/ins_numbers.h"
#include "challenge/math_compiler.h"
#include "challenge/number.h"
#include "combat/board.h"
#include "combat/turn_manager.h"
#include "core/core_fixture.h"
#include "core/extension_data.h"
#include "platform/random.h"

#include <string>
#include <vector>

namespace nb::test {

class ChallengeTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        Random::InitState(7);
        ExtensionData::Set(Data::Level, 1);
        board = SceneObject::Create("Board")->AddComponent<Board>();
        turns = SceneObject::Create("Turns")->AddComponent<TurnManager>();
    }
    void TearDown() override {
        for (SceneObject* t : templates)
            DestroyImmediate(t);
        templates.clear();
        CoreTest::TearDown();
    }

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

    Board* board = nullptr;
    TurnManager* turns = nullptr;
    std::vector<SceneObject*> templates;
};

} // namespace nb::test
