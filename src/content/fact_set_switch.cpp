/*
 * Polls the chosen fact set each frame and reloads the compiler's templates when it changes.
 */
#include "content/fact_set_switch.h"

#include "challenge/math_compiler.h"
#include "content/equations.h"
#include "core/game_controller.h"

namespace nb {

void FactSetSwitch::OnFrame() {
    const std::string_view chosen = FactSetOf(GameController::FactSet).id;
    // Until a compiler is set, shown keeps its old value, so the change is still applied later.
    if (chosen == shown || !compiler) return;
    shown = chosen;
    compiler->allLevels = EquationTemplates(chosen);
    compiler->curLevel = 0;
}

} // namespace nb
