#include "platform/ui/rect_utility.h"

#include <cmath>

namespace nb {

namespace {
// Determinant of the matrix's x/y block: zero when the rectangle is flattened to a line.
float PlanarDeterminant(const Mat4& m) { return m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0); }
} // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screenPoint,
                                                              Vec2& local) {
    Mat4 m = rt.localToScreen();
    float det = PlanarDeterminant(m);
    if (std::fabs(det) < 1e-12f) return false;
    // The UI lies in the plane z = 0; invert its 2D affine part.
    Vec2 p{screenPoint.x - m(0, 3), screenPoint.y - m(1, 3)};
    local = {(m(1, 1) * p.x - m(0, 1) * p.y) / det, (-m(1, 0) * p.x + m(0, 0) * p.y) / det};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rt, Vec2 screenPoint) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, screenPoint, local)) return false;
    Rect r = rt.rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

} // namespace nb
