// The equation templates of the challenge: one per fact (challenge/fact_sets.h), registered as
// templates by path on first use.
//
//   compiler->allLevels = EquationTemplates("times2-5");           // in the set's order
//   compiler->allLevels = EquationTemplates();                     // Mixed: the designed 24
//
// A fact's template is "Challenge/" + its printed text ("Challenge/3 × ? = 12"), built once: a
// root carrying Tweening with the children "Equation", the text left of the slot ("3 ×") in 3D
// text ending 2.3 units right of the root, "AnswerHolder" just after it, carrying the Answer
// (the fact's digit and printed text), with its child "Answer" on kAnswerLayer holding the
// slot's box collider and frame, and "Burst", the sparks it throws when it takes the right
// block (challenge/chose_controller.h), and "EquationEnd", the text right of the slot ("= 12"),
// starting just after the slot. A text that is empty (the slot first or last) has no object.
// Whatever the form, the slot stands at the same place in the template, so the dragging aims
// at one spot and the printed text flows to either side of it. The text reads for a camera
// looking along +z. The slot collider is deep in z so that a block held at any depth near the
// equation lines up with it. The texts are the record of what the equation reads, and are not
// drawn: the screen's equation panel draws the equation, and its slot after the slot's frame
// (presentation/equation_panel.h). The frame is on kChallengeLayer, under the panel; the
// sparks are on kHeldLayer, over it.
//
// Depends on: challenge/fact_sets.h, challenge/answer.h, behaviours/tweening.h,
// platform/resources.h, the render and physics components.
#pragma once

#include "challenge/fact_sets.h"
#include "platform/ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace nb {

class SceneObject;

inline constexpr int kAnswerLayer = 8; // named "Answer"
// Named "Challenge": the equations' and the number blocks' objects. Its colliders touch nothing
// (the blocks are placed by code and never push one another; rays still find them), and the
// scene "Main" draws it with an overlay camera, over the world.
inline constexpr int kChallengeLayer = 9;
// Named "Held": the block in the player's hand, the block settling in the slot and the slot's
// sparks, drawn over the screen's panels while the game is played; it collides with nothing.
inline constexpr int kHeldLayer = 10;
inline constexpr const char* kEquationFolder = "Challenge";

// Names the two layers (the challenge layer colliding with nothing) and registers the templates
// of the designed equations; EquationTemplates names the layers too.
void RegisterEquationTemplates();
// The templates of a set's facts as it plays now (FactsOf), in order, registered on first use.
std::vector<Ref<SceneObject>> EquationTemplates(std::string_view set = kMixedSet);

} // namespace nb
