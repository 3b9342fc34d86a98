/*
 * Checks the helpers that write textured quads into flat vertex, uv and index arrays. Arrays are
 * first sized for a fixed number of quads, then single quads are written in place by index, turned
 * by a rotation looked up in whole degrees. The tests pin the corner order, the triangle winding
 * and the refusal of indices that do not fit.
 */
#include "prototypes/mesh_utils.h"

#include "platform/errors.h"
#include "support/near.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace nb {
namespace {

constexpr test::Near ExpectNear{1e-5f};

TEST(MeshUtils, EmptyArraysHoldFourCornersAndSixIndicesPerQuad) {
    for (int quads : {0, 1, 7}) {
        MeshArrays a = MeshUtils::CreateEmptyMeshArrays(quads);
        EXPECT_EQ(a.vertices.size(), size_t(4 * quads));
        EXPECT_EQ(a.uvs.size(), size_t(4 * quads));
        EXPECT_EQ(a.triangles.size(), size_t(6 * quads));
    }
    EXPECT_THROW(MeshUtils::CreateEmptyMeshArrays(-1), UsageError);
}

// The angle is rounded first and wrapped afterwards. 359.5 rounds to 360 and wraps to 0, while
// -1.5 rounds to -2 and wraps to 358. Wrapping must also lift negative remainders, since % in C++
// keeps the sign. Not-a-number falls back to index 0.
TEST(MeshUtils, RotationTableRoundsHalvesToEvenAndWrapsIntoOneTurn) {
    const struct {
        float degrees;
        int index;
    } cases[] = {
        {0, 0},      {0.49f, 0},  {0.5f, 0},    {1.5f, 2},   {2.5f, 2},     {89.6f, 90},   {359, 359},
        {359.5f, 0}, {360, 0},    {725, 5},     {-0.5f, 0},  {-1, 359},     {-1.5f, 358},  {-2.5f, 358},
        {-360, 0},   {-361, 359}, {1e9f, 280},  {std::nanf(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeshUtils::ZRotationIndex(c.degrees), c.index) << c.degrees;

    ExpectNear(MeshUtils::ZRotation(90) * Vec3::right, Vec3::up);
    ExpectNear(MeshUtils::ZRotation(-90.4f) * Vec3::right, Vec3::down);
    ExpectNear(MeshUtils::ZRotation(450) * Vec3::up, Vec3::left);
}

struct Quad {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;
};

Quad OneQuadAt(int index, int quads, Vec3 pos, float rot, Vec3 size, Vec2 uv00 = {0, 0}, Vec2 uv11 = {1, 1}) {
    MeshArrays a = MeshUtils::CreateEmptyMeshArrays(quads);
    MeshUtils::AddToMeshArrays(a.vertices, a.uvs, a.triangles, index, pos, rot, size, uv00, uv11);
    return {a.vertices, a.uvs, a.triangles};
}

TEST(MeshUtils, QuadCornersRunUpperLeftLowerLeftLowerRightUpperRight) {
    const struct {
        const char* name;
        float rot;
        Vec3 size;
        // Corners are offsets of half the size, turned about pos: a width of 4 and height of 2
        // give (-2, 1) for the upper left, which a quarter turn moves to (-1, -2). Half of size.z
        // appears in the upper-right corner alone, so 6 yields 3 there.
        Vec3 corners[4]; // around pos (10, 20, 0)
    } cases[] = {
        {"square", 0, {2, 2, 0}, {{-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}}},
        {"square turned 90", 90, {2, 2, 0}, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}},
        {"square turned 44.5 (rounds to 44)", 44.5f, {2, 2, 0},
         {MeshUtils::ZRotation(44) * Vec3(-1, 1, 0), MeshUtils::ZRotation(44) * Vec3(-1, -1, 0),
          MeshUtils::ZRotation(44) * Vec3(1, -1, 0), MeshUtils::ZRotation(44) * Vec3(1, 1, 0)}},
        {"wide", 0, {4, 2, 6}, {{-2, 1, 0}, {-2, -1, 0}, {2, -1, 0}, {2, 1, 3}}},
        {"wide turned 90", 90, {4, 2, 0}, {{-1, -2, 0}, {1, -2, 0}, {1, 2, 0}, {-1, 2, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Quad q = OneQuadAt(0, 1, {10, 20, 0}, c.rot, c.size);
        for (int i = 0; i < 4; ++i)
            ExpectNear(q.vertices[size_t(i)], Vec3(10, 20, 0) + c.corners[i]);
    }
}

TEST(MeshUtils, QuadIsWrittenAtItsIndexFacingACameraThatLooksAlongZ) {
    // Index 2 owns vertices 8 to 11 and triangle entries 12 to 17. The two triangles share the
    // diagonal from corner 9 to corner 11.
    Quad q = OneQuadAt(2, 3, {0, 0, 0}, 0, {1, 1, 0}, {0.25f, 0.5f}, {0.75f, 1});
    EXPECT_EQ(q.vertices[0], Vec3::zero) << "other quads untouched";
    EXPECT_EQ(q.uvs[8], Vec2(0.25f, 1));
    EXPECT_EQ(q.uvs[9], Vec2(0.25f, 0.5f));
    EXPECT_EQ(q.uvs[10], Vec2(0.75f, 0.5f));
    EXPECT_EQ(q.uvs[11], Vec2(0.75f, 1));
    EXPECT_EQ(std::vector<int>(q.triangles.begin() + 12, q.triangles.end()),
              (std::vector<int>{8, 11, 9, 9, 11, 10}));
    for (size_t t = 12; t < 18; t += 3) {
        Vec3 a = q.vertices[size_t(q.triangles[t])], b = q.vertices[size_t(q.triangles[t + 1])],
             c = q.vertices[size_t(q.triangles[t + 2])];
        // For the first triangle the edges are (1, 0) and (0, -1), whose cross product has z = -1.
        // Swapping two indices would turn the quad away from the camera.
        EXPECT_LT(Vec3::Cross(b - a, c - a).z, 0) << "faces -z, towards the viewer";
    }
}

TEST(MeshUtils, QuadIndexOutsideTheArraysThrows) {
    MeshArrays a = MeshUtils::CreateEmptyMeshArrays(2);
    // 4 * (1 << 30) is 2^32, which does not fit a 32-bit int and could wrap to 0, so the range
    // check must not rely on that product.
    for (int index : {-1, 2, 1 << 30})
        EXPECT_THROW(MeshUtils::AddToMeshArrays(a.vertices, a.uvs, a.triangles, index, {}, 0, {1, 1, 0}, {}, {}),
                     std::out_of_range)
            << index;
    // Vertices and uvs still have room for quad 1, so this passes only if the triangle array is
    // checked separately.
    a.triangles.resize(6); // room for one quad's triangles only
    EXPECT_THROW(MeshUtils::AddToMeshArrays(a.vertices, a.uvs, a.triangles, 1, {}, 0, {1, 1, 0}, {}, {}),
                 std::out_of_range);
}

} // namespace
} // namespace nb
