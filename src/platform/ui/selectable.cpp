/*
 * Turns pointer events into state changes of a button, a toggle and a slider. The pointer paths
 * act only when IsInteractable(), while the setters skip that test, so code can still change a
 * widget the player cannot. A setter first stores the value and refreshes the visuals through its
 * *WithoutNotify twin and raises the event last, so listeners already see the new state.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/rect_utility.h"

#include <algorithm>
#include <cmath>

namespace nb {

// Adds the component when the object has none, so even this const getter can change the object.
RectTransform* Selectable::rectTransform() const {
    RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt : sceneObject()->AddComponent<RectTransform>();
}

// ------------------------------------------------------------------------------------ Button

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsInteractable()) return;
    OnPressed(this);
    onClick();
}

// ------------------------------------------------------------------------------------ Toggle

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateVisual();
}

void Toggle::UpdateVisual() {
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    OnPressed(this);
    SetIsOn(!isOn_);
    onClick();
}

// ------------------------------------------------------------------------------------ Slider

float Slider::Clamped(float v) const {
    // std::clamp needs ordered bounds, and minValue may be the larger one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Reversed ones work: 4 between 10 and 0 gives -6 / -10 =
    // 0.6.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // Compares what was stored, not the argument: at a maximum of 1, setting 5 twice notifies at
    // most once.
    if (value_ != before) onValueChanged(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamped(v);
    UpdateVisual();
}

void Slider::UpdateVisual() {
    float t = normalizedValue();
    if (fillRect) fillRect->SetAnchors({0, 0}, {t, 1});
    if (handleRect) handleRect->SetAnchors({t, 0}, {t, 1});
}

void Slider::SetFromPointer(Vec2 screenPoint) {
    RectTransform* area = rectTransform();
    if (handleRect && handleRect->parentRectTransform())
        area = handleRect->parentRectTransform();
    else if (fillRect && fillRect->parentRectTransform())
        area = fillRect->parentRectTransform();
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screenPoint, local)) return;
    Rect r = area->rect();
    // local.x counts from the pivot, r.x is the left edge: 50 in a 200 wide, centred area gives
    // (50 + 100) / 200 = 0.75.
    float t = r.width > 0 ? std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f) : 0;
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

} // namespace nb
