#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace nb {
namespace {

// A unit quad in the z = 0 plane, wound clockwise as seen from -z (the camera side).
Mesh Quad() {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m.SetTriangles({0, 1, 3, 3, 1, 2});
    return m;
}

TEST(Mesh, RecalculatedNormalsFaceTheViewerOfClockwiseCorners) {
    Mesh m = Quad();
    m.RecalculateNormals();
    ASSERT_EQ(m.normals().size(), 4u);
    for (Vec3 n : m.normals())
        EXPECT_EQ(n, Vec3(0, 0, -1));

    // Two faces sharing an edge at a right angle: the shared vertices average the two normals.
    Mesh bent;
    bent.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}});
    bent.SetTriangles({0, 1, 2, 0, 3, 1});
    bent.RecalculateNormals();
    EXPECT_EQ(bent.normals()[2], Vec3(0, 0, -1));
    EXPECT_EQ(bent.normals()[3], Vec3(-1, 0, 0));
    EXPECT_EQ(bent.normals()[0], Vec3(-1, 0, -1).normalized());
}

TEST(Mesh, RejectsIndicesOutsideTheVerticesAndMismatchedAttributes) {
    Mesh m = Quad();
    m.SetTriangles({0, 1, 4});
    EXPECT_EQ(m.triangles().size(), 6u); // the bad list left the old one in place
    m.SetTriangles({0, 1});
    EXPECT_EQ(m.triangles().size(), 6u);
    m.SetNormals({{0, 0, 1}});
    EXPECT_TRUE(m.normals().empty());

    // Shrinking the vertices drops triangles that would point past them.
    m.SetVertices({{0, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(m.triangles().empty());
    EXPECT_THROW(m.GetTriangles(3), std::out_of_range);
}

TEST(Mesh, SubMeshesConcatenateAndBoundsFollowVertices) {
    Mesh m = Quad();
    m.SetTriangles({0, 1, 2}, 1);
    EXPECT_EQ(m.subMeshCount(), 2);
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 3, 3, 1, 2, 0, 1, 2}));
    EXPECT_EQ(m.bounds().center, Vec3(0.5f, 0.5f, 0));
    EXPECT_EQ(m.bounds().size(), Vec3(1, 1, 0));
    uint64_t before = m.version();
    m.Clear();
    EXPECT_GT(m.version(), before);
    EXPECT_EQ(m.vertexCount(), 0);
}

TEST(Mesh, TakeBuffersHandsOverTheListsAndLeavesTheMeshEmpty) {
    Mesh m = Quad();
    m.RecalculateNormals();
    m.SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    const Vec3* storage = m.vertices().data();
    uint64_t before = m.version();
    std::vector<Vec3> vs, ns;
    std::vector<Vec2> uv;
    std::vector<int> ts{7};
    m.TakeBuffers(vs, ns, uv, ts);
    EXPECT_EQ(vs.size(), 4u);
    EXPECT_EQ(vs.data(), storage); // the same memory, ready to be refilled
    EXPECT_EQ(ns.size(), 4u);
    EXPECT_EQ(uv.size(), 4u);
    EXPECT_EQ(ts, (std::vector<int>{0, 1, 3, 3, 1, 2}));
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_TRUE(m.normals().empty());
    EXPECT_EQ(m.subMeshCount(), 0);
    EXPECT_GT(m.version(), before);
    Mesh empty;
    empty.TakeBuffers(vs, ns, uv, ts);
    EXPECT_TRUE(vs.empty() && ns.empty() && uv.empty() && ts.empty());
}

// Bounds must be exactly those of visiting the vertices in order, signs of zero and NaNs
// included, whatever order the computation takes.
TEST(Mesh, BoundsEqualTheInOrderMinimumAndMaximumBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto cloud = [](size_t n, float offset) {
        std::vector<Vec3> vs(n);
        for (size_t i = 0; i < n; ++i)
            vs[i] = {std::sin(float(i)) + offset, std::cos(float(i) * 1.7f), float(i % 5) - 2};
        return vs;
    };
    std::vector<std::vector<Vec3>> clouds = {cloud(7, 0), cloud(8, 0), cloud(13, 3), cloud(40, -3)};
    std::vector<Vec3> zeros(9, Vec3(0, 1, 1)); // a zero bound reached by +0 first, -0 later
    zeros[5].x = -0.0f;
    zeros[6] = {0, -0.0f, 1};
    clouds.push_back(zeros);
    for (size_t at : {size_t(0), size_t(2), size_t(9)}) {
        std::vector<Vec3> withNan = cloud(12, 1);
        withNan[at].y = nan;
        clouds.push_back(withNan);
    }
    for (const auto& vs : clouds) {
        Vec3 lo = vs[0], hi = vs[0];
        for (Vec3 v : vs) {
            lo = Vec3::Min(lo, v);
            hi = Vec3::Max(hi, v);
        }
        const Bounds expected = Bounds::MinMax(lo, hi);
        Mesh m;
        m.SetVertices(vs);
        EXPECT_EQ(std::memcmp(&m.bounds(), &expected, sizeof(Bounds)), 0) << vs.size() << " vertices";
    }
}

TEST(Mesh, AdoptBuffersTakesFittingListsBackAndRejectsMisfits) {
    Mesh m = Quad();
    m.SetColors(std::vector<Color>(4, Color::red));
    std::vector<Vec3> vs, ns;
    std::vector<Vec2> uv;
    std::vector<int> ts;
    m.TakeBuffers(vs, ns, uv, ts);
    vs[2] = {0, 0, 5};
    const Vec3* storage = vs.data();
    uint64_t before = m.version();
    m.AdoptBuffers(std::move(vs), {}, std::vector<Vec2>(4), ts);
    EXPECT_EQ(m.vertices().data(), storage);
    EXPECT_EQ(m.uv().size(), 4u);
    EXPECT_TRUE(m.normals().empty() && m.colors().empty());
    EXPECT_EQ(m.GetTriangles(0), ts);
    EXPECT_EQ(m.bounds().max().z, 5); // bounds follow the adopted vertices
    EXPECT_GT(m.version(), before);

    m.AdoptBuffers(std::vector<Vec3>(4), std::vector<Vec3>(3), {}, ts); // a normal short
    m.AdoptBuffers(std::vector<Vec3>(4), {}, {}, {0, 1});               // not whole triangles
    EXPECT_EQ(m.vertices()[2], Vec3(0, 0, 5));
    EXPECT_EQ(m.GetTriangles(0), ts);
}

TEST(Mesh, BlendShapeWeightsMoveVerticesBetweenFrames) {
    Mesh m = Quad();
    std::vector<Vec3> up(4, Vec3(0, 0, 0)), further(4, Vec3(0, 0, 0));
    up[2] = {0, 0, 1};
    further[2] = {0, 0, 3};
    m.AddBlendShapeFrame("bulge", 50, up);
    m.AddBlendShapeFrame("bulge", 100, further);
    m.AddBlendShapeFrame("bulge", 80, up); // weights must increase: ignored
    std::vector<Vec3> shift(4, Vec3(1, 0, 0));
    m.AddBlendShapeFrame("shift", 100, shift);
    ASSERT_EQ(m.blendShapeCount(), 2);
    EXPECT_EQ(m.GetBlendShapeFrameCount(0), 2);
    EXPECT_EQ(m.GetBlendShapeIndex("shift"), 1);
    EXPECT_EQ(m.GetBlendShapeIndex("none"), -1);

    struct Case {
        std::vector<float> weights;
        Vec3 vertex2;
        Vec3 vertex0;
    };
    const Case cases[] = {
        {{}, {1, 1, 0}, {0, 0, 0}},
        {{25}, {1, 1, 0.5f}, {0, 0, 0}},         // half way to the first frame
        {{50}, {1, 1, 1}, {0, 0, 0}},            // exactly the first frame
        {{75}, {1, 1, 2}, {0, 0, 0}},            // between the frames
        {{100, 50}, {1.5f, 1, 3}, {0.5f, 0, 0}}, // two shapes add up
    };
    for (const auto& c : cases) {
        std::vector<Vec3> pos, nor;
        m.ApplyBlendShapes(c.weights, pos, nor);
        EXPECT_EQ(pos[2], c.vertex2) << c.weights.size();
        EXPECT_EQ(pos[0], c.vertex0);
    }
    EXPECT_EQ(m.vertices()[2], Vec3(1, 1, 0)); // the base vertices stay as set
}

} // namespace
} // namespace nb
