/*
 * Checks vibration requests and passes them to the one installed vibrator, which starts out as a
 * recorder that keeps and optionally logs them. Bad arguments throw before the vibrator is
 * reached, so implementations get only checked values through this path.
 */
#include "platform/vibration.h"

#include "platform/log.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace nb {
namespace {

// Built on first use and never left null, because Install replaces null with a recorder; Current
// can therefore dereference it unchecked.
std::unique_ptr<Vibrator>& Installed() {
    static std::unique_ptr<Vibrator> vibrator = std::make_unique<RecordingVibrator>();
    return vibrator;
}

void CheckDuration(std::int64_t milliseconds) {
    if (milliseconds < 0) {
        throw std::invalid_argument("Vibration durations are milliseconds >= 0, got " +
                                    std::to_string(milliseconds));
    }
}

std::string Describe(std::span<const std::int64_t> pattern) {
    std::string text = "{";
    for (std::size_t i = 0; i < pattern.size(); ++i)
        text += (i ? ", " : "") + std::to_string(pattern[i]);
    return text + "}";
}

} // namespace

void RecordingVibrator::Keep(VibrationRequest request) {
    // Dropping the oldest before adding keeps the list at kKept entries at most.
    if (requests_.size() == kKept) requests_.erase(requests_.begin());
    requests_.push_back(std::move(request));
}

void RecordingVibrator::Vibrate(std::int64_t milliseconds) {
    Keep({VibrationRequest::Kind::Single, milliseconds, {}, -1});
    if (logs_) Log::Info("Vibrate " + std::to_string(milliseconds) + " ms");
}

void RecordingVibrator::Vibrate(std::span<const std::int64_t> pattern, int repeatIndex) {
    Keep({VibrationRequest::Kind::Pattern, 0, {pattern.begin(), pattern.end()}, repeatIndex});
    if (logs_) Log::Info("Vibrate pattern " + Describe(pattern) + ", repeat index " + std::to_string(repeatIndex));
}

void RecordingVibrator::Cancel() {
    Keep({VibrationRequest::Kind::Cancel, 0, {}, -1});
    if (logs_) Log::Info("Vibration cancelled");
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    CheckDuration(milliseconds);
    Current().Vibrate(milliseconds);
}

void Vibration::Vibrate(std::span<const std::int64_t> pattern, int repeatIndex) {
    for (std::int64_t duration : pattern)
        CheckDuration(duration);
    // A pattern of length 4 accepts -1 to 3, an empty one only -1. The cast matters: compared as
    // unsigned, -1 would become huge and be refused.
    if (repeatIndex < -1 || repeatIndex >= static_cast<int>(pattern.size())) {
        throw std::out_of_range("Vibration repeat index must be -1 or below the pattern length " +
                                std::to_string(pattern.size()) + ", got " + std::to_string(repeatIndex));
    }
    Current().Vibrate(pattern, repeatIndex);
}

void Vibration::Cancel() { Current().Cancel(); }

void Vibration::Install(std::unique_ptr<Vibrator> vibrator) {
    // The assignment destroys the previous vibrator, so a reference obtained from Current must not
    // be kept across this call.
    Installed() = vibrator ? std::move(vibrator) : std::make_unique<RecordingVibrator>();
}

Vibrator& Vibration::Current() { return *Installed(); }

} // namespace nb
