/*
 * Holds the fixed table of built-in shaders and works out a material's render mode, blending and
 * queue from its properties. Nothing derived is stored: renderMode() reads the keywords and
 * "_Mode" afresh, blendState() starts from that mode's defaults and applies overrides, and
 * renderQueue() falls back to the mode when no queue is set. SetRenderMode writes the same
 * properties, keywords and queue that those methods read, so the two sides must be changed
 * together.
 */
#include "platform/render/material.h"

#include "platform/render/report.h"

#include <array>

namespace nb {

namespace {

// Materials keep plain pointers into this table, so it has to be static and stay unchanged once
// built.
const std::array<Shader, 5>& BuiltInShaders() {
    static const std::array<Shader, 5> shaders = {{
        {"Standard", true, true, false, RenderMode::Opaque, RenderQueue::Geometry},
        {"Unlit", false, true, false, RenderMode::Opaque, RenderQueue::Geometry},
        {"Sprite", false, false, true, RenderMode::Fade, RenderQueue::Transparent},
        {"Particle", false, false, true, RenderMode::Fade, RenderQueue::Transparent},
        {"Text", false, false, true, RenderMode::Fade, RenderQueue::Transparent},
    }};
    return shaders;
}

// Properties every built-in shader declares, so HasProperty answers as the shader would.
bool DeclaredByShader(const Shader& shader, const std::string& prop) {
    static const std::set<std::string> common = {"_Color", "_MainTex", "_ZTest"};
    static const std::set<std::string> modeDriven = {"_Cutoff", "_Mode", "_SrcBlend", "_DstBlend", "_ZWrite"};
    return common.count(prop) || (shader.modeFromMaterial && modeDriven.count(prop));
}

BlendState DefaultBlend(RenderMode mode) {
    BlendState b;
    switch (mode) {
    case RenderMode::Opaque:
        break;
    case RenderMode::Cutout:
        b.alphaTest = true;
        break;
    case RenderMode::Fade:
        // Order of fields: src, dst, zWrite, alphaTest, premultiply. Fade scales the colour by
        // alpha in the blend factor, whereas Transparent uses factor One and sets premultiply
        // instead.
        b = {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, false, false};
        break;
    case RenderMode::Transparent:
        b = {BlendFactor::One, BlendFactor::OneMinusSrcAlpha, false, false, true};
        break;
    }
    return b;
}

int DefaultQueue(RenderMode mode) {
    switch (mode) {
    case RenderMode::Cutout:
        return RenderQueue::AlphaTest;
    case RenderMode::Fade:
    case RenderMode::Transparent:
        return RenderQueue::Transparent;
    case RenderMode::Opaque:
    default:
        return RenderQueue::Geometry;
    }
}

// Truncates before the range check: 5.7 gives code 5 (SrcAlpha), while 11 gives the fallback. The
// bound of 10 must follow the last BlendFactor code.
BlendFactor FactorFromCode(float code, BlendFactor fallback) {
    int c = int(code);
    return c >= 0 && c <= 10 ? BlendFactor(c) : fallback;
}

} // namespace

const Shader* Shader::Find(const std::string& name) {
    for (const auto& s : BuiltInShaders())
        if (s.name == name) return &s;
    ReportRenderProblem("no shader named '" + name + "'");
    return nullptr;
}

Material::Material(const Shader* shader) {
    SetShader(shader);
    // Without this entry color() would return clear, the value for an absent property.
    colors_["_Color"] = Color::white;
    floats_["_Cutoff"] = 0.5f;
}

// Find reports an unknown name and returns null, which SetShader then reports in turn before
// falling back.
Material::Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {}

void Material::SetShader(const Shader* shader) {
    if (!shader) {
        ReportRenderProblem("material '" + name + "' given no shader; using \"Standard\"");
        // "Standard" is in the built-in table, so shader_ is non-null from construction on; the
        // other methods dereference it unchecked.
        shader = Shader::Find("Standard");
    }
    shader_ = shader;
}

Color Material::GetColor(const std::string& prop) const {
    auto it = colors_.find(prop);
    return it == colors_.end() ? Color::clear : it->second;
}

float Material::GetFloat(const std::string& prop) const {
    auto it = floats_.find(prop);
    return it == floats_.end() ? 0.0f : it->second;
}

Vec4 Material::GetVector(const std::string& prop) const {
    auto it = vectors_.find(prop);
    return it == vectors_.end() ? Vec4::zero : it->second;
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& prop) const {
    auto it = textures_.find(prop);
    return it == textures_.end() ? nullptr : it->second.texture;
}

Vec2 Material::GetTextureOffset(const std::string& prop) const {
    auto it = textures_.find(prop);
    return it == textures_.end() ? Vec2::zero : it->second.offset;
}

Vec2 Material::GetTextureScale(const std::string& prop) const {
    auto it = textures_.find(prop);
    return it == textures_.end() ? Vec2::one : it->second.scale;
}

bool Material::HasProperty(const std::string& prop) const {
    // Setting just an offset or scale creates a texture slot, so the property counts as present
    // although GetTexture returns null.
    return DeclaredByShader(*shader_, prop) || colors_.count(prop) || floats_.count(prop) ||
           vectors_.count(prop) || textures_.count(prop);
}

RenderMode Material::renderMode() const {
    if (!shader_->modeFromMaterial) return shader_->defaultMode;
    // When several keywords are on, the first match wins: "_ALPHABLEND_ON" with "_ALPHATEST_ON"
    // gives Fade. An absent "_Mode" reads as 0, which is Opaque, as is any value outside 0..3.
    if (IsKeywordEnabled("_ALPHAPREMULTIPLY_ON")) return RenderMode::Transparent;
    if (IsKeywordEnabled("_ALPHABLEND_ON")) return RenderMode::Fade;
    if (IsKeywordEnabled("_ALPHATEST_ON")) return RenderMode::Cutout;
    int mode = GetInt("_Mode");
    return mode >= 0 && mode <= 3 ? RenderMode(mode) : RenderMode::Opaque;
}

BlendState Material::blendState() const {
    BlendState b = DefaultBlend(renderMode());
    if (!shader_->modeFromMaterial) return b;
    // Uses find rather than GetFloat, because an absent property would read as 0, a valid code for
    // Zero. Overrides leave alphaTest and premultiply as the mode set them: Fade with "_ZWrite" 1
    // keeps its factors but writes depth.
    if (auto it = floats_.find("_SrcBlend"); it != floats_.end()) b.src = FactorFromCode(it->second, b.src);
    if (auto it = floats_.find("_DstBlend"); it != floats_.end()) b.dst = FactorFromCode(it->second, b.dst);
    if (auto it = floats_.find("_ZWrite"); it != floats_.end()) b.zWrite = it->second != 0;
    return b;
}

int Material::renderQueue() const {
    // Any negative value, not just -1, selects the derived queue.
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_->modeFromMaterial ? DefaultQueue(renderMode()) : shader_->renderQueue;
}

void Material::SetRenderMode(RenderMode mode) {
    BlendState b = DefaultBlend(mode);
    SetInt("_Mode", int(mode));
    SetInt("_SrcBlend", int(b.src));
    SetInt("_DstBlend", int(b.dst));
    SetInt("_ZWrite", b.zWrite ? 1 : 0);
    // Keywords outrank "_Mode", so old ones must go first: a leftover "_ALPHAPREMULTIPLY_ON" would
    // keep the material Transparent after a change to Fade.
    DisableKeyword("_ALPHATEST_ON");
    DisableKeyword("_ALPHABLEND_ON");
    DisableKeyword("_ALPHAPREMULTIPLY_ON");
    if (mode == RenderMode::Cutout) EnableKeyword("_ALPHATEST_ON");
    if (mode == RenderMode::Fade) EnableKeyword("_ALPHABLEND_ON");
    if (mode == RenderMode::Transparent) EnableKeyword("_ALPHAPREMULTIPLY_ON");
    // Opaque goes back to the derived queue, while the other modes store a fixed number. After
    // Fade the queue stays 3000 even if keywords are later changed by hand, until SetRenderQueue
    // or this method runs again.
    SetRenderQueue(mode == RenderMode::Opaque ? -1 : DefaultQueue(mode));
}

} // namespace nb
