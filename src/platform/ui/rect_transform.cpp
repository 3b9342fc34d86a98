/*
 * Derives an element's rectangle from its parent's and keeps the Transform's local position in
 * step with the anchored position. Sizes are worked out afresh up the parent chain at each call,
 * whereas positions are stored and reconciled by Sync. Setters call Sync before and after their
 * change, and localToScreen syncs the whole chain before reading a matrix.
 */
#include "platform/ui/rect_transform.h"

#include "platform/screen.h"
#include "platform/ui/canvas.h"

#include <algorithm>

namespace nb {

RectTransform* RectTransform::parentRectTransform() const {
    Transform* parent = transform()->parent();
    return parent ? parent->sceneObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    if (RectTransform* parent = parentRectTransform()) return parent->rect();
    // A world canvas is placed in the world, not on the screen: nothing to anchor to.
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isWorldSpace()) return {};
    return {0, 0, float(Screen::width), float(Screen::height)};
}

// The origin is the pivot. Anchors 0 to 1 in a parent 800 wide with sizeDelta -20 give a width of
// 780, and pivot 0.5 puts the left edge at -390.
Rect RectTransform::rect() const {
    Rect parent = parentRect();
    Vec2 span = Vec2::Scale(anchorMax_ - anchorMin_, parent.size());
    Vec2 size = span + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference(Rect parent) const {
    Vec2 min = parent.min() + Vec2::Scale(anchorMin_, parent.size());
    Vec2 max = parent.min() + Vec2::Scale(anchorMax_, parent.size());
    return min + Vec2::Scale(max - min, pivot_);
}

// Const because readers call it too; it updates the cached position and may move the Transform.
// The first call has no lastWritten_, so it adopts the local position it finds.
void RectTransform::Sync() const {
    Vec3 local = transform()->localPosition();
    Vec2 reference = AnchorReference(parentRect());
    // A local position written by someone else since our last write wins.
    if (!lastWritten_ || !(Vec2(local) == *lastWritten_)) anchoredPosition_ = Vec2(local) - reference;
    Vec2 wanted = reference + anchoredPosition_;
    if (!(wanted == Vec2(local))) transform()->SetLocalPosition({wanted, local.z});
    lastWritten_ = wanted;
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Sync();
    anchoredPosition_ = v;
    Sync();
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Takes in an outside move while the old anchors still hold; measured against the new ones, it
    // would give a wrong anchoredPosition_. The second Sync then moves the element to keep that
    // anchored position.
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void RectTransform::SetPivot(Vec2 v) {
    Sync();
    pivot_ = v;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Sync();
    sizeDelta_ = v;
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    Vec2 delta = sizeDelta_;
    // Solves rect()'s size formula for sizeDelta: size 300 with anchors 0 to 1 in a parent 800
    // wide needs -500.
    delta[i] = size - (anchorMax_[i] - anchorMin_[i]) * parentRect().size()[i];
    SetSizeDelta(delta);
}

Mat4 RectTransform::localToScreen() const {
    // Every element up the tree must have its local position in step before the matrix is read.
    for (const RectTransform* rt = this; rt; rt = rt->parentRectTransform())
        rt->Sync();
    return transform()->localToWorldMatrix();
}

std::array<Vec2, 4> RectTransform::GetScreenCorners() const {
    Mat4 m = localToScreen();
    Rect r = rect();
    auto at = [&](float x, float y) { return Vec2(m.MultiplyPoint3x4({x, y, 0})); };
    return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

Rect RectTransform::screenRect() const {
    std::array<Vec2, 4> c = GetScreenCorners();
    // Takes the extremes of all four corners, since under rotation any of them may be the lowest
    // or leftmost.
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = Vec2::Min(lo, p);
        hi = Vec2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

} // namespace nb
