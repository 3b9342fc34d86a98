// DrawCall: one thing for the GPU to draw, as the scene collector hands it to a renderer —
// geometry (a mesh kept on the GPU, or vertices made this frame), placement, surface and
// blending, render queue and the point used for depth sorting. SceneLight is the frame's one
// directional light plus ambient.
//
// Depends on: platform/render (mesh, texture, material, text_atlas), platform/values.h.
#pragma once

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/text_atlas.h"
#include "platform/render/texture.h"
#include "platform/values.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace nb {

struct RenderVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Color color = Color::white;
};

// One vertex per position; attribute arrays left empty keep the vertex defaults.
inline std::vector<RenderVertex> InterleaveVertices(const std::vector<Vec3>& positions,
                                                    const std::vector<Vec3>& normals,
                                                    const std::vector<Vec2>& uv,
                                                    const std::vector<Color>& colors) {
    std::vector<RenderVertex> vertices(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        vertices[i].position = positions[i];
        if (!normals.empty()) vertices[i].normal = normals[i];
        if (!uv.empty()) vertices[i].uv = uv[i];
        if (!colors.empty()) vertices[i].color = colors[i];
    }
    return vertices;
}

struct DrawCall {
    // Geometry: a mesh (kept on the GPU) or vertices made for this frame.
    std::shared_ptr<const Mesh> mesh;
    int submesh = 0;
    std::vector<RenderVertex> vertices;
    std::vector<uint32_t> indices; // empty: the vertices in order
    bool lines = false;            // vertices pair up into lines instead of triangles
    Mat4 model;

    // Surface.
    std::shared_ptr<const Texture2D> texture; // null: plain white
    TextAtlas* atlas = nullptr;               // glyph quads (uvs in atlas pixels); wins over texture
    Color color = Color::white;
    Vec2 textureOffset{0, 0}, textureScale{1, 1};
    BlendState blend;
    float cutoff = 0.5f;
    bool lit = false;
    bool twoSided = false;
    bool depthTest = true;
    int queue = RenderQueue::Geometry;
    Vec3 sortPoint; // world point used for depth sorting (the object's centre)
};

struct SceneLight {
    Vec3 direction{0.3f, -0.8f, 0.5f}; // the way the light travels
    Color color = Color::white;
    float intensity = 1;
    Color ambient{0.35f, 0.35f, 0.4f, 1};
};

} // namespace nb
