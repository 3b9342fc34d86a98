// EquationPanel: the equation on offer, drawn in screen space on a solid panel: over the world,
// the name tags and the badges, under the screen's other panels (it lives on a canvas drawn
// before theirs).
//
//   auto* panel = canvasRoot->AddComponent<EquationPanel>();
//   panel->mainCamera = camera;  panel->heldCamera = carried;  panel->framing = framing;
//   panel->chose = chose;  panel->panel = image;  panel->before = text;  panel->after = text;
//   panel->slot = image;
//
// After each frame it shows the equation on offer (the Answer whose slot has taken no block),
// or, once the slot has taken its block, that equation as it shrinks away; with none, nothing.
// It reads the equation's texts ("Equation" before the slot and "EquationEnd" after it, under
// the equation's root) and lays them out with the slot between them in the preset's room for
// the screen's shape (ViewFraming), as large as kTextShare of the room's height allows and
// smaller where the text would not fit its width: every form reads whole at any size, the
// slot where the text has it. It then places the equation's root (scale and position, its
// rotation as the framing turns it) so that the slot's collider ("Answer") stands, `depth` in
// front of the main camera, right behind the panel's slot: the dragging, the keys, autoplay
// and the tutorial hand all aim at the collider, and so at the slot on the panel. The slot is
// drawn in its frame's colour ("Answer/Frame"), moved as far as the collider is moved on screen
// and grown as much as the frame is, so that the slot's shake and glow show on the panel. The
// panel grows and shrinks with the equation's tween (the scale of its "AnswerHolder").
// The block in hand and the block settling in the slot are drawn by `heldCamera` over the
// panels; it is on only while the game is playing, so that the pause and result screens hide
// them.
//
//   EquationPanel::Fit(room, "? +", "1 = 3", maxFontSize)   the layout in a room (pixels, y up)
//   panel->shown()                                        the equation shown (null: none)
//   panel->layout()                                       where it stands now
//
// Depends on: core/mb.h, challenge/answer.h, challenge/chose_controller.h,
// presentation/view_framing.h, platform/camera.h, platform/ui/graphic.h, platform/screen.h.
#pragma once

#include "core/mb.h"
#include "platform/ui/graphic.h"

#include <string>

namespace nb {

class Answer;
class Camera;
class ChoseController;
class ViewFraming;

class EquationPanel : public MB {
  public:
    static constexpr float kTextShare = 0.6f;   // of the room's height: the largest text
    static constexpr float kSlotShare = 1.15f;  // the slot's side, of the font size
    static constexpr float kGapShare = 0.28f;   // between a text and the slot
    static constexpr float kPadShare = 0.5f;    // inside the panel's ends
    static constexpr float kHeightShare = 1.6f; // the panel's height, of the font size

    struct Layout {
        Rect panel, before, slot, after; // screen pixels, y up
        int fontSize = 0;
    };

    Ref<Camera> mainCamera;
    Ref<Camera> heldCamera;
    Ref<ViewFraming> framing;
    Ref<ChoseController> chose;
    Ref<Image> panel;
    Ref<Text> before, after;
    Ref<Image> slot;
    float depth = 5.7f; // where the dragging holds a block

    // The texts with the slot between them, centred in `room`, at the largest font size up to
    // maxFontSize whose line fits the room's width. Texts are measured as `before` and `after`
    // would draw them (their font), with the current text metrics.
    Layout Fit(Rect room, const std::string& textBefore, const std::string& textAfter, int maxFontSize) const;

    Answer* shown() const;
    const Layout& layout() const { return layout_; }
    bool showing() const { return showing_; }

    void OnAfterFrame() override;

  private:
    void Show(Answer& answer);
    void Hide();
    void Remember(const Answer& answer); // the slot's resting placement, at first sight
    void Place(Answer& answer, Rect slotRect) const;
    // The slot on screen: at rest, moved and grown as its frame is by the shake and the glow.
    Rect SlotNow(const Answer& answer, Rect atRest, Color& color) const;

    struct Rest {
        Ref<Transform> root;
        Vec3 collider;    // the slot collider's local position in the answer holder
        float frameScale; // its frame's local x scale
    };
    Rest rest_{{}, Vec3::zero, 0};
    struct Fitted {
        Ref<Transform> root;
        int width, height;         // the screen it was laid out for
        std::string before, after; // its texts
        Layout layout;
    };
    Fitted fitted_{{}, 0, 0, {}, {}, {}};
    Layout layout_;
    bool showing_ = false;
};

} // namespace nb
