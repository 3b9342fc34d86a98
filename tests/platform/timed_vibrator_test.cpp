#include "platform/timed_vibrator.h"

#include <gtest/gtest.h>

#include <vector>

namespace nb {
namespace {

// A motor that notes (clock, milliseconds) for each run it is told to make.
class TimedVibratorTest : public ::testing::Test {
  protected:
    using Run = std::pair<std::int64_t, std::int64_t>;
    TimedVibrator vibrator{[this](std::int64_t ms) { runs.push_back({now, ms}); }, [this] { return now; }};
    // Pumps once a "frame" of `step` ms until `until`.
    void PumpUntil(std::int64_t until, std::int64_t step = 16) {
        while (now < until) {
            now = std::min(now + step, until);
            vibrator.Pump();
        }
    }
    void Pattern(std::vector<std::int64_t> pattern, int repeatIndex) {
        vibrator.Vibrate(std::span<const std::int64_t>(pattern), repeatIndex);
    }
    std::int64_t now = 1000;
    std::vector<Run> runs;
};

TEST_F(TimedVibratorTest, ASingleVibrationRunsAtOnce) {
    vibrator.Vibrate(20);
    EXPECT_EQ(runs, (std::vector<Run>{{1000, 20}}));
    vibrator.Vibrate(0);
    EXPECT_EQ(runs.size(), 1u) << "nothing to run";
}

// Pauses and runs alternate from a pause: each run starts when a Pump finds it due.
TEST_F(TimedVibratorTest, APatternsRunsStartWhenTheyFallDue) {
    Pattern({0, 20, 20, 20}, -1);
    EXPECT_EQ(runs, (std::vector<Run>{{1000, 20}})) << "no pause before the first";
    PumpUntil(1100, 10);
    EXPECT_EQ(runs, (std::vector<Run>{{1000, 20}, {1040, 20}}));
    Pattern({100, 0, 50, 30}, -1);
    PumpUntil(1500, 10);
    EXPECT_EQ(runs.back(), (Run{1250, 30})) << "a run of 0 ms is skipped";
    EXPECT_EQ(runs.size(), 3u);
}

TEST_F(TimedVibratorTest, ARepeatPlaysFromItsIndexUntilCancelled) {
    Pattern({0, 10, 40, 20}, 2); // then 40 pause + 20 run, again and again
    PumpUntil(1200, 10);
    const std::vector<Run> expected = {{1000, 10}, {1050, 20}, {1110, 20}, {1170, 20}};
    EXPECT_EQ(runs, expected);
    vibrator.Cancel();
    EXPECT_EQ(runs.back(), (Run{1200, 0})) << "the motor stops";
    PumpUntil(1500, 10);
    EXPECT_EQ(runs.size(), expected.size() + 1) << "nothing after the cancel";
}

TEST_F(TimedVibratorTest, ARepeatWithoutARunPlaysOnceAndALateFrameStartsWhatIsDue) {
    Pattern({0, 10, 30}, 2); // the repeated part is a pause alone
    PumpUntil(2000);
    EXPECT_EQ(runs.size(), 1u);
    Pattern({50, 10, 10, 10}, -1);
    now += 500; // one long frame
    vibrator.Pump();
    EXPECT_EQ(runs.size(), 3u) << "both runs, one after the other";
    EXPECT_TRUE(vibrator.queued().empty());
}

} // namespace
} // namespace nb
