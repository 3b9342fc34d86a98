/*
 * Recomputes alpha from the clip's remaining time, so a replay needs no reset.
 */
#include "presentation/popup_fade.h"

#include "platform/animation.h"
#include "platform/render/text_mesh.h"

#include <algorithm>

namespace nb {

void PopupFade::OnAfterFrame() {
    if (!text) return;
    auto* animation = GetComponent<LegacyAnimation>();
    const AnimationClip* clip = animation ? animation->playingClip() : nullptr;
    if (!clip) {
        text->color.a = 0;
        return;
    }
    const float span = clip->length - fadeFrom;
    // With length 2, fadeFrom 0.5 and time 1.25, alpha is 0.75 / 1.5 = 0.5. A clip no longer than
    // fadeFrom stays opaque.
    text->color.a = span > 0 ? std::clamp((clip->length - animation->time()) / span, 0.0f, 1.0f) : 1.0f;
}

} // namespace nb
