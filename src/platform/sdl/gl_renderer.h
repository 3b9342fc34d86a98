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
// Draws are batched (platform/render/draw_batch.h): world calls of one mesh with a flat surface
// become one instanced draw, and screen calls with the same surface are merged where nothing
// between them overlaps. Each draw's program holds only what it needs — texture look-up,
// vertex colours, the cut-out's discard, lighting, premultiplying — because a software
// rasteriser pays for every instruction on every pixel, and a program without discard lets it
// test depth before shading. Meshes whose triangles each have one normal are lit once per face
// (the same light as per pixel) when only their front is drawn. Programs are built on first use.
// Making a renderer sets the process's malloc trim threshold to 32 MiB, so that the software
// rasteriser's per-frame memory is not handed back to the kernel and faulted in every frame.
//
// Depends on: libepoxy (GL), platform/render (mesh, texture, material, draw_batch),
// platform/camera_view.h, platform/render/text_atlas.h.
#pragma once

#include "platform/camera_view.h"
#include "platform/render/draw_batch.h"
#include "platform/render/draw_call.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/values.h"

#include <cstdint>
#include <map>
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

    bool ok() const { return ok_; }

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
        int drawCalls = 0; // draws sent to the GPU (an instanced draw counts once)
        int triangles = 0;
    };
    const Stats& stats() const { return stats_; }

  private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        uint64_t version = 0;
        unsigned vao = 0, vbo = 0, ibo = 0;
        std::vector<std::pair<int, int>> subMeshes; // first index, count
        bool faceted = false;                       // every triangle's corners share one normal
        unsigned colourFeatures = 0; // how its vertex colours are drawn (none when it has none)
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
    struct Program {
        unsigned id = 0;
        int texST = -1, cutoff = -1, lightDir = -1, lightColor = -1, ambient = -1;
        uint64_t lightPass = 0; // the world pass whose light the program holds
    };

    // What each copy a draw places needs: its transform, normal matrix and colour.
    struct Instance {
        float mvp[16];
        float normalMatrix[9];
        float tint[4];
    };
    struct Geometry {
        int first = 0, count = 0;
        bool indexed = true;
        bool faceted = false;
        unsigned colourFeatures = 0;
    };

    void DrawBatches(const std::vector<DrawCall>& calls, const std::vector<DrawBatch>& batches,
                     const Mat4& viewProjection);
    // instances copies of call's geometry, placed and tinted by instances_[firstInstance...].
    void Draw(const DrawCall& call, int instances, size_t firstInstance);
    // Binds the call's vertices and says what they hold; false when there is nothing to draw.
    bool BindGeometry(const DrawCall& call, Geometry& out);
    void SetFixedState(const DrawCall& call);
    Program* ProgramFor(unsigned features); // null when it cannot be built (reported)
    void UseProgram(Program& program);
    GpuMesh* MeshFor(const std::shared_ptr<const Mesh>& mesh);
    unsigned TextureFor(const DrawCall& call);
    void FreeStale();

    bool ok_ = false;
    std::map<unsigned, Program> programs_; // by feature bits
    unsigned currentProgram_ = 0;
    SceneLight light_;
    uint64_t lightPass_ = 0;
    unsigned streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0, instanceVbo_ = 0;
    int width_ = 1, height_ = 1;
    Stats stats_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture2D*, GpuTexture> textures_;
    std::unordered_map<const TextAtlas*, GpuAtlas> atlases_;
    std::set<unsigned> reportedErrors_;
    std::vector<Instance> instances_; // of the batches being drawn
};

} // namespace nb
