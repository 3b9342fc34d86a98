// Scale tweens: a Vec3 scale moving from a start to a target over a duration with a smooth ease.
//
// On a scene object (what the game uses):
//   Tween::ScaleTo(obj, {2, 2, 2}, 0.5f);                  from its current local scale
//   Tween::ScaleTo(obj, Vec3::zero, 0.5f, Ease::CubicInOut, [] { ... });   with a completion
//   Tween::Cancel(obj);  Tween::IsTweening(obj);
// A ScaleTweener component on the object (added on first use) advances the tween in its frame
// callback with scaled frame time, so the tween pauses while the object is inactive and ends
// with the object. A new ScaleTo on the same object replaces its running tween; the replaced
// tween's completion does not run.
//
// As a value (tests, or code that drives its own timing):
//   ScaleTween pop(Vec3::zero, {2, 2, 2}, 0.5f);           quadratic in-out by default
//   pop.OnComplete([] { ... });
//   each frame: scale = pop.Step(Time::deltaTime());
//   pop.Cancel();                                          stays where it is, no callback
//
// Step takes scaled frame time, so a time scale of 0 holds the tween. The last step lands
// exactly on the target (never past it) and runs the completion once; a duration of 0 or less
// finishes on the first step.
//
// Depends on: Tweeny (the interpolation and its easing curves), the value types, and for the
// scene binding the engine (components, placement, time).
#pragma once

#include "platform/component.h"
#include "platform/ref.h"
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

class ScaleTweener final : public Component {
  public:
    ScaleTweener() = default;
    // A copy (Instantiate) starts idle: the original's completion belongs to the original.
    ScaleTweener(const ScaleTweener& other) : Component(other) {}

    void Start(Vec3 target, float seconds, Ease ease, std::function<void()> onComplete);
    void Cancel() {
        tween_.Cancel();
        onComplete_ = nullptr;
    }
    bool running() const { return tween_.running(); }
    const ScaleTween& tween() const { return tween_; }

    void OnFrame() override;

  private:
    ScaleTween tween_;
    std::function<void()> onComplete_;
};

class Tween {
  public:
    // nb::NullError when `target` is null.
    static Ref<ScaleTweener> ScaleTo(SceneObject* target, Vec3 scale, float seconds,
                                     Ease ease = Ease::QuadraticInOut, std::function<void()> onComplete = {});
    static void Cancel(SceneObject* target);
    static bool IsTweening(const SceneObject* target);
};

} // namespace nb
