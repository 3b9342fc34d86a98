// DefaultButton: marks the button that Enter presses on the screen it belongs to.
//
//   playButton->AddComponent<DefaultButton>();     // on the object with the Button
//   DefaultButton::Shown()                         // what Enter would press now (null: none)
//   DefaultButton::PressShown()                    // clicks it; false when there was none
//
// The shown one is a marked button that can be clicked now (interactable, active, enabled) and
// that nothing covers: a press at its centre would reach it (UiSystem::WidgetAt). So it is the
// button of the screen in front; a panel laid over a screen hides that screen's default. Of
// several, the first found. A press is a click (Button::Press), heard and handled as one.
//
// Depends on: core/mb.h, platform/ui/selectable.h, platform/ui/ui_system.h.
#pragma once

#include "core/mb.h"

namespace nb {

class Button;

class DefaultButton : public MB {
  public:
    static Button* Shown();
    static bool PressShown();
};

} // namespace nb
