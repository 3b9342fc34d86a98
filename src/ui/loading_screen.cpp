/*
 * Pulses a text's alpha: OnCreate finds the text, and OnFrame writes Opacity of the game clock
 * into it.
 */
#include "ui/loading_screen.h"

#include "platform/engine.h"
#include "platform/scene_object.h"
#include "util/M.h"

#include <cmath>

namespace nb {

float LoadingScreen::Opacity(float time) {
    // Flooring keeps m within 0..2 for negative times too: -0.5 gives 1.5.
    const float m = time - 2 * std::floor(time / 2);
    return 1 - std::abs(M::Clamp(m, 0.0f, 2.0f) - 1);
}

void LoadingScreen::OnCreate() { loadingText = GetComponentInChildren<Text>(); }

void LoadingScreen::OnFrame() {
    if (loadingText) loadingText->color.a = Opacity(Time::time());
}

} // namespace nb
