/*
 * Sizes and fills vertex, texture-coordinate and index arrays for meshes made of independent
 * quads. A caller allocates for all quads at once and then writes each by its index, in whatever
 * order it likes. Corners are turned with whole-degree rotations looked up in a table shared by
 * all callers.
 */
#include "prototypes/mesh_utils.h"

#include "platform/errors.h"
#include "util/M.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace nb {

namespace {

constexpr int kTableSize = 360;

const std::array<Quat, kTableSize>& RotationTable() {
    // A function-local static is built once, on the first call, even if several threads arrive
    // together.
    static const std::array<Quat, kTableSize> table = [] {
        std::array<Quat, kTableSize> t;
        for (int degree = 0; degree < kTableSize; ++degree)
            t[size_t(degree)] = Quat::Euler(0, 0, float(degree));
        return t;
    }();
    return table;
}

} // namespace

MeshArrays MeshUtils::CreateEmptyMeshArrays(int quadCount) {
    if (quadCount < 0) throw UsageError("CreateEmptyMeshArrays needs a quad count of 0 or more");
    size_t quads = size_t(quadCount);
    return {std::vector<Vec3>(4 * quads), std::vector<Vec2>(4 * quads), std::vector<int>(6 * quads)};
}

void MeshUtils::AddToMeshArrays(std::vector<Vec3>& vertices, std::vector<Vec2>& uvs, std::vector<int>& triangles,
                                int index, Vec3 pos, float rot, Vec3 baseSize, Vec2 uv00, Vec2 uv11) {
    // Computed in 64 bits because 6 * index leaves the int range from index 357913942 on. The
    // check below precedes every write, so a rejected quad leaves the arrays untouched.
    int64_t v = 4 * int64_t(index), t = 6 * int64_t(index);
    if (index < 0 || v + 4 > int64_t(vertices.size()) || v + 4 > int64_t(uvs.size()) ||
        t + 6 > int64_t(triangles.size()))
        throw std::out_of_range("AddToMeshArrays: quad " + std::to_string(index) + " lies outside the arrays");
    size_t vi = size_t(v), ti = size_t(t);

    Vec3 h = baseSize * 0.5f;
    // Quarter turns carry one corner onto the others only in a square. With half sizes (2, 1), a
    // turn of 90 degrees gives (-1, 2) instead of the upper-left corner (-2, 1), so such quads
    // build each corner from signs.
    if (h.x != h.y) {
        Quat turn = ZRotation(rot);
        vertices[vi] = pos + turn * Vec3(-h.x, h.y, 0);
        vertices[vi + 1] = pos + turn * Vec3(-h.x, -h.y, 0);
        vertices[vi + 2] = pos + turn * Vec3(h.x, -h.y, 0);
        vertices[vi + 3] = pos + turn * Vec3(h.x, h.y, h.z);
    } else {
        // For half sizes (0.5, 0.5) and rot 0, -270 degrees is entry 90, which turns the
        // upper-right corner to (-0.5, 0.5), the upper left.
        vertices[vi] = pos + ZRotation(rot - 270) * h;
        vertices[vi + 1] = pos + ZRotation(rot - 180) * h;
        vertices[vi + 2] = pos + ZRotation(rot - 90) * h;
        vertices[vi + 3] = pos + ZRotation(rot) * h;
    }

    uvs[vi] = {uv00.x, uv11.y};
    uvs[vi + 1] = uv00;
    uvs[vi + 2] = {uv11.x, uv00.y};
    uvs[vi + 3] = uv11;

    int first = int(v);
    const int corners[6] = {first, first + 3, first + 1, first + 1, first + 3, first + 2};
    for (int i = 0; i < 6; ++i)
        triangles[ti + size_t(i)] = corners[i];
}

int MeshUtils::ZRotationIndex(float degrees) {
    // The remainder keeps the sign of the dividend: -450 gives -90, then 270. An angle of 359.6
    // rounds to 360 and wraps to 0.
    int index = M::RoundInt(degrees) % kTableSize;
    return index < 0 ? index + kTableSize : index;
}

Quat MeshUtils::ZRotation(float degrees) { return RotationTable()[size_t(ZRotationIndex(degrees))]; }

} // namespace nb
