// Sprite: a rectangle cut from a texture, with a pivot, drawn by images, sprite renderers and
// the GUI pass.
//
// rect is in texture pixels (x, y from the lower-left corner); pivot is normalised within the
// rect ((0.5, 0.5) is its centre); pixelsPerUnit sets the size in world units of a sprite drawn
// in the scene; border (left, bottom, right, top, in pixels) marks the parts a sliced image
// keeps unstretched.
//
// Depends on: platform/render/texture.h, platform/values.h.
#pragma once

#include "platform/render/texture.h"
#include "platform/values.h"

#include <memory>
#include <string>

namespace nb {

class Sprite {
  public:
    // A rect outside the texture is clamped to it (with one log line).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot,
                                          float pixelsPerUnit = 100, Vec4 border = {});

    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    Vec4 border;

    // rect as texture coordinates (0..1 across the texture).
    Rect uvRect() const;
    // Size in world units: rect size / pixelsPerUnit.
    Vec2 worldSize() const;
};

} // namespace nb
