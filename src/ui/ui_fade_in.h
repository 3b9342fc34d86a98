// UIFadeIn: fades its object's UIChange group in from clear each time the object is shown.
//
//   screen->AddComponent<UIChange>();
//   screen->AddComponent<UIFadeIn>()->duration = 0.4f;
//
// The group is captured (UIChange::Alpha) the first time the object is shown, at the end of
// that frame's callbacks and routines, so that what the showing code filled in (texts, leaderboard
// rows and their colours) is captured too; the group then starts at alpha 0 before the frame is
// drawn and its alpha rises by the scaled frame time / duration each frame. Later showings start
// from clear again, with the first capture. group is the UIChange on the own object when not set.
// Its first run comes before everyone else's (kExecutionOrder), so that it has run once before a
// screen controller hides its screen at its own first run: a component that has never run hears
// no after-frame callback, and its screen would be drawn once at full opacity.
//
// Depends on: core/mb.h, ui/ui_change.h.
#pragma once

#include "core/mb.h"

namespace nb {

class UIChange;

class UIFadeIn : public MB {
  public:
    static constexpr int kExecutionOrder = -1000;

    Ref<UIChange> group;
    float duration = 0.4f; // seconds from clear to the captured alphas

    void OnEnable() override { starting_ = true; }
    void OnFrame() override;
    void OnAfterFrame() override;

  private:
    bool starting_ = false;
    bool captured_ = false;
};

} // namespace nb
