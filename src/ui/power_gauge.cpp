/*
 * Polls the challenge each frame, updating the bar continuously but the two texts only when the
 * whole part of the power changes.
 */
#include "ui/power_gauge.h"

#include "challenge/math_compiler.h"
#include "core/gem_type.h"
#include "util/M.h"

#include <string>

namespace nb {

float PowerGauge::Fill(float power) {
    // With the range 2 to 15, a power of 8.5 gives 6.5 / 13 = 0.5.
    return M::Clamp01((power - MathCompiler::kMinPower) / (MathCompiler::kStartPower - MathCompiler::kMinPower));
}

void PowerGauge::OnStart() { compiler_ = FindObjectOfType<MathCompiler>(); }

void PowerGauge::OnFrame() {
    // Here isStop being true means that a challenge is running.
    const bool running = compiler_ && compiler_->isStop;
    if (body && body->activeSelf() != running) body->SetActive(running);
    if (!running) {
        // Forces the texts to be rewritten when the next challenge starts, even at the power last
        // shown.
        shownPower_ = -1;
        return;
    }
    const float f = Fill(compiler_->curPower);
    if (fill) {
        fill->fillAmount = f;
        fill->color = Color::Lerp(lowColor, fullColor, f);
    }
    const int power = int(compiler_->curPower);
    if (power == shownPower_) return;
    shownPower_ = power;
    if (number) number->text = std::to_string(power);
    if (action) action->text = GemAction::Of(compiler_->curGem).label;
}

} // namespace nb
