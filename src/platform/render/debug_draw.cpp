/*
 * Keeps the lines in one function-local list that drawing appends to, Active exposes by reference
 * and Expire and Clear shrink.
 */
#include "platform/render/debug_draw.h"

#include <algorithm>

namespace nb {

namespace {
std::vector<DebugLine>& Lines() {
    static std::vector<DebugLine> lines;
    return lines;
}
} // namespace

void Debug::DrawLine(Vec3 start, Vec3 end, Color color, float duration, bool depthTest) {
    Lines().push_back({start, end, color, std::max(0.0f, duration), depthTest});
}

void Debug::DrawRay(Vec3 start, Vec3 dir, Color color, float duration, bool depthTest) {
    DrawLine(start, start + dir, color, duration, depthTest);
}

const std::vector<DebugLine>& DebugLines::Active() { return Lines(); }

void DebugLines::Expire(float dt) {
    auto& lines = Lines();
    // With dt 0.02 a line of 0.05 goes 0.03, 0.01, -0.01 and is dropped on the third call; a line
    // at 0 goes even when dt is 0.
    for (auto& line : lines)
        line.remaining -= dt;
    lines.erase(
        std::remove_if(lines.begin(), lines.end(), [](const DebugLine& l) { return l.remaining <= 0; }),
        lines.end());
}

void DebugLines::Clear() { Lines().clear(); }

} // namespace nb
