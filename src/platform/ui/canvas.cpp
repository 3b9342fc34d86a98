#include "platform/ui/canvas.h"

#include "platform/screen.h"
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace nb {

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
    std::vector<Canvas*> canvases = FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](Canvas* c) {
        return !c->isActiveAndEnabled() || !c->isRootCanvas() || c->isWorldSpace();
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

std::vector<Canvas*> Canvas::AllWorldSpace() {
    std::vector<Canvas*> canvases = FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](Canvas* c) {
        return !c->isActiveAndEnabled() || !c->isRootCanvas() || !c->isWorldSpace();
    });
    return canvases;
}

} // namespace nb
