// Canvas: the root of a UI tree drawn over the screen, after the 3D image.
//
// A canvas sits on a scene object at the top of the scene (or under objects without a
// placement of their own) that also carries a RectTransform. It keeps that rectangle covering
// the screen and scales its content from a reference resolution:
//   scaleFactor = 2 ^ lerp(log2(screen.w / ref.w), log2(screen.h / ref.h), matchWidthOrHeight)
// (with scaleWithScreenSize off, scaleFactor is used as set). Below it, the Transforms' world
// space is screen pixels, origin bottom-left, y up.
//
// Canvases draw in sortingOrder (lower first, ties in hierarchy order); within one, later
// siblings draw on top.
//
// Depends on: ui/rect_transform.h, scene_object.h, screen.h.
#pragma once

#include "platform/ui/rect_transform.h"

#include <vector>

namespace nb {

class Canvas final : public Behaviour {
  public:
    int sortingOrder = 0;
    bool scaleWithScreenSize = false;
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0; // 0 width, 1 height
    float scaleFactor = 1;

    // Fits the canvas rectangle to the current screen. The UI system calls it every frame.
    void UpdateLayout();

    RectTransform* rectTransform() const; // added on first use when missing
    // Not below another canvas (a nested one draws as part of its parent).
    bool isRootCanvas() const;

    // The live root canvases in drawing order.
    static std::vector<Canvas*> All();

    void OnCreate() override;
    void OnEnable() override { UpdateLayout(); }
};

} // namespace nb
