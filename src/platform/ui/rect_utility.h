// RectTransformUtility: screen points against UI rectangles.
//
//   ScreenPointToLocalPointInRectangle(rt, screenPoint, local)  the point in rt's local space
//       (origin at its pivot), false when rt is collapsed so that no point maps back
//   RectangleContainsScreenPoint(rt, screenPoint)   inside rt's rectangle, edges included
//
// Screen points are pixels, origin bottom-left, y up (Input::pointerPosition()).
//
// Depends on: ui/rect_transform.h.
#pragma once

#include "platform/ui/rect_transform.h"

namespace nb {

struct RectTransformUtility {
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screenPoint, Vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rt, Vec2 screenPoint);
};

} // namespace nb
