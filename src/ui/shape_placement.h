// ShapePlacement: places a UI element by the shape of the screen.
//
//   auto* shape = widget->AddComponent<ShapePlacement>();   // remembers where it stands now
//   shape->Below(1.6f, {.anchor = {0.5f, 1}, .position = {0, -64}, .size = {340, 22}});
//   shape->Below(1.0f, {...});                              // portrait screens
//
// At creation it takes the element's own placement (its anchor point, pivot, anchored position
// and size) as the one for every screen; Below(aspect, placement) gives the element another
// placement on screens whose width / height is below that ratio (the lowest such ratio wins).
// When it is enabled, and in any frame that finds the screen's shape calling for another
// placement, it applies the placement of the current shape. The element's anchors meet in one
// point.
//
// Depends on: core/mb.h, platform/ui/rect_transform.h, platform/screen.h.
#pragma once

#include "core/mb.h"

#include <vector>

namespace nb {

struct UiPlacement {
    Vec2 anchor{0.5f, 0.5f}; // in the parent's rectangle, 0..1
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size;
};

class ShapePlacement : public MB {
  public:
    void Below(float aspect, UiPlacement placement);
    // The placement for a screen of this width / height.
    const UiPlacement& For(float aspect) const;
    void Apply();

    void OnCreate() override;
    void OnEnable() override { Apply(); }
    void OnFrame() override;

  private:
    struct Step {
        float below;
        UiPlacement placement;
    };
    int StepFor(float aspect) const; // -1: the own placement

    UiPlacement own_;
    std::vector<Step> steps_;
    int applied_ = -2; // none yet
};

} // namespace nb
