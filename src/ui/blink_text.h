// BlinkText: one UI text fading out and in for as long as it is shown.
//
//   go->AddComponent<Text>()->text = "Tap to play";
//   go->AddComponent<BlinkText>()->duration = 1;   // opaque to clear in 1 s, back in the next
//
// First run: t = duration, text = the UI text on its own object. Each frame: t moves by the
// scaled frame time (down while isAlphaDown, else up); when it has passed 0 or duration the
// direction flips; then the text keeps its r, g, b and takes alpha t / duration. The frame that
// passes an end writes that overshoot (slightly below 0 or above 1) before turning back.
// duration must be positive; without a text there is nothing to blink.
//
// Depends on: core/mb.h, platform/ui/graphic.h.
#pragma once

#include "core/mb.h"
#include "platform/ui/graphic.h"

namespace nb {

class BlinkText : public MB {
  public:
    float duration = 1; // seconds from opaque to clear
    Ref<Text> text;
    bool isAlphaDown = true;
    float t = 0; // seconds into the fade

    void OnStart() override;
    void OnFrame() override;
};

} // namespace nb
