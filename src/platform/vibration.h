// Device vibration: one duration, or a pattern of alternating pause and vibration durations.
//
//   Vibration::Vibrate(20);                    vibrate 20 ms
//   Vibration::Vibrate({0, 20, 20, 20}, -1);   pause 0, vibrate 20, pause 20, vibrate 20; once
//   Vibration::Vibrate(pattern, 2);            after the first pass, repeat from index 2 until Cancel
//   Vibration::Cancel();
//
// Requests go to the installed `Vibrator`. Until a backend installs one (a rumble device,
// platform/sdl/rumble.h), the desktop stand-in `RecordingVibrator` is in place: it keeps the
// last kKept requests and logs each (a quiet one, RecordingVibrator(false), only keeps them), so
// a game that plays for hours on a desktop without a rumble holds no more than those. A vibrator that
// plays patterns over time (platform/timed_vibrator.h) starts what falls due in Pump, which the
// window's frame loop calls through Vibration::Pump once a frame.
// Durations are milliseconds; a negative duration, or a repeat index that is neither -1 nor an
// index into the pattern, is a caller error (std::invalid_argument, std::out_of_range) and never
// reaches the vibrator.
//
// Main thread only. Depends on: the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace nb {

class Vibrator {
  public:
    virtual ~Vibrator() = default;
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    virtual void Vibrate(std::span<const std::int64_t> pattern, int repeatIndex) = 0;
    virtual void Cancel() = 0;
    virtual void Pump() {}
};

struct VibrationRequest {
    enum class Kind { Single, Pattern, Cancel };
    Kind kind = Kind::Single;
    std::int64_t milliseconds = 0;     // Single
    std::vector<std::int64_t> pattern; // Pattern
    int repeatIndex = -1;              // Pattern

    bool operator==(const VibrationRequest&) const = default;
};

class RecordingVibrator : public Vibrator {
  public:
    static constexpr std::size_t kKept = 64;

    explicit RecordingVibrator(bool logs = true) : logs_(logs) {}
    void Vibrate(std::int64_t milliseconds) override;
    void Vibrate(std::span<const std::int64_t> pattern, int repeatIndex) override;
    void Cancel() override;

    // The latest kKept requests, oldest first.
    const std::vector<VibrationRequest>& requests() const { return requests_; }
    void Clear() { requests_.clear(); }

  private:
    void Keep(VibrationRequest request);

    bool logs_;
    std::vector<VibrationRequest> requests_;
};

class Vibration {
  public:
    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate(std::span<const std::int64_t> pattern, int repeatIndex);
    static void Vibrate(std::initializer_list<std::int64_t> pattern, int repeatIndex) {
        Vibrate(std::span<const std::int64_t>(pattern.begin(), pattern.size()), repeatIndex);
    }
    static void Cancel();
    static void Pump() { Current().Pump(); }

    // Replaces the vibrator; null puts a fresh recording stand-in back.
    static void Install(std::unique_ptr<Vibrator> vibrator);
    static Vibrator& Current();
};

} // namespace nb
