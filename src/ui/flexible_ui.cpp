/*
 * Copies one colour and one font from a shared skin onto the component that type selects.
 * FlexibleUI::OnCreate triggers this once, so a later change to the skin shows only after another
 * OnSkinUI call.
 */
#include "ui/flexible_ui.h"

#include "platform/scene_object.h"

namespace nb {

namespace {

// Past the end falls back to the first entry; a negative index stays out of range.
template <class T> const T& Pick(const std::vector<T>& entries, int idx) {
    // With three entries, index 5 gives entry 0, while -1 converts to a huge size_t and at()
    // throws.
    return entries.at(idx >= int(entries.size()) ? 0 : size_t(idx));
}

} // namespace

void FlexibleUIType::OnSkinUI() {
    if (!skinData || !skinData->isUpdate) return;
    const Color color = Pick(skinData->colors, colorIdx);
    const std::string& font = Pick(skinData->fonts, fontIdx);

    switch (type) {
    case UIType::Image:
        if (auto* image = GetComponent<Image>()) image->color = color;
        break;
    case UIType::Shadow:
        if (auto* shadow = GetComponent<Shadow>()) shadow->effectColor = color;
        break;
    case UIType::Text:
    case UIType::TextColor:
        if (auto* text = GetComponent<Text>()) {
            // With a skin alpha of 1, a text at alpha 0.5 stays at 0.5 when isAplha is on and
            // becomes 1 when it is off.
            text->color = Color(color.r, color.g, color.b, isAplha ? text->color.a : color.a);
            if (type == UIType::Text) text->font = font;
        }
        break;
    case UIType::TextFont:
        if (auto* text = GetComponent<Text>()) text->font = font;
        break;
    }
}

} // namespace nb
