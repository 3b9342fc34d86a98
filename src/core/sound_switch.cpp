/*
 * Turns key presses, UI presses and two game controller flags into Sound calls. OnFrame polls the
 * key before it passes the flags on, so a flip takes effect in the same frame.
 */
#include "core/sound_switch.h"

#include "core/extension_data.h"
#include "core/game_controller.h"
#include "core/game_settings.h"
#include "core/sound.h"
#include "platform/input.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace nb {

namespace {
bool Typing() {
    // The cast gives null both when nothing is selected and when the selected control is not a
    // text field, so M works as the switch in either case.
    auto* field = dynamic_cast<InputField*>(UiSystem::selected());
    return field && field->isFocused();
}
} // namespace

void SoundSwitch::Flip() {
    GameController::IsSound = !GameController::IsSound;
    ExtensionData::Set(Data::IsSound, GameController::IsSound);
    if (settings)
        for (const SettingsEntry& entry : settings->datas)
            if (entry.key == Data::IsSound) settings->ShowData(entry.key, entry.go.get());
    // SetOn precedes the click, which would otherwise reach a player that is still switched off.
    Sound::SetOn(GameController::IsSound);
    if (GameController::IsSound) Sound::Play(Cue::ButtonClick);
}

void SoundSwitch::OnCreate() {
    Selectable::OnPressed.Subscribe(this, [](Selectable*) { Sound::Play(Cue::ButtonClick); });
}

void SoundSwitch::OnFrame() {
    if (Input::GetKeyDown(Key::M) && !Typing()) Flip();
    Sound::SetOn(GameController::IsSound);
    Sound::SetMusic(GameController::IsMusic);
}

} // namespace nb
