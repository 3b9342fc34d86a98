// FactSetSwitch: keeps the scene's equations on the fact set the player has chosen.
//
//   auto* sw = go->AddComponent<FactSetSwitch>();
//   sw->compiler = compiler;  sw->shown = "add10";   // the set compiler->allLevels holds
//
// The menu's chooser and the settings panel change GameController::FactSet. Each frame, when
// it differs from `shown`, the compiler gets the templates of the new set (content/equations.h)
// and starts them from the first (curLevel 0); an equation already standing stays until it is
// answered. Before play this is the same as building the level with that set: nothing has
// drawn from the templates yet.
//
// Depends on: core/mb.h, core/game_controller.h, challenge/math_compiler.h, content/equations.h.
#pragma once

#include "challenge/fact_sets.h"
#include "core/mb.h"

#include <string>

namespace nb {

class MathCompiler;

class FactSetSwitch : public MB {
  public:
    Ref<MathCompiler> compiler;
    std::string shown{kMixedSet};

    void OnFrame() override;
};

} // namespace nb
