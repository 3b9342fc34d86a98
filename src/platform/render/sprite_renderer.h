// SpriteRenderer: a sprite drawn in the world as a quad in its object's x-y plane, seen from
// both sides, sized by the sprite's pixels per unit and placed by its pivot.
//
//   auto* sr = go->AddComponent<SpriteRenderer>();
//   sr->sprite = badgeSprite;  sr->color = Color::white;  sr->flipX = true;
//
// Without a material it uses a "Sprite" one (alpha blended, transparent queue).
//
// Depends on: platform/render/renderer.h, platform/render/sprite.h.
#pragma once

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace nb {

class SpriteRenderer : public Renderer {
  public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;

    void AppendDrawCalls(const CameraView& view, std::vector<DrawCall>& out) override;
};

} // namespace nb
