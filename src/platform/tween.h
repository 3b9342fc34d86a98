// Scale tweens: a Vec3 scale moving from a start to a target over a duration with a smooth ease.
//
//   ScaleTween pop(Vec3::zero, {2, 2, 2}, 0.5f);      quadratic in-out by default
//   pop.OnComplete([] { ... });
//   each frame: obj.localScale = pop.Step(Time::deltaTime);
//   pop.Cancel();                                     stays where it is, no callback
//
// Step takes scaled frame time, so a time scale of 0 holds the tween. The last step lands
// exactly on the target (never past it) and runs the completion callback once; a duration of
// 0 or less finishes on the first step.
//
// Depends on: Tweeny (the interpolation and its easing curves), the value types.
#pragma once

#include "platform/values.h"

#include <cstdint> // the library's headers use the fixed-width types without including them
#include <functional>
#include <tweeny/tweeny.h>

namespace nb {

enum class Ease { Linear, QuadraticInOut, CubicInOut };

class ScaleTween {
  public:
    ScaleTween() = default; // finished, at zero
    ScaleTween(Vec3 from, Vec3 to, float seconds, Ease ease = Ease::QuadraticInOut);

    // Advances by `dt` seconds (negative counts as 0) and returns the scale reached. A finished
    // or cancelled tween no longer moves.
    Vec3 Step(float dt);
    void OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
    void Cancel();

    Vec3 value() const { return value_; }
    Vec3 target() const { return to_; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    bool running() const { return running_; }
    bool cancelled() const { return cancelled_; }

  private:
    tweeny::tween<float, float, float> curve_;
    Vec3 value_, to_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool running_ = false;
    bool cancelled_ = false;
    std::function<void()> onComplete_;
};

} // namespace nb
