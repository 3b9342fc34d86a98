// DesktopKeys: the keyboard habits of a desktop game, on the canvas.
//
//   canvasRoot->AddComponent<DesktopKeys>();
//
// Each frame:
//   Enter    presses the shown default button (ui/default_button.h): PLAY on the menu, the
//            result screens' buttons, RESUME on the pause; but while another text field
//            than the name holds the selection (the challenge code), Enter is that field's
//            alone
//   Escape   closes the settings panel when it is open; otherwise pauses the game while it is
//            played and resumes it while paused (CanvasController::Pause / Resume)
//   Ctrl+A   selects the whole text of the input field being edited, or else of the menu's
//            name field ("PlayerName") when it is shown, focusing it
// The digits answer the challenge through the number dragging (challenge/chose_controller.h).
//
// Depends on: core/mb.h, core/a.h, core/game_settings.h, ui/canvas_controller.h,
// ui/default_button.h, platform/input.h, platform/ui (input field, UI system).
#pragma once

#include "core/mb.h"

namespace nb {

class DesktopKeys : public MB {
  public:
    void OnFrame() override;
};

} // namespace nb
