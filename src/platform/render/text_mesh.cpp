/*
 * Turns a string into one draw call of quads in the object's local x-y plane. Both methods fetch
 * the atlas for the effective font size and convert its pixels to local units by the same factor,
 * so measured and drawn sizes agree. Without a font the size is zero and nothing is drawn.
 */
#include "platform/render/text_mesh.h"

#include "platform/scene_object.h"

namespace nb {

namespace {
// Fraction of the block's size from its left edge (x) and from its top edge (y) for an anchor.
Vec2 AnchorFraction(TextAnchor a) {
    // Needs the anchors numbered row by row from the top left: value 5 is column 2, row 1, which
    // gives (1, 0.5).
    int i = int(a);
    return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}
} // namespace

Vec2 TextMesh::localSize() const {
    TextAtlas* atlas = TextAtlas::Get(effectiveFontSize(), false, false, font);
    if (!atlas) return Vec2::zero;
    // The atlas size is capped at 128, and the ratio makes up for it: font size 200 with
    // characterSize 1 gives 0.1 * 200 / 128 = 0.156 units per pixel.
    float unitsPerAtlasPixel = characterSize / 10 * float(effectiveFontSize()) / float(atlas->pixelSize());
    return atlas->Measure(text, 0, lineSpacing) * unitsPerAtlasPixel;
}

void TextMesh::AppendDrawCalls(const CameraView&, std::vector<DrawCall>& out) {
    if (text.empty()) return;
    TextAtlas* atlas = TextAtlas::Get(effectiveFontSize(), false, false, font);
    if (!atlas) return;
    TextLayout layout = atlas->Layout(text, alignment, 0, lineSpacing);
    if (layout.quads.empty()) return;

    static const Material fallback("Text");
    DrawCall call;
    // Has to come first, because the lines below tint the material's colour and replace its
    // texture, sidedness and lighting.
    ApplyMaterial(sharedMaterial() ? *sharedMaterial() : fallback, call);
    call.color = call.color * color;
    call.atlas = atlas;
    call.texture.reset();
    call.twoSided = true;
    call.lit = false;
    call.model = transform()->localToWorldMatrix();
    call.sortPoint = transform()->position();

    // Layout x = 0 is the left edge, centre or right edge by alignment; move the block so the
    // anchor point lands on the origin.
    float alignShift = alignment == TextAlign::Left ? 0 : alignment == TextAlign::Center ? 0.5f : 1.0f;
    Vec2 f = AnchorFraction(anchor);
    float dx = (alignShift - f.x) * layout.size.x;
    float dy = f.y * layout.size.y;
    float scale = characterSize / 10 * float(effectiveFontSize()) / float(atlas->pixelSize());
    for (const auto& q : layout.quads) {
        uint32_t base = uint32_t(call.vertices.size());
        const Vec2 corners[4] = {{q.position.xMin(), q.position.yMin()},
                                 {q.position.xMin(), q.position.yMax()},
                                 {q.position.xMax(), q.position.yMax()},
                                 {q.position.xMax(), q.position.yMin()}};
        const Vec2 uvs[4] = {{q.uv.xMin(), q.uv.yMin()},
                             {q.uv.xMin(), q.uv.yMax()},
                             {q.uv.xMax(), q.uv.yMax()},
                             {q.uv.xMax(), q.uv.yMin()}};
        for (int i = 0; i < 4; ++i) {
            RenderVertex v;
            v.position = Vec3((corners[i].x + dx) * scale, (corners[i].y + dy) * scale, 0);
            v.normal = Vec3::back;
            v.uv = uvs[i];
            call.vertices.push_back(v);
        }
        call.indices.insert(call.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    out.push_back(std::move(call));
}

} // namespace nb
