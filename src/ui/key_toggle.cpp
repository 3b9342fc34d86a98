/*
 * Polls one key and flips the visibility of a separate object.
 */
#include "ui/key_toggle.h"

#include "platform/scene_object.h"

namespace nb {

void KeyToggle::OnFrame() {
    if (target && Input::GetKeyDown(key)) target->SetActive(!target->activeSelf());
}

} // namespace nb
