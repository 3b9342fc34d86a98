/*
 * Checks the camera rig frame by frame: following a target at an offset, damped following, delayed
 * release of the target, shake and the two kinds of zoom. The fixture builds an engine, a player
 * and a rig that follows it, and every test advances time in steps of 0.02 s. The first frame
 * matters, since the rig takes its follow offset there; tests run one frame before they move
 * anything. Tests of shake and zoom first drop the target so that following does not move the rig
 * as well.
 */
#include "behaviours/camera_controller.h"

#include "content/camera_rig.h"
#include "core/a.h"
#include "core/game_controller.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <memory>

namespace nb {
namespace {

constexpr float kStep = 0.02f; // one physics step per frame

class CameraControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = std::make_unique<Engine>();
        GameController::State = GameState::Playing;
        // A fixed seed makes random numbers drawn during a test the same from run to run.
        Random::InitState(7);
        player_ = SceneObject::Create("Player");
        // With the player left at the origin, the rig's position (0, 4, -6) is also the offset
        // expected after the first frame.
        rig_ = BuildCameraRig(nullptr, {0, 4, -6}, {0, 0, 0});
        rig_->followTf = player_->transform();
    }
    void TearDown() override {
        engine_.reset();
        // State is static and outlives the fixture, so it is put back for whichever test comes
        // next.
        GameController::State = GameState::Starting;
    }
    // Simulated time is frames × 0.02 s: 25 frames make 0.5 s and 50 make 1 s.
    void Frame(int frames = 1) { engine_->RunFrames(frames, kStep); }
    Vec3 RigPosition() const { return rig_->tf()->position(); }

    std::unique_ptr<Engine> engine_;
    SceneObject* player_ = nullptr;
    CameraController* rig_ = nullptr;
};

TEST_F(CameraControllerTest, RigIsTheSingleInstanceWithTheMainCameraAsChild) {
    EXPECT_EQ(A::CM(), rig_);
    ASSERT_NE(A::Cam(), nullptr);
    EXPECT_EQ(A::Cam()->transform()->parent(), rig_->tf());
    EXPECT_EQ(rig_->GetCamera(0), A::Cam());
    // Index 0 is the one camera of this rig; a negative index or one past the end gives null.
    for (int outside : {-1, 1, 5})
        EXPECT_EQ(rig_->GetCamera(outside), nullptr) << outside;
}

TEST_F(CameraControllerTest, FollowsAtTheFirstRunOffsetOnlyWhilePlaying) {
    Frame();
    EXPECT_EQ(rig_->offset, (Vec3{0, 4, -6}));
    player_->transform()->SetPosition({1, 0, 10});
    Frame();
    // Target plus offset: (1, 0, 10) + (0, 4, -6) = (1, 4, 4).
    EXPECT_EQ(RigPosition(), (Vec3{1, 4, 4}));

    GameController::State = GameState::Pause;
    player_->transform()->SetPosition({1, 0, 20});
    Frame(3);
    EXPECT_EQ(RigPosition(), (Vec3{1, 4, 4}));
}

TEST_F(CameraControllerTest, NoFollowTargetAtTheFirstRunLeavesTheOffsetZero) {
    rig_->followTf.reset();
    Frame();
    EXPECT_EQ(rig_->offset, Vec3::zero);
    // The offset is not taken again for a target that arrives later, so the rig lands exactly on
    // the target.
    rig_->followTf = player_->transform();
    player_->transform()->SetPosition({0, 0, 3});
    Frame();
    EXPECT_EQ(RigPosition(), (Vec3{0, 0, 3}));
}

// The damped follow works on at most 200 × smoothSpeed units per step and never passes the target.
TEST_F(CameraControllerTest, SmoothFollowIsLimitedAndNeverOvershoots) {
    for (float smoothSpeed : {0.0f, 0.05f, 0.1f, 0.5f}) {
        Vec3 current{0, 0, 0};
        Vec3 target{0, 0, 1000};
        Vec3 vel;
        // The floor of 0.0001 keeps the limit above zero when smoothSpeed is 0: 200 × 0.0001 =
        // 0.02 units, against 20 units for a smoothSpeed of 0.1.
        float limit = 200 * std::max(smoothSpeed, 0.0001f);
        for (int step = 0; step < 400; ++step) {
            // vel is carried from step to step by the caller, so it must start at zero and not be
            // shared between runs.
            Vec3 next = CameraController::SmoothDamp(current, target, vel, smoothSpeed, 200, kStep);
            EXPECT_LE(next.z - current.z, limit + 1e-3f) << smoothSpeed;
            EXPECT_LE(next.z, target.z) << smoothSpeed;
            current = next;
        }
    }
    // At 500 units per second a 0.02 s step would cover 10 units with just 0.1 left to go. The
    // result has to stop on the target and the velocity be cleared, or the next step would carry
    // on past it.
    Vec3 vel{0, 0, 500};
    EXPECT_EQ(CameraController::SmoothDamp({0, 0, 9.9f}, {0, 0, 10}, vel, 0.1f, 200, kStep),
              (Vec3{0, 0, 10}));
    EXPECT_EQ(vel, Vec3::zero);

    rig_->isSmooth = true;
    rig_->smoothSpeed = 0.1f;
    Frame();
    player_->transform()->SetPosition({0, 0, 1000});
    Vec3 before = RigPosition();
    Frame();
    EXPECT_GT(RigPosition().z, before.z);
    // 200 × 0.1 = 20 units is the most one step may cover, however far the target has jumped.
    EXPECT_LE(RigPosition().z - before.z, 20 + 1e-3f);
}

TEST_F(CameraControllerTest, UnFollowClearsTheTargetAfterPointEightSecondsEvenIfReplaced) {
    Frame();
    rig_->UnFollow();
    Frame(25); // 0.5 s
    SceneObject* other = SceneObject::Create("Other");
    // The pending release clears whatever followTf holds when it fires, so a target set during the
    // wait is lost too.
    rig_->followTf = other->transform();
    Frame(13); // 0.76 s
    EXPECT_TRUE(rig_->followTf);
    Frame(3); // 0.82 s
    EXPECT_FALSE(rig_->followTf);
    Vec3 still = RigPosition();
    other->transform()->SetPosition({5, 5, 5});
    Frame(3);
    EXPECT_EQ(RigPosition(), still);
}

TEST_F(CameraControllerTest, ShakeEndsWithTheCameraBackAtTheRig) {
    rig_->followTf.reset();
    Frame();
    rig_->tf()->SetEulerAngles({0, 90, 0});
    rig_->Shake();
    Transform* cam = A::Cam()->transform();
    bool moved = false;
    for (int frame = 0; frame < 24; ++frame) { // 0.48 s of 0.5
        Vec3 local = cam->localPosition();
        // Readings are collected over the whole shake, because the first is taken before any frame
        // has run and may still be zero.
        moved = moved || local != Vec3::zero;
        EXPECT_LE(std::abs(local.x), 0.1f + 1e-5f); // rotated 90° about y: the shake's x is on z
        EXPECT_LE(std::abs(local.y), 0.1f + 1e-5f);
        EXPECT_LE(std::abs(local.z), 0.1f + 1e-5f);
        Frame();
    }
    EXPECT_TRUE(moved);
    // This brings the total to 26 frames, 0.52 s, just past the end of the shake.
    Frame(2);
    EXPECT_EQ(cam->localPosition(), Vec3::zero);
}

TEST_F(CameraControllerTest, ZoomGlidesOncePerRunAtTenUnitsPerSecond) {
    rig_->followTf.reset();
    Frame();
    Vec3 start = RigPosition();
    Vec3 goal = start + Vec3{0, 0, 10}; // 1 s with the defaults
    rig_->Zoom(goal);
    rig_->Zoom(start + Vec3{0, 50, 0}); // ignored: one zoom at a time
    EXPECT_TRUE(CameraController::IsZoom);
    Frame(25);
    // Half the time covers half the distance: the glide is linear, without easing.
    EXPECT_NEAR(RigPosition().z, start.z + 5, 0.05f);
    EXPECT_EQ(RigPosition().y, start.y);
    Frame(24); // 0.98 s
    EXPECT_TRUE(CameraController::IsZoom);
    // 51 frames, 1.02 s: the zoom has ended and the flag is free for another one.
    Frame(2);
    EXPECT_FALSE(CameraController::IsZoom);
    EXPECT_EQ(RigPosition(), goal);
}

TEST_F(CameraControllerTest, ZeroDurationZoomPlacesTheRigAtOnce) {
    rig_->followTf.reset();
    Frame();
    struct Case {
        float zoomMagnitude;
        Vec3 pos;
    };
    // Two ways to a duration of zero: no distance to cover, and a zoomMagnitude of 0. Both must
    // finish inside Zoom() itself, as no frame runs before the checks.
    for (Case c : {Case{10, RigPosition()}, Case{0, Vec3{3, 3, 3}}}) {
        rig_->zoomMagnitude = c.zoomMagnitude;
        rig_->Zoom(c.pos);
        EXPECT_EQ(RigPosition(), c.pos) << c.zoomMagnitude;
        EXPECT_FALSE(CameraController::IsZoom);
    }
}

TEST_F(CameraControllerTest, OffsetZoomEasesTheFollowOffsetTowardsTheRig) {
    Frame();
    rig_->tf()->SetPosition({2, 4, -6}); // 2 units right of the follow point
    // The zoom lasts 0.5 s. After 10 frames (0.2 s) deltaOffset.x is on its way to 2, and after 30
    // frames (0.6 s) it has arrived.
    rig_->StartRoutine(rig_->OffsetZoom(Vec3{2, 4, -6}, 0.5f));
    Frame(10);
    EXPECT_GT(rig_->deltaOffset.x, 0.5f);
    EXPECT_LT(rig_->deltaOffset.x, 2);
    Frame(20);
    EXPECT_NEAR(rig_->deltaOffset.x, 2, 1e-3f);
    player_->transform()->SetPosition({0, 0, 10});
    Frame();
    EXPECT_NEAR(RigPosition().x, 2, 1e-3f); // following at offset + deltaOffset
    // The player's 10 plus the offset's -6 gives 4.
    EXPECT_NEAR(RigPosition().z, 4, 1e-3f);

    rig_->followTf.reset();
    Vec3 before = RigPosition();
    rig_->OffsetZoom(Vec3{9, 9, 9}); // no follow target: nothing happens
    Frame(40);
    EXPECT_EQ(RigPosition(), before);
}

} // namespace
} // namespace nb
