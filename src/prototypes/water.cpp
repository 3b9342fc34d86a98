/*
 * Keeps a running texture offset, seeded from the material, and writes it back at each physics
 * step so the texture drifts at a steady rate.
 */
#include "prototypes/water.h"

#include "platform/engine.h"
#include "platform/render/renderer.h"

namespace nb {

void Water::OnStart() {
    _renderer = GetComponent<Renderer>();
    if (!_renderer) return;
    Vec2 offset = _renderer->material()->mainTextureOffset();
    CurrX = offset.x;
    CurrY = offset.y;
}

void Water::OnPhysicsStep() {
    if (!_renderer) return;
    float step = Time::deltaTime();
    CurrX += step * SpeedX;
    CurrY -= step * SpeedY;
    _renderer->material()->SetMainTextureOffset({CurrX, CurrY});
}

} // namespace nb
