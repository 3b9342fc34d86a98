#include "core/a.h"

#include "core/ad_manager.h"
#include "core/core_fixture.h"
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
        vibrator_ = recorder.get();
        Vibration::Install(std::move(recorder));
    }
    void TearDown() override {
        Vibration::Install(nullptr);
        CoreTest::TearDown();
    }
    RecordingVibrator* vibrator_ = nullptr;
};

TEST_F(ATest, StatePredicatesReadTheCurrentState) {
    using Predicate = bool (*)();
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
    Input::FeedPointerDown({30, 40});
    Frame();
    EXPECT_TRUE(A::IsDown());
    EXPECT_TRUE(A::IsClick());
    EXPECT_FALSE(A::IsUp());
    EXPECT_EQ(A::MP(), (Vec3{30, 40, 0}));
    EXPECT_FLOAT_EQ(A::DT(), 1 / 60.0f);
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
    EXPECT_EQ(A::Start(4), -1.5f);
}

TEST_F(ATest, NamedFeedbackObeysTheVibrationSwitch) {
    using R = VibrationRequest;
    auto single = [](int64_t ms) { return R{R::Kind::Single, ms, {}, -1}; };
    auto pattern = [](std::vector<int64_t> p) { return R{R::Kind::Pattern, 0, std::move(p), -1}; };
    struct Case {
        Vib vib;
        std::vector<R> requests;
    };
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

} // namespace
} // namespace nb
