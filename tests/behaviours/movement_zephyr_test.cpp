/*
 * Runs a fighter's movement in a headless engine, one physics step per frame, and checks where it
 * ends up and what it triggers. GoToPosition stores a target and an action; frames in the Playing
 * state move the fighter until it is near enough, then the walk is cleared, the action runs and
 * the scene's challenge starts. Cancel ends a walk early in the same way, with or without the
 * action. Other tests cover steering by the pointer, straight-line steps called by hand, the lane
 * limits, ray probes and the animation speed.
 */
#include "behaviours/movement_zephyr.h"

#include "challenge/math_compiler.h"
#include "content/fighter_rig.h"
#include "core/core_fixture.h"
#include "core/extension_data.h"
#include "core/game_controller.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nb {
namespace {

// At full speed, 10 units per second, one frame covers 0.2.
constexpr float kStep = 0.02f; // one physics step per frame

// A headless engine with its own preferences store (the challenge reads the stored level).
class MovementZephyrTest : public test::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Walks advance only while playing. The state is global, so TearDown puts it back for
        // other tests.
        GameController::State = GameState::Playing;
    }
    void TearDown() override {
        for (SceneObject* equation : equations_)
            DestroyImmediate(equation);
        CoreTest::TearDown();
        GameController::State = GameState::Starting;
    }

    // The body is kinematic and has no gravity, so the fighter changes place only through its own
    // movement code.
    MovementZephyr* Fighter(Vec3 position = Vec3::zero) {
        SceneObject* go = SceneObject::Create("Fighter");
        go->transform()->SetPosition(position);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        return go->AddComponent<MovementZephyr>();
    }
    void Frame(int frames = 1) { engine_->RunFrames(frames, kStep); }
    // The scene's challenge, with the 16 equation templates it needs.
    MathCompiler* Challenge() {
        // Stored before the component is created, because the challenge reads the level.
        ExtensionData::Set(Data::Level, 1);
        auto* challenge = SceneObject::Create("MathCompiler")->AddComponent<MathCompiler>();
        challenge->cameraTf = SceneObject::Create("CameraHolder")->transform();
        for (int i = 0; i < 16; ++i) {
            // Detached templates stay out of the scene, so the fixture keeps them and destroys
            // them in TearDown.
            equations_.push_back(SceneObject::CreateDetached("Equation"));
            challenge->allLevels.push_back(equations_.back());
        }
        return challenge;
    }
    static int CountNamed(const std::string& name) {
        int count = 0;
        SceneObject::ForEachInScenes(
            [&](SceneObject& go) {
                count += go.name == name;
                return true;
            },
            true);
        return count;
    }

    std::vector<SceneObject*> equations_;
};

TEST_F(MovementZephyrTest, TargetWithinArrivalDistanceMovesOnceThenArrives) {
    MathCompiler* challenge = Challenge();
    MovementZephyr* move = Fighter();
    int arrivals = 0;
    move->GoToPosition(Vec3{0, 0, 0.05f}, 0.1f, 1, [&] {
        ++arrivals;
        EXPECT_FALSE(challenge->isStop); // the challenge starts right after the arrival action
    });
    EXPECT_EQ(move->GetSpeed(), 10);
    EXPECT_EQ(CountNamed("Goto"), 1);

    Frame();
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(challenge->isStop);
    EXPECT_FALSE(move->targetPos);
    EXPECT_EQ(move->GetSpeed(), 0);
    EXPECT_EQ(CountNamed("Goto"), 0);
    // The fighter ends 0.15 past the target, outside the arrival distance of 0.1, so arrival was
    // judged from where it stood before this move.
    EXPECT_NEAR(move->tf()->position().z, 10 * kStep, 1e-4f); // the one move of the arrival step

    Frame(5);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(MovementZephyrTest, WalksToAFarPointAndArrivesOnce) {
    MovementZephyr* move = Fighter();
    int arrivals = 0;
    move->GoToPosition(Vec3{0, 0, 5}, 0.5f, 1, [&] { ++arrivals; });
    Frame(10);
    EXPECT_EQ(arrivals, 0);
    EXPECT_NEAR(move->tf()->position().z, 10 * 10 * kStep, 1e-3f);
    // Forty steps could cover 8 units, so a position near 5 shows that the walk really ended. The
    // upper bound allows for one step beyond the target.
    Frame(30);
    EXPECT_EQ(arrivals, 1);
    EXPECT_GT(move->tf()->position().z, 4.5f);
    EXPECT_LT(move->tf()->position().z, 5.0f + 10 * kStep);
}

TEST_F(MovementZephyrTest, SecondWalkReplacesTheFirstMarkerAndAction) {
    MovementZephyr* move = Fighter();
    std::vector<std::string> ran;
    move->GoToPosition(Vec3{0, 0, 3}, 0.5f, 1, [&] { ran.push_back("first"); });
    // Its target is already within 0.5, so the next frame arrives and would also reveal the first
    // action if that were still stored.
    move->GoToPosition(Vec3{0, 0, 0.1f}, 0.5f, 1, [&] { ran.push_back("second"); });
    Frame();
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    EXPECT_EQ(CountNamed("Goto"), 0);

    // Both new targets are out of reach for one frame, so the walk is still under way and exactly
    // one marker, the later one, must remain.
    move->GoToPosition(Vec3{0, 0, 3}, 0.5f, 1, [&] { ran.push_back("third"); });
    move->GoToPosition(Vec3{0, 0, 4}, 0.5f, 1, [&] { ran.push_back("fourth"); });
    Frame();
    EXPECT_EQ(CountNamed("Goto"), 1);
    EXPECT_EQ(move->targetPos->transform()->position().z, 4);
}

TEST_F(MovementZephyrTest, CancelStopsTheWalkWithOrWithoutTheArrivalAction) {
    struct Case {
        bool cancelAfterInvoke;
        int expectedRuns;
    };
    MathCompiler* challenge = Challenge();
    // True drops the stored action without running it; false runs it once. The target is 3 away,
    // so the single frame before Cancel cannot arrive by itself.
    for (Case c : {Case{true, 0}, Case{false, 1}}) {
        MovementZephyr* move = Fighter();
        int runs = 0;
        move->GoToPosition(Vec3{0, 0, 3}, 0.5f, 1, [&] { ++runs; });
        Frame();
        // Cleared by hand so that the check after Cancel proves this call started the challenge;
        // the previous round leaves the flag set.
        challenge->isStop = false;
        move->Cancel(c.cancelAfterInvoke);
        EXPECT_EQ(runs, c.expectedRuns) << c.cancelAfterInvoke;
        EXPECT_TRUE(challenge->isStop) << c.cancelAfterInvoke; // the next challenge has started
        EXPECT_EQ(challenge->curPower, 15);
        EXPECT_EQ(move->GetSpeed(), 0);
        EXPECT_FALSE(move->targetPos);
        EXPECT_EQ(bool(move->afterGoAction), !c.cancelAfterInvoke); // kept after running
        float z = move->tf()->position().z;
        Frame(3);
        EXPECT_NEAR(move->tf()->position().z, z, 1e-4f);
        Destroy(move->go());
        Frame();
    }
}

TEST_F(MovementZephyrTest, ArrivalActionMayStartTheNextWalk) {
    MovementZephyr* move = Fighter();
    int second = 0;
    move->GoToPosition(Vec3{0, 0, 0.05f}, 0.1f, 1, [&] {
        // Starting a walk from inside the action works only if the old target and speed are
        // cleared before the action runs. Clean-up afterwards would wipe out the new walk.
        move->GoToPosition(Vec3{0, 0, 1}, 0.3f, 1, [&] { ++second; });
    });
    Frame();
    ASSERT_TRUE(move->targetPos); // Cancel's own clean-up ran before the action
    EXPECT_EQ(move->GetSpeed(), 10);
    Frame(10);
    EXPECT_EQ(second, 1);
}

// Arrival is measured from the fighter to the target's point at height 0.
TEST_F(MovementZephyrTest, HighTargetIsMeasuredAtGroundHeight) {
    struct Case {
        float startY;
        bool arrives;
    };
    for (Case c : {Case{0, true}, Case{1, false}}) {
        MovementZephyr* move = Fighter({0, c.startY, 0});
        bool arrived = false;
        // Speed 0 keeps the fighter in place, so the start height alone decides. From y = 0 the
        // ground point (0, 0, 0.2) is 0.2 away and within 0.5; from y = 1 it is about 1.02 away.
        // The target's own height of 5 plays no part.
        move->GoToPosition(Vec3{0, 5, 0.2f}, 0.5f, 0, [&] { arrived = true; });
        Frame(20);
        EXPECT_EQ(arrived, c.arrives) << c.startY;
        Destroy(move->go());
        Frame();
    }

    MovementZephyr* move = Fighter();
    move->GoToPosition(Vec3{5, 50, 0}, 0.5f, 1, nullptr);
    Frame(20);
    Vec3 forward = move->tf()->forward();
    EXPECT_NEAR(forward.y, 0, 1e-4f); // heads for the point below the target
    EXPECT_GT(forward.x, 0.05f);
}

TEST_F(MovementZephyrTest, WalkPausesOutsidePlayAndStopsWhenTheTargetIsGone) {
    MovementZephyr* move = Fighter();
    int arrivals = 0;
    move->GoToPosition(Vec3{0, 0, 0.05f}, 0.1f, 1, [&] { ++arrivals; });
    // The target is already within reach, so only the pause can hold back the arrival.
    GameController::State = GameState::Pause;
    Frame(3);
    EXPECT_EQ(arrivals, 0);
    EXPECT_TRUE(move->targetPos);
    GameController::State = GameState::Playing;
    Frame();
    EXPECT_EQ(arrivals, 1);

    SceneObject* goal = SceneObject::Create("Goal");
    goal->transform()->SetPosition({0, 0, 3});
    // This overload walks to a live object instead of a fixed point. When the object is destroyed
    // the walk ends where it is, without running the arrival action.
    move->GoToPosition(goal, 0.5f, 1, [&] { ++arrivals; });
    Frame(2);
    Destroy(goal);
    Frame();
    float z = move->tf()->position().z;
    Frame(5);
    EXPECT_NEAR(move->tf()->position().z, z, 1e-4f);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(MovementZephyrTest, SteeringAnchorFollowsTheFingerAtTheStickRadius) {
    MovementZephyr* move = Fighter();
    move->SetControlAble(true);
    move->SetSpeed(1);
    Input::FeedPointerDown({500, 300});
    Frame();
    EXPECT_EQ(move->mp, (Vec3{500, 300, 0}));
    // The anchor stays at the press point until the finger is more than 100 px away, then trails
    // at that distance: at 600 it is still at 500, at 650 it moves to 550, and at 800 it reaches
    // 700.
    for (float x = 550; x <= 800; x += 50) {
        Input::FeedPointerMove({x, 300});
        Frame();
    }
    EXPECT_EQ(move->mp, (Vec3{700, 300, 0}));
    EXPECT_NEAR(move->tf()->forward().x, 1, 1e-4f);
    float x = move->tf()->position().x;

    Input::FeedPointerMove({690, 300}); // 10 px back: behind the anchor now
    Frame(2);
    EXPECT_NEAR(move->tf()->forward().x, -1, 1e-4f);
    EXPECT_LT(move->tf()->position().x, x);

    Input::FeedPointerMove({690, 400}); // up the screen walks along +z
    Frame(2);
    EXPECT_GT(move->tf()->forward().z, 0.9f);
    Input::FeedPointerUp({690, 400});
    Frame();
}

TEST_F(MovementZephyrTest, SteeringWithALookTargetFacesItAndMovesByTheStick) {
    MovementZephyr* move = Fighter();
    SceneObject* look = SceneObject::Create("Look");
    // The look target's height of 3 must not tilt the fighter; the expected direction below leaves
    // y out.
    look->transform()->SetPosition({-10, 3, 0});
    move->LookTarget = look;
    move->SetControlAble(true);
    move->SetSpeed(1);
    Input::FeedPointerDown({100, 100});
    Frame();
    Input::FeedPointerMove({100, 180}); // the stick points up the screen
    Frame(30);
    Vec3 position = move->tf()->position();
    EXPECT_NEAR(position.x, 0, 1e-3f); // screen y drives world z, whatever the facing
    // The stick is 80 px out, inside its radius of 100, yet the fighter covers the full 0.2 per
    // frame: here the deflection gives the direction but does not scale the speed.
    EXPECT_NEAR(position.z, 30 * 10 * kStep, 1e-3f);
    Vec3 toLook = Vec3{-10 - position.x, 0, -position.z}.normalized();
    EXPECT_GT(Vec3::Dot(move->tf()->forward(), toLook), 0.99f);
}

TEST_F(MovementZephyrTest, StraightLineStepLandsOnThePointAndArrives) {
    MovementZephyr* move = Fighter();
    int arrivals = 0;
    // Passing true instead of a distance selects the straight-line walk. It makes no marker, and
    // MoveNoLook has to be called for every step.
    move->GoToPosition(Vec3{0, 0, 0.3f}, true, 1, [&] { ++arrivals; });
    EXPECT_FALSE(move->targetPos);
    move->MoveNoLook();
    Frame();
    EXPECT_NEAR(move->tf()->position().z, 0.2f, 1e-4f);
    EXPECT_EQ(arrivals, 0);
    // Only 0.1 is left, less than a full step of 0.2, so the step is cut short to land on the
    // point.
    move->MoveNoLook();
    Frame();
    EXPECT_NEAR(move->tf()->position().z, 0.3f, 1e-4f);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(MovementZephyrTest, ClampPositionKeepsTheFighterInsideTheLane) {
    struct Case {
        float x, expected;
    };
    // The lane runs from -10.1 to 10.1 with both ends allowed. The new position can be read at
    // once, without a frame.
    for (Case c : {Case{-12, -10.1f}, Case{10.1f, 10.1f}, Case{3, 3}, Case{15, 10.1f}}) {
        MovementZephyr* move = Fighter({c.x, 1, 2});
        move->ClampPosition();
        EXPECT_NEAR(move->tf()->position().x, c.expected, 1e-5f) << c.x;
        EXPECT_EQ(move->tf()->position().z, 2);
        Destroy(move->go());
        Frame();
    }
}

TEST_F(MovementZephyrTest, GroundAndFrontProbes) {
    SceneObject* ground = SceneObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    // One unit high and centred at -0.5, so the ground's surface lies at y = 0.
    ground->AddComponent<BoxCollider>()->SetSize({50, 1, 50});
    struct Case {
        float y;
        bool grounded, onAir;
    };
    // The two probes are not opposites: at 0.5 above the ground the fighter is neither grounded
    // nor on air.
    for (Case c : {Case{0, true, false}, Case{0.5f, false, false}, Case{1.5f, false, true}}) {
        MovementZephyr* move = Fighter({0, c.y, 0});
        Frame();
        EXPECT_EQ(move->IsGrounded(), c.grounded) << c.y;
        EXPECT_EQ(move->IsOnAir(), c.onAir) << c.y;
        Destroy(move->go());
        Frame();
    }

    SceneObject* low = SceneObject::Create("LowWall");
    low->transform()->SetPosition({0, 0.25f, 3});
    auto* wall = low->AddComponent<BoxCollider>();
    // The wall spans heights 0 to 0.5 and its front face is at z = 2.9, which a probe of length 5
    // reaches and one of length 2 does not.
    wall->SetSize({4, 0.5f, 0.2f});
    MovementZephyr* move = Fighter();
    Frame();
    EXPECT_EQ(move->FrontRayCast(5), wall); // only the lowest ray reaches it
    EXPECT_EQ(move->FrontRayCast(2), nullptr);
    low->transform()->SetPosition({0, 1.75f, 3}); // now only the highest
    Frame();
    EXPECT_EQ(move->FrontRayCast(5), wall);
}

TEST_F(MovementZephyrTest, TheWalkDrivesTheAnimationSpeed) {
    SceneObject* fighter = BuildFighter(nullptr, false, Color::red);
    auto* move = fighter->GetComponent<MovementZephyr>();
    auto* animator = fighter->GetComponent<Animator>();
    ASSERT_TRUE(move->animationController);
    // The animator shows the fraction 0.5 as soon as the walk is ordered, and 1 once a frame has
    // moved the fighter.
    move->GoToPosition(Vec3{0, 0, 5}, 0.5f, 0.5f, nullptr);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.5f); // the speed fraction
    Frame();
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1); // walking
    move->Cancel(true);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0);
}

} // namespace
} // namespace nb
