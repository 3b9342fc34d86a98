/*
 * Builds one quad in object space from the sprite's size, pivot and flips, and leaves its
 * placement to the model matrix.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/scene_object.h"

namespace nb {

void SpriteRenderer::AppendDrawCalls(const CameraView&, std::vector<DrawCall>& out) {
    if (!sprite) return;
    // One fallback serves all sprite renderers without a material and is built on first use.
    static const Material fallback("Sprite");
    const Material* material = sharedMaterial() ? sharedMaterial().get() : &fallback;
    DrawCall call;
    ApplyMaterial(*material, call);
    // These overrides must follow ApplyMaterial, which sets the same fields; the sprite's uv rect
    // already picks its part of the texture, so the material's offset and scale are reset.
    call.color = call.color * color;
    call.texture = sprite->texture;
    call.textureOffset = Vec2::zero;
    call.textureScale = Vec2::one;
    call.twoSided = true;
    call.model = transform()->localToWorldMatrix();
    call.sortPoint = transform()->position();

    Vec2 size = sprite->worldSize();
    // Puts the pivot at the object's origin: size 2 x 1 with pivot (0.5, 0) spans x -1..1 and y
    // 0..1.
    Vec2 lo = -Vec2::Scale(sprite->pivot, size);
    Vec2 hi = lo + size;
    Rect uv = sprite->uvRect();
    // Flipping swaps texture coordinates only, so the quad stays in place about its pivot.
    float u0 = flipX ? uv.xMax() : uv.xMin(), u1 = flipX ? uv.xMin() : uv.xMax();
    float v0 = flipY ? uv.yMax() : uv.yMin(), v1 = flipY ? uv.yMin() : uv.yMax();
    const Vec3 corners[4] = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
    const Vec2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    for (int i = 0; i < 4; ++i) {
        RenderVertex v;
        v.position = corners[i];
        v.normal = Vec3::back;
        v.uv = uvs[i];
        call.vertices.push_back(v);
    }
    call.indices = {0, 1, 2, 0, 2, 3};
    out.push_back(std::move(call));
}

} // namespace nb
