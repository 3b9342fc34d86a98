#include "challenge/chose_controller.h"

#include "behaviours/tweening.h"
#include "challenge/challenge_fixture.h"
#include "platform/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nb {
namespace {

constexpr int kAnswerLayer = 8;
constexpr float kDepth = 5.7f;

// A camera at the origin looking along +z; the camera holder stands ahead of it so that an
// equation placed by the challenge lands at (0, 0, 5.7), its slot at the origin of the root.
class ChoseControllerTest : public test::ChallengeTest {
  protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        GameController::State = GameState::Playing;
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        SceneObject* holder = SceneObject::Create("CameraHolder");
        holder->transform()->SetPosition(Vec3(0, 0, kDepth) - Vec3(-1.4f, 1.525f, -21.5f));
        compiler = AddCompiler(0);
        compiler->cameraTf = holder->transform();
        compiler->allLevels.assign(16, SlotEquation(7));
        chose = SceneObject::Create("ChoseController")->AddComponent<ChoseController>();
        chose->mainCamera = camera;
        chose->answerLayer = 1 << kAnswerLayer;
        Frame();
    }

    // Root (Tweening) > "Text" and "AnswerHolder" (Answer) > "Answer" (slot collider).
    SceneObject* SlotEquation(int value) {
        SceneObject* root = SceneObject::CreateDetached("Eq");
        root->AddComponent<Tweening>();
        root->CreateChild("Text");
        SceneObject* holder = root->CreateChild("AnswerHolder");
        holder->AddComponent<Answer>()->answer = value;
        SceneObject* slot = holder->CreateChild("Answer");
        slot->SetLayer(kAnswerLayer);
        slot->AddComponent<BoxCollider>()->SetSize({0.6f, 0.6f, 2});
        templates.push_back(root);
        return root;
    }
    SceneObject* Block(int digit, Vec3 at) {
        SceneObject* go = SceneObject::Create("Num" + std::to_string(digit));
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        go->AddComponent<Rigidbody>()->SetUseGravity(false);
        go->AddComponent<Number>()->number = digit;
        return go;
    }
    Vec2 ScreenOf(Vec3 world) {
        Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    SceneObject* Equation() {
        Answer* a = FindObjectOfType<Answer>();
        return a ? a->transform()->parent()->sceneObject() : nullptr;
    }
    // Pointer down on `from`, then moves over `frames` frames to the point above `to`.
    void DragTo(Vec3 from, Vec3 to, int frames) {
        Input::FeedPointerDown(ScreenOf(from));
        Frame();
        for (int i = 1; i <= frames; ++i) {
            Input::FeedPointerMove(ScreenOf(Vec3::Lerp(from, to, float(i) / frames)));
            Frame();
        }
    }
    void ReleaseAt(Vec3 at) {
        Input::FeedPointerUp(ScreenOf(at));
        Frame();
    }

    Camera* camera = nullptr;
    MathCompiler* compiler = nullptr;
    ChoseController* chose = nullptr;
};

TEST_F(ChoseControllerTest, PickingFreezesAndTurnsTheBlockAndHoldsItInFrontOfTheCamera) {
    SceneObject* block = Block(3, {1.5f, -1, kDepth});
    DragTo(block->transform()->position(), {1.2f, -0.8f, kDepth}, 3);
    ASSERT_EQ(chose->selectedObject.get(), block->GetComponent<Rigidbody>());
    EXPECT_EQ(block->GetComponent<Rigidbody>()->constraints(), kFreezeAll);
    EXPECT_NEAR(Quat::Angle(block->transform()->rotation(), Quat::Euler({0, -270, 0})), 0, 0.01f);
    EXPECT_NEAR(Vec3::Distance(block->transform()->position(), {1.2f, -0.8f, kDepth}), 0, 1e-3f);
}

TEST_F(ChoseControllerTest, PickingEmptySpaceOrABodilessColliderSelectsNothing) {
    SceneObject* wall = SceneObject::Create("Wall");
    wall->transform()->SetPosition({-1.5f, -1, kDepth});
    wall->AddComponent<BoxCollider>();
    DragTo({-1.5f, -1, kDepth}, {1, 1, kDepth}, 2);
    EXPECT_FALSE(chose->selectedObject);
    ReleaseAt({1, 1, kDepth});
    DragTo({1.5f, 2, kDepth}, {0, 0, kDepth}, 2);
    EXPECT_FALSE(chose->selectedObject);
}

TEST_F(ChoseControllerTest, APressPassesThroughAFighterToTheBlockBehindIt) {
    const Vec3 blockAt{1.5f, -1, kDepth};
    SceneObject* fighter = SceneObject::Create("Player");
    fighter->SetLayer(kIgnoreRaycastLayer);
    fighter->transform()->SetPosition(blockAt * ((kDepth - 2) / kDepth)); // on the press's ray
    fighter->AddComponent<CapsuleCollider>();
    fighter->AddComponent<Rigidbody>()->SetIsKinematic(true);
    DragTo(blockAt, {1, 1, kDepth}, 2);
    EXPECT_FALSE(chose->selectedObject);
    ReleaseAt({1, 1, kDepth});

    SceneObject* block = Block(3, blockAt);
    DragTo(blockAt, {1, 1, kDepth}, 2);
    EXPECT_EQ(chose->selectedObject.get(), block->GetComponent<Rigidbody>());
}

TEST_F(ChoseControllerTest, ACorrectBlockGlidesAtFiveAndFiresWithThePowerAtSettleTime) {
    std::vector<int> fired;
    Connection c = board->OnblockDestroyed +=
        [&](Board*, const GemMatchEventArgs& e) { fired.push_back(e.Count); };
    compiler->StopAdded();
    Frame(44); // power 14 until 1 s into the challenge
    SceneObject* block = Block(7, {2, -1.5f, kDepth});
    Ref<SceneObject> blockRef = block;
    const Vec3 level{2, 0, kDepth}; // level with the slot, to its right
    DragTo(block->transform()->position(), level, 4);

    EXPECT_FALSE(chose->selectedObject) << "taken while still being dragged";
    EXPECT_EQ(chose->correctGo.get(), block);
    EXPECT_EQ(chose->answer.get(),
              Equation()->transform()->Find("AnswerHolder")->sceneObject()->GetComponent<Answer>());
    EXPECT_EQ(block->transform()->parent(), Equation()->transform());
    EXPECT_EQ(int(compiler->curPower), 14);
    Frame();
    EXPECT_EQ(block->GetComponent<Rigidbody>(), nullptr) << "out of physics";

    const Vec3 settle = Vec3(0, 0, kDepth) + Vec3(-0.15f, 0.05f, 0);
    ReleaseAt(block->transform()->position()); // a release after the take changes nothing
    float before = Vec3::Distance(block->transform()->position(), settle);
    int frames = 0;
    while (fired.empty() && frames < 200) {
        Frame();
        ++frames;
        const float now = Vec3::Distance(block->transform()->position(), settle);
        if (fired.empty()) {
            EXPECT_NEAR(before - now, std::min(before, 5 / 60.0f), 1e-3f) << frames;
        }
        before = now;
    }
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], 13) << "the power drained on during the glide";
    EXPECT_FALSE(compiler->isStop);
    EXPECT_EQ(turns->turn, TurnManager::Turn::Busy);

    Frame(59); // the equation goes 1 s after its shrink began, the block with it
    EXPECT_TRUE(blockRef);
    Frame(2);
    EXPECT_FALSE(blockRef);
    EXPECT_EQ(Equation(), nullptr);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(ChoseControllerTest, AWrongBlockStaysInHandAndFliesBackAtTwentyFive) {
    compiler->StopAdded();
    SceneObject* block = Block(4, {2, -1.5f, kDepth});
    const Vec3 picked = block->transform()->position();
    DragTo(picked, {2, 0, kDepth}, 4);
    EXPECT_EQ(chose->selectedObject.get(), block->GetComponent<Rigidbody>()) << "aligned but wrong";
    ReleaseAt({2, 0, kDepth});
    EXPECT_FALSE(chose->selectedObject);
    EXPECT_EQ(block->GetComponent<Rigidbody>()->constraints(), kConstraintsNone);

    float before = Vec3::Distance(block->transform()->position(), picked);
    int frames = 0;
    while (before > 0.01f && frames < 100) {
        Frame();
        ++frames;
        const float now = Vec3::Distance(block->transform()->position(), picked);
        EXPECT_NEAR(before - now, std::min(before, 25 / 60.0f), 1e-3f) << frames;
        before = now;
    }
    EXPECT_LE(before, 0.01f);
    EXPECT_EQ(block->transform()->parent(), nullptr);
    EXPECT_TRUE(compiler->isStop);
}

TEST_F(ChoseControllerTest, ABlockBesideOrLeftOfTheSlotIsNeverTaken) {
    compiler->StopAdded();
    const Vec3 places[] = {{-2, 0, kDepth}, {2, 0.6f, kDepth}, {2, -0.6f, kDepth}};
    for (const Vec3& place : places) {
        SCOPED_TRACE(place.x + place.y);
        SceneObject* block = Block(7, {1, -2, kDepth});
        DragTo(block->transform()->position(), place, 3);
        EXPECT_EQ(chose->selectedObject.get(), block->GetComponent<Rigidbody>());
        ReleaseAt(place);
        DestroyImmediate(block);
    }
    EXPECT_FALSE(chose->correctGo);
}

TEST_F(ChoseControllerTest, NothingHappensWhileTheGameIsNotPlaying) {
    SceneObject* block = Block(3, {1.5f, -1, kDepth});
    const Vec3 start = block->transform()->position();
    GameController::State = GameState::Pause;
    DragTo(start, {1, 1, kDepth}, 2);
    EXPECT_FALSE(chose->selectedObject);

    GameController::State = GameState::Playing;
    Input::FeedPointerMove(ScreenOf(start));
    Frame();
    ASSERT_TRUE(chose->selectedObject) << "a held pointer picks once play resumes";
    GameController::State = GameState::Pause;
    Input::FeedPointerMove(ScreenOf({0, 2, kDepth}));
    ReleaseAt({0, 2, kDepth});
    EXPECT_TRUE(chose->selectedObject) << "held frozen where it is";
    EXPECT_NEAR(Vec3::Distance(block->transform()->position(), start), 0, 1e-3f);
}

TEST_F(ChoseControllerTest, ASlotTakesOneBlock) {
    std::vector<int> fired;
    Connection c = board->OnblockDestroyed +=
        [&](Board*, const GemMatchEventArgs& e) { fired.push_back(e.Count); };
    compiler->StopAdded();
    SceneObject* first = Block(7, {2, -1.5f, kDepth});
    SceneObject* second = Block(7, {1.5f, -1.5f, kDepth});
    DragTo(first->transform()->position(), {2, 0, kDepth}, 3);
    ReleaseAt({2, 0, kDepth});
    ASSERT_EQ(chose->correctGo.get(), first);
    DragTo(second->transform()->position(), {2.5f, 0, kDepth}, 3);
    EXPECT_EQ(chose->selectedObject.get(), second->GetComponent<Rigidbody>()) << "stays in hand";
    ReleaseAt({2.5f, 0, kDepth});
    Frame(60);
    EXPECT_EQ(fired.size(), 1u);
}

} // namespace
} // namespace nb
