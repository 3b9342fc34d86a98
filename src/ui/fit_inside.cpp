/*
 * Refits the object to its parent every frame, so a change in either size is followed.
 */
#include "ui/fit_inside.h"

#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace nb {

float FitInside::Scale(Vec2 own, Vec2 room, float margin) {
    const float w = own.x + 2 * margin, h = own.y + 2 * margin;
    // An empty rectangle keeps scale 1 instead of dividing by zero.
    if (w <= 0 || h <= 0) return 1;
    // Own 400 × 300 with margin 10 in a 210 × 320 room gives min(210 / 420, 320 / 320) = 0.5.
    return std::clamp(std::min(room.x / w, room.y / h), 0.0f, 1.0f);
}

void FitInside::OnFrame() {
    auto* own = GetComponent<RectTransform>();
    Transform* parent = tf()->parent();
    auto* room = parent ? parent->sceneObject()->GetComponent<RectTransform>() : nullptr;
    if (!own || !room) return;
    const float s = Scale(own->size(), room->size(), margin);
    if (tf()->localScale() != Vec3(s, s, 1)) tf()->SetLocalScale({s, s, 1});
}

} // namespace nb
