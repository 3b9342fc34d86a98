// PowerGauge: the draining attack power, shown while a challenge runs: a bar filled from the
// lowest power (2, empty) to the highest (15, full), the power as the board announces it (the
// whole part), and the name of the action on offer.
//
//   gauge->body = …; gauge->fill = image; gauge->number = text; gauge->action = text;
//
// It reads the scene's equation challenge (challenge/math_compiler.h, found at the first run)
// each frame: `body` is shown while the challenge runs and hidden otherwise; the fill turns
// from fullColor to lowColor as the power falls. Every reference is optional.
//
// Depends on: core/mb.h, challenge/math_compiler.h, core/gem_type.h, platform/ui/graphic.h.
#pragma once

#include "core/mb.h"
#include "platform/ui/graphic.h"

namespace nb {

class MathCompiler;

class PowerGauge : public MB {
  public:
    Ref<SceneObject> body;
    Ref<Image> fill;
    Ref<Text> number;
    Ref<Text> action;
    Color fullColor{0.13f, 0.68f, 0.64f, 1};
    Color lowColor{0.90f, 0.28f, 0.26f, 1};

    // The fill for `power` (2 .. 15 maps to 0 .. 1).
    static float Fill(float power);

    void OnStart() override;
    void OnFrame() override;

  private:
    Ref<MathCompiler> compiler_;
    int shownPower_ = -1;
};

} // namespace nb
