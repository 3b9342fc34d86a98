// PopupFade: fades a popup's text out over the end of its clip, so that a number rises and
// fades instead of vanishing at once.
//
//   auto* fade = popup->AddComponent<PopupFade>();   // beside the popup's LegacyAnimation
//   fade->text = label;  fade->fadeFrom = 0.5f;
//
// Each frame, after the frame's callbacks: while the LegacyAnimation on the same object plays,
// the text's alpha is 1 up to fadeFrom seconds into the clip and falls linearly to 0 at the
// clip's end; while it does not play, the alpha is 0. Only the alpha is touched: whoever plays
// the popup sets its text and colour, and the next play is seen whole.
//
// Depends on: core/mb.h, platform/animation.h, platform/render/text_mesh.h.
#pragma once

#include "core/mb.h"
#include "platform/ref.h"

namespace nb {

class TextMesh;

class PopupFade : public MB {
  public:
    Ref<TextMesh> text;
    float fadeFrom = 0.5f; // seconds into the clip

    void OnAfterFrame() override;
};

} // namespace nb
