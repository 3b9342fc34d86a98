/*
 * Turns a click on the object's Button into one call chosen by type, which is read at the click,
 * so it may be set after creation.
 */
#include "ui/ui_button.h"

#include "core/a.h"
#include "core/game_settings.h"
#include "platform/ui/selectable.h"
#include "ui/canvas_controller.h"

namespace nb {

void UIButton::OnCreate() {
    // Without a Button on the object at this moment nothing is subscribed, and Click() runs only
    // when called directly.
    if (Button* button = GetComponent<Button>()) button->onClick.Subscribe(this, [this] { Click(); });
}

void UIButton::Click() {
    switch (type) {
    case UIButtonType::Pause:
        return A::CC()->Pause(0);
    case UIButtonType::Settings:
        return A::GS()->Settings();
    case UIButtonType::Replay:
        return A::Replay(0);
    case UIButtonType::Resume:
        return A::CC()->Resume(0);
    case UIButtonType::Play:
        return A::CC()->Play();
    case UIButtonType::Save:
        return A::GS()->Save();
    case UIButtonType::Done:
        return A::GS()->Done();
    case UIButtonType::Clear:
        return A::GS()->Clear();
    }
}

} // namespace nb
