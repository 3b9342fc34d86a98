/*
 * Scales the alpha of a captured group of texts and images by one factor, and rewrites colours or
 * fonts across the scene. Alpha() fills paired lists, element and starting alpha under the same
 * index; Fade() multiplies from those stored values, so repeated fades do not compound. Color()
 * and Font() ignore the captured lists, search the scene afresh and end by saving the open scenes.
 */
#include "ui/ui_change.h"

#include "core/a.h"
#include "platform/scene_object.h"
#include "util/M.h"

#include <algorithm>

namespace nb {

namespace {

// The elements of type T on the object and its active descendants that `keep` accepts, each with
// its current alpha.
template <class T, class Keep>
void Capture(const SceneObject& root, std::vector<Ref<T>>& elements, std::vector<float>& alphas, Keep keep) {
    // A new capture replaces the old one; taken in mid-fade, it would keep the faded alphas as the
    // new maximum.
    elements.clear();
    alphas.clear();
    for (T* element : root.GetComponentsInChildren<T>()) {
        if (!keep(*element)) continue;
        elements.emplace_back(element);
        alphas.push_back(element->color.a);
    }
}

auto OfKind(TextMesh::Kind kind) {
    return [kind](const TextMesh& text) { return text.kind == kind; };
}
constexpr auto kEvery = [](const auto&) { return true; };

template <class T>
void FadeAll(const std::vector<Ref<T>>& elements, const std::vector<float>& alphas, float alpha) {
    // The shorter list bounds the loop, so unequal lengths are never overrun. A captured 0.8 at
    // master alpha 0.5 becomes 0.4.
    const size_t n = std::min(elements.size(), alphas.size());
    for (size_t i = 0; i < n; ++i)
        if (T* element = elements[i].get()) element->color.a = alphas[i] * alpha;
}

bool SameColor(const nb::Color& a, const nb::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // The limit allows a difference of about 0.00001 in a single channel, far below one 8-bit step
    // of 1/255.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

template <class T> void Recolor(const nb::Color& from, const nb::Color& to) {
    for (T* element : FindObjectsOfType<T>())
        if (SameColor(element->color, from)) element->color = to;
}

} // namespace

void UIChange::Alpha() {
    Capture(*go(), tmpLis, tmpALis, OfKind(TextMesh::Kind::TextRendering));
    Capture(*go(), tmLis, tmALis, OfKind(TextMesh::Kind::Plain));
    Capture(*go(), txtLis, txtALis, kEvery);
    Capture(*go(), imgLis, imgALis, kEvery);
}

void UIChange::Fade() {
    alpha = M::Clamp(alpha, 0.0f, 1.0f);
    FadeAll(tmpLis, tmpALis, alpha);
    FadeAll(tmLis, tmALis, alpha);
    FadeAll(txtLis, txtALis, alpha);
    FadeAll(imgLis, imgALis, alpha);
}

void UIChange::Color() {
    Recolor<TextMesh>(color, color2);
    Recolor<nb::Text>(color, color2);
    Recolor<nb::Image>(color, color2);
    A::SaveOpenScenes();
}

void UIChange::Font() {
    for (TextMesh* text : FindObjectsOfType<TextMesh>())
        text->font = text->kind == TextMesh::Kind::TextRendering ? tmpFont : font;
    for (nb::Text* text : FindObjectsOfType<nb::Text>())
        text->font = font;
    A::SaveOpenScenes();
}

} // namespace nb
