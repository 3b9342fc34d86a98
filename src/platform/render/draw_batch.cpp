/*
 * Groups draw calls into batches of call indices without copying any geometry. World calls pass
 * through BatchInstances, which follows a given order and looks back only as far as that order
 * allows; screen calls pass through BatchScreenCalls, which uses bounding boxes to decide how far
 * back a call may move. AppendMergedVertices then turns the calls of a merged batch into one
 * vertex and index list, one call at a time.
 */
#include "platform/render/draw_batch.h"

#include <algorithm>
#include <limits>

namespace nb {

namespace {

bool SameBlend(const BlendState& a, const BlendState& b) {
    return a.src == b.src && a.dst == b.dst && a.zWrite == b.zWrite && a.alphaTest == b.alphaTest &&
           a.premultiply == b.premultiply;
}

// Drawn with a flat surface: colour (and lighting) only, no texture look-up, no discard.
bool HasFlatSurface(const DrawCall& call) { return !call.texture && !call.atlas && !call.blend.alphaTest; }

bool Instanceable(const DrawCall& call) { return call.mesh && !call.lines && HasFlatSurface(call); }

// The same picture whatever the order among such calls (but for exactly equal depths).
bool OrderFree(const DrawCall& call) { return call.depthTest && call.blend.zWrite && !call.blend.blends(); }

// Texture, atlas and cutoff are left out because Instanceable has already ruled out calls that use
// them. Model and colour may differ between copies.
bool SameInstanceKind(const DrawCall& a, const DrawCall& b) {
    return a.mesh == b.mesh && a.submesh == b.submesh && a.lit == b.lit && a.twoSided == b.twoSided &&
           a.depthTest == b.depthTest && SameBlend(a.blend, b.blend);
}

struct Box {
    float x0, y0, x1, y1;
    // Strict comparisons: boxes that only share an edge, such as x 0..10 and 10..20, don't
    // overlap.
    bool Overlaps(const Box& o) const { return o.x1 > x0 && o.x0 < x1 && o.y1 > y0 && o.y0 < y1; }
};

constexpr float kFar = std::numeric_limits<float>::max();
constexpr Box kEverywhere{-kFar, -kFar, kFar, kFar};

// Vertices of its own that can be drawn from one list with others.
bool Mergeable(const DrawCall& call) {
    return !call.mesh && !call.lines && !call.lit && !call.vertices.empty();
}

bool Equal(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

// The cutoff counts only under alpha testing, and offset and scale only with a texture. Colour and
// model aren't compared, as AppendMergedVertices bakes both into the vertices.
bool SameSurface(const DrawCall& a, const DrawCall& b) {
    return a.texture == b.texture && a.atlas == b.atlas && SameBlend(a.blend, b.blend) &&
           (!a.blend.alphaTest || a.cutoff == b.cutoff) && a.lit == b.lit && a.twoSided == b.twoSided &&
           a.depthTest == b.depthTest &&
           (!a.texture || (Equal(a.textureOffset, b.textureOffset) && Equal(a.textureScale, b.textureScale)));
}

Box ScreenBounds(const DrawCall& call) {
    // Starts inside out, so the first vertex sets all four sides. Callers pass only Mergeable
    // calls, which have at least one vertex.
    Box b{kFar, kFar, -kFar, -kFar};
    for (const RenderVertex& v : call.vertices) {
        const Vec3 p = call.model.MultiplyPoint3x4(v.position);
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

} // namespace

std::vector<DrawBatch> BatchInstances(const std::vector<DrawCall>& calls, const std::vector<size_t>& order) {
    std::vector<DrawBatch> batches;
    size_t stretchStart = 0; // the first batch of the current stretch of order-free calls
    for (size_t index : order) {
        const DrawCall& call = calls[index];
        DrawBatch* join = nullptr;
        if (Instanceable(call)) {
            if (OrderFree(call)) {
                // Opaque calls with meshes A, B, A give batches {A, A} and {B}. The first call
                // stands for the whole batch, since every member matched it on joining.
                for (size_t b = stretchStart; b < batches.size() && !join; ++b)
                    if (batches[b].instanced && SameInstanceKind(calls[batches[b].calls.front()], call))
                        join = &batches[b];
            } else if (!batches.empty() && batches.back().instanced &&
                       SameInstanceKind(calls[batches.back().calls.back()], call)) {
                join = &batches.back();
            }
        } else if (Mergeable(call) && !batches.empty() && !batches.back().instanced) {
            // A merged batch grows only at its end, so comparing with its last call is enough.
            // Mergeable(last) also turns away a line or other lone call.
            const DrawCall& last = calls[batches.back().calls.back()];
            if (Mergeable(last) && SameSurface(last, call)) join = &batches.back();
        }
        if (join)
            join->calls.push_back(index);
        else
            batches.push_back({{index}, Instanceable(call)});
        // A call whose order matters closes the stretch: later opaque calls must not join a batch
        // drawn before it. With a blended call between them, two opaque calls of mesh A stay in
        // separate batches.
        if (!OrderFree(call)) stretchStart = batches.size();
    }
    return batches;
}

std::vector<DrawBatch> BatchScreenCalls(const std::vector<DrawCall>& calls) {
    std::vector<DrawBatch> batches;
    std::vector<std::vector<Box>> covers; // what each batch draws over
    for (size_t index = 0; index < calls.size(); ++index) {
        const DrawCall& call = calls[index];
        if (!Mergeable(call)) {
            batches.push_back({{index}, false});
            // Covers everything, so no later call can be moved back past this one.
            covers.push_back({kEverywhere});
            continue;
        }
        const Box box = ScreenBounds(call);
        int into = -1;
        // Searches from the newest batch back. The surface is tested before the overlap because a
        // joining call is drawn last in its batch, so it still lands on top of that batch's own
        // calls. With text in batch 0 and an image in batch 1, new text joins batch 0 only if it
        // clears the image's boxes; otherwise it starts batch 2.
        for (int b = int(batches.size()) - 1; b >= 0; --b) {
            const DrawCall& head = calls[batches[b].calls.front()];
            if (Mergeable(head) && SameSurface(head, call)) {
                into = b;
                break;
            }
            if (std::any_of(covers[b].begin(), covers[b].end(),
                            [&](const Box& c) { return c.Overlaps(box); }))
                break;
        }
        if (into >= 0) {
            batches[into].calls.push_back(index);
            covers[into].push_back(box);
        } else {
            batches.push_back({{index}, false});
            covers.push_back({box});
        }
    }
    return batches;
}

void AppendMergedVertices(const DrawCall& call, std::vector<RenderVertex>& vertices,
                          std::vector<uint32_t>& indices) {
    // Indices are shifted past the vertices already in the list: after one quad, 0, 1, 2, 0, 2, 3
    // become 4, 5, 6, 4, 6, 7. Normals are copied unrotated, as Mergeable admits only unlit calls.
    const uint32_t base = uint32_t(vertices.size());
    for (RenderVertex v : call.vertices) {
        v.position = call.model.MultiplyPoint3x4(v.position);
        v.color = call.color * v.color;
        vertices.push_back(v);
    }
    if (call.indices.empty()) {
        for (uint32_t i = 0; i < uint32_t(call.vertices.size()); ++i)
            indices.push_back(base + i);
    } else {
        for (uint32_t i : call.indices)
            indices.push_back(base + i);
    }
}

} // namespace nb
