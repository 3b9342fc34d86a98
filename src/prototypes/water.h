// Water: scrolls the main texture of its object's material, so a tiled ripple texture flows.
//
//   go->AddComponent<MeshRenderer>()->SetSharedMaterial(waterMaterial);
//   go->AddComponent<Water>();           // SpeedX 0.015, SpeedY 0.01 texture widths per second
//
// When first run it takes the renderer on its object and starts from its material's current
// main-texture offset (CurrX, CurrY). Each physics step the offset moves by step × SpeedX along
// u and by -step × SpeedY along v. It changes the renderer's own material (Renderer::material),
// so other objects sharing the material keep still. Without a renderer it does nothing.
//
// Depends on: core/mb.h, platform/render/renderer.h.
#pragma once

#include "core/mb.h"

namespace nb {

class Renderer;

class Water : public MB {
  public:
    float SpeedX = 0.015f; // texture widths per second
    float SpeedY = 0.01f;
    float CurrX = 0; // the current offset
    float CurrY = 0;

    void OnStart() override;
    void OnPhysicsStep() override;

  private:
    Ref<Renderer> _renderer;
};

} // namespace nb
