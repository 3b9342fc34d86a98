// UIButton: what a menu, pause, result or settings button does when clicked.
//
//   go->AddComponent<Button>();                          // the UI button, first
//   go->AddComponent<UIButton>()->type = UIButtonType::Play;
//
// At creation it subscribes Click() to the click of the Button on its own object (so copies
// made by Instantiate subscribe for themselves). Click() by type:
//   Pause    CanvasController Pause(0)       Settings  GameSettings Settings() (open / close)
//   Replay   A::Replay(0)                    Resume    CanvasController Resume(0)
//   Play     CanvasController Play()         Save      GameSettings Save()
//   Done     GameSettings Done()             Clear     GameSettings Clear()
// Any other value does nothing.
//
// Depends on: core/mb.h, core/a.h, ui/canvas_controller.h, core/game_settings.h,
// platform/ui/selectable.h.
#pragma once

#include "core/mb.h"

#include <cstdint>

namespace nb {

enum class UIButtonType : int32_t {
    Pause = 0,
    Settings = 1,
    Replay = 2,
    Resume = 3,
    Play = 4,
    Save = 5,
    Done = 6,
    Clear = 7,
};

class UIButton : public MB {
  public:
    UIButtonType type = UIButtonType::Pause;

    void Click();

    void OnCreate() override;
};

} // namespace nb
