// Mesh: the geometry a mesh renderer draws — vertex positions, optional normals, texture
// coordinates and colours, triangle index lists (one per sub-mesh), bounds, and blend-shape
// frames whose weighted deltas move the vertices.
//
// Front faces are those whose corners appear clockwise to the viewer (see RecalculateNormals).
// Every change bumps version(), which tells a GPU copy to refresh. Bad data (an index past the
// vertices, a normal list of the wrong length) is logged and ignored, so a mesh never holds an
// index the renderer could overrun.
//
// Depends on: platform/values.h.
#pragma once

#include "platform/values.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nb {

// Axis-aligned box by centre and half size.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    Bounds() = default;
    Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}
    static Bounds MinMax(Vec3 min, Vec3 max) { return Bounds((min + max) * 0.5f, max - min); }

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    void Encapsulate(Vec3 p);
    bool Contains(Vec3 p) const; // edges included
};

class Mesh {
  public:
    std::string name;

    // Removes vertices, attributes, triangles and blend shapes; keeps the name.
    void Clear();
    // Clear, handing the vertex, normal and uv lists and the first sub-mesh's indices to the
    // caller (the mesh's capacity goes with them), so a rebuild can refill the same memory.
    void TakeBuffers(std::vector<Vec3>& vertices, std::vector<Vec3>& normals, std::vector<Vec2>& uv,
                     std::vector<int>& triangles);
    // The way back for lists a generator built to fit: normals and uv empty or one per vertex,
    // whole triangles whose indices lie within the vertices. Only the sizes are checked (a misfit
    // is logged and ignored); the per-index check of the setters is skipped, as a shape rebuilt
    // every frame would pay for it on every call. Replaces everything with one sub-mesh.
    void AdoptBuffers(std::vector<Vec3> vertices, std::vector<Vec3> normals, std::vector<Vec2> uv,
                      std::vector<int> triangles);
    // The same, with the bounds the generator already knows from its shape: exactly what
    // RecalculateBounds would give for the vertices (bit for bit), which saves that pass.
    void AdoptBuffers(std::vector<Vec3> vertices, std::vector<Vec3> normals, std::vector<Vec2> uv,
                      std::vector<int> triangles, const Bounds& bounds);

    const std::vector<Vec3>& vertices() const { return vertices_; }
    // A new vertex count resizes the attribute lists to match (new normals zero, new uvs zero,
    // new colours white) and drops triangles that would point past the end.
    void SetVertices(std::vector<Vec3> vertices);
    int vertexCount() const { return int(vertices_.size()); }

    // Attribute lists: empty, or exactly one entry per vertex.
    const std::vector<Vec3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vec3> normals);
    const std::vector<Vec2>& uv() const { return uv_; }
    void SetUVs(std::vector<Vec2> uv);
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);

    // All sub-meshes' triangles, in sub-mesh order.
    std::vector<int> triangles() const;
    // Replaces everything with one sub-mesh.
    void SetTriangles(std::vector<int> triangles);
    // Sets one sub-mesh (created when submesh == subMeshCount()). Rejected when the count is not
    // a multiple of 3 or an index is outside the vertices.
    void SetTriangles(std::vector<int> triangles, int submesh);
    const std::vector<int>& GetTriangles(int submesh) const; // std::out_of_range past the end
    int subMeshCount() const { return int(subMeshes_.size()); }

    // Smooth normals: each vertex gets the normalised sum of the area-weighted normals of the
    // triangles using it. A triangle (a, b, c) faces along cross(b - a, c - a), which points at
    // a viewer who sees its corners clockwise.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Blend shapes: named targets with one or more frames, each a full-strength weight (usually
    // 100) and per-vertex position deltas (and optional normal deltas).
    int blendShapeCount() const { return int(blendShapes_.size()); }
    // Adds a frame to the shape called name (created on first use). Frame weights of a shape
    // must increase; delta lists must have one entry per vertex (normals may be empty).
    void AddBlendShapeFrame(const std::string& shapeName, float frameWeight, std::vector<Vec3> deltaVertices,
                            std::vector<Vec3> deltaNormals = {});
    int GetBlendShapeIndex(const std::string& shapeName) const; // -1 when absent
    const std::string& GetBlendShapeName(int shape) const;      // std::out_of_range past the end
    int GetBlendShapeFrameCount(int shape) const;
    float GetBlendShapeFrameWeight(int shape, int frame) const;
    void ClearBlendShapes();

    // Positions and normals with the given weights applied (weights[i] for shape i; missing
    // entries count as 0). A weight between two frames blends them; below the first frame it
    // scales the first frame from zero; above the last it extrapolates the last frame.
    void ApplyBlendShapes(const std::vector<float>& weights, std::vector<Vec3>& positions,
                          std::vector<Vec3>& normals) const;

    uint64_t version() const { return version_; }

  private:
    struct BlendFrame {
        float weight;
        std::vector<Vec3> deltaVertices;
        std::vector<Vec3> deltaNormals;
    };
    struct BlendShape {
        std::string name;
        std::vector<BlendFrame> frames;
    };

    bool IndicesFit(const std::vector<int>& indices) const;
    bool Adopt(std::vector<Vec3>& vertices, std::vector<Vec3>& normals, std::vector<Vec2>& uv,
               std::vector<int>& triangles);
    void Touch() { ++version_; }

    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_;
    std::vector<BlendShape> blendShapes_;
    Bounds bounds_;
    uint64_t version_ = 1;
};

} // namespace nb
