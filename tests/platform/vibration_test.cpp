#include "platform/vibration.h"

#include "platform/log.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nb {
namespace {

using Kind = VibrationRequest::Kind;

// A fresh recording stand-in per test, with its log lines collected instead of printed.
class VibrationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Vibration::Install(nullptr);
        recorder = dynamic_cast<RecordingVibrator*>(&Vibration::Current());
        ASSERT_NE(recorder, nullptr);
    }
    void TearDown() override { Log::SetEchoToStderr(true); }

    RecordingVibrator* recorder = nullptr;
    std::vector<LogMessage> logged;
    // Declared after `logged` so that it is destroyed first: the callback writes to that vector
    // and must not outlive it.
    ScopedLogSubscription subscription{[this](const LogMessage& m) { logged.push_back(m); }};
};

TEST_F(VibrationTest, StandInRecordsAndLogsEveryRequest) {
    Vibration::Vibrate(20);
    Vibration::Vibrate({0, 20, 20, 20}, -1);
    Vibration::Vibrate({10, 10}, 1);
    Vibration::Cancel();

    // Fields a kind does not use keep fixed values: no milliseconds for a pattern, an empty
    // pattern for a single vibration, repeat index -1 for both single and cancel.
    const std::vector<VibrationRequest> expected = {
        {Kind::Single, 20, {}, -1},
        {Kind::Pattern, 0, {0, 20, 20, 20}, -1},
        {Kind::Pattern, 0, {10, 10}, 1},
        {Kind::Cancel, 0, {}, -1},
    };
    EXPECT_EQ(recorder->requests(), expected);
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged[0].text, "Vibrate 20 ms");
    EXPECT_EQ(logged[1].text, "Vibrate pattern {0, 20, 20, 20}, repeat index -1");
}

// Every blow asks for a vibration: a desktop game that plays for hours keeps only the latest.
TEST_F(VibrationTest, StandInKeepsOnlyTheLatestRequests) {
    const std::int64_t asked = 10'000;
    for (std::int64_t ms = 0; ms < asked; ++ms)
        Vibration::Vibrate(ms);
    const auto& kept = recorder->requests();
    ASSERT_EQ(kept.size(), RecordingVibrator::kKept);
    // Requests carry 0 to 9999 as their length, so the oldest one kept is 10000 - kKept and the
    // newest 9999.
    EXPECT_EQ(kept.front().milliseconds, asked - std::int64_t(RecordingVibrator::kKept));
    EXPECT_EQ(kept.back().milliseconds, asked - 1);
    EXPECT_EQ(logged.size(), std::size_t(asked)) << "each is still logged";
}

TEST_F(VibrationTest, BadRequestsAreCallerErrorsAndReachNoVibrator) {
    EXPECT_THROW(Vibration::Vibrate(-1), std::invalid_argument);
    EXPECT_THROW(Vibration::Vibrate({20, -5}, -1), std::invalid_argument);
    // A repeat index must be -1 or point into the pattern: two entries allow 0 and 1, an empty
    // pattern none.
    EXPECT_THROW(Vibration::Vibrate({20, 20}, 2), std::out_of_range);
    EXPECT_THROW(Vibration::Vibrate({20, 20}, -2), std::out_of_range);
    EXPECT_THROW(Vibration::Vibrate({}, 0), std::out_of_range);
    EXPECT_TRUE(recorder->requests().empty());
    Vibration::Vibrate({}, -1); // an empty pattern played once is simply nothing
    EXPECT_EQ(recorder->requests().size(), 1u);
}

TEST_F(VibrationTest, InstalledVibratorReceivesTheRequests) {
    // Install takes ownership of the vibrator, so the count lives in the test and is reached by
    // pointer.
    struct Counting : Vibrator {
        int* calls;
        explicit Counting(int* c) : calls(c) {}
        void Vibrate(std::int64_t) override { ++*calls; }
        void Vibrate(std::span<const std::int64_t>, int) override { ++*calls; }
        void Cancel() override { ++*calls; }
    };
    int calls = 0;
    Vibration::Install(std::make_unique<Counting>(&calls));
    Vibration::Vibrate(15);
    Vibration::Vibrate({20, 20}, -1);
    Vibration::Cancel();
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(logged.empty());
    // Takes Counting out of use before `calls`, a local it points to, goes out of scope.
    Vibration::Install(nullptr);
    EXPECT_NE(dynamic_cast<RecordingVibrator*>(&Vibration::Current()), nullptr);
}

} // namespace
} // namespace nb
