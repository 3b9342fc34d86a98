#include "platform/ui/dropdown.h"

#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_utility.h"

#include <algorithm>

namespace nb {

int Dropdown::Clamped(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, int(options.size()) - 1);
}

int Dropdown::ValueIndex(std::string_view v) const {
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i].value == v) return int(i);
    return -1;
}

void Dropdown::SetValue(int index) {
    int before = value_;
    SetValueWithoutNotify(index);
    if (value_ != before) onValueChanged(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = Clamped(index);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (captionText)
        captionText->text = options.empty() ? std::string() : options[size_t(Clamped(value_))].text;
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Choose(int index) {
    Hide();
    SetValue(index);
}

void Dropdown::Show() {
    if (isExpanded() || !IsInteractable()) return;
    Canvas* canvas = nullptr;
    for (Canvas* c : GetComponentsInParent<Canvas>())
        if (c->isRootCanvas()) canvas = c;
    if (!canvas) return;

    RectTransform* self = rectTransform();
    Vec2 size = self->size();

    SceneObject* blocker = CreateUiObject("Dropdown List", canvas->transform());
    RectTransform* blockerRt = blocker->GetComponent<RectTransform>();
    blockerRt->SetAnchors(Vec2::zero, Vec2::one);
    blockerRt->SetSizeDelta(Vec2::zero);
    blockerRt->SetAnchoredPosition(Vec2::zero);
    blocker->AddComponent<Image>()->color = Color::clear;
    Ref<Dropdown> me(this);
    blocker->AddComponent<Button>()->onClick.Subscribe(this, [me] {
        if (me) me->Hide();
    });

    SceneObject* panel = CreateUiObject("Panel", blocker->transform());
    RectTransform* panelRt = panel->GetComponent<RectTransform>();
    Vec2 below, above; // the dropdown's lower-left and upper-left corners in the blocker's space
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*blockerRt, self->GetScreenCorners()[0], below);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*blockerRt, self->GetScreenCorners()[1], above);
    const float height = size.y * float(options.size());
    const Rect canvasRect = blockerRt->rect();
    // Below the dropdown, unless the list would leave the canvas there and has more room above.
    const bool up =
        below.y - height < canvasRect.yMin() && canvasRect.yMax() - above.y > below.y - canvasRect.yMin();
    panelRt->SetPivot({0, up ? 0.0f : 1.0f});
    panelRt->SetSizeDelta({size.x, height});
    panelRt->SetAnchoredPosition(up ? above : below);

    for (size_t i = 0; i < options.size(); ++i) {
        SceneObject* item =
            CreateUiObject("Item " + std::to_string(i) + ": " + options[i].text, panel->transform());
        RectTransform* itemRt = item->GetComponent<RectTransform>();
        itemRt->SetAnchors({0, 1}, {1, 1});
        itemRt->SetPivot({0.5f, 1});
        itemRt->SetSizeDelta({0, size.y});
        itemRt->SetAnchoredPosition({0, -size.y * float(i)});
        Image* background = item->AddComponent<Image>();
        background->color = itemColor;
        if (options[i].image) background->sprite = options[i].image;
        int index = int(i);
        item->AddComponent<Button>()->onClick.Subscribe(this, [me, index] {
            if (me) me->Choose(index);
        });

        SceneObject* label = CreateUiObject("Item Label", item->transform());
        RectTransform* labelRt = label->GetComponent<RectTransform>();
        labelRt->SetAnchors(Vec2::zero, Vec2::one);
        labelRt->SetSizeDelta(Vec2::zero);
        labelRt->SetAnchoredPosition(Vec2::zero);
        Text* text = label->AddComponent<Text>();
        text->text = options[i].text;
        text->color = itemTextColor;
        text->fontSize = itemFontSize;
        text->alignment = TextAnchor::MiddleLeft;
        text->raycastTarget = false;
    }
    list_ = blocker;
}

void Dropdown::Hide() {
    if (SceneObject* list = list_.get()) {
        list->SetActive(false); // gone from view and from the pointer at once
        Destroy(list);
    }
    list_.reset();
}

} // namespace nb
