// Small builders for scenes and templates written in code: a main camera, a sun, meshes with a
// material, 3D text and textures, so that a scene builder reads like a description of the scene.
//
//   MainCamera({0, 20, -20}, {0, 0, 40}, Color(0.5f, 0.7f, 0.9f));
//   Sun(Quat::Euler(50, -30, 0));
//   MeshObject("Ground", MakeCubeMesh(), LitMaterial(Color::grey), {0, -0.5f, 0}, {90, 1, 120});
//   Text3D("HEAT MAP", {12, 15, 0}, 1.2f, Color::white);              // about 1.2 units tall
//   auto ramp = RampTexture({{0, Color::blue}, {1, Color::red}});     // a horizontal colour ramp
//   Transform* ui = ScreenCanvas({1280, 720});                          // scales with the screen
//   UiLabel(ui, {0.5f, 0}, {0, 40}, {400, 40}, "drag to move", 24, Color::white);
//
// Every builder creates its objects in the active scene, or under `parent` when one is given;
// positions are local to that parent.
//
// Depends on: platform/camera.h, platform/render (basic meshes, materials, mesh renderers,
// text meshes, textures, lights), platform/ui (canvas, text).
#pragma once

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/values.h"

#include <memory>
#include <string>
#include <vector>

namespace nb {

class Camera;
class SceneObject;
class Text;
class TextMesh;
class Transform;

Camera* MainCamera(Vec3 position, Vec3 lookAt, Color background, float fieldOfView = 60);
void Sun(Quat rotation, float intensity = 1);

std::shared_ptr<Material> LitMaterial(Color color);
std::shared_ptr<Material> UnlitMaterial(Color color, std::shared_ptr<Texture2D> texture = nullptr);

SceneObject* MeshObject(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                        Vec3 position, Vec3 scale = Vec3::one, Transform* parent = nullptr);

// Centred text facing a camera that looks along +z; `height` is about the height of a capital.
TextMesh* Text3D(const std::string& text, Vec3 position, float height, Color color, Transform* parent = nullptr);

// A screen canvas laid out for `referenceResolution`, and a text on it: its rectangle of `size`
// is centred `position` away from the `anchor` point of its parent (0..1 on each axis).
Transform* ScreenCanvas(Vec2 referenceResolution);
Text* UiLabel(Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, const std::string& text, int fontSize,
              Color color);

struct RampStop {
    float at; // 0..1 along the ramp
    Color color;
};
// A width x 1 ramp through the stops (in increasing `at`), clamped and filtered so that a
// texture coordinate u samples the colour at u.
std::shared_ptr<Texture2D> RampTexture(const std::vector<RampStop>& stops, int width = 256);
// The ramp's colour at u (0..1), as the texture holds it.
Color RampColor(const std::vector<RampStop>& stops, float u);

} // namespace nb
