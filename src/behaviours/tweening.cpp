/*
 * Runs the scale tweens of the root's direct children, in and out.
 */
#include "behaviours/tweening.h"

#include "platform/engine.h"
#include "platform/tween.h"

namespace nb {

namespace {
constexpr float kShrunkScale = 0.05f;
constexpr float kDestroyDelay = 1.0f;
} // namespace

void Tweening::OnStart() {
    for (Transform* child : tf()->children()) {
        float s = child->localScale().x;
        // The size is read first; zeroing it would lose the target.
        child->SetLocalScale(Vec3::zero);
        Tween::ScaleTo(child->sceneObject(), Vec3(s, s, s), speed);
    }
}

void Tweening::ResizeDown() {
    for (Transform* child : tf()->children())
        Tween::ScaleTo(child->sceneObject(), Vec3(kShrunkScale, kShrunkScale, kShrunkScale), speed);
    // The delay is fixed, so a `speed` above 1 would cut the shrinking short.
    Destroy(go(), kDestroyDelay);
}

} // namespace nb
