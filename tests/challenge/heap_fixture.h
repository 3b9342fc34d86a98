// The factory's heap in front of a camera, as the game has it, for the heap's tests.
#pragma once

#include "challenge/challenge_fixture.h"
#include "challenge/chose_controller.h"
#include "platform/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nb::test {

constexpr float kHeapDepth = 5.7f;

// A camera at the origin looking along +z, and the factory's heap in front of it, as the game
// has it: templates of kinematic bodies with a collider and a Number, and a ChoseController.
class HeapTest : public ChallengeTest {
  protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        GameController::State = GameState::Playing;
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        chose = SceneObject::Create("ChoseController")->AddComponent<ChoseController>();
        chose->mainCamera = camera;
        heap = SceneObject::Create("Numbers");
        heap->transform()->SetPosition({-0.5f, -2.2f, kHeapDepth - 0.5f});
        heap->transform()->SetLocalScale(Vec3::one * 0.8f);
        factory = SceneObject::Create("InsNumbers", heap->transform())->AddComponent<InsNumbers>();
        factory->numParent = Templates();
        factory->SetTray(11, 5, 0.5f);
        Frame();
    }

  public:
    void Step(int frames = 1) { Frame(frames); }
    SceneObject* Templates() {
        SceneObject* holder = SceneObject::CreateDetached("Blocks");
        for (int d = 0; d < 10; ++d) {
            SceneObject* block = holder->CreateChild("Num" + std::to_string(d));
            block->AddComponent<BoxCollider>()->SetSize(Vec3::one * 0.4f);
            Rigidbody* body = block->AddComponent<Rigidbody>();
            body->SetIsKinematic(true);
            body->SetUseGravity(false);
            block->AddComponent<Number>()->number = d;
        }
        templates.push_back(holder);
        return holder;
    }
    // An equation asking for `digit` comes (its Answer's first run), and goes.
    void Ask(int digit) {
        SceneObject* holder = SceneObject::Create("AnswerHolder");
        holder->AddComponent<Answer>()->answer = digit;
        Frame();
        DestroyImmediate(holder);
    }
    std::vector<Number*> Showing(int digit) {
        std::vector<Number*> found;
        for (Number* block : FindObjectsOfType<Number>())
            if (block->number == digit) found.push_back(block);
        return found;
    }
    bool Pickable(int digit) {
        Physics::SyncTransforms();
        for (Number* block : Showing(digit))
            if (chose->CanPick(*block)) return true;
        return false;
    }
    // No two blocks of the heap closer than a block's width, none out of the heap.
    void ExpectApart() {
        std::vector<Number*> blocks = FindObjectsOfType<Number>();
        EXPECT_EQ(blocks.size(), factory->Blocks().size()) << "every block is the heap's";
        for (size_t i = 0; i < blocks.size(); ++i)
            for (size_t j = i + 1; j < blocks.size(); ++j)
                ASSERT_GE(Vec3::Distance(blocks[i]->transform()->localPosition(),
                                         blocks[j]->transform()->localPosition()),
                          0.45f);
    }

    Camera* camera = nullptr;
    ChoseController* chose = nullptr;
    SceneObject* heap = nullptr;
    InsNumbers* factory = nullptr;
};

} // namespace nb::test
