/*
 * Keeps a renderer's first material either shared or cloned for its own use, copies material state
 * into draw calls, and picks the one light for the scene. SetSharedMaterial and material() meet in
 * ownsInstance_, which says whether the first slot holds a private clone. All and Light::Current
 * search the live objects afresh on each call and keep no list.
 */
#include "platform/render/renderer.h"

#include "platform/scene_object.h"

#include <algorithm>

namespace nb {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
    // The new material may be in use elsewhere, so the next material() call must clone it again.
    ownsInstance_ = false;
}

Material* Renderer::material() {
    if (sharedMaterials.empty() || !sharedMaterials.front())
        SetSharedMaterial(std::make_shared<Material>("Standard"));
    if (!ownsInstance_) {
        // The clone takes over the first slot, so sharedMaterial() and later draws see it too.
        auto instance = std::make_shared<Material>(*sharedMaterials.front());
        instance->name += " (Instance)";
        sharedMaterials.front() = std::move(instance);
        ownsInstance_ = true;
    }
    return sharedMaterials.front().get();
}

std::vector<Renderer*> Renderer::All() {
    std::vector<Renderer*> live = FindObjectsOfType<Renderer>();
    live.erase(std::remove_if(live.begin(), live.end(), [](Renderer* r) { return !r->isActiveAndEnabled(); }),
               live.end());
    return live;
}

// Sets surface fields only and leaves geometry and the model matrix alone, so a caller can
// override some afterwards, as SpriteRenderer does with the texture.
void ApplyMaterial(const Material& material, DrawCall& call) {
    call.color = material.color();
    call.texture = material.mainTexture();
    call.textureOffset = material.mainTextureOffset();
    call.textureScale = material.mainTextureScale();
    call.blend = material.blendState();
    call.depthTest = material.depthTest();
    call.cutoff = material.GetFloat("_Cutoff");
    call.lit = material.shader()->lit;
    call.twoSided = material.shader()->twoSided;
    call.queue = material.renderQueue();
}

SceneLight Light::Current() {
    SceneLight light;
    light.ambient = RenderSettings::ambientLight;
    for (const Light* l : FindObjectsOfType<Light>()) {
        if (!l->isActiveAndEnabled()) continue;
        light.direction = l->transform()->forward();
        light.color = l->color;
        light.intensity = l->intensity;
        break;
    }
    return light;
}

} // namespace nb
