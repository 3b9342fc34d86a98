/*
 * Turns a vibration request into motor runs with start times on the clock and starts each run from
 * Pump once the clock reaches it. A new request or Cancel empties the queue first. While a repeat
 * index is set, an empty queue is refilled with the next pass, so Pump must keep being called.
 */
#include "platform/timed_vibrator.h"

#include <algorithm>
#include <utility>

namespace nb {

TimedVibrator::TimedVibrator(Motor motor, Clock clock) : motor_(std::move(motor)), clock_(std::move(clock)) {}

void TimedVibrator::Vibrate(std::int64_t milliseconds) {
    queued_.clear();
    pattern_.clear();
    repeatIndex_ = -1;
    if (milliseconds > 0) motor_(milliseconds);
}

void TimedVibrator::Vibrate(std::span<const std::int64_t> pattern, int repeatIndex) {
    queued_.clear();
    pattern_.assign(pattern.begin(), pattern.end());
    repeatIndex_ = repeatIndex;
    passEnd_ = Queue(0, clock_());
    // A repeated part without a run would never leave Pump.
    bool repeatRuns = false;
    for (size_t i = size_t(std::max(repeatIndex_, 0)); i < pattern_.size(); ++i)
        repeatRuns = repeatRuns || (i % 2 == 1 && pattern_[i] > 0);
    if (!repeatRuns) repeatIndex_ = -1;
    Pump();
}

// With {0, 20, 20, 20} from 1000, this queues runs at 1000 and 1040 and returns 1060, where a
// repeated pass would begin.
std::int64_t TimedVibrator::Queue(size_t from, std::int64_t start) {
    std::int64_t t = start;
    for (size_t i = from; i < pattern_.size(); ++i) {
        const bool isRun = i % 2 == 1; // index 0 is the first pause
        if (isRun && pattern_[i] > 0) queued_.push_back({t, pattern_[i]});
        t += pattern_[i];
    }
    return t;
}

void TimedVibrator::Cancel() {
    queued_.clear();
    pattern_.clear();
    repeatIndex_ = -1;
    motor_(0);
}

void TimedVibrator::Pump() {
    const std::int64_t now = clock_();
    for (;;) {
        // A pass missed while nobody pumped (a minimised window) starts now, not in the past.
        if (queued_.empty() && repeatIndex_ >= 0) passEnd_ = Queue(size_t(repeatIndex_), std::max(passEnd_, now));
        // Starts are in time order, so a front run that is not due means none is.
        if (queued_.empty() || queued_.front().start > now) return;
        const Run run = queued_.front();
        // Removed before the motor is called, so the queue is already up to date during that call.
        queued_.pop_front();
        motor_(run.milliseconds);
    }
}

} // namespace nb
