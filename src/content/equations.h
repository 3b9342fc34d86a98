// The equation templates of the challenge, registered as templates by path.
//
//   compiler->allLevels = EquationTemplates();   // 24 templates, easier ones first
//   compiler->curLevel = 0;
//
// Each template is "Challenge/EquationNN" (NN from 00), a root carrying Tweening with two
// direct children: "Equation", the printed equation ("2 + 3 =") in 3D text ending 2.3 units right
// of the root, and "AnswerHolder" just after it, carrying the Answer (0..9), with its child
// "Answer" on kAnswerLayer holding the slot's box collider and frame. The text reads for a camera looking
// along +z. The slot collider is deep in z so that a block held at any depth near the equation lines up with
// it.
//
// Depends on: challenge/answer.h, behaviours/tweening.h, platform/resources.h, the render and
// physics components.
#pragma once

#include "platform/ref.h"

#include <string>
#include <vector>

namespace nb {

class SceneObject;

inline constexpr int kAnswerLayer = 8; // named "Answer"
inline constexpr const char* kEquationFolder = "Challenge";

struct EquationLine {
    std::string printed; // without the trailing " ="
    int answer;
};

// The designed equations, in the order they are offered on the first levels.
const std::vector<EquationLine>& EquationLines();

// Registers the templates (once) and names the answer layer.
void RegisterEquationTemplates();
// The templates in order, registered on first use.
std::vector<Ref<SceneObject>> EquationTemplates();

} // namespace nb
