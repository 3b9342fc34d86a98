#include "e2e/game_fixture.h"
#include "ui/tutorial_hand.h"

#include <cmath>
#include <limits>

namespace nb {
namespace {

using test::GameTest;

// The hand while it is shown.
SceneObject* ShownHand() { return SceneObject::Find("Canvas/Tutorial/Path/Hand"); }

// Screen pixels of a world point (the canvas's world space is the screen's).
Vec2 OnScreen(Vec3 world) {
    Vec3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

float Distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }

TEST_F(GameTest, TheTutorialHandShowsTheFirstChallengeOfAFreshPlayerAndNeverAgain) {
    StartPlay();
    EXPECT_EQ(ShownHand(), nullptr) << "not before the challenge";
    Answer* answer = WaitForEquation();
    ASSERT_NE(answer, nullptr);
    SceneObject* hand = ShownHand();
    ASSERT_NE(hand, nullptr) << "the first challenge of a fresh player's first level";

    // Its path runs from a free block of the answer's digit to the slot.
    auto* path = hand->transform()->parent()->sceneObject()->GetComponent<TutorialHand>();
    ASSERT_EQ(path->points.size(), 2u);
    const Vec3 from = path->transform()->TransformPoint(path->points[0]);
    const Vec3 to = path->transform()->TransformPoint(path->points[1]);
    float nearestBlock = std::numeric_limits<float>::max();
    for (Number* block : FindObjectsOfType<Number>())
        if (block->number == answer->answer && block->GetComponent<Rigidbody>())
            nearestBlock =
                std::min(nearestBlock, Distance(OnScreen(block->transform()->position()), {from.x, from.y}));
    EXPECT_LT(nearestBlock, 1) << "starts on a block showing " << answer->answer;
    Transform* slot = nullptr;
    for (Transform* child : answer->transform()->children())
        if (child->sceneObject()->name == "Answer") slot = child;
    ASSERT_NE(slot, nullptr);
    EXPECT_LT(Distance(OnScreen(slot->position()), {to.x, to.y}), 1) << "ends on the slot";

    // It moves along the path, and a wrong block does not end the lesson.
    const Vec3 before = hand->transform()->position();
    Step(10);
    EXPECT_GT((hand->transform()->position() - before).magnitude(), 20);
    ASSERT_TRUE(DragDigit(*answer, (answer->answer + 1) % 10));
    Step(40);
    EXPECT_NE(ShownHand(), nullptr);
    EXPECT_FALSE(ExtensionData::Get<bool>(Data::IsTutorialShown));

    // The first right block ends it, for good.
    ASSERT_TRUE(DragDigit(*answer, answer->answer));
    EXPECT_EQ(ShownHand(), nullptr);
    EXPECT_TRUE(ExtensionData::Get<bool>(Data::IsTutorialShown));
    for (int exchange = 0; exchange < 2; ++exchange) {
        ASSERT_TRUE(AnswerNext()) << exchange;
        EXPECT_EQ(ShownHand(), nullptr) << "challenge " << exchange + 2;
    }

    // A new run on the same store starts level 1 again, without the hand.
    engine_->LoadSceneNow(kMainScene);
    StartPlay();
    ASSERT_EQ(GameController::Level, 1);
    ASSERT_NE(WaitForEquation(), nullptr);
    Step(30);
    EXPECT_EQ(ShownHand(), nullptr);
}

TEST_F(GameTest, TheTutorialHandIsForTheFirstLevelOnly) {
    ExtensionData::Set(Data::Level, 2);
    engine_->LoadSceneNow(kMainScene);
    StartPlay();
    ASSERT_NE(WaitForEquation(), nullptr);
    Step(30);
    EXPECT_EQ(ShownHand(), nullptr);
    EXPECT_FALSE(ExtensionData::Get<bool>(Data::IsTutorialShown)) << "not shown, so not remembered";
}

} // namespace
} // namespace nb
