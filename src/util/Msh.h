// Msh: procedural meshes: boxes, cones and cylinders, UV and ico spheres, tori, circular
// sectors and segments, surfaces of revolution (lathe shapes) and square-section tubes along a
// path, written into a platform Mesh.
//
// Lengths are world units, angles degrees. Front faces are those whose corners appear
// clockwise to the viewer; every closed shape faces outwards. Counts too small to make the
// shape (fewer than 1 segment, 2 rings, ...) leave an empty mesh. A null mesh is left alone.
//
// Cell pattern: a grid cell with lower corner (row r, column c) yields the two triangles
// (r, c) (r + 1, c) (r, c + 1) and (r, c + 1) (r + 1, c) (r + 1, c + 1): column offsets
// UvUArr, row offsets UvVArr.
//
// Setters (each clears the mesh first; the Rn forms recompute normals from the triangles,
// the Rn2 forms build flat faces: one vertex per triangle corner, indices 0, 1, 2, ...):
//   VsTs, VsTsRn, VsTsRn2, VsTsUv, VsTsUvRn, VsTsUvRn2, VsTsNs, VsTsNsUv
//   UpdTf(mesh, tf)   v -> Tf.Rot(tf.r, v * tf.s) + tf.t; n -> V3.Nor(Tf.Rot(tf.r, n))
//   Init(mesh, go)    creates mesh once, installs it in go's MeshFilter (when it has one) and
//                     gives go's renderer a "Standard" material when it has none
//
// Generators (vertex counts as built, before any flattening):
//   Box(size)                          24 vertices, 36 indices; a cross unfolding on a 4 x 3 texture grid
//   Cone(V, r1, r2, depth, smooth)     4V + 2 vertices along y, both caps; r1 == r2 is a cylinder
//   UvSphere(S, R, radius, smooth)     (S + 1)(R - 1) + 2S vertices
//   IcoSphere(subdivisions, radius)    12, 42, 162, ... vertices; normals, no texture coordinates
//   Torus(M, m, R, r, smooth)          (M + 1)(m + 1) vertices, ring in the x-z plane
//   SectorSegment(r, h, dy, staAng, ang, n, isSegment)   flat slab; 2n + 4 / 2n + 2 corners
//   RotModel(isFill, isDisUv, n, points, tf)   profile (x radius, y height) turned about y;
//                                      flat. A profile that climbs in y faces outwards
//   Road(isLoop, points, dPos, size)   tube of size.x x size.y along the polyline; flat
//
// Speed: a shape rebuilt at the same size refills its mesh's own lists in place, with its
// bounds from the shape rather than a pass over the vertices. What depends only on the counts
// is kept per thread for the last few counts asked for: the angle tables of spheres, cones,
// tori and lathes, and an icosphere's plan (which vertices each midpoint halves, and the final
// triangles). Icospheres take eight lanes on machines with AVX2, chosen at run time. Every path
// writes the same bits.
//
// Depends on: platform/render/mesh.h, util/Tf.h; platform/render (MeshFilter, MeshRenderer),
// util/V3.h in the source.
#pragma once

#include "platform/render/mesh.h"
#include "util/Tf.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace nb {

class SceneObject;

// GetMidPntIdx's midpoint cache: edge key (smaller index * 2^32 + larger index) -> vertex
// index, in a flat open-addressed table so that no edge allocates. (IcoSphere itself pairs
// the faces' edges directly and needs no cache.)
class MidPntCache {
  public:
    void Reserve(size_t entries);
    const int* Find(uint64_t key) const; // nullptr when absent
    void Add(uint64_t key, int index);
    size_t size() const { return count_; }

  private:
    struct Slot {
        uint64_t key = kEmpty;
        int index = 0;
    };
    static constexpr uint64_t kEmpty = ~uint64_t(0);
    size_t SlotOf(uint64_t key) const;
    void Grow();

    std::vector<Slot> slots_;
    size_t count_ = 0;
    int shift_ = 64; // 64 - log2(slot count)
};

class Msh {
  public:
    static constexpr int UvUArr[6] = {0, 0, 1, 1, 0, 1}; // column offsets of the cell pattern
    static constexpr int UvVArr[6] = {0, 1, 0, 0, 1, 1}; // row offsets

    static void Init(std::shared_ptr<Mesh>& mesh, SceneObject* go);

    static void VsTs(Mesh* mesh, std::vector<Vec3> vs, std::vector<int> ts);
    static void VsTsRn(Mesh* mesh, std::vector<Vec3> vs, std::vector<int> ts);
    static void VsTsRn2(Mesh* mesh, const std::vector<Vec3>& vs, const std::vector<int>& ts);
    static void VsTsUv(Mesh* mesh, std::vector<Vec3> vs, std::vector<int> ts, std::vector<Vec2> uv);
    static void VsTsUvRn(Mesh* mesh, std::vector<Vec3> vs, std::vector<int> ts, std::vector<Vec2> uv);
    static void VsTsUvRn2(Mesh* mesh, const std::vector<Vec3>& vs, const std::vector<int>& ts,
                          const std::vector<Vec2>& uv);
    static void VsTsNs(Mesh* mesh, std::vector<Vec3> vs, std::vector<int> ts, std::vector<Vec3> ns);
    static void VsTsNsUv(Mesh* mesh, std::vector<Vec3> vs, std::vector<int> ts, std::vector<Vec3> ns,
                         std::vector<Vec2> uv);
    static void UpdTf(Mesh* mesh, const Tf& tf);

    static void Box(Mesh* mesh, Vec3 size);
    static void Cone(Mesh* mesh, int vertices, float radius1, float radius2, float depth,
                     bool isVertexNormal);
    static void UvSphere(Mesh* mesh, int segments, int rings, float radius, bool isVertexNormal);
    static void IcoSphere(Mesh* mesh, int subdivisions, float radius);
    static void Torus(Mesh* mesh, int majorSegments, int minorSegments, float majorRadius, float minorRadius,
                      bool isVertexNormal);
    // staAng is the middle of the arc, ang its width; n arc steps.
    static void SectorSegment(Mesh* mesh, float r, float h, float dy, float staAng, float ang, int n,
                              bool isSegment);
    static void RotModel(Mesh* mesh, bool isFill, bool isDisUv, int n, const std::vector<Vec2>& points,
                         const Tf& tf);
    // size.x the width, size.y the height; dPos is accepted and has no effect.
    static void Road(Mesh* mesh, bool isLoop, const std::vector<Vec3>& points, Vec3 dPos, Vec2 size);

    // The index of the midpoint of vs[p1] and vs[p2] pushed out to radius r, appended to vs
    // and cached in dic the first time an edge is asked for.
    static int GetMidPntIdx(int p1, int p2, std::vector<Vec3>& vs, MidPntCache& dic, float r);
};

} // namespace nb
