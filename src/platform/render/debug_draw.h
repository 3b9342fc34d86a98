// Debug lines: lines drawn in the world for a while, for tools and diagnostics.
//
// Debug::DrawLine / DrawRay add a line to a process-wide list; the renderer draws every listed
// line each frame and then calls DebugLines::Expire with the frame's (scaled) time step, which
// drops the lines whose duration has run out. A duration of 0 shows the line for one frame.
// Headless runs expire the lines the same way without drawing them.
//
// Depends on: platform/values.h.
#pragma once

#include "platform/values.h"

#include <vector>

namespace nb {

namespace Debug {
void DrawLine(Vec3 start, Vec3 end, Color color = Color::white, float duration = 0, bool depthTest = true);
void DrawRay(Vec3 start, Vec3 dir, Color color = Color::white, float duration = 0, bool depthTest = true);
} // namespace Debug

struct DebugLine {
    Vec3 start, end;
    Color color;
    float remaining; // seconds left to show
    bool depthTest;
};

namespace DebugLines {
const std::vector<DebugLine>& Active();
// Counts dt off every line and removes those with no time left (after their frame was drawn).
void Expire(float dt);
void Clear();
} // namespace DebugLines

} // namespace nb
