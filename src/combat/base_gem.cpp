/*
 * Draws a badge's kind and shows it, and runs a copy's flight into its fighter. The renderers are
 * found by child position, so the order of the children matters; a missing child leaves an empty
 * reference, which the drawing skips.
 */
#include "combat/base_gem.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "util/M.h"

namespace nb {

namespace {
constexpr float kFlyIn = 0.2f;
constexpr float kBend = 0.5f; // the start point moves this far along x each frame
constexpr float kLandedScale = 0.7f;
} // namespace

void BaseGem::FindReferences() {
    Transform* t = tf();
    objRendered = t->childCount() > 0 ? t->GetChild(0)->sceneObject()->GetComponent<Renderer>() : nullptr;
    spriteRenderer =
        t->childCount() > 1 ? t->GetChild(1)->sceneObject()->GetComponent<SpriteRenderer>() : nullptr;
}

void BaseGem::AssignRandomGemObj() {
    if (allGems.empty()) {
        // With no kinds, gemObj and drawnIndex_ keep their earlier values.
        Log::Warning("BaseGem: no badge kinds to draw from on " + go()->name);
        return;
    }
    const int index = Random::Range(0, int(allGems.size()));
    drawnIndex_ = index;
    gemObj = allGems[index];
    if (spriteRenderer) spriteRenderer->sprite = gemObj.Sprite;
    if (!UseModels) return;
    for (auto& model : models)
        if (model) model->SetActive(false);
    if (index < int(models.size()) && models[index]) models[index]->SetActive(true);
}

void BaseGem::GotoAndShrink(Vec3 position, Action afterAction) {
    StartRoutine(GotoAndShrinkRoutine(position, std::move(afterAction)));
}

Routine BaseGem::GotoAndShrinkRoutine(Vec3 position, Action afterAction) {
    Vec3 start = tf()->position();
    float t = 0;
    while (t < kFlyIn) {
        t += Time::deltaTime();
        // The shift is weighted by 1 - f, so it bends the path without moving its end: at f = 0.5
        // a start moved by 2 shifts the badge by 1, at f = 1 by nothing.
        start.x += kBend;
        const float f = M::Clamp01(t / kFlyIn);
        tf()->SetPosition(Vec3::Lerp(start, position, f));
        tf()->SetLocalScale(Vec3::Lerp(Vec3::one, Vec3::one * kLandedScale, f));
        co_await NextFrame{};
    }
    // Runs before the badge is destroyed; an empty function would throw if called.
    if (afterAction) afterAction();
    Destroy(go());
}

} // namespace nb
