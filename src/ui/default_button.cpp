/*
 * Searches the marked buttons afresh on every call and keeps no state between calls.
 */
#include "ui/default_button.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace nb {

Button* DefaultButton::Shown() {
    for (DefaultButton* marked : FindObjectsOfType<DefaultButton>()) {
        Button* button = marked->GetComponent<Button>();
        // The hit test has to return this very button; a panel on top yields another widget, and
        // the search goes on.
        if (button && button->IsInteractable() &&
            UiSystem::WidgetAt(button->rectTransform()->screenRect().center()) == button)
            return button;
    }
    return nullptr;
}

bool DefaultButton::PressShown() {
    Button* button = Shown();
    if (!button) return false;
    button->Press();
    return true;
}

} // namespace nb
