#include "challenge/held_look.h"

#include "platform/camera.h"
#include "platform/physics/collider.h"
#include "platform/transform.h"

namespace nb {

namespace {
constexpr float kShadowAboveHeap = 0.02f; // world units in front of the heap's faces

template <class Visit> void EachObject(SceneObject& go, const Visit& visit) {
    visit(go);
    for (Transform* child : go.transform()->children())
        EachObject(*child->sceneObject(), visit);
}
} // namespace

void HeldLook::Lift(SceneObject& block, const Camera& camera) {
    Lower();
    block_ = &block;
    const BoxCollider* box = block.GetComponent<BoxCollider>();
    const Transform& tf = *block.transform();
    // The tile's depth is its collider's x.
    const float rise = box ? box->size().x * tf.lossyScale().x * kLiftDepths : 0;
    // Along the line of sight, so that it grows where it is on screen.
    const Vec3 sight = (camera.transform()->position() - tf.position()).normalized();
    const Vec3 nearer = tf.InverseTransformVector(sight * rise);
    for (Transform* child : tf.children()) {
        parts_.push_back({child, child->localPosition(), child->localScale()});
        child->SetLocalPosition(child->localPosition() * kLift + nearer);
        child->SetLocalScale(child->localScale() * kLift);
    }
    if (heldLayer < 0) return;
    EachObject(block, [&](SceneObject& go) {
        layers_.push_back({&go, go.layer()});
        go.SetLayer(heldLayer);
    });
}

void HeldLook::KeepOnTop(SceneObject& block) const {
    if (heldLayer >= 0) EachObject(block, [&](SceneObject& go) { go.SetLayer(heldLayer); });
}

void HeldLook::Follow(const Camera& camera, float heapDepth) {
    const BoxCollider* box = block_ ? block_->GetComponent<BoxCollider>() : nullptr;
    if (!shadow || !box) return;
    const Transform& tf = *block_->transform();
    // The tile's face is its collider's y-z square; x is its depth.
    const float width = box->size().y * tf.lossyScale().y;
    const float depth = heapDepth - box->size().x * tf.lossyScale().x / 2 - kShadowAboveHeap;
    const Vec3 held = camera.WorldToScreenPoint(tf.position());
    if (held.z <= 0 || depth <= 0) return;
    // Pixels per world unit at the held block's distance, to offset by a share of its width.
    const Vec3 side = camera.WorldToScreenPoint(tf.position() + camera.transform()->right() * width);
    const float pixels = Vec2::Distance({held.x, held.y}, {side.x, side.y});
    const Vec2 at = Vec2(held.x, held.y) + kShadowOffset * pixels;
    Transform* shade = shadow->transform();
    shade->SetPosition(camera.ScreenToWorldPoint({at.x, at.y, depth}));
    shade->SetRotation(camera.transform()->rotation());
    const float size = width * kLift * depth / held.z;
    shade->SetLocalScale({size, size, 1});
    shadow->SetActive(true);
}

void HeldLook::Lower() {
    for (const Part& part : parts_)
        if (part.tf) {
            part.tf->SetLocalPosition(part.position);
            part.tf->SetLocalScale(part.scale);
        }
    parts_.clear();
    for (const Layered& layered : layers_)
        if (layered.go) layered.go->SetLayer(layered.layer);
    layers_.clear();
    block_.reset();
    if (shadow) shadow->SetActive(false);
}

} // namespace nb
