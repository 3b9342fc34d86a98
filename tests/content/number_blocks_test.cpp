/*
 * Checks the digit block templates on their own, then plays them together with the equation
 * templates through a real pointer drag. The second test builds the scene by hand: camera,
 * compiler, drag controller and block spawner are created and wired, and a frame runs before an
 * equation is asked for. The drag then goes from a block's screen position to a point beside the
 * answer slot, and the result is read from the board's event.
 */
#include "content/number_blocks.h"

#include "behaviours/tweening.h"
#include "challenge/challenge_fixture.h"
#include "challenge/chose_controller.h"
#include "content/equations.h"
#include "platform/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/text_mesh.h"
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nb {
namespace {

class NumberBlockContentTest : public test::ChallengeTest {
  protected:
    // Cached templates are dropped first, then the base fixture takes down what it set up.
    void TearDown() override {
        Resources::Clear();
        ChallengeTest::TearDown();
    }
};

TEST_F(NumberBlockContentTest, TenBlocksInDigitOrder) {
    SceneObject* holder = NumberBlockTemplates();
    // This stops the test on a wrong count, because the loop below fetches children 0 to 9 by
    // index.
    ASSERT_EQ(holder->transform()->childCount(), 10);
    for (int digit = 0; digit < 10; ++digit) {
        SceneObject* block = holder->transform()->GetChild(digit)->sceneObject();
        SCOPED_TRACE(block->name);
        ASSERT_NE(block->GetComponent<Number>(), nullptr);
        EXPECT_EQ(block->GetComponent<Number>()->number, digit);
        EXPECT_NE(block->GetComponent<Rigidbody>(), nullptr);
        EXPECT_NE(block->GetComponent<BoxCollider>(), nullptr);
        TextMesh* shown = block->GetComponentInChildren<TextMesh>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text, std::to_string(digit));
        EXPECT_NEAR(Quat::Angle(shown->transform()->rotation(), Quat::identity), 0, 0.01f)
            << "the digit faces a camera looking along +z";
    }
}

// The content's own equation and blocks, played through the real drag: the slot lies on the
// leftward line of a block brought level with it.
TEST_F(NumberBlockContentTest, AContentBlockDraggedToAContentSlotFiresTheAction) {
    GameController::State = GameState::Playing;
    Camera* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    SceneObject* holder = SceneObject::Create("CameraHolder");
    // The difference comes to (1.4, -1.525, 27.2).
    holder->transform()->SetPosition(Vec3(0, 0, 5.7f) - Vec3(-1.4f, 1.525f, -21.5f));
    MathCompiler* compiler = SceneObject::Create("MathCompiler")->AddComponent<MathCompiler>();
    compiler->cameraTf = holder->transform();
    compiler->allLevels = EquationTemplates();
    auto* chose = SceneObject::Create("ChoseController")->AddComponent<ChoseController>();
    chose->mainCamera = camera;
    // The field takes a bit mask, not a layer number, hence the shift.
    chose->answerLayer = 1 << kAnswerLayer;
    SceneObject* blocks = SceneObject::Create("Blocks");
    blocks->transform()->SetPosition({-0.5f, -2.5f, 5.2f});
    SceneObject::Create("InsNumbers", blocks->transform())->AddComponent<InsNumbers>()->numParent =
        NumberBlockTemplates();
    Frame();
    std::vector<int> fired;
    // The handler is attached before the equation is requested, so an early or repeated firing
    // would also be counted.
    Connection c = board->OnblockDestroyed +=
        [&](Board*, const GemMatchEventArgs& e) { fired.push_back(e.Count); };
    compiler->StopAdded(); // template 0: "1 + 1 =", answer 2
    Frame(40);             // the equation has popped in

    // The block must carry a 2 to match the answer of template 0.
    Number* two = PickableBlock(*camera, 2);
    ASSERT_NE(two, nullptr);
    // Pointer input is in pixels, so world points are projected and their depth is dropped.
    auto screen = [&](Vec3 p) {
        Vec3 s = camera->WorldToScreenPoint(p);
        return Vec2(s.x, s.y);
    };
    const Vec3 from = two->transform()->position();
    Transform* slot = FindObjectOfType<Answer>()->transform()->Find("Answer");
    const Vec3 to = slot->position() + Vec3(0.7f, 0, 0); // right of the slot, level with it
    Input::FeedPointerDown(screen(from));
    Frame();
    // Five moves go 0.2 of the way each, with the last exactly at the end point, and a frame after
    // each lets the controller see the pointer pass through that position.
    for (int i = 1; i <= 5; ++i) {
        Input::FeedPointerMove(screen(Vec3::Lerp(from, to, i / 5.0f)));
        Frame();
    }
    // The match must be recognised while the pointer is still down; the release below then acts on
    // it.
    EXPECT_EQ(chose->correctGo.get(), two->go());
    Input::FeedPointerUp(screen(to));
    Frame(60);
    // Sixty frames leave time for the block to settle, and exactly one firing is accepted, so a
    // double trigger fails too.
    EXPECT_EQ(fired.size(), 1u);
}

} // namespace
} // namespace nb
