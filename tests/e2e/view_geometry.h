// What the player sees of "Main", as rectangles on screen (pixels, y up): the fighters, the
// equation, the HUD widgets and the blocks' faces, and how much of each face shows.
#pragma once

#include "challenge/answer.h"
#include "challenge/chose_controller.h"
#include "challenge/ins_numbers.h"
#include "challenge/number.h"
#include "platform/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "ui/canvas_controller.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace nb::test {

inline Rect Union(std::optional<Rect> a, Rect b) {
    if (!a) return b;
    return Rect::MinMaxRect(std::min(a->xMin(), b.xMin()), std::min(a->yMin(), b.yMin()),
                            std::max(a->xMax(), b.xMax()), std::max(a->yMax(), b.yMax()));
}

inline bool OnScreen(Rect r) {
    return r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= float(Screen::width) &&
           r.yMax() <= float(Screen::height);
}

inline float Area(Rect r) { return std::max(0.0f, r.width) * std::max(0.0f, r.height); }

inline Rect Intersection(Rect a, Rect b) {
    return Rect::MinMaxRect(std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin()),
                            std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax()));
}

inline std::string Describe(Rect r) {
    return "(" + std::to_string(int(r.xMin())) + ".." + std::to_string(int(r.xMax())) + " x " +
           std::to_string(int(r.yMin())) + ".." + std::to_string(int(r.yMax())) + ")";
}

// The screen bounds of a box given in `tf`'s local space.
inline Rect ProjectBox(const Camera& camera, const Transform& tf, Vec3 centre, Vec3 size) {
    std::optional<Rect> rect;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local = centre + Vec3((corner & 1) ? size.x : -size.x, (corner & 2) ? size.y : -size.y,
                                         (corner & 4) ? size.z : -size.z) *
                                        0.5f;
        const Vec3 s = camera.WorldToScreenPoint(tf.TransformPoint(local));
        rect = Union(rect, Rect(s.x, s.y, 0, 0));
    }
    return *rect;
}

// Everything `root` draws: its meshes and its 3D texts.
inline std::optional<Rect> DrawnRect(const Camera& camera, SceneObject& root) {
    std::optional<Rect> rect;
    for (MeshFilter* filter : root.GetComponentsInChildren<MeshFilter>())
        if (filter->sharedMesh && filter->sceneObject()->GetComponent<MeshRenderer>() &&
            filter->sceneObject()->activeInHierarchy()) {
            const Bounds& b = filter->sharedMesh->bounds();
            rect = Union(rect, ProjectBox(camera, *filter->transform(), b.center, b.extents * 2.0f));
        }
    for (SkinnedMeshRenderer* skin : root.GetComponentsInChildren<SkinnedMeshRenderer>())
        if (skin->sharedMesh) {
            const Bounds& b = skin->sharedMesh->bounds();
            rect = Union(rect, ProjectBox(camera, *skin->transform(), b.center, b.extents * 2.0f));
        }
    for (TextMesh* text : root.GetComponentsInChildren<TextMesh>()) {
        if (text->text.empty()) continue;
        const Vec2 size = text->localSize();
        // Anchored by its right or left end or its centre, as the text says.
        float x = 0;
        if (text->anchor == TextAnchor::MiddleRight || text->anchor == TextAnchor::UpperRight ||
            text->anchor == TextAnchor::LowerRight)
            x = -size.x / 2;
        if (text->anchor == TextAnchor::MiddleLeft || text->anchor == TextAnchor::UpperLeft ||
            text->anchor == TextAnchor::LowerLeft)
            x = size.x / 2;
        rect = Union(rect, ProjectBox(camera, *text->transform(), {x, 0, 0}, {size.x, size.y, 0}));
    }
    return rect;
}

// The front of a block's tile (its "Face"), as the camera sees it.
inline Rect FaceRect(const Camera& camera, const Number& block) {
    for (Transform* child : block.transform()->children())
        if (child->sceneObject()->name == "Face") {
            const Bounds& b = child->sceneObject()->GetComponent<MeshFilter>()->sharedMesh->bounds();
            const Vec3 front = b.center - Vec3(0, 0, b.extents.z);
            return ProjectBox(camera, *child, front, {b.extents.x * 2, b.extents.y * 2, 0});
        }
    return {};
}

// The shown HUD widgets: each active child of the HUD, and each button shown beside it on the
// canvas while the game is played (the settings button), as the union of what they draw (an
// empty text draws nothing).
struct Widget {
    std::string name;
    Rect rect;
};
inline std::vector<Widget> HudWidgets(CanvasController& screens) {
    std::vector<SceneObject*> widgets;
    if (screens.hud)
        for (Transform* child : screens.hud->transform()->children())
            if (child->sceneObject()->activeInHierarchy()) widgets.push_back(child->sceneObject());
    for (Transform* top : screens.transform()->children()) {
        SceneObject* go = top->sceneObject();
        if (go != screens.hud.get() && go->activeInHierarchy() && go->GetComponent<Selectable>())
            widgets.push_back(go);
    }
    std::vector<Widget> out;
    for (SceneObject* go : widgets) {
        std::optional<Rect> rect;
        for (Graphic* g : go->GetComponentsInChildren<Graphic>()) {
            const Text* text = dynamic_cast<const Text*>(g);
            if (g->isActiveAndEnabled() && g->color.a > 0 && !(text && text->text.empty()))
                rect = Union(rect, g->rectTransform()->screenRect());
        }
        if (rect) out.push_back({go->name, *rect});
    }
    return out;
}

// How much of a block's face the player sees, sampled on a 12 x 12 grid: the share on screen
// and under no other block's face, widget or `others`; and the largest share that any one other
// block's face covers.
struct FaceView {
    float visible = 1;
    float coveredByBlock = 0;
};
inline FaceView ViewOfFace(Rect face, const std::vector<Rect>& otherFaces, const std::vector<Rect>& others) {
    FaceView view;
    for (const Rect& other : otherFaces)
        view.coveredByBlock = std::max(view.coveredByBlock, Area(Intersection(face, other)) / Area(face));
    constexpr int kSteps = 12;
    int shown = 0;
    for (int i = 0; i < kSteps; ++i)
        for (int j = 0; j < kSteps; ++j) {
            const Vec2 p(face.x + face.width * (float(i) + 0.5f) / kSteps,
                         face.y + face.height * (float(j) + 0.5f) / kSteps);
            bool hidden = p.x < 0 || p.y < 0 || p.x > float(Screen::width) || p.y > float(Screen::height);
            for (const Rect& r : otherFaces)
                hidden = hidden || r.Contains(p);
            for (const Rect& r : others)
                hidden = hidden || r.Contains(p);
            shown += hidden ? 0 : 1;
        }
    view.visible = float(shown) / float(kSteps * kSteps);
    return view;
}

} // namespace nb::test
