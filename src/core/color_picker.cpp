/*
 * Turns pointer drags on three widgets into one colour and shows it in a result image. The drags
 * rely on Setup, which finds the widgets, builds their textures, measures them and derives hue,
 * saturation and value from the given colour. After that `update` holds the current state, Idle or
 * one of the drags. The hue sets one corner of the square's four colours and the picked colour is
 * a blend of those corners, so ApplyHue has to run before ApplySaturationValue when the hue
 * changes.
 */
#include "core/color_picker.h"

#include "platform/input.h"
#include "platform/ui/rect_utility.h"
#include "platform/ui/ui_system.h"
#include "util/M.h"

#include <algorithm>
#include <cmath>

namespace nb {

// The index is the whole part of the hue, so the order must match RGBToHSV: green is entry 2 and
// hue 2.
const std::array<nb::Color, 6> ColorPicker::kHues = {
    nb::Color{1, 0, 0, 1}, nb::Color{1, 235 / 255.0f, 4 / 255.0f, 1},
    nb::Color{0, 1, 0, 1}, nb::Color{0, 1, 1, 1},
    nb::Color{0, 0, 1, 1}, nb::Color{1, 0, 1, 1},
};

namespace {
std::shared_ptr<Texture2D> PickerTexture(int width, int height) {
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->wrapMode = TextureWrapMode::Clamp;
    return texture;
}

void Show(SceneObject* go, std::shared_ptr<Texture2D> texture, Rect cut) {
    if (!go) return;
    if (Image* image = go->GetComponent<Image>())
        image->sprite = Sprite::Create(std::move(texture), cut, {0.5f, 0.5f});
}
} // namespace

SceneObject* ColorPicker::Go(std::string_view name) const {
    Transform* found = transform()->Find(name);
    return found ? found->sceneObject() : nullptr;
}

Vec2 ColorPicker::GetWidgetSize(SceneObject* go) {
    if (!go) return {};
    RectTransform* rt = go->GetComponent<RectTransform>();
    return rt ? rt->rect().size() : Vec2{};
}

bool ColorPicker::GetLocalMouse(SceneObject* go, Vec2& result) {
    result = {};
    RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt) return false;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, Input::pointerPosition(), local))
        return false;
    Rect r = rt->rect();
    // The clamped point goes to the caller even when false is returned, which lets a drag follow a
    // pointer that has left the widget.
    result = {std::clamp(local.x, r.xMin(), r.xMax()), std::clamp(local.y, r.yMin(), r.yMax())};
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

// The largest channel picks the sector and the other two give the offset in it: pure green gives
// (0 - 0) / 1 + 2 = 2. Magenta counts as red-led and gives (0 - 1) / 1 = -1, which wraps to 5.
// Greys have no hue and take 0, which also avoids dividing by zero.
void ColorPicker::RGBToHSV(nb::Color color, float& h, float& s, float& v) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float d = max - min;
    if (d == 0)
        h = 0;
    else if (color.r == max)
        h = M::Rep((color.g - color.b) / d, 6.0f);
    else if (color.g == max)
        h = (color.b - color.r) / d + 2;
    else
        h = (color.r - color.g) / d + 4;
    s = max == 0 ? 0 : d / max;
    v = max;
}

void ColorPicker::Setup(nb::Color inputColor) {
    hueGo_ = Go("Hue");
    hueKnob_ = Go("Hue/Knob");
    squareGo_ = Go("SaturationValue");
    squareKnob_ = Go("SaturationValue/Knob");
    alphaGo_ = Go("Alpha");
    alphaKnob_ = Go("Alpha/Knob");
    SceneObject* resultGo = Go("Result/Result");
    result_ = resultGo ? resultGo->GetComponent<Image>() : nullptr;

    // Sprites cut between the outer pixel centres, so the strips blend from end to end.
    auto hueTex = PickerTexture(1, 7);
    for (int i = 0; i < 7; ++i)
        hueTex->SetPixel(0, i, kHues[i % 6]);
    hueTex->Apply();
    Show(hueGo_.get(), hueTex, {0, 0.5f, 1, 6});

    auto alphaTex = PickerTexture(2, 1);
    alphaTex->SetPixel(0, 0, {1, 1, 1, 0});
    alphaTex->SetPixel(1, 0, {1, 1, 1, 1});
    alphaTex->Apply();
    Show(alphaGo_.get(), alphaTex, {0.5f, 0, 1, 1});

    // Kept as a member, unlike the strips' textures, because each hue change rewrites its pixels.
    squareTex_ = PickerTexture(2, 2);
    WriteSquare();
    Show(squareGo_.get(), squareTex_, {0.5f, 0.5f, 1, 1});

    // The drags divide by these sizes, which are measured nowhere else, so a widget resized later
    // needs another Setup.
    hueSize_ = GetWidgetSize(hueGo_.get());
    squareSize_ = GetWidgetSize(squareGo_.get());
    alphaSize_ = GetWidgetSize(alphaGo_.get());
    alpha_ = inputColor.a;
    RGBToHSV(inputColor, hue_, saturation_, value_);

    ApplyHue();
    ApplySaturationValue();

    Place(squareKnob_, {saturation_ * squareSize_.x, value_ * squareSize_.y});
    if (hueKnob_) Place(hueKnob_, {hueKnob_->transform()->localPosition().x, hue_ / 6 * hueSize_.y});
    if (alphaKnob_) Place(alphaKnob_, {alpha_ * alphaSize_.x, alphaKnob_->transform()->localPosition().y});
    update = &ColorPicker::Idle;
}

void ColorPicker::Place(const Ref<SceneObject>& knob, Vec2 local) {
    if (knob) knob->transform()->SetLocalPosition({local.x, local.y, 0});
}

void ColorPicker::WriteSquare() {
    if (!squareTex_) return;
    for (int i = 0; i < 4; ++i)
        squareTex_->SetPixel(i % 2, i / 2, corners_[i]);
    squareTex_->Apply();
}

void ColorPicker::ApplyHue() {
    // Hue 1.5 gives entry 1 and t 0.5, halfway from yellow to green. The top of the strip gives
    // exactly 6: the index is held at 5 and t becomes 1, which lands on red again instead of
    // reading past the table.
    const int i = std::clamp(int(hue_), 0, 5);
    const float t = std::clamp(hue_ - float(i), 0.0f, 1.0f);
    corners_[3] = kHues[i] + (kHues[(i + 1) % 6] - kHues[i]) * t;
    WriteSquare();
}

void ColorPicker::ApplySaturationValue() {
    const float s = saturation_, v = value_;
    // Bilinear blend whose four weights add up to 1. With a red hue, s = 0.5 and v = 1 mix half
    // white and half red into (1, 0.5, 0.5).
    nb::Color mixed = corners_[0] * ((1 - s) * (1 - v)) + corners_[1] * (s * (1 - v)) +
                      corners_[2] * ((1 - s) * v) + corners_[3] * (s * v);
    mixed.a = alpha_;
    color = mixed;
    if (result_) result_->color = color;
}

// ------------------------------------------------------------------------------- pointer
bool ColorPicker::PressedOn(SceneObject* widget) {
    Vec2 p;
    if (!GetLocalMouse(widget, p)) return false;
    // The topmost graphic must sit on the widget's own object; one on a child object counts as
    // covering it.
    Graphic* top = UiSystem::GraphicAt(Input::pointerPosition());
    return !top || top->sceneObject() == widget;
}

void ColorPicker::Idle() {
    if (!Input::pointerDown()) return;
    if (PressedOn(hueGo_.get()))
        update = &ColorPicker::HueDrag;
    else if (PressedOn(squareGo_.get()))
        update = &ColorPicker::SquareDrag;
    else if (PressedOn(alphaGo_.get()))
        update = &ColorPicker::AlphaDrag;
    else
        return;
    (this->*update)(); // the press's own frame: a click released in it ends the drag there
}

void ColorPicker::EndDragOnRelease() {
    if (!Input::pointerUp()) return;
    // The state changes before the event is raised, so handlers find the picker idle.
    update = &ColorPicker::Idle;
    onColorPicked(color);
}

void ColorPicker::HueDrag() {
    Vec2 p;
    GetLocalMouse(hueGo_.get(), p);
    // At 50 of 300 units the hue is 1. A strip without height leaves the hue as it was.
    if (hueSize_.y > 0) hue_ = p.y / hueSize_.y * 6;
    ApplyHue();
    ApplySaturationValue();
    if (hueKnob_) Place(hueKnob_, {hueKnob_->transform()->localPosition().x, p.y});
    EndDragOnRelease();
}

void ColorPicker::SquareDrag() {
    Vec2 p;
    GetLocalMouse(squareGo_.get(), p);
    if (squareSize_.x > 0) saturation_ = p.x / squareSize_.x;
    if (squareSize_.y > 0) value_ = p.y / squareSize_.y;
    ApplySaturationValue();
    Place(squareKnob_, p);
    EndDragOnRelease();
}

void ColorPicker::AlphaDrag() {
    Vec2 p;
    GetLocalMouse(alphaGo_.get(), p);
    if (alphaSize_.x > 0) alpha_ = p.x / alphaSize_.x;
    // Red, green and blue do not depend on alpha, so no new blend is needed. `alpha_` must be kept
    // too, since ApplySaturationValue writes it back into the colour.
    color.a = alpha_;
    if (result_) result_->color = color;
    if (alphaKnob_) Place(alphaKnob_, {p.x, alphaKnob_->transform()->localPosition().y});
    EndDragOnRelease();
}

} // namespace nb
