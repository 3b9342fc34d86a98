// TimedVibrator: a Vibrator over a motor that can only run for one duration at a time (a game
// controller's rumble). A pattern becomes timed runs of the motor that Pump starts as they fall
// due.
//
//   TimedVibrator v(motor, clock);   motor(ms): run for ms (0: stop); clock(): milliseconds,
//                                    monotonic
//   v.Vibrate(20);                   the motor runs 20 ms at once
//   v.Vibrate({0, 20, 20, 20}, -1);  pause 0, run 20, pause 20, run 20: the first run at once,
//                                    the second from 40 ms on, when a Pump finds it due
//   v.Vibrate(pattern, 2);           after the first pass, again from index 2, until Cancel
//   v.Pump();                        once a frame (Vibration::Pump): starts the due runs
//   v.Cancel();                      stops the motor and forgets what is queued
//
// A pattern alternates pauses and runs, starting with a pause. Each request replaces what was
// queued. A run of 0 ms is skipped; a pattern whose repeated part has no run plays once. Runs
// that fell due during a long frame start one after the other in that Pump, the latest last;
// a repeated pass that fell due while nothing pumped starts at the Pump that finds it.
//
// Main thread only. Depends on: platform/vibration.h.
#pragma once

#include "platform/vibration.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace nb {

class TimedVibrator : public Vibrator {
  public:
    using Motor = std::function<void(std::int64_t milliseconds)>;
    using Clock = std::function<std::int64_t()>;

    TimedVibrator(Motor motor, Clock clock);

    void Vibrate(std::int64_t milliseconds) override;
    void Vibrate(std::span<const std::int64_t> pattern, int repeatIndex) override;
    void Cancel() override;
    void Pump() override;

    // The runs queued: (start, milliseconds) on the clock.
    struct Run {
        std::int64_t start = 0;
        std::int64_t milliseconds = 0;
    };
    const std::deque<Run>& queued() const { return queued_; }

  private:
    // Queues pattern[from..] from `start`; returns when that pass ends.
    std::int64_t Queue(size_t from, std::int64_t start);

    Motor motor_;
    Clock clock_;
    std::deque<Run> queued_;
    std::vector<std::int64_t> pattern_;
    int repeatIndex_ = -1;
    std::int64_t passEnd_ = 0;
};

} // namespace nb
