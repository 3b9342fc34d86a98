// Canvas: the root of a UI tree, drawn over the screen after the 3D image, or in the world.
//
// A screen canvas (renderMode ScreenSpaceOverlay) sits on a scene object at the top of the
// scene (or under objects without a placement of their own) that also carries a RectTransform.
// It keeps that rectangle covering the screen and scales its content from a reference
// resolution:
//   scaleFactor = 2 ^ lerp(log2(screen.w / ref.w), log2(screen.h / ref.h), matchWidthOrHeight)
// (with scaleWithScreenSize off, scaleFactor is used as set). Below it, the Transforms' world
// space is screen pixels, origin bottom-left, y up.
//
// A world canvas (renderMode WorldSpace) keeps the rectangle, placement and scale it is given,
// anywhere in the scene: its rect transforms live in world units, its anchored position is
// its local position, and the cameras draw it with the transparent 3D objects, depth-tested
// (frame_collector.h). It takes no pointer input. Set renderMode before placing the canvas:
// a screen canvas fits itself to the screen as soon as it is created.
//
// Screen canvases draw in sortingOrder (lower first, ties in hierarchy order); within any
// canvas, later siblings draw on top.
//
// Depends on: ui/rect_transform.h, scene_object.h, screen.h.
#pragma once

#include "platform/ui/rect_transform.h"

#include <vector>

namespace nb {

class Canvas final : public Behaviour {
  public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool scaleWithScreenSize = false;
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0; // 0 width, 1 height
    float scaleFactor = 1;

    // Fits a screen canvas's rectangle to the current screen. The UI system calls it every frame.
    void UpdateLayout();
    bool isWorldSpace() const { return renderMode == RenderMode::WorldSpace; }

    RectTransform* rectTransform() const; // added on first use when missing
    // Not below another canvas (a nested one draws as part of its parent).
    bool isRootCanvas() const;

    // The live root screen canvases in drawing order.
    static std::vector<Canvas*> All();
    // The live root world canvases, in hierarchy order.
    static std::vector<Canvas*> AllWorldSpace();

    ~Canvas() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace nb
