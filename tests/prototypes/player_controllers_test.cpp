/*
 * Drives three drag controllers for a ball through scripted and hand-fed pointer input and checks
 * the body they move. Each test puts a fresh ball in a headless engine, feeds pointer events, runs
 * frames and then reads position, rotation and velocity off the Rigidbody. Screen x maps to world
 * x and screen y to world z. A controller runs while its own isPlaying flag is set or the global
 * state is Playing, so the fixture starts outside Playing to let the flag decide.
 */
#include "prototypes/player_controllers.h"

#include "core/game_controller.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "support/near.h"

#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <memory>

namespace nb {
namespace {

constexpr test::Near ExpectNear{1e-3f};
constexpr float kStep = 0.02f; // one physics step per frame

// A headless engine with input polled each frame, outside the Playing state, and a ball that
// carries the controller under test.
class ControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        UiSystem::JoinFrame(); // input polled once per frame, also when a camera joins too
        GameController::State = GameState::Starting;
    }
    void TearDown() override {
        Input::Reset();
        GameController::State = GameState::Starting;
    }

    // Points body at the newest ball, so Position() and Forward() follow that one. isPlaying is
    // set before the first frame runs, which lets a test pick a stopped controller from the start.
    template <class Controller> Controller* Ball(Vec3 at, bool isPlaying = true) {
        SceneObject* go = SceneObject::Create("Ball");
        go->transform()->SetPosition(at);
        go->AddComponent<SphereCollider>()->SetRadius(0.5f);
        body = go->AddComponent<Rigidbody>();
        auto* controller = go->AddComponent<Controller>();
        controller->isPlaying = isPlaying;
        return controller;
    }
    void Frame(int frames = 1, float dt = kStep) { engine.RunFrames(frames, dt); }
    // Keeps a shared pointer to its own copy of the script so that finished() can be asked after
    // each frame while Input plays it. The frame that finishes the script is the last one run, so
    // a move still waiting for a physics step needs another Frame() from the caller.
    void Play(const InputScript& script, float dt = kStep) {
        auto playing = std::make_shared<InputScript>(script);
        Input::Play(playing);
        while (!playing->finished())
            Frame(1, dt);
    }
    Vec3 Position() const { return body->position(); }
    Vec3 Forward() const { return body->rotation() * Vec3::forward; }

    Engine engine;
    // Set by Ball(). After DestroyImmediate on its object it must not be used until the next
    // Ball() call.
    Rigidbody* body = nullptr;
};

TEST_F(ControllerTest, FirstRunSwitchesGravityOffAndHoldsHeightAndTurning) {
    Ball<PlayerSmashController>({0, 2, 0});
    Frame();
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(body->constraints(), kFreezePositionY | kFreezeRotation);
    // Fifty frames of 0.02 s are one second of physics. The height is compared exactly, since with
    // gravity off and y frozen nothing may shift it at all.
    Frame(50);
    EXPECT_EQ(Position().y, 2.0f);
}

// ------------------------------------------------------------------------------------ smash

TEST_F(ControllerTest, SmashMovesByTheDragScaledAndLeavesTheVelocityAloneOtherwise) {
    const struct {
        const char* name;
        Vec2 from, to;
        GameState state;
        bool isPlaying;
        // Expected shift in world units, at 50 px to the unit: a drag of (100, 50) px gives (2, 0,
        // 1).
        Vec3 moved;
    } cases[] = {
        {"right and up", {100, 100}, {200, 150}, GameState::Starting, true, {2, 0, 1}},
        {"left and down", {300, 300}, {250, 200}, GameState::Starting, true, {-1, 0, -2}},
        {"while Playing without its flag", {100, 100}, {150, 100}, GameState::Playing, false, {1, 0, 0}},
        {"outside Playing without its flag: nothing", {100, 100}, {200, 150}, GameState::Pause, false, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameController::State = c.state;
        Ball<PlayerSmashController>({1, 0, 1}, c.isPlaying);
        Frame();
        Play(InputScript().Drag(c.from, c.to, 5));
        Frame(); // the last frame's move is carried out by the next physics step
        ExpectNear(Position(), Vec3(1, 0, 1) + c.moved);

        // The drag is over and no pointer event arrives in this frame, so a running controller
        // leaves the velocity as set, while a stopped one clears it.
        body->SetVelocity({3, 0, 0});
        Frame();
        const bool running = c.isPlaying || c.state == GameState::Playing;
        EXPECT_EQ(body->velocity(), running ? Vec3(3, 0, 0) : Vec3::zero);
        // The next case starts at the same point, so a ball left behind would overlap the new one
        // and answer the same drag.
        DestroyImmediate(body->sceneObject());
    }
}

TEST_F(ControllerTest, SmashStopsOnRelease) {
    Ball<PlayerSmashController>({0, 0, 0});
    Frame();
    Input::FeedPointerDown({100, 100});
    Frame();
    body->SetVelocity({0, 0, 3});
    Input::FeedPointerMove({110, 100});
    Frame();
    EXPECT_EQ(body->velocity(), Vec3(0, 0, 3)) << "a physics move keeps the velocity";
    // The release is at the point of the last move, so it adds no drag and the zero velocity comes
    // from the release alone.
    Input::FeedPointerUp({110, 100});
    Frame();
    EXPECT_EQ(body->velocity(), Vec3::zero);
}

TEST_F(ControllerTest, SmashLosesNoDragInFramesWithoutAPhysicsStep) {
    Ball<PlayerSmashController>({0, 0, 0});
    Frame();
    const float dt = kStep / 3; // two frames in three have no physics step
    // The drag of (300, 150) px must arrive as (6, 0, 3). Moves from frames without a step have to
    // add up until the next step; keeping just the latest would leave the ball short.
    Play(InputScript().Drag({100, 100}, {400, 250}, 20), dt);
    // Three frames of a third of a step make one whole step, which carries out what is still
    // pending.
    Frame(3, dt);
    ExpectNear(Position(), {6, 0, 3});
}

// ------------------------------------------------------------------------------------ sweep

TEST_F(ControllerTest, SweepNeverPressedHeadsForTheOriginSlowingAsItCloses) {
    const struct {
        Vec3 start;
        // Speed is 10 times distance / 10, capped at 10, pointed at the origin. From (-3, 0, 4)
        // the distance is 5, so the speed is 5 along (0.6, 0, -0.8), giving (3, 0, -4).
        Vec3 velocity;
    } cases[] = {
        {{20, 0, 0}, {-10, 0, 0}}, // beyond disTh: full speed
        {{0, 0, 10}, {0, 0, -10}}, // at disTh
        {{5, 0, 0}, {-5, 0, 0}},   // half way in: half speed
        {{-3, 0, 4}, {3, 0, -4}},
    };
    for (const auto& c : cases) {
        auto* sweep = Ball<PlayerSweepController>(c.start);
        Frame();
        EXPECT_EQ(sweep->pos, Vec3::zero);
        // The distance matches the start point although a frame has run, so it is measured before
        // the ball moves.
        EXPECT_NEAR(sweep->dis, c.start.magnitude(), 1e-4f);
        ExpectNear(Forward(), -c.start.normalized());
        ExpectNear(body->velocity(), c.velocity);
        DestroyImmediate(body->sceneObject());
    }
}

TEST_F(ControllerTest, SweepSnapsOntoATargetWithinATenthAndStops) {
    auto* sweep = Ball<PlayerSweepController>({0.05f, 0, 0});
    Frame();
    EXPECT_EQ(Position(), Vec3::zero);
    EXPECT_EQ(body->velocity(), Vec3::zero);
    EXPECT_LT(sweep->dis, PlayerSweepController::kSnapDistance);
}

TEST_F(ControllerTest, SweepTargetFollowsTheWholeDragSinceThePressThenIsReached) {
    auto* sweep = Ball<PlayerSweepController>({0, 0, 0});
    Frame();
    Input::FeedPointerDown({100, 100});
    Frame();
    EXPECT_EQ(sweep->staPos, Vec3::zero);
    // Five moves end 250 px right and 50 px up of the press, which is (5, 0, 1). The last move
    // alone is worth (1, 0, 0), so a target built from one frame's drag would fail.
    for (int x = 150; x <= 350; x += 50) {
        Input::FeedPointerMove({float(x), 150});
        Frame();
    }
    ExpectNear(sweep->pos, {5, 0, 1}); // staPos + the whole drag, not this frame's
    ExpectNear(sweep->staPos, Vec3::zero);
    EXPECT_GT(Position().x, 0) << "already chasing";
    Input::FeedPointerUp({350, 150});
    // Unlike smash, the chase goes on after the release. Within 10 units the speed equals the
    // distance left, so about 5.1 units shrink to the snap distance in roughly 4 s; 600 frames
    // give 12 s.
    Frame(600);
    EXPECT_EQ(Position(), sweep->pos) << "put exactly on the target";
    EXPECT_EQ(body->velocity(), Vec3::zero);
}

// ----------------------------------------------------------------------------------- vortex

TEST_F(ControllerTest, VortexFacesTheStickAndMovesByItsDeflection) {
    const Vec2 press{300, 300};
    const struct {
        const char* name;
        Vec2 finger;
        Vec3 forward, velocity;
        // Where the stick's centre, mp, should end up. The radius is 100 px: a finger 300 px above
        // the press pulls the centre up 200 px, to y = 500, while a finger within the radius
        // leaves it at the press.
        Vec2 anchor;
    } cases[] = {
        {"50 px up: +z at half speed", {300, 350}, {0, 0, 1}, {0, 0, 5}, press},
        {"300 px up: full speed, the anchor trails by the radius", {300, 600}, {0, 0, 1}, {0, 0, 10}, {300, 500}},
        {"right: +x", {400, 300}, {1, 0, 0}, {10, 0, 0}, press},
        {"down and left", {240, 220}, {-0.6f, 0, -0.8f}, {-6, 0, -8}, press},
        {"left, a quarter out", {275, 300}, {-1, 0, 0}, {-2.5f, 0, 0}, press},
    };
    auto* vortex = Ball<PlayerVortexController>({0, 0, 0});
    Frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One ball serves all the cases, so each press has to bring the centre back from wherever
        // the case before dragged it.
        Input::FeedPointerDown(press);
        Frame();
        Input::FeedPointerMove(c.finger);
        Frame();
        ExpectNear(Forward(), c.forward);
        ExpectNear(body->velocity(), c.velocity);
        EXPECT_NEAR(vortex->mp.x, c.anchor.x, 1e-3f);
        EXPECT_NEAR(vortex->mp.y, c.anchor.y, 1e-3f);
        Input::FeedPointerUp(c.finger);
        Frame();
        EXPECT_EQ(body->velocity(), Vec3::zero);
    }
}

TEST_F(ControllerTest, VortexAtRestKeepsItsHeadingAndStandsStill) {
    Ball<PlayerVortexController>({0, 0, 0});
    // A heading other than the default shows that a stick with no deflection, which has no
    // direction, leaves the rotation alone instead of resetting it.
    body->sceneObject()->transform()->SetRotation(Quat::Euler(0, 45, 0));
    Frame();
    Input::FeedPointerDown({300, 300});
    Frame(3);
    ExpectNear(Forward(), Quat::Euler(0, 45, 0) * Vec3::forward);
    EXPECT_EQ(body->velocity(), Vec3::zero);
}

TEST_F(ControllerTest, VortexOutsidePlayingWithoutItsFlagIsHeldStill) {
    Ball<PlayerVortexController>({0, 0, 0}, false);
    Frame();
    Input::FeedPointerDown({300, 300});
    Frame();
    body->SetVelocity({0, 0, 4});
    // Were the controller running, 100 px up would mean 10 units per second along +z. The zero
    // also shows that the 4 set by hand is wiped.
    Input::FeedPointerMove({300, 400});
    Frame();
    EXPECT_EQ(body->velocity(), Vec3::zero);
    EXPECT_EQ(Forward(), Vec3::forward);
}

} // namespace
} // namespace nb
