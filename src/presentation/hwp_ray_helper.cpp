/*
 * Turns each frame's ray into a Show on a hit or a Hide on a miss, with cacheHud carrying the tag
 * between the two.
 */
#include "presentation/hwp_ray_helper.h"

#include "platform/physics/physics.h"
#include "presentation/hwp.h"

namespace nb {

void HWPRayHelper::OnFrame() {
    RaycastHit hit;
    // Fighters sit on "Ignore Raycast", which default rays pass through.
    if (Physics::Raycast(tf()->position(), tf()->forward(), hit, DistanceCheck, Physics::AllLayers)) {
        HWP* hud = hit.sceneObject ? hit.sceneObject->GetComponent<HWP>() : nullptr;
        if (hud && hud->info->ShowDynamically) {
            cacheHud = hud;
            hud->Show();
        }
        return;
    }
    if (HWP* hud = cacheHud.get()) {
        hud->Hide();
        // Emptied so that Hide runs once, not in each further frame without a hit.
        cacheHud.reset();
    }
}

} // namespace nb
