/*
 * Checks how draw calls are grouped into batches and how vertices are merged, on plain data
 * without a GL context. Small builders make the calls, and tables of cases pair a list of calls
 * with the index groups expected from it. BatchInstances is given an explicit drawing order, while
 * BatchScreenCalls takes the calls in list order. The rule under test in both is that a call may
 * move forward to an earlier batch only if the picture stays the same.
 */
#include "platform/render/basic_meshes.h"
#include "platform/render/draw_batch.h"
#include "platform/render/material.h"

#include <gtest/gtest.h>

#include <numeric>

namespace nb {
namespace {

using Groups = std::vector<std::vector<size_t>>;

// Keeps just the call indices of each batch, in batch order, so a whole result can be compared
// with a nested list such as {{0, 2}, {1}}.
Groups Indices(const std::vector<DrawBatch>& batches) {
    Groups groups;
    for (const DrawBatch& b : batches)
        groups.push_back(b.calls);
    return groups;
}

// Calls in drawing order and the batches they should make.
struct Case {
    const char* what;
    std::vector<DrawCall> calls;
    Groups batches;
};

// The order that changes nothing: for n = 3 it is 0, 1, 2.
std::vector<size_t> InOrder(size_t n) {
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

DrawCall MeshCall(std::shared_ptr<Mesh> mesh, Color color = Color::white) {
    DrawCall c;
    c.mesh = std::move(mesh);
    c.color = color;
    return c;
}

// Takes the call by value, so the caller's stays opaque. Just the blend state comes from the
// material; mesh and colour are kept.
DrawCall Faded(DrawCall c) {
    Material fade("Standard");
    fade.SetRenderMode(RenderMode::Fade);
    c.blend = fade.blendState();
    return c;
}

// A quad of vertices of its own, x0..x1 by y0..y1 (pixels on the screen).
DrawCall Quad(float x0, float y0, float x1, float y1, std::shared_ptr<const Texture2D> texture = nullptr) {
    DrawCall c;
    for (Vec2 p : {Vec2(x0, y0), Vec2(x0, y1), Vec2(x1, y1), Vec2(x1, y0)}) {
        RenderVertex v;
        v.position = Vec3(p, 0);
        c.vertices.push_back(v);
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    c.indices = {0, 1, 2, 0, 2, 3};
    c.texture = std::move(texture);
    // Alpha blending makes the drawing order visible wherever two quads overlap, which is what the
    // screen cases depend on.
    c.blend = {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, false, false};
    return c;
}

TEST(DrawBatch, WorldCallsJoinOnlyWhereTheOrderCannotShow) {
    auto a = MakeCubeMesh(), b = MakeSphereMesh();
    auto glyphs = std::make_shared<Texture2D>(4, 4), other = std::make_shared<Texture2D>(4, 4);
    DrawCall lit = MeshCall(a);
    lit.lit = true;
    DrawCall textured = MeshCall(a);
    textured.texture = glyphs;
    DrawCall cutout = MeshCall(a);
    cutout.blend.alphaTest = true;
    DrawCall line = Quad(0, 0, 1, 1);
    line.lines = true;
    const Case cases[] = {
        {"opaque copies join the first, past another mesh, whatever their colour",
         {MeshCall(a, Color::red), MeshCall(b), MeshCall(a, Color::blue), MeshCall(a)},
         {{0, 2, 3}, {1}}},
        {"a blended call ends the stretch of opaque ones",
         {MeshCall(a), Faded(MeshCall(a)), MeshCall(a), MeshCall(a)},
         {{0}, {1}, {2, 3}}},
        {"blended copies join while they follow one another",
         {Faded(MeshCall(a)), Faded(MeshCall(a)), Faded(MeshCall(b)), Faded(MeshCall(a))},
         {{0, 1}, {2}, {3}}},
        {"lit and unlit copies are kept apart", {lit, MeshCall(a), lit}, {{0, 2}, {1}}},
        {"textured, cut-out and line calls stand alone",
         {textured, textured, cutout, cutout, line, line},
         {{0}, {1}, {2}, {3}, {4}, {5}}},
        {"vertices of their own merge while they follow one another on one surface",
         {Quad(0, 0, 1, 1, glyphs), Quad(2, 0, 3, 1, glyphs), Quad(0, 0, 1, 1, other),
          Quad(0, 0, 1, 1, glyphs)},
         {{0, 1}, {2}, {3}}},
    };
    // In the first case calls 0, 2 and 3 draw the same opaque mesh, so 2 and 3 move ahead of call
    // 1. In the second the blended call 1 is a barrier: 2 and 3 join each other but not 0, since
    // what is blended depends on what was drawn before it.
    for (const Case& c : cases)
        EXPECT_EQ(Indices(BatchInstances(c.calls, InOrder(c.calls.size()))), c.batches) << c.what;

    // The drawing order is the one given, not the calls' own.
    std::vector<DrawCall> calls = {MeshCall(b), MeshCall(a), MeshCall(a)};
    // The order draws call 2 (mesh a), then 0 (mesh b), then 1 (mesh a). Call 1 joins call 2 past
    // the other mesh, and the groups hold positions in `calls`, not in the order.
    std::vector<DrawBatch> batches = BatchInstances(calls, {2, 0, 1});
    EXPECT_EQ(Indices(batches), (Groups{{2, 1}, {0}}));
    EXPECT_TRUE(batches[0].instanced);
}

TEST(DrawBatch, ScreenCallsJoinAnEarlierBatchOnlyOverWhatNothingSinceHasDrawn) {
    auto glyphs = std::make_shared<Texture2D>(4, 4);
    DrawCall mesh = MeshCall(MakeQuadMesh());
    DrawCall moved = Quad(40, 0, 50, 10);
    // The quad's own x range of 40..50 becomes 0..10, so overlap has to be judged after the model
    // matrix is applied.
    moved.model = Mat4::Translate({-40, 0, 0}); // placed over the text below
    const Case cases[] = {
        {"apart from the text between them",
         {Quad(0, 0, 10, 10), Quad(20, 0, 30, 10, glyphs), Quad(40, 0, 50, 10)},
         {{0, 2}, {1}}},
        {"touching the text is not covering it",
         {Quad(0, 0, 10, 10), Quad(10, 0, 20, 10, glyphs), Quad(20, 0, 30, 10)},
         {{0, 2}, {1}}},
        {"over the text between them",
         {Quad(0, 0, 10, 10), Quad(20, 0, 30, 10, glyphs), Quad(25, 5, 35, 15)},
         {{0}, {1}, {2}}},
        {"over the text once its model has placed it",
         {Quad(0, 0, 10, 10), Quad(0, 0, 10, 10, glyphs), moved},
         {{0}, {1}, {2}}},
        {"a mesh between them may cover anything",
         {Quad(0, 0, 10, 10), mesh, Quad(40, 0, 50, 10)},
         {{0}, {1}, {2}}},
        {"text over text of the same atlas joins, keeping its order",
         {Quad(0, 0, 10, 10, glyphs), Quad(5, 5, 15, 15, glyphs)},
         {{0, 1}}},
    };
    // The third quad may join the first if its rectangle is clear of the text drawn between them:
    // x 40..50 is clear of 20..30, and 20..30 merely touches 10..20. The quad at 25..35 by 5..15
    // overlaps the text at 20..30 by 0..10, and moving it forward would put it underneath.
    for (const Case& c : cases)
        EXPECT_EQ(Indices(BatchScreenCalls(c.calls)), c.batches) << c.what;
}

TEST(DrawBatch, MergedVerticesArePlacedTintedAndIndexedAfterTheOnesBefore) {
    DrawCall first = Quad(0, 0, 1, 1);
    first.indices.clear(); // its vertices in order
    first.vertices.resize(3);
    first.model = Mat4::Translate({1, 2, 0});
    first.color = Color::red;
    DrawCall second = Quad(0, 0, 1, 1);
    // Call and vertex colours are multiplied: blue times white at half alpha gives (0, 0, 1, 0.5).
    second.vertices[0].color = Color(1, 1, 1, 0.5f);
    second.color = Color::blue;
    std::vector<RenderVertex> vertices;
    std::vector<uint32_t> indices;
    AppendMergedVertices(first, vertices, indices);
    AppendMergedVertices(second, vertices, indices);
    // The first call gives 3 vertices and the second 4. The second's indices 0, 1, 2, 0, 2, 3 are
    // therefore shifted by 3 to 3, 4, 5, 3, 5, 6, while the first, having none, is numbered 0, 1,
    // 2.
    ASSERT_EQ(vertices.size(), 7u);
    EXPECT_EQ(vertices[0].position, Vec3(1, 2, 0));
    EXPECT_EQ(vertices[0].color, Color::red);
    EXPECT_EQ(vertices[3].position, Vec3(0, 0, 0));
    EXPECT_EQ(vertices[3].color, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 3, 5, 6}));
}

} // namespace
} // namespace nb
