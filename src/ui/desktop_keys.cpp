#include "ui/desktop_keys.h"

#include "core/a.h"
#include "core/game_settings.h"
#include "platform/input.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_system.h"
#include "ui/canvas_controller.h"
#include "ui/default_button.h"

namespace nb {

namespace {
void Escape() {
    GameSettings* settings = FindObjectOfType<GameSettings>();
    if (settings && settings->panelSettings && settings->panelSettings->activeInHierarchy())
        return settings->Settings();
    if (MB::IsPlaying()) return A::CC()->Pause(0);
    if (MB::IsPause()) A::CC()->Resume(0);
}

void SelectAll() {
    if (auto* editing = dynamic_cast<InputField*>(UiSystem::selected()); editing && editing->isFocused())
        return editing->SelectAll();
    SceneObject* name = SceneObject::Find("PlayerName");
    InputField* field = name ? name->GetComponent<InputField>() : nullptr;
    if (field && field->IsInteractable()) field->SelectAll();
}
} // namespace

void DesktopKeys::OnFrame() {
    if (Input::GetKeyDown(Key::Enter)) DefaultButton::PressShown();
    if (Input::GetKeyDown(Key::Escape)) Escape();
    if (Input::GetKeyDown(Key::SelectAll)) SelectAll();
}

} // namespace nb
