/*
 * Looks up a renderer's shared material by name prefix and switches a material's blend state from
 * a fixed table, one row per mode.
 */
#include "util/Mat.h"

#include "platform/render/renderer.h"
#include "platform/scene_object.h"

namespace nb {

Material* Mat::FindName(const SceneObject* go, std::string_view name) {
    Renderer* r = go ? go->GetComponent<Renderer>() : nullptr;
    if (!r) return nullptr;
    // Empty slots are skipped. The returned pointer is borrowed: the renderer's list holds the
    // material.
    for (const auto& m : r->sharedMaterials)
        if (m && std::string_view(m->name).starts_with(name)) return m.get();
    return nullptr;
}

void Mat::RenMode(Material* mat, RenderingMode rm) {
    struct Setting {
        int src, dst, zWrite;
        bool alphaTest, alphaBlend, premultiply;
        int queue;
    };
    // Rows are indexed by the RenderingMode value, so their order must match the enum.
    static constexpr Setting kSettings[] = {
        {1, 0, 1, false, false, false, -1},
        {1, 0, 1, true, false, false, RenderQueue::AlphaTest},
        {5, 10, 0, false, true, false, RenderQueue::Transparent},
        {1, 10, 0, false, false, true, RenderQueue::Transparent},
    };
    int index = int(rm);
    if (!mat || index < 0 || index > 3) return;
    const Setting& s = kSettings[index];
    mat->SetInt("_Mode", index);
    mat->SetInt("_SrcBlend", s.src);
    mat->SetInt("_DstBlend", s.dst);
    mat->SetInt("_ZWrite", s.zWrite);
    // Each keyword is set or cleared explicitly; otherwise one enabled by an earlier mode would
    // stay on.
    auto keyword = [mat](const char* name, bool on) {
        if (on)
            mat->EnableKeyword(name);
        else
            mat->DisableKeyword(name);
    };
    keyword("_ALPHATEST_ON", s.alphaTest);
    keyword("_ALPHABLEND_ON", s.alphaBlend);
    keyword("_ALPHAPREMULTIPLY_ON", s.premultiply);
    mat->SetRenderQueue(s.queue);
}

} // namespace nb
