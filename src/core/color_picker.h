// ColorPicker: a colour control built from a hue strip, a saturation-value square and an alpha
// strip, each with a knob the pointer drags.
//
//   picker->SetColor({0, 1, 0, 0.5f});    // Setup: textures, knobs and the result image
//   Color picked = picker->GetColor();
//
// Child objects, by path below the picker: "Hue", "Hue/Knob", "SaturationValue",
// "SaturationValue/Knob", "Alpha", "Alpha/Knob" and "Result/Result" (an image showing the
// picked colour). The three widgets need their pivot at the bottom-left corner, so that their
// local coordinates run from 0 to their size; a missing child is skipped.
// The hue runs 0..6 from red at the bottom of the strip through yellow, green, cyan, blue and
// magenta back to red at the top; saturation grows to the right and value upwards in the
// square; alpha grows to the right in its strip.
//
// Each frame the picker runs its `update` action: idle until the pointer goes down on one of
// the three widgets (tested hue, square, alpha) where no other UI lies over it, then that
// widget's drag, from the frame of the press until the pointer is released (a click whose press
// and release fall in one frame sets the colour and ends there). onColorPicked(color) is raised
// when a drag ends. The picker reads the pointer directly, so it works while the time scale is 0.
//
// Depends on: core/mb.h, platform/ui (Image, RectTransform, RectTransformUtility,
// UiSystem), platform/render (Texture2D, Sprite), platform/input.h.
#pragma once

#include "core/mb.h"
#include "platform/event.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

#include <array>
#include <memory>
#include <string_view>

namespace nb {

class ColorPicker : public MB {
  public:
    using Action = void (ColorPicker::*)();

    nb::Color color = nb::Color::red;
    Action update = &ColorPicker::Idle;
    Event<nb::Color> onColorPicked;

    nb::Color GetColor() const { return color; }
    void SetColor(nb::Color value) { Setup(value); }

    void Setup(nb::Color inputColor);
    // h in [0, 6), s and v in 0..1; alpha ignored.
    static void RGBToHSV(nb::Color color, float& h, float& s, float& v);
    // The pointer in go's local coordinates, clamped to its rectangle; whether the rectangle
    // holds the unclamped point.
    static bool GetLocalMouse(SceneObject* go, Vec2& result);
    static Vec2 GetWidgetSize(SceneObject* go);
    SceneObject* Go(std::string_view name) const;

    float hue() const { return hue_; }
    float saturation() const { return saturation_; }
    float value() const { return value_; }
    float alpha() const { return alpha_; }

    void OnCreate() override { Setup(nb::Color::red); }
    void OnFrame() override { (this->*update)(); }

    void Idle();
    void HueDrag();
    void SquareDrag();
    void AlphaDrag();

  private:
    void ApplyHue();
    void ApplySaturationValue();
    void WriteSquare();
    static void Place(const Ref<SceneObject>& knob, Vec2 local);
    // Whether a press here is the widget's own: inside it, with no other UI drawn over it.
    static bool PressedOn(SceneObject* widget);
    void EndDragOnRelease();

    static const std::array<nb::Color, 6> kHues;

    float hue_ = 0, saturation_ = 1, value_ = 1, alpha_ = 1;
    // Bottom-left, bottom-right, top-left, top-right.
    std::array<nb::Color, 4> corners_{nb::Color::black, nb::Color::black, nb::Color::white, nb::Color::red};
    Vec2 hueSize_, squareSize_, alphaSize_;

    Ref<SceneObject> hueGo_, hueKnob_, squareGo_, squareKnob_, alphaGo_, alphaKnob_;
    Ref<Image> result_;
    std::shared_ptr<Texture2D> squareTex_;
};

} // namespace nb
