/*
 * Turns mesh components into draw calls, one per sub-mesh. Both renderers go through
 * AppendMeshDrawCalls, which picks the materials and lets each call share the mesh. When a blend
 * weight is non-zero, the skinned renderer then rewrites the calls it has just added to carry
 * vertices moved on the CPU. MeshFilter settles whether its mesh is shared or its own; sharedMesh
 * is what gets drawn either way.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/scene_object.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace nb {

// The pointer is shared first and replaced by a deep copy only if the other filter owned its mesh;
// otherwise edits through one filter's mesh() would show in the other.
MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), sharedMesh(other.sharedMesh) {
    if (other.ownsMesh_ && sharedMesh) {
        sharedMesh = std::make_shared<Mesh>(*sharedMesh);
        ownsMesh_ = true;
    }
}

// The pointer is owned by sharedMesh, so don't keep it beyond that.
Mesh* MeshFilter::mesh() {
    if (!ownsMesh_) {
        sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        ownsMesh_ = true;
    }
    return sharedMesh.get();
}

void AppendMeshDrawCalls(Renderer& renderer, std::shared_ptr<const Mesh> mesh, const Mat4& model,
                         std::vector<DrawCall>& out) {
    if (!mesh || mesh->subMeshCount() == 0) return;
    static const Material fallback("Standard");
    // All sub-meshes sort by the centre of the whole mesh, not by their own.
    Vec3 centre = model.MultiplyPoint3x4(mesh->bounds().center);
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        // With 2 materials, sub-meshes 0 to 3 get materials 0, 1, 1, 1. A null entry falls back to
        // the default as well.
        const auto& materials = renderer.sharedMaterials;
        const Material* material =
            materials.empty() ? nullptr : materials[std::min<size_t>(s, materials.size() - 1)].get();
        DrawCall call;
        ApplyMaterial(material ? *material : fallback, call);
        call.mesh = mesh;
        call.submesh = s;
        call.model = model;
        call.sortPoint = centre;
        out.push_back(std::move(call));
    }
}

void MeshRenderer::AppendDrawCalls(const CameraView&, std::vector<DrawCall>& out) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) return;
    AppendMeshDrawCalls(*this, filter->sharedMesh, transform()->localToWorldMatrix(), out);
}

// Without a mesh the count is 0, so any index throws.
void SkinnedMeshRenderer::CheckShapeIndex(int index) const {
    int count = sharedMesh ? sharedMesh->blendShapeCount() : 0;
    if (index < 0 || index >= count)
        throw std::out_of_range("SkinnedMeshRenderer: blend shape " + std::to_string(index) + " of " +
                                std::to_string(count));
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    CheckShapeIndex(index);
    // The list grows only as far as the highest index set; GetBlendShapeWeight and
    // ApplyBlendShapes read what lies beyond as 0.
    if (int(weights_.size()) <= index) weights_.resize(index + 1, 0.0f);
    weights_[index] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    CheckShapeIndex(index);
    return index < int(weights_.size()) ? weights_[index] : 0.0f;
}

void SkinnedMeshRenderer::AppendDrawCalls(const CameraView&, std::vector<DrawCall>& out) {
    if (!sharedMesh) return;
    Mat4 model = transform()->localToWorldMatrix();
    bool shaped = false;
    for (float w : weights_)
        shaped = shaped || w != 0;
    // out may already hold other renderers' calls, which the rewrite below must leave alone.
    size_t first = out.size();
    AppendMeshDrawCalls(*this, sharedMesh, model, out);
    if (!shaped) return;
    // Weighted shapes: the moved vertices go to the GPU as this frame's geometry.
    std::vector<Vec3> positions, normals;
    sharedMesh->ApplyBlendShapes(weights_, positions, normals);
    std::vector<RenderVertex> vertices =
        InterleaveVertices(positions, normals, sharedMesh->uv(), sharedMesh->colors());
    for (size_t c = first; c < out.size(); ++c) {
        DrawCall& call = out[c];
        const auto& tris = sharedMesh->GetTriangles(call.submesh);
        call.vertices = vertices;
        call.indices.assign(tris.begin(), tris.end());
        // Dropped only after the indices are copied; the call now carries its own geometry instead
        // of the unshaped mesh.
        call.mesh.reset();
    }
}

} // namespace nb
