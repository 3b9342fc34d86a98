// The tutorial's pointing hand: a picture drawn in code (no image files), the index finger up.
//
//   image->sprite = PointingHandSprite();   // pivot at the fingertip
//
// The sprite's pivot is the tip of the finger, so a hand image whose rect pivot is the sprite's
// points exactly at its position. Made once and shared.
//
// Depends on: platform/render/sprite.h, platform/render/texture.h.
#pragma once

#include <memory>

namespace nb {

class Sprite;

std::shared_ptr<Sprite> PointingHandSprite();

} // namespace nb
