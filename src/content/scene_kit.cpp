/*
 * Wraps the repeated steps of creating an object, placing it and filling in its components, so
 * that callers pass plain values and get back the part they may want to adjust. Meshes and 3D
 * texts share one parent-or-root rule, while labels hang under the transform a canvas returns.
 * Colour ramps are worked out by one function and baked into a texture by another, so both agree.
 */
#include "content/scene_kit.h"

#include "platform/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace nb {

namespace {

// Font pixels per world unit is 10 / characterSize; a capital is about 0.7 of the font size.
constexpr int kTextFontSize = 64;
constexpr float kCapitalShare = 0.72f;

// A null parent makes a root object in the scene.
SceneObject* CreateUnder(const std::string& name, Transform* parent) {
    return parent ? parent->sceneObject()->CreateChild(name) : SceneObject::Create(name);
}

} // namespace

Camera* MainCamera(Vec3 position, Vec3 lookAt, Color background, float fieldOfView) {
    SceneObject* go = SceneObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(position);
    // Must follow SetPosition, because the direction is taken from where the camera stands.
    go->transform()->LookAt(lookAt);
    auto* camera = go->AddComponent<Camera>();
    camera->backgroundColor = background;
    camera->fieldOfView = fieldOfView;
    return camera;
}

void Sun(Quat rotation, float intensity) {
    SceneObject* go = SceneObject::Create("Sun");
    go->transform()->SetRotation(rotation);
    go->AddComponent<Light>()->intensity = intensity;
}

std::shared_ptr<Material> LitMaterial(Color color) {
    // A new material per call, so recolouring one object leaves the others alone.
    auto material = std::make_shared<Material>("Standard");
    material->SetColor(color);
    return material;
}

std::shared_ptr<Material> UnlitMaterial(Color color, std::shared_ptr<Texture2D> texture) {
    auto material = std::make_shared<Material>("Unlit");
    material->SetColor(color);
    if (texture) material->SetMainTexture(std::move(texture));
    return material;
}

SceneObject* MeshObject(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                        Vec3 position, Vec3 scale, Transform* parent) {
    SceneObject* go = CreateUnder(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

TextMesh* Text3D(const std::string& text, Vec3 position, float height, Color color, Transform* parent) {
    SceneObject* go = CreateUnder("Text " + text, parent);
    go->transform()->SetLocalPosition(position);
    auto* t = go->AddComponent<TextMesh>();
    t->text = text;
    t->fontSize = kTextFontSize;
    // Solves the rule above for characterSize. A height of 2.2 gives 22 / 46.08, about 0.477,
    // hence about 20.9 pixels per unit; the capital's 46.08 pixels then measure 2.2 units.
    t->characterSize = height * 10 / (kTextFontSize * kCapitalShare);
    t->anchor = TextAnchor::MiddleCenter;
    t->alignment = TextAlign::Center;
    t->color = color;
    return t;
}

Transform* ScreenCanvas(Vec2 referenceResolution) {
    SceneObject* root = CreateUiObject("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->scaleWithScreenSize = true;
    canvas->referenceResolution = referenceResolution;
    // Weighs width and height equally when the screen's shape differs from the reference.
    canvas->matchWidthOrHeight = 0.5f;
    return root->transform();
}

Text* UiLabel(Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, const std::string& text, int fontSize,
              Color color) {
    SceneObject* go = CreateUiObject("Label " + text, parent);
    auto* rt = go->GetComponent<RectTransform>();
    // Both anchors are the same point, so the size delta is the label's full size and does not
    // stretch with the parent.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

Color RampColor(const std::vector<RampStop>& stops, float u) {
    if (stops.empty()) return Color::white;
    // Stops must be in increasing order. Outside their range the nearest end colour holds, and no
    // stops at all give white.
    if (u <= stops.front().at) return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i)
        if (u <= stops[i].at) {
            // Here u lies past stop i - 1. Two stops at the same place make a hard edge: u exactly
            // there takes the earlier colour, anything beyond blends from the later.
            float span = stops[i].at - stops[i - 1].at;
            return Color::Lerp(stops[i - 1].color, stops[i].color, span > 0 ? (u - stops[i - 1].at) / span : 1);
        }
    return stops.back().color;
}

std::shared_ptr<Texture2D> RampTexture(const std::vector<RampStop>& stops, int width) {
    auto texture = std::make_shared<Texture2D>(width, 1);
    // Dividing by width - 1 puts the end colours exactly in the first and last pixels: with 256, x
    // = 255 gives u = 1. A width of 1 would divide by zero, so it takes u = 0.
    for (int x = 0; x < width; ++x)
        texture->SetPixel(x, 0, RampColor(stops, width > 1 ? float(x) / float(width - 1) : 0));
    // Without clamping, filtering at the ends could blend the last colour into the first.
    texture->wrapMode = TextureWrapMode::Clamp;
    texture->filterMode = FilterMode::Bilinear;
    texture->Apply();
    return texture;
}

} // namespace nb
