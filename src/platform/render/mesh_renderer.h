// Mesh components: MeshFilter holds the mesh of a scene object, MeshRenderer draws it with
// its materials (one per sub-mesh; the last material serves any further sub-meshes), and
// SkinnedMeshRenderer draws its own mesh with blend-shape weights applied.
//
//   auto* filter = go->AddComponent<MeshFilter>();
//   filter->sharedMesh = MakeCubeMesh();                  // shared with whoever else holds it
//   filter->mesh()->SetColors(...);                       // this filter's own copy, made once
//   auto* r = go->AddComponent<MeshRenderer>();
//   r->SetSharedMaterial(std::make_shared<Material>("Standard"));
//   skinned->SetBlendShapeWeight(1, 0);                   // 0..100 per shape
//
// A renderer without a material draws with a default "Standard" white one.
//
// Depends on: platform/render/renderer.h, platform/render/mesh.h.
#pragma once

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

#include <memory>
#include <vector>

namespace nb {

class MeshFilter : public Component {
  public:
    MeshFilter() = default;
    // A copy shares the mesh; an own copy made by mesh() is copied again for the new filter.
    MeshFilter(const MeshFilter& other);

    std::shared_ptr<Mesh> sharedMesh;
    // This filter's own mesh: a copy of the shared one made on first use (an empty mesh when
    // there is none), which then becomes sharedMesh.
    Mesh* mesh();

  private:
    bool ownsMesh_ = false;
};

class MeshRenderer : public Renderer {
  public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;
    void AppendDrawCalls(const CameraView& view, std::vector<DrawCall>& out) override;
};

class SkinnedMeshRenderer : public Renderer {
  public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;

    std::shared_ptr<Mesh> sharedMesh;

    // std::out_of_range for an index outside the mesh's blend shapes.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    void AppendDrawCalls(const CameraView& view, std::vector<DrawCall>& out) override;

  private:
    void CheckShapeIndex(int index) const;
    std::vector<float> weights_;
};

// One call per sub-mesh of mesh, placed by model, in the renderer's materials.
void AppendMeshDrawCalls(Renderer& renderer, std::shared_ptr<const Mesh> mesh, const Mat4& model,
                         std::vector<DrawCall>& out);

} // namespace nb
