/*
 * Each frame OnAfterFrame picks one Answer through shown() and hands it to Show, or clears the
 * panel through Hide. Show keeps two layouts: fitted_, measured at rest once for each equation
 * root and screen size, and layout_, which is that one scaled by the tween and is what gets drawn.
 * The order inside Show matters: Remember stores the slot's resting placement, Place uses it to
 * move the equation in the world behind the resting slot, and SlotNow then projects the moved
 * collider back to the screen.
 */
#include "presentation/equation_panel.h"

#include "challenge/answer.h"
#include "challenge/chose_controller.h"
#include "platform/camera.h"
#include "platform/gui.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/screen.h"
#include "platform/ui/rect_transform.h"
#include "presentation/view_framing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace nb {

namespace {

constexpr float kShownScale = 0.05f; // an equation tweened smaller than this is gone
const Color kSlotGold{1.0f, 0.84f, 0.25f, 1};

// Looks at direct children only and gives the first of that name, or null, so each caller checks
// before going a level deeper.
Transform* Child(const Transform& parent, const char* name) {
    for (Transform* child : parent.children())
        if (child->sceneObject()->name == name) return child;
    return nullptr;
}

// A missing child and a child without a TextMesh both give an empty string, which Fit lays out as
// a side with neither text nor gap.
std::string Printed(const Transform& root, const char* name) {
    const Transform* part = Child(root, name);
    const TextMesh* text = part ? part->sceneObject()->GetComponent<TextMesh>() : nullptr;
    return text ? text->text : std::string();
}

// With both anchors at the parent's lower left corner and the pivot in the middle, the size delta
// is the whole size and the anchored position is the rect's centre, so y-up screen rects pass
// through unchanged.
void Put(Graphic* graphic, Rect rect) {
    if (!graphic) return;
    RectTransform* rt = graphic->rectTransform();
    rt->SetAnchors(Vec2::zero, Vec2::zero);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(rect.size());
    rt->SetAnchoredPosition(rect.center());
}

// Each edge moves towards `about` by the same factor: with about.x 100 and k 0.5, a rect from 60
// to 140 becomes one from 80 to 120.
Rect Scaled(Rect r, Vec2 about, float k) {
    const Vec2 min = about + (r.min() - about) * k, max = about + (r.max() - about) * k;
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

} // namespace

EquationPanel::Layout EquationPanel::Fit(Rect room, const std::string& textBefore,
                                         const std::string& textAfter, int maxFontSize) const {
    const TextMetrics& metrics = GUI::textMetrics();
    const std::string& fontBefore = before ? before->font : std::string();
    const std::string& fontAfter = after ? after->font : std::string();
    auto width = [&](const std::string& text, const std::string& font, int size) {
        return text.empty() ? 0.0f : metrics.lineWidth(text, size, false, font);
    };
    // Sums the same pieces the placement below walks through: two pads, both texts, the slot, and
    // a gap for each text that is not empty. It also writes the two text widths out, so they
    // belong to the size of the latest call.
    auto line = [&](int size, float& wBefore, float& wAfter) {
        wBefore = width(textBefore, fontBefore, size);
        wAfter = width(textAfter, fontAfter, size);
        const float gap = kGapShare * float(size);
        return 2 * kPadShare * float(size) + wBefore + wAfter + kSlotShare * float(size) +
               (textBefore.empty() ? 0 : gap) + (textAfter.empty() ? 0 : gap);
    };
    // For a room of 600 by 100 the size starts at 60. If the two texts together are 8 font sizes
    // wide, the line takes 60 + 480 + 69 + 33.6 = 642.6, so the guess becomes int(60 * 600 /
    // 642.6) = 56, whose 599.76 fits.
    int size = std::max(1, std::min(maxFontSize, int(room.height * kTextShare)));
    float wBefore = 0, wAfter = 0;
    // Widths grow about in proportion to the size: one guess, then down to the first that fits.
    if (const float full = line(size, wBefore, wAfter); full > room.width)
        size = std::max(1, int(float(size) * room.width / full));
    while (size > 1 && line(size, wBefore, wAfter) > room.width)
        --size;
    // Measured once more because the loop can stop at size 1 without measuring it; the widths must
    // match the final size. At size 1 the line may still be wider than the room.
    const float total = line(size, wBefore, wAfter);

    Layout out;
    out.fontSize = size;
    const float f = float(size);
    // The largest text takes 0.6 of the room's height and so a panel of 0.96 of it; the cap
    // matters only when the size was raised to its minimum of 1 in a tiny room.
    const float height = std::min(room.height, kHeightShare * f);
    const Vec2 centre = room.center();
    out.panel = Rect(centre.x - total / 2, centre.y - height / 2, total, height);
    const float gap = kGapShare * f, slotSide = kSlotShare * f;
    float x = out.panel.x + kPadShare * f;
    out.before = Rect(x, out.panel.y, wBefore, height);
    x += wBefore + (textBefore.empty() ? 0 : gap);
    out.slot = Rect(x, centre.y - slotSide / 2, slotSide, slotSide);
    x += slotSide + (textAfter.empty() ? 0 : gap);
    out.after = Rect(x, out.panel.y, wAfter, height);
    return out;
}

Answer* EquationPanel::shown() const {
    // The equations stand under the framing's holder: a look there, not through the scene, which
    // grows with the heap.
    const Answer* taken = chose ? chose->answer.get() : nullptr;
    Answer* fallback = nullptr;
    if (framing && framing->equationHolder)
        for (Transform* root : framing->equationHolder->children())
            if (Answer* answer = root->sceneObject()->GetComponentInChildren<Answer>()) {
                // The answer already taken is only remembered and the search goes on, so a fresh
                // equation later in the list wins over the one shrinking away.
                if (answer != taken) return answer;
                fallback = answer;
            }
    return fallback;
}

void EquationPanel::OnAfterFrame() {
    if (heldCamera) heldCamera->SetEnabled(IsPlaying());
    Answer* answer = shown();
    // Show and its helpers use the camera, the framing and the answer's parent without checking
    // them again, so all three are required here.
    if (answer && mainCamera && framing && answer->transform()->parent())
        Show(*answer);
    else
        Hide();
}

// Leaves fitted_ and rest_ alone, so an equation that is hidden and shown again is neither
// measured nor remembered anew.
void EquationPanel::Hide() {
    showing_ = false;
    layout_ = {};
    for (Graphic* g : {static_cast<Graphic*>(panel.get()), static_cast<Graphic*>(before.get()),
                       static_cast<Graphic*>(after.get()), static_cast<Graphic*>(slot.get())})
        if (g && g->sceneObject()->activeSelf()) g->sceneObject()->SetActive(false);
}

void EquationPanel::Show(Answer& answer) {
    Transform& root = *answer.transform()->parent();
    const FramingPreset& preset = framing->PresetFor(Screen::width, Screen::height);
    const float w = float(Screen::width), h = float(Screen::height);
    const Rect room(preset.panel.x * w, preset.panel.y * h, preset.panel.width * w, preset.panel.height * h);
    // Laid out once for each equation and screen.
    if (fitted_.root.get() != &root || fitted_.width != Screen::width || fitted_.height != Screen::height) {
        // The texts are read here only. A root is expected to keep its texts while it is shown,
        // since a change to them alone does not renew the layout.
        fitted_ = {
            &root, Screen::width, Screen::height, Printed(root, "Equation"), Printed(root, "EquationEnd"),
            {}};
        // The font limit is lifted, which leaves the room's height and width as the only bounds on
        // the text.
        fitted_.layout = Fit(room, fitted_.before, fitted_.after, std::numeric_limits<int>::max());
    }
    const Layout& fitted = fitted_.layout;
    const std::string& textBefore = fitted_.before;
    const std::string& textAfter = fitted_.after;
    // Both calls come before the small-scale test below, so the collider is already in place on
    // frames where the panel is too small to draw.
    Remember(answer);
    Place(answer, fitted.slot);

    // It pops in and shrinks away with the equation.
    const float k = answer.transform()->localScale().x;
    if (k < kShownScale) return Hide();
    const Vec2 about = fitted.panel.center();
    layout_.panel = Scaled(fitted.panel, about, k);
    layout_.before = Scaled(fitted.before, about, k);
    layout_.after = Scaled(fitted.after, about, k);
    layout_.fontSize = std::max(1, int(std::lround(float(fitted.fontSize) * k)));
    // Gold stays only when SlotNow finds no frame material to take a colour from.
    Color slotColor = kSlotGold;
    layout_.slot = SlotNow(answer, Scaled(fitted.slot, about, k), slotColor);
    showing_ = true;

    // The texts are left out here because whether they are active depends on their having
    // something to print.
    for (Graphic* g : {static_cast<Graphic*>(panel.get()), static_cast<Graphic*>(slot.get())})
        if (g && !g->sceneObject()->activeSelf()) g->sceneObject()->SetActive(true);
    Put(panel.get(), layout_.panel);
    Put(slot.get(), layout_.slot);
    if (slot) slot->color = slotColor;
    // Each text is aligned on its side of the slot, with room beyond its other end, so that a
    // glyph's overhang is never cut.
    for (auto [text, value, rect, grows] : {std::tuple{before.get(), textBefore, layout_.before, -1.0f},
                                            std::tuple{after.get(), textAfter, layout_.after, 0.0f}}) {
        if (!text) continue;
        text->sceneObject()->SetActive(!value.empty());
        text->text = value;
        text->fontSize = layout_.fontSize;
        // Both rects are widened by one height, but the text before the slot also starts that much
        // earlier. With height 40, a rect from 100 to 180 becomes 60 to 180 before the slot, and
        // one from 200 to 280 becomes 200 to 320 after it; the side facing the slot stays put.
        Put(text, Rect(rect.x + grows * rect.height, rect.y, rect.width + rect.height, rect.height));
    }
}

void EquationPanel::Place(Answer& answer, Rect slotRect) const {
    Transform* root = answer.transform()->parent();
    Transform* collider = Child(*answer.transform(), "Answer");
    const BoxCollider* box = collider ? collider->sceneObject()->GetComponent<BoxCollider>() : nullptr;
    // A box without width would make the scale below a division by zero.
    if (!box || box->size().x <= 0) return;
    // World units per pixel at the slot's depth.
    const float perPixel = 2 * depth * std::tan(mainCamera->fieldOfView * std::numbers::pi_v<float> / 360) /
                           float(Screen::height);
    // Sized from the resting slot, without the tween: a slot 100 pixels wide at 0.006 units per
    // pixel with a box 2 units wide gives 0.3. The holder's own scale then shrinks the collider
    // along with the panel.
    const float scale = slotRect.width * perPixel / box->size().x;
    if (std::abs(root->localScale().x - scale) > 1e-4f) root->SetLocalScale(Vec3::one * scale);
    const Vec3 want = mainCamera->ScreenToWorldPoint({slotRect.center().x, slotRect.center().y, depth});
    // From where the collider rests: the slot shakes about it, and the shake must show.
    const Vec3 rest = answer.transform()->TransformPoint(rest_.collider);
    // Shifts the root by the gap between the two points, whatever its own offset from the
    // collider. The scale has to be set first, because the resting point is computed through it.
    root->SetPosition(root->position() + want - rest);
}

// Runs in full once per root; later frames return at once, so a shaken or glowing pose does not
// replace the stored one. Without a frame frameScale stays 0, which makes SlotNow return the
// resting rect.
void EquationPanel::Remember(const Answer& answer) {
    if (rest_.root.get() == answer.transform()->parent()) return;
    rest_ = {answer.transform()->parent(), Vec3::zero, 0};
    const Transform* collider = Child(*answer.transform(), "Answer");
    const Transform* frame = collider ? Child(*collider, "Frame") : nullptr;
    if (collider) rest_.collider = collider->localPosition();
    if (frame) rest_.frameScale = frame->localScale().x;
}

Rect EquationPanel::SlotNow(const Answer& answer, Rect atRest, Color& color) const {
    const Transform* collider = Child(*answer.transform(), "Answer");
    const Transform* frame = collider ? Child(*collider, "Frame") : nullptr;
    MeshRenderer* mesh = frame ? frame->sceneObject()->GetComponent<MeshRenderer>() : nullptr;
    if (!frame || !mesh || rest_.frameScale <= 0) return atRest;
    if (mesh->material()) color = mesh->material()->color();
    // The frame's shake moves its collider, its glow grows it: both as seen on screen.
    const Vec3 now = mainCamera->WorldToScreenPoint(collider->position());
    const Vec3 rest = mainCamera->WorldToScreenPoint(answer.transform()->TransformPoint(rest_.collider));
    // Growth is relative to the remembered scale: a frame that went from 0.2 to 0.22 gives 1.1, so
    // a slot of 100 pixels is drawn at 110 about its centre before the shake moves it.
    const float growth = frame->localScale().x / rest_.frameScale;
    Rect r = Scaled(atRest, atRest.center(), growth);
    r.x += now.x - rest.x;
    r.y += now.y - rest.y;
    return r;
}

} // namespace nb
