// Draw batching: fewer, larger draws for a renderer, with the same picture.
//
// A batch is a list of calls drawn as one: either copies of one GPU mesh (instanced: the calls
// differ only in placement and colour) or calls whose vertices were made this frame, drawn
// one after the other from a single vertex list (merged).
//
// BatchInstances groups world calls that are already in drawing order:
//   - Mesh calls with a flat surface (no texture, no glyphs, no alpha test) are instanced.
//     Opaque calls (depth-tested, writing depth, not blending) give the same picture in any
//     order, so within a stretch of them every call of a kind joins the first one's batch,
//     which is drawn where that first call stood (the nearest, as opaque calls go front to
//     back). Only pixels where two surfaces lie at exactly the same depth can differ. Any
//     other mesh call joins a batch only when it directly follows that batch's last call.
//   - Unlit calls with vertices of their own (glyphs, world canvases, particles) are merged
//     when they directly follow one another with the same surface, so blending keeps its
//     order. Their vertices are then placed in the world on the CPU, which can move an edge
//     by a rounding step.
// BatchScreenCalls groups 2D calls (in the order given, vertices already in pixels): a call
// joins the latest batch with the same surface when nothing drawn since then overlaps it, so
// every pixel still sees its calls in the given order.
// Lines, mesh calls on the screen and calls with nothing to draw stand alone.
//
//   std::vector<DrawBatch> world = BatchInstances(calls, order);
//   std::vector<DrawBatch> screen = BatchScreenCalls(calls);
//   if (!batch.instanced && batch.calls.size() > 1) AppendMergedVertices(...)
//
// Depends on: platform/render/draw_call.h.
#pragma once

#include "platform/render/draw_call.h"

#include <cstddef>
#include <vector>

namespace nb {

struct DrawBatch {
    std::vector<size_t> calls; // indices into the calls, in drawing order within the batch
    bool instanced = false;    // copies of calls[0]'s mesh; otherwise merged vertices (or one call)
};

// order: the indices of calls in drawing order; every call appears in exactly one batch.
std::vector<DrawBatch> BatchInstances(const std::vector<DrawCall>& calls, const std::vector<size_t>& order);

std::vector<DrawBatch> BatchScreenCalls(const std::vector<DrawCall>& calls);

// The vertices of a merged batch as one call's geometry: each call's placed by its model and
// tinted by its colour, with indices (the calls' own, or their vertices in order) following on.
void AppendMergedVertices(const DrawCall& call, std::vector<RenderVertex>& vertices,
                          std::vector<uint32_t>& indices);

} // namespace nb
