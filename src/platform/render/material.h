// Shader and Material: how a renderer colours what it draws.
//
// Shaders are found by name among the built-in ones:
//   "Standard"  lit by the scene's directional light and ambient; render mode from the material
//   "Unlit"     colour x texture, no lighting; render mode from the material
//   "Sprite"    colour x texture x vertex colour, alpha blended, both faces (world sprites)
//   "Particle"  like "Sprite", for particle quads
//   "Text"      like "Sprite", for glyph quads of 3D text
// Shader::Find of any other name logs and returns null.
//
// A material holds colours, floats/ints, vectors and textures by property name, shader
// keywords and a render queue. The render mode (opaque, cut-out, fade, transparent) comes from
// the keywords "_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON" when one is on, otherwise
// from the int property "_Mode" (0..3). Blending and depth writing follow the mode unless the
// int properties "_SrcBlend", "_DstBlend" and "_ZWrite" say otherwise; the blend-factor codes
// are those of BlendFactor below. A render queue of -1 means the shader's own queue, which for
// the mode-driven shaders is 2000 (opaque), 2450 (cut-out) or 3000 (fade, transparent).
// The int property "_ZTest" set to kZTestAlways (8) draws the material over whatever stands in
// front of it (a number that must never hide behind the scene); any other value, or none, keeps
// the depth test. Every shader reads it.
//
// Depends on: platform/render/texture.h, platform/values.h.
#pragma once

#include "platform/render/texture.h"
#include "platform/values.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace nb {

enum class RenderMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

// Blend-factor codes as stored in "_SrcBlend" / "_DstBlend".
enum class BlendFactor {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

inline constexpr int kZTestAlways = 8; // "_ZTest": no depth test

namespace RenderQueue {
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
} // namespace RenderQueue

struct Shader {
    std::string name;
    bool lit = false;
    bool modeFromMaterial = false; // reads _Mode and the blend properties
    bool twoSided = false;
    RenderMode defaultMode = RenderMode::Opaque;
    int renderQueue = RenderQueue::Geometry;

    // The built-in shader of that name, or null (logged) for an unknown name.
    static const Shader* Find(const std::string& name);
};

// What the renderer sets up for one material.
struct BlendState {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::Zero;
    bool zWrite = true;
    bool alphaTest = false;   // discard below "_Cutoff"
    bool premultiply = false; // colour multiplied by alpha before blending
    bool blends() const { return !(src == BlendFactor::One && dst == BlendFactor::Zero); }
};

class Material {
  public:
    // A null shader falls back to "Standard" with one log line.
    explicit Material(const Shader* shader);
    explicit Material(const std::string& shaderName);
    Material(const Material&) = default; // copies every property, as an instance for one renderer
    Material& operator=(const Material&) = default;

    std::string name;
    const Shader* shader() const { return shader_; }
    void SetShader(const Shader* shader);

    // Main colour ("_Color", white by default).
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    void SetColor(const std::string& prop, Color c) { colors_[prop] = c; }
    Color GetColor(const std::string& prop) const; // clear (0, 0, 0, 0) when absent

    void SetFloat(const std::string& prop, float v) { floats_[prop] = v; }
    float GetFloat(const std::string& prop) const; // 0 when absent
    void SetInt(const std::string& prop, int v) { floats_[prop] = float(v); }
    int GetInt(const std::string& prop) const { return int(GetFloat(prop)); }
    void SetVector(const std::string& prop, Vec4 v) { vectors_[prop] = v; }
    Vec4 GetVector(const std::string& prop) const;

    // Textures with their offset and scale ("_MainTex" is the main one).
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
    Vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vec2 o) { SetTextureOffset("_MainTex", o); }
    Vec2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vec2 s) { SetTextureScale("_MainTex", s); }
    void SetTexture(const std::string& prop, std::shared_ptr<Texture2D> t) {
        textures_[prop].texture = std::move(t);
    }
    std::shared_ptr<Texture2D> GetTexture(const std::string& prop) const;
    void SetTextureOffset(const std::string& prop, Vec2 o) { textures_[prop].offset = o; }
    Vec2 GetTextureOffset(const std::string& prop) const;
    void SetTextureScale(const std::string& prop, Vec2 s) { textures_[prop].scale = s; }
    Vec2 GetTextureScale(const std::string& prop) const; // (1, 1) when absent

    // Whether the property was set on this material or is one the shader declares.
    bool HasProperty(const std::string& prop) const;

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

    // -1 = the shader's own queue (see the header comment).
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    int rawRenderQueue() const { return renderQueue_; }

    RenderMode renderMode() const;
    BlendState blendState() const;
    bool depthTest() const { return GetInt("_ZTest") != kZTestAlways; }
    // Sets "_Mode" and the blend properties, keywords and queue that the mode stands for.
    void SetRenderMode(RenderMode mode);

  private:
    struct TextureSlot {
        std::shared_ptr<Texture2D> texture;
        Vec2 offset{0, 0};
        Vec2 scale{1, 1};
    };

    const Shader* shader_ = nullptr;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vec4> vectors_;
    std::map<std::string, TextureSlot> textures_;
    std::set<std::string> keywords_;
    int renderQueue_ = -1;
};

} // namespace nb
