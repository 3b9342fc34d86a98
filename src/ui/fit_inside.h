// FitInside: keeps a panel whole on a screen too small for it: each frame its object takes the
// largest uniform scale, at most 1, at which its rectangle plus `margin` on every side fits in
// its parent's rectangle (a card laid out for a landscape screen shrinks on a portrait one).
//
//   card->AddComponent<FitInside>()->margin = 12;
//
// The scale is the object's local scale (x and y; z stays 1), so its children, their pointer
// hits and their texts scale with it. Without a parent rectangle it leaves the scale as it is.
//
// Depends on: core/mb.h, platform/ui/rect_transform.h.
#pragma once

#include "core/mb.h"

namespace nb {

class FitInside : public MB {
  public:
    float margin = 0;

    // The scale for a rectangle of `own` size inside `room`, `margin` clear on every side.
    static float Scale(Vec2 own, Vec2 room, float margin);

    void OnFrame() override;
};

} // namespace nb
