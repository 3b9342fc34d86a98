#include "platform/tween.h"

#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/scene_object.h"

#include <algorithm>

namespace nb {
namespace {

// The curve runs over a fixed number of ticks and is sampled by progress, so the duration in
// seconds stays ours and the tick count only sets the resolution of the progress. The library
// keeps a point's duration in 16 bits.
constexpr std::uint16_t kTicks = 60000;

using EaseFunction = float (*)(float, float, float);

EaseFunction EaseOf(Ease ease) {
    switch (ease) {
    case Ease::Linear:
        return &tweeny::easing::linearEasing::run<float>;
    case Ease::QuadraticInOut:
        return &tweeny::easing::quadraticInOutEasing::run<float>;
    case Ease::CubicInOut:
        return &tweeny::easing::cubicInOutEasing::run<float>;
    }
    return &tweeny::easing::quadraticInOutEasing::run<float>;
}

} // namespace

ScaleTween::ScaleTween(Vec3 from, Vec3 to, float seconds, Ease ease)
    : curve_(tweeny::from(from.x, from.y, from.z).to(to.x, to.y, to.z).during(kTicks).via(EaseOf(ease))),
      value_(from), to_(to), duration_(std::max(seconds, 0.0f)), running_(true) {}

Vec3 ScaleTween::Step(float dt) {
    if (!running_) return value_;
    elapsed_ = std::min(elapsed_ + std::max(dt, 0.0f), duration_);
    if (elapsed_ < duration_) {
        const auto [x, y, z] = curve_.seek(elapsed_ / duration_, true);
        value_ = {x, y, z};
        return value_;
    }
    value_ = to_;
    running_ = false;
    const Vec3 reached = value_;
    // Taken out first: the callback may start a new tween in this very object.
    std::function<void()> callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) callback();
    return reached;
}

void ScaleTween::Cancel() {
    if (!running_) return;
    running_ = false;
    cancelled_ = true;
    onComplete_ = nullptr;
}

void ScaleTweener::Start(Vec3 target, float seconds, Ease ease, std::function<void()> onComplete) {
    tween_ = ScaleTween(transform()->localScale(), target, seconds, ease);
    onComplete_ = std::move(onComplete);
}

void ScaleTweener::OnFrame() {
    if (!tween_.running()) return;
    transform()->SetLocalScale(tween_.Step(Time::deltaTime()));
    // The scale is in place before the completion runs, so a tween it starts begins from there.
    if (!tween_.running()) {
        std::function<void()> callback = std::move(onComplete_);
        onComplete_ = nullptr;
        if (callback) callback();
    }
}

Ref<ScaleTweener> Tween::ScaleTo(SceneObject* target, Vec3 scale, float seconds, Ease ease,
                                 std::function<void()> onComplete) {
    if (!target) throw NullError("Tween::ScaleTo: the object to scale is missing");
    ScaleTweener* tweener = target->GetComponent<ScaleTweener>();
    if (!tweener) tweener = target->AddComponent<ScaleTweener>();
    tweener->Start(scale, seconds, ease, std::move(onComplete));
    return tweener;
}

void Tween::Cancel(SceneObject* target) {
    if (!target) return;
    if (ScaleTweener* tweener = target->GetComponent<ScaleTweener>()) tweener->Cancel();
}

bool Tween::IsTweening(const SceneObject* target) {
    if (!target) return false;
    const ScaleTweener* tweener = target->GetComponent<ScaleTweener>();
    return tweener && tweener->running();
}

} // namespace nb
