/*
 * Makes a new HudManager on each call, without looking for an existing one, and hands back its
 * manager component.
 */
#include "content/name_tags.h"

#include "platform/scene_object.h"
#include "presentation/hwp.h"

namespace nb {

HWPManager* BuildNameTags(SceneObject* localPlayer) {
    auto* manager = SceneObject::Create("HudManager")->AddComponent<HWPManager>();
    manager->LocalPlayer = localPlayer;
    manager->TextStyle.textColor = Color::white;
    manager->TextStyle.richText = true;
    return manager;
}

} // namespace nb
