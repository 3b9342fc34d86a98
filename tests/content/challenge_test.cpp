/*
 * Plays one equation of the built challenge through the pointer, under the game's own camera.
 * SetUp replaces the base fixture's board and turn manager with those of BuildChallenge, then runs
 * a frame in the Playing state. The test projects world points to the screen, drags the right
 * block beside the slot and waits for the board's event.
 */
#include "content/challenge.h"

#include "challenge/challenge_fixture.h"
#include "challenge/chose_controller.h"
#include "content/camera_rig.h"
#include "content/equations.h"
#include "platform/camera.h"
#include "platform/resources.h"
#include "presentation/camera_controller.h"

#include <gtest/gtest.h>

#include <vector>

namespace nb {
namespace {

// The built challenge under the game's camera rig, played by the pointer.
class ChallengeContentTest : public test::ChallengeTest {
  protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        // Removed at once, before the build, so that two boards and two turn managers never stand
        // side by side.
        DestroyImmediate(board->go()); // the builder makes its own
        DestroyImmediate(turns->go());
        // The camera comes first because BuildChallenge takes it.
        camera = BuildCameraRig()->GetCamera(0);
        made = BuildChallenge(camera);
        board = made.board;
        turns = made.turns;
        GameController::State = GameState::Playing;
        Frame();
    }
    void TearDown() override {
        Resources::Clear();
        ChallengeTest::TearDown();
    }
    // The z test matters because a point behind the camera can still give x and y between 0 and 1.
    bool InView(Vec3 world) {
        Vec3 v = camera->WorldToViewportPoint(world);
        return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0;
    }
    Vec2 Screen(Vec3 world) {
        Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    Camera* camera = nullptr;
    ChallengeObjects made;
};

TEST_F(ChallengeContentTest, EquationsAndBlocksStandInViewAndTheRightBlockAnswers) {
    std::vector<int> fired;
    Connection c = board->OnblockDestroyed +=
        [&](Board*, const GemMatchEventArgs& e) { fired.push_back(e.Count); };
    made.compiler->StopAdded(); // "1 + 1 =", answer 2
    Frame(40);

    Answer* slot = FindObjectOfType<Answer>();
    ASSERT_NE(slot, nullptr);
    const Vec3 slotPoint = slot->transform()->Find("Answer")->position();
    EXPECT_TRUE(InView(slotPoint));
    EXPECT_TRUE(InView(slot->transform()->parent()->Find("Equation")->position()));

    std::vector<Number*> blocks = FindObjectsOfType<Number>();
    ASSERT_EQ(blocks.size(), 50u);
    int inView = 0;
    // A bool adds 0 or 1, so this counts the visible blocks.
    for (Number* block : blocks)
        inView += InView(block->transform()->position());
    EXPECT_GE(inView, 45) << "a few may sit at the edges";
    Number* two = PickableBlock(*camera, 2);
    ASSERT_NE(two, nullptr);

    // Down on the block, along to the right of the slot at its height, and let go.
    const Vec3 from = two->transform()->position();
    const Vec3 beside = slotPoint + Vec3(0.8f, 0, 0);
    Input::FeedPointerDown(Screen(from));
    Frame();
    // One move per frame in six equal steps; the last has i / 6 = 1 and so ends exactly beside the
    // slot.
    for (int i = 1; i <= 6; ++i) {
        Input::FeedPointerMove(Screen(Vec3::Lerp(from, beside, i / 6.0f)));
        Frame();
    }
    // The block is already taken as the right one while the pointer is still down; letting go
    // comes after.
    EXPECT_EQ(made.chose->correctGo.get(), two->go());
    Input::FeedPointerUp(Screen(beside));
    Frame(90);
    // Exactly one event: the answer must not fire again during the 90 frames.
    EXPECT_EQ(fired.size(), 1u);
}

} // namespace
} // namespace nb
