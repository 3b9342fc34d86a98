/*
 * Restarts the group's fade whenever the object is enabled: OnAfterFrame() sets alpha to 0, then
 * OnFrame() raises it to 1.
 */
#include "ui/ui_fade_in.h"

#include "platform/engine.h"
#include "platform/scene_object.h"
#include "ui/ui_change.h"

#include <algorithm>

namespace nb {

namespace {
const bool kRunsFirst = (Engine::SetExecutionOrder<UIFadeIn>(UIFadeIn::kExecutionOrder), true);
} // namespace

void UIFadeIn::OnFrame() {
    // A duration of zero or less completes the fade in one step.
    if (group && !starting_)
        group->alpha = std::min(1.0f, group->alpha + (duration > 0 ? DT() / duration : 1));
}

void UIFadeIn::OnAfterFrame() {
    if (!starting_) return;
    starting_ = false;
    if (!group) group = GetComponent<UIChange>();
    if (!group) return;
    // A second capture could store half-faded alphas as the maximum.
    if (!captured_) group->Alpha();
    captured_ = true;
    group->alpha = 0;
    group->Fade();
}

} // namespace nb
