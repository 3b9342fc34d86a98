// SoundSwitch: the player's sound switches, GameController::IsSound (stored under IsSound; on,
// the default, means sounds play) and GameController::IsMusic (IsMusic; off by default).
//
//   scene:  SceneObject::Create("SoundSwitch")->AddComponent<SoundSwitch>()->settings = panel;
//   code:   soundSwitch->Flip();
//
// Each frame it hands them to Sound::SetOn and Sound::SetMusic (core/sound.h), so that a change
// made anywhere (the settings panel's Save or Clear, a scene load reading the store) is heard
// at once. The M key flips the sound switch, except while a text field takes typing, where M
// is a letter. Flip() stores the new value, shows it in the settings panel's entries for
// IsSound (so that the panel's Save keeps it rather than what the panel showed before) and,
// when sound comes back on, confirms it with a button click.
// While it lives, every press of a UI button or toggle (Selectable::OnPressed) is heard as a
// button click.
//
// Depends on: core/mb.h, core/game_controller.h, core/game_settings.h, core/sound.h,
// core/extension_data.h, platform/input.h, platform/ui (which field has focus).
#pragma once

#include "core/mb.h"
#include "platform/ref.h"

namespace nb {

class GameSettings;

class SoundSwitch : public MB {
  public:
    Ref<GameSettings> settings; // optional

    void Flip();

    void OnCreate() override;
    void OnFrame() override;
};

} // namespace nb
