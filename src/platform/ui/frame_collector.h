// Frame collection: what the loaded scenes show this frame, as draw calls for a renderer.
//
// CollectCameraPasses gives one pass per live camera in depth order: the camera's view, its
// background colour, and the draw calls of the live renderers and world canvases on layers in
// its culling mask, plus the debug lines. CollectCanvasDrawCalls gives the UI canvases' draw calls in screen
// pixels (y up), in drawing order. Both work headless, which keeps them testable.
//
// Depends on: platform/camera.h, platform/ui/ui_system.h, platform/render.
#pragma once

#include "platform/camera_view.h"
#include "platform/render/draw_call.h"

#include <cstdint>
#include <vector>

namespace nb {

struct CameraPass {
    CameraView view;
    Color background;
    bool overlay = false;    // Camera::overlay
    bool overCanvas = false; // Camera::overCanvas (overlay cameras only)
    std::vector<DrawCall> calls;
};

std::vector<CameraPass> CollectCameraPasses();

// What the UI system lists for the canvases (images with their fill, texts, shadows), bottom
// to top, then the caret of the focused input field (blinking on unscaled time), or the
// highlight over its text while the whole text is selected.
void AppendCanvasDrawCalls(std::vector<DrawCall>& out);

// What the world canvases on layers in cullingMask show, as transparent 3D calls: unlit,
// two-sided, depth-tested without writing depth, so the scene in front hides them. A canvas's
// calls share its origin as their sorting point and so keep its drawing order. Texts take their
// glyphs at the size they have as seen through view.
void AppendWorldCanvasDrawCalls(const CameraView& view, uint32_t cullingMask, std::vector<DrawCall>& out);

// The debug lines as (at most two) line draw calls: depth-tested and always on top.
void AppendDebugLineCalls(std::vector<DrawCall>& out);

} // namespace nb
