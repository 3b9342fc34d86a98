/*
 * Checks the static shortcuts of A, the component lookups a behaviour gets from MB, and the
 * conversion of a transform into a Tf record. All tests but the last run on CoreTest, which gives
 * each one a new engine, clean input and an empty store; the last one uses plain TEST because it
 * needs no scene. The fixture adds a recording vibrator, so feedback is asserted as a list of
 * requests.
 */
#include "core/a.h"

#include "core/ad_manager.h"
#include "core/core_fixture.h"
#include "core/type_cast.h"
#include "platform/camera.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vibration.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

using test::CoreTest;

class ATest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        auto recorder = std::make_unique<RecordingVibrator>();
        // The raw pointer is taken before the move: Vibration receives the unique_ptr, but the
        // tests still have to read the requests.
        vibrator_ = recorder.get();
        Vibration::Install(std::move(recorder));
    }
    void TearDown() override {
        // Undone before the base teardown, in the reverse order of SetUp.
        Vibration::Install(nullptr);
        CoreTest::TearDown();
    }
    RecordingVibrator* vibrator_ = nullptr;
};

TEST_F(ATest, StatePredicatesReadTheCurrentState) {
    using Predicate = bool (*)();
    // Listed in the numeric order of GameState, so predicate p must hold for state p and for no
    // other. A new state needs its predicate in the same position.
    const Predicate predicates[] = {&A::IsStarting, &A::IsPlaying,  &A::IsPause,   &A::IsLevelCompleted,
                                    &A::IsGameOver, &A::IsSettings, &A::IsShifting};
    for (int state = 0; state < 7; ++state) {
        GameController::State = GameState(state);
        for (int p = 0; p < 7; ++p)
            EXPECT_EQ(predicates[p](), p == state) << state << " " << p;
    }
}

TEST_F(ATest, PointerShortcutsFollowInput) {
    AddController()->isStartButton = true;
    // Fed input is seen only after the fixture's Input hook polls it, so each group of
    // expectations follows a Frame().
    Input::FeedPointerDown({30, 40});
    Frame();
    EXPECT_TRUE(A::IsDown());
    EXPECT_TRUE(A::IsClick());
    EXPECT_FALSE(A::IsUp());
    EXPECT_EQ(A::MP(), (Vec3{30, 40, 0}));
    EXPECT_FLOAT_EQ(A::DT(), 1 / 60.0f);
    // No event is fed for this frame: the press itself is over, but the pointer is still held, so
    // IsDown turns false while IsClick stays true.
    Frame();
    EXPECT_FALSE(A::IsDown()) << "a press is seen in one frame only";
    EXPECT_TRUE(A::IsClick());
    Input::FeedPointerUp({30, 40});
    Frame();
    EXPECT_TRUE(A::IsUp());
    EXPECT_FALSE(A::IsClick());
}

TEST_F(ATest, StartCentresItems) {
    EXPECT_EQ(A::Start(1), 0.0f);
    EXPECT_EQ(A::Start(3), -1.0f);
    // The result is -(n - 1) / 2, the place of the first of n items one unit apart and centred on
    // 0: four items stand at -1.5, -0.5, 0.5 and 1.5.
    EXPECT_EQ(A::Start(4), -1.5f);
}

TEST_F(ATest, NamedFeedbackObeysTheVibrationSwitch) {
    using R = VibrationRequest;
    // A single request fills the duration and leaves the pattern empty; the pattern helper below
    // does the opposite with a duration of 0.
    auto single = [](int64_t ms) { return R{R::Kind::Single, ms, {}, -1}; };
    auto pattern = [](std::vector<int64_t> p) { return R{R::Kind::Pattern, 0, std::move(p), -1}; };
    struct Case {
        Vib vib;
        std::vector<R> requests;
    };
    // The last row casts 9, a value beyond the named ones, and expects no request at all.
    const Case cases[] = {
        {Vib::Success, {pattern({20, 20})}},
        {Vib::Warning, {pattern({10, 10})}},
        {Vib::Error, {pattern({20, 20, 20})}},
        {Vib::Light, {single(10)}},
        {Vib::Medium, {single(15)}},
        {Vib::Heavy, {single(20)}},
        {Vib(9), {}},
    };
    GameController::IsVibration = true;
    for (const Case& c : cases) {
        vibrator_->Clear();
        A::Vibrate(c.vib);
        EXPECT_EQ(vibrator_->requests(), c.requests) << int(c.vib);
    }

    // The switch silences the named feedback only. Vibrate with a plain duration still sends its
    // 20 ms request while it is off.
    GameController::IsVibration = false;
    vibrator_->Clear();
    A::Vibrate(Vib::Heavy);
    EXPECT_TRUE(vibrator_->requests().empty());
    A::Vibrate(20);
    EXPECT_EQ(vibrator_->requests(), (std::vector<R>{single(20)})) << "a duration always vibrates";
}

TEST_F(ATest, AccessorsReachTheController) {
    GameController* gc = AddController();
    gc->followType = FollowType::HudPointer;
    EXPECT_EQ(A::GC(), gc);
    EXPECT_EQ(A::FollowType(), FollowType::HudPointer);
    EXPECT_NE(A::AD(), nullptr);
}

// An empty subclass is enough, because rb, go and tf all come from MB.
class Mover : public MB {};

TEST_F(ATest, RigidBodyIsLookedUpAgainOnceTheCachedOneIsGone) {
    SceneObject* go = SceneObject::Create("Mover");
    Mover* mover = go->AddComponent<Mover>();
    // A failed lookup must not be remembered, or the body added on the next line would not be
    // found.
    EXPECT_EQ(mover->rb(), nullptr);
    Rigidbody* first = go->AddComponent<Rigidbody>();
    EXPECT_EQ(mover->rb(), first);
    // The first body is cached by now. DestroyImmediate removes it at once, so the next call has
    // to notice that the cached pointer is dead instead of returning it.
    DestroyImmediate(first);
    EXPECT_EQ(mover->rb(), nullptr);
    Rigidbody* second = go->AddComponent<Rigidbody>();
    EXPECT_EQ(mover->rb(), second);
    EXPECT_EQ(mover->go(), go);
    EXPECT_EQ(mover->tf(), go->transform());
}

TEST_F(ATest, GravityAndMainCamera) {
    // Gravity is global to Physics and SetG writes straight to it, so the old value is kept and
    // put back.
    const Vec3 before = Physics::gravity();
    A::SetG({0, -5, 1});
    EXPECT_EQ(A::G(), (Vec3{0, -5, 1}));
    EXPECT_EQ(Physics::gravity(), (Vec3{0, -5, 1}));
    A::SetG(before);
    EXPECT_EQ(A::Cam(), nullptr);
    SceneObject* camObject = SceneObject::Create("Camera");
    camObject->SetTag("MainCamera");
    Camera* cam = camObject->AddComponent<Camera>();
    EXPECT_EQ(A::Cam(), cam);
}

TEST_F(ATest, PlacementRecordInEitherSpace) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    SceneObject* child = parent->CreateChild("Child");
    child->transform()->SetLocalPosition({1, 2, 3});
    child->transform()->SetLocalEulerAngles({0, 90, 0});
    child->transform()->SetLocalScale({1, 3, 1});

    Tf local = ExtensionTypeCast::Tf(child->transform(), Space::Self);
    EXPECT_EQ(local.t, (Vec3{1, 2, 3}));
    EXPECT_NEAR(local.r.y, 90, 1e-3f);
    EXPECT_EQ(local.s, (Vec3{1, 3, 1}));
    // World position is the parent's position plus its scale times the local one: 10 + 2 * 1 = 12,
    // 2 * 2 = 4, 2 * 3 = 6. Scales multiply, so 3 becomes 6, and the angle stays 90 because the
    // parent is not rotated.
    Tf world = ExtensionTypeCast::Tf(child->transform(), Space::World);
    EXPECT_EQ(world.t, (Vec3{12, 4, 6}));
    EXPECT_NEAR(world.r.y, 90, 1e-3f);
    EXPECT_EQ(world.s, (Vec3{2, 6, 2}));
    EXPECT_THROW(ExtensionTypeCast::Tf(nullptr, Space::Self), NullError);
}

TEST(A, ReachesTheUtilityHelpers) {
    // Index 8 is where the third row of four begins: (3 - 1) * 4 + 0.
    EXPECT_EQ(A::TexGetIdx(0, 0, 4, 3), 8);
    // The fraction is dropped, not rounded: 75.9 seconds give 1 minute and 15 seconds, not 16.
    EXPECT_EQ(A::TimeStr(75.9f), "01:15");
    EXPECT_EQ(A::Format("Level {0}", {"{0}", "7"}), "Level 7");
    std::vector<int> lis{1, 2};
    A::Swap(lis[0], lis[1]);
    EXPECT_EQ(lis, (std::vector<int>{2, 1}));
}

} // namespace
} // namespace nb
