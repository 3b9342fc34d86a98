// RectTransform: the rectangle of a UI element, laid out inside its parent's rectangle.
//
//   anchorMin, anchorMax  corners of the anchor box, as fractions of the parent's rectangle
//   pivot                 the point of the own rectangle the element is placed and turned by
//                         (fractions of its size; (0.5, 0.5) is the centre)
//   sizeDelta             own size minus the anchor box's size (the size when both anchors meet)
//   anchoredPosition      the pivot, relative to the anchor reference point (the anchor box
//                         point at the pivot's fractions)
//
// The element's Transform holds the same placement as its local position (the pivot in the
// parent's rectangle space, whose origin is the parent's pivot); both forms stay in step:
// code may write either, and the later write wins. Under a Canvas the world space of the
// Transforms is screen pixels (origin bottom-left, y up), so localToScreen() is simply the
// Transform's localToWorldMatrix (for a world canvas it maps to world units instead).
//
//   rect()              own rectangle in local space (origin at the pivot)
//   size()              rect().size()
//   GetScreenCorners()  the four corners on screen: bottom-left, top-left, top-right, bottom-right
//   screenRect()        their bounding box
//   SetSizeWithCurrentAnchors(axis, size)
//
// Depends on: scene_object.h, transform.h, values.h.
#pragma once

#include "platform/scene_object.h"
#include "platform/values.h"

#include <array>
#include <optional>

namespace nb {

class RectTransform final : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;

    // Each writer keeps the anchored position (the element moves with its anchors).
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // The parent's rectangle in the parent's local space (the screen for a top element; an
    // empty rectangle at the origin for a world canvas).
    Rect parentRect() const;

    Mat4 localToScreen() const;
    std::array<Vec2, 4> GetScreenCorners() const;
    Rect screenRect() const;

    // The parent element's rect transform, or null at the top of a UI tree.
    RectTransform* parentRectTransform() const;

  private:
    // Brings the anchored position and the Transform's local position in step.
    void Sync() const;
    Vec2 AnchorReference(Rect parent) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_;
    mutable std::optional<Vec2> lastWritten_; // local position as last written by Sync
};

} // namespace nb
