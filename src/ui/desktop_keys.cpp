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

// Enter ends the edit of a selected text field; only the name field passes it on to the
// screen's button, so that typing a name and pressing Enter plays, while the challenge code's
// Enter uses the code and leaves its error, if any, on screen.
void Enter() {
    auto* field = dynamic_cast<InputField*>(UiSystem::selected());
    if (field && field->sceneObject()->name != "PlayerName") return;
    DefaultButton::PressShown();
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
    if (Input::GetKeyDown(Key::Enter)) Enter();
    if (Input::GetKeyDown(Key::Escape)) Escape();
    if (Input::GetKeyDown(Key::SelectAll)) SelectAll();
}

} // namespace nb
