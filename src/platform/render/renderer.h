// Renderer: the base of every component that draws in the world (mesh, skinned mesh, sprite,
// 3D text, particles), with its materials and the list of live renderers the backend draws.
//
//   renderer->sharedMaterials        the materials, one per sub-mesh (shared with others)
//   renderer->sharedMaterial()       the first one; SetSharedMaterial replaces it
//   renderer->material()             this renderer's own copy of the first material, made on
//                                    first use, so changing it changes nobody else
//   renderer->SetEnabled(false)      stops drawing (Behaviour's switch)
//   Renderer::All()                  the active and enabled renderers of the loaded scenes,
//                                    in hierarchy order
//
// ApplyMaterial fills a draw call's surface from a material (colour, main texture with its
// offset and scale, blending, cut-off, lighting, render queue, depth test).
// RenderSettings holds the ambient light; Light is the directional light the scene is lit by
// (the first live one; without any, a default light from above-left).
//
// Depends on: platform/component.h (core), platform/render/material.h, draw_call.h, camera_view.h.
#pragma once

#include "platform/camera_view.h"
#include "platform/component.h"
#include "platform/render/draw_call.h"
#include "platform/render/material.h"

#include <memory>
#include <vector>

namespace nb {

class Renderer : public Behaviour {
  public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    Material* material();

    static std::vector<Renderer*> All();

    // The calls that draw this renderer as seen from view (world space).
    virtual void AppendDrawCalls(const CameraView& view, std::vector<DrawCall>& out) = 0;

  protected:
    Renderer() = default;
    // A copy shares the materials but not the ownership of an instance made by material().
    Renderer(const Renderer& other) : Behaviour(other), sharedMaterials(other.sharedMaterials) {}
    Renderer& operator=(const Renderer&) = delete;

  private:
    bool ownsInstance_ = false;
};

void ApplyMaterial(const Material& material, DrawCall& call);

struct RenderSettings {
    static inline Color ambientLight{0.35f, 0.35f, 0.4f, 1};
};

class Light : public Behaviour {
  public:
    Color color = Color::white;
    float intensity = 1;

    // The scene's light: the first live Light (its forward is the light's travel), or a default.
    static SceneLight Current();
};

} // namespace nb
