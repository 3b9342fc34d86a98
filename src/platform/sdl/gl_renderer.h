// GlRenderer: draws lists of draw calls with OpenGL 3.3 core (through libepoxy).
//
// A frame: BeginFrame (viewport, clear), then DrawWorld for the 3D image through a camera —
// calls sorted by render queue; opaque queues (below 2500) front to back, the others back to
// front — and DrawScreen for 2D layers in pixels (origin lower-left, y up) in the order given.
// Meshes and textures stay on the GPU between frames and are refreshed when their version
// changes; GPU copies of meshes and textures that no longer exist are freed each frame.
// Triangles whose corners appear clockwise face the viewer; back faces are culled unless a
// call is two-sided. Lighting: one directional light plus ambient, per pixel, for lit calls.
//
// Depends on: libepoxy (GL), platform/render (mesh, texture, material), platform/camera_view.h,
// platform/render/text_atlas.h.
#pragma once

#include "platform/camera_view.h"
#include "platform/render/draw_call.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/values.h"

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace nb {

class GlRenderer {
  public:
    // Needs a current OpenGL 3.3 core context.
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool ok() const { return program_ != 0; }

    void BeginFrame(int width, int height, Color clearColor);
    // Between cameras: later cameras draw over earlier ones, depth starting afresh.
    void ClearDepth();
    void DrawWorld(const CameraView& view, const SceneLight& light, std::vector<DrawCall>& calls);
    void DrawScreen(std::vector<DrawCall>& calls);
    // The drawn frame, RGBA8, bottom row first.
    std::vector<uint8_t> ReadPixels() const;
    int width() const { return width_; }
    int height() const { return height_; }

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
    };
    const Stats& stats() const { return stats_; }

  private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        uint64_t version = 0;
        unsigned vao = 0, vbo = 0, ibo = 0;
        std::vector<std::pair<int, int>> subMeshes; // first index, count
    };
    struct GpuTexture {
        std::weak_ptr<const Texture2D> source;
        uint64_t version = 0;
        unsigned id = 0;
    };
    struct GpuAtlas {
        uint64_t version = 0;
        unsigned id = 0;
    };

    void Draw(const DrawCall& call, const Mat4& viewProjection);
    GpuMesh* MeshFor(const std::shared_ptr<const Mesh>& mesh);
    unsigned TextureFor(const DrawCall& call);
    void FreeStale();
    void SetUniforms(const DrawCall& call, const Mat4& viewProjection);

    unsigned program_ = 0;
    unsigned streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;
    unsigned whiteTexture_ = 0;
    int width_ = 1, height_ = 1;
    Stats stats_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture2D*, GpuTexture> textures_;
    std::unordered_map<const TextAtlas*, GpuAtlas> atlases_;
    std::set<unsigned> reportedErrors_;
    struct Uniforms {
        int mvp, model, normalMatrix, texST, color, lit, cutoff, premultiply, lightDir, lightColor, ambient,
            tex;
    } u_{};
};

} // namespace nb
