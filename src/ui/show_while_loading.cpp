/*
 * Activates the target after a frame while a scene load is pending; nothing here hides it again.
 */
#include "ui/show_while_loading.h"

#include "platform/engine.h"
#include "platform/scene_object.h"

namespace nb {

void ShowWhileLoading::OnAfterFrame() {
    if (target && Engine::Current().sceneLoadPending()) target->SetActive(true);
}

} // namespace nb
