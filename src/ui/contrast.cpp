#include "ui/contrast.h"

#include <algorithm>
#include <cmath>

namespace nb {

namespace {
float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

Color Mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, from.a};
}

// The least share of `toward` (in steps of 1/256) that makes `text` reach `ratio` on
// `background`, or 1 (all of it) when none does. A scan, not a bisection: going toward white
// from a text darker than the background first loses contrast before it gains.
float ShareNeeded(Color text, Color toward, Color background, float ratio) {
    constexpr int kSteps = 256;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = float(i) / kSteps;
        if (Contrast::Ratio(Mix(text, toward, t), background) >= ratio) return t;
    }
    return 1;
}
} // namespace

float Contrast::Luminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

float Contrast::Ratio(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Contrast::Readable(Color text, Color background, float ratio) {
    if (Ratio(text, background) >= ratio) return text;
    const Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
    // On a tie the text moves away from the background's side.
    const bool lighter = Luminance(text) >= Luminance(background);
    const float toWhite = ShareNeeded(text, white, background, ratio);
    const float toBlack = ShareNeeded(text, black, background, ratio);
    const Color up = Mix(text, white, toWhite), down = Mix(text, black, toBlack);
    const bool upReaches = Ratio(up, background) >= ratio, downReaches = Ratio(down, background) >= ratio;
    if (upReaches && downReaches) return (toWhite < toBlack || (toWhite == toBlack && lighter)) ? up : down;
    if (upReaches) return up;
    if (downReaches) return down;
    return Ratio(up, background) >= Ratio(down, background) ? up : down;
}

} // namespace nb
