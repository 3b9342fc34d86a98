#include "platform/ui/canvas.h"

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace nb {

namespace {
// The live canvases, so that the per-frame look-ups need no walk over the whole scene.
std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Where an object stands in the walk FindObjectsOfType makes: its scene's place among the
// loaded scenes, then its sibling index at every level from the root down. Comparing these
// paths orders objects as that walk meets them.
std::vector<int> HierarchyPath(const Transform& t) {
    std::vector<int> path;
    for (const Transform* at = &t; at; at = at->parent())
        path.push_back(at->GetSiblingIndex());
    const Scene* scene = t.sceneObject()->scene();
    std::vector<Scene*> scenes = Engine::Current().loadedScenes();
    path.push_back(int(std::find(scenes.begin(), scenes.end(), scene) - scenes.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

// The live canvases that pass `keep`, in hierarchy order.
template <class Keep> std::vector<Canvas*> LiveInHierarchyOrder(Keep keep) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : LiveCanvases())
        if (keep(*c)) canvases.push_back(c);
    if (canvases.size() < 2) return canvases;
    std::vector<std::pair<std::vector<int>, Canvas*>> placed;
    for (Canvas* c : canvases)
        placed.emplace_back(HierarchyPath(*c->transform()), c);
    std::sort(placed.begin(), placed.end());
    for (size_t i = 0; i < placed.size(); ++i)
        canvases[i] = placed[i].second;
    return canvases;
}
} // namespace

Canvas::~Canvas() { std::erase(LiveCanvases(), this); }

void Canvas::OnEnable() {
    if (std::find(LiveCanvases().begin(), LiveCanvases().end(), this) == LiveCanvases().end())
        LiveCanvases().push_back(this);
    UpdateLayout();
}

void Canvas::OnDisable() { std::erase(LiveCanvases(), this); }

RectTransform* Canvas::rectTransform() const {
    RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt : sceneObject()->AddComponent<RectTransform>();
}

void Canvas::OnCreate() {
    UiSystem::JoinFrame();
    UpdateLayout();
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->sceneObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::UpdateLayout() {
    // A nested canvas is laid out by its parent like any element; a world one as it was placed.
    if (!isRootCanvas() || isWorldSpace()) return;
    Vec2 screen{float(Screen::width), float(Screen::height)};
    if (scaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0) {
        float w = std::log2(screen.x / referenceResolution.x);
        float h = std::log2(screen.y / referenceResolution.y);
        float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        scaleFactor = std::exp2(w + (h - w) * t);
    }
    float s = scaleFactor > 0 ? scaleFactor : 1;
    RectTransform* rt = rectTransform();
    rt->SetAnchors(Vec2::zero, Vec2::zero);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(screen / s);
    rt->SetAnchoredPosition(screen / 2);
    transform()->SetLocalRotation(Quat::identity);
    transform()->SetLocalScale({s, s, 1});
}

std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> canvases = LiveInHierarchyOrder(
        [](Canvas& c) { return c.isActiveAndEnabled() && !c.isWorldSpace() && c.isRootCanvas(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

std::vector<Canvas*> Canvas::AllWorldSpace() {
    return LiveInHierarchyOrder(
        [](Canvas& c) { return c.isActiveAndEnabled() && c.isWorldSpace() && c.isRootCanvas(); });
}

} // namespace nb
