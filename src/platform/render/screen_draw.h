// Screen drawing: turns the GUI pass's draw list (and, through the same helpers, UI text and
// quads) into draw calls in screen pixels, origin lower-left, y up, for a renderer's 2D layer.
//
// GUI commands are in y-down pixels with their recorded matrix (rotation about a pivot and so
// on); each becomes vertices already placed on the screen, so one draw call per texture or
// text run, in command order. UseAtlasTextMetrics() makes the GUI text model measure with the
// glyph atlas, so measured sizes and drawn text agree (called by the backends at start-up).
//
// Depends on: platform/gui.h, platform/render/draw_call.h, platform/render/text_atlas.h.
#pragma once

#include "platform/gui.h"
#include "platform/render/draw_call.h"

#include <functional>
#include <vector>

namespace nb {

void UseAtlasTextMetrics();

// Maps a point from a source's own pixel space to screen pixels (y up).
using PointMap = std::function<Vec2(Vec2)>;

// A textured quad: rect corners in source space, mapped; uv covers the same corners.
DrawCall ScreenQuad(Rect rect, Rect uv, const PointMap& map, std::shared_ptr<const Texture2D> texture,
                    Color color);

// Laid-out text lines (positions top-left, y down, in source space), one call per run.
void AppendTextLines(const std::vector<TextLine>& lines, const PointMap& map, Color tint,
                     std::vector<DrawCall>& out);

// Every command in order, or those of one layer.
void AppendGuiDrawCalls(const std::vector<GUIDrawCommand>& commands, int screenHeight,
                        std::vector<DrawCall>& out);
void AppendGuiDrawCalls(const std::vector<GUIDrawCommand>& commands, GUILayer layer, int screenHeight,
                        std::vector<DrawCall>& out);

} // namespace nb
