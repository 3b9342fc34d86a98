// MeshUtils: arrays of quads for meshes rebuilt often (the heat-map visuals), and a table of
// rotations about z.
//
//   MeshArrays a = MeshUtils::CreateEmptyMeshArrays(cells);       // 4 vertices, 4 uvs, 6 indices each
//   MeshUtils::AddToMeshArrays(a.vertices, a.uvs, a.triangles, i, centre, 0, {1, 1, 0}, uv, uv);
//   mesh->SetVertices(a.vertices); mesh->SetUVs(a.uvs); mesh->SetTriangles(a.triangles);
//
// AddToMeshArrays writes quad `index`: vertices 4i .. 4i + 3 at the corners upper-left,
// lower-left, lower-right, upper-right of a baseSize quad centred on pos and turned rot degrees
// about z; texture coordinates (uv00.x, uv11.y), uv00, (uv11.x, uv00.y), uv11 in the same order;
// triangles (4i, 4i + 3, 4i + 1) and (4i + 1, 4i + 3, 4i + 2) from 6i, which a camera looking
// along +z sees clockwise, as front faces. A square quad is turned corner by corner through the
// table (rot - 270, rot - 180, rot - 90, rot); other quads by one turn of rot, and their last
// corner takes baseSize.z / 2 as its z. A quad index that does not fit all three arrays throws
// std::out_of_range.
//
// ZRotation(degrees) is an entry of the shared 360-entry table, one rotation about z per whole
// degree, built on first use: ZRotationIndex rounds to the nearest whole degree (halves to the
// even neighbour), reduces modulo 360 and adds 360 to a negative result.
//
// Depends on: platform/values.h, util/M.h.
#pragma once

#include "platform/values.h"

#include <vector>

namespace nb {

struct MeshArrays {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<int> triangles;
};

class MeshUtils {
  public:
    // nb::UsageError for a negative count.
    static MeshArrays CreateEmptyMeshArrays(int quadCount);
    static void AddToMeshArrays(std::vector<Vec3>& vertices, std::vector<Vec2>& uvs, std::vector<int>& triangles,
                                int index, Vec3 pos, float rot, Vec3 baseSize, Vec2 uv00, Vec2 uv11);

    static int ZRotationIndex(float degrees); // 0..359
    static Quat ZRotation(float degrees);
};

} // namespace nb
