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
// it. Everything that is drawn (the text, the slot's frame) is on kChallengeLayer.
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
// Named "Challenge": the equations' and the number blocks' objects. Its colliders touch nothing
// (the blocks are placed by code and never push one another; rays still find them), and the
// scene "Main" draws it with an overlay camera, over the world.
inline constexpr int kChallengeLayer = 9;
inline constexpr const char* kEquationFolder = "Challenge";

struct EquationLine {
    std::string printed; // without the trailing " ="
    int answer;
};

// The designed equations, in the order they are offered on the first levels.
const std::vector<EquationLine>& EquationLines();

// Registers the templates (once), names the two layers and lets the challenge layer collide with
// nothing.
void RegisterEquationTemplates();
// The templates in order, registered on first use.
std::vector<Ref<SceneObject>> EquationTemplates();

} // namespace nb
