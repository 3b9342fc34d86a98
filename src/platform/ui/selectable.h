// The interactive UI widgets: Selectable (the base), Button, Toggle and Slider.
//
// The UI system (ui_system.h) routes the pointer to the widget under it: a press goes to the
// first Selectable on the topmost raycast-target graphic's object or above it; a release over
// the same widget is a click; moving while pressed is a drag. A widget acts only while
// IsInteractable(): its interactable flag is on and it is active and enabled. A widget that
// does not act still catches the pointer, so nothing below it reacts either.
//
//   Button   onClick(); Press() clicks it as the pointer would (a key that stands for it)
//   Toggle   isOn() / SetIsOn(v) (onValueChanged(v) on a change); a click flips it and then
//            raises onClick(); its `graphic` (the check mark) is enabled while on
//   Slider   minValue, maxValue, wholeNumbers, value() / SetValue(v) (clamped, rounded when
//            whole, onValueChanged(v) on a change); pressing or dragging sets the value from
//            the pointer's place along the slide area (the handle's parent, else the fill's
//            parent, else the slider itself), left to right; fillRect and handleRect follow
//
// Each *WithoutNotify setter changes the value without raising the event.
// Selectable::OnPressed is raised for every click that a Button or Toggle acts on, before the
// widget's own handlers, whoever listens to them (what every press sounds like, say).
//
// Depends on: ui/graphic.h, event.h.
#pragma once

#include "platform/event.h"
#include "platform/ui/graphic.h"

namespace nb {

struct PointerEventData {
    Vec2 position;      // screen pixels, y up
    Vec2 pressPosition; // where the current press started
    Vec2 delta;         // movement since the last frame
};

class Selectable : public Behaviour {
  public:
    static inline Event<Selectable*> OnPressed;

    bool interactable = true;
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    RectTransform* rectTransform() const;

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

  protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
};

class Button final : public Selectable {
  public:
    Event<> onClick;

    void Press();
    void OnPointerClick(const PointerEventData&) override;
};

class Toggle final : public Selectable {
  public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;
    Event<> onClick; // the player's clicks only, not values set by code

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData&) override;
    void OnEnable() override { UpdateVisual(); }

  private:
    void UpdateVisual();
    bool isOn_ = true;
};

class Slider final : public Selectable {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEnable() override { UpdateVisual(); }

  private:
    float Clamped(float v) const;
    void SetFromPointer(Vec2 screenPoint);
    void UpdateVisual();
    float value_ = 0;
};

} // namespace nb
