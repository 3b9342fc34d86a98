// The soft shadow a lifted block casts on the heap: a dark rounded square with blurred edges,
// drawn in code (no image files).
//
//   renderer->sprite = SoftShadowSprite();   // 1 world unit across its dark core
//
// The sprite is 1.5 units wide with its pivot at the centre; the core, a square of 1 unit with
// rounded corners, is at most 55% dark, fading to nothing at the sprite's edge. Made once and
// shared.
//
// Depends on: platform/render/sprite.h, platform/render/texture.h.
#pragma once

#include <memory>

namespace nb {

class Sprite;

std::shared_ptr<Sprite> SoftShadowSprite();

} // namespace nb
